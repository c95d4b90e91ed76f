#pragma once
// An edge's 3D curve evaluated at its two ends.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The edge's curve at the start of the edge's interval into *start and,
// when that succeeded, at its end into *end, each with nder (0 to 3)
// derivatives; either record may be null (not evaluated). 0; 1 (logged) for
// a null table; otherwise the status of the record, the curve fetch or the
// evaluation that fails (a failed start leaves the end alone). The curve
// copy is released; the table is not changed.
TARVO_DB_API int JkEdgEvalEnds(JsApplTopTable* tt, int edge, int nder, JsEvalCurv* start, JsEvalCurv* end);
