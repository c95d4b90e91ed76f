#pragma once
// The fillet size of a cross-section curve: a value that is equal for two
// curves of one fillet radius, and how sure the estimate is.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The fillet parameter of a curve: *value the radius of the circle through
// its start, middle and end points (the curve's turn measured there), and
// *quality 0 for an arc within tol of that circle, -1 for a curve that
// bends but is no such arc, -3 for a straight or degenerate curve (no
// circle). 0 when a circle was found; 1 (logged) for a null argument, a
// curve that cannot be evaluated, or no circle (then *value is 0). A caller
// treats the failure as fatal only when *quality is above -2.
TARVO_GEOM_API int JkCrvFlltParam(const JsNurbCurv* crv, double tol, double* value, double* quality);
