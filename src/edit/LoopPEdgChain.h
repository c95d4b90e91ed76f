#pragma once
// A loop's pre-edges in chain order, with the pre-edges the chain does not
// reach removed when it closes: where loop healing starts.
#include "DbApi.h"
#include "table/TopTable.h"

// Chain states of HealLpGetPeLst.
enum : int {
  JK_LP_CHAIN_CLOSED = 0,  // the chain closes on its first pre-edge (or a failure was answered)
  JK_LP_CHAIN_NONE = 1,    // a DELETED loop, or no live pre-edge
  JK_LP_CHAIN_OPEN = 2,    // the chain ends, or runs into a pre-edge other than its first
};

// Follows `next` from the loop's first live pre-edge (in index order) and
// writes the positions reached into chain (room for every pre-edge of the
// loop) and their number into *len. When the chain closes, the live
// pre-edges it did not reach are deleted. lp is the loop's record (null:
// fetched here). 0 with the state; a failing list access or deletion
// answers its status with state JK_LP_CHAIN_CLOSED; 1 (logged) for a null
// table or output or a loop that cannot be read.
TARVO_DB_API int HealLpGetPeLst(JsApplTopTable* tt, int loop, JsLoop* lp, int* len, int* chain, int* state);
