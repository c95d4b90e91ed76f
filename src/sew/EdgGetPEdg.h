#pragma once
// The pre-edge an edge's pre-image names, as a copy: what the edge splits
// and sewing read of the pre-edges along an edge.
#include "DbApi.h"
#include "table/TopTable.h"

// *out a copy of the pre-edge named by the edge's i-th pre-image {loop,
// pre-edge}, and (each may be null) the loop and pre-edge indices of that
// pair; both indices are -1 first. The copy shares the record's owned
// parts (attribute ring, application data) with the table: the caller reads
// it and must not free them. 1 (logged) for a null table, edge or output;
// 1 for an edge without a pre-image list, i outside it, or a loop or
// pre-edge that cannot be read.
TARVO_DB_API int JkEdgGetPEdg(JsApplTopTable* tt, const JsEdge* edge, int i, int* loop, int* pe, JsPreEdge* out);
