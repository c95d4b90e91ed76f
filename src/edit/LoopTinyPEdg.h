#pragma once
// Removal of the tiny pre-edges of a loop, walked in chain order; the test
// and collapse of each pre-edge are the healing layer's, not built yet and
// reached through the hook JgTtUpCalls.lpPEdgKillTiny.
#include "DbApi.h"
#include "table/TopTable.h"

// Hands every live pre-edge of the loop, from the first live one in index
// order along `next` (at most as many steps as the loop has pre-edges), to
// the healing layer's tiny pre-edge remover with tol; *deleted becomes 1
// when one was removed. Before feature version 1810 a loop of fewer than 4
// live pre-edges is left alone, an empty loop always. 1 for a null table or
// output, a negative, unreadable or DELETED loop, a missing remover (logged)
// or a failing one.
TARVO_DB_API int DelTinyPEdgInLp(JsApplTopTable* tt, int loop, const double* tol, int* deleted);
