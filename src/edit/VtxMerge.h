#pragma once
// Merging one vertex into another: the edges of the merged vertex move to
// the kept one, which takes the mean position; the merged vertex goes.
#include <cstdint>

#include "DbApi.h"
#include "table/TopTable.h"

// Set to 1 by every vertex merge that merges (never cleared here): callers
// clear it, run an operation and read it to learn whether a vertex merged.
extern TARVO_DB_API uint8_t JgTopoVtxMerged;

// Re-points both vertex fields of every edge of merged to kept (each changed
// edge touched), records those edges in kept's edge list once, moves kept to
// the mean of the two points and clears its tolerance, hands merged's
// application-data block over when kept has none, marks merged DELETED and
// kept MODIFIED (from feature version 1450 two ADDED vertices leave kept
// ADDED), releases merged's database index and sets JgTopoVtxMerged.
// merged's own edge list stays in place. A vertex merged with itself is left
// as it is (0). 1 when either vertex or one of merged's edges cannot be read
// or a vertex is DELETED, or when kept's longer edge list cannot be made: a
// failure changes nothing.
TARVO_DB_API int JkVtxMerge(JsApplTopTable* tt, int kept, int merged);
