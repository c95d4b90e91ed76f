// Chamfer dimensions and notes: the readable text angle, horizontal text
// clearing the text-above flag, the note types' leaders, landings,
// terminators and text points, the edge of type 75, the lengths through
// the linear builders and the points a member needs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "DmArcEvalFixture.h"
#include "dimcalc/DmChamferDim.h"
#include "dimcalc/DmExtLn.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

class Chamfer : public DmArcEval {
 protected:
  void SetUp() override {
    DmArcEval::SetUp();
    attr.txtAlign = 2;
    attr.bentLeader = 0;
    attr.flagBits = 0;
  }
  // A note of `type`: the edge (0,0)-(4,4), the leader from p2 to p3; its
  // text left where the builder put it (evaluation mode 0).
  void Note(int type, JsPoint2 p2, JsPoint2 p3) { Dim(type, {{0, 0}, {4, 4}, p2, p3}, 0.0, 0.0, 0.0, 0); }
};

TEST_F(Chamfer, TheReadableAngle) {
  struct Case {
    int orient;
    double a, t;
  } cases[] = {
      {2, kPi / 2, kPi / 2},       {3, kPi / 2, 3 * kPi / 2},   {0, kPi / 2, 0.0}, {2, 3 * kPi / 2, kPi / 2},
      {0, 100 * kDeg, 280 * kDeg}, {0, 200 * kDeg, 20 * kDeg},  {0, kPi, 0.0},     {5, kPi / 2, 0.0},
      {0, 30 * kDeg, 30 * kDeg},   {0, 300 * kDeg, 300 * kDeg},
  };
  for (const Case& c : cases) {
    attr.txtPosMode = c.orient;
    EXPECT_NEAR(dmChamferTextAng(&attr, c.a), c.t, 1e-12) << c.orient << " " << c.a;
  }
}

TEST_F(Chamfer, AVerticalLeaderNoteFollowsTheOrientation) {
  for (auto [orient, t] : {std::pair{2, kPi / 2}, {3, 3 * kPi / 2}, {0, 0.0}}) {
    attr.txtPosMode = orient;
    Note(30, {2, 2}, {2, 30});
    ASSERT_EQ(Run(dmEvalChamferDim), 0);
    EXPECT_NEAR(work.text1.angle, t, 1e-12) << orient;
    EXPECT_EQ(Line(0).words[kDmLineFlag], 1);
    EXPECT_EQ(Term(0).visible, 1);
  }
}

TEST_F(Chamfer, HorizontalTextClearsTheTextAboveFlagAndLands) {
  attr.txtPosMode = 1;
  attr.txtOffset = 1;
  attr.bentLeader = 1;
  attr.bentLen = 3.0;
  attr.flagBits = 2;
  Note(30, {2, 2}, {30, 20});
  ASSERT_EQ(Run(dmEvalChamferDim), 0);
  EXPECT_EQ(used.txtOffset, 0);
  EXPECT_EQ(work.text1.angle, 0.0);
  const JsDmLine& land = Line(kDmSlotLanding);
  ASSERT_EQ(land.words[kDmLineFlag], 1);
  EXPECT_EQ(land.y1, land.y2);
  EXPECT_LT(land.x2, land.x1);  // towards the leader's start
  // The leader ends where the landing starts from the leader's side.
  EXPECT_DOUBLE_EQ(Line(0).x2, land.x2);
  EXPECT_DOUBLE_EQ(Line(0).y2, land.y2);
  EXPECT_EQ(Crit(7).visible, 1);
  EXPECT_EQ(Crit(7).code, 22);
  EXPECT_EQ(Crit(7).index, 3);
  EXPECT_EQ(Crit(7).flag, 1);
  EXPECT_EQ(Crit(7).x, land.x2);
  const auto& dot = static_cast<const JsDmCircle*>(work.shapes.data)[0];
  EXPECT_EQ(dot.visible, 1);
  EXPECT_EQ(dot.radius, 1.0);
  EXPECT_EQ(dot.cx, land.x2);
}

