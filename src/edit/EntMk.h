#pragma once
// Elementary makers of topology records that need no geometry: loops and
// vertices, and a vertex's list of incident edges. New records start ADDED
// and are appended at index = count.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "table/TopTable.h"

// A loop of no face yet, with an empty pre-edge list (capacity 10, growth
// 10); loop := -1 first, the index only after a successful append.
TARVO_DB_API int JkLoopMk(JsApplTopTable* tt, int* loop);
// Always a new vertex at the point in the shape, with an empty edge list
// (capacity 3, growth 1).
TARVO_DB_API int JkVtxMkUnique(JsApplTopTable* tt, const JsPoint* pt, int shape, int* vtx);
// The first live vertex of the shape strictly closer than tol to the point,
// else a new one; vtx := -1 first; 1 on a failing list access.
TARVO_DB_API int JkVtxMk(JsApplTopTable* tt, const JsPoint* pt, double tol, int shape, int* vtx);
// Records edge (once) in the vertex's edge list, clearing the vertex
// tolerance; 1 for a negative edge; a vertex without an edge list is left alone.
TARVO_DB_API int JkVtxAddEdg(JsApplTopTable* tt, int vtx, int edge);
