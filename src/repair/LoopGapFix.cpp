// The loop gap fix: the seam-side correction of a loop's uv curves, then
// its corners walked in loop order and healed or locked onto their vertex.
#include "repair/LoopGapFix.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "edit/LoopLinks.h"
#include "edit/LoopPEdgChain.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "query/EdgGap.h"
#include "query/FaceLim.h"
#include "query/GeomAssign.h"
#include "query/LoopGetLpDir.h"
#include "query/LoopInner.h"
#include "query/PEdgCrv.h"
#include "repair/CrossCorner.h"
#include "repair/CrvLockEnd.h"
#include "repair/HealCorner.h"
#include "repair/HealLpLst.h"
#include "repair/PoleGap.h"
#include "repair/VtxGap.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

using healcorner::CrvEnt;
using sewutil::CrvPtr;
using sewutil::SrfPtr;

constexpr int kSeamVersion = 1810;    // the seam-side correction
constexpr int kHealerVersion = 1900;  // the crossing and pole healers, gap left for two or more
constexpr int kInnerVersion = 2300;   // the orientation from JkLoopIsInner
constexpr double kNoUvTol = 1e-9;     // the uv tolerance when none can be had
constexpr double kWorseFactor = 4.0;  // a locked curve this much farther from the edge is dropped
// The sample count for both distance measurements in LockOne, so that the two results can be
// compared.
constexpr int kDevSamples = 9;

// The context handed to the steps of one fix. gapLeft and changed point at the caller's outputs,
// so a const Walk still writes them; once set to 1 here they are not lowered again.
struct Walk {
  JsApplTopTable* tt;
  double tol;
  int loop;
  const JsNurbSurf* srf;
  int* gapLeft;
  int* changed;
};

// The pre-edges of the loop in loop order; 1 when none or the listing fails.
int List(JsApplTopTable* tt, int loop, std::vector<int>* chain) {
  JsLoop* lp = sewutil::LoopAt(tt, loop);
  if (!lp || JkTtCount(lp->list_uvcv) < 1) return 1;
  // The list's count, deleted entries included, is the upper bound for the chain; it is cut to the
  // length found below.
  chain->assign(static_cast<size_t>(JkTtCount(lp->list_uvcv)), -1);
  int len = 0, state = 0;
  if (HealLpGetPeLst(tt, loop, lp, &len, chain->data(), &state) != 0 || len < 1) return 1;
  chain->resize(static_cast<size_t>(len));
  return 0;
}

// The vertex's uv point near q: its point projected onto the surface from q
// clamped into the knot domain. 1 when the projection fails.
int VertexUv(const Walk& w, int v, const JsPoint2& q, JsPoint2* out) {
  *out = q;
  const JsVertex* vr = sewutil::VtxAt(w.tt, v);
  if (!vr) return 1;
  const JsKnotVec &ku = w.srf->uk, &kv = w.srf->vk;
  // The valid domain runs from knots[degree] to knots[nknots - degree - 1]. A cubic with the 8
  // knots 0,0,0,0,1,1,1,1 uses knots[3] and knots[4], which gives 0 to 1.
  const double ur[2] = {ku.knots[ku.degree], ku.knots[ku.nknots - ku.degree - 1]};
  const double vr2[2] = {kv.knots[kv.degree], kv.knots[kv.nknots - kv.degree - 1]};
  const JsPoint2 seed{std::clamp(q.u, ur[0], ur[1]), std::clamp(q.v, vr2[0], vr2[1])};
  JsPoint foot{};
  const int pr = JkSrfPrjPntGlbl(w.srf, &vr->pnt, &seed, ur, vr2, 10, w.tol, w.tol, 0, nullptr, 0, out, &foot);
  // Only an outright failure counts. Any other projection status is accepted with the point it
  // delivered.
  return pr == JK_PRJ_FAILED ? 1 : 0;
}

double UvTol(const Walk& w, const JsPoint2& p) {
  double du = 0.0, dv = 0.0;
  if (JkSrfGetUVTol(w.srf, &p, 0.5 * w.tol, &du, &dv) != 0) du = dv = kNoUvTol;
  return std::min(du, dv);
}

