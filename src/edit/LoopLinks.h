#pragma once
// Links inside a loop and a face's loop tree: a pre-edge's predecessor, the
// vertex at an end of a pre-edge taken in loop direction, a pre-edge's loop
// direction from its neighbours' curves, the number of live loops of a
// face, taking one loop out of its tree and reversing a loop.
#include <vector>

#include "DbApi.h"
#include "table/TopTable.h"

// Answer of JkPEdgGetPrv when the loop has no pre-edges or no live pre-edge
// names pe as its next.
constexpr int JK_PEDG_NO_PREV = 3;

// The first live pre-edge (in list order) whose next is pe. 1 when the loop
// or the pre-edge cannot be read or either is DELETED; JK_PEDG_NO_PREV
// (without a log entry) when there is none.
TARVO_DB_API int JkPEdgGetPrv(JsApplTopTable* tt, int pe, int loop, int* prev);
// The vertex at the start (end 0) or the end (end 1) of the pre-edge taken
// in loop direction, and the end of its curve that lies there (crvEnd may be
// null). 1 when the edge cannot be read.
TARVO_DB_API int GetPeLpDirEnd(JsApplTopTable* tt, const JsPreEdge* pe, int end, int* vtx, int* crvEnd);
// Adds to count the live loops of the tree from loop (lp_nxt and lp_in); a
// DELETED loop adds nothing and is not followed. The tree is walked with an
// explicit stack; count is changed only on success. 1 when a loop cannot be
// read, a loop is met twice (a cyclic or shared tree, logged) or the walk's
// marks cannot be allocated (logged); 1 (logged) for a null table or count.
TARVO_DB_API int JkFaceGetLoopNum(JsApplTopTable* tt, int loop, int* count);
// Deletes the loop with its pre-edges and nested loops (JkLoopDel) but not
// the loops after it on its level: the face or loop of its face's tree that
// names it (as lp_indx, lp_in or lp_nxt) takes its lp_nxt and is touched. A
// DELETED loop is left as it is.
TARVO_DB_API int JkLoopDelOne(JsApplTopTable* tt, int loop);
// Sets the pre-edge's loop_dir from its neighbours' 2D curves: +1 when its
// curve's end lies no farther than its start from where the next pre-edge
// starts (as that one runs; from feature version 1800 the next one's other
// end, and from 1900 the previous one's end, settle a far start), else -1;
// +1 for a loop of one pre-edge. The pre-edge is touched. 1 on any failure,
// with nothing written.
TARVO_DB_API int JkPEdgSetLoopDir(JsApplTopTable* tt, int pe, int loop);
// Reverses the loop: every pre-edge of its chain gets its loop_dir negated
// and the next links turned round, each touched. 1 for a loop that cannot be
// read or a DELETED pre-edge inside the chain; 0 with nothing done when every
// pre-edge is DELETED. A failure leaves the table as it was.
TARVO_DB_API int JkLoopRvrsDir(JsApplTopTable* tt, int loop);

// A loop's reversal worked out before anything is written, so that callers
// reversing several loops can fail before the first is changed.
struct JsLoopRvrsPlan {
  std::vector<JsPreEdge*> pes;  // the chain's pre-edges, in chain order
  std::vector<int> order;       // their positions in the loop's pre-edge list
  bool closed = false;          // the chain closes on its first pre-edge
};
// The reversal of the loop into *plan; writes nothing in the table. The
// statuses of JkLoopRvrsDir.
int JkLoopRvrsPlan(JsApplTopTable* tt, int loop, JsLoopRvrsPlan* plan);
// Writes a reversal worked out by JkLoopRvrsPlan; cannot fail.
void JkLoopRvrsApply(const JsLoopRvrsPlan& plan);
