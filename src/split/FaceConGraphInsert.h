#pragma once
// Internal: insertion of a face split's new edges into the face's loops
// through the face connectivity graph with tolerance. Each split edge gets a
// slit loop of its two pre-edges, then at each end the corner of the face
// it enters is found and the slit merged and spliced into it. These throw
// JK::JkException (JK_FCG_FILE and a line below, or the handles' exception);
// the face split catches at its boundary. A failure leaves what was changed
// before it.
#include "split/FaceConGraph.h"

// Raise sites of the insertion.
enum : int {
  JK_FCG_LINE_INS_VTX = 1310,      // the split edge's vertex is missing or DELETED
  JK_FCG_LINE_INS_EVAL = 1318,     // the split edge's uv curve is missing or cannot be evaluated
  JK_FCG_LINE_INS_SRF = 1322,      // the face or its surface cannot be read
  JK_FCG_LINE_INS_UVTOL = 1339,    // the surface's uv tolerances cannot be found
  JK_FCG_LINE_INS_LISTS = 1352,    // the candidate lists cannot be made
  JK_FCG_LINE_INS_COLLECT = 1361,  // the pre-edges at the vertex cannot be collected
  JK_FCG_LINE_INS_NO_OWN = 1372,   // fewer than two own pre-edges of a split edge
  JK_FCG_LINE_INS_CHOICE = 1405,   // no corner could be chosen (feature version < 1365)
  JK_FCG_LINE_INS_ORDER = 1460,    // the split-edge pair list cannot be read or made
};

// One split edge to insert: its edge and its position in the caller's arrays.
struct JsSplitEdgPair {
  int32_t edge;  // edge index in the table
  int32_t pos;   // position in the caller's per-edge arrays
};
static_assert(sizeof(JsSplitEdgPair) == 8, "a split pair is eight bytes");

// Makes the split edge's slit in loop: P0 on uv1 with loop_dir +1, then,
// unless the edge is EDG_DEGEN, P1 (on uv2 with twoCurve, else on P0's curve,
// whose use count is raised) with loop_dir -1, each the other's next; both
// take the exact flag. A degenerate edge's P0 has next -1 and loop_dir
// PEdgSeamSide; with twoCurve both edge_dir +1 and each loop_dir its
// PEdgSeamSide; otherwise both edge_dir +1 for an open edge, JkEdgSetPEdgDir
// for a closed one. Answers the failing call's status (1 for an edge or loop
// that cannot be read); the pre-edges made before it stay.
JK_FCG_API int SplitEdgMkPEdgs(JsApplTopTable* tt, int loop, int edge, int exact, int twoCurve, const JsNurbCurv* uv1,
                               const JsNurbCurv* uv2);

// Connects end (0 or 1) of the split edge into the face: finds the pre-edges
// at the end's vertex and the split edge's own pre-edges (pre-images from
// cntBefore on), chooses the corner it enters, merges the slit's loop
// (*curLoop, updated to the loop that holds the own pre-edges afterwards)
// with the corner's and splices it there. firstLoop is the face's first loop
// before the split; companion is the driver's entry for the edge (may be
// null), passed to the classifier corner choice; widen is the
// tolerance-widening flag. An isolated end closes the own pre-edges on
// themselves for a closed curve. A corner that cannot be chosen throws
// JK_FCG_LINE_INS_CHOICE below feature version 1365 without the open-loop
// switch, else leaves this end open. Throws the JK_FCG_LINE_INS_* lines
// above, the graph's merge and splice lines, or the handles' exception.
JK_FCG_API void SplitEdgConnectAtVtx(JsApplTopTable* tt, int splitMode, JsXRef2 face, double tol, int end,
                                     int cntBefore, int* curLoop, int firstLoop, int edge, const JsNurbCurv* uv1,
                                     const JsNurbCurv* uv2, const void* companion, int twoCurve, int widen);

// A closed split edge touching nothing: when the edge is closed, the vertex
// is not on a seam (seam 0), end is 0 and own[0]'s uv curve is marked closed,
// each own pre-edge becomes a cycle of its own (next = itself, touched);
// otherwise nothing changes. own holds up to four references, {-1, -1} for
// none. Throws the handles' exception for a record that cannot be read.
JK_FCG_API void ClosedSplitCurveSelfLoops(JsApplTopTable* tt, int edge, int end, int seam, const JsXRef2 own[4]);

// Rebuilds the pair list (JsSplitEdgPair, a new list of 5, growth 5, in
// place of *pairs, which is deleted): first, in their order, the fresh seam
// edges (EDG_SEAM, no database index, no pre-image), then all other pairs
// in their order. Throws JK_FCG_LINE_INS_ORDER (the old list kept) or the
// handles' exception for an edge that cannot be read.
JK_FCG_API void SplitEdgOrder(JsApplTopTable* tt, JsListObj** pairs);

// Opens each listed seam slit again: for every listed edge not DELETED, of
// type EDG_SEAM, with exactly two pre-images in one loop, a pre-image whose
// next is the other gets next -1 (touched). Throws JK_FCG_LINE_INS_ORDER or
// the handles' exception.
JK_FCG_API void SplitEdgOpenSlits(JsApplTopTable* tt, const JsListObj* pairs);
