#pragma once
// Loading a record's geometry into its table, the per-entity geometry
// fetches (edge curve, pre-edge 2D curve, face surface) and a face's trimming
// boundary in its parameter plane, which the table's geometry access stands
// on.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Makes sure the record's geometry slot *geomIdx exists and is loaded: a
// loaded slot (a geometry pointer, or an instance line 11 to 14) answers 0 at
// once; otherwise the slot (made when *geomIdx is negative, from the
// record's database index dbIdx) is filled from the database hooks
// (JkDbGetGeomIdx of the geometry layer, JkDbInqNrb). 1 when a hook is unset
// or fails, or the geometry is of another kind than 1, 2 or 11 to 14.
TARVO_DB_API int JkDbTopoSetGeom(JsApplTopTable* tt, int dbIdx, int* geomIdx);

// Copies the caller releases with JkCrvFree / JkSrfFree (out null first).
// A pre-edge's curve that is not two-dimensional is refused (1, Topo alert
// 912, nothing handed out).
TARVO_DB_API int JkEdgGetCrv(JsApplTopTable* tt, int edge, JsNurbCurv** crv);
TARVO_DB_API int JkPEdgGetCrv2d(JsApplTopTable* tt, int preEdge, int loop, JsNurbCurv** crv);
TARVO_DB_API int JkFaceGetSrf(JsApplTopTable* tt, int face, int shell, JsNurbSurf** srf);

// The trimming boundary of a face from its first loop: *count nodes {curve
// count, next sibling node, first inner node, the 2D curves in loop order,
// reversed where the loop runs against them}, the loop tree's stored uv
// boxes merged in box. The caller owns the nodes (JkMemFree each node's
// curve array after releasing the curves, then the array). 1 when a loop
// has no pre-edge or none could be collected.
TARVO_DB_API int TopTabGetTrmBnd(JsApplTopTable* tt, int loop, int* count, JsTrmBndNode** bnd, double* box);
// Releases count nodes made by TopTabGetTrmBnd and the array.
TARVO_DB_API void TopTabTrmBndFree(int count, JsTrmBndNode** bnd);
