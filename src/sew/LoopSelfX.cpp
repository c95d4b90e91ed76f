// Loop self-intersection: each pre-edge curve against itself, then each
// against the later ones, passing over the crossings at the joints of
// neighbouring pre-edges.
#include "sew/LoopSelfX.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomLength.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// Tests a loop's uv curves for crossings in two passes: each curve against itself, then each
// against the later ones, ending at the first finding. The full and the reduced test both open the
// loop into one slot per live pre-edge and fill the slots with curves. Point hits go through one
// shared filter, which drops those the curves' 3D points, the joint test or the end tests rule
// out. Curves and hit tables stay in one owner until the test returns, because hits are matched to
// slots by curve pointer. This kind value marks a slot with nothing to release.
constexpr int kEmptySlot = JK_ENT_END;

// The loop's live pre-edges in loop order with one geometry slot each,
// released on every way out.
struct Work {
  JsXRef2* refs = nullptr;
  int n = 0;
  std::vector<JsGeomEnt> ents;
  // Table of the current intersection call, owned here so that a return in the middle of a pass
  // still releases it.
  JsGenIsect* hits = nullptr;
  int nHits = 0;
  ~Work() {
    // Hits go first, while the curves their entries point to still exist.
    FreeGenIsecTbl(nHits, hits);
    for (JsGeomEnt& e : ents) {
      if (e.kind != kEmptySlot) JkGeomEntPurge(&e);
    }
    JkMemFree(&refs);
  }
  void FreeHits() {
    FreeGenIsecTbl(nHits, hits);
    hits = nullptr;
    nHits = 0;
  }
};

// The loop's live pre-edges in loop order, each with an empty slot (none
// for a DELETED loop).
int OpenLoop(JsApplTopTable* tt, int loop, Work* w) {
  JsLoop* lp = nullptr;
  if (const int st = JkTtGetPtr(tt->tbl_loop, loop, &lp); st != 0) return st;
  if (lp->mod == JK_TT_DELETED) return 0;
  if (const int st = JkLoopGetPEdgs(JK_LPPE_XREFS, tt, loop, &w->n, reinterpret_cast<void**>(&w->refs)); st != 0)
    return st;
  JsGeomEnt empty{};
  empty.kind = kEmptySlot;
  // Sized once, before any curve is loaded. The slots must not move afterwards, since the
  // intersection takes a run of them by address.
  w->ents.assign(static_cast<size_t>(w->n), empty);
  return 0;
}

// The uv tolerance pair at the middle of the curve's uv box; the record's
// default pair when it cannot be had.
void UvTolAtMiddle(const JsTol2* tol, const JsNurbCurv* crv, double* du, double* dv) {
  *du = tol->du0;
  *dv = tol->dv0;
  double box[4];
  JkBndBoxInit(2, box);
  // The box holds u low, u high, v low, v high, so {0, 2, 4, 6} gives the middle (1, 5). On
  // failure the defaults set above stand.
  if (JkCrvMrgExtremumBox(crv, box) != 0) return;
  const JsPoint2 mid{0.5 * (box[0] + box[1]), 0.5 * (box[2] + box[3])};
  double u = 0.0, v = 0.0;
  if (JkTol2Get(tol, &mid, &u, &v) == 0) {
    *du = u;
    *dv = v;
  }
}

// The 3D point of a uv curve on the surface at t.
int EvalOnSrf(const JsNurbCurv* crv, const JsNurbSurf* srf, double t, JsPoint* out) {
  // The entity borrows the caller's curve and surface for one evaluation, so it must not be purged
  // here. The const casts are there because the record's pointers are not const.
  JsGeomEnt e{};
  e.kind = JK_ENT_UVCURVE;
  e.crv = const_cast<JsNurbCurv*>(crv);
  e.srf = const_cast<JsNurbSurf*>(srf);
  e.id = -1;
  e.id2 = -1;
  JsEvalCurv ev{};
  if (const int st = JkNrbEvalGeom(&e, &t, 0, &ev); st != 0) return st;
  *out = ev.pnt;
  return 0;
}

// Whether the stretch between a and b, given in either order, reaches an end of the curve's
// parameter range. On a range of 0 to 1, 0.7 to 1.0 does and 0.2 to 0.7 does not.
bool TouchesEnd(const JsNurbCurv* crv, double a, double b) {
  const double lo = std::min(a, b), hi = std::max(a, b);
  return std::fabs(lo - crv->kv.t0) <= 1e-9 || std::fabs(hi - crv->kv.t1) <= 1e-9;
}

