// A point inside a face by scan lines: each starts on the first boundary
// curve at a point that lies on that curve alone, runs into the face across
// the curve, and the middle of the stretch to its first crossing is tried.
#include "query/FacePtOn.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomBoxTol2.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/EdgGeomUtil.h"
#include "query/EntAcc.h"
#include "query/LoopPtChk.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtGeom.h"

namespace {

// Slack in curve parameters: FcPtScanStart widens the pre-edge's interval by it, FcPtOnOneCurve
// narrows the interval by it.
constexpr double kParEps = 1e-9;

using tq::OwnedCrv;
using tq::OwnedList;
using tq::OwnedSrf;

// Steps a fraction on and keeps it in [0, 1]: 0.54321 gives about 0.85737, then 1.17153, which
// wraps to 0.17153. One subtraction is enough because both the fraction and the step are at most
// 1.
double Wrap(double f) {
  f += kFcPtFracStep;
  return f > 1.0 ? f - 1.0 : f;
}

// The uv curve and the record of pre-edge {loop, pre-edge}.
int PEdgCurve(JsApplTopTable* tt, const JsXRef2& lpe, JsNurbCurv** crv, JsPreEdge** pe) {
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, lpe.a, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, lpe.b, pe)) return st;
  return JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &lpe, nullptr, reinterpret_cast<void**>(crv));
}

double SrfWidth(const JsKnotVec& k) { return k.t1 - k.t0; }

// The boundary curves of the face as intersection entities (their copies in
// crvs, released by the caller).
int BoundaryEnts(JsApplTopTable* tt, JsListObj* pes, std::vector<OwnedCrv>& crvs, std::vector<JsGeomEnt>& ents) {
  const int n = JkTtCount(pes);
  // Sized before the loop because each entity keeps the bare curve pointer held here; crvs has to
  // outlive ents.
  crvs = std::vector<OwnedCrv>(static_cast<size_t>(n));
  ents.assign(static_cast<size_t>(n), JsGeomEnt{});
  for (int i = 0; i < n; ++i) {
    JsXRef2 lpe{};
    if (int st = JkListGet(pes, i, &lpe)) return st;
    JsPreEdge* pe = nullptr;
    if (int st = PEdgCurve(tt, lpe, &crvs[i].p, &pe)) return st;
    JsGeomEnt& e = ents[static_cast<size_t>(i)];
    e.kind = JK_ENT_CURVE;
    e.crv = crvs[i].p;
    e.srf = nullptr;
    e.ref = nullptr;
    e.id = -1;
    e.id2 = -1;
  }
  return 0;
}

// What every scan line of one face crosses and measures with: the boundary
// curves as intersection entities and the surface's uv tolerances at the
// middle of its domain.
struct ScanSet {
  std::vector<OwnedCrv> crvs;   // the boundary curves' copies
  std::vector<JsGeomEnt> ents;  // the same curves as intersection entities
  double tolU = 0.0;            // the u tolerance of JgTolPoint
  double tolV = 0.0;            // the v tolerance of JgTolPoint
};

// Built once per face and reused by its scan lines, so the boundary curves are not fetched again
// for each attempt.
int ScanSetMk(JsApplTopTable* tt, JsListObj* pes, const JsNurbSurf* srf, ScanSet* set) {
  if (int st = BoundaryEnts(tt, pes, set->crvs, set->ents)) return st;
  const JsPoint2 mid{0.5 * (srf->uk.t0 + srf->uk.t1), 0.5 * (srf->vk.t0 + srf->vk.t1)};
  return JkSrfGetUVTol(srf, &mid, JgTolPoint, &set->tolU, &set->tolV);
}

