#pragma once
// An empty loop at the head of a face's loop chain, for a split edge's slit:
// a DELETED loop slot that nothing links any more is taken back before a new
// loop is made.
#include "split/FaceConGraph.h"

// Where the loop-slot operations raise (with the graph's file JK_FCG_FILE).
enum : int {
  JK_FCG_LINE_EMPTY_LOOP_FACE = 262,  // the face cannot be read
  JK_FCG_LINE_EMPTY_LOOP_MK = 291,    // no loop can be made or its pre-edge list emptied
};

// Index of an empty loop of the face {shell, face}, now its first loop
// (lp_nxt the former first loop, lp_in -1). The loops are scanned from index
// 0 for the first DELETED one that no face's loop chain and no loop's lp_nxt
// or lp_in names; it is revived: MODIFIED, the count of its database index
// raised by one when it has one (db_idx >= 0), face_indx the face, and its
// pre-edge list made (10, 10) when missing and emptied. A DELETED loop still
// linked somewhere is left alone, since taking it would splice that chain
// into this face. With no free slot a new loop is made (JkLoopMk). The face
// is marked modified. Throws JK_FCG_LINE_EMPTY_LOOP_FACE before any change,
// JK_FCG_LINE_EMPTY_LOOP_MK when a loop cannot be made (nothing changed) or
// a database count cannot be raised (nothing changed), or the handles'
// exception.
JK_FCG_API int FaceAddEmptyLoop(JsApplTopTable* tt, JsXRef2 face);
