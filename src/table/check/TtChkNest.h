#pragma once
// Walks of the nesting links of shells and loops for the table checks: the
// shell and loop trees met twice, a loop's reach from a loop-tree root, and
// whether a shape's shells use a vertex.
#include "DbApi.h"
#include "table/TopTable.h"

// Walks the shell tree from shell s0 through shl_in and shl_nxt. A shell met
// a second time is reported as fatal 513 (PuErrSet); with repair the link
// that led to it becomes -1 (its shell touched), without repair the walk
// answers 1. A shell that cannot be read or is DELETED ends its branch. 0, or
// 1 on a cycle without repair or a work block that cannot be made.
TARVO_DB_API int JkShlChkNest(JsApplTopTable* tt, int s0, int repair);
// The same for the loop tree from loop l0 (lp_in, lp_nxt), with code 320.
TARVO_DB_API int JkLoopChkNest(JsApplTopTable* tt, int l0, int repair);
// found := 1 when target is from or is reached from it through lp_nxt and
// lp_in links, else 0. 1 when a loop on the way cannot be read (found 0),
// or for a null found (logged).
// A cyclic tree is walked once.
TARVO_DB_API int JkLoopIsReachable(JsListObj* loops, int from, int target, int* found);
// Whether the live shells of the shape's tree use the vertex: found 1, with
// the shell and the face position that hold it, else 0 (shell and face -1).
// 1 when the shape cannot be read, 0 for a DELETED shape, else the status of
// a record of the walk that cannot be read.
TARVO_DB_API int JkShapeHasVtx(JsApplTopTable* tt, int shape, int vtx, int* shell, int* face, int* found);
