#pragma once
// The vertices of a loop together with the loops that follow it and its
// inner loops, down the whole loop tree.
#include "DbApi.h"
#include "table/TopTable.h"

// Adds to the keyed list of int32 (JkLoopGetVtx's form; made when *list is
// null) the vertices of the loop, of the loops after it (lp_nxt) and of its
// inner loops (lp_in), and of theirs in turn. The tree is walked on an
// explicit stack, each loop once, so that a chain that runs back on itself
// ends. A DELETED loop adds nothing and its links are not followed. 1
// (logged) for a null table or list; else the first failing status (the
// list keeps what was added).
TARVO_DB_API int JkLoopGetVtxR(JsApplTopTable* tt, int loop, JsListObj** list);
