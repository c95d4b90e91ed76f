#pragma once
// A new loop made from an ordered list of edges: one pre-edge per edge, in
// that order, each running the way the chain of edges runs.
#include "DbApi.h"
#include "table/TopTable.h"

// Makes a loop of no face with one pre-edge per edge (no uv curve, loop_dir
// 1), next chained in order and closed. edge_dir: from three edges on 1 when
// the edge's end vertex is one of the following edge's vertices, else -1
// (the last edge against the first). With one or two edges, reversed says
// the chain starts against the first edge: the previous edge's end (its
// start when reversed) must be the next edge's start for edge_dir 1, and the
// closing pre-edge gets -1 when reversed, else 1. *loop := -1 first, then the
// new loop. 1 (logged) for a null table, edges or output or a count below
// 1; a failure deletes the loop and the pre-edges made.
TARVO_DB_API int JkLoopFromEdges(JsApplTopTable* tt, int count, const int* edges, int reversed, int* loop);
