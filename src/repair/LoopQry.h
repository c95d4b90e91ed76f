#pragma once
// Loop queries of the healing: whether a loop's next sibling and first inner
// loop lie on its own side, and the older loop self-intersection test.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// *result 1 when the loop's lp_nxt does not lie inside the region the loop
// bounds taken with its own orientation (JkLpInLpChk, mode 0), else 2 when
// its lp_in does not, else 0. The status of the loop read or of a failing
// classification.
TARVO_DB_API int LoopChkInNxt(JsApplTopTable* tt, int loop, double tol, int* result);

// The self-intersection test of documents below feature version 810.
// *result 0 none; 1 a pre-edge curve crosses itself (*peA its position in
// loop order); 10 a crossing of two pre-edge curves away from both ends of
// the first (*peA, *peB list indices, *xpt its 3D point); 9 a crossing whose
// comparison or evaluation failed. Intersections take half the smaller of
// the record's default uv tolerances. 0, or the status of a failing table
// or geometry call.
TARVO_DB_API int LoopSelfX(JsApplTopTable* tt, int loop, const JsTol2* tol, int* result, int* peA, int* peB,
                           JsPoint* xpt);
