// The iso-line test of parameter-space curves: control points against the
// surface's parameter steps at the curve's middle.
#include "geom/GeomIsoLine.h"

#include <algorithm>
#include <cmath>

#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomParTol.h"
#include "geom/GeomValid.h"

using namespace geomk;

// Boxes the curve's control points in u and v, then calls a parameter constant when the box is no
// wider in it than the step JkSrfGetUVTol gives for tol. The outputs are preset to JK_ISO_NONE and
// zeros before the records are checked, so those refusals leave defined values behind.
int CrvIsUvIsoLine(double tol, const JsNurbCurv* crv, const JsNurbSurf* srf, int* iso, double* val, double* valTol) {
  return Op("CrvIsUvIsoLine", Out(val), Out(valTol)).run([&](const Op& op) -> int {
    if (!op.out(iso, val, valTol)) return 1;
    *iso = JK_ISO_NONE;
    *val = 0.0;
    *valTol = 0.0;
    if (int f = GeomCheckCrv(crv, op, false)) return f;
    if (int f = GeomCheckSrf(srf, op)) return f;
    // A rational 2D curve and a plain 3D curve both have stride 3, so the weight is subtracted: 3
    // - 1 = 2 passes, 3 - 0 = 3 is refused.
    if (crv->stride - crv->rational != 2) return op.fail(kGeomDimMismatch, "not a parameter-space curve");
    if (!op.tol(tol)) return 1;
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (int i = 0; i < crv->ncp; ++i) {
      const double* cp = crv->cps + static_cast<size_t>(i) * crv->stride;
      const double w = crv->rational ? cp[2] : 1.0;
      for (int k = 0; k < 2; ++k) {
        lo[k] = std::min(lo[k], cp[k] / w);
        hi[k] = std::max(hi[k], cp[k] / w);
      }
    }
    JsEvalCurv mid{};
    if (int f = JkCrvEvalGeom(crv, 0.5 * (crv->kv.t0 + crv->kv.t1), 0, 0, &mid)) return f;
    // The curve may leave the surface's interval, so its middle is clamped to take the step at a
    // parameter inside it.
    const double uv[2] = {std::clamp(mid.pnt.x, srf->uk.t0, srf->uk.t1), std::clamp(mid.pnt.y, srf->vk.t0, srf->vk.t1)};
    double du = 0.0, dv = 0.0;
    if (int f = JkSrfGetUVTol(srf, uv, tol, &du, &dv)) return f;
    const bool constU = hi[0] - lo[0] <= du, constV = hi[1] - lo[1] <= dv;
    if (constV) {
      *iso = constU ? JK_ISO_POINT : JK_ISO_V;
      *val = 0.5 * (lo[1] + hi[1]);
      *valTol = dv;
    } else if (constU) {
      *iso = JK_ISO_U;
      *val = 0.5 * (lo[0] + hi[0]);
      *valTol = du;
    }
    return 0;
  });
}
