#pragma once
// Geometry access of a topology table: the curve of an edge, the 2D curve of
// a pre-edge and the surface of a face as caller-owned copies restricted to
// the entity's parameter range, and the walk of a loop's pre-edges in loop
// order.
//
// A copy is a new record block sharing its knot and control-point arrays
// with the table's record (JK_NRB_BORROWED): JkCrvFree / JkSrfFree release the
// block only. A surface copy never shares the stored surface's trim
// boundary: the kind-3 fetch gives it the face's own.
#include <mutex>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Geometry kinds of an access.
enum : int {
  JK_TTG_EDGE_CRV = 0,   // the 3D curve of an edge
  JK_TTG_PEDGE_CRV = 1,  // the 2D curve of a pre-edge, in its face's parameters
  JK_TTG_FACE_SRF = 2,   // the surface of a face
  JK_TTG_FACE_TRM = 3,   // the surface of a face with its trimming boundaries
};

// Kind 0: the edge {-, edge}; kind 1: the pre-edge {loop, index}; kinds 2, 3:
// the face {shell, index}. For kinds 1 to 3, *parent (may be null) holds the
// loop or shell record: when it is null the record is fetched and stored
// there, so that a caller walking one loop or shell passes it back in. Every
// fetch first makes sure the record's geometry is in the table (the loading
// of the topology queries). 1 for any other kind and on any failure.
TARVO_DB_API int JkTopTabGetGeom(JsApplTopTable* tt, int kind, const JsXRef2* ref, void** parent, void** out);
// The same from an edge, pre-edge or face record.
TARVO_DB_API int JkTopoGetGeom(JsApplTopTable* tt, int kind, void* record, void** out);
// The per-kind workers. A degenerate edge without a curve gets the curve the
// repair layer makes at its start vertex.
TARVO_DB_API int JkTopTabEdgePtrGetGeom(JsApplTopTable* tt, JsEdge* edge, JsNurbCurv** out);
TARVO_DB_API int JkTopTabPreEdgePtrGetGeom(JsApplTopTable* tt, JsPreEdge* pe, JsNurbCurv** out);
TARVO_DB_API int JkTopTabFacePtrGetGeom(JsApplTopTable* tt, JsFace* face, int kind, JsNurbSurf** out);
// The copy of the curve or surface of one geometry record. The unit-square
// lines (types 11 to 14) are curves of pre-edges only.
TARVO_DB_API int JkTTGeomTblCurveGet(JsApplTopTable* tt, int forPreEdge, int geomIdx, JsNurbCurv** out);
TARVO_DB_API int JkTTGeomTblSurfaceGet(JsApplTopTable* tt, int geomIdx, JsNurbSurf** out);

// The surface flavour (process-wide, 0 at load): how a face's surface copy is
// narrowed from feature version 1910 on. 1 and 4: to the outer loop's limits;
// 2 and 5: to its tight box; 3 and 6: to its limits widened by a tenth of
// their extent on each side; 4 to 6 then cut the surface to that range.
// Callers set it around their call and put the old value back.
TARVO_DB_API int JkTopTabGetSrfGetFlavor();
TARVO_DB_API void JkTopTabGetSrfSetFlavor(int flavor);

// The lock every read of a table's geometry list takes, shared with the
// loading that appends to the list.
TARVO_DB_API std::mutex& JkTtGeomListLock();

// Modes of JkLoopGetPEdgs.
enum : int {
  JK_LPPE_COUNT = 0,    // the count only
  JK_LPPE_XREFS = 1,    // JsXRef2 {loop, pre-edge} array
  JK_LPPE_CURVES = 2,   // array of JsNurbCurv* (2D curve copies)
  JK_LPPE_PROFILE = 3,  // a new profile loop (JsPrfLoop) filled from the loop
  JK_LPPE_COPIES = 4,   // array of JsPreEdge copies whose next holds their own index
  JK_LPPE_RECORDS = 5,  // array of JsPreEdge* into the loop's list
};
// The loop's pre-edges in loop order: from the first live pre-edge in list
// order along next, until next is negative, past the list or names a pre-edge
// already visited. A DELETED pre-edge on the chain gives 1. count and out are
// cleared first; every array is a new block the caller frees (mode 2: each
// curve with JkCrvFree too). Any other mode gives count 0.
TARVO_DB_API int JkLoopGetPEdgs(int mode, JsApplTopTable* tt, int loop, int* count, void** out);
// Adds {-1, edge} for each pre-edge of the loop in loop order to a list of
// JsXRef2: appended, or stored at the edge's index in a keyed list.
TARVO_DB_API int JkLoopGetEdges(JsApplTopTable* tt, int loop, JsListObj* list);
