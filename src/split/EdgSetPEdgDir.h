#pragma once
// The directions of all pre-edges of one edge: whether each pre-edge's 2D
// curve, mapped through its face's surface, runs with the edge's 3D curve
// (edge_dir +1) or against it (-1).
#include "DbApi.h"
#include "table/TopTable.h"

// Sets edge_dir of every pre-edge of the edge whose loop (and which itself)
// is not DELETED, touching it. A degenerate edge: nothing below feature
// version 2100, from 2100 on every such pre-edge gets +1. An open edge: +1
// when the pre-edge's start on the surface lies strictly nearer the edge's
// first vertex than its second, else -1. A closed edge from 1800 on: the
// geometry layer's closed-curve sense (CloseCrvOrientChk at JgTolPoint);
// below 1800 the start tangents of the edge and of the pre-edge are compared
// with the pre-edge's end tangent as well and the one more nearly parallel
// decides. 0, or the status of the first record, curve or evaluation that
// fails; the pre-edges before it keep their new directions, the failing one
// and those after it are left as they were.
TARVO_DB_API int JkEdgSetPEdgDir(int edge, JsApplTopTable* tt);
