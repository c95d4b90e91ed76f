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
#include "dimcalc/DmTerm.h"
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

// The text's centre from its bundle: the origin plus the half box turned
// by the text angle.
JsPoint2 TextCentre(const JsDimTextBndl& b) {
  const double c = std::cos(b.angle), s = std::sin(b.angle);
  return {b.x + c * b.width / 2.0 - s * b.height / 2.0, b.y + s * b.width / 2.0 + c * b.height / 2.0};
}

// The text's offset off the line: |Above_DimLin| x Scale + H/2 - its lift.
double AboveGap(const JsDimAttr& a, const JsDimTextBndl& b) {
  return std::fabs(a.aboveDimln) * a.scale + b.height / 2.0 - b.groupOffset;
}

TEST_F(DiaDim, ATextSetOffTheLineSitsOverTheCentreAndTheLineStaysWhole) {
  // The text point anywhere outside: with the terminators inside the text
  // goes over the centre, set off across its angle, clear of the line.
  struct Case {
    JsPoint2 at;
    double angle;  // the text's angle, the line's direction
  };
  for (const Case& k : {Case{{20, 0}, 0.0}, Case{{14, 14}, kPi / 4}, Case{{-14, 14}, 7 * kPi / 4}}) {
    SCOPED_TRACE(k.at.u);
    attr.txtOffset = 1;
    attr.aboveDimln = 1.5;
    Dim(44, {{0, 0}, k.at}, 10.0, 0.0, 2 * kPi);
    ASSERT_EQ(Run(dmEvalDiaDim), 0);
    const JsDimTextBndl& b = work.text1;
    ASSERT_GT(b.width, 0.0);
    EXPECT_NEAR(b.angle, k.angle, 1e-12);
    const double o = AboveGap(used, b);
    const JsPoint2 m = TextCentre(b);
    EXPECT_NEAR(m.u, -o * std::sin(k.angle), 1e-12);
    EXPECT_NEAR(m.v, o * std::cos(k.angle), 1e-12);
    EXPECT_EQ(Line(0).words[kDmLineFlag], 1);  // not broken: the text is off it
    EXPECT_EQ(Line(1).words[kDmLineFlag], 0);
    EXPECT_EQ(Line(2).words[kDmLineFlag], 0);
  }
  // The line itself for the first case: the diameter less the pull-backs
  // of the two arrows, 0.5 each.
  attr.txtOffset = 1;
  Dim(44, {{0, 0}, {20, 0}}, 10.0, 0.0, 2 * kPi);
  ASSERT_EQ(Run(dmEvalDiaDim), 0);
  EXPECT_DOUBLE_EQ(Line(0).x1, 9.5);
  EXPECT_DOUBLE_EQ(Line(0).x2, -9.5);
  EXPECT_EQ(Line(0).y1, 0.0);
  EXPECT_EQ(Line(0).y2, 0.0);
}

TEST_F(DiaDim, ATextOnTheLineInsideBreaksItWhenBothCrossingsLieOnIt) {
  attr.txtAlign = 2;  // centred on the line
  Dim(44, {{0, 0}, {1, 0}}, 10.0, 0.0, 2 * kPi);
  ASSERT_EQ(Run(dmEvalDiaDim), 0);
  const JsDimTextBndl& b = work.text1;
  ASSERT_GT(b.width, 0.0);
  ASSERT_LT(1.0 + b.width / 2.0, 9.5);  // the box within the line
  EXPECT_EQ(Line(0).words[kDmLineFlag], 0);
  EXPECT_EQ(Line(1).words[kDmLineFlag], 1);
  EXPECT_DOUBLE_EQ(Line(1).x1, 9.5);
  EXPECT_DOUBLE_EQ(Line(1).x2, 1.0 + b.width / 2.0);
  EXPECT_EQ(Line(2).words[kDmLineFlag], 1);
  EXPECT_DOUBLE_EQ(Line(2).x1, 1.0 - b.width / 2.0);
  EXPECT_DOUBLE_EQ(Line(2).x2, -9.5);
  EXPECT_EQ(Line(1).y1, 0.0);
  EXPECT_EQ(Line(2).y2, 0.0);
  EXPECT_EQ(Crit(5).code, 0);  // the text is inside: no end point of line 2
  // The text over the line's end at E1: one crossing beyond it, the line
  // stays whole.
  const double past = 9.5 - b.width / 2.0 + 0.25;
  Dim(44, {{0, 0}, {past, 0}}, 10.0, 0.0, 2 * kPi);
  ASSERT_EQ(Run(dmEvalDiaDim), 0);
  EXPECT_EQ(Line(0).words[kDmLineFlag], 1);
  EXPECT_DOUBLE_EQ(Line(0).x1, 9.5);
  EXPECT_DOUBLE_EQ(Line(0).x2, -9.5);
  EXPECT_EQ(Line(1).words[kDmLineFlag], 0);
  EXPECT_EQ(Line(2).words[kDmLineFlag], 0);
}

