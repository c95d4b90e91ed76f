#pragma once
// Internal: the corner a split-edge end enters at a vertex with several
// corners of the face, chosen from directions on the surface (about its
// normal, in the parameter plane at a pole) or in the parameter plane (on
// small circles around the vertex's uv point). The insertion without
// tolerance runs both and weighs their confidences. These throw
// JK::JkException with JK_CCH_FILE and a line below, or the handles'
// exception; they change nothing in the table.
#include <vector>

#include "split/CornerScore.h"

// Where these operations raise: the graph without tolerance's file.
#define JK_CCH_FILE "src\\face\\split\\FaceConGraphNoTol"
enum : int {
  JK_CCH_LINE_WALK = 445,        // a loop walk takes more steps than the loop has pre-edges
  JK_CCH_LINE_DIR_ARR = 1227,    // an arriving pre-edge's direction cannot be evaluated
  JK_CCH_LINE_DIR_DEP = 1234,    // a departing pre-edge's direction cannot be evaluated
  JK_CCH_LINE_ZERO_DIR = 1381,   // the split edge's direction is a zero vector
  JK_CCH_LINE_SAMPLE = 1441,     // a curve cannot be sampled
  JK_CCH_LINE_REVERSE = 1591,    // the split edge's uv curve cannot be reversed
};

// One end of a split edge being connected without tolerance.
struct JsNoTolEndItem {
  int32_t edge;  // the split edge
  int32_t end;   // 0 or 1: which vertex of it
  int32_t own;   // index in the edge's pre-image list of its first own pre-edge (the second follows it)
};
static_assert(sizeof(JsNoTolEndItem) == 12, "an end item is twelve bytes");

// A corner of the face at the end's vertex: a pre-edge arriving there and
// the one after it in its loop.
struct JsNoTolCorner {
  JsXRef2 ref;  // the arriving pre-edge {loop, pre-edge}
  JsPoint2 uv;  // its uv end point at the vertex
};

// The corner by tangent directions: each corner's pair and the split
// direction mapped onto the surface at the split edge's uv point and
// measured about its normal (in the parameter plane when the vertex has a
// pole edge on the face), then NoTolExcludeSameWalk and CornerPick. Answers
// the chosen corner's reference ({-1, -1} when none) and *conf (0 first).
// Throws JK_CCH_LINE_DIR_ARR, _DIR_DEP, _ZERO_DIR, _WALK, or the handles'.
JK_FCG_API JsXRef2 NoTolChooseOnSurface(JsApplTopTable* tt, const JsNoTolEndItem& item,
                                        const std::vector<JsNoTolCorner>& cands, double* conf);
// The corner by the directions from the vertex's uv point to where each
// curve crosses circles around it at three radii of the admissible interval,
// the trials' picks weighed into votes. Answers the winner's reference
// ({-1, -1} when there is no candidate) and *conf: its score less all other
// scores, clamped at 0, when more than one candidate scored; its score when
// only it did; 0 when none did. Throws JK_CCH_LINE_SAMPLE, _REVERSE, _WALK,
// or the handles'.
JK_FCG_API JsXRef2 NoTolChooseInPlane(JsApplTopTable* tt, const JsNoTolEndItem& item,
                                      const std::vector<JsNoTolCorner>& cands, double* conf);
// Excludes (side JK_CORNER_OUTSIDE, angle 180) every candidate whose loop
// walk from its following pre-edge back to the vertex at the same uv image
// comes back at the split edge's own arriving pre-edge, unless the split
// edge's own walk (or a second one from where the first ended) comes back at
// it. sides and angles are one per candidate. Throws JK_CCH_LINE_WALK.
JK_FCG_API void NoTolExcludeSameWalk(JsApplTopTable* tt, const JsNoTolEndItem& item,
                                     const std::vector<JsNoTolCorner>& cands, std::vector<int>* sides,
                                     std::vector<double>* angles);
