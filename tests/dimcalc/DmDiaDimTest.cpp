// The diameter dimension (44) and the centre mark (66): values, the line
// through the centre with its terminators inside or outside, the centre
// mark or its line, the lists; the centre mark's sign, scale and append.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "DmArcEvalFixture.h"
#include "dimcalc/DmCtrMark.h"
#include "dimcalc/DmDiaDim.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimeval/JsDimOut.h"

namespace {

constexpr double kPi = std::numbers::pi;

class DiaDim : public DmArcEval {
 protected:
  const JsDmLine& Ctr(int i) const { return static_cast<const JsDmLine*>(work.ctrLines.data)[i]; }
};

TEST_F(DiaDim, TheValueIsTwiceTheRadiusOfEitherSign) {
  ASSERT_EQ(dmAttrSet(1, &attr), 0);
  for (double r : {10.0, -10.0}) {
    Dim(44, {{0, 0}, {20, 0}}, r, 0.0, 2 * kPi);
    ASSERT_EQ(Run(dmEvalDiaDim), 0);
    EXPECT_EQ(Value(), 20.0);
    EXPECT_NEAR(Line(0).x1, 6.93676, 1e-5);
    EXPECT_NEAR(Line(0).x2, -6.93676, 1e-5);
    EXPECT_EQ(Line(0).y1, 0.0);
    EXPECT_EQ(Line(0).words[kDmLineFlag], 1);
    EXPECT_EQ(Term(0).visible, 1);
    EXPECT_EQ(Term(1).visible, 1);
    EXPECT_EQ(work.lines.count, 4);
    EXPECT_EQ(work.arcs.count, 2);
    EXPECT_EQ(work.terms.count, 2);
    EXPECT_EQ(work.crits.count, 16);
    EXPECT_EQ(work.lines.capacity, 5);
  }
}

TEST_F(DiaDim, FlippedTerminatorsStandOutsideWithTheCentreMark) {
  ASSERT_EQ(dmAttrSet(1, &attr), 0);
  attr.dimlnFlip = 1;
  Dim(44, {{0, 0}, {20, 0}}, 10.0, 0.0, 2 * kPi);
  ASSERT_EQ(Run(dmEvalDiaDim), 0);
  EXPECT_EQ(Line(0).words[kDmLineFlag], 0);  // no line inside
  EXPECT_EQ(Line(1).words[kDmLineFlag], 1);  // the tail beyond E1
  EXPECT_GT(Line(1).x1, 10.0);
  EXPECT_EQ(Line(2).words[kDmLineFlag], 1);  // and beyond E2
  EXPECT_LT(Line(2).x1, -10.0);
  EXPECT_EQ(Term(1).visible, 1);
  ASSERT_EQ(attr.showCenMark, 1);
  EXPECT_NEAR(Ctr(0).x1, -2.127267018, 1e-9);
  EXPECT_NEAR(Ctr(0).x2, 2.127267018, 1e-9);
  EXPECT_NEAR(Ctr(1).y1, -2.127267018, 1e-9);
  EXPECT_NEAR(Ctr(1).y2, 2.127267018, 1e-9);
  EXPECT_EQ(used.gapLen, attr.gapLen);  // the gap put back
}

TEST_F(DiaDim, WithoutTheCentreMarkAHorizontalLineOfTheMarkSize) {
  ASSERT_EQ(dmAttrSet(2, &attr), 0);
  attr.showCenMark = 0;
  Dim(44, {{0, 0}, {20, 0}}, 10.0, 0.0, 2 * kPi);
  ASSERT_EQ(Run(dmEvalDiaDim), 0);
  EXPECT_EQ(Ctr(0).y1, 0.0);
  EXPECT_EQ(Ctr(0).y2, 0.0);
  EXPECT_NEAR(Ctr(0).x2 - Ctr(0).x1, 4.254534036, 1e-9);
  EXPECT_EQ(Ctr(0).words[kDmLineFlag], 1);
}

TEST_F(DiaDim, ASmallCircleTakesItsTerminatorsOutside) {
  Dim(44, {{0, 0}, {5, 0}}, 0.5, 0.0, 2 * kPi);
  attr.dimlnLen = 1.0;
  Member().attr = attr;
  ASSERT_EQ(Run(dmEvalDiaDim), 0);
  EXPECT_EQ(Line(0).words[kDmLineFlag], 0);
  EXPECT_EQ(Line(1).words[kDmLineFlag], 1);
  EXPECT_EQ(Line(2).words[kDmLineFlag], 0);  // nothing beyond E2 unflipped
  EXPECT_EQ(Term(1).visible, 0);
  EXPECT_EQ(Crit(3).code, 15);
}

TEST_F(DiaDim, TooFewPointsFail) {
  Dim(44, {{0, 0}}, 10.0, 0.0, 2 * kPi);
  EXPECT_EQ(Run(dmEvalDiaDim), 1);
}

class CtrMarkDim : public DiaDim {};

TEST_F(CtrMarkDim, ANegativeRadiusDrawsTheMarkOfItsAbsoluteValue) {
  attr.cenMarkType = 2;
  attr.cenMarkSize = 4.0;
  attr.gapLen = 1.0;
  attr.overrun = 2.0;
  std::vector<JsDmLine> first;
  for (double r : {5.0, -5.0}) {
    Dim(66, {{1, 1}}, r, 0.0, 0.0);
    ASSERT_EQ(Run(dmEvalCtrMark), 0);
    ASSERT_EQ(work.ctrLines.count, 6);
    EXPECT_EQ(work.crits.count, 4);
    const auto* l = static_cast<const JsDmLine*>(work.ctrLines.data);
    if (first.empty()) {
      first.assign(l, l + 6);
      continue;
    }
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(l[i].x1, first[i].x1);
      EXPECT_EQ(l[i].x2, first[i].x2);
      EXPECT_EQ(l[i].y1, first[i].y1);
      EXPECT_EQ(l[i].y2, first[i].y2);
    }
  }
  // The arm reaches past the circle: 1 + 1 + (2 + 5 - 2 - 1) on from the centre.
  EXPECT_DOUBLE_EQ(first[3].x2, 1.0 + 2.0 + 1.0 + 4.0);
}

