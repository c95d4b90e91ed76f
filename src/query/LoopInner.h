#pragma once
// Inner loops in the two senses the kernel asks: a loop oriented as a hole
// (the material it bounds lies outside it), and a loop nested at an odd depth
// of its face's loop tree.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// *inner 1 when the loop is oriented as a hole, 0 when as an outer boundary:
// four probes just outside the loop's uv box vote by their containment.
// Every failure, an exception of the containment included, answers 1 and
// leaves *inner unwritten.
TARVO_DB_API int JkLoopIsInner(JsApplTopTable* tt, int loop, int* inner);
// The same answer as a bool; a loop that cannot be fetched throws
// JK::JkException ("src/loop/JkLoopIsInner", 58), and the containment's
// exceptions pass through.
TARVO_DB_API bool JkLoopIsInner(JsApplTopTable* tt, int loop);
// *hole 1 when the loop's nesting level is odd, 0 when even; 1 when the level
// cannot be found.
TARVO_DB_API int JkLoopIsHole(JsApplTopTable* tt, int loop, int* hole);
// The loop's depth in its face's loop tree: 0 for the face's outer loops, 1
// for their holes, 2 for islands in those. *level is -1 first. 1 for a loop,
// shell or face that cannot be read or is DELETED, a DELETED or unreadable
// loop met in the tree, or a loop the tree does not reach.
TARVO_DB_API int JkLoopGetLevel(JsApplTopTable* tt, int loop, int* level);

#ifdef TARVO_TEST_HOOKS
// The containment calls the last JkLoopIsInner made (4, or 8 with a retry)
// and its probe i (0 left, 1 below, 2 right, 3 above).
TARVO_DB_API int JkLoopIsInnerTestProbes();
TARVO_DB_API JsPoint2 JkLoopIsInnerTestProbe(int i);
#endif
