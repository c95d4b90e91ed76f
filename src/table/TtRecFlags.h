#pragma once
// The cached edge, pre-edge and vertex properties: an edge's tangent
// continuity and exactness, a pre-edge's exactness (each -1 while not
// known), and the edge and vertex gaps. The record forms end in "2"; the
// table forms take indices. Every setter and clearer moves an UN_MODIFIED
// record to MODIFIED.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Edge continuity and exactness (-1 = not known).
TARVO_DB_API void JkEdgClearCont2(JsEdge* edge);
TARVO_DB_API int JkEdgGetCont2(const JsEdge* edge);
TARVO_DB_API void JkEdgSetExact2(JsEdge* edge, char value);
TARVO_DB_API void JkEdgClearExact2(JsEdge* edge);
TARVO_DB_API int JkEdgGetExact2(const JsEdge* edge);
TARVO_DB_API void JkEdgCopyExact(const JsEdge* from, JsEdge* to);
// Pre-edge exactness.
TARVO_DB_API void JkPEdgSetExact2(JsPreEdge* pe, int value);
TARVO_DB_API JsPreEdge* JkPEdgClearExact2(JsPreEdge* pe);
TARVO_DB_API int JkPEdgGetExact2(const JsPreEdge* pe);
// Copies the flag; returns the value copied.
TARVO_DB_API int JkPEdgCopyExact(const JsPreEdge* from, JsPreEdge* to);
// The exactness of a new pre-edge from the kind of its 2D curve: 1 for the
// exactly representable kinds (1, 2, 3, 11, 20 to 23), 0 for any other, -1
// without a curve.
TARVO_DB_API void JkPEdgMkSetCrvKind(JsPreEdge* pe, const JsNurbCurv* crv);

// The table forms. Getters answer -1 (edge flags) or 0 (pre-edge exactness)
// when the record cannot be fetched; setters and clearers then do nothing.
// The continuity is computed on first query as the tangency of the two faces
// within JgTolAngCos (stored; below feature version 2000 storing also touches
// the edge). JkEdgGetCont and JkEdgGetExact are defined with the tangency
// tests they ask (query/EdgContExact.cpp).
TARVO_DB_API int JkEdgGetCont(JsApplTopTable* tt, int edge);
TARVO_DB_API void JkEdgClearCont(JsApplTopTable* tt, int edge);
// Not known: an edge without exactly two pre-images answers 1 and stores
// nothing; otherwise whether the faces are tangent anywhere is stored.
TARVO_DB_API int JkEdgGetExact(JsApplTopTable* tt, int edge);
TARVO_DB_API void JkEdgSetExact(JsApplTopTable* tt, int edge, char value);
TARVO_DB_API void JkEdgClearExact(JsApplTopTable* tt, int edge);
// Not known: 0 is stored (touching the pre-edge) and answered.
TARVO_DB_API int JkPEdgGetExact(JsApplTopTable* tt, int loop, int preEdge);
TARVO_DB_API void JkPEdgSetExact(JsApplTopTable* tt, int loop, int preEdge, int value);
TARVO_DB_API void JkPEdgClearExact(JsApplTopTable* tt, int loop, int preEdge);

// Cached gaps: a value below -1e-12 is not set. The clearers store -1.0 and
// touch the record (nothing when it cannot be fetched); the record getters
// answer the stored value.
constexpr double JK_TT_TOL_UNSET = -1.0;
inline bool JkTtTolIsSet(double tol) { return !(tol < -1e-12); }
TARVO_DB_API void JkEdgClearTol2(JsEdge* edge);
TARVO_DB_API void JkVtxClearTol2(JsVertex* vtx);
TARVO_DB_API double JkEdgGetTol2(const JsEdge* edge);
TARVO_DB_API double JkVtxGetTol2(const JsVertex* vtx);
TARVO_DB_API void JkEdgClearTol(JsApplTopTable* tt, int edge);
TARVO_DB_API void JkVtxClearTol(JsApplTopTable* tt, int vertex);
