#pragma once
// Removal of the tiny pre-edges of a loop, walked in chain order; the test
// and collapse of each pre-edge are the healing layer's (KillTinyPEdg).
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Hands every live pre-edge of the loop, from the first live one in index
// order along `next` (each next read before the pre-edge is treated; at
// most as many steps as the loop has pre-edges), to the healing layer's tiny
// pre-edge remover KillTinyPEdg with tol, the face's tolerance record, as it
// is; *deleted becomes 1 when one was removed. Before feature version 1810 a
// loop of fewer than 4 live pre-edges is left alone, an empty loop always.
// 1 (logged) for a null table or output, a negative, unreadable or DELETED
// loop; 1 when the remover fails, the pre-edges removed before staying
// removed.
TARVO_DB_API int DelTinyPEdgInLp(JsApplTopTable* tt, int loop, const JsTol2* tol, int* deleted);
