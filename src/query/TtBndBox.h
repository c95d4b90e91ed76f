#pragma once
// Bounding boxes of a shape and of every live shape of a topology table,
// from the boxes their shells store.
#include "DbApi.h"
#include "table/TopTable.h"

// *box (six doubles) = the union of the stored boxes of the shape's shells
// (its first shell along shl_nxt), empty when it has none. 0; 1 for a null
// argument, a failed record access or a chain longer than the shell list.
TARVO_DB_API int JkShapGetBndBox(JsApplTopTable* tt, int shape, double* box);
// *box = the union of the boxes of the live shapes. A table without a shape
// list leaves the box untouched (0). 1 for a null argument; else the first
// failing shape's status.
TARVO_DB_API int JkTTGetBndBox(JsApplTopTable* tt, double* box);
