#pragma once
// The generic step of converting an object into a topology table (method
// 20) for objects that bring a geometry record: curves and surfaces.
#include "DbApi.h"
#include "om/OmTypes.h"
#include "table/TopTable.h"

// The kind of the conversion entry a geometry object leaves.
constexpr int kCdTtEntGeom = 69;
// The geometry kind of a table geometry record still to be read from its
// object (a plain conversion).
constexpr int kCdTtGeomFromObj = -1000;

// Moves a surface the geometry message gave in the entity's second pointer
// into its first, where a topology table keeps it.
inline void CdTtGeomTableForm(JsGeomEnt* g) {
  if (g && g->kind == JK_TTGEOM_SURF && !g->blk) {
    g->blk = g->srf;
    g->srf = nullptr;
  }
}

// Method 20: msg->arg1 the conversion context (JsTtBrepCtx). The object's
// dependency word (method 53) is asked first. A plain conversion (context
// not modified) appends a database index record {1, entry, object} (entry
// -1 for the current document's own bin) and a geometry record {that
// record's position, 0, dependency word, kind kCdTtGeomFromObj}; a modified
// conversion takes a copy of the object's geometry (method 21) and appends
// {-1, 1, dependency word, the geometry} (a surface in the entity's first
// pointer, as the table keeps it), the geometry freed when the append fails. Then the entry {kCdTtEntGeom, the geometry
// record's position, -1, object} joins the context's entries and the position goes into the object's head (entry
// number). 1 when an append or the copy fails, or the context has no table (logged); else 0.
TARVO_DB_API int CdObjTtAddGeom(JsObjHandle* h, JsObjMsg* msg);