// The refined and the plain uv point of a slot at t, and their deviation
// merged into dev.
int RefinedUv(const JsGeomEnt& ent, const JsTol2* tol, double t, JsPoint2* uv, double dev[2]) {
  const JsRefineCtx ctx{tol->srf, tol->tol};
  JsEvalCurv ref{}, plain{};
  if (const int st = JkCvEvalRefine(&ent, t, 0, &ctx, 100.0, &ref); st != 0) return st;
  if (const int st = JkCrvEvalGeom(ent.crv, t, 0, 0, &plain); st != 0) return st;
  // Keeps the larger value, so a dev array passed through two calls ends with the worse deviation
  // of both curves.
  dev[0] = std::max(dev[0], std::fabs(ref.pnt.x - plain.pnt.x));
  dev[1] = std::max(dev[1], std::fabs(ref.pnt.y - plain.pnt.y));
  *uv = {ref.pnt.x, ref.pnt.y};
  return 0;
}

// Whether the refined uv points of both curves at the crossing agree within
// the surface's uv tolerance there (raised to the refinement's deviation).
bool Confirmed(const JsGeomEnt& a, double ta, const JsGeomEnt& b, double tb, const JsTol2* tol, double itol) {
  double dev[2] = {1e-9, 1e-9};
  JsPoint2 ra{}, rb{};
  if (RefinedUv(a, tol, ta, &ra, dev) != 0 || RefinedUv(b, tol, tb, &rb, dev) != 0) return false;
  const JsPoint2 mid{0.5 * (ra.u + rb.u), 0.5 * (ra.v + rb.v)};
  double tu = 1e-9, tv = 1e-9;
  // When the surface gives no tolerance, the tiny value is used and the refinement's deviation
  // decides alone if it is larger.
  if (JkSrfGetUVTol(tol->srf, &mid, 0.1 * itol, &tu, &tv) != 0) tu = tv = 1e-9;
  return JkPt2Same(std::max(tu, dev[0]), std::max(tv, dev[1]), &ra, &rb) != 0;
}

// kNext passes the hit over and goes on with the next one; kDone ends the whole search, either
// with a finding or with a failing status.
enum class Step { kNext, kDone };

