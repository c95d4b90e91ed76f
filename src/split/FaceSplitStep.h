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
// test alone decides. 1 (logged) for a null argument; a failing step answers
// its status. While the loop maker is not installed a found chain fails with
// 1 and Topo alert 913 before the face's loops change.
TARVO_DB_API int FaceSplitStep(JsApplTopTable* tt, JsFaceSplitTab* fst, int firstLoop, double tol, int nmCheck,
                               int* found, int* count, int* loops);

// The loop maker of the healing layer, not built yet (FaceSplitChainLoopMk):
// the new loop or loops (newLoops[0..1], -1 unused) from the chain of cut
// entries and the touched loops; open 1 for an open chain. Null until it is.
struct JsFaceSplitOps {
  int (*chainLoopMk)(JsApplTopTable* tt, JsFaceSplitTab* fst, int nChain, const int* chain, int nTouched,
                     const int* touched, int open, int* newLoops);
};
extern TARVO_DB_API JsFaceSplitOps JgFaceSplitOps;
