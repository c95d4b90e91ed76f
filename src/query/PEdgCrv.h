#pragma once
// Replacing the 2D curve of a pre-edge.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Gives the pre-edge a copy of crv (a 2D curve; the caller keeps its own) in a
// new geometry record and takes the curve's interval; the old record loses
// one use and is marked DELETED when that was its last. The new record is
// made before the old one is let go, so a failure leaves the pre-edge as it
// was. The pre-edge becomes MODIFIED (from UN_MODIFIED) and its edge's
// cached tolerance is cleared. 1 for a null table or curve, a negative index,
// a curve that is not 2D, a pre-edge that cannot be fetched or is DELETED;
// else the status of the first failing step.
TARVO_DB_API int JkPEdgSetCrv2d(JsApplTopTable* tt, int preEdge, int loop, const JsNurbCurv* crv);
