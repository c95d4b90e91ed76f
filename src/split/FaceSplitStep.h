#pragma once
// One step of the older face split: the loops of the face entered in the
// split table, a closed chain of cuts (with parts of existing loops) that
// divides the face searched, and the face's loops rebuilt from it.
#include "DbApi.h"
#include "edit/FaceSplitTab.h"
#include "table/TopTable.h"

// *found := 0, *count := 0, loops[0..2] := -1 first. With FREE cuts in the
// table, the loop tree from firstLoop is entered (FaceSplitLoopTabMk) and a
// chain searched (FaceSplitChainFind); with a chain *found := 1 and the loops
// are rebuilt from it (FaceSplitLoopsMk, inside an escape bracket, polled
// after each step: an escape answers 1) into *count result loops. Without
// FREE cuts or without a chain: *count 1 and loops[0] the face's first loop.
// The loop entries are released before returning. The chain search tries,
// in order, cuts leaving a top-level loop, cuts leaving an inner loop, cuts
// standing free inside the face (closing at their start), then open chains
// (cuts at any loop, dangling cuts from their free end); the walks run on
// explicit stacks. At a vertex the loop passes more than once the side is
// not decided by the non-manifold classification (not built): the midpoint
// test alone decides. The new loops come from SplitLoopsBuild (the chain's
// cuts, the touched loops by table index, an open chain as its single
// loop); a closed chain answers the base loop (the top-level loop the
// chain starts at or inside) unless the chain crossed it, then the new
// loops. 1 (logged) for a null argument; a failing step answers its status.
TARVO_DB_API int FaceSplitStep(JsApplTopTable* tt, JsFaceSplitTab* fst, int firstLoop, double tol, int nmCheck,
                               int* found, int* count, int* loops);
