#pragma once
// Every record of a topology table handed to one callback.
#include "DbApi.h"
#include "table/TopTable.h"

// Kind codes of the records JkTTFnTblTrav hands over besides the table's
// record kinds (JK_TT_SHAPE, JK_TT_SHELL, JK_TT_FACE, JK_TT_LOOP,
// JK_TT_PEDGE, JK_TT_EDGE, JK_TT_VERTEX).
enum : int {
  JK_TTTRAV_GEOM = 20,   // a geometry record (JsLocGeomDat)
  JK_TTTRAV_DBIDX = 30,  // a database index record (JsDbIdx)
};
// The callback: (kind code, index within its list, the record, the caller's
// data, the table) -> 0 to go on.
using JfTTFnTblTrav = int (*)(int kind, int index, void* record, void* user, JsApplTopTable* tt);

// Hands fn every record in this order: the shapes; the shells, each followed
// by the faces of its face list (index within the shell); the loops, each
// followed by the pre-edges of its list (index within the loop); the edges;
// the vertices; the geometry records; the database index records. A shell
// without a face list or a loop without a pre-edge list is handed over
// without children. A non-zero answer of fn ends the walk at once and is
// answered. A record that cannot be read ends its list (the walk goes on
// with the next one) and the first such status is answered once the walk is
// done; else 0. 1 (logged) for a null table or callback. The walk itself
// changes nothing.
TARVO_DB_API int JkTTFnTblTrav(JfTTFnTblTrav fn, void* user, JsApplTopTable* tt);
