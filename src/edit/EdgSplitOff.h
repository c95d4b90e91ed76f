#pragma once
// Moving some pre-images of an edge onto a new edge between the same two
// vertices: the step shared by the non-manifold split and the division at
// embedded faces.
#include "DbApi.h"
#include "table/TopTable.h"

// Modes of JkEdgSplitOffImgs (bits).
enum : int {
  JK_SPLITOFF_OWN_CURVE = 1,  // the new edge gets a copy of the curve in a record of its own (else it shares it)
  JK_SPLITOFF_CYCLIC = 2,     // the edge's list restarts after the last moved position (else it keeps its order)
  JK_SPLITOFF_ATTRS = 4,      // the edge's attributes are split onto the new edge (TtBaseSplitAttr)
};

// Moves the pre-images at positions pos[0..n-1] (distinct, inside the list,
// n >= 1), in that order, to a new edge appended to tbl_edge (ADDED, the
// current edge count, in *newEdge when given, -1 first): a copy of the
// record (JkEdgCpy: no attributes, application data, display representation
// or database index of its own) with both vertices, its own pre-image list,
// and the curve shared (its use count raised) or copied (mode). Both vertices
// list the new edge; each moved pre-edge names it (touched); the remaining
// pre-images stay on the edge (touched) in list order or, with
// JK_SPLITOFF_CYCLIC, in cyclic order from the one after the last moved
// position. The cached tolerance, continuity and exactness of both edges are
// cleared. 1 (logged) for bad positions, 1 too when a step fails.
// Every step that may fail runs before the edge is appended, and a failure
// there leaves the table as it was (a vertex's cached tolerance may be
// cleared, and a curve copy's record stays, DELETED); only the attribute split runs after, and its failure leaves the
// pre-images moved with the attributes copied so far.
TARVO_DB_API int JkEdgSplitOffImgs(JsApplTopTable* tt, int edge, const int* pos, int n, int mode, int* newEdge);
