#pragma once
// Moving one end of an open boundary edge (an edge used by one face) onto
// another vertex, with its curve and its pre-edge's uv curve.
#include "DbApi.h"
#include "table/TopTable.h"

// Re-attaches the end of edge at oldVertex to newVertex: the edge's curve,
// cut to its interval first, has its end control point there (the first
// when oldVertex is the edge's first vertex, else the last) put on the new
// vertex. When the moved curve has collapsed to a point, the edge's first
// pre-image leaves its loop (JkRmPEdgFromLp, deleted) and the curve is not
// stored; the edge then names newVertex and stands in its edge list. Else
// the edge stands in newVertex's list and takes the moved curve; with uv
// (the new vertex's parameter point on the face, two doubles) the first
// pre-image's uv curve has its matching end put there too (the same end for
// edge_dir 1, the other end for -1); with null uv it stays. Last the edge
// leaves oldVertex's list, which is deleted when no edge uses it any more
// (it stays in the collapsed case). 0, or the status of the first failing
// step (1 logged for a null table or a bad index, an edge without a
// pre-image, an oldVertex that is neither end); what was changed before a
// failing step stays changed (the edge's vertex field and the old vertex's
// list first).
TARVO_DB_API int Edg1FacMvVtx(JsApplTopTable* table, int edge, int oldVertex, int newVertex, const double* uv);
