#pragma once
// Whether two curves are one curve over their whole intervals, the form the
// intersection tables ask when they compare two cut edges.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// *same 1 when curves a and b coincide over their intervals within tol,
// each sampled against the other (either sense), else 0; mode is kept for
// the callers (3). 0, or 1 (logged, *same 0) for a null argument, a record
// that is not a curve or a tolerance that is not a positive number.
TARVO_GEOM_API int JkCrvSame3(const JsNurbCurv* a, const JsNurbCurv* b, int mode, double tol, int* same);
