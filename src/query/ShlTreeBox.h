#pragma once
// Boxes of every shell of a shell tree, refreshed in the tree's own order.
#include "DbApi.h"
#include "table/TopTable.h"

// The shell and each next sibling along shl_nxt: its box refreshed with
// JkShlSetBndBox, then its nested tree. 0 for a start of -1 or when all went
// through, else the first failing status; a cyclic or too deep tree is 1.
TARVO_DB_API int JkShlTreeBndBox(JsApplTopTable* table, int shell);
// JkShlTreeBndBox from the shape's first shell; the fetch status when the
// shape cannot be read.
TARVO_DB_API int JkShapSetBndBox(JsApplTopTable* table, int shape);