// One scan line from the start point ev into the face: *found with the uv
// middle of the first stretch when it lies inside.
int ScanOnce(JsApplTopTable* tt, int shell, int face, ScanSet& set, const JsNurbSurf* srf, const JsEvalCurv& ev,
             int loopDir, double uv[2], bool* found) {
  *found = false;
  const double tu = ev.deriv[0].x, tv = ev.deriv[0].y;
  const double tlen = std::hypot(tu, tv);
  // The sum of both domain widths is at least the domain's diagonal, so a line of this length from
  // a start in the domain reaches its border or beyond in any direction. A 2 by 1 domain gives 3
  // against a diagonal of about 2.24.
  const double L = SrfWidth(srf->uk) + SrfWidth(srf->vk);
  // A start point where the curve has no tangent gives no scan line: a
  // failed line.
  if (!(tlen > 0.0) || !std::isfinite(tlen) || !(L > 0.0)) return 0;
  // The tangent turned a quarter turn to the left and scaled to length L: tangent (1, 0) gives (0,
  // L). The face is taken to lie left of the loop's direction, so a pre-edge that runs against its
  // curve needs the opposite side.
  double du = -tv / tlen * L, dv = tu / tlen * L;
  if (loopDir < 0) {
    du = -du;
    dv = -dv;
  }
  const double p[3] = {ev.pnt.x, ev.pnt.y, 0.0};
  const double q[3] = {ev.pnt.x + du, ev.pnt.y + dv, 0.0};
  OwnedCrv line;
  if (int st = JkNrbMkCrv(1, 2, p, q, JgTolPoint2, &line.p)) return st;
  // The line covers length L while its parameter runs from 0 to 1, so dividing by L turns a uv
  // distance into a line parameter: 0.003 on a line of length 3 is 0.001.
  const double lineTol = std::min(set.tolU, set.tolV) / L, crvTol = 0.5 * (set.tolU + set.tolV);
  JsGeomEnt le{};
  le.kind = JK_ENT_CURVE;
  le.crv = line.p;
  le.id = -1;
  le.id2 = -1;
  int n = 0;
  JsGenIsect* recs = nullptr;
  if (int st = JkNrbIsect(1, &le, static_cast<int>(set.ents.size()), set.ents.data(), 0, crvTol, &n, &recs)) return st;
  // Lies past the line's last parameter, so a value still above 1 after the loop means that no
  // crossing was accepted.
  double best = 2.0;
  for (int i = 0; i < n; ++i) {
    if (recs[i].kind != 0) continue;
    const double t = recs[i].side[0].par[0];
    // The start lies on a boundary curve and can itself be reported as a crossing. Without the
    // lower bound it would win as the nearest one and the middle would fall back onto the
    // boundary. Crossings at 0, 0.4 and 0.9 leave 0.4, so the point tried lies at 0.2.
    if (t > line.p->kv.t0 + lineTol && t < line.p->kv.t1 && t < best) best = t;
  }
  // Released before the returns below, since best already holds all that is needed from the
  // records.
  FreeGenIsecTbl(n, recs);
  // A line without a crossing is no error: *found stays false and GetPt tries another start.
  if (best > 1.0) return 0;
  uv[0] = ev.pnt.x + 0.5 * best * du;
  uv[1] = ev.pnt.y + 0.5 * best * dv;
  const JsPoint2 c{uv[0], uv[1]};
  int where = -1;
  // The middle of the stretch is only a candidate, for example when the line left on the wrong
  // side of the curve. Only the answer 1 is taken; a point on the boundary is refused like one
  // outside.
  if (int st = JkFaceInPtChk(tt, &c, shell, face, JgTolPoint2, &where, nullptr, nullptr)) return st;
  *found = where == 1;
  return 0;
}

