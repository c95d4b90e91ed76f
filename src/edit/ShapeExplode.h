#pragma once
// Whole-shape operations on the shells of a shape: its visible shells, one
// shape per top-level shell, and the split of every shell at the vertices it
// shares with another.
#include "DbApi.h"
#include "table/TopTable.h"

// The shells of the shape (JkShpGetShls order) that the visibility hook
// JkDbInqShellVis calls visible (an unset hook counts every shell visible):
// *nShells the number of shells, *nVisible and *visible (a new int array the
// caller frees with JkMemFree) those visible, in order; 0 visible leaves
// *visible null. All outputs are cleared first; a failing list read or hook
// ends the walk with its status and no array.
TARVO_DB_API int JkShpGetVisShls(JsApplTopTable* tt, int shape, int* nShells, int* nVisible, int** visible);
// Gives every top-level shell of the shape after the first a new shape
// (state ADDED) of its own, cutting the sibling chain (each top-level shell
// ends with shl_nxt -1; nested shells stay under their parents), then points
// the vertices of each new shape at it. 0 for a shape without shells; 1 when
// a shell of the chain is DELETED (the chain is checked before anything
// changes) or the chain is cyclic (logged).
TARVO_DB_API int JkShapeExplode(JsApplTopTable* tt, int shape);
// Splits the shells at every vertex in state MODIFIED or ADDED (JkVtxSplitShl),
// from the last vertex to the first; 0 at once for a table with at most one
// shell. The first failure ends the walk and is answered.
TARVO_DB_API int JkTTVtxSpltShl(JsApplTopTable* tt);
