#pragma once
// A vertex against an edge: its projection onto the edge's curve, and the end
// vertex of an edge nearer to a point.
#include "DbApi.h"
#include "table/TopTable.h"

// Projects the vertex's point onto the edge's curve from *t (JgTolPoint):
// *t the parameter, pnt (three doubles, may be null) the point, dist (may be
// null) the distance. 0; 1 for null arguments or a failing read or
// projection (*t then unchanged).
TARVO_DB_API int JkEdgPrjVtx(JsApplTopTable* tt, int edge, int vertex, double* t, double* pnt, double* dist);
// *vtx := -1, then the edge's second vertex when its point is strictly nearer
// to pnt than the first's, else the first. 1 when the edge or either vertex
// is DELETED or cannot be read (or an argument is null).
TARVO_DB_API int JkEdgGetVtxNrPt(JsApplTopTable* tt, int edge, const double* pnt, int* vtx);
