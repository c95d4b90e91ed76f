// The tiny pre-edge remover: the test, the collapse of a pre-edge to a uv
// point with its neighbours' curves stretched onto it, and the move of one
// end of a pre-edge's uv curve.
#include "repair/TinyPEdg.h"

#include <algorithm>
#include <cmath>

#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "edit/FaceRmLp.h"
#include "edit/LoopLinks.h"
#include "edit/VtxMerge.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLength.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "query/EntAcc.h"
#include "query/FaceLim.h"
#include "query/GeomLoad.h"
#include "query/PEdgCrv.h"
#include "repair/CrvEndMod.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

constexpr int kVersionMergeVtxs = 700;  // from here the tiny edge's vertices are merged; 3 pre-edges suffice
constexpr int kVersion3dCheck = 1810;   // from here a tiny verdict is checked in 3D
constexpr int kVersionLoneLoop = 1900;  // from here a lone tiny pre-edge takes its loop off the face
// Measured on the curve's own knot parameters, not in uv units.
constexpr double kMinInterval = 1e-9;
constexpr double kSamePoint = 1e-9;
constexpr double kEmptyDomain = 1e-12;

// A curve copy freed at scope end.
struct OwnedCrv {
  JsNurbCurv* p = nullptr;
  ~OwnedCrv() { JkCrvFree(&p); }
};

double Dist(const JsPoint2& a, const JsPoint2& b) { return std::hypot(a.u - b.u, a.v - b.v); }

// The curve's interval clamped into its knot vector's parameter range.
void ClampedInterval(const JsNurbCurv* crv, double* a, double* b) {
  // A curve of degree p with ncp control points is defined between knots[p] and knots[ncp]; for
  // degree 3 and 6 control points that is knots[3] to knots[6] of 10. The knot count must have
  // been checked before the call, since both indices are read unguarded.
  const double lo = crv->kv.knots[crv->kv.degree], hi = crv->kv.knots[crv->ncp];
  *a = std::clamp(crv->kv.t0, lo, hi);
  *b = std::clamp(crv->kv.t1, lo, hi);
}

int CrvAt(const JsNurbCurv* crv, double t, JsPoint2* p) {
  JsEvalCurv ev{};
  if (JkCrvEvalGeom(crv, t, 0, 0, &ev) != 0) return 1;
  *p = {ev.pnt.x, ev.pnt.y};
  return 0;
}

// The start, middle and end of the curve over its clamped interval.
int CrvPoints(const JsNurbCurv* crv, JsPoint2* s, JsPoint2* m, JsPoint2* e) {
  // The identity nknots = ncp + degree + 1 is what makes the knot reads of ClampedInterval valid,
  // so it is tested first.
  if (!crv->kv.knots || crv->kv.nknots != crv->ncp + crv->kv.degree + 1) return 1;
  double a = 0, b = 0;
  ClampedInterval(crv, &a, &b);
  if (CrvAt(crv, a, s) != 0 || CrvAt(crv, b, e) != 0) return 1;
  // Callers that need only the ends pass a null m and save the third evaluation.
  return m ? CrvAt(crv, 0.5 * (a + b), m) : 0;
}

// The live loop and pre-edge records; skip set for a DELETED one of them.
int LiveRecs(JsApplTopTable* tt, int pe, int loop, const char* op, JsLoop** lp, JsPreEdge** rec, bool* skip) {
  *skip = false;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, lp)) return st;
  // A DELETED loop answers before its pre-edge list is touched, so *rec is not set in that case;
  // callers must look at skip before using it.
  if ((*lp)->mod == JK_TT_DELETED) {
    *skip = true;
    return 0;
  }
  if (!(*lp)->list_uvcv) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (int st = JkTtGetPtr((*lp)->list_uvcv, pe, rec)) return st;
  *skip = (*rec)->mod == JK_TT_DELETED;
  return 0;
}

