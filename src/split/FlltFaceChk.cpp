// Fillet faces from the control net and the rail tangency, and the table
// walk that marks them.
#include "split/FlltFaceChk.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "common/DbFtrVersion.h"
#include "common/DbVec3.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "query/EdgGap.h"
#include "query/EdgGeomUtil.h"
#include "query/FaceProf.h"
#include "query/GeomLoad.h"
#include "table/LoopLim.h"
#include "split/FlltPatch.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

constexpr double kTiny = 1e-12;
// Parameter distance below which a boundary curve counts as constant in one coordinate and as
// lying on a side of the loop's box.
constexpr double kOnSide = 1e-9;
constexpr double kTanAngle = 0.03490658503988659;  // 2 degrees
using dbvec::kPi;
constexpr int kAheadFrom = kFtrV2300;  // feature version of the angular ahead test

// The cross product of a and b, positive when b lies counterclockwise of a: (1, 0) and (0, 1) give
// 1.
double Side(JsPoint2 a, JsPoint2 b) { return a.u * b.v - a.v * b.u; }
JsPoint2 Sub(JsPoint2 a, JsPoint2 b) { return {a.u - b.u, a.v - b.v}; }
// Zero counts as negative, so callers screen out values near zero first.
int SignOf(double v) { return v > 0.0 ? 1 : -1; }

// Whether a row of n control points (stride apart in the net) is a planar
// convex arc; its turning side into *sign.
bool RowIsArc(const std::vector<JsPoint>& net, int first, int step, int n, int* sign) {
  // The row is first mapped into a plane within JgTolPoint; a row for which that fails is no arc.
  std::vector<JsPoint> pts(static_cast<size_t>(n));
  std::vector<JsPoint2> uv(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) pts[k] = net[static_cast<size_t>(first + k * step)];
  if (JkMovePts2Pln(n, pts.data(), JgTolPoint, uv.data()) != 0) return false;
  int ok = 0;
  JkPolyIsConvexArc(n, uv.data(), &ok, sign);
  return ok != 0;
}

// Whether every line of the net in one direction is an arc turning as the
// first one does (true also with no line).
bool LinesAreArcs(const std::vector<JsPoint>& net, int lines, int lineStep, int n, int pointStep) {
  // The first line's turning side is the reference for the rest, so a net whose lines bend in
  // opposite senses is refused.
  int first = 0;
  for (int l = 0; l < lines; ++l) {
    int sign = 0;
    if (!RowIsArc(net, l * lineStep, pointStep, n, &sign)) return false;
    if (l == 0)
      first = sign;
    else if (sign != first)
      return false;
  }
  return true;
}

// The lowest and highest value of one coordinate over the curve's control
// points (the curve lies in their hull).
bool CrvRange(const JsNurbCurv* c, int coord, double* lo, double* hi) {
  *lo = 1e20;
  *hi = -1e20;
  if (!c || !c->cps || c->ncp <= 0 || c->stride <= coord) return false;
  for (int i = 0; i < c->ncp; ++i) {
    const double* p = c->cps + static_cast<ptrdiff_t>(i) * c->stride;
    // Rational points hold their weight last and their coordinates multiplied by it, hence the
    // division; a zero weight makes the range unusable.
    const double w = c->rational ? p[c->stride - 1] : 1.0;
    if (w == 0.0) return false;
    *lo = std::min(*lo, p[coord] / w);
    *hi = std::max(*hi, p[coord] / w);
  }
  return true;
}

// Whether the edge is tangent across its two faces over samples points.
bool EdgIsTangent(JsApplTopTable* tt, int edge, int samples) {
  JsEdgContErr res{};
  const int st = EdgEvalContErr(tt, edge, samples, &res);
  // The mean angle is converted from degrees to radians before the comparison. A failed evaluation
  // or one without samples counts as not tangent.
  const bool tangent = st == 0 && res.samples && res.meanAngle * kPi / 180.0 < kTanAngle;
  JkMemFree(&res.samples);
  return tangent;
}

}  // namespace

