// Trimming a parameter curve to two points and putting a new parameter
// curve on the right side of a surface seam.
#include "repair/UvCrvFix.h"

#include <algorithm>
#include <cmath>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "repair/HealCorner.h"
#include "sew/SewUtil.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

using healcorner::CrvEnt;

using sewutil::CrvPtr;

constexpr double kSameParam = 1e-9;  // two parameters closer than this are one

// Passing the address of x hands over x and y as one u, v pair, so z takes no part in the
// comparison.
bool Same(double uTol, double vTol, const JsPoint& a, const JsPoint& b) {
  return JkPt2Same(uTol, vTol, &a.x, &b.x) != 0;
}

// Sets the seam coordinate (0 u, 1 v) of every control point to value (a
// weighted value on a rational curve) and flattens the box on it.
void MoveOnto(JsNurbCurv* c, int coord, double value) {
  for (int i = 0; i < c->ncp; ++i) {
    double* q = c->cps + static_cast<long>(i) * c->stride;
    // Rational control points are stored already multiplied by their weight, which is the last
    // value of the stride. With weight 2, moving to 0.5 stores 1.0; storing 0.5 would put the
    // point at 0.25.
    const double w = c->rational ? q[c->stride - 1] : 1.0;
    q[coord] = value * w;
  }
  c->box[2 * coord] = c->box[2 * coord + 1] = value;
}

}  // namespace

int YeHealTrmUVCrvToPnts(JsNurbCurv* curve, const JsPoint* pA, const JsPoint* pB, double uTol, double vTol) {
  if (!curve || !pA || !pB) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeHealTrmUVCrvToPnts");
  const JsPoint a{pA->x, pA->y, 0.0}, b{pB->x, pB->y, 0.0};
  double tA = 0.0, tB = 0.0;
  JsPoint qA{}, qB{};
  if (JkDistPntCurv(&a, curve, &tA, &qA) != 0 || !Same(uTol, vTol, a, qA)) return 1;
  if (JkDistPntCurv(&b, curve, &tB, &qB) != 0 || !Same(uTol, vTol, b, qB)) return 1;
  // Written as a negated "greater than" so that a NaN parameter is refused too. Every refusal up
  // to the end point evaluation comes before the range is written.
  if (!(std::fabs(tA - tB) > kSameParam)) return 1;
  JsPoint e0{}, e1{};
  if (JkCrvEvalEndPnt(curve, 0, &e0) != 0 || JkCrvEvalEndPnt(curve, 1, &e1) != 0) return 1;
  e0.z = e1.z = 0.0;
  // The range stays ascending whatever the order of the points: with A at 0.8 and B at 0.2 it
  // becomes 0.2 to 0.8, and the curve keeps its direction.
  const bool forward = tB > tA;
  const JsPoint& first = forward ? qA : qB;
  const JsPoint& last = forward ? qB : qA;
  const double t0 = forward ? tA : tB, t1 = forward ? tB : tA;
  if (!Same(uTol, vTol, e0, first)) curve->kv.t0 = t0;
  if (!Same(uTol, vTol, e1, last)) curve->kv.t1 = t1;
  // Two parameters at one point mean a closed curve or a tiny piece of one; only the length of the
  // trimmed range tells them apart.
  if (!Same(uTol, vTol, qA, qB)) return 0;
  const double len = JkCrvArcLenTot(curve);
  return std::isfinite(len) && len >= std::min(uTol, vTol) ? 0 : 1;
}

int YeFixNewUvCrvOnSeam(JsApplTopTable* tt, int loop, int pe, const JsNurbSurf* srf, const JsNurbCurv* newCurve,
                        double uTol, double vTol, int* replaced, JsNurbCurv** flipped) {
  if (replaced) *replaced = 0;
  if (flipped) *flipped = nullptr;
  if (!tt || !srf || !newCurve || !replaced || !flipped) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeFixNewUvCrvOnSeam");
  const int code = UvCvIsOnSeam(newCurve, srf, uTol, vTol);
  if (code == 0) return 0;
  JsNurbCurv* raw = nullptr;
  const int st = JkPEdgGetCrv2d(tt, pe, loop, &raw);
  CrvPtr present(raw);
  if (st != 0 || !present) return 1;
  CrvPtr moved(JkCrvCpy(newCurve));
  if (!moved) return 1;
  // The size of the code picks the seam direction, 1 for u and otherwise v; its sign picks the
  // bound the copy moves to, the start of the knot range when positive and the end when negative.
  const int coord = std::abs(code) == 1 ? 0 : 1;
  const JsKnotVec& kv = coord == 0 ? srf->uk : srf->vk;
  MoveOnto(moved.get(), coord, code > 0 ? kv.t0 : kv.t1);
  const JsGeomEnt ep = CrvEnt(present.get()), en = CrvEnt(newCurve), em = CrvEnt(moved.get());
  double dNew = 0.0, dMoved = 0.0;
  if (JkNrbEvalDist(&ep, &en, 3, nullptr, nullptr, nullptr, nullptr, &dNew) != 0 ||
      JkNrbEvalDist(&ep, &em, 3, nullptr, nullptr, nullptr, nullptr, &dMoved) != 0)
    return 1;
  // On a tie the new curve stands and both outputs stay cleared.
  if (dMoved < dNew) {
    *flipped = JkCrvCpy(moved.get());
    if (!*flipped) return 1;
    *replaced = 1;
  }
  return 0;
}
