// The corner pick from sides and angles with its three scorings, and the
// angle and distance routines it is fed by: each case a row of a table with
// its exact answer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "split/CornerScore.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int In = JK_CORNER_INSIDE, Out = JK_CORNER_OUTSIDE, Ex = JK_CORNER_EXCLUDED;

// The unit direction turned clockwise from +x by deg degrees.
JsPoint Cw(double deg) {
  const double t = deg * kPi / 180.0;
  // The y term is negated because a clockwise turn from +x heads towards -y, so Cw(90) is -y. Its
  // x is then about 6e-17 rather than 0, which is why angles measured from these directions are
  // compared with a tolerance.
  return {std::cos(t), -std::sin(t), 0.0};
}

TEST(CornerScoreAngle, StepsOfTheTable) {
  // The rows bracket each step from both sides, and a limit belongs to the step above it: 0.49
  // still scores 0.1 while 0.5 already scores 0.2. Moving a limit or changing >= to > breaks the
  // row on that limit.
  struct Case {
    double a, score;
  } cases[] = {{0.0, 0.1},  {0.49, 0.1}, {0.5, 0.2},  {0.99, 0.2}, {1.0, 0.4},  {2.99, 0.4},
               {3.0, 0.5},  {6.99, 0.5}, {7.0, 0.6},  {10.9, 0.6}, {11.0, 0.7}, {15.9, 0.7},
               {16.0, 0.8}, {22.9, 0.8}, {23.0, 0.9}, {29.9, 0.9}, {30.0, 1.0}, {179.0, 1.0}};
  for (const Case& c : cases) EXPECT_EQ(CornerScoreAngle(c.a), c.score) << c.a;
}

struct PickCase {
  const char* what;
  std::vector<int> sides;
  std::vector<double> angles;
  int index;
  double conf;
};

// Takes the scoring as a function pointer, so the pickers run through the same check as long as
// they share this signature. The index must match exactly, while conf may differ by a few units in
// the last place because it can be a product of factors.
void ExpectPicks(JsCornerPick (*fn)(const std::vector<int>&, const std::vector<double>&),
                 const std::vector<PickCase>& cases) {
  for (const PickCase& c : cases) {
    const JsCornerPick p = fn(c.sides, c.angles);
    EXPECT_EQ(p.index, c.index) << c.what;
    EXPECT_DOUBLE_EQ(p.conf, c.conf) << c.what;
  }
}

TEST(CornerScoreNearest, GapStepsAndFactors) {
  // The gap is the second smallest angle less the smallest, and a limit belongs to the lower step:
  // 76 gives 0.5 but 75 gives 0.4. A small winning angle then raises the result: 2 against 82 has
  // gap 80, so 0.5 x 1.5 = 0.75, and 10 against 90 gives 0.5 x 1.3 = 0.65. An excluded side takes
  // no part in the gap but cuts the result to a quarter: 40 against 120 gives 0.5 x 0.25 = 0.125.
  ExpectPicks(CornerScoreNearest, {
                                      {"gap 76", {Out, Out}, {40, 116}, 0, 0.5},
                                      {"gap 75", {Out, Out}, {40, 115}, 0, 0.4},
                                      {"gap 46", {Out, Out}, {40, 86}, 0, 0.4},
                                      {"gap 45", {Out, Out}, {40, 85}, 0, 0.3},
                                      {"gap 31", {Out, Out}, {40, 71}, 0, 0.3},
                                      {"gap 21", {Out, Out}, {40, 61}, 0, 0.2},
                                      {"gap 11", {Out, Out}, {40, 51}, 0, 0.1},
                                      {"gap 10", {Out, Out}, {40, 50}, 0, 0.0},
                                      {"smallest second", {Out, Out}, {116, 40}, 1, 0.5},
                                      {"below 5 degrees", {Out, Out}, {2, 82}, 0, 0.75},
                                      {"from 5 to 30 degrees", {Out, Out}, {10, 90}, 0, 0.65},
                                      {"a side excluded", {Out, Ex, Out}, {40, 1, 120}, 0, 0.125},
                                      {"ties to the first", {Out, Out, Out}, {40, 40, 120}, 0, 0.0},
                                      {"alone", {In}, {40}, 0, 0.5},
                                      {"all excluded", {Ex, Ex}, {1, 2}, -1, 0.0},
                                  });
}

