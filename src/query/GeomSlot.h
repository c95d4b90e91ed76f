#pragma once
// Database index records and geometry records of a topology table: making a
// database index record and adding a copy of a curve or surface to the
// table's geometry list.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Appends the database index record {cnt 1, db, idx} to list_idxs (made when
// missing); *out gets its position, written before the append is tried.
TARVO_DB_API int JkDbIdxMk(JsApplTopTable* tt, int db, int idx, int* out);

// Kinds of a geometry added with JkTopTabAddGeom.
enum : int {
  JK_ADDGEOM_CURVE = 0,    // a 3D curve
  JK_ADDGEOM_UVCURVE = 1,  // a parameter-space curve (the unit-square lines are named, not copied)
  JK_ADDGEOM_SURF = 2,     // a surface (its trim boundary is not copied)
};
// Status of JkTopTabAddGeom when the geometry cannot be copied.
constexpr int JK_ADDGEOM_COPY_FAILED = 2;

// Adds an ADDED geometry record, use count 1, owning a copy of geom (a
// JsNurbCurv for kinds 0 and 1, a JsNurbSurf for kind 2); with idx not -1 it
// also gets a new database index record {1, -1, idx}. outDbIdx and outGeomIdx
// (either may be null) get -1 first, then the new positions. 1 (logged) for
// another kind or a null geometry, JK_ADDGEOM_COPY_FAILED when the copy
// fails, else the status of the list operation (the copy is released then).
TARVO_DB_API int JkTopTabAddGeom(JsApplTopTable* tt, int kind, const void* geom, int idx, int* outDbIdx,
                                 int* outGeomIdx);
