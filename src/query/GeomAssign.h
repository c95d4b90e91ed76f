#pragma once
// Giving an edge, a pre-edge or a face new geometry while keeping shared
// geometry records intact for the other entities that name them.
#include "DbApi.h"
#include "table/TopTable.h"

// Kinds of JkTopTabSetGeom.
enum : int {
  JK_SETGEOM_EDGE = 0,     // ref {any, edge}; geom a 3D JsNurbCurv
  JK_SETGEOM_PREEDGE = 1,  // ref {loop, pre-edge}; *owner a JsLoop*; geom a uv JsNurbCurv
  JK_SETGEOM_FACE = 2,     // ref {shell, face}; *owner a JsShell*; geom a JsNurbSurf
};

// Gives the entity geom. owner (pre-edges and faces) is in/out: a null
// *owner is fetched and handed back, any other is used as given. When the
// entity's geometry record is shared, the entity gets a new record with a
// copy of geom (geom stays the caller's) and the old one loses a use; when
// the record is the entity's alone, it takes over geom's arrays in place and
// geom's flag word becomes JK_NRB_BORROWED (the caller still frees the
// record itself; a surface's trim boundary is released, table surfaces hold
// none). Edges and pre-edges take geom's interval; the entity, its loop or
// shell and the geometry record are touched, the edge's tolerance cleared.
// 1 for a null table, reference or geometry, another kind, a slot outside
// list_geom or a failed unlock; otherwise the failing status of a read or a
// called operation (what was done before stays done).
TARVO_DB_API int JkTopTabSetGeom(JsApplTopTable* tt, int kind, const JsXRef2* ref, void** owner, void* geom);
