#pragma once
// A loop's depth in its face's loop tree.
#include "DbApi.h"
#include "table/TopTable.h"

// *level the loop's depth in its face's loop tree: 0 for the loops on the
// face's top level (from lp_indx along lp_nxt), 1 for the loops inside
// those, and so on; -1 first. 1 when the loop, its shell or its face cannot
// be read or is DELETED, when the search meets a loop that cannot be read or
// is DELETED, when the loop is not in the tree, and when the tree leads back
// to a loop it has already passed (a damaged, cyclic tree).
TARVO_DB_API int JkLoopGetLevel(JsApplTopTable* tt, int loop, int* level);
