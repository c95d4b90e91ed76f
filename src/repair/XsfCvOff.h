#pragma once
// How far a uv curve offset across its surface leaves the surface's
// parameter domain: per side of the domain the reach of the offset samples
// and the model distance the surface must grow by there.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// Whether offsetting the uv curve by offset leaves the surface in u and in
// v (*extU, *extV), on which side (*sideU, *sideV: 0 the low side only, 1 the
// high side only, 2 both; 2 when not needed) and how far beyond uLo, uHi,
// vLo and vHi the surface must reach. The curve is sampled at sixths of its
// knot domain and where its tangent runs along u or v (XsfTstSmpPnt, which
// may widen the surface's stored range of a non-periodic direction). 1 for
// bad input or a failed parallel search.
TARVO_DB_API int XsfCk4CvOff(JsNurbSurf* srf, const JsNurbCurv* crv, double offset, int mode, int* extU, int* sideU,
                             int* extV, int* sideV, double* distU0, double* distU1, double* distV0, double* distV1);

// One sample of XsfCk4CvOff at fraction s of the curve's knot domain: the
// surface point there (clamped into the domain) stepped across the surface
// by offset (perpendicular to the curve, along normal x tangent) and, in mode
// 1 at the curve's ends, along the tangent by endLen0 backwards or endLen1
// forwards (the offset's size when given as 0). A stepped parameter beyond a reach
// becomes the reach, and that side's distance its overshoot in model terms.
// A sample where the perpendicular vanishes changes nothing (0).
TARVO_DB_API int XsfTstSmpPnt(double s, const JsNurbCurv* crv, double offset, int mode, double endLen0, double endLen1,
                              double* reachU0, double* reachU1, double* reachV0, double* reachV1, double* distU0,
                              double* distU1, double* distV0, double* distV1, JsNurbSurf* srf);
