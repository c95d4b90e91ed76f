#pragma once
// Geometry records of a topology table: adding a copy of a curve or surface
// to the table's geometry list, and turning the records that name one of the
// four unit-square lines into owned copies and back. (Making database index
// records is the table core's: table/DbIdx.h.)
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/DbIdx.h"
#include "table/TopTable.h"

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

// geom is the geometry entity of a geometry record. A record naming one of
// the unit-square lines (kinds 11 to 14) gets an owned copy of that line and
// becomes kind 1; a record that already holds a curve only becomes kind 1.
// Any other kind is left alone. 1 when the copy cannot be made (nothing
// changed), else 0.
TARVO_DB_API int JkRplcInstGeom(JsGeomEnt* geom);
// The reverse: a kind-1 record whose curve is one of the unit-square lines
// releases its curve and names the line (kinds 11 to 14). Anything else is
// left alone. 0.
TARVO_DB_API int JkRplcGeomInst(JsGeomEnt* geom);
