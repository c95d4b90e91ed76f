#pragma once
// Making an edge on a curve for one shell of a table: the edge keeps to the
// shell's vertices at its curve's ends. The entry at the vertices belongs to
// healing (VtxTabUpdtShl), reached through JgEdgMkShlOps until it is here.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The healing step JkEdgMkShl hands the new edge to. Unset, JkEdgMkShl
// fails with 1 (Topo alert 913).
struct JsEdgMkShlOps {
  // Gives the edge its two vertices, found or made at its curve's ends for
  // the options (shape, shell, shell-of-vertex list), and enters the edge in
  // their edge lists.
  int (*vtxTabUpdtShl)(JsApplTopTable* tt, int opt1, int opt2, int opt3, int edge);
};
extern TARVO_DB_API JsEdgMkShlOps JgEdgMkShlOps;

// A new edge (*edge, -1 first) on a copy of crv. Before feature version 700
// or with vtx2 == -1 it is JkEdgMk (crv, tol, the shape vtx1). Otherwise the
// new ADDED edge's interval is the curve's, its type EDG_DEGEN when every
// control point (weights divided out) lies within JgTolPoint of the first,
// else EDG_STD, and its vertices come from JgEdgMkShlOps.vtxTabUpdtShl with
// vtx1, vtx2 and shlArg; a constant curve (order 1) between one vertex
// makes it EDG_DEGEN. A bad argument, a failed copy or a failed vertex step
// returns 1 (logged) and leaves no new live edge: one already appended is
// DELETED again (its record and its unused curve record stay).
TARVO_DB_API int JkEdgMkShl(JsApplTopTable* tt, const JsNurbCurv* crv, double tol, int vtx1, int vtx2, int shlArg,
                            int* edge);
