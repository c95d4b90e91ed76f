#pragma once
// Merging one vertex into another: the edges of the merged vertex move to
// the kept one, which takes the mean position; the merged vertex goes.
#include "DbApi.h"
#include "table/TopTable.h"

// Re-points both vertex fields of every edge of merged to kept (each changed
// edge touched), records those edges in kept's edge list once, moves kept to
// the mean of the two points and clears its tolerance, hands merged's
// attributes over when kept has none, marks merged DELETED and kept MODIFIED
// (from feature version 1450 two ADDED vertices leave kept ADDED). A vertex
// merged with itself is left as it is (0). 1 when either vertex cannot be
// read or is DELETED.
TARVO_DB_API int JkVtxMerge(JsApplTopTable* tt, int kept, int merged);
