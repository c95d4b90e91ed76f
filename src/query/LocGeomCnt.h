#pragma once
// Use counts and states of a table's geometry records (the table comes
// last), and the coordinates of a vertex and the vertices of an edge.
#include "DbApi.h"
#include "table/TopTable.h"

// Lowers cnt by n (n >= 1, index >= 0, record not DELETED); 1 (logged) when
// it would go below 0 (record unchanged). remaining (optional) gets the new count, 0
// when nothing was done.
TARVO_DB_API int JkLocGeomCntSub(int n, int geomIdx, JsApplTopTable* tt, int* remaining = nullptr);
// Writes the state; DELETED also sets the use count of the record's database
// index to 0. A negative index does nothing.
TARVO_DB_API int JkLocGeomMark(int state, int geomIdx, JsApplTopTable* tt);
// Raises cnt by n (n >= 1, index >= 0); 1 (logged) for a corrupt negative
// count, record unchanged. A DELETED record is counted like any other.
TARVO_DB_API int JkLocGeomCntAdd(int n, int geomIdx, JsApplTopTable* tt);
// Releases one use of a geometry record and marks it DELETED when no use is
// left (an already DELETED record stays so). 0 for a negative index, else the
// first failing status.
TARVO_DB_API int JkLocGeomRelease(int geomIdx, JsApplTopTable* tt);
// Sets cnt (index and count >= 0); the same count leaves the state alone.
TARVO_DB_API int JkLocGeomCntSet(int n, int geomIdx, JsApplTopTable* tt);
// The use count; 0 for a negative index, -2 when the record cannot be fetched.
TARVO_DB_API int JkLocGeomCntGet(int geomIdx, JsApplTopTable* tt);

// The vertex's position into pnt (three doubles); 1 on any failure.
TARVO_DB_API int JkVtxGetCoords(JsApplTopTable* tt, int vertex, double* pnt);
// The edge's start and end vertex into vtx; the list's status on a failed
// fetch (vtx untouched).
TARVO_DB_API int JkEdgGetVtxs(JsApplTopTable* tt, int edge, int* vtx);
