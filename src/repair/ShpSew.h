#pragma once
// One shape merged into another and the shells that came over sewn onto
// the visible shells of the table.
#include "DbApi.h"
#include "table/TopTable.h"

// Lists the top-level shells of shpFrom, merges shpFrom into shpTo
// (JkShapeMerge) and sews the listed shells onto every visible shell
// (JkShlSew mode 2 within JgTolPoint, merging vertices, failing on a shell
// that cannot be oriented, one sample per edge). 1 (logged) for a null
// table, a shape that cannot be read or a cyclic shell chain (nothing
// changed); the merge's status (the sewing not run); else the sewing's.
TARVO_DB_API int JkShpSew(JsApplTopTable* tt, int shpTo, int shpFrom);
