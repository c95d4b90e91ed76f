#pragma once
// Accessors of single pre-edge records that work out what is not stored yet.
#include "DbApi.h"
#include "table/TopTable.h"

// The pre-edge's edge_dir; a direction that is neither +1 nor -1 is first
// worked out from geometry (JkPEdgSetEdgDir; 1 when that fails). 3 for a
// null output (JK_TT_NO_PEDGE_LIST's value, the accessors' status for a
// missing place to answer in).
TARVO_DB_API int JkPEdgGetEdgDir(JsApplTopTable* tt, int preEdge, int loop, int* dir);