TEST(CornerScoreInside, WidestWinsByItsGap) {
  // Here the gap runs from the widest inside angle down to the next widest inside one. In the row
  // with an outside corner, 170 is skipped and 70 - 10 = 60 scores 0.3. Equal angles leave no gap,
  // so the first is picked with confidence 0.
  ExpectPicks(CornerScoreInside, {
                                     {"gap 46", {In, In}, {10, 56}, 1, 0.3},
                                     {"gap 45", {In, In}, {10, 55}, 1, 0.2},
                                     {"gap 21", {In, In}, {10, 31}, 1, 0.2},
                                     {"gap 9", {In, In}, {10, 19}, 1, 0.1},
                                     {"gap 8", {In, In}, {10, 18}, 1, 0.0},
                                     {"outside ones do not count", {In, Out, In}, {10, 170, 70}, 2, 0.3},
                                     {"ties to the first", {In, In}, {30, 30}, 0, 0.0},
                                     {"none inside", {Out, Out}, {10, 20}, -1, 0.0},
                                 });
}

TEST(CornerPick, ChoosesItsScoring) {
  // The other rows follow from the scorings above. A lone inside corner of 2 degrees that is also
  // nearest takes the larger of its gap score, 0.5 x 1.5 = 0.75, and its angle score, 0.4; at 40
  // degrees the angle score 1.0 beats the gap score 0.4. With several inside corners the outside
  // one at 1 degree is ignored, and with none the nearest scoring decides: 90 - 40 = 50 gives 0.4.
  ExpectPicks(CornerPick, {
                              // A lone inside corner wide open (above 179) yields to a nearest
                              // corner scoring above 0.5 (1 degree, gap 178.5: 0.5 x 1.5).
                              {"lone inside above 179 yields", {In, Out}, {179.5, 1.0}, 1, 0.75},
                              {"lone inside at 179 keeps", {In, Out}, {179.0, 1.0}, 0, 1.0},
                              {"nearest not above 0.5", {In, Out}, {179.5, 40.0}, 0, 1.0},
                              {"lone inside is nearest: larger score", {In, Out}, {2.0, 100.0}, 0, 0.75},
                              {"lone inside is nearest: angle score", {In, Out}, {40.0, 100.0}, 0, 1.0},
                              {"several inside", {In, In, Out}, {10.0, 70.0, 1.0}, 1, 0.3},
                              {"none inside", {Out, Out, Out}, {40.0, 90.0, 120.0}, 0, 0.4},
                              {"empty", {}, {}, -1, 0.0},
                              {"mismatched", {In}, {}, -1, 0.0},
                          });
}

// The in-plane trials' vote: a pick adds (1 - score) w p to its candidate
// (w 1, 0.75, 0.5); the winner's lead over all others cannot go below 0.
TEST(CornerVote, WeighsTheTrials) {
  // The lead is taken over the sum of the other candidates, not over the runner-up: 0.3 against
  // 0.2 + 0.2 would be -0.1 and is held at 0. When no candidate gathers any score the index falls
  // back to 0, even if the trials named 1; only an empty candidate set gives -1. A pick at or
  // beyond n adds nothing.
  struct Case {
    const char* what;
    JsCornerPick trials[3];
    size_t n;
    double range;
    int index;
    double conf;
  } cases[] = {
      {"one candidate thrice", {{0, 0.8}, {0, 0.8}, {0, 0.8}}, 2, 1.0, 0, 0.8 + 0.2 * 0.6 + 0.08 * 0.4},
      {"agreeing then one dissent", {{1, 0.5}, {1, 0.4}, {0, 0.2}}, 2, 1.0, 1, 0.5 + 0.5 * 0.3 - 0.1},
      {"three candidates: lead below 0", {{0, 0.3}, {1, 0.8 / 3}, {2, 0.4}}, 3, 1.0, 0, 0.0},
      {"later trial wins", {{0, 0.1}, {1, 0.4}, {1, 0.4}}, 2, 1.0, 1, 0.3 + 0.7 * 0.2 - 0.1},
      {"no picks", {{-1, 0.0}, {-1, 0.0}, {-1, 0.0}}, 2, 1.0, 0, 0.0},
      {"zero confidences", {{1, 0.0}, {1, 0.0}, {1, 0.0}}, 2, 1.0, 0, 0.0},
      {"only the last trial", {{-1, 0.0}, {-1, 0.0}, {1, 0.6}}, 2, 1.0, 1, 0.3},
      {"radius interval below 1e-9", {{1, 0.9}, {1, 0.9}, {1, 0.9}}, 2, 0.9e-9, 0, 0.0},
      {"pick out of range", {{5, 0.9}, {-1, 0.0}, {-1, 0.0}}, 2, 1.0, 0, 0.0},
      {"no candidate", {{0, 0.9}, {0, 0.9}, {0, 0.9}}, 0, 1.0, -1, 0.0},
  };
  for (const Case& c : cases) {
    const JsCornerPick p = CornerVote(c.trials, c.n, c.range);
    EXPECT_EQ(p.index, c.index) << c.what;
    EXPECT_NEAR(p.conf, c.conf, 1e-12) << c.what;
  }
}