// Whether the curve's end lies on p within t (a failing test: no).
bool OnEnd(JsNurbCurv* c, int end, const JsPoint2& p, double t) {
  const JsGeomEnt e = CrvEnt(c);
  const double pt[2] = {p.u, p.v};
  int on = 0;
  // A failed test is answered like a hit, so LockOne and OnePreEdge leave that end where it is.
  if (CkVtxPtOnCv(pt, t, &e, end == 0 ? c->kv.t0 : c->kv.t1, &on) != 0) return true;
  return on != 0;
}

int Store(const Walk& w, int pe, JsNurbCurv* c) {
  const JsXRef2 ref{w.loop, pe};
  void* owner = nullptr;
  return JkTopTabSetGeom(w.tt, JK_SETGEOM_PREEDGE, &ref, &owner, c);
}

// Locks end e of pre-edge pe's uv curve k onto p unless the locked curve
// runs four times as far from the edge curve.
int LockOne(const Walk& w, int pe, int e, CrvPtr* k, const JsPoint2& p, double t) {
  if (OnEnd(k->get(), e, p, t)) return 0;
  const double target[2] = {p.u, p.v};
  JsNurbCurv* raw = nullptr;
  // The locked curve is a separate one. The old curve stays in *k for the comparison below and is
  // replaced only once the new one has been stored.
  if (int st = HealCvLockEnd(k->get(), e, target, 1, &raw)) return st;
  CrvPtr n(raw);
  int edge = -1;
  if (int st = JkPEdgGetEdg(w.tt, pe, w.loop, &edge)) return st;
  raw = nullptr;
  int st = JkEdgGetCrv(w.tt, edge, &raw);
  CrvPtr g(raw);
  if (st != 0) return st;
  if (!g) return TopoErrLog(TOPO_ERR_GEOM, "HealLpGapFix");
  double dk = 0.0, dn = 0.0;
  if ((st = DistCrvToUvcv(g.get(), w.srf, k->get(), kDevSamples, 0, &dk)) != 0) return st;
  if ((st = DistCrvToUvcv(g.get(), w.srf, n.get(), kDevSamples, 0, &dn)) != 0) return st;
  // Moving an end can bend the curve away from its edge. With dk 0.001, a dn of 0.003 is accepted,
  // while 0.004 or more keeps the old curve and returns 0 without setting changed.
  if (kWorseFactor * dk <= dn) return 0;
  if ((st = Store(w, pe, n.get())) != 0) return st;
  *k = std::move(n);
  *w.changed = 1;
  return 0;
}

// Locks the uv ends of the corner (prev at e1, cur at e2) onto vertex v.
int LockCorner(const Walk& w, int prev, int e1, int cur, int e2, int v) {
  CrvPtr kp, kc;
  JsNurbCurv* raw = nullptr;
  if (JkPEdgGetCrv2d(w.tt, prev, w.loop, &raw) != 0 || !raw) {
    JkCrvFree(&raw);
    return 1;
  }
  kp.reset(raw);
  raw = nullptr;
  if (JkPEdgGetCrv2d(w.tt, cur, w.loop, &raw) != 0 || !raw) {
    JkCrvFree(&raw);
    return 1;
  }
  kc.reset(raw);
  JsPoint2 q{}, p{};
  // The projection is seeded from prev's end, and both curves are then locked onto the one result
  // p. Projecting each separately could put them on opposite sides of a seam, where one vertex has
  // two uv positions.
  if (int st = JkCrvEvalEndPnt(kp.get(), e1, &q)) return st;
  if (VertexUv(w, v, q, &p) != 0) return TopoErrLog(TOPO_ERR_GEOM, "HealLpGapFix: vertex projection");
  const double t = UvTol(w, p);
  if (int st = LockOne(w, prev, e1, &kp, p, t)) return st;
  return LockOne(w, cur, e2, &kc, p, t);
}

