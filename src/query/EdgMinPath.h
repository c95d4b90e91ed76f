#pragma once
// The cheapest chain of edges between two vertices of a table: a best-first
// search from both ends at once, kept off a blocking set of edges that it
// extends with the path it finds, so that repeated calls give disjoint paths.
#include "DbApi.h"
#include "core/JkIntSet.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Appends the edges of a path from start to end, in that order, to *result
// (a new int32 list when *result is null); the cost of a path is the sum of
// its edges' arc lengths. Closed edges and edges of block are never used;
// edges of skip are walked but not appended. Every edge of the path is added
// to block. *found is 1 when a path was found (also for start == end, with
// nothing appended), else 0. 0, also without a path; 1 on escape, a broken
// chain, a list or set failure or a null result pointer; the status of a
// failing vertex or edge query otherwise.
TARVO_DB_API int JkEdgMinPath(JsApplTopTable* tt, int start, int end, JsIntSet* skip, JsIntSet* block,
                              JsListObj** result, int* found);
