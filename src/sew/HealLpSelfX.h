#pragma once
// A loop that crosses itself healed: detection and one repair step in turn
// until the loop is clean, splits into two loops (healed in their turn) or
// the attempts are used up.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Heals the loop's self-crossings (detected by LoopSelfX below feature
// version 810, else LoopSelfX2 without the overlap and confirmation; each
// repaired by JkHealSelfXInLp, to which flag is handed as its mode), at most
// as many attempts as the loop has pre-edge entries when the healing starts.
// *result: 0 nothing repaired (the loop was clean, could not be repaired, or
// a call failed), 1 repaired in place, 2 split into two loops (both healed
// in turn with flag 1, and so on for the loops they split into) or given up
// by the repair step. A loop that cannot be read or is DELETED leaves
// *result as it was. Always 0; what a failing step changed stays.
TARVO_DB_API int JkHealLpSelfX(JsApplTopTable* tt, int loop, int flag, const JsTol2* tol, int* result);