// The uv tolerances at a point of the face.
int UvTol(const JsTol2* tol, const JsPoint2& at, double* tu, double* tv) { return JkTol2Get(tol, &at, tu, tv); }

// The surface path start - middle - end in 3D, the uv points clamped into
// the surface's parameter ranges.
int SurfacePath(const JsNurbSurf* srf, const JsPoint2* uv, int n, double* len) {
  *len = 0.0;
  // Sums straight chords between successive surface points, so the result is never longer than the
  // surface curve through them. The first point only seeds prev; three points give two chords.
  JsPoint prev{};
  for (int i = 0; i < n; ++i) {
    const double u = std::clamp(uv[i].u, srf->uk.t0, srf->uk.t1);
    const double v = std::clamp(uv[i].v, srf->vk.t0, srf->vk.t1);
    JsEvalSurf ev{};
    if (JkSrfEvalGeom(srf, u, v, 0, &ev) != 0) return 1;
    if (i > 0) *len += JkPt3Dist2Pnt(&prev, &ev.pnt);
    prev = ev.pnt;
  }
  return 0;
}

// Three routes lead to tiny: an almost empty interval, a short curve, or a thin one whose ends
// meet. The last two must also pass the 3D test at the end, while the first returns before
// anything is evaluated.
int TinyVerdict(const JsNurbCurv* crv, const JsTol2* tol, int* tiny) {
  *tiny = 0;
  if (crv->kv.t1 - crv->kv.t0 < kMinInterval) {
    *tiny = 1;
    return 0;
  }
  JsPoint2 s{}, m{}, e{};
  if (CrvPoints(crv, &s, &m, &e) != 0) return TopoErrLog(TOPO_ERR_GEOM, "ChkIfPEdgIsTiny");
  double tu = 0, tv = 0;
  if (UvTol(tol, m, &tu, &tv) != 0) return 1;
  const double h = std::min(tu, tv);
  const double q = Dist(s, e), p = Dist(s, m) + Dist(m, e);
  bool found = false;
  // The chord and the detour are cheap filters before the arc length, which decides. With h =
  // 0.01, s = (0, 0), m = (0.004, 0.003) and e = (0.008, 0) give q = 0.008 and p = 0.01, so the
  // arc length is measured. A closed curve with m 0.02 away has q = 0 but p = 0.04 and is stopped
  // by the second filter.
  if (q < h && p < 2.0 * h) {
    double a = 0, b = 0, len = 0;
    ClampedInterval(crv, &a, &b);
    if (JkCrvArcLen(crv, a, b, &len) != 0) return 1;
    found = std::fabs(len) < h;
  }
  if (!found) {
    if (!JkPt2Same(tu, tv, &s, &e)) return 0;
    double box[6] = {crv->box[0], crv->box[1], crv->box[2], crv->box[3], 0, 0};
    // If the exact box can't be computed, the stored box stays in use and no error is raised.
    if (JgFtrVersion >= kVersionLoneLoop) {
      double exact[6];
      JkBndBoxInit(2, exact);
      if (JkCrvMrgExtremumBox(crv, exact) == 0) std::copy(exact, exact + 4, box);
    }
    // One narrow direction is enough here. With tu = tv = 0.01, a curve that runs out 0.5 in u and
    // back inside a strip 0.002 high passes, although it is long; the 3D path through its middle
    // is what can still reject it.
    if (!(box[1] - box[0] < tu || box[3] - box[2] < tv)) return 0;
  }
  // A tolerance record without a surface skips this test, and the uv verdict stands.
  if (JgFtrVersion >= kVersion3dCheck && tol->srf) {
    const JsPoint2 path[3] = {s, m, e};
    double len = 0;
    if (SurfacePath(tol->srf, path, 3, &len) != 0) return 1;
    if (len > tol->tol) return 0;
  }
  *tiny = 1;
  return 0;
}

