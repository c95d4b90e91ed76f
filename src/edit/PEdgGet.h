#pragma once
// Reaching a pre-edge record and its modification state, the vertex at
// either end of a pre-edge in loop order, and an edge's parameter bounds. Pointers into a list are valid
// until the next append to it.
#include "DbApi.h"
#include "table/TopTable.h"

// The pre-edge record pe of the loop (pre-edge first); *ptr null first.
// 1 when the loop or the pre-edge cannot be read, JK_TT_NO_PEDGE_LIST when
// the loop has no pre-edge list.
TARVO_DB_API int JkPEdgGet(JsApplTopTable* tt, int pe, int loop, JsPreEdge** ptr);
// The loop and the pre-edge records (loop first; either output may be null;
// both cleared first). 1 when the loop cannot be read, pe is negative, the
// loop has no pre-edge list or the pre-edge cannot be read.
TARVO_DB_API int JkPEdgGet2(JsApplTopTable* tt, int loop, int pe, JsLoop** loopPtr, JsPreEdge** pePtr);
// The vertex at which the pre-edge {loop, pre-edge} begins (end 0) or ends
// (any other end) as its loop is walked: an unknown loop or edge direction
// is worked out first; when loop_dir x edge_dir is -1 the ends of the edge
// are taken the other way round. *vtx -1 first. 1 on a failed fetch or
// direction, JK_TT_NO_PEDGE_LIST for a loop without a pre-edge list.
TARVO_DB_API int JkPEdgGetVert(JsApplTopTable* tt, const JsXRef2* pe, int end, int* vtx);
// The modification state (JK_TT_*) of pre-edge pe of the loop in *mod (-1
// first). 1 when the loop or the pre-edge cannot be read,
// JK_TT_NO_PEDGE_LIST when the loop has no pre-edge list.
TARVO_DB_API int JkPEdgGetMod(JsApplTopTable* tt, int loop, int pe, int* mod);
// The edge's interval (two doubles). 1 when the edge cannot be read.
TARVO_DB_API int JkEdgGetNrbBnds(JsApplTopTable* tt, int edge, double* bounds);
