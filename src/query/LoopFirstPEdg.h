#pragma once
// The first live pre-edge of a loop: where the walks of a loop along next
// start.
#include "DbApi.h"
#include "table/TopTable.h"

// *idx the list index of the loop's first pre-edge (in list_uvcv order) that
// is not DELETED, 0 before the search; *rec (when rec is given) its record,
// null before. 1 when the loop has no pre-edge list or no live pre-edge, or
// the status of a failing access.
TARVO_DB_API int LoopGet1stPEdg(JsApplTopTable* tt, int loop, int* idx, JsPreEdge** rec);