// The seam-side correction; *removed when the relinking removed the loop.
int SeamSide(const Walk& w, std::vector<int>* chain, bool* removed) {
  *removed = false;
  const int n = static_cast<int>(chain->size());
  // 0 means off the seam, magnitude 1 a seam at constant u, and any other magnitude one at
  // constant v. The sign picks the side the curve is moved to further down.
  std::vector<int> code(static_cast<size_t>(n));
  // Start and end points in loop direction, so E of one pre-edge should meet S of the next.
  std::vector<JsPoint2> S(static_cast<size_t>(n)), E(static_cast<size_t>(n));
  std::vector<double> du(static_cast<size_t>(n)), dv(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(i);
    const JsPreEdge* pe = sewutil::PEdgAt(w.tt, w.loop, (*chain)[k]);
    JsNurbCurv* raw = nullptr;
    if (!pe || JkPEdgGetCrv2d(w.tt, (*chain)[k], w.loop, &raw) != 0 || !raw) {
      JkCrvFree(&raw);
      return 1;
    }
    CrvPtr c(raw);
    // A pre-edge that runs against its loop begins at the far end of its uv curve.
    const int s = pe->loop_dir == 1 ? 0 : 1;
    if (int st = JkCrvEvalEndPnt(c.get(), s, &S[k])) return st;
    if (int st = JkCrvEvalEndPnt(c.get(), 1 - s, &E[k])) return st;
    if (JkSrfGetUVTol(w.srf, &S[k], w.tol, &du[k], &dv[k]) != 0) du[k] = dv[k] = kNoUvTol;
    code[k] = UvCvIsOnSeam(c.get(), w.srf, du[k], dv[k]);
  }
  const int onSeam = static_cast<int>(std::count_if(code.begin(), code.end(), [](int c) { return c != 0; }));
  // The correction judges seam pre-edges against off-seam neighbours, so it needs at least one of
  // each.
  if (onSeam == 0 || onSeam == n) return 0;
  const double period[2] = {w.srf->uk.t1 - w.srf->uk.t0, w.srf->vk.t1 - w.srf->vk.t0};
  bool moved = false;
  for (int i = 0; i < n; ++i) {
    const int ci = code[static_cast<size_t>(i)];
    if (ci == 0) continue;
    const int nx = code[static_cast<size_t>((i + 1) % n)];
    // From this version a pre-edge followed by one with a different seam code, such as 1 before
    // -1, is left alone.
    if (JgFtrVersion >= kHealerVersion && nx != 0 && nx != ci) continue;
    int jumps = 0;
    // Walks the run of seam pre-edges starting at i and counts the joints that jump by about a
    // whole period. The joint to the first off-seam pre-edge is included, since the test looks at
    // j and compares it with j + 1.
    for (int step = 0, j = i; step < n && code[static_cast<size_t>(j)] != 0; ++step, j = (j + 1) % n) {
      const size_t a = static_cast<size_t>(j), b = static_cast<size_t>((j + 1) % n);
      const bool inU = std::abs(code[a]) == 1;
      const double gap = inU ? std::fabs(E[a].u - S[b].u) : std::fabs(E[a].v - S[b].v);
      // With period 1 and du 0.001 a gap above 0.998 counts as a jump; smaller gaps are left to
      // the corner walk.
      if (gap > period[inU ? 0 : 1] - 2.0 * (inU ? du[a] : dv[a])) ++jumps;
    }
    // An even number of jumps cancels out, so the pre-edge already lies on the right side. An odd
    // number means that it has to change sides.
    if (jumps % 2 == 0) continue;
    const int pe = (*chain)[static_cast<size_t>(i)];
    JsNurbCurv* raw = nullptr;
    if (JkPEdgGetCrv2d(w.tt, pe, w.loop, &raw) != 0 || !raw) {
      JkCrvFree(&raw);
      return 1;
    }
    CrvPtr c(raw);
    if (int st = JkUnlckNrbKntCP(1, c.get())) return st;
    const int coord = std::abs(ci) == 1 ? 0 : 1;
    const JsKnotVec& kv = coord == 0 ? w.srf->uk : w.srf->vk;
    const double value = ci > 0 ? kv.t0 : kv.t1;
    for (int p = 0; p < c->ncp; ++p) {
      double* q = c->cps + static_cast<long>(p) * c->stride;
      // Rational control points store coordinates multiplied by their weight, the last entry of
      // the stride. A side at 2 with weight 0.5 is therefore stored as 1.
      q[coord] = value * (c->rational ? q[c->stride - 1] : 1.0);
    }
    // The curve is now constant in this coordinate, so the minimum and maximum of its box
    // coincide.
    c->box[2 * coord] = c->box[2 * coord + 1] = value;
    if (int st = JkPEdgSetCrv2d(w.tt, pe, w.loop, c.get())) return st;
    moved = true;
  }
  if (!moved) return 0;
  int inner = 0;
  if (JgFtrVersion >= kInnerVersion) {
    inner = JkLoopIsInner(w.tt, w.loop) ? 1 : 0;
  } else {
    int dir = 0;
    if (int st = LoopGetLpDirDEPRECATED2300(JgTolPoint, w.tt, w.loop, &dir)) return st;
    inner = dir == -1 ? 1 : 0;
  }
  int level = -1;
  if (int st = JkLoopGetLevel(w.tt, w.loop, &level)) return st;
  // Moving a curve across the seam can change which way the loop winds. It is reversed when the
  // winding contradicts its level: outer at level 1 or inner at level 0.
  if ((!inner && level == 1) || (inner && level == 0)) {
    if (int st = JkLoopRvrsDir(w.tt, w.loop)) return st;
  }
  int result = 0;
  if (int st = JkHealLpLst(w.tt, w.tol, w.loop, &result)) return st;
  if (result == kHealLpRemoved) {
    *removed = true;
    return 0;
  }
  // The relinking may have changed the pre-edges or their order, so the caller's chain is read
  // again.
  return List(w.tt, w.loop, chain);
}

