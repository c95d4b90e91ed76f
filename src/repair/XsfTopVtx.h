#pragma once
// The second phase of the shell-extension topology fix: a vertex at each
// changed curve end, the open edges moved onto it.
#include "DbApi.h"
#include "repair/XsfModEdg.h"
#include "table/TopTable.h"

// For each record in order: vtxNew[k] := vtxIds[k], and where adjEdg[k] is
// set the vertex found or made (JkVtxMkShl within the point tolerance, in
// the shape of the first record's start vertex and the shell of the
// record's edge) at the uv curve's end k on the face's surface; an open
// record's edge is moved from each old vertex to the new one and written
// back MODIFIED. 0, or 1 (logged) for a bad argument; else the first failing
// status (the records and edges before it keep their changes).
TARVO_DB_API int XsfTopVtxMk(JsApplTopTable* tt, int count, JsXsfEdgRec* recs);
