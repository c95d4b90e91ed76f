// The parameter-space comparison of pre-edge ends, with the tolerance taken
// away from the poles, where a parameter step means almost no distance.
#include "query/UvEndSame.h"

#include "core/JkGlobals.h"
#include "geom/GeomEval.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "geom/GeomRecog.h"

namespace {

// True when the surface cannot be evaluated at p or its point there lies
// near a pole.
bool AtPole(const JsNurbSurf* srf, const JsPoint2& p, double tol) {
  JsEvalSurf ev{};
  if (JkSrfEvalGeom(srf, p.u, p.v, 1, 1, 1, 0, &ev) != 0) return true;
  return JkSrfChkPntNearPole(srf, &ev.pnt, tol) != 0;
}

}  // namespace

int HealLpChkUvEnd(const JsNurbSurf* srf, double u1, double v1, double u2, double v2, double tol) {
  const JsPoint2 p1{u1, v1}, p2{u2, v2};
  double du = 1e-9, dv = 1e-9;
  if (srf) {
    JsPoint2 at = p1;
    if (JgFtrVersion >= 1900 && AtPole(srf, p1, tol)) {
      if (!AtPole(srf, p2, tol)) {
        at = p2;
      } else {
        at = {0.8 * u1 + 0.1 * (srf->uk.t0 + srf->uk.t1), 0.8 * v1 + 0.1 * (srf->vk.t0 + srf->vk.t1)};
      }
    }
    if (JkSrfGetUVTol(srf, &at, tol, &du, &dv) != 0) du = dv = 1e-9;
  }
  return JkPt2Same(du, dv, &p1, &p2);
}