// A point crossing of slot i with a later slot: kDone when it is reported
// (kind 10, or 9 after a failing evaluation of its point, status in *st).
// reduced: the crossings of the loop healing, without the joint test and the
// confirmation, and naming no pre-edges before a crossing is reported.
Step PointCrossing(JsApplTopTable* tt, int loop, const JsTol2* tol, Work& w, int i, const JsGenIsect& h, double du,
                   double dv, double itol, int confirm, bool reduced, int* kind, int* pe1, int* pe2, JsPoint* p1,
                   int* st) {
  int j = -1;
  // The hit names its second curve by pointer, so the slot is found by comparing pointers among
  // the later slots.
  for (int k = i + 1; k < w.n && j < 0; ++k) {
    if (w.ents[k].crv == h.ent[1].crv) j = k;
  }
  if (j < 0 || w.refs[j].b < 0) return Step::kNext;
  const JsNurbSurf* srf = tol->srf;
  const double ti = h.side[0].par[0], tj = h.side[1].par[0];
  JsPoint xi{}, xj{};
  // Curves that meet in uv must also meet in 3D at their own parameters. A gap of exactly the
  // tolerance still counts as meeting.
  if (EvalOnSrf(w.ents[i].crv, srf, ti, &xi) != 0 || EvalOnSrf(w.ents[j].crv, srf, tj, &xj) != 0 ||
      JkPt3Dist2Pnt(&xi, &xj) > tol->tol) {
    return Step::kNext;
  }
  int q1 = w.refs[i].b, q2 = w.refs[j].b;
  // The full test names the pre-edges as soon as the crossing is accepted.
  auto name = [&]() {
    if (!reduced) {
      *pe1 = q1;
      *pe2 = q2;
    }
  };
  // Set ahead of the evaluations, so that a failing one returns with kind 9 already in place. Each
  // later way of dropping the hit must put 0 back.
  if (!reduced) *kind = 9;
  name();
  const JsPoint2 uv{h.res.pnt.x, h.res.pnt.y};
  JsEvalSurf ev{};
  if ((*st = JkSrfEvalGeom(srf, uv.u, uv.v, 0, &ev)) != 0) return Step::kDone;
  const JsPoint p = ev.pnt;
  JsLoop* lp = nullptr;
  JsPreEdge* a = nullptr;
  JsPreEdge* b = nullptr;
  if (!reduced && JgFtrVersion >= 1910 && JkTtGetPtr(tt->tbl_loop, loop, &lp) == 0 &&
      JkTtGetPtr(lp->list_uvcv, w.refs[i].b, &a) == 0 && JkTtGetPtr(lp->list_uvcv, w.refs[j].b, &b) == 0) {
    // Either curve may come first in the loop. With three pre-edges, slots 0 and 1 meet through
    // a->next, while slots 0 and 2 meet where the loop closes, through b->next, and then the
    // leading curve is the record's second side.
    if ((a->next == w.refs[j].b && XNearPEdgJoint(a, b, du, dv, &h, 0)) ||
        (b->next == w.refs[i].b && XNearPEdgJoint(b, a, du, dv, &h, 1))) {
      *kind = 0;
      return Step::kNext;
    }
  }
  int atEnd = 0;
  if ((*st = ChkXonUvCvEnd(tol, srf, w.ents[i].crv, uv, p, &atEnd)) != 0) return Step::kDone;
  // A crossing at the end of curve i may still lie inside curve j, so the pair is swapped to name
  // j first. If it is at an end of j too, the curves merely touch end to end and the hit is
  // dropped. When it is not at an end of i, j needs no test.
  if (atEnd) {
    std::swap(q1, q2);
    name();
    if ((*st = ChkXonUvCvEnd(tol, srf, w.ents[j].crv, uv, p, &atEnd)) != 0) return Step::kDone;
    if (atEnd) {
      *kind = 0;
      return Step::kNext;
    }
  }
  if (!reduced && confirm && !Confirmed(w.ents[i], ti, w.ents[j], tj, tol, itol)) {
    *kind = 0;
    return Step::kNext;
  }
  *pe1 = q1;
  *pe2 = q2;
  *p1 = p;
  *kind = 10;
  return Step::kDone;
}

// The first pass covers every curve before any pair is tested, so a curve crossing itself is
// reported ahead of crossings between curves. It also fills the slots the second pass reads.
int SelfX(JsApplTopTable* tt, int loop, const JsTol2* tol, int overlap, int confirm, int* kind, int* pe1, int* pe2,
          JsPoint* p1, JsPoint* p2) {
  Work w;
  if (const int st = OpenLoop(tt, loop, &w); st != 0 || w.n == 0) return st;
  JsNurbSurf* srf = tol->srf;
  for (int i = 0; i < w.n; ++i) {
    if (const int st = JkPEdgMkRefine(tt, w.refs[i].b, loop, srf, &w.ents[i]); st != 0) return st;
    double stol = tol->tol;
    // Before version 1220 the tolerance is half the smaller uv tolerance: 0.004 and 0.01 give
    // 0.002. The pair comes from the curve's middle from version 1100 on, and from the record's
    // defaults before that.
    if (JgFtrVersion < 1220) {
      double du = tol->du0, dv = tol->dv0;
      if (JgFtrVersion >= 1100) UvTolAtMiddle(tol, w.ents[i].crv, &du, &dv);
      stol = 0.5 * std::min(du, dv);
    }
    int found = 0, count = 0;
    JsGenIsect* recs = nullptr;
    const int st = JkCrvSelfIsect(w.ents[i].crv, srf, stol, &found, &count, &recs, 0);
    // Just the found flag matters here, so the records are released before the status is looked at
    // and a failing call leaves none behind.
    FreeGenIsecTbl(count, recs);
    if (st != 0) return st;
    if (found) {
      *kind = 1;
      *pe1 = w.refs[i].b;
      return 0;
    }
  }
  for (int i = 0; i + 1 < w.n; ++i) {
    double du = 0.0, dv = 0.0;
    UvTolAtMiddle(tol, w.ents[i].crv, &du, &dv);
    const double itol = JgFtrVersion >= 1900 ? tol->tol : 0.5 * std::min(du, dv);
    // Each curve meets just the slots after it, so a pair is tested once. With four slots, i = 1
    // is tested against slots 2 and 3.
    if (const int st = JkNrbIsect(1, &w.ents[i], w.n - 1 - i, &w.ents[i + 1], 1, itol, &w.nHits, &w.hits); st != 0)
      return st;
    for (int k = 0; k < w.nHits; ++k) {
      const JsGenIsect& h = w.hits[k];
      // Without the overlap flag a stretch falls through to the kind test below and is skipped.
      if (h.kind == 1 && overlap) {
        const JsNurbCurv* ca = w.ents[i].crv;
        const JsNurbCurv* cb = h.ent[1].crv;
        const double s0 = h.side[0].par[0], s1 = h.side[0].par[1];
        double len = 0.0;
        // Stretches shorter than the diagonal of the uv tolerance pair are noise: with 0.003 and
        // 0.004, anything under 0.005 is passed over.
        if (JkCrvArcLen(ca, std::min(s0, s1), std::max(s0, s1), &len) != 0 || len < std::hypot(du, dv)) continue;
        // Curves running together up to an end of both are taken as meeting there, not as
        // overlapping.
        if (cb && TouchesEnd(ca, s0, s1) && TouchesEnd(cb, h.side[1].par[0], h.side[1].par[1])) continue;
        if (EvalOnSrf(ca, srf, s0, p1) != 0 || EvalOnSrf(ca, srf, s1, p2) != 0) {
          *kind = 9;
          return 0;
        }
        *kind = 11;
        return 0;
      }
      if (h.kind != 0) continue;
      int st = 0;
      if (PointCrossing(tt, loop, tol, w, i, h, du, dv, itol, confirm, false, kind, pe1, pe2, p1, &st) == Step::kDone)
        return st;
    }
    // The next call overwrites the table pointer, so this curve's hits must be released first.
    w.FreeHits();
  }
  return 0;
}

