#pragma once
// The curve of a document object evaluated with its derivatives, at a
// parameter or at the curve point nearest to one of the object's key points.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

// *out is cleared, then the object's curve is evaluated at *t up to order
// derivatives (0 to 3). For a key point number 0 or more, *t first becomes
// the parameter of the curve point nearest to that key point. 1 when the
// object has no curve or the key point cannot be had; the geometry
// library's status when the projection or the evaluation fails.
TARVO_DB_API int CdCvEval(JsObjHandle* h, int order, int keyPoint, double* t, JsEvalCurv* out);
