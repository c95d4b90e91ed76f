// The pick of a corner from the candidates' sides and angles, with the three
// scorings it chooses among: the lone inside corner by its angle, several
// inside corners by the widest, none by the nearest.
#include "split/CornerScore.h"

namespace {

// The confidence step of a gap against descending limits.
double GapScore(double gap, const double* limits, const double* scores, int n) {
  // The limits must descend, because the first one exceeded decides. Against 45, 20, 8 a gap of 30
  // fails 45, passes 20 and takes the second score; a gap of exactly 20 falls through to the
  // third.
  for (int i = 0; i < n; ++i)
    if (gap > limits[i]) return scores[i];
  return 0.0;
}

}  // namespace

double CornerScoreAngle(double a) {
  static const double kBelow[] = {0.5, 1.0, 3.0, 7.0, 11.0, 16.0, 23.0, 30.0};
  static const double kScore[] = {0.1, 0.2, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
  for (int i = 0; i < 8; ++i)
    if (a < kBelow[i]) return kScore[i];
  return 1.0;
}

JsCornerPick CornerScoreInside(const std::vector<int>& sides, const std::vector<double>& angles) {
  JsCornerPick pick{-1, 0.0};
  if (sides.size() != angles.size()) return pick;
  for (size_t i = 0; i < sides.size(); ++i)
    if (sides[i] == JK_CORNER_INSIDE && (pick.index < 0 || angles[i] > angles[pick.index]))
      pick.index = static_cast<int>(i);
  if (pick.index < 0) return pick;
  // With a single inside corner this stays at -1e20, so the gap is huge and the top score of 0.3
  // results.
  double other = -1e20;
  for (size_t i = 0; i < sides.size(); ++i)
    if (sides[i] == JK_CORNER_INSIDE && static_cast<int>(i) != pick.index && angles[i] > other) other = angles[i];
  static const double kLimit[] = {45.0, 20.0, 8.0};
  static const double kScore[] = {0.3, 0.2, 0.1};
  pick.conf = GapScore(angles[pick.index] - other, kLimit, kScore, 3);
  return pick;
}

JsCornerPick CornerScoreNearest(const std::vector<int>& sides, const std::vector<double>& angles) {
  JsCornerPick pick{-1, 0.0};
  if (sides.size() != angles.size()) return pick;
  bool anyExcluded = false;
  for (size_t i = 0; i < sides.size(); ++i) {
    if (sides[i] == JK_CORNER_EXCLUDED) {
      anyExcluded = true;
      continue;
    }
    if (pick.index < 0 || angles[i] < angles[pick.index]) pick.index = static_cast<int>(i);
  }
  if (pick.index < 0) return pick;
  const double a = angles[pick.index];
  double other = 1e20;
  for (size_t i = 0; i < sides.size(); ++i)
    if (sides[i] != JK_CORNER_EXCLUDED && static_cast<int>(i) != pick.index && angles[i] < other) other = angles[i];
  static const double kLimit[] = {75.0, 45.0, 30.0, 20.0, 10.0};
  static const double kScore[] = {0.5, 0.4, 0.3, 0.2, 0.1};
  double c = GapScore(other - a, kLimit, kScore, 5);
  // The factors lift the top step of 0.5 to at most 0.75, so the confidence stays within [0, 1].
  if (a < 5.0)
    c *= 1.5;
  else if (a < 30.0)
    c *= 1.3;
  if (anyExcluded) c *= 0.25;
  pick.conf = c;
  return pick;
}

JsCornerPick CornerPick(const std::vector<int>& sides, const std::vector<double>& angles) {
  if (sides.empty() || sides.size() != angles.size()) return {-1, 0.0};
  int inside = 0, k = -1;
  for (size_t i = 0; i < sides.size(); ++i)
    if (sides[i] == JK_CORNER_INSIDE) {
      ++inside;
      if (k < 0) k = static_cast<int>(i);
    }
  if (inside > 1) return CornerScoreInside(sides, angles);
  const JsCornerPick nearest = CornerScoreNearest(sides, angles);
  if (inside == 0) return nearest;
  const double cK = CornerScoreAngle(angles[k]);
  if (nearest.index != k) {
    // The nearest corner passes 0.5 only with a gap above 45, an angle below 30 and no excluded
    // corner: 0.4 * 1.3 = 0.52 is enough, 0.3 * 1.5 = 0.45 is not, and the 0.25 factor caps the
    // score at 0.1875.
    if (nearest.conf > 0.5 && angles[k] > 179.0) return nearest;
    return {k, cK};
  }
  return {k, cK > nearest.conf ? cK : nearest.conf};
}

JsCornerPick CornerVote(const JsCornerPick trials[3], size_t n, double range) {
  if (n == 0 || !trials) return {-1, 0.0};
  static const double kWeight[3] = {1.0, 0.75, 0.5};
  std::vector<double> score(n, 0.0);
  for (int k = 0; k < 3; ++k) {
    const int i = trials[k].index;
    if (i < 0 || static_cast<size_t>(i) >= n) continue;
    // A negative range, from a lower radius bound above the upper one, also lands here and leaves
    // the trial without weight.
    const double p = range < 1e-9 ? 0.0 : trials[k].conf;
    // Each pick closes part of the remaining distance to 1, so agreeing trials add up without
    // passing 1. Confidences 0.8, 0.6 and 0.4 for one candidate give 0.8, then 0.8 + 0.2 * 0.45 =
    // 0.89, then 0.89 + 0.11 * 0.2 = 0.912.
    score[i] += (1.0 - score[i]) * kWeight[k] * p;
  }
  size_t win = 0;
  int scored = 0;
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    if (score[i] > score[win]) win = i;
    if (score[i] > 1e-12) ++scored;
    sum += score[i];
  }
  // Scores 0.8 and 0.3 leave a lead of 0.5; scores 0.4, 0.3 and 0.3 leave -0.2, which the next
  // step turns into 0.
  const double lead = score[win] - (sum - score[win]);
  const double conf = scored > 1 ? (lead > 0.0 ? lead : 0.0) : scored == 1 ? score[win] : 0.0;
  return {static_cast<int32_t>(win), conf};
}