// The reduced test: point crossings between different pre-edges only, at
// the 3D tolerance, every slot filled first.
int SelfX3(JsApplTopTable* tt, int loop, const JsTol2* tol, int* kind, int* pe1, int* pe2, JsPoint* p) {
  Work w;
  if (const int st = OpenLoop(tt, loop, &w); st != 0 || w.n < 2) return st;
  // All slots must be filled before the pair loop, whose first call already reads every one of
  // them.
  for (int i = 0; i < w.n; ++i) {
    if (const int st = JkPEdgMkRefine(tt, w.refs[i].b, loop, tol->srf, &w.ents[i]); st != 0) return st;
  }
  for (int i = 0; i + 1 < w.n; ++i) {
    if (const int st = JkNrbIsect(1, &w.ents[i], w.n - 1 - i, &w.ents[i + 1], 1, tol->tol, &w.nHits, &w.hits); st != 0)
      return st;
    for (int k = 0; k < w.nHits; ++k) {
      if (w.hits[k].kind != 0) continue;
      int st = 0;
      // The two zeros stand in for the uv tolerances, which just the joint test reads, and the
      // reduced mode skips it.
      if (PointCrossing(tt, loop, tol, w, i, w.hits[k], 0.0, 0.0, tol->tol, 0, true, kind, pe1, pe2, p, &st) ==
          Step::kDone)
        return st;
    }
    w.FreeHits();
  }
  return 0;
}

}  // namespace

int LoopSelfX2(JsApplTopTable* tt, int loop, const JsTol2* tol, int overlap, int confirm, int* kind, int* pe1, int* pe2,
               JsPoint* p1, JsPoint* p2) {
  if (!tt || !tol || !tol->srf || !kind || !pe1 || !pe2 || !p1 || !p2)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopSelfX2");
  *kind = 0;
  // A crossing passed over at a joint or an end names no pre-edges.
  const int in1 = *pe1, in2 = *pe2;
  int st = 0;
  // Allocating the slots can throw. Catching here turns that into a status, after unwinding has
  // released the loop's work data.
  try {
    st = SelfX(tt, loop, tol, overlap, confirm, kind, pe1, pe2, p1, p2);
  } catch (...) {
    st = TopoErrCaught("LoopSelfX2");
  }
  if (*kind == 0) {
    *pe1 = in1;
    *pe2 = in2;
  }
  return st;
}

// Needs no restoring of the pre-edges, because the reduced filter writes them at the moment it
// reports. A failing evaluation therefore returns its status with kind still 0.
int LoopSelfX3(JsApplTopTable* tt, int loop, const JsTol2* tol, int* kind, int* pe1, int* pe2, JsPoint* p) {
  if (!tt || !tol || !tol->srf || !kind || !pe1 || !pe2 || !p) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopSelfX3");
  *kind = 0;
  int st = 0;
  try {
    st = SelfX3(tt, loop, tol, kind, pe1, pe2, p);
  } catch (...) {
    st = TopoErrCaught("LoopSelfX3");
  }
  return st;
}