// Finds the uv point first, by box centre or by scan lines, and evaluates the surface there only
// if pt is wanted. FaceGetPtOnFace passes local buffers, so partial results here do not reach its
// caller.
int GetPt(JsApplTopTable* tt, int shell, int face, double* uv, double* pt) {
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, shell, face, &shl, &fc)) return st;
  if (shl->mod == JK_TT_DELETED || JkFaceGetMod(fc) == JK_TT_DELETED) return JK_FCPT_DELETED;
  OwnedList pes;
  if (int st = JkFaceGetPEdgs(tt, shell, face, &pes.p)) return st;
  if (JkTtCount(pes.p) < 1) return TopoErrLog(TOPO_ERR_NO_FACE_PNT, "FaceGetPtOnFace (the face has no pre-edges)");
  JsXRef2 first{};
  if (int st = JkListGet(pes.p, 0, &first)) return st;
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, first.a, &lp)) return st;
  OwnedSrf srf;
  const JsXRef2 fref{shell, face};
  // This path takes the box centre without an inside test and leaves srf empty, which is why the
  // surface may still have to be fetched for pt below.
  if (FtrBefore(kFtrV1800) && JkTtCount(pes.p) == 1) {
    uv[0] = 0.5 * (lp->box[0] + lp->box[1]);
    uv[1] = 0.5 * (lp->box[2] + lp->box[3]);
  } else {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, first.b, &pe)) return st;
    // Read once for all attempts, because every start point lies on this same first pre-edge.
    const int loopDir = pe->loop_dir;
    if (fc->surf < 0) return TopoErrLog(TOPO_ERR_NO_FACE_PNT, "FaceGetPtOnFace (the face has no surface)");
    if (int st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &fref, nullptr, reinterpret_cast<void**>(&srf.p))) return st;
    double f = kFcPtStartFrac;
    JsEvalCurv ev{};
    // May move f on past rejected fractions, so f afterwards is the fraction that gave ev.
    if (int st = FcPtScanStart(tt, pes.p, &first, srf.p, &ev, &f)) return st;
    ScanSet set;
    if (int st = ScanSetMk(tt, pes.p, srf.p, &set)) return st;
    // Each pass shoots one line. A miss moves the start along the same pre-edge; a failing status
    // ends the search at once instead of counting as a miss.
    for (int attempt = 1;; ++attempt) {
      double cand[2] = {0.0, 0.0};
      bool found = false;
      if (int st = ScanOnce(tt, shell, face, set, srf.p, ev, loopDir, cand, &found)) return st;
      if (found) {
        uv[0] = cand[0];
        uv[1] = cand[1];
        break;
      }
      if (attempt >= kFcPtMaxTries) return TopoErrLog(TOPO_ERR_NO_FACE_PNT, "FaceGetPtOnFace (every scan line missed)");
      // Has to come before the next FcPtScanStart: that call tries the fraction it is given first
      // and would otherwise accept the same start again.
      f = Wrap(f);
      if (int st = FcPtScanStart(tt, pes.p, &first, srf.p, &ev, &f)) return st;
    }
  }
  if (pt) {
    // The surface is still missing here only after the box centre path, which does not look at
    // fc->surf.
    if (!srf.p && fc->surf < 0) return TopoErrLog(TOPO_ERR_NO_FACE_PNT, "FaceGetPtOnFace (the face has no surface)");
    if (!srf.p)
      if (int st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &fref, nullptr, reinterpret_cast<void**>(&srf.p))) return st;
    JsEvalSurf es{};
    if (int st = JkSrfEvalGeom(srf.p, uv[0], uv[1], 0, &es)) return st;
    pt[0] = es.pnt.x;
    pt[1] = es.pnt.y;
    pt[2] = es.pnt.z;
  }
  return 0;
}

}  // namespace

int FaceGetPtOnFace(JsApplTopTable* tt, int shell, int face, double* uv, double* pt) {
  double own[2] = {0.0, 0.0};
  double* u = uv ? uv : own;
  u[0] = u[1] = 0.0;
  if (pt) pt[0] = pt[1] = pt[2] = 0.0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceGetPtOnFace: no table");
  try {
    double got[2] = {0.0, 0.0};
    double p3[3] = {0.0, 0.0, 0.0};
    // Works on locals that are copied out only on success, so the outputs stay zero even when the
    // uv point was found but its 3D evaluation failed.
    const int st = GetPt(tt, shell, face, got, pt ? p3 : nullptr);
    if (st != 0) return st;
    u[0] = got[0];
    u[1] = got[1];
    if (pt) std::copy(p3, p3 + 3, pt);
    return 0;
  } catch (...) {
    return TopoErrLog(TOPO_ERR_INTERNAL, "FaceGetPtOnFace");
  }
}

