#pragma once
// Internal: the scorings and angle routines by which a split-edge end picks
// the corner of a face it enters from directions: which side of each
// corner's wedge the split direction lies on, how far it lies from the
// wedge, and how sure the pick is (a confidence in [0, 1]).
#include <vector>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "split/FaceConGraph.h"

// Side of a candidate corner.
enum : int {
  JK_CORNER_INSIDE = 1,        // the split direction lies inside the corner's wedge
  JK_CORNER_OUTSIDE = -1,      // it lies outside
  JK_CORNER_EXCLUDED = -1000,  // the corner is not a candidate (no directions, or excluded)
};

// A corner's two directions at the vertex: the arriving pre-edge's reversed
// end tangent and the following pre-edge's start tangent (z 0 in the plane).
struct JsCornerDirs {
  JsPoint d1;  // along the arriving pre-edge, pointing away from the vertex
  JsPoint d2;  // along the departing pre-edge, pointing away from the vertex
};

// A pick: the candidate index (-1 none) and its confidence in [0, 1].
struct JsCornerPick {
  int32_t index;  // chosen candidate, -1 when none
  double conf;    // confidence in [0, 1]
};

// The pick among candidates with the given sides (JK_CORNER_*) and angles
// (degrees from the nearer side of the wedge): exactly one inside corner k
// scores CornerScoreAngle and yields to the nearest corner j when that
// scores above 0.5 while k's angle is above 179 (j == k takes the larger of
// the two scores); several inside corners go to CornerScoreInside; none to
// CornerScoreNearest. Empty or mismatched vectors answer {-1, 0}.
JK_FCG_API JsCornerPick CornerPick(const std::vector<int>& sides, const std::vector<double>& angles);
// Among the inside corners the one with the largest angle (first on ties);
// its gap over the largest other inside angle gives 0.3 above 45, 0.2 above
// 20, 0.1 above 8, else 0. No inside corner answers {-1, 0}.
JK_FCG_API JsCornerPick CornerScoreInside(const std::vector<int>& sides, const std::vector<double>& angles);
// Among the corners not excluded the one with the smallest angle a (first on
// ties); the gap to the next smallest gives 0.5 above 75, 0.4 above 45, 0.3
// above 30, 0.2 above 20, 0.1 above 10, else 0; times 1.5 when a < 5, 1.3
// when 5 <= a < 30; times 0.25 when any corner is excluded. All excluded
// answers {-1, 0}.
JK_FCG_API JsCornerPick CornerScoreNearest(const std::vector<int>& sides, const std::vector<double>& angles);
// The confidence of a lone inside corner from its angle in degrees: 0.1
// below 0.5, 0.2 below 1, 0.4 below 3, 0.5 below 7, 0.6 below 11, 0.7 below
// 16, 0.8 below 23, 0.9 below 30, else 1.0.
JK_FCG_API double CornerScoreAngle(double a);

// The vote of the in-plane choice's three trials among n candidates: trial
// k's pick (index -1: no pick) adds (1 - score) w_k p_k to its candidate's
// score, w = 1, 0.75, 0.5, p_k its confidence, or 0 when the admissible
// radius interval (range) is below 1e-9. The winner has the highest score
// (the first on ties, candidate 0 when all are 0); its confidence is its
// score less the sum of all others when more than one candidate scored above
// 1e-12 (clamped at 0: a lead over several others can be negative), its
// score when only it did, 0 when none did. n 0 answers {-1, 0}.
JK_FCG_API JsCornerPick CornerVote(const JsCornerPick trials[3], size_t n, double range);

// Side and angle of direction w against the wedge from d1 to d2 in the
// plane (x, y): a1 the clockwise angle from d1 to d2, a2 from w to d2, each
// in [0, 2 pi); side +1 when a1 >= a2, else -1; angle the smaller of |a2|
// and |a1 - a2|, each folded above pi, in degrees.
JK_FCG_API void DirWedgeSide2(const JsPoint& d1, const JsPoint& d2, const JsPoint& w, int* side, double* angle);
// The same about axis n in space, the angles by DirSignedAngle3(d2, d1, n)
// and DirSignedAngle3(d2, w, n).
JK_FCG_API void DirWedgeSide3(const JsPoint& d1, const JsPoint& d2, const JsPoint& w, const JsPoint& n, int* side,
                              double* angle);
// atan2(s |a x b|, a . b), s -1 when n . (a x b) < 0, else +1 (radians).
JK_FCG_API double DirSignedAngle3(const JsPoint& a, const JsPoint& b, const JsPoint& n);
// A corner that reads as a full turn is a zero corner: when the pairs'
// clockwise angles (in [0, 360) degrees) add up to more than 365, every pair
// above 355 gets d1 := d2.
JK_FCG_API void CornerFullTurnFix(std::vector<JsCornerDirs>* pairs);
// Distance from p to a + t (b - a), t = ((p - a) . (b - a)) / |b - a|^2, or
// 0.5 when |b - a|^2 < 1e-24; *t (may be null) := t.
JK_FCG_API double SegPtDist2(const JsPoint2& p, const JsPoint2& a, const JsPoint2& b, double* t);
// The smallest distance from p to a segment of the polyline whose foot lies
// strictly inside it (the closing segment too when closed) and to each of
// its points; 1e20 when nothing qualifies.
JK_FCG_API double PolylinePtDist2(const JsPoint2& p, const std::vector<JsPoint2>& poly, int closed);
