// Curvature-based stepping along a curve.
#include "geom/GeomCrvStep.h"

#include <algorithm>
#include <cmath>

#include "geom/GeomFail.h"
#include "geom/GeomVec.h"

using namespace geomk;

// Subtracts from d2 its projection on d1: d1 = (2, 0, 0) and d2 = (3, 4, 0) give the factor 6 / 4
// and the result (0, 4, 0).
int JkCurvCirKurv(const JsPoint* d1, const JsPoint* d2, JsPoint* kurv) {
  return Op("JkCurvCirKurv", Out(kurv)).run([&](const Op& op) -> int {
    if (!op.given(d1, d2, kurv)) return 1;
    const double len2 = dot(*d1, *d1);
    if (!(len2 > 0.0)) return fail(kGeomZeroVec, op);
    *kurv = *d2 - (dot(*d2, *d1) / len2) * *d1;
    return 0;
  });
}

int JkKrvStepSize(const JsPoint* pnt, const JsPoint* tan, const JsPoint* kurv, double maxLen, double tol,
                  JsPoint* next) {
  return Op("JkKrvStepSize", Out(next)).run([&](const Op& op) -> int {
    if (!op.given(pnt, tan, kurv, next)) return 1;
    const double tl = norm(*tan);
    if (!(tl > 0.0)) return fail(kGeomZeroVec, op);
    if (!(tol > 0.0) || !(maxLen > 0.0)) return fail(kGeomCount, op);
    double len = maxLen;
    // The length is taken as the curvature itself, so a vector from JkCurvCirKurv must first be
    // divided by |d1|^2.
    const double k = norm(*kurv);
    if (k > 0.0) {
      const double r = 1.0 / k;
      // With r = 5 and tol = 1 the chord is 2 * sqrt(9) = 6, cut to maxLen if that is shorter.
      if (tol < r) len = std::min(maxLen, 2.0 * std::sqrt(tol * (2.0 * r - tol)));
    }
    *next = *pnt + (len / tl) * *tan;
    return 0;
  });
}
