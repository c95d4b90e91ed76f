#pragma once
// The end vertices of a list of edges.
#include "DbApi.h"
#include "table/TopTable.h"

// Appends to *list (a plain list of int32, made with room for 10 when null)
// the end vertices of the listed edges (int32 edge indices) that are not
// DELETED, in list order,
// start before end, each vertex once: one already in the list is not added
// again, a negative end is passed over. 1 for a null table, edge list or out
// (logged); the status of a failing read, with what was appended kept.
TARVO_DB_API int EdgesGetVrtxs(JsApplTopTable* tt, JsListObj* edges, JsListObj** list);