struct WedgeCase {
  const char* what;
  double w;  // the direction, clockwise from +x in degrees
  int side;
  // Measured to the nearer of the two sides, whether the direction lies inside or outside: 80 is
  // 10 short of the side at 90, and 225 is 135 from both.
  double angle;
};
// The wedge from +x clockwise to -y (90 degrees).
const WedgeCase kWedge[] = {
    {"middle", 45.0, In, 45.0},
    {"near the second side", 80.0, In, 10.0},
    {"on the first side", 0.0, In, 0.0},
    {"opposite the wedge", 225.0, Out, 135.0},
    {"behind the first side", -30.0, Out, 30.0},
    {"past the second side", 100.0, Out, 10.0},
};

TEST(DirWedgeSide2, SideAndAngleOfTheWedge) {
  for (const WedgeCase& c : kWedge) {
    int side = 0;
    // No row expects -1, so a call that leaves the angle unwritten fails.
    double angle = -1.0;
    DirWedgeSide2(Cw(0), Cw(90), Cw(c.w), &side, &angle);
    EXPECT_EQ(side, c.side) << c.what;
    EXPECT_NEAR(angle, c.angle, 1e-9) << c.what;
  }
}

TEST(DirWedgeSide3, AboutTheAxisLikeThePlaneAndMirroredAgainstIt) {
  for (const WedgeCase& c : kWedge) {
    int side = 0;
    double angle = -1.0;
    DirWedgeSide3(Cw(0), Cw(90), Cw(c.w), {0, 0, 1}, &side, &angle);
    EXPECT_EQ(side, c.side) << c.what;
    EXPECT_NEAR(angle, c.angle, 1e-9) << c.what;
  }
  // Seen from below the clockwise wedge is the counter-clockwise one: the
  // middle of the quarter lies outside the three-quarter wedge, 45 degrees
  // from either side.
  int side = 0;
  double angle = -1.0;
  DirWedgeSide3(Cw(0), Cw(90), Cw(45), {0, 0, -1}, &side, &angle);
  EXPECT_EQ(side, Out);
  EXPECT_NEAR(angle, 45.0, 1e-9);
  // From 200 the side at 90 is 110 away and the side at 0 is 160 away, so 110 is the answer, now
  // inside the three-quarter wedge.
  DirWedgeSide3(Cw(0), Cw(90), Cw(200), {0, 0, -1}, &side, &angle);
  EXPECT_EQ(side, In);
  EXPECT_NEAR(angle, 110.0, 1e-9);
}

TEST(DirSignedAngle3, SignFromTheAxis) {
  struct Case {
    // The vectors need not be unit length. In the last row a x b is (-6, 0, 0), which points along
    // n, so the 45 degrees count as positive. Opposite vectors have a zero cross product and must
    // give +pi, not -pi.
    JsPoint a, b, n;
    double angle;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, kPi / 2},  {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, -kPi / 2},
      {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, kPi},     {{1, 0, 0}, {2, 0, 0}, {0, 0, 1}, 0.0},
      {{0, 0, 3}, {0, 2, 2}, {-1, 0, 0}, kPi / 4},
  };
  for (const Case& c : cases) EXPECT_NEAR(DirSignedAngle3(c.a, c.b, c.n), c.angle, 1e-12);
}

