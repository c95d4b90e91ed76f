#pragma once
// Splitting a non-manifold edge: an edge used by more than two pre-edges gets
// one new edge for each radially matched pair of its pre-edges, so that every
// edge left carries at most one pair.
#include "DbApi.h"
#include "table/TopTable.h"

// Splits edge (within tol, the distance of the radial sort):
// - 0 and nothing changes for an edge of at most two pre-images or a
//   degenerate one, or one whose pre-images all lie in faces of one shell;
// - an inner loop of exactly two live pre-edges that holds two of the edge's
//   pre-images (a slit) is taken out of its face first (JkFaceRmLp), and the
//   split starts again on what is left;
// - then the pre-images are sorted radially and, scanning from position 0,
//   each one that has a radial mate (JkEdgRadMatch) is moved with it to a new
//   edge (EdgSplitOffPair), the scan going on at position 1, until at most two
//   are left.
// 1 (logged) for a null table or an edge that cannot be read. A failing step (the removal, the sort, a match outside
// the list, a pair split) ends the split with 1, logged with the step's source and line: pairs split before stay split,
// the table is not rolled back.
TARVO_DB_API int JkEdgeSplitNonManifold(JsApplTopTable* tt, double tol, int edge);
// Moves the pre-images at positions i and j (in that order) of the edge to a
// new edge (ADDED, the current edge count): a copy of the record sharing the
// curve (its use count raised), both vertices, no database index, no
// attributes, application data or display representation of its own, its
// own pre-image list; the edge's cached tolerance, continuity and exactness
// are cleared, the pre-edges name the new edge, both positions leave the
// edge's list, and the edge's attribute groups are split onto the new edge.
// *newEdge = the new edge (may be null). 1 (logged) for positions outside
// the list or equal; the status of a failing step. A failure before the
// append leaves the table as it was; one after it leaves the new edge made.
TARVO_DB_API int EdgSplitOffPair(JsApplTopTable* tt, int edge, int i, int j, int* newEdge);
