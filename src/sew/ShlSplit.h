#pragma once
// Making a shell manifold where it is not, without cutting it into several
// shells: extra uses of a shared edge get edges of their own, extra fans of
// faces around a vertex get vertices of their own, and a shell can be
// detached from the other shells at its vertices.
#include "DbApi.h"
#include "table/TopTable.h"

// Every pre-image of edge after its first gets a new ADDED edge of its own
// (same domain and end vertices, its own copy of the curve, the edge's
// attributes; type EDG_STD from feature version 2110, else the edge's type);
// each face that receives one and sits on a shared surface gets its own copy,
// and the pre-edges of that loop at the end vertices get their own 2D curves
// when theirs are shared. The edge keeps its first pre-image and becomes
// EDG_STD; then both end vertices are split into their fans (ShlSpltAtVrtx)
// and the shell is marked OPEN. 0 when the shell or edge is DELETED or the
// edge has fewer than two pre-images. 1 (logged for bad arguments) on any
// failure, including a first pre-image whose loop lies in another shell;
// uses already split stay split, each with its pre-image moved whole.
TARVO_DB_API int ShlSpltAtEdge(JsApplTopTable* tt, int shell, int edge);
// Gives every fan of faces of the shell around vertex after the first a new
// ADDED vertex of its own (the fans: uses linked by shared edges and shared
// loops; a degenerate edge never links two fans, and one used by several
// fans is split into one per fan, sharing its curve and database index).
// An edge that moves and shares its curve gets its own copy. The old vertex
// keeps the edges no new vertex took and is deleted when none is left. 0 when
// the shell or vertex is DELETED, the vertex has fewer than two edges or a
// single fan; 1 (logged for bad arguments) when a record cannot be read, else
// the status of the first failing fan split.
TARVO_DB_API int ShlSpltAtVrtx(JsApplTopTable* tt, int shell, int vertex);
// Splits every vertex of the shell (JkShlGetVrtxs with edgeSel, in its order)
// by shell (JkVtxSplitShl), so that the shell shares no vertex with another
// shell. The status of the vertex listing (1 for a missing or DELETED shell)
// or of the first failing split, which stops the run.
TARVO_DB_API int ShlDtchAtVrtx(JsApplTopTable* tt, int shell, int edgeSel);
