#pragma once
// Internal: the records and steps of the face connectivity graph without
// tolerance, shared with the corner choice by direction. Every failure
// throws JK::JkException with the file "src\face\split\FaceConGraphNoTol"
// and one of the lines below (the handles' "topo/inc/JkTopoHndl" for a
// record that cannot be read, the typed list's "tools/inc/YeListWrapper"
// for a list of another type); FaceConGraphNoTolBuild catches them.
#include <vector>

#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

#define JK_FCGNT_FILE "src\\face\\split\\FaceConGraphNoTol"
// Raise sites of the graph without tolerance.
enum : int {
  JK_FCGNT_LINE_PAIRS_MK = 43,        // the pair list cannot be made
  JK_FCGNT_LINE_PAIRS_ADD = 46,       // a pair cannot be appended
  JK_FCGNT_LINE_PAIR_GET = 53,        // a pair cannot be read
  JK_FCGNT_LINE_ORDER_GET = 99,       // a pair cannot be read while reordering
  JK_FCGNT_LINE_ORDER_ADD = 110,      // a pair cannot be written while reordering
  JK_FCGNT_LINE_MID_EVAL = 127,       // a closed edge cannot be evaluated at its middle
  JK_FCGNT_LINE_MID_VTX = 129,        // a closed edge's vertex cannot be read
  JK_FCGNT_LINE_PE_MK0 = 201,         // the slit's first pre-edge cannot be made
  JK_FCGNT_LINE_PE_MK1 = 204,         // the slit's second pre-edge cannot be made
  JK_FCGNT_LINE_GEOM_CNT = 224,       // the uv curve's use count cannot be raised
  JK_FCGNT_LINE_PE_DIR = 234,         // a closed split edge's pre-edge directions cannot be set
  JK_FCGNT_LINE_SINGLE = 344,         // a single candidate where several were found before
  JK_FCGNT_LINE_WALK = 445,           // a walk around a vertex outruns its loop
  JK_FCGNT_LINE_NO_CAND = 562,        // an end with no candidate where one is required
  JK_FCGNT_LINE_CAND_MISSING = 645,   // the corner found is not among the candidates
  JK_FCGNT_LINE_CAND_EVAL = 818,      // a candidate's curve cannot be evaluated
  JK_FCGNT_LINE_DIR_IN = 1227,        // the arriving direction of a corner
  JK_FCGNT_LINE_DIR_OUT = 1234,       // the departing direction of a corner
  JK_FCGNT_LINE_ZERO_DIR = 1381,      // a zero split direction
  JK_FCGNT_LINE_SAMPLE = 1441,        // a curve cannot be sampled
  JK_FCGNT_LINE_REVERSE = 1591,       // the split edge's uv curve cannot be reversed
  JK_FCGNT_LINE_PLANE_CIRCLE = 1606,  // the in-plane method's circle cannot be made
  JK_FCGNT_LINE_PLANE_ISECT = 1616,   // the in-plane method's circle cannot be intersected
};

// Exported for the library's tests only.
#ifdef TARVO_TEST_HOOKS
#define JK_FCGNT_API TARVO_DB_API
#else
#define JK_FCGNT_API
#endif

// A split edge and its place in the caller's arrays.
struct JkNoTolSplitPair {
  int32_t edge;  // edge index
  int32_t pos;   // position in the caller's edge, curve and flag arrays
};
static_assert(sizeof(JkNoTolSplitPair) == 8, "a split pair is two int32");

// One end of a split edge.
struct JkNoTolEndItem {
  int32_t edge;  // the split edge
  int32_t end;   // 0 its first vertex, 1 its second
  int32_t own;   // index in the edge's list_img of its first own pre-edge (the one along the edge)
};
static_assert(sizeof(JkNoTolEndItem) == 12, "an end item is three int32");

// A corner of the face at the end's vertex, named by its arriving pre-edge.
struct JkNoTolCorner {
  JsXRef2 ref;  // {loop, pre-edge} of the pre-edge arriving at the vertex
  JsPoint2 uv;  // its uv end point at the vertex
};
using JkNoTolCorners = std::vector<JkNoTolCorner>;

// A decision on a pending end.
struct JkNoTolDecision {
  JsXRef2 corner;  // the chosen corner's arriving pre-edge, {-1, -1} for none
  double conf;     // the confidence in [0, 1]
};

