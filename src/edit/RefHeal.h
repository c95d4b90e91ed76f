#pragma once
// The cross-reference check of a topology table and the repair of the
// entities it lists: a vertex and its edge list, an edge and its pre-image
// list, a loop and its pre-edges, an edge and its two vertices.
#include "DbApi.h"
#include "table/TopTable.h"

// Kinds of the entries of the reference check.
enum : int {
  JK_REFCHK_VTX = 1,      // a vertex lists an edge that does not end at it
  JK_REFCHK_EDG_IMG = 2,  // an edge's pre-image does not name it (or its loop)
  JK_REFCHK_LOOP = 3,     // a loop's pre-edge names another loop, or no live edge
  JK_REFCHK_EDG_VTX = 4,  // an edge's vertex is unreadable, DELETED or does not list it
};

// Runs the four checks in kind order over the live records and lists each
// offending entity once: count entries in two arrays (kinds, indices)
// allocated for the caller (JkMemFree), both null and count 0 when nothing
// was found. With report, each disagreement is also raised through PuErrSet
// (107, 213, 313, 705, 211, 212; type 3). 1 on a null table or output, or a
// failing list access (nothing is handed out then).
TARVO_DB_API int JkTtRefIndxChk(JsApplTopTable* tt, int report, int* count, int** kinds, int** indices);
// Repairs each listed entity by its kind; a repaired entry is taken out of
// the arrays (the last entry moves into its place) and count lowered, so the
// entries left are those not repaired. Always 0.
TARVO_DB_API int JkTtIndxHeal(JsApplTopTable* tt, int* count, int* kinds, int* indices);

// The repairs by kind: 0 when repaired, positive when not.
// Kind 1: edges of the list that do not end at the vertex get their missing
// ends filled (EdgFindVtxs) or are released from the vertex (which is deleted
// when no edge is left).
TARVO_DB_API int VtxRefHeal(JsApplTopTable* tt, int vtx);
// Kind 2: a pre-image claimed by another edge is removed from this one (the
// edge deleted when none is left); one no other edge claims is given to this
// edge; the pre-edge's loop_index becomes the pair's loop.
TARVO_DB_API int EdgImgRefHeal(JsApplTopTable* tt, int edge);
// Kind 3: every live pre-edge gets the loop as its loop_index; one without an
// edge takes the first edge listing it; one still without a live edge is cut
// out of the chain and deleted.
TARVO_DB_API int LoopRefHeal(JsApplTopTable* tt, int loop);
// Kind 4: a degenerate edge missing a vertex takes the other for both ends;
// each live vertex of the edge that does not list it records it. 1 when a
// vertex cannot be read.
TARVO_DB_API int EdgVtxRefHeal(JsApplTopTable* tt, int edge);
