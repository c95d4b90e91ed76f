#pragma once
// A loop built from pre-edges taken out of other loops, moved or copied,
// linked in the order given.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Modes of JkLoopMvPEdgs for a pre-edge whose next is -1 (an open end).
enum : int {
  JK_LPMV_RING = 0,       // every pre-edge links to the one after it, the last to the first
  JK_LPMV_OPEN_END = 1,   // the first open end keeps next -1
  JK_LPMV_OPEN_LINK = 2,  // the first open end links on (to the first when it is last)
};
// A new loop (*loop, -1 first) of the pre-edges named by pairs ({loop,
// pre-edge}, JsXRef2), taking the source loop's face_indx. The pairs up to
// the first open end (all of them in ring mode) are appended in order, each
// linked to the next record, the last to 0; in the open modes the pairs after
// the end follow, DELETED ones passed over, the first of them linked to 0 and
// each later one to the record before it. With move the records themselves
// go over: each old record becomes DELETED, without attributes or database
// index, its pair in its edge's list_img becomes {new loop, new index}, and
// each source loop becomes DELETED, its database index released once. Without
// move copies go over (ADDED, no database index, their curve's use count one
// more) and each edge gains the new pair (its radial-order flag cleared);
// the sources are not touched. Attributes are split onto the new records;
// the new loop's uv box is recomputed. 1 (logged) for a null table, pairs or
// output, pairs that are not JsXRef2 or a mode outside 0..2; 1, with nothing
// changed, for a pair that cannot be read, a DELETED pre-edge before the
// first open end or an edge that cannot be read. Any failure while the loop
// is built (an allocation, the box) answers with its status, the new loop
// left DELETED and empty, the edges' lists and the sources as they were; a
// failing attribute split answers after the move, which stays.
TARVO_DB_API int JkLoopMvPEdgs(JsApplTopTable* tt, JsListObj* pairs, int mode, int move, int* loop);
