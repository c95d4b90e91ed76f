#pragma once
// Steps in parameter space: where a plane curve runs parallel to a
// direction, and the parameter step of a surface that gives a model-space
// displacement.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The parameters of the 2D curve (a uv curve) in its interval where its
// tangent is parallel or opposite to dir, ascending, in a new array
// (JkMemFree; null with count 0 when there are none). Each span is sampled
// for sign changes of the cross product of the unit tangent and dir, which
// are then bisected until the parameter bracket is below ptol or the sine
// below angTol. 1 (logged) for a bad curve, a zero direction or a null output.
TARVO_GEOM_API int JkCrvParalVec(const JsNurbCurv* crv, const JsPoint2* dir, double ptol, double angTol, int* count,
                                 double** params);

// Sorts n parameter values ascending in place (nothing for n below 2). 0; 1
// (logged) for a null array with n above 0.
TARVO_GEOM_API int SortDouble(int n, double* values);

// The parameter step step[0] (u), step[1] (v) at uv whose first-order image
// Su du + Sv dv is nearest to disp (least squares over the two partials).
// 1 (logged) when the partials are parallel or vanish there, or for bad input.
TARVO_GEOM_API int JkSrfApproxParm(const JsNurbSurf* srf, const double* uv, const JsPoint* disp, double* step);
