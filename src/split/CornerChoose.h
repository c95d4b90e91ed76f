#pragma once
// Internal: the corner a split-edge end enters at a vertex with several
// corners of the face, chosen from directions on the surface (about its
// normal, in the parameter plane at a pole) or in the parameter plane (on
// small circles around the vertex's uv point). The insertion without
// tolerance runs both and weighs their confidences. These throw
// JK::JkException with JK_FCGNT_FILE and its lines, or the handles'
// exception; they change nothing in the table. The end item and the corner
// candidates are the graph's (FaceConGraphNoTolInt.h).
#include <vector>

#include "split/CornerScore.h"
#include "split/FaceConGraphNoTolInt.h"

// The corner by tangent directions: each corner's pair and the split
// direction mapped onto the surface at the split edge's uv point and
// measured about its normal (in the parameter plane when the vertex has a
// pole edge on the face), then NoTolExcludeSameWalk and CornerPick. Answers
// the chosen corner's reference ({-1, -1} when none) and *conf (0 first).
// Throws JK_FCGNT_LINE_DIR_IN, _DIR_OUT, _ZERO_DIR, _WALK, _CAND_EVAL, or
// the handles'.
JK_FCG_API JsXRef2 NoTolChooseOnSurface(JsApplTopTable* tt, const JkNoTolEndItem& item, const JkNoTolCorners& cands,
                                        double* conf);
// The corner by the directions from the vertex's uv point to where each
// curve crosses circles around it at three radii of the admissible interval,
// the trials' picks weighed into votes. Answers the winner's reference
// ({-1, -1} when there is no candidate) and *conf: its score less all other
// scores, clamped at 0, when more than one candidate scored; its score when
// only it did; 0 when none did. Throws JK_FCGNT_LINE_SAMPLE, _REVERSE,
// _PLANE_CIRCLE, _PLANE_ISECT, _WALK, _CAND_EVAL, or the handles'.
JK_FCG_API JsXRef2 NoTolChooseInPlane(JsApplTopTable* tt, const JkNoTolEndItem& item, const JkNoTolCorners& cands,
                                      double* conf);
// Excludes (side JK_CORNER_OUTSIDE, angle 180) every candidate whose loop
// walk from its following pre-edge back to the vertex at the same uv image
// comes back at the split edge's own arriving pre-edge, unless the split
// edge's own walk (or a second one from where the first ended) comes back at
// it. sides and angles are one per candidate. Throws JK_FCGNT_LINE_WALK.
JK_FCG_API void NoTolExcludeSameWalk(JsApplTopTable* tt, const JkNoTolEndItem& item, const JkNoTolCorners& cands,
                                     std::vector<int>* sides, std::vector<double>* angles);
