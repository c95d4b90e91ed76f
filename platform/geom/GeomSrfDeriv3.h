#pragma once
// The third partial derivatives of a surface, which the layer's evaluation
// (up to the second) does not give.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// out[0..3] = Suuu, Suuv, Suvv, Svvv at (u, v), rational surfaces included;
// sides as for JkSrfEvalGeom (1 from above at a knot). Status 0, or 1 (logged
// as JkSrfEvalGeom logs) for a record or parameter it refuses.
TARVO_GEOM_API int JkSrfEvalDeriv3(const JsNurbSurf* srf, double u, double v, int sideU, int sideV, JsPoint* out);
