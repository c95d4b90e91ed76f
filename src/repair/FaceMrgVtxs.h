#pragma once
// Merging coincident vertices of a face: with the other vertices of its
// shell, or among the vertices of its first loop tree.
#include "DbApi.h"
#include "table/TopTable.h"

// For each live vertex V of the shell in order, merges into V (JkVtxMerge)
// every live vertex W of the face, W != V, whose point lies within tol of
// V's; a merged W leaves the face's list, and the scan ends when the list is
// empty. 0 when done (also for a face or shell with no vertices). 1 (logged)
// for a null table; the status of a failing gathering or merge, which ends
// the scan: merges made before it stay.
TARVO_DB_API int JkFaceMrgVtxs(double tol, JsApplTopTable* tt, int face, int shell);
// The vertices of the face's first loop and of the loops after and inside it
// (JkLoopGetVtxR), in ascending index: each live one i takes in (JkVtxMerge)
// every later live one j within tol of it. 0 when done, also when the shell
// or face is DELETED or the face has no first loop; 1 (logged) for a null
// table or face; the status of a failing fetch, gathering or merge, which
// ends the merging: merges made before it stay.
TARVO_DB_API int JkFaceMrgVtxs2(JsApplTopTable* tt, const JsXRef2* face, double tol);
