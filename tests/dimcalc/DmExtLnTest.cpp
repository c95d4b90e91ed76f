// Extension lines: where the dimension line lies (the spacing snap, a text
// above it, the leader alignment), each line's gap, overrun, breaks and
// oblique angle, and the landing of a bent leader.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DmLinFixture.h"
#include "dimcalc/DmExtLn.h"
#include "dimeval/YeDimenVars.h"

namespace {

constexpr double kPi = std::numbers::pi;

class ExtLn : public DmLinWork {
 protected:
  // A horizontal dimension from (0, 0) to p2 through loc: the feet's y.
  int Pair(JsPoint2 p2, JsPoint2 loc, const JsDmBreaks* br = nullptr) {
    const JsPoint2 p1{0.0, 0.0};
    return dmExtLnPairMk(&attr, &p1, &p2, &loc, br, 0.0, 0.0, &work, &f1, &f2);
  }
  JsPoint2 f1{}, f2{};
};

TEST_F(ExtLn, TheLocationSnapsToWholeSpacingsFromTheLowerPoint) {
  struct Case {
    double spacing, scale, p2y, locY;
    int kept;
    double want;
  };
  const Case cases[] = {
      {10, 1, 0, 13, 0, 20},    // 13 above the lower point: two spacings
      {10, 1, 0, -13, 0, -20},  // below it
      {10, 1, 4, 13, 0, 20},    // the lower point is the base
      {10, 1, -4, 13, 0, 16},   // 17 above -4: two spacings from it
      {10, 2, 0, 25, 0, 40},    // the spacing takes the scale
      {10, 1, 0, 20, 0, 20},    // on the grid already
      {10, 1, 0, 13, 1, 13},    // a kept location does not snap
      {0, 1, 0, 13, 0, 13},     // no spacing: no snap
      {-10, 1, 0, 13, 0, 13},   // nor a negative one
  };
  for (const Case& c : cases) {
    Room();
    attr.defSpaceFlag = 1;
    attr.baselnSpacing = c.spacing;
    attr.scale = c.scale;
    attr.txtPosFlag = c.kept;
    ASSERT_EQ(Pair({30, c.p2y}, {15, c.locY}), 0);
    EXPECT_EQ(DmRound(f1.v), c.want) << c.spacing << " " << c.p2y << " " << c.locY;
    EXPECT_EQ(DmRound(f2.v), c.want);
    EXPECT_EQ(DmRound(f1.u), 0.0);
    EXPECT_EQ(DmRound(f2.u), 30.0);
  }
  // Without the flag the location stays.
  Room();
  attr.defSpaceFlag = 0;
  attr.baselnSpacing = 10;
  ASSERT_EQ(Pair({30, 0}, {15, 13}), 0);
  EXPECT_EQ(DmRound(f1.v), 13.0);
}

TEST_F(ExtLn, LinesRunFromTheGapToTheOverrunOnEitherSide) {
  Room();
  attr.gapLen = 1.0;
  attr.overrun = 2.0;
  attr.scale = 1.5;
  ASSERT_EQ(Pair({30, 0}, {15, 10}), 0);
  EXPECT_EQ(Line(4), (DmSeg{0, 1.5, 0, 13, 1}));
  EXPECT_EQ(Line(5), (DmSeg{30, 1.5, 30, 13, 1}));
  EXPECT_EQ(DmRound(f2.u), 30.0);
  EXPECT_EQ(DmRound(f2.v), 10.0);
  // Below the points the lines run down; a suppressed line keeps flag 0.
  Room();
  attr.suppLn2 = 1;
  ASSERT_EQ(Pair({30, 0}, {15, -10}), 0);
  EXPECT_EQ(Line(4), (DmSeg{0, -1.5, 0, -13, 1}));
  EXPECT_EQ(Line(5), (DmSeg{30, -1.5, 30, -13, 0}));
  // The grips: each line's start and end.
  EXPECT_EQ(DmRound(Crit(8).y), -1.5);
  EXPECT_EQ(DmRound(Crit(9).y), -13.0);
  EXPECT_EQ(DmRound(Crit(10).x), 30.0);
  EXPECT_EQ(Crit(10).visible, 0);
  EXPECT_EQ(DmRound(Crit(11).y), -13.0);
}

TEST_F(ExtLn, BreaksCutTheLineOnlyWhereTheyLieOnIt) {
  attr.gapLen = 1.0;
  attr.overrun = 2.0;
  // Line 1: one pair on it; line 2: one pair past its end and one on it.
  const JsPoint2 pts[] = {{0, 4}, {0, 6}, {30, 20}, {30, 22}, {30, 3}, {30, 5}};
  const JsDmBreaks br{1, 2, pts};
  Room(1, 2);
  ASSERT_EQ(Pair({30, 0}, {15, 10}, &br), 0);
  EXPECT_EQ(Line(4), (DmSeg{0, 1, 0, 4, 1}));
  EXPECT_EQ(Line(5), (DmSeg{0, 6, 0, 12, 1}));
  // Line 2 starts at a + 5 = 6: the pair at (30, 3) cuts it, the other
  // leaves its slot empty.
  EXPECT_EQ(Line(6), (DmSeg{30, 1, 30, 3, 1}));
  EXPECT_EQ(Line(7), (DmSeg{30, 5, 30, 12, 1}));
  EXPECT_EQ(Line(8), (DmSeg{0, 0, 0, 0, 0}));
  // Line 2's grips from a + 10 = 11.
  EXPECT_EQ(DmRound(Crit(11).y), 1.0);
  EXPECT_EQ(DmRound(Crit(12).y), 5.0);
  EXPECT_EQ(DmRound(Crit(13).y), 12.0);
  EXPECT_EQ(Crit(14).visible, 0);
  // A pair at parameter 0 or 1 (the point or the foot) leaves the line whole.
  const JsPoint2 edge[] = {{0, 0}, {0, 1}, {30, 10}, {30, 11}};
  const JsDmBreaks br2{1, 1, edge};
  Room(1, 1);
  ASSERT_EQ(Pair({30, 0}, {15, 10}, &br2), 0);
  EXPECT_EQ(Line(4), (DmSeg{0, 1, 0, 12, 1}));
  EXPECT_EQ(Line(5).flag, 0);
  EXPECT_EQ(Line(6), (DmSeg{30, 1, 30, 12, 1}));
}

TEST_F(ExtLn, ATextAboveOrTheLeaderAlignmentMovesTheLine) {
  Text(6, 4);
  work.text1.groupOffset = 0.5;
  work.text1.lowerMargin = 0.5;
  work.text1.upperMargin = 1.0;
  struct Case {
    int offset;
    double above;
    int align, bent, chain;
    double want;
  };
  const Case cases[] = {
      {1, 2, 0, 0, 0, 6.5},    // 10 - (2 + 2 - 0.5)
      {1, -2, 0, 0, 0, 13.5},  // a negative offset: the line above the text
      {0, 0, 1, 0, 0, 11.5},   // alignment 1 adds 2 - 0.5
      {0, 0, 3, 0, 0, 9},      // 3 subtracts 2 - 1
      {0, 0, 2, 0, 0, 10},     // 2 moves nothing
      {0, 0, 1, 1, 0, 10},     // a bent leader takes no alignment
      {0, 0, 1, 0, 1, 10},     // nor a baseline, chain or ordinate member
  };
  for (const Case& c : cases) {
    Room();
    attr.txtOffset = c.offset;
    attr.aboveDimln = c.above;
    attr.txtAlign = c.align;
    attr.bentLeader = c.bent;
    dmPriVarsGet(nullptr)->chainFlag = c.chain;
    ASSERT_EQ(Pair({30, 0}, {15, 10}), 0);
    EXPECT_EQ(DmRound(f1.v), c.want) << c.offset << " " << c.align;
  }
  dmPriVarsGet(nullptr)->chainFlag = 0;
}

TEST_F(ExtLn, AVerticalDimensionSnapsInItsTurnedFrame) {
  Room();
  const JsPoint2 p1{0, 0}, p2{5, 20}, loc{12, 10};
  ASSERT_EQ(dmExtLnPairMk(&attr, &p1, &p2, &loc, nullptr, kPi / 2, 3 * kPi / 2, &work, &f1, &f2), 0);
  EXPECT_EQ(DmRound(f1.u), 12.0);
  EXPECT_EQ(DmRound(f1.v), 0.0);
  EXPECT_EQ(DmRound(f2.u), 12.0);
  EXPECT_EQ(DmRound(f2.v), 20.0);
  EXPECT_EQ(Line(5), (DmSeg{5, 20, 12, 20, 1}));
  // 7 beyond the outer point at x 5: one spacing of 10 from it.
  attr.defSpaceFlag = 1;
  attr.baselnSpacing = 10;
  ASSERT_EQ(dmExtLnPairMk(&attr, &p1, &p2, &loc, nullptr, kPi / 2, 3 * kPi / 2, &work, &f1, &f2), 0);
  EXPECT_EQ(DmRound(f1.u), 15.0);
  EXPECT_EQ(DmRound(f2.u), 15.0);
}

TEST_F(ExtLn, AnObliqueLineMovesItsFootAlongTheDimensionLine) {
  Room();
  attr.extLnAngle = 30.0;
  attr.gapLen = 2.0;
  const JsPoint2 fp{0, 0}, loc{7, 10};
  JsPoint2 foot{};
  ASSERT_EQ(dmExtLnMk(&attr, 1, &fp, &loc, nullptr, 0.0, &work, &foot), 0);
  const double t = std::tan(kPi / 6);
  EXPECT_EQ(DmRound(foot.u), DmRound(-10 * t));
  EXPECT_EQ(DmRound(foot.v), 10.0);
  // The start turned about the feature point by the angle.
  EXPECT_EQ(Line(4).x1, DmRound(-2 * std::sin(kPi / 6)));
  EXPECT_EQ(Line(4).y1, DmRound(2 * std::cos(kPi / 6)));
  // Below the point the foot slides the other way.
  const JsPoint2 below{7, -10};
  ASSERT_EQ(dmExtLnMk(&attr, 1, &fp, &below, nullptr, 0.0, &work, &foot), 0);
  EXPECT_EQ(DmRound(foot.u), DmRound(10 * t));
  EXPECT_EQ(DmRound(foot.v), -10.0);
  // A right angle would run along the dimension line: the line stays straight.
  attr.extLnAngle = 90.0;
  ASSERT_EQ(dmExtLnMk(&attr, 1, &fp, &loc, nullptr, 0.0, &work, &foot), 0);
  EXPECT_EQ(DmRound(foot.u), 0.0);
  EXPECT_EQ(DmRound(foot.v), 10.0);
}

TEST_F(ExtLn, BadArgumentsAndShortListsFail) {
  Room();
  const JsPoint2 fp{0, 0}, loc{0, 10};
  JsPoint2 foot{1, 1};
  EXPECT_EQ(dmExtLnMk(&attr, 3, &fp, &loc, nullptr, 0.0, &work, &foot), 1);
  EXPECT_EQ(dmExtLnMk(nullptr, 1, &fp, &loc, nullptr, 0.0, &work, &foot), 1);
  // Two breaks on line 1 need slots 4 to 6 of a list of 6.
  const JsPoint2 pts[] = {{0, 2}, {0, 3}, {0, 4}, {0, 5}};
  const JsDmBreaks br{2, 0, pts};
  EXPECT_EQ(dmExtLnMk(&attr, 1, &fp, &loc, &br, 0.0, &work, &foot), 1);
  EXPECT_EQ(DmRound(foot.u), 1.0);
  // Break counts beyond any list fail before any slot is read.
  const JsDmBreaks huge{0x7fffffff, 0x7fffffff, pts};
  EXPECT_EQ(dmExtLnMk(&attr, 2, &fp, &loc, &huge, 0.0, &work, &foot), 1);
  // The pair fails with its first line and leaves the feet.
  f1 = f2 = JsPoint2{7, 7};
  EXPECT_EQ(Pair({30, 0}, {15, 10}, &br), 1);
  EXPECT_EQ(DmRound(f1.u), 7.0);
  EXPECT_EQ(DmRound(f2.u), 7.0);
}

class BentLeader : public DmLinWork {
 protected:
  void SetUp() override {
    DmLinWork::SetUp();
    Room();
    Text(6, 2);
    attr.bentLeader = 1;
    attr.bentLen = 5.0;
    attr.trmSize1 = attr.trmSize2 = 1.0;
  }
  // A vertical dimension of length 3 at x 0 from features at x -10.
  int Make(JsPoint2 loc, int side = 0, double rot = 3 * kPi / 2) {
    const JsPoint2 p0{-10, 0}, p1{-10, 3}, foot1{0, 0}, foot2{0, 3};
    return dmBentLeaderMk(side, &attr, &p0, &p1, &loc, kPi / 2, rot, &foot1, &foot2, 0, &end, &work);
  }
  JsPoint2 end{};
};

TEST_F(BentLeader, ATextBeyondAShortLineGetsALanding) {
  // The box cuts 2 of the line; 2 + 1 + 1 > 3.
  ASSERT_EQ(Make({2, 8}), 0);
  EXPECT_EQ(Line(3), (DmSeg{5, 8, 10, 8, 1}));
  EXPECT_EQ(DmRound(end.u), 13.0);
  EXPECT_EQ(DmRound(end.v), 8.0);
  // Away from the features' middle at x -10 when the frame turns by 3 pi /
  // 2, else from the feet's middle at x 0.
  ASSERT_EQ(Make({-2, 8}), 0);
  EXPECT_EQ(Line(3), (DmSeg{1, 8, 6, 8, 1}));
  ASSERT_EQ(Make({-2, 8}, 0, 0.0), 0);
  EXPECT_EQ(Line(3), (DmSeg{-5, 8, -10, 8, 1}));
  EXPECT_EQ(DmRound(end.u), -13.0);
  // Below a text set above the line, by 1 + 1 less the lift 0.5.
  attr.aboveDimln = 1.0;
  work.text1.groupOffset = 0.5;
  ASSERT_EQ(Make({2, 8}, 1), 0);
  EXPECT_EQ(Line(3), (DmSeg{5, 6.5, 10, 6.5, 1}));
}

TEST_F(BentLeader, NoLandingWhereNoneIsNeeded) {
  struct Case {
    JsPoint2 loc;
    int bent;
    double size;
  };
  const Case cases[] = {
      {{2, 1.5}, 1, 1.0},  // the text beside the line, between its ends
      {{2, 8}, 0, 1.0},    // no bent leader
      {{2, 8}, 1, 0.0},    // 2 + 0 + 0 fits in 3
  };
  for (const Case& c : cases) {
    Room();
    attr.bentLeader = c.bent;
    attr.trmSize1 = attr.trmSize2 = c.size;
    ASSERT_EQ(Make(c.loc), 0);
    EXPECT_EQ(Line(3).flag, 0);
    EXPECT_EQ(DmRound(end.u), c.loc.u);
    EXPECT_EQ(DmRound(end.v), c.loc.v);
  }
  // A landing left from an earlier member goes when none is needed.
  attr.trmSize1 = attr.trmSize2 = 1.0;
  ASSERT_EQ(Make({2, 8}), 0);
  ASSERT_EQ(Line(3).flag, 1);
  ASSERT_EQ(Make({2, 1.5}), 0);
  EXPECT_EQ(Line(3), (DmSeg{0, 0, 0, 0, 0}));
  // A list without the landing's slot fails.
  dmWorkFree(1, &work);
  EXPECT_EQ(Make({2, 8}), 1);
}

}  // namespace
