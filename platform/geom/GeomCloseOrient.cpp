// The sense of a closed parameter-space curve against a closed 3D curve:
// sampled tangents rather than the order of the nearest parameters, which
// jumps where a closed curve passes its start.
#include "geom/GeomCloseOrient.h"

#include <cmath>

#include "geom/GeomKern.h"
#include "geom/GeomProjectKern.h"

using namespace geomk;

namespace {
constexpr int kSamples = 16;
// A tangent shorter than this says nothing about the sense.
constexpr double kTinyTangent = 1e-12;

double Len(const JsPoint& a) { return std::sqrt(geomk::dot(a, a)); }
}  // namespace

int CloseCrvOrientChk(const JsNurbCurv* crv3d, const JsNurbSurf* srf, const JsNurbCurv* uv, double tol, int* dir) {
  return Op("CloseCrvOrientChk", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(dir)) return 1;
    *dir = 0;
    CrvEnt I, C;
    if (!op.curve(uv, I) || !op.curve(crv3d, C)) return 1;
    if (!op.srf(srf, I.s)) return 1;
    I.onSrf = true;
    if (C.dim() != 3) return fail(kGeomBadCurve, op, "a 3D curve is needed");
    if (!op.tol(tol)) return 1;
    double with = 0.0, against = 0.0, t = C.c.t0;
    for (int k = 0; k < kSamples; ++k) {
      // Inside the interval: at the ends the image sits on the closing point.
      const double s = I.c.t0 + (I.c.t1 - I.c.t0) * (k + 0.5) / kSamples;
      JsPoint pi[2] = {};
      I.eval(s, 1, pi);
      JsPoint foot{};
      double d = 0.0;
      geomprj::nearestOnCrv(C, pi[0], C.c.t0, C.c.t1, t, foot, d);
      if (d > tol) return fail(kGeomNotFound, op, "the curves are not within tolerance");
      JsPoint pc[2] = {};
      C.eval(t, 1, pc);
      const double li = Len(pi[1]), lc = Len(pc[1]);
      if (li <= kTinyTangent || lc <= kTinyTangent) continue;
      const double c = dot(pi[1], pc[1]) / (li * lc);
      (c >= 0.0 ? with : against) += std::fabs(c);
    }
    if (with == 0.0 && against == 0.0) return fail(kGeomDegenerate, op, "no sample has a tangent");
    *dir = with >= against ? 1 : -1;
    return 0;
  });
}