// A loop of one pre-edge p (a closed edge). *boxes when the boxes are to be
// recomputed.
int OnePreEdge(const Walk& w, int p, bool* boxes) {
  *boxes = false;
  const bool late = JgFtrVersion >= kHealerVersion;
  int healed = 0;
  if (late) {
    // The only corner joins the pre-edge to itself, so p is passed as both the previous and the
    // current one.
    if (int st = YeHealTXTypeVtxGap(w.tt, w.loop, p, p, w.tol, &healed)) return st;
    if (healed) *w.changed = 1;
  }
  // Read after the healer, which may have changed the edge's vertices.
  const JsPreEdge* pe = sewutil::PEdgAt(w.tt, w.loop, p);
  const JsEdge* er = pe ? sewutil::EdgeAt(w.tt, pe->edg_indx) : nullptr;
  if (!er) return 1;
  if (er->vertices[0] != er->vertices[1]) {
    if (healed) {
      *boxes = *w.changed != 0;
      return 0;
    }
    // Before this version no healer is tried for differing end vertices, and the gap is reported
    // straight away.
    if (late) {
      int v = -1;
      if (int st = YeHealVertexGap(w.tt, w.loop, p, p, w.tol, &v, &healed)) return st;
      if (healed) {
        *w.changed = 1;
        *boxes = true;
        return 0;
      }
    }
    *w.gapLeft = 1;
    return 0;
  }
  const int v = er->vertices[0];
  if (!healed && late) {
    if (int st = YeHealGapAtPole(w.tt, w.loop, p, p, w.tol, &healed)) return st;
    if (healed) {
      *w.changed = 1;
      *boxes = true;
      return 0;
    }
  }
  JsNurbCurv* raw = nullptr;
  if (JkPEdgGetCrv2d(w.tt, p, w.loop, &raw) != 0 || !raw) {
    JkCrvFree(&raw);
    return 0;
  }
  CrvPtr k(raw);
  JsPoint2 q{}, uv{};
  if (int st = JkCrvEvalEndPnt(k.get(), 0, &q)) return st;
  if (VertexUv(w, v, q, &uv) != 0) return TopoErrLog(TOPO_ERR_GEOM, "HealLpGapFix: vertex projection");
  const double t = UvTol(w, uv);
  const double target[2] = {uv.u, uv.v};
  bool movedEnd = false;
  for (int end = 0; end < 2; ++end) {
    // k is replaced after each lock, so the second end is locked on the result of the first.
    if (OnEnd(k.get(), end, uv, t)) continue;
    raw = nullptr;
    if (int st = HealCvLockEnd(k.get(), end, target, 0, &raw)) return st;
    k.reset(raw);
    movedEnd = true;
  }
  // Even with both ends in place, an earlier heal recorded in changed still calls for new boxes.
  if (!movedEnd && !*w.changed) return 0;
  if (movedEnd) {
    if (int st = Store(w, p, k.get())) return st;
    *w.changed = 1;
  }
  *boxes = *w.changed != 0;
  return 0;
}