// Does the work for both ChkIfPEdgIsTiny and KillTinyPEdg. A skipped record returns without
// writing *tiny, so callers must zero it beforehand, as both do.
int CheckTiny(JsApplTopTable* tt, int pe, int loop, const JsTol2* tol, int* tiny) {
  JsLoop* lp = nullptr;
  JsPreEdge* rec = nullptr;
  bool skip = false;
  if (int st = LiveRecs(tt, pe, loop, "ChkIfPEdgIsTiny", &lp, &rec, &skip)) return st;
  if (skip) return 0;
  // The back reference is corrected before the curve is read, so even a plain check can modify and
  // touch the table.
  if (rec->loop_index != loop) {
    rec->loop_index = loop;
    JkTtTouch(rec);
  }
  OwnedCrv crv;
  if (int st = JkPEdgGetCrv2d(tt, pe, loop, &crv.p)) return st;
  if (!crv.p) return TopoErrLog(TOPO_ERR_GEOM, "ChkIfPEdgIsTiny");
  return TinyVerdict(crv.p, tol, tiny);
}

// The start and end of pre-edge {pe, loop}'s uv curve over the curve's own
// interval (the stored record's, not the pre-edge's), and that interval.
int PEdgEnds(JsApplTopTable* tt, int pe, int loop, JsPoint2* s, JsPoint2* e, double* t0, double* t1) {
  JsLoop* lp = nullptr;
  JsPreEdge* rec = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, pe, &rec)) return st;
  OwnedCrv crv;
  if (int st = JkTTGeomTblCurveGet(tt, 1, rec->uvcv, &crv.p)) return st;
  // The points are evaluated over the clamped interval, but the t0 and t1 handed back are the
  // curve's stored ones, unclamped.
  if (!crv.p || CrvPoints(crv.p, s, nullptr, e) != 0) return TopoErrLog(TOPO_ERR_GEOM, "KillPEdgToPnt");
  *t0 = crv.p->kv.t0;
  *t1 = crv.p->kv.t1;
  return 0;
}

// Which end of neighbour nb moves to the collapse point: by its loop
// direction (atEnd: the end that meets the pre-edge when it runs with the
// loop), else the one nearer either end {s, e} of the collapsing pre-edge;
// for loop_dir 0 its Domain takes its curve's interval.
int NeighbourEnd(JsApplTopTable* tt, int nb, int loop, bool prevSide, const JsPoint2& s, const JsPoint2& e, int* end) {
  JsLoop* lp = nullptr;
  JsPreEdge* rec = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, nb, &rec)) return st;
  // With a known direction no geometry is needed. A previous neighbour with loop_dir 1 gives end 1
  // and with -1 gives end 0; for a next neighbour the two are swapped.
  if (rec->loop_dir == 1 || rec->loop_dir == -1) {
    const bool forward = rec->loop_dir == 1;
    *end = forward == prevSide ? 1 : 0;
    return 0;
  }
  JsPoint2 ps{}, pe{};
  double t0 = 0, t1 = 0;
  if (int st = PEdgEnds(tt, nb, loop, &ps, &pe, &t0, &t1)) return st;
  // The records are looked up again after the curve read rather than kept across it.
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, nb, &rec)) return st;
  rec->interval[0] = t0;
  rec->interval[1] = t1;
  JkTtTouch(rec);
  // A tie goes to the start. For s = (0, 0), e = (0.01, 0) and a neighbour from (0.01, 0) to (1,
  // 0), toStart is 0 and toEnd is 0.99, so end 0 moves.
  const double toStart = std::min(Dist(s, ps), Dist(e, ps));
  const double toEnd = std::min(Dist(s, pe), Dist(e, pe));
  *end = toStart <= toEnd ? 0 : 1;
  return 0;
}