int FcPtScanStart(JsApplTopTable* tt, JsListObj* pes, const JsXRef2* lpe, const JsNurbSurf* srf, JsEvalCurv* ev,
                  double* frac) {
  if (!tt || !pes || !lpe || !srf || !ev || !frac) return TopoErrLog(TOPO_ERR_BAD_ARG, "FcPtScanStart");
  try {
    OwnedCrv crv;
    JsPreEdge* pe = nullptr;
    if (int st = PEdgCurve(tt, *lpe, &crv.p, &pe)) return st;
    const double t0 = pe->interval[0], t1 = pe->interval[1];
    // The curve is fetched once and the fractions are tried on it. On success *frac is left at the
    // accepted fraction, so the caller can step on from there.
    for (int k = 0; k < kFcPtMaxTries; ++k) {
      // Linear between the interval's ends: interval 2 to 6 with fraction 0.54321 gives 4.17284.
      const double t = (1.0 - *frac) * t0 + *frac * t1;
      // Handles an interval stored in either order, and the negated form also refuses a NaN
      // parameter, for which both comparisons are false.
      if (!(t >= std::min(t0, t1) - kParEps && t <= std::max(t0, t1) + kParEps)) {
        return TopoErrLog(TOPO_ERR_BAD_ARG, "FcPtScanStart: the parameter lies outside the pre-edge's interval");
      }
      JsEvalCurv e{};
      // The first derivative is asked for because ScanOnce takes the scan direction from deriv[0].
      if (int st = JkCrvEvalGeom(crv.p, t, 1, 0, &e)) return st;
      const double uv[2] = {e.pnt.x, e.pnt.y};
      int accepted = 0;
      if (int st = FcPtOnOneCurve(tt, uv, lpe->a, pes, srf, &accepted)) return st;
      if (accepted) {
        *ev = e;
        return 0;
      }
      *frac = Wrap(*frac);
    }
    return TopoErrLog(TOPO_ERR_NO_FACE_PNT, "FcPtScanStart (every start fraction was rejected)");
  } catch (...) {
    return TopoErrLog(TOPO_ERR_INTERNAL, "FcPtScanStart");
  }
}

// Counts the boundary curves that pass through the point, then confirms with the loop test that it
// lies on the given loop. A point shared by two curves is refused because the side that leads into
// the face is not clear there.
int FcPtOnOneCurve(JsApplTopTable* tt, const double uv[2], int loop, JsListObj* pes, const JsNurbSurf* srf,
                   int* accepted) {
  if (accepted) *accepted = 0;
  if (!tt || !uv || !pes || !srf || !accepted) return TopoErrLog(TOPO_ERR_BAD_ARG, "FcPtOnOneCurve");
  try {
    double tolU = 0.0, tolV = 0.0;
    if (int st = JkSrfGetUVTol(srf, uv, JgTolPoint, &tolU, &tolV)) return st;
    // The distance is a single number for both directions, so the stricter of the two tolerances
    // is used.
    const double tol = std::min(tolU, tolV);
    JsPoint cand{uv[0], uv[1], 0.0};
    int hits = 0;
    for (int i = 0; i < JkTtCount(pes); ++i) {
      JsXRef2 lpe{};
      if (int st = JkListGet(pes, i, &lpe)) return st;
      OwnedCrv crv;
      JsPreEdge* pe = nullptr;
      if (int st = PEdgCurve(tt, lpe, &crv.p, &pe)) return st;
      const double box[4] = {crv.p->box[0], crv.p->box[1], crv.p->box[2], crv.p->box[3]};
      // A cheap rejection that spares the distance computation for curves whose uv box is not near
      // the point.
      if (!JkBndBoxPntTst2(box, uv, tolU, tolV)) continue;
      JsGeomEnt a{};
      a.kind = JK_ENT_POINT;
      a.pnt = &cand;
      a.id = a.id2 = -1;
      JsGeomEnt b{};
      b.kind = JK_ENT_CURVE;
      b.crv = crv.p;
      b.id = b.id2 = -1;
      double parA[2] = {0, 0}, parB[2] = {0, 0}, d = 0.0;
      if (int st = JkNrbEvalDist(&a, &b, 3, parA, parB, nullptr, nullptr, &d)) return st;
      const double lo = std::min(pe->interval[0], pe->interval[1]), hi = std::max(pe->interval[0], pe->interval[1]);
      // A nearest point at a curve's end does not count, so a corner between two curves scores no
      // hit and is refused below. A second hit settles the answer at once, with *accepted still 0.
      if (d < tol && parB[0] > lo + kParEps && parB[0] < hi - kParEps && ++hits > 1) return 0;
    }
    if (hits != 1) return 0;
    const JsPoint2 p{uv[0], uv[1]};
    int where = -1;
    if (int st = JkPtInLpListWkr(tt, &p, loop, 1, JgTolPoint, &where, nullptr, nullptr)) return st;
    // Being outside is a failure, not a refusal: FcPtScanStart passes the status on and tries no
    // further fraction. A point inside, off the boundary, is merely not accepted.
    if (where == -1) return TopoErrLog(TOPO_ERR_NO_FACE_PNT, "FcPtOnOneCurve (the point lies outside the loop)");
    *accepted = where == 0 ? 1 : 0;
    return 0;
  } catch (...) {
    return TopoErrLog(TOPO_ERR_INTERNAL, "FcPtOnOneCurve");
  }
}
