#pragma once
// Record-level setters of the cached edge, pre-edge and vertex properties.
// Each setter moves an UN_MODIFIED record to MODIFIED.
#include "DbApi.h"
#include "table/TopTable.h"

// Edge continuity and exactness (-1 = not known).
TARVO_DB_API void JkEdgClearCont2(JsEdge* edge);
TARVO_DB_API int JkEdgGetCont2(const JsEdge* edge);
TARVO_DB_API void JkEdgSetExact2(JsEdge* edge, char value);
TARVO_DB_API void JkEdgClearExact2(JsEdge* edge);
TARVO_DB_API int JkEdgGetExact2(const JsEdge* edge);
// Pre-edge exactness.
TARVO_DB_API void JkPEdgSetExact2(JsPreEdge* pe, int value);
TARVO_DB_API JsPreEdge* JkPEdgClearExact2(JsPreEdge* pe);
TARVO_DB_API int JkPEdgGetExact2(const JsPreEdge* pe);
// Cached gaps: store -1.0 and touch the record.
TARVO_DB_API void JkEdgClearTol2(JsEdge* edge);
TARVO_DB_API void JkVtxClearTol2(JsVertex* vtx);
