#pragma once
// Releasing the display representations the edges of a table keep.
#include "DbApi.h"
#include "table/TopTable.h"

// Releases every edge's cached representation (FreeEdgRep), in list order.
// 0, also for a null table or one without edges; 1 when an edge record
// cannot be read or its representation cannot be released: the edges
// before it are released, the rest keep theirs.
TARVO_DB_API int JkTTDelEdgRep(JsApplTopTable* tt);
