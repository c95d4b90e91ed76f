#pragma once
// A detached copy of a pre-edge record: the curve, interval and exactness
// stay, the links to an edge, a loop and a next pre-edge do not.
#include "DbApi.h"
#include "table/TopTable.h"

// Copies src into dst, then detaches dst: edg_indx, loop_index and next -1,
// edge_dir and loop_dir 0, an UN_MODIFIED state made MODIFIED (other states
// kept). The uv-curve index, the interval and the exact flag are copied as
// they are (the caller takes a use of the curve if it keeps both). 1 (logged)
// for a null record.
TARVO_DB_API int JkPEdgCpy(const JsPreEdge* src, JsPreEdge* dst);