TEST_F(Chamfer, ALeaderMissingTheTextBoxIsNotDrawn) {
  // The text box of the value centred on P2 itself: the line from P2 to
  // its shifted text point has no length.
  attr.txtAlign = 2;
  Note(30, {2, 2}, {2, 2});
  ASSERT_EQ(Run(dmEvalChamferDim), 0);
  EXPECT_EQ(Line(0).words[kDmLineFlag], 0);
}

TEST_F(Chamfer, TypeSeventyFiveDrawsTheEdge) {
  Note(75, {2, 2}, {20, 20});
  ASSERT_EQ(Run(dmEvalChamferDim), 0);
  EXPECT_EQ(Line(4).x1, 0.0);
  EXPECT_EQ(Line(4).y1, 0.0);
  EXPECT_EQ(Line(4).x2, 4.0);
  EXPECT_EQ(Line(4).y2, 4.0);
  EXPECT_EQ(Line(4).words[kDmLineFlag], 1);
}

TEST_F(Chamfer, AFootNoteHasNoTerminatorAndKeepsItsLeader) {
  attr.suppTrm1 = 1;
  Note(83, {1, 1}, {0, 10});
  ASSERT_EQ(Run(dmEvalChamferDim), 0);
  EXPECT_EQ(Term(0).visible, 0);
  EXPECT_EQ(Term(0).type, 0);  // never built
  EXPECT_EQ(Line(0).words[kDmLineFlag], 1);
  EXPECT_EQ(Line(0).x1, 1.0);  // no pull-back
  EXPECT_EQ(Line(0).y1, 1.0);
}

TEST_F(Chamfer, AFootNoteOnAnEdgeWithoutLengthFails) {
  Dim(83, {{1, 1}, {1, 1}, {1, 1}, {0, 10}}, 0.0, 0.0, 0.0);
  EXPECT_EQ(Run(dmEvalChamferDim), 1);
}

TEST_F(Chamfer, ANoteAlongWhoseStartLiesOnTheTextLinePutsItsTextThere) {
  // P3 (10, 10) with the edge's direction: P2 (2, 2) lies on that line,
  // the leader has no length and the text stays level.
  Note(80, {2, 2}, {10, 10});
  ASSERT_EQ(Run(dmEvalChamferDim), 0);
  const double t = work.text1.angle;
  EXPECT_EQ(t, 0.0);
  const double cx = work.text1.x + std::cos(t) * work.text1.width / 2 - std::sin(t) * work.text1.height / 2;
  const double cy = work.text1.y + std::sin(t) * work.text1.width / 2 + std::cos(t) * work.text1.height / 2;
  EXPECT_NEAR(cx, 2.0, 1e-12);
  EXPECT_NEAR(cy, 2.0, 1e-12);
}

TEST_F(Chamfer, TheLengthsAreLinearDimensions) {
  struct Case {
    int type;
    double value;
  } cases[] = {{27, 3.0}, {28, 4.0}, {29, 5.0}};
  for (const Case& c : cases) {
    Dim(c.type, {{0, 0}, {3, 4}, {0, 0}, {10, 10}}, 0.0, 0.0, 0.0);
    ASSERT_EQ(Run(dmEvalChamferDim), 0) << c.type;
    EXPECT_DOUBLE_EQ(Value(), c.value);
    EXPECT_EQ(Line(0).words[kDmLineFlag], 1);
  }
}

TEST_F(Chamfer, TheFirstMemberOfASetIsHorizontalTheSecondVertical) {
  Dim(26, {{0, 0}, {3, 4}, {0, 0}, {10, 10}}, 0.0, 0.0, 0.0);
  ASSERT_EQ(Run(dmEvalChamferDim), 0);
  EXPECT_DOUBLE_EQ(Value(), 3.0);
}

TEST_F(Chamfer, TooFewPointsFail) {
  Dim(26, {{0, 0}, {4, 4}, {2, 2}}, 0.0, 0.0, 0.0);
  EXPECT_EQ(Run(dmEvalChamferDim), 1);
}

}  // namespace
