#pragma once
// Edges no live pre-edge uses any more: listing and deleting them.
#include "DbApi.h"
#include "table/TopTable.h"

// The dangling edges of the table (JkEdgDanglChk) in index order: *count
// and a new array in *edges (JkMemFree it; null when none). Both cleared
// first. 1 for a missing table or on any failure; 0 for a table without
// edges.
TARVO_DB_API int GetDangleEdgs(JsApplTopTable* tt, int* count, int** edges);
// Deletes every dangling edge (JkEdgeDel); *deleted := 1 once one is
// deleted (cleared first). 1 for a missing table or at the first failure.
TARVO_DB_API int JkDelDangleEdgs(JsApplTopTable* tt, int* deleted);