TEST_F(DiaDim, ATextSetOffOutsideFollowsTheTailWhichRunsUnderIt) {
  // Terminators outside (a circle of 1 against lines of 1): the text just
  // past the tail beyond E1, set off across it; the tail runs on under
  // the text's whole width.
  attr.txtOffset = 1;
  attr.dimlnLen = 1.0;
  Dim(44, {{0, 0}, {5, 0}}, 0.5, 0.0, 2 * kPi);
  ASSERT_EQ(Run(dmEvalDiaDim), 0);
  const JsDimTextBndl& b = work.text1;
  double pull = 0.0, tail = 0.0;
  ASSERT_EQ(dmTermExtLen(&used, 1, &pull, nullptr, nullptr, &tail), 0);
  const JsPoint2 m = TextCentre(b);
  EXPECT_DOUBLE_EQ(m.u, 0.5 + pull + tail + b.width / 2.0);
  EXPECT_NEAR(m.v, AboveGap(used, b), 1e-12);
  EXPECT_EQ(Line(1).words[kDmLineFlag], 1);
  EXPECT_DOUBLE_EQ(Line(1).x1, 0.5 + pull);
  EXPECT_DOUBLE_EQ(Line(1).x2, 0.5 + pull + tail + b.width);
  EXPECT_EQ(Line(2).words[kDmLineFlag], 0);
  EXPECT_EQ(Crit(3).code, 15);
  EXPECT_DOUBLE_EQ(Crit(3).x, Line(1).x2);
}

TEST_F(DiaDim, ATailOutsideStopsAtATextOnTheLineBeyondIt) {
  // Terminators outside (both tails drawn with DimLin_Flip), the text on
  // the line well past the tail, on either side of the centre: the tail
  // towards it runs on to the text's near side and no further.
  attr.txtAlign = 2;
  attr.dimlnLen = 1.0;
  attr.dimlnFlip = 1;
  for (const double x : {20.0, -20.0}) {
    SCOPED_TRACE(x);
    Dim(44, {{0, 0}, {x, 0}}, 0.5, 0.0, 2 * kPi);
    ASSERT_EQ(Run(dmEvalDiaDim), 0);
    const double w = work.text1.width;
    double pull = 0.0, tail = 0.0;
    ASSERT_EQ(dmTermExtLen(&used, 1, &pull, nullptr, nullptr, &tail), 0);
    ASSERT_GT(20.0 - w / 2.0, 0.5 + pull + tail);
    // E1 lies towards the text point: line 1 carries the line to the text,
    // line 2 keeps its tail.
    const double sgn = x > 0 ? 1.0 : -1.0;
    EXPECT_EQ(Line(1).words[kDmLineFlag], 1);
    EXPECT_DOUBLE_EQ(Line(1).x1, sgn * (0.5 + pull));
    EXPECT_NEAR(Line(1).x2, sgn * (20.0 - w / 2.0), 1e-12);
    EXPECT_EQ(Line(2).words[kDmLineFlag], 1);
    EXPECT_DOUBLE_EQ(Line(2).x1, -sgn * (0.5 + pull));
    EXPECT_NEAR(Line(2).x2, -sgn * (0.5 + pull + tail), 1e-12);
  }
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