int CrvDump(const JsNurbSurf* srf, const JsNurbCurv* crv) {
  if (!crv) return TopoErrLog(TOPO_ERR_BAD_ARG, "CrvDump");
  const JsKnotVec& kv = crv->kv;
  double k0 = kv.t0, k1 = kv.t1;
  // The domain runs from the knot at index degree to its mirror from the end: a cubic with 8 knots
  // uses knots 3 and 4. With too few knots for that, the parameter bounds are printed twice.
  if (kv.knots && kv.nknots > 2 * kv.degree + 1) {
    k0 = kv.knots[kv.degree];
    k1 = kv.knots[kv.nknots - kv.degree - 1];
  }
  std::printf("%s", srf ? "2D curve on surf: " : "3D curve: ");
  std::printf("parm bnds = <%f, %f>, space bnds = <%f, %f>.\n", kv.t0, kv.t1, k0, k1);
  JsGeomEnt e{};
  e.kind = srf ? JK_ENT_UVCURVE : JK_ENT_CURVE;
  e.crv = const_cast<JsNurbCurv*>(crv);
  e.srf = const_cast<JsNurbSurf*>(srf);
  e.id = e.id2 = -1;
  const char* labels[2] = {" . BegPt = <%f, %f, %f>\n", " . EndPt = <%f, %f, %f>\n"};
  for (int end = 0; end < 2; ++end) {
    double t = end == 0 ? kv.t0 : kv.t1;
    JsEvalCurv ev{};
    if (const int st = JkNrbEvalGeom(&e, &t, 0, &ev); st != 0) return st;
    std::printf(labels[end], ev.pnt.x, ev.pnt.y, ev.pnt.z);
  }
  std::fflush(stdout);
  return 0;
}

int ChkXonUvCvEnd(const JsTol2* tol, const JsNurbSurf* srf, const JsNurbCurv* crv, JsPoint2 uv, JsPoint pt,
                  int* atEnd) {
  if (!tol || !srf || !crv || !atEnd) return TopoErrLog(TOPO_ERR_BAD_ARG, "ChkXonUvCvEnd");
  *atEnd = 0;
  for (int end = 0; end < 2; ++end) {
    JsPoint2 e{};
    if (const int st = JkCrvEvalEndPnt(crv, end, &e); st != 0) return st;
    if (JkProfPtSameXY(tol, &e, &uv)) {
      *atEnd = 1;
      return 0;
    }
    JsEvalSurf ev{};
    if (const int st = JkSrfEvalGeom(srf, e.u, e.v, 0, &ev); st != 0) return st;
    // Catches ends whose uv differs although the surface point is the same, as on the two sides of
    // a seam. A distance equal to the tolerance does not count.
    if (JkPt3Dist2Pnt(&ev.pnt, &pt) < tol->tol) {
      *atEnd = 1;
      return 0;
    }
  }
  return 0;
}

int XNearPEdgJoint(const JsPreEdge* a, const JsPreEdge* b, double du, double dv, const JsGenIsect* rec, int side) {
  if (!a || !b || !rec || (side != 0 && side != 1)) return 0;
  const JsNurbCurv* ca = rec->ent[side].crv;
  const JsNurbCurv* cb = rec->ent[1 - side].crv;
  const double pa = rec->side[side].par[0], pb = rec->side[1 - side].par[0];
  const double m = std::min(du, dv);
  double ta = 0.0, tb = 0.0;
  if (!ca || !cb || JkCrvFracToT(ca, 0.5, m, &ta) != 0 || JkCrvFracToT(cb, 0.5, m, &tb) != 0) return 0;
  // With loop_dir 1 the curve runs along the loop, so a's joint end lies above its middle and b's
  // below; otherwise the sides are reversed. For middles of 0.5, both directions 1, and parameters
  // 0.9 on a and 0.1 on b, the answer is 1. A crossing exactly at a middle gives 0.
  const bool nearA = a->loop_dir == 1 ? pa > ta : pa < ta;
  const bool nearB = b->loop_dir == 1 ? pb < tb : pb > tb;
  return nearA && nearB ? 1 : 0;
}