TEST_F(CtrMarkDim, AViewScaleScalesTheCross) {
  attr.cenMarkType = 1;
  attr.cenMarkSize = 4.0;
  Dim(66, {{0, 0}}, 5.0, 0.0, 0.0);
  info.viewScale = 2.0;
  info.flags[kDmInfoCenMark] = 1;
  ASSERT_EQ(Run(dmEvalCtrMark), 0);
  EXPECT_EQ(Ctr(0).x1, -4.0);
  EXPECT_EQ(Ctr(0).x2, 4.0);
  EXPECT_EQ(Ctr(1).y1, -4.0);
  EXPECT_EQ(Ctr(1).y2, 4.0);
}

TEST_F(CtrMarkDim, InteractiveModeStillAppendsItsGroupToTheOutput) {
  attr.cenMarkType = 1;
  attr.cenMarkSize = 4.0;
  Dim(66, {{0, 0}}, 5.0, 0.0, 0.0, 1);
  JsDimOut out{};
  ASSERT_EQ(dmEvalDimByType(&info, &attr, &out), 0);
  EXPECT_EQ(out.ctrLines.count, 3);  // each group with its end slot
  EXPECT_EQ(out.crits.count, 5);
  ASSERT_EQ(dmEvalDimByType(&info, &attr, &out), 0);
  EXPECT_EQ(out.ctrLines.count, 6);
  EXPECT_EQ(out.crits.count, 10);
  EXPECT_EQ(Pv().chainOut.ctrLines.count, 0);
  dmFreeDimOut(&out);
}

TEST_F(CtrMarkDim, AMemberWithoutPointsFails) {
  Dim(66, {}, 5.0, 0.0, 0.0);
  EXPECT_EQ(Run(dmEvalCtrMark), 1);
}

}  // namespace