// Takes raw link values: a negative or too large index, or a failed lookup, simply counts as not
// live.
bool IsLive(JsLoop* lp, int pe) {
  JsPreEdge* rec = nullptr;
  return pe >= 0 && pe < JkTtCount(lp->list_uvcv) && JkTtGetPtr(lp->list_uvcv, pe, &rec) == 0 &&
         rec->mod != JK_TT_DELETED;
}

// From version 1900 the limit of 1 never stops a collapse, because Collapse handles a loop of one
// live pre-edge before it asks. A loop of two then goes through, with the same pre-edge as
// previous and next neighbour.
int MinLoopSize() {
  if (JgFtrVersion < kVersionMergeVtxs) return 4;
  return JgFtrVersion < kVersionLoneLoop ? 3 : 1;
}

// The collapse; *removed tells whether the pre-edge was taken out.
int Collapse(JsApplTopTable* tt, int pe, int loop, const JsTol2* tol, double u, double v, bool* removed) {
  const char* op = "KillPEdgToPnt";
  *removed = false;
  JsLoop* lp = nullptr;
  JsPreEdge* rec = nullptr;
  bool skip = false;
  if (int st = LiveRecs(tt, pe, loop, op, &lp, &rec, &skip)) return st;
  if (skip) return 0;
  int live = 0;
  for (int i = 0; i < lp->list_uvcv->count; ++i) live += IsLive(lp, i) ? 1 : 0;
  if (live == 0) return JkLoopDel(tt, loop);
  // Copied by value because the shell index is still needed for the box update after the loop may
  // have left the face.
  const JsXRef2 face = lp->face_indx;
  if (JgFtrVersion >= kVersionLoneLoop && live == 1) {
    int outcome = JK_RMLP_NONE;
    if (int st = JkFaceRmLp(tt, face.a, face.b, loop, &outcome)) return st;
    if (outcome == JK_RMLP_NONE) return 0;
    *removed = true;
    return JkShlSetBndBox(tt, face.a);
  }
  if (live < MinLoopSize()) return 0;
  // Both neighbours are resolved and tested before the first write, so a broken chain is reported
  // with the loop untouched.
  int prev = -1, next = -1;
  if (JkPEdgGetPrv(tt, pe, loop, &prev) != 0 || JkPEdgGetNxt(tt, pe, loop, &next) != 0 || !IsLive(lp, prev) ||
      !IsLive(lp, next)) {
    return TopoErrLog(TOPO_ERR_BAD_ARG, "KillPEdgToPnt: a neighbour is missing or deleted");
  }
  JsPreEdge* nx = nullptr;
  if (int st = JkTtGetPtr(lp->list_uvcv, next, &nx)) return st;
  // An interval such as [0.3, 0.3] fails the inner comparison and counts as empty. In a loop of
  // two, next is also prev and must stay, since it is the only neighbour left to close the loop.
  if (!(nx->interval[1] - kEmptyDomain > nx->interval[0]) && next != prev) {
    // A next pre-edge of empty interval goes first; the one after it is the
    // neighbour then.
    const int after = nx->next;
    if (!IsLive(lp, after) || after == pe) {
      return TopoErrLog(TOPO_ERR_BAD_ARG, "KillPEdgToPnt: a neighbour is missing or deleted");
    }
    // The link skips the empty pre-edge before that one is deleted, so the chain does not run
    // through a deleted record.
    rec->next = after;
    JkTtTouch(rec);
    const JsXRef2 gone{loop, next};
    if (int st = JkPEdgDel(tt, &gone, nullptr)) return st;
    next = after;
  }
  JsPoint2 s{}, e{};
  double t0 = 0, t1 = 0;
  // The ends are taken before either neighbour moves; NeighbourEnd compares against these same
  // points for both sides.
  if (int st = PEdgEnds(tt, pe, loop, &s, &e, &t0, &t1)) return st;
  if (int st = LiveRecs(tt, pe, loop, op, &lp, &rec, &skip)) return st;
  rec->interval[0] = t0;
  rec->interval[1] = t1;
  JkTtTouch(rec);
  int prevEnd = 1, nextEnd = 0;
  // The previous side is finished before the next side is examined. When both are one pre-edge,
  // the second step works on the curve the first one stored; with loop_dir 1 its end and then its
  // start go to (u, v), which closes it on itself.
  if (int st = NeighbourEnd(tt, prev, loop, true, s, e, &prevEnd)) return st;
  if (int st = PEdgMoveEnd(tt, prev, loop, tol, u, v, prevEnd)) return st;
  if (int st = NeighbourEnd(tt, next, loop, false, s, e, &nextEnd)) return st;
  if (int st = PEdgMoveEnd(tt, next, loop, tol, u, v, nextEnd)) return st;
  // The chain goes past the pre-edge before it is deleted, so that a failed
  // deletion leaves a closed chain.
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  JsPreEdge* pv = nullptr;
  if (int st = JkTtGetPtr(lp->list_uvcv, prev, &pv)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, next, &nx)) return st;
  JkTtTouch(pv);
  JkTtTouch(nx);
  // If prev equals next, the remaining pre-edge now links to itself, a closed chain of one.
  pv->next = next;
  const JsXRef2 self{loop, pe};
  if (int st = JkPEdgDel(tt, &self, nullptr)) return st;
  *removed = true;
  if (int st = JkLoopSetUVBox(tt, loop, 1)) return st;
  return JkShlSetBndBox(tt, face.a);
}