// The end item's two own pre-edges {loop, pre-edge}: [0] along the edge,
// [1] against it. Throws the handles' exception when either cannot be read.
JK_FCGNT_API void NoTolOwnPEdgs(const JsApplTopTable* tt, const JkNoTolEndItem& item, JsXRef2 own[2]);
// The own pre-edge arriving at the end's vertex in loop order: [0] when
// edge_dir x loop_dir is +1 and the end is 1 or -1 and the end is 0, else [1].
JK_FCGNT_API JsXRef2 NoTolOwnArriving(const JsApplTopTable* tt, const JkNoTolEndItem& item);
// The end's uv point: the first own pre-edge's curve at its bound at the
// vertex (interval[end]). Throws JK_FCGNT_LINE_CAND_EVAL.
JK_FCGNT_API JsPoint2 NoTolEndUv(const JsApplTopTable* tt, const JkNoTolEndItem& item);

// Moves the pairs (JkNoTolSplitPair list) of EDG_DEGEN edges to the front,
// each group in its old order.
JK_FCGNT_API void NoTolSplitOrder(JsApplTopTable* tt, JsListObj* pairs);
// Makes the slit of edge in loop: P0 with the uv curve, P1 sharing its curve
// and range, each the other's next, edge_dir 1, loop_dir +1 and -1, both
// with the exact flag; a closed non-degenerate edge has its pre-edge
// directions set.
JK_FCGNT_API void NoTolMkSlit(JsApplTopTable* tt, int loop, int edge, int exact, const JsNurbCurv* uv);
// The corners at the end's vertex: the face's pre-edges arriving there at
// the end's uv image; with own 0 the split edge's own pre-edges are passed
// over (the rules for a closed split edge at end 1 and for a degenerate one
// aside), with spike 0 the tip of a slit is.
JK_FCGNT_API JkNoTolCorners NoTolCollectCorners(JsApplTopTable* tt, const JkNoTolEndItem& item, int own, int spike);
// Splices the end into the corner whose arriving pre-edge is corner: the
// next fields of corner and of the own pre-edge arriving at the vertex are
// exchanged, both touched.
JK_FCGNT_API void NoTolSplice(JsApplTopTable* tt, const JkNoTolEndItem& item, JsXRef2 corner);
// Merges the corner's loop and the split edge's loop (firstLoop the face's
// first loop) and splices the end into the corner.
JK_FCGNT_API void NoTolMergeSplice(JsApplTopTable* tt, int firstLoop, const JkNoTolEndItem& item, JsXRef2 corner);
// An end with no corner: a closed split edge's end 0 with its uv curve
// marked closed has each own pre-edge closed on itself; else nothing.
JK_FCGNT_API void NoTolIsolatedEnd(JsApplTopTable* tt, const JkNoTolEndItem& item);
// Settles the end when it has at most one corner (true); false with several.
JK_FCGNT_API bool NoTolConnectEnd(JsApplTopTable* tt, int firstLoop, const JkNoTolEndItem& item);
// Settles the end when the walk around its vertex identifies its corner
// (true): from the split edge's own pre-edge arriving there the loop is
// walked forward back to it, and when exactly one pre-edge on the way
// arrives at the vertex at the end's uv image, the end is spliced into that
// corner (the split edge lies in the walk through it). A walk that meets no
// corner or several, or runs into an open end, answers false. Throws
// JK_FCGNT_LINE_NO_CAND when the end has no candidate at all (its own
// pre-edges included), JK_FCGNT_LINE_WALK for a walk longer than the loop,
// JK_FCGNT_LINE_CAND_MISSING for a corner met that the collection does not
// list.
JK_FCGNT_API bool NoTolTryEnd(JsApplTopTable* tt, int firstLoop, const JkNoTolEndItem& item);
// Drops every pending end NoTolTryEnd settles.
JK_FCGNT_API void NoTolPendingSweep(JsApplTopTable* tt, int firstLoop, std::vector<JkNoTolEndItem>* pending);
// Decides the most confident pending end by direction, splices it into its
// corner (when one is named) and removes it from pending.
JK_FCGNT_API void NoTolResolveBest(JsApplTopTable* tt, int firstLoop, std::vector<JkNoTolEndItem>* pending);
// The confidence of two choices: (1 - c1) c2 + c1 when they agree, else
// |c1 - c2|; *useSecond 1 when the second (in-plane) choice is taken.
JK_FCGNT_API double NoTolCombine(bool agree, double c1, double c2, int* useSecond);
