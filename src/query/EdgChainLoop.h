#pragma once
// Edge selections: the chain of edges joining two edges of one shell, and
// the edges of the loop trees of a set of faces chosen by a selection mode.
#include "DbApi.h"
#include "core/JkIntSet.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Joins edge a to edge b (-1: none) by the cheapest chain of edges of their
// shell, from a's end vertex (endA 0) or start vertex (endA 1) to b's start
// vertex (endB 0) or end vertex (endB 1). The chain gets a (unless blocked
// or skipped), then the path, then b when a path was found and b was not in
// block before. The chain goes to *chain (a new int32 list when *chain is
// null; a null chain throws the list away). block (may be null) is kept
// away from and extended as JkEdgMinPath does; a b added for nothing is
// taken out again. *found tells whether a path was found. 0 or the first
// failing status.
TARVO_DB_API int JkEdgChainBtwn(JsApplTopTable* tt, int endA, int a, int endB, int b, JsIntSet* skip, JsIntSet* block,
                                JsListObj** chain, int* found);

// Selection modes of JkEdgLoop and JkLoopTreeGetEdgs.
enum JkEdgLoopMode {
  JK_EDGLP_ALL = 0,              // every edge
  JK_EDGLP_BOUNDARY = 1,         // edges no other use puts on a selected face
  JK_EDGLP_INSIDE = 2,           // edges another use puts on a selected face
  JK_EDGLP_HOLES = 3,            // the edges of the inner loops only
  JK_EDGLP_LOOPS = 4,            // every edge of a loop and its siblings, no inner loops
  JK_EDGLP_OPEN = 5,             // open edges
  JK_EDGLP_CLOSED_BOUNDARY = 6,  // not open, and no other use on a selected face
};

// The edges of the faces of faceRefs (JsXRef2 {shell, face}) chosen by mode
// (0 to 6), after the extra edges, each edge once, never one of excluded
// (int32 lists, each may be null). *out is a new int32 list, null when no
// edge was chosen, and null after any failure. 0; 1, logged, for a null
// table or out, an unknown mode or a failing walk; a record fetch's status;
// 1 unlogged on escape (the user's interrupt, not a fault).
TARVO_DB_API int JkEdgLoop(JsApplTopTable* tt, int mode, JsListObj* faceRefs, JsListObj* extra, JsListObj* excluded,
                           JsListObj** out);

// Appends to result the edges of the loop tree from loop (its inner loops
// and later siblings) that mode chooses and that seen did not hold, adding
// every edge met to seen. faceSet holds the selected faces of the loop's
// shell. A negative loop answers 0. 1 (logged) for a null argument, an
// unknown mode, a loop tree or pre-edge chain leading back on itself, or a
// failing step; 1 unlogged on escape. Edges appended before a failure stay.
TARVO_DB_API int JkLoopTreeGetEdgs(JsApplTopTable* tt, int mode, int loop, JsIntSet* faceSet, JsIntSet* seen,
                                   JsListObj* result);

// *onSet is 1 when a use of the pre-edge's edge other than {loop, pe} lies
// on a face of faceSet, else 0. 1 when the walk of the uses fails.
TARVO_DB_API int JkPEdgOnFcSet(JsApplTopTable* tt, int loop, int pe, JsIntSet* faceSet, int* onSet);
