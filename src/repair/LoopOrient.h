#pragma once
// Loop repairs of the healing: every loop turned to run as its nesting level
// asks, and pre-edges removed from a loop that uses one edge more than twice.
#include "DbApi.h"
#include "table/TopTable.h"

// Turns every live loop whose orientation disagrees with its level in the
// face's loop tree (odd: a hole, even: an outer boundary). The orientation
// is read below feature version 2300 from LoopGetLpDirDEPRECATED2300 with
// JgTolPoint (-1: a hole), from 2300 on from JkLoopIsInner. A loop whose
// orientation or level cannot be read, or whose reversal fails, is left as
// it was. Always 0.
TARVO_DB_API int JkHealLpOrient(JsApplTopTable* tt);

// While the live loop of more than two pre-edges uses one edge more than
// twice, the first such edge (in loop order) loses two of its pre-edges:
// each deleted one is taken out of the next chain (the pre-edge before it,
// the last one kept, is touched). *removed 1 when any went. 1 (logged) for a
// null table or output or a loop that cannot be read; a listing or deletion
// that fails answers its status, the pre-edges deleted before it staying
// deleted.
TARVO_DB_API int HealLpRmDupPE(JsApplTopTable* tt, int loop, int* removed);
