#pragma once
// The calls of the intersection tables: whether two curves are one.
#include "geom/GeomApi.h"
#include "geom/GeomEval.h"
#include "geom/GeomRecords.h"

// Whether the curves a and b are one over their whole intervals within tol,
// in either sense: *same 1 or 0 (JkCrvSame both ways). mode is kept (3). 1
// (logged, *same 0) for a null or bad curve or a tolerance that is not a
// positive number.
TARVO_GEOM_API int JkCrvSame3(const JsNurbCurv* a, const JsNurbCurv* b, int mode, double tol, int* same);