// Corrects the seam sides first, because the corner walk relies on the chain and uv ends that this
// leaves, and recomputes the boxes last.
int Run(const Walk& w) {
  std::vector<int> chain;
  if (List(w.tt, w.loop, &chain) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealLpGapFix: no pre-edges");
  if (JgFtrVersion >= kSeamVersion) {
    bool removed = false;
    if (int st = SeamSide(w, &chain, &removed)) return st;
    if (removed) {
      *w.gapLeft = 1;
      return TopoErrLog(TOPO_ERR_BAD_ARG, "HealLpGapFix: the loop was removed");
    }
  }
  const bool late = JgFtrVersion >= kHealerVersion;
  bool boxes = false;
  if (chain.size() == 1) {
    if (int st = OnePreEdge(w, chain[0], &boxes)) return st;
  } else {
    int healed = 0;
    const size_t n = chain.size();
    for (size_t i = 0; i < n; ++i) {
      // The first corner joins the last pre-edge to the first: three pre-edges give the pairs (2,
      // 0), (0, 1) and (1, 2).
      const int prev = chain[(i + n - 1) % n], cur = chain[i];
      if (late) {
        if (int st = YeHealTXTypeVtxGap(w.tt, w.loop, prev, cur, w.tol, &healed)) return st;
        if (healed) *w.changed = 1;
      }
      const JsPreEdge* pp = sewutil::PEdgAt(w.tt, w.loop, prev);
      const JsPreEdge* pc = sewutil::PEdgAt(w.tt, w.loop, cur);
      if (!pp || !pc) return 1;
      // A is the vertex where prev ends in loop direction, B the one where cur starts; e1 and e2
      // name the matching ends of their uv curves.
      int A = -1, e1 = -1, B = -1, e2 = -1;
      if (int st = GetPeLpDirEnd(w.tt, pp, 1, &A, &e1)) return st;
      if (int st = GetPeLpDirEnd(w.tt, pc, 0, &B, &e2)) return st;
      // With a shared vertex the corner is already closed in the table, and only the uv ends may
      // still be apart.
      if (A == B) {
        if (!healed && late) {
          if (int st = YeHealGapAtPole(w.tt, w.loop, prev, cur, w.tol, &healed)) return st;
          if (healed) {
            *w.changed = 1;
            continue;
          }
        }
        if (int st = LockCorner(w, prev, e1, cur, e2, A)) return st;
        continue;
      }
      if (late && healed) continue;
      int v = -1;
      if (!healed) {
        if (int st = YeHealVertexGap(w.tt, w.loop, prev, cur, w.tol, &v, &healed)) return st;
        if (healed) *w.changed = 1;
        // An unhealed gap is reported, but the walk goes on, so the remaining corners still get
        // their heal.
        if (late && !healed) {
          *w.gapLeft = 1;
          continue;
        }
      }
      // Without a common vertex from the healer there is nothing to lock the uv ends onto.
      if (v < 0) continue;
      if (int st = LockCorner(w, prev, e1, cur, e2, v)) return st;
    }
    boxes = *w.changed != 0;
  }
  if (!boxes) return 0;
  // The boxes follow from the curves that were moved. The shell's box is refreshed only after the
  // loop's succeeded, and just the loop's status is returned.
  const int st = JkLoopSetUVBox(w.tt, w.loop, 1);
  if (st == 0) {
    const JsLoop* lp = sewutil::LoopAt(w.tt, w.loop);
    if (lp) JkShlSetBndBox(w.tt, lp->face_indx.a);
  }
  return st;
}

}  // namespace

int HealLpGapFix(JsApplTopTable* tt, double tol, int loop, int* gapLeft, int* changed) {
  // Cleared ahead of the argument check, so even a refused call leaves 0 in the outputs it was
  // given.
  if (gapLeft) *gapLeft = 0;
  if (changed) *changed = 0;
  if (!tt || !gapLeft || !changed) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealLpGapFix");
  try {
    const JsLoop* lp = sewutil::LoopAt(tt, loop);
    if (!lp) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealLpGapFix");
    // A deleted loop needs no healing and counts as success.
    if (lp->mod == JK_TT_DELETED) return 0;
    if (JkTtCount(lp->list_uvcv) < 1) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealLpGapFix: no pre-edges");
    JsNurbSurf* raw = nullptr;
    const int st = JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &raw);
    SrfPtr srf(raw);
    if (st != 0) return st;
    if (!srf) return TopoErrLog(TOPO_ERR_GEOM, "HealLpGapFix");
    // The walk borrows the surface, which srf keeps alive until Run has returned.
    const Walk w{tt, tol, loop, srf.get(), gapLeft, changed};
    return Run(w);
  } catch (...) {
    return TopoErrCaught("HealLpGapFix");
  }
}