// Tests whether the polygon bends to one side throughout while staying ahead of its first leg.
// *sign is -1 for a counterclockwise arc: (0,0), (1,0), (2,1) give d = (1,0) and q = 2*0 - 1*1 =
// -1. On refusal both outputs stay 0.
void JkPolyIsConvexArc(int n, const JsPoint2* pts, int* ok, int* sign) {
  if (!ok || !sign) return;
  *ok = 0;
  *sign = 0;
  // Too few points to bend pass with sign 0, and pts is not read.
  if (n < 3) {  // the first turn needs P2
    *ok = 1;
    return;
  }
  if (!pts) return;
  const JsPoint2 d = Sub(pts[1], pts[0]);
  const double q = Side(Sub(pts[2], pts[0]), d);
  if (std::fabs(q) < kTiny) return;
  const int s = q > kTiny ? 1 : -1;
  const double dLen = std::hypot(d.u, d.v);
  for (int k = 2; k < n; ++k) {
    const JsPoint2 w = Sub(pts[k], pts[0]);
    const double ahead = w.u * d.u + w.v * d.v;
    if (FtrFrom(kAheadFrom)) {
      // The chord from the first point may leave the first leg's direction by no more than the
      // angle whose cosine is JgTolAngCos. Older feature versions only refuse points lying behind
      // the start.
      if (ahead < std::hypot(w.u, w.v) * dLen * JgTolAngCos) return;
    } else if (ahead < -kTiny) {
      return;
    }
    // At k = 2 both tests below would only give q again.
    if (k < 3) continue;
    // Each leg must stay on side s of the first leg, which keeps the polygon from turning by 180
    // degrees or more in total.
    const double leg = Side(Sub(pts[k], pts[k - 1]), d);
    if (std::fabs(leg) < kTiny || SignOf(leg) != s) return;
    const double turn = Side(Sub(pts[k], pts[k - 2]), Sub(pts[k - 1], pts[k - 2]));
    // Three points in line are accepted along the way, but not at the end of the polygon.
    if (std::fabs(turn) < kTiny) {
      if (k == n - 1) return;
    } else if (SignOf(turn) != s) {
      return;
    }
  }
  *ok = 1;
  *sign = s;
}

// Finds the directions in which the control net's lines are all convex arcs turning alike. A
// direction of degree 1 is never reported, and a surface with unusable control data answers none
// with status 0.
int JkSrfFlltCtrlDirs(const JsNurbSurf* srf, int* dir) {
  if (dir) *dir = JK_FLLT_DIR_NONE;
  if (!srf || !dir) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkSrfFlltCtrlDirs");
  try {
    const int du = srf->uk.degree, dv = srf->vk.degree;
    if (du == 1 && dv == 1) return 0;
    const int nu = srf->uk.nknots - du - 1, nv = srf->vk.nknots - dv - 1;
    if (nu <= 0 || nv <= 0 || !srf->cps || srf->stride < 3 + (srf->rational ? 1 : 0)) return 0;
    std::vector<JsPoint> net(static_cast<size_t>(nu) * static_cast<size_t>(nv));
    for (size_t i = 0; i < net.size(); ++i) {
      const double* p = srf->cps + static_cast<ptrdiff_t>(i) * srf->stride;
      const double w = srf->rational ? p[srf->stride - 1] : 1.0;
      if (w == 0.0) return 0;
      net[i] = {p[0] / w, p[1] / w, p[2] / w};
    }
    int found = JK_FLLT_DIR_NONE;
    // Points are stored with u running fastest. With nu = 3 and nv = 4 the u lines start at 0, 3,
    // 6, 9 with step 1, and the v lines at 0, 1, 2 with step 3.
    if (du >= 2 && LinesAreArcs(net, nv, nu, nu, 1)) found += JK_FLLT_DIR_U;
    if (dv >= 2 && LinesAreArcs(net, nu, 1, nv, nu)) found += JK_FLLT_DIR_V;
    *dir = found;
    return 0;
  } catch (const std::bad_alloc&) {
    TopoErrLog(TOPO_ERR_NO_MEMORY, "JkSrfFlltCtrlDirs");
    return 1;
  } catch (...) {
    return TopoErrCaught("JkSrfFlltCtrlDirs");
  }
}

