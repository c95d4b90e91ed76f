// A curve projected onto the plane of a placement, in the plane's
// coordinates.
#include <cmath>

#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"
#include "geom/GeomProject.h"
#include "geom/GeomXform.h"

int PrjCvToPlnMat(const JsNurbCurv* crv, const double* m4, double tol, JsNurbCurv** out) {
  if (out) *out = nullptr;
  if (!crv || !m4 || !out) return geomk::fail(kGeomNull, "PrjCvToPlnMat");
  const double nz = std::sqrt(m4[2] * m4[2] + m4[6] * m4[6] + m4[10] * m4[10]);
  if (!(nz >= tol) || !(nz > 0.0)) return geomk::fail(kGeomZeroVec, "PrjCvToPlnMat");
  double inv[16];
  if (JkMat4Invert(m4, inv) != 0) return 1;
  for (int c = 0; c < 4; ++c) inv[8 + c] = 0.0;  // the plane's coordinates: z dropped
  JsNurbCurv* copy = JkCrvCpy(crv);
  if (!copy) return geomk::fail(kGeomNoMem, "PrjCvToPlnMat");
  if (JkCrvXform(copy, inv) != 0) {
    JkCrvFree(&copy);
    return 1;
  }
  *out = copy;
  return 0;
}
