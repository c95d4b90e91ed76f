// Loop healing: relinking by nearest ends, pre-edge direction checks and
// the removal of loops that cannot be healed.
#include "repair/HealLpLst.h"

#include <vector>

#include "core/JkGlobals.h"
#include "edit/FaceRmLp.h"
#include "edit/LoopLinks.h"
#include "edit/LoopPEdgChain.h"
#include "edit/PEdgGet.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "handles/JkTopoHndl.h"
#include "query/LoopFaceGeom.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

namespace {

constexpr int kLoopDirVersion = 1900;  // from it the loop directions are set first
constexpr int kNoPairing = -2;         // the relinking found no mutual pairing

// One end of a pre-edge in the relinking.
struct End {
  JsPoint pnt{};
  double best = 1e20;  // squared distance to the nearest candidate so far
  int state = 0;       // 0 free, 1 matched, -1 end of a deleted pre-edge
  int partner = -1;    // pre-edge of the nearest candidate end
  int pend = -1;       // 0 its start, 1 its end
};

double Dist2(const JsPoint& a, const JsPoint& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

JsPreEdge* PEdg(JsLoop* lp, int i) {
  return static_cast<JsPreEdge*>(JkTtHndlFind(lp->list_uvcv, static_cast<int>(sizeof(JsPreEdge)), i));
}

void Changed(JsApplTopTable* tt, JsPreEdge* pe) {
  JkTtTouch(pe);
  JkEdgClearTol(tt, pe->edg_indx);
}

struct SrfFree {
  JsNurbSurf* s = nullptr;
  ~SrfFree() { JkSrfFree(&s); }
};

// Relinks the loop by the ends of its pre-edges. 0 (also for a loop left
// as it was); kNoPairing when the ends cannot all be paired; else the status
// of a curve or surface that cannot be read or evaluated. The records change
// only in the final walk.
int Relink(JsApplTopTable* tt, double tol, int loop, JsLoop* lp) {
  const int n = JkTtCount(lp->list_uvcv);
  if (lp->mod == JK_TT_DELETED || n == 0) return 0;
  std::vector<End> ends(2 * static_cast<size_t>(n));
  auto at = [&](int pe, int e) -> End& { return ends[static_cast<size_t>(e == 0 ? pe : n + pe)]; };
  SrfFree srf;
  if (int st = LoopGetSrf(tt, loop, &srf.s)) return st;
  int s = -1;
  for (int p = 0; p < n; ++p) {
    const JsPreEdge* pe = PEdg(lp, p);
    if (!pe) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkHealLpLst");
    if (pe->mod == JK_TT_DELETED) {
      at(p, 0).state = at(p, 1).state = -1;
      continue;
    }
    JsNurbCurv* crv = nullptr;
    if (int st = JkPEdgGetCrv2d(tt, p, loop, &crv)) return st;
    JsGeomEnt ent{};
    ent.kind = JK_ENT_UVCURVE;
    ent.crv = crv;
    ent.srf = srf.s;
    ent.id = ent.id2 = -1;
    JsEvalCurv e0{}, e1{};
    const double t0 = crv->kv.t0, t1 = crv->kv.t1;
    int st = JkNrbEvalGeom(&ent, &t0, 0, &e0);
    if (st == 0) st = JkNrbEvalGeom(&ent, &t1, 0, &e1);
    JkCrvFree(&crv);
    if (st != 0) return st;
    at(p, 0).pnt = e0.pnt;
    at(p, 1).pnt = e1.pnt;
    if (s < 0) s = p;
  }
  if (s < 0) return 0;
  bool paired = false;
  for (int pass = 0; pass < n && !paired; ++pass) {
    for (int p = 0; p < n; ++p)
      for (int q = p + 1; q < n; ++q)
        for (int ep = 0; ep < 2; ++ep)
          for (int eq = 0; eq < 2; ++eq) {
            End &a = at(p, ep), &b = at(q, eq);
            if (a.state != 0 || b.state != 0) continue;
            const double d = Dist2(a.pnt, b.pnt);
            if (d < a.best) {
              a.best = d;
              a.partner = q;
              a.pend = eq;
            }
            if (d < b.best) {
              b.best = d;
              b.partner = p;
              b.pend = ep;
            }
          }
    if (pass == 0) {
      // A pre-edge whose own ends lie within tol: its end takes over its
      // start's partner.
      for (int p = 0; p < n; ++p) {
        End& st0 = at(p, 0);
        if (st0.state != 0 || st0.partner < 0 || Dist2(st0.pnt, at(p, 1).pnt) > tol) continue;
        End& k = at(st0.partner, st0.pend);
        at(p, 1) = k;
        k.state = 1;
        st0.state = 1;
        k.partner = p;
        k.pend = 0;
      }
    }
    paired = true;
    for (int p = 0; p < n; ++p)
      for (int e = 0; e < 2; ++e) {
        End& r = at(p, e);
        if (r.state != 0) continue;
        if (r.partner >= 0) {
          End& o = at(r.partner, r.pend);
          if (o.state == 0 && o.partner == p && o.pend == e) {
            r.state = o.state = 1;
            continue;
          }
        }
        r = End{r.pnt};
        paired = false;
      }
  }
  if (!paired) return kNoPairing;
  int d = PEdg(lp, s)->loop_dir >= 0 ? 1 : -1;
  int cur = s;
  for (int steps = 0; steps < n; ++steps) {
    JsPreEdge* pe = PEdg(lp, cur);
    const End& exit = at(cur, d > 0 ? 1 : 0);
    bool changed = false;
    if (pe->loop_dir != d) {
      pe->loop_dir = d;
      changed = true;
    }
    if (pe->next != exit.partner) {
      pe->next = exit.partner;
      changed = true;
    }
    if (changed) Changed(tt, pe);
    if (exit.partner < 0) break;
    d = exit.pend == 0 ? 1 : -1;
    cur = exit.partner;
    if (cur == s) break;
  }
  return 0;
}

// Negates the edge_dir of each pre-edge of the cycle that meets its
// predecessor at its own end vertex (the cycle's last never); true when one
// was.
bool CheckDirs(JsApplTopTable* tt, int loop, JsLoop* lp, const std::vector<int>& cyc) {
  const int m = static_cast<int>(cyc.size());
  if (m < 2) return false;
  bool reversed = false;
  int prev = cyc[static_cast<size_t>(m - 1)];
  for (int i = 0; i < m; ++i) {
    const int cur = cyc[static_cast<size_t>(i)];
    const JsXRef2 pr{loop, prev}, cr{loop, cur};
    int prevEnd = -1, curStart = -1, curEnd = -1;
    if (JkPEdgGetVert(tt, &pr, 1, &prevEnd) != 0 || JkPEdgGetVert(tt, &cr, 0, &curStart) != 0) continue;
    if (prevEnd == curStart) {
      prev = cur;
      continue;
    }
    if (JkPEdgGetVert(tt, &cr, 1, &curEnd) != 0) continue;
    if (curEnd == prevEnd && i != m - 1) {
      JsPreEdge* pe = PEdg(lp, cur);
      pe->edge_dir = -pe->edge_dir;
      Changed(tt, pe);
      reversed = true;
    }
    prev = cur;
  }
  return reversed;
}

}  // namespace

int JkHealLpLst(JsApplTopTable* tt, double tol, int loop, int* result) {
  if (!tt || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkHealLpLst");
  *result = kHealLpNothing;
  try {
    JsLoop* lp = static_cast<JsLoop*>(JkTtHndlFind(tt->tbl_loop, static_cast<int>(sizeof(JsLoop)), loop));
    if (!lp) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkHealLpLst");
    if (lp->mod == JK_TT_DELETED) return 0;
    const JsXRef2 face = lp->face_indx;
    auto remove = [&]() {
      int outcome = 0;
      *result = kHealLpRemoved;
      return JkFaceRmLp(tt, face.a, face.b, loop, &outcome);
    };
    const int n = JkTtCount(lp->list_uvcv);
    if (n == 0) return remove();
    std::vector<int> chain(static_cast<size_t>(n));
    int len = 0, kind = 0;
    auto classify = [&]() {
      len = 0;
      const int st = HealLpGetPeLst(tt, loop, lp, &len, chain.data(), &kind);
      return st;
    };
    if (int st = classify()) return st;
    if (JgFtrVersion >= kLoopDirVersion)
      for (int i = 0; i < len; ++i) {
        // A direction that stays as it was leaves the record unmarked.
        JsPreEdge* pe = PEdg(lp, chain[static_cast<size_t>(i)]);
        const int dir = pe->loop_dir, mod = pe->mod;
        JkPEdgSetLoopDir(tt, chain[static_cast<size_t>(i)], loop);
        if (pe->loop_dir == dir) pe->mod = mod;
      }
    if (kind == JK_LP_CHAIN_NONE) return remove();
    if (kind == JK_LP_CHAIN_OPEN) {
      const int st = Relink(tt, tol, loop, lp);
      if (st == kNoPairing) return remove();
      if (st != 0) return st;
      if (int cs = classify()) return cs;
      if (kind != JK_LP_CHAIN_CLOSED) return remove();
      *result = kHealLpRelinked;
    }
    const std::vector<int> cyc(chain.begin(), chain.begin() + len);
    if (CheckDirs(tt, loop, lp, cyc)) *result += kHealLpReversed;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkHealLpLst");
  }
}