TEST(CornerFullTurnFix, CornersReadAsFullTurnsBecomeEmpty) {
  struct Case {
    const char* what;
    std::vector<double> turns;  // each pair: d1 = +x, d2 clockwise by this many degrees
    // A corner is emptied only if the turns sum to more than 365 and its own turn exceeds 355. 356
    // + 8 = 364 fails the first condition; 354.9 + 20 = 374.9 passes it but fails the second.
    std::vector<bool> emptied;
  } cases[] = {
      {"sum above 365", {358.0, 10.0}, {true, false}},
      {"sum 364", {356.0, 8.0}, {false, false}},
      {"two above 355", {356.0, 357.0}, {true, true}},
      {"354.9 is no full turn", {354.9, 20.0}, {false, false}},
      {"three corners", {120.0, 100.0, 356.0}, {false, false, true}},
  };
  for (const Case& c : cases) {
    std::vector<JsCornerDirs> pairs;
    for (double t : c.turns) pairs.push_back({Cw(0), Cw(t)});
    CornerFullTurnFix(&pairs);
    for (size_t i = 0; i < pairs.size(); ++i) {
      // Emptying moves d1 onto d2, leaving a wedge of no width; otherwise d1 stays at +x. The
      // comparison can be exact because the expected direction is computed just as d2 was.
      const JsPoint want = c.emptied[i] ? Cw(c.turns[i]) : Cw(0);
      EXPECT_EQ(pairs[i].d1.x, want.x) << c.what << " " << i;
      EXPECT_EQ(pairs[i].d1.y, want.y) << c.what << " " << i;
    }
  }
  // A null list must be accepted; returning at all is the whole check.
  CornerFullTurnFix(nullptr);
}

TEST(SegPtDist2, FootAndDistance) {
  struct Case {
    // The distance is to the endless line through a and b, and t is not clamped: (3, 0) lies
    // beyond b yet has distance 0 with t 1.5. Callers that want the segment itself must check t
    // against 0 and 1. When a equals b the distance is to that point and t is 0.5.
    JsPoint2 p, a, b;
    double dist, t;
  } cases[] = {
      {{1, 1}, {0, 0}, {2, 0}, 1.0, 0.5},
      {{3, 0}, {0, 0}, {2, 0}, 0.0, 1.5},
      {{-1, 2}, {0, 0}, {2, 0}, 2.0, -0.5},
      {{0, 1}, {0, 0}, {0, 0}, 1.0, 0.5},
  };
  for (const Case& c : cases) {
    double t = -9.0;
    EXPECT_DOUBLE_EQ(SegPtDist2(c.p, c.a, c.b, &t), c.dist);
    EXPECT_DOUBLE_EQ(t, c.t);
  }
  EXPECT_DOUBLE_EQ(SegPtDist2({1, 1}, {0, 0}, {2, 0}, nullptr), 1.0);
}

TEST(PolylinePtDist2, SegmentsInsideAndPoints) {
  // Only a foot within a segment counts. For (3, -1) the feet fall at t 1.5 and -0.5, so the
  // corner (2, 0) gives the square root of 2 instead of the line distance 1. For (0.5, 1.5) both
  // open segments give 1.5, while the closing one has its foot at (1, 1).
  const std::vector<JsPoint2> poly = {{0, 0}, {2, 0}, {2, 2}};
  struct Case {
    const char* what;
    JsPoint2 p;
    int closed;
    double dist;
  } cases[] = {
      {"foot inside two segments", {1, 1}, 0, 1.0},
      {"no foot inside: the nearest point", {3, -1}, 0, std::sqrt(2.0)},
      {"open: the closing segment not used", {0.5, 1.5}, 0, 1.5},
      {"closed: the closing segment used", {0.5, 1.5}, 1, std::sqrt(0.5)},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PolylinePtDist2(c.p, poly, c.closed), c.dist) << c.what;
  // An empty polyline answers with a huge distance, so it loses any search for the nearest.
  EXPECT_EQ(PolylinePtDist2({0, 0}, {}, 0), 1e20);
  // A single point has no segment of any length, even when closed, so the plain distance counts: 3
  // across and 4 up make 5.
  EXPECT_EQ(PolylinePtDist2({1, 0}, {{4, 4}}, 1), 5.0);
}

}  // namespace
