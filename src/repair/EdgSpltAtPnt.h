#pragma once
// An edge split where a given point lies on it.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Splits the edge at the parameter of its curve nearest pt when pt lies
// within tol of the curve and at least 1e-9 inside the edge's interval,
// through edit's JkEdgSpltAtT (newEdge and vtx passed on; vtx null: the
// split vertex is found or made there). *newEdge is -1 unless the edge was
// split. A point within tol of either end vertex, outside the curve's box
// grown by tol, farther than tol or too near an end of the interval splits
// nothing (0). 1 (logged for a null table, point or newEdge) when the edge,
// its vertices or its curve cannot be read; the nearest-point search's
// failure status; else JkEdgSpltAtT's status (which changes nothing when it
// fails).
TARVO_DB_API int JkEdgSpltAtPnt(JsApplTopTable* tt, int edge, const JsPoint* pt, double tol, int* newEdge, int* vtx);
