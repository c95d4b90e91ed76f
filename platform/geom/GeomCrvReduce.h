#pragma once
// A curve with fewer control points that keeps within a tolerance of it.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// A new curve (*out, owned by the caller: JkCrvFree) over the same interval,
// degree and ends as crv, from which every interior knot was removed that
// could go with the curve moving by no more than tol (checked against crv at
// four points of each of its spans after every removal). The result may be
// a plain copy when no knot can go. 1 (logged) for a null argument, a record
// the layer refuses or a tolerance that is not a positive number; *out is
// then null.
TARVO_GEOM_API int JkCrvDatReduce(const JsNurbCurv* crv, double tol, JsNurbCurv** out);
