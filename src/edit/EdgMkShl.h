#pragma once
// Making an edge on a curve for one shell of a table: the edge keeps to the
// shell's vertices at its curve's ends, found or made by
// VtxTabUpdtShl.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// A new edge (*edge, -1 first) on a copy of crv. Before feature version 700
// or with vtx2 == -1 it is JkEdgMk (crv, tol, the shape vtx1). Otherwise the
// new ADDED edge's interval is the curve's, its type EDG_DEGEN when every
// control point (weights divided out) lies within JgTolPoint of the first,
// else EDG_STD, and its vertices come from VtxTabUpdtShl with vtx1 (the
// shape) and vtx2 (the shell); shlArg stands for the shell-of-vertex list,
// which an int cannot name: 0 is none, any other value is refused. A
// constant curve (order 1) between one vertex makes it EDG_DEGEN. A bad argument, a failed copy or a failed vertex step
// returns 1 (logged) and leaves no new live edge: one already appended is
// DELETED again (its record and its unused curve record stay).
TARVO_DB_API int JkEdgMkShl(JsApplTopTable* tt, const JsNurbCurv* crv, double tol, int vtx1, int vtx2, int shlArg,
                            int* edge);
