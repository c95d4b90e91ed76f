#pragma once
// The removal of dangling pre-edges from a loop: pre-edges that run from a
// vertex the loop passes more than once out to a dead end.
#include "DbApi.h"
#include "table/TopTable.h"

// *removed 0 first, 1 when a pre-edge was taken out. The ends of the loop's
// live pre-edges (with live edges) are counted per vertex; each pre-edge
// whose edge joins a vertex counted once to one counted three or more times
// is taken out of the loop and deleted (sew's JkRmPEdgFromLp; the counts are
// those of the loop as it came). When that deletes the loop and it was its
// face's first loop, the face goes too (JkFaceDel), and then the shell when
// it has no face left (JkShlDel); else the shell is marked open (and
// MODIFIED when it was UN_MODIFIED). A DELETED loop: 0, nothing done. 1 for
// a null table or output or a loop, pre-edge or edge that cannot be read;
// else the status of the failing edit (pre-edges taken out before stay
// out).
TARVO_DB_API int JkHealLpRmDanglePE(JsApplTopTable* tt, int loop, int* removed);
