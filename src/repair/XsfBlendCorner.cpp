// The corner blend of two curves that run into one corner: the cut curve
// stepped back behind the kept curve's start, cut, blended to it and joined.
#include "repair/XsfBlendCorner.h"

#include <cmath>

#include "common/DbVec3.h"
#include "geom/GeomBlendPnt.h"
#include "geom/GeomCompose.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomSplit.h"
#include "query/EdgGeomUtil.h"
#include "repair/CrvRecEdit.h"
#include "table/TopoErr.h"

namespace {

// Replaces the end of one curve by a smooth bridge to the start of another. XsfBlendCorner picks
// the roles and reverses the kept curve around the work, so that Blend can treat the corner as
// that curve's start. Blend searches back from the cut curve's end, builds the shortened piece and
// the bridge as separate curves, and writes the cut curve's record only in its last step, so an
// earlier failure leaves it alone.
constexpr int kSteps = 49;      // the interval is walked in this many steps
constexpr int kMaxPoints = 50;  // points tried from the end back
constexpr int kCutBack = 2;     // steps the cut lies behind the point found
constexpr double kGapShare = 0.4;

using dbvec::Dot;
using dbvec::Sub;

int Blend(JsNurbCurv* cut, const JsNurbCurv* kept) {
  JsEvalCurv ks{};
  if (JkCrvEvalGeom(kept, kept->kv.t0, 1, 1, &ks) != 0) return 1;
  // With 49 steps the 50 points run from i = 0 at t1 to i = 49 at t0; the max below keeps rounding
  // from taking the last one under t0.
  const double t0 = cut->kv.t0, t1 = cut->kv.t1, dt = (t1 - t0) / kSteps;
  double t = t1;
  bool behind = false;
  for (int i = 0; i < kMaxPoints && !behind; ++i) {
    t = t1 - i * dt;
    JsPoint p{};
    if (JkCrvEvalPnt(cut, std::max(t, t0), &p) != 0) return 1;
    behind = Dot(Sub(ks.pnt, p), ks.deriv[0]) > JK_XSF_BLEND_BEHIND;
  }
  if (!behind) return 1;
  const double tc = t - kCutBack * dt;
  // A point found at i = 10 cuts at t1 - 12 dt; one at i = 47 would cut at t0 itself and leave no
  // piece.
  if (!(tc > t0)) return 1;
  tq::OwnedCrv piece, blend, joined;
  if (ExtractSubCurve(cut, t0, tc, &piece.p) != 0 || !piece.p) return 1;
  JsEvalCurv cs{};
  if (JkCrvEvalGeom(cut, tc, 1, 0, &cs) != 0) return 1;
  const JsPoint gap = Sub(ks.pnt, cs.pnt);
  const double g = std::sqrt(Dot(gap, gap));
  if (!(g > 0.0)) return 1;
  const double proj0 = Dot(cs.deriv[0], gap) / g, proj1 = Dot(ks.deriv[0], gap) / g;
  if (!(proj0 > 0.0) || !(proj1 > 0.0)) return 1;
  const int dim = cut->stride - (cut->rational ? 1 : 0);
  // With a gap of 2 and a projection of 1, the weight is 1 / (0.4 * 2) = 1.25.
  if (JkBlendPntDir(dim, &cs.pnt, &cs.deriv[0], &ks.pnt, &ks.deriv[0], proj0 / (kGapShare * g), proj1 / (kGapShare * g),
                    &blend.p) != 0) {
    return 1;
  }
  const JsNurbCurv* parts[2] = {piece.p, blend.p};
  if (MkCompositeCv(2, parts, &joined.p) != 0 || !joined.p) return 1;
  return CrvCpyToRec(joined.p, cut);
}

}  // namespace

int XsfBlendCorner(JsNurbCurv* first, JsNurbCurv* second, int which) {
  const char* op = "XsfBlendCorner";
  if (!first || !second || first == second) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  // A rational curve's stride counts its weight, so strides 4 (rational) and 3 (plain) are both
  // dimension 3 and may be joined.
  if (first->stride - first->rational != second->stride - second->rational) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsNurbCurv* cut = which == 1 ? first : second;
  JsNurbCurv* kept = which == 1 ? second : first;
  try {
    if (JkCrvRvrsDir(kept) != 0) return 1;
    const int st = Blend(cut, kept);
    // The status is held in st so that the kept curve is turned back whether Blend succeeded or
    // not.
    if (JkCrvRvrsDir(kept) != 0) return 1;
    return st;
  } catch (...) {
    (void)JkCrvRvrsDir(kept);
    return TopoErrCaught(op);
  }
}
