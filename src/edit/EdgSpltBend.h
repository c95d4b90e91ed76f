#pragma once
// The split of an edge where it bends: at the point of the edge nearest to a
// given geometry, with the two pre-edges of each face at the new vertex made
// independent of each other.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Splits the edge at the point of its refined curve nearest to bend (a point
// handed to the geometry layer as an entity of kind 0) with a new vertex in
// the start vertex's shape; *newEdge and *newVtx receive the new edge and
// vertex (-1 first). An edge that is not exact gets curves of its own on
// both pieces; each inexact pre-edge pair at the split has its ends set to
// the new vertex's point projected onto the face's surface (within tol /
// 100; a foot on a bound of the surface's ranges counts). 1 without any
// change when the split point lies within tol of either end vertex; a
// failing step answers its status (a failed projection 1): a failed split
// deletes the vertex made for it, after the split what was done is kept.
// The nearest point is sought on the edge's refinement description
// (JkEdgeMkRefine).
TARVO_DB_API int JkEdgSpltBend(JsApplTopTable* tt, int edge, JsPoint* bend, double tol, int* newEdge, int* newVtx);
