#pragma once
// Elementary makers of topology records that need no geometry: loops,
// vertices, degenerate edges, and a vertex's list of incident edges. New
// records start ADDED and are appended at index = count.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// A loop of no face yet, with an empty pre-edge list (capacity 10, growth
// 10); loop := -1 first, the index only after a successful append. A
// failure leaves the table as it was.
TARVO_DB_API int JkLoopMk(JsApplTopTable* tt, int* loop);
// Always a new vertex at the point in the shape, with an empty edge list
// (capacity 3, growth 1). A failure leaves the table as it was.
TARVO_DB_API int JkVtxMkUnique(JsApplTopTable* tt, const JsPoint* pt, int shape, int* vtx);
// The first live vertex of the shape strictly closer than tol to the point,
// else a new one; vtx := -1 first; 1 on a failing list access. A failure
// leaves the table as it was.
TARVO_DB_API int JkVtxMk(JsApplTopTable* tt, const JsPoint* pt, double tol, int shape, int* vtx);
// The first vertex of the list (int32 indices, in order) that is live, of
// the shape and strictly closer than tol to the point, else a new vertex at
// the point (JkVtxMkUnique); vtx := -1 first. 0, or 1 when a vertex cannot
// be read or made.
TARVO_DB_API int JkVtxMkCkLst(JsApplTopTable* tt, const JsListObj* vertices, const JsPoint* pt, double tol, int shape,
                              int* vtx);
// Records edge (once) in the vertex's edge list, clearing the vertex
// tolerance; 1 for a negative edge; a vertex without an edge list is left alone.
TARVO_DB_API int JkVtxAddEdg(JsApplTopTable* tt, int vtx, int edge);
// Removes the first occurrence of edge from the vertex's edge list (the later
// entries move up; the vertex tolerance is cleared and the vertex touched);
// a vertex whose list is empty afterwards, whether or not the edge was
// listed, is deleted (JkVtxDel). A vertex without an edge list is left
// alone (0). 1 (logged) for a negative edge; the status of a failing read,
// removal or deletion, with the list as it was before that step.
TARVO_DB_API int JkVtxRmEdg(JsApplTopTable* tt, int vtx, int edge);
// A new degenerate edge (no curve) from vtx to vtx over [0, 1] with an empty
// pre-image list, recorded in the vertex's edge list; edge := -1 first. A
// failure leaves the table as it was.
TARVO_DB_API int JkEdgMkDegen(JsApplTopTable* tt, int vtx, int* edge);
// A new edge: with a null curve a degenerate one at start (exact, [0, 1]);
// otherwise on a copy of the curve (a new geometry record) over the curve's
// interval, between start and end, each taken (JkVtxMk within tol in the
// shape) at the curve's end point when -1 (a closed curve uses the start
// for both). The edge's exact flag is exact; it is recorded at its vertices.
// edge := -1 first.
TARVO_DB_API int JkEdgMkOldVrts(JsApplTopTable* tt, const JsNurbCurv* crv, double tol, int shape, int exact, int start,
                                int end, int* edge);
// Gives the edge a copy of the curve (a new geometry record) as its 3D
// curve over the curve's interval, releasing one use of the old record (which
// is DELETED when none is left); clears the edge tolerance and touches it.
// 1 (logged) for a null curve; 1 for an edge that cannot be read or is
// DELETED, or a curve that cannot be entered: a failure changes nothing.
TARVO_DB_API int JkEdgSetCrv(JsApplTopTable* tt, int edge, const JsNurbCurv* crv);