// Looks for the two rails, the boundary curves at the lowest and highest u (dir 1) or v (dir 2) of
// the loop's box, and sets *ok when both are tangent to the neighbouring face.
int JkFcFlltRailsTan(JsApplTopTable* tt, const JsFace* face, int dir, int* ok) {
  if (ok) *ok = 0;
  if (!tt || !face || !ok || (dir != 1 && dir != 2)) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcFlltRailsTan");
  try {
    if (face->lp_indx < 0) return 0;
    JsLoop* lp = nullptr;
    int st = JkTtGetPtr(tt->tbl_loop, face->lp_indx, &lp);
    if (st != 0) return st;
    // A second outer loop or a hole: no fillet.
    if (lp->lp_nxt >= 0 || lp->lp_in >= 0) return 0;
    double box[4] = {1e20, -1e20, 1e20, -1e20};
    if ((st = JkLoopGtTiteBox(tt, face->lp_indx, 0, box)) != 0) return st;
    int cnt = 0;
    void* raw = nullptr;
    if ((st = JkLoopGetPEdgs(JK_LPPE_XREFS, tt, face->lp_indx, &cnt, &raw)) != 0) return st;
    // Frees the array on every way out, including the early returns in the loop.
    std::unique_ptr<JsXRef2[], void (*)(JsXRef2*)> pes(static_cast<JsXRef2*>(raw), [](JsXRef2* p) { JkMemFree(&p); });
    // dir 1 reads box[0] and box[1], dir 2 reads box[2] and box[3].
    const int coord = dir - 1;
    const double lowBound = box[2 * coord], highBound = box[2 * coord + 1];
    bool low = false, high = false;
    for (int k = 0; k < cnt; ++k) {
      tq::OwnedCrv crv;
      if ((st = JkPEdgGetCrv2d(tt, pes[k].b, pes[k].a, &crv.p)) != 0) return st;
      double lo = 0.0, hi = 0.0;
      // A curve lies in the hull of its control points when the weights are positive, so a range
      // this narrow marks it as constant in the coordinate. Other curves are no rails and are
      // passed over.
      if (!CrvRange(crv.p, coord, &lo, &hi) || hi - lo >= kOnSide) continue;
      const double mid = 0.5 * (lo + hi);
      const bool onLow = std::fabs(mid - lowBound) < kOnSide, onHigh = std::fabs(mid - highBound) < kOnSide;
      if (!onLow && !onHigh) continue;
      JsLoop* pl = nullptr;
      JsPreEdge* pe = nullptr;
      JsEdge* edge = nullptr;
      if ((st = JkTtGetPtr(tt->tbl_loop, pes[k].a, &pl)) != 0) return st;
      if ((st = JkTtGetPtr(pl->list_uvcv, pes[k].b, &pe)) != 0) return st;
      if ((st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &edge)) != 0) return st;
      // Tangency is measured between two faces, so edges without exactly two images, seams and
      // degenerate edges have no say.
      if (edge->type == JK_EDG_SEAM || edge->type == JK_EDG_DEGEN || JkTtCount(edge->list_img) != 2) continue;
      // A curve with 9 control points is sampled at 9 places, one with 3 at 5.
      const bool tangent = EdgIsTangent(tt, pe->edg_indx, std::max(5, crv.p->ncp));
      if (onLow) low = tangent;
      if (onHigh) high = tangent;
      // A rail edge that is not tangent has just cleared its side's flag, so the answer is already
      // 0.
      if (!tangent) break;
    }
    *ok = low && high ? 1 : 0;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkFcFlltRailsTan");
  }
}

// Runs the cheap tests first: deleted records, then an existing mark, then the control net, and
// only then the rails, which need edge evaluations. The face record is changed only when mark is 1
// and the rails pass.
int JkFaceFlltChk(JsApplTopTable* tt, const JsXRef2* face, int mark, int* result) {
  if (result) *result = 0;
  if (!tt || !face || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceFlltChk");
  try {
    JsShell* shl = nullptr;
    int st = JkTtGetPtr(tt->tbl_shell, face->a, &shl);
    if (st != 0) return st;
    if (shl->mod == JK_TT_DELETED || JkTtCount(shl->list_face) == 0) return 0;
    JsFace* fc = nullptr;
    if ((st = JkTtGetPtr(shl->list_face, face->b, &fc)) != 0) return st;
    if (fc->mod == JK_TT_DELETED) return 0;
    if (fc->ft_indx == JK_FT_FILLET) {
      *result = JK_FT_FILLET;
      return 0;
    }
    int dir = JK_FLLT_DIR_NONE;
    {
      // The block releases the surface before the rail test starts.
      tq::OwnedSrf srf;
      void* raw = nullptr;
      if ((st = JkTopoGetGeom(tt, JK_TTG_FACE_SRF, fc, &raw)) != 0) return st;
      srf.p = static_cast<JsNurbSurf*>(raw);
      // A net test that fails counts as no fillet, not as an error.
      if (JkSrfFlltCtrlDirs(srf.p, &dir) != 0) return 0;
    }
    if (dir == JK_FLLT_DIR_NONE) return 0;
    int ok = 0;
    if (dir == JK_FLLT_DIR_U || dir == JK_FLLT_DIR_BOTH) st = JkFcFlltRailsTan(tt, fc, 1, &ok);
    // When both directions qualify, v is tried only if u failed or found no tangent rails. Its
    // status replaces that of u, so an error in u is dropped once v succeeds.
    if ((st != 0 || ok == 0) && (dir == JK_FLLT_DIR_V || dir == JK_FLLT_DIR_BOTH))
      st = JkFcFlltRailsTan(tt, fc, 2, &ok);
    if (st != 0) return st;
    *result = ok;
    if (ok == 1 && mark == 1) JkPFcSetFlltFlg(fc, JK_FT_FILLET);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkFaceFlltChk");
  }
}

// Marks the fillet faces of every live shell as it walks. The first failing status stops the walk;
// marks already set stay, and *count holds the faces counted until then.
int JkTopTabFlltChk(JsApplTopTable* tt, int* count) {
  if (count) *count = 0;
  if (!tt || !count) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabFlltChk");
  if (!tt->tbl_shell) return 1;
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = nullptr;
    int st = JkTtGetPtr(tt->tbl_shell, s, &shl);
    if (st != 0) return st;
    if (shl->mod == JK_TT_DELETED) continue;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      const JsXRef2 ref{s, f};
      int result = 0;
      if ((st = JkFaceFlltChk(tt, &ref, 1, &result)) != 0) return st;
      if (result == 1) ++*count;
    }
  }
  return 0;
}
