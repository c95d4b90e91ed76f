#pragma once
// The one routine that gives a new topology record its defaults.
#include "DbApi.h"
#include "table/TopTable.h"

// Fills the record of the given kind (JK_TT_SHAPE .. JK_TT_VERTEX) in the
// caller's memory: the common head {db_idx -1, mod, no application data, no
// attributes}, then the kind's defaults. A kind outside 0..7 sets only the
// head. The pre-edge, edge and vertex defaults go through their setters, so
// state 0 comes out as 1 for those kinds. A face takes the current JgTolPoint
// and keeps geom_mod as the memory holds it.
TARVO_DB_API void JkTopTabObjInit(int kind, int mod, void* record);
