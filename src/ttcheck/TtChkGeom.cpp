// Points, tangents and normals of uv curves on their surfaces for the vertex
// and edge checks.
#include "ttcheck/TtChkGeom.h"

#include <cmath>

#include "geom/GeomEval.h"

namespace ttchk {

bool UvPoint(const JsNurbCurv* uv, const JsNurbSurf* srf, double t, JsPoint* out) {
  JsPoint q{};
  JsEvalSurf s{};
  if (JkCrvEvalPnt(uv, t, &q) != 0 || JkSrfEvalGeom(srf, q.x, q.y, 0, &s) != 0) return false;
  *out = s.pnt;
  return true;
}

bool UvFrame(const JsNurbCurv* uv, const JsNurbSurf* srf, double t, JsPoint* pnt, JsPoint* tangent, JsPoint* normal) {
  JsPoint d[2]{};
  JsEvalSurf s{};
  if (JkCrvEvalDeriv(uv, t, 1, d) != 0 || JkSrfEvalGeom(srf, d[0].x, d[0].y, 1, 0, 0, 1, &s) != 0) return false;
  *pnt = s.pnt;
  *tangent = {s.su.x * d[1].x + s.sv.x * d[1].y, s.su.y * d[1].x + s.sv.y * d[1].y, s.su.z * d[1].x + s.sv.z * d[1].y};
  *normal = s.norm;
  return true;
}

}  // namespace ttchk
