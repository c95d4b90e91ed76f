// The fillet size of a curve: the radius of the circle through its start,
// middle and end points, and whether the curve keeps to that circle.
#include "geom/GeomFlltParam.h"

#include <algorithm>
#include <cmath>

#include "geom/GeomFail.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

constexpr int kSamples = 16;            // points compared with the circle
constexpr double kQualArc = 0.0;        // an arc within tol of the circle
constexpr double kQualBent = -1.0;      // bends, but leaves the circle
constexpr double kQualStraight = -3.0;  // no circle

}  // namespace

int JkCrvFlltParam(const JsNurbCurv* crv, double tol, double* value, double* quality) {
  return Op("JkCrvFlltParam", Out(value), Out(quality)).run([&](const Op& op) -> int {
    if (!op.out(value, quality)) return 1;
    *value = 0.0;
    *quality = kQualStraight;
    if (int f = GeomCheckCrv(crv, op)) return f;
    if (!op.tol(tol)) return 1;
    const double t0 = crv->kv.t0, t1 = crv->kv.t1;
    const JsPoint p0 = nrb::CrvAt(crv, t0), pm = nrb::CrvAt(crv, 0.5 * (t0 + t1)), p1 = nrb::CrvAt(crv, t1);
    const JsPoint a = p0 - pm, b = p1 - pm;
    const JsPoint axb = cross(a, b);
    const double den = 2.0 * norm(axb);
    if (!(den > tol * std::max(norm(a), norm(b)))) return op.fail(kGeomDegenerate, "no circle through the curve");
    // The circumcentre of p0, pm, p1.
    const JsPoint c = pm + (1.0 / (den * den / 2.0)) * cross(dot(a, a) * b - dot(b, b) * a, axb);
    const double r = dist(c, p0);
    double worst = 0.0;
    for (int k = 1; k < kSamples; ++k) {
      const JsPoint q = nrb::CrvAt(crv, t0 + (t1 - t0) * k / kSamples);
      worst = std::max(worst, std::fabs(dist(q, c) - r));
    }
    *value = r;
    *quality = worst <= tol ? kQualArc : kQualBent;
    return 0;
  });
}