bool BadArgs(JsApplTopTable* tt, int pe, int loop, const JsTol2* tol) { return !tt || !tol || pe < 0 || loop < 0; }

}  // namespace

int ChkIfPEdgIsTiny(JsApplTopTable* tt, int pe, int loop, const JsTol2* tol, int* tiny) {
  const char* op = "ChkIfPEdgIsTiny";
  try {
    // The output is cleared ahead of the argument check, so it is defined on failure too.
    if (tiny) *tiny = 0;
    if (BadArgs(tt, pe, loop, tol) || !tiny) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    return CheckTiny(tt, pe, loop, tol, tiny);
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int KillPEdgToPnt(JsApplTopTable* tt, int pe, int loop, const JsTol2* tol, double u, double v) {
  const char* op = "KillPEdgToPnt";
  try {
    if (BadArgs(tt, pe, loop, tol)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    // The flag is dropped here: a loop left alone because it is too small answers 0 just like a
    // completed collapse.
    bool removed = false;
    return Collapse(tt, pe, loop, tol, u, v, &removed);
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int KillTinyPEdg(JsApplTopTable* tt, int pe, int loop, const JsTol2* tol, int* removed) {
  const char* op = "KillTinyPEdg";
  try {
    if (removed) *removed = 0;
    if (BadArgs(tt, pe, loop, tol) || !removed) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    JsLoop* lp = nullptr;
    JsPreEdge* rec = nullptr;
    bool skip = false;
    if (int st = LiveRecs(tt, pe, loop, op, &lp, &rec, &skip)) return st;
    if (skip) return 0;
    // The vertex indices are saved now because the collapse deletes the pre-edge that leads to
    // them. Without a readable edge they stay -1, which later skips the merge.
    int vtx[2] = {-1, -1};
    JsEdge* e = nullptr;
    if (rec->edg_indx >= 0 && JkTtGetPtr(tt->tbl_edge, rec->edg_indx, &e) == 0) {
      vtx[0] = e->vertices[0];
      vtx[1] = e->vertices[1];
    }
    int tiny = 0;
    if (int st = CheckTiny(tt, pe, loop, tol, &tiny)) return st;
    if (!tiny) return 0;
    JsPoint2 s{}, m{}, end{};
    {
      OwnedCrv crv;
      if (int st = JkPEdgGetCrv2d(tt, pe, loop, &crv.p)) return st;
      if (!crv.p || CrvPoints(crv.p, &s, &m, &end) != 0) return TopoErrLog(TOPO_ERR_GEOM, op);
    }
    // When the ends coincide, the neighbours already meet at that point, while the middle may
    // bulge away from it. For the open curve (0, 0), (0.004, 0.003), (0.008, 0) the target is
    // (0.004, 0.003).
    const bool atStart = std::fabs(s.u - end.u) < kSamePoint && std::fabs(s.v - end.v) < kSamePoint;
    const JsPoint2 at = atStart ? s : m;
    bool gone = false;
    if (int st = Collapse(tt, pe, loop, tol, at.u, at.v, &gone)) return st;
    // Collapse can succeed without removing anything, for instance on a loop below its minimum
    // size; the vertices must then stay separate.
    if (!gone) return 0;
    *removed = 1;
    if (JgFtrVersion < kVersionMergeVtxs || vtx[0] < 0 || vtx[1] < 0 || vtx[0] == vtx[1]) return 0;
    JsVertex* a = nullptr;
    JsVertex* b = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, vtx[0], &a) != 0 || JkTtGetPtr(tt->tbl_vrtx, vtx[1], &b) != 0) return 1;
    // The collapse may already have deleted a vertex, so both are tested again before merging.
    if (a->mod == JK_TT_DELETED || b->mod == JK_TT_DELETED) return 0;
    // The merge has to come before the deletion: vtx[0] survives and vtx[1] is the one removed.
    if (int st = JkVtxMerge(tt, vtx[0], vtx[1])) return st;
    return JkVtxDel(tt, vtx[1]);
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int PEdgMoveEnd(JsApplTopTable* tt, int pe, int loop, const JsTol2* tol, double u, double v, int end) {
  const char* op = "PEdgMoveEnd";
  try {
    if (BadArgs(tt, pe, loop, tol) || (end != 0 && end != 1)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    OwnedCrv crv;
    if (int st = JkPEdgGetCrv2d(tt, pe, loop, &crv.p)) return st;
    if (!crv.p || !crv.p->kv.knots || crv.p->kv.nknots != crv.p->ncp + crv.p->kv.degree + 1) {
      return TopoErrLog(TOPO_ERR_GEOM, op);
    }
    // Clamping comes before the reparametrisation, so that [0, 1] covers just the part of the
    // curve that can be evaluated.
    ClampedInterval(crv.p, &crv.p->kv.t0, &crv.p->kv.t1);
    if (ReparmCurve01(crv.p, 0.0, 1.0) != 0) return 1;
    JsPoint2 s{}, e{};
    if (CrvPoints(crv.p, &s, nullptr, &e) != 0) return TopoErrLog(TOPO_ERR_GEOM, op);
    const JsPoint2 to{u, v};
    double tu = 0, tv = 0;
    // The tolerances are taken at the target point, not at the curve's middle as in the tiny test.
    if (UvTol(tol, to, &tu, &tv) != 0) return 1;
    // With tu = tv = 0.01, an end at (0.5, 0.5) asked to go to (0.7, 0.5) stays put. The answer is
    // still 0, so Collapse carries on with this neighbour's curve unchanged.
    if (JgFtrVersion >= kVersionLoneLoop && !JkPt2Same(tu, tv, end == 0 ? &s : &e, &to)) return 0;
    // Both ends are always passed on; the one that is not moving gets its own evaluated position,
    // which holds it in place.
    const JsPoint start = end == 0 ? JsPoint{u, v, 0} : JsPoint{s.u, s.v, 0};
    const JsPoint finish = end == 1 ? JsPoint{u, v, 0} : JsPoint{e.u, e.v, 0};
    if (ModifyCrvEnds(crv.p, std::min(tu, tv), &start, &finish) != 0) return 1;
    // The table receives the curve only after every earlier step has succeeded; a failing status
    // is reduced to 1.
    return JkPEdgSetCrv2d(tt, pe, loop, crv.p) != 0 ? 1 : 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
