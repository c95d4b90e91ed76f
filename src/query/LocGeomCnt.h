#pragma once
// Use counts and states of a table's geometry records. The table comes last.
#include "DbApi.h"
#include "table/TopTable.h"

// Lowers cnt by n (n >= 1, index >= 0, record not DELETED); 1 (logged) when
// it would go below 0 (record unchanged). remaining (optional) gets the new count, 0
// when nothing was done.
TARVO_DB_API int JkLocGeomCntSub(int n, int geomIdx, JsApplTopTable* tt, int* remaining = nullptr);
// Writes the state; DELETED also sets the use count of the record's database
// index to 0. A negative index does nothing.
TARVO_DB_API int JkLocGeomMark(int state, int geomIdx, JsApplTopTable* tt);
