// Spur and pinch healing of a loop. The surface copy and its tolerance
// record are released on every path of each loop's walk.
#include "repair/HealLpSpur.h"

#include <algorithm>
#include <vector>

#include "core/JkGlobals.h"
#include "edit/EdgRepair.h"
#include "edit/EntDel.h"
#include "edit/LoopLinks.h"
#include "geom/GeomCopy.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/EntAcc.h"
#include "query/LoopFirstPEdg.h"
#include "repair/VtxSpltLp.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

// Feature versions of the walk.
constexpr int kVerPassSeams = 1899;     // above: seams and degenerate pre-edges are passed over
constexpr int kVerSeamSpurOnly = 1810;  // from: a repeated vertex splits only at a seam spur
constexpr int kVerRecurse = 1000;       // above: the loops of a split are walked too
constexpr int kVerOldSplit = 1100;      // below, or above 1809: split mode 1

struct Walker {
  JsApplTopTable* tt;
  int* changed;
  std::vector<int> pending;  // loops still to walk, the next on top

  JsPreEdge* PEdg(int loop, int pe) {
    JsLoop* lp = nullptr;
    JsPreEdge* rec = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0) return nullptr;
    return rec;
  }
  JsEdge* Edge(int e) {
    JsEdge* rec = nullptr;
    return JkTtGetPtr(tt->tbl_edge, e, &rec) == 0 ? rec : nullptr;
  }

  // Removes the degenerate pair at d when it closes on itself; *removed
  // tells, with the pair in *x, *y and the pre-edge after it in *nxOut.
  int SpurAt(int loop, int d, const JsTol2& tol, bool* removed, int* xOut, int* yOut, int* nxOut) {
    *removed = false;
    int n = -1, x = -1, y = -1;
    if (JkPEdgGetNxt(tt, d, loop, &n) != 0) return 0;
    const JsPreEdge* np = PEdg(loop, n);
    if (!np) return 1;
    const JsEdge* ne = Edge(np->edg_indx);
    if (!ne) return 1;
    if (ne->type == JK_EDG_DEGEN) {
      x = d;
      y = n;
    } else {
      int p0 = -1;
      if (JkPEdgGetPrv(tt, d, loop, &p0) != 0) return 0;
      const JsPreEdge* pp = PEdg(loop, p0);
      if (!pp) return 1;
      const JsEdge* pe = Edge(pp->edg_indx);
      if (!pe) return 1;
      if (pe->type != JK_EDG_DEGEN) return 0;
      x = p0;
      y = d;
    }
    int p = -1, nx = -1;
    if (JkPEdgGetPrv(tt, x, loop, &p) != 0 || JkPEdgGetNxt(tt, y, loop, &nx) != 0) return 0;
    // A loop of the pair alone (or of three, the third on both sides) has
    // nothing to link past the pair.
    if (p == x || p == y || nx == x || nx == y) return 0;
    const JsPreEdge* pr = PEdg(loop, p);
    const JsPreEdge* nr = PEdg(loop, nx);
    if (!pr || !nr) return 1;
    const double tEnd = pr->loop_dir == pr->edge_dir ? pr->interval[1] : pr->interval[0];
    const double tStart = nr->loop_dir == nr->edge_dir ? nr->interval[0] : nr->interval[1];
    double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
    if (JkPEdgEvalPt2D(tt, p, loop, tEnd, 0, a, nullptr, nullptr) != 0 ||
        JkPEdgEvalPt2D(tt, nx, loop, tStart, 0, b, nullptr, nullptr) != 0)
      return 0;
    int same = 0;
    if (JkPntSameTol2(&tol, a, b, &same) != 0 || !same) return 0;
    for (int k : {x, y}) {
      const JsXRef2 ref{loop, k};
      if (int st = JkPEdgDel(tt, &ref, nullptr)) return st;
    }
    JsPreEdge* prw = PEdg(loop, p);
    if (!prw) return 1;
    prw->next = nx;
    if (prw->mod == JK_TT_UN_MODIFIED) prw->mod = JK_TT_MODIFIED;
    *removed = true;
    *changed = 1;
    *xOut = x;
    *yOut = y;
    *nxOut = nx;
    return 0;
  }

  // One of the vertex's live edges is a seam spur; *failed when a test
  // could not be made.
  bool SeamSpurAt(int vtx, bool* failed) {
    *failed = false;
    JsVertex* v = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, vtx, &v) != 0) {
      *failed = true;
      return false;
    }
    for (int i = 0; i < JkTtCount(v->edges); ++i) {
      int e = -1;
      if (JkListGet(v->edges, i, &e) != 0) {
        *failed = true;
        return false;
      }
      const JsEdge* er = Edge(e);
      if (!er) {
        *failed = true;
        return false;
      }
      if (er->mod == JK_TT_DELETED) continue;
      int answer = JK_SEAM_NONE;
      if (JkEdgCkSeamSpur(tt, er, 0, &answer) != 0) {
        *failed = true;
        return false;
      }
      if (answer == JK_SEAM_SPUR) return true;
    }
    return false;
  }

  // Splits at the vertex; the loops made are queued.
  void Split(int loop, int vtx, const JsTol2& tol) {
    const int ver = JgFtrVersion;
    const int mode = (ver < kVerOldSplit || ver >= kVerSeamSpurOnly) ? 1 : 0;
    const int newer = ver >= kVerSeamSpurOnly ? 1 : 0;
    int l1 = -1, l2 = -1, result = 0;
    if (JkVtxSpltLp(tt, loop, vtx, &tol, 1, mode, newer, &l1, &l2, &result) != 0) return;
    if (result == JK_VSPLT_NONE) return;
    *changed = 1;
    if (ver <= kVerRecurse) return;
    if (l2 >= 0) pending.push_back(l2);
    if (l1 >= 0) pending.push_back(l1);
  }

  int Walk(int loop) {
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
    if (lp->mod == JK_TT_DELETED) return 0;
    int first = -1;
    if (LoopGet1stPEdg(tt, loop, &first, nullptr) != 0) return 0;
    int live = 0;
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
      JsPreEdge* pe = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) return 1;
      if (pe->mod != JK_TT_DELETED) ++live;
    }
    if (live < 2) return 0;
    const JsXRef2 face = lp->face_indx;
    JsNurbSurf* srf = nullptr;
    JsTol2 tol{};
    bool tolMade = false;
    auto done = [&](int st) {
      if (tolMade) JkTol2Del(&tol);
      JkSrfFree(&srf);
      return st;
    };
    if (JkFaceGetSrf(tt, face.b, face.a, &srf) != 0 || !srf) return done(0);
    if (JkTol2Mk(JgTolPoint, srf, nullptr, nullptr, 2, &tol) != 0) return done(0);
    tolMade = true;
    const bool passSeams = JgFtrVersion > kVerPassSeams;
    std::vector<int> met;
    int cur = first;
    for (int step = 0; step < live; ++step) {
      const JsPreEdge* pe = PEdg(loop, cur);
      if (!pe) return done(1);
      const JsEdge* e = Edge(pe->edg_indx);
      if (!e) return done(1);
      if (e->type == JK_EDG_SEAM || e->type == JK_EDG_DEGEN) {
        if (e->type == JK_EDG_DEGEN) {
          bool removed = false;
          int x = -1, y = -1, nx = -1;
          if (int st = SpurAt(loop, cur, tol, &removed, &x, &y, &nx)) return done(st);
          if (removed) {
            if (!passSeams) break;
            met.clear();
            // The walk goes on at the pre-edge after the pair, which ends
            // it when the pair held the first.
            if (first == x || first == y) first = nx;
            cur = nx;
            continue;
          }
        }
        if (!passSeams) break;
        met.clear();
      } else {
        const int v = pe->loop_dir == pe->edge_dir ? e->vertices[1] : e->vertices[0];
        if (std::find(met.begin(), met.end(), v) == met.end()) {
          met.push_back(v);
        } else {
          bool split = JgFtrVersion < kVerSeamSpurOnly;
          if (!split) {
            bool failed = false;
            split = SeamSpurAt(v, &failed);
            if (failed) return done(0);
          }
          if (split) {
            Split(loop, v, tol);
            break;
          }
          met.push_back(v);
        }
      }
      int next = -1;
      if (JkPEdgGetNxt(tt, cur, loop, &next) != 0) break;
      if (next == first) break;
      cur = next;
    }
    return done(0);
  }
};

}  // namespace

int JkHealLpSpur(JsApplTopTable* table, int loop, int* changed) {
  const char* op = "JkHealLpSpur";
  if (changed) *changed = 0;
  if (!table || !changed) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    Walker w{table, changed, {loop}};
    int st = 0;
    while (!w.pending.empty() && st == 0) {
      const int l = w.pending.back();
      w.pending.pop_back();
      st = w.Walk(l);
    }
    if (st == 0 && *changed) {
      JsLoop* lp = nullptr;
      if (JkTtGetPtr(table->tbl_loop, loop, &lp) == 0 && lp->mod == JK_TT_UN_MODIFIED) lp->mod = JK_TT_MODIFIED;
    }
    return st;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
