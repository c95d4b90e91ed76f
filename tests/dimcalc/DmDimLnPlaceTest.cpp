// The dimension line of coincident feet: the line towards the text, its
// outside pieces kept out of the text box, the terminators, the text at
// the middle, beyond the point, at its given point or lifted, and its
// origin.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DmLinFixture.h"
#include "dimcalc/DmDimLnPlace.h"
#include "dimcalc/DmTerm.h"
#include "dimeval/YeDimenVars.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBarb = 2 * kDmTermTan7_5;  // half the width of a size-2 arrow

class DimLnPlace : public DmLinWork {
 protected:
  void SetUp() override {
    DmLinWork::SetUp();
    attr.trmType1 = attr.trmType2 = 1;  // arrows: no shortening, extension 2
    attr.trmSize1 = attr.trmSize2 = 2.0;
    attr.dimlnLen = 1.0;  // the extension 1 + 2
    Room();
    Text(4, 2);
  }
  int Place(JsPoint2 given, double angle = 0.0) {
    place.given = given;
    const JsPoint2 p{0, 0};
    return dmDimLnTextPlace(&attr, &p, &p, &place, angle, &work);
  }
  JsDmLnText place{};
};

TEST_F(DimLnPlace, TheTextGoesBeyondThePointClearOfItsTerminator) {
  ASSERT_EQ(Place({10, 0}), 0);
  // Beyond by the shortening 0, the extension 3 and half the width.
  EXPECT_EQ(place.text.u, 5.0);
  EXPECT_EQ(place.text.v, 0.0);
  EXPECT_EQ(work.text1.x, 3.0);
  EXPECT_EQ(work.text1.y, -1.0);
  EXPECT_EQ(work.text1.angle, 0.0);
  EXPECT_EQ(Line(0).flag, 0);
  EXPECT_EQ(Line(1), (DmSeg{0, 0, -3, 0, 1}));
  EXPECT_EQ(Line(2), (DmSeg{0, 0, 3, 0, 1}));
  // The arrows point into the point: the first from behind, the second
  // from the text's side.
  EXPECT_EQ(Term(0).visible, 1);
  EXPECT_EQ(DmRound(Term(0).pts[0].u), -2.0);
  EXPECT_EQ(DmRound(Term(0).pts[0].v), DmRound(kBarb));
  EXPECT_EQ(DmRound(Term(1).pts[0].u), 2.0);
  EXPECT_EQ(DmRound(Term(1).pts[0].v), DmRound(-kBarb));
  EXPECT_EQ(place.isMoved, 1);
  EXPECT_EQ(place.anchor.u, 3.0);
  // Once moved, the text follows its moved point, not a new given one.
  ASSERT_EQ(Place({-10, 0}), 0);
  EXPECT_EQ(place.text.u, 5.0);
}

TEST_F(DimLnPlace, PieceEndsInsideTheTextBoxMoveToItsEdge) {
  attr.lnrAux = 1;  // the text stays at the middle: on the point
  ASSERT_EQ(Place({10, 0}), 0);
  EXPECT_EQ(place.text.u, 0.0);
  EXPECT_EQ(Line(1), (DmSeg{-2, 0, -3, 0, 1}));
  EXPECT_EQ(Line(2), (DmSeg{2, 0, 3, 0, 1}));
  EXPECT_EQ(work.text1.x, -2.0);
}

TEST_F(DimLnPlace, AGivenPointOrALiftedTextPlacesTheText) {
  attr.txtPosFlag = 1;
  ASSERT_EQ(Place({10, 4}), 0);
  EXPECT_EQ(work.text1.x, 8.0);
  EXPECT_EQ(work.text1.y, 3.0);
  // The pieces run along the direction of the text point.
  const double a = std::atan2(4.0, 10.0);
  EXPECT_EQ(Line(1), (DmSeg{0, 0, DmRound(-3 * std::cos(a)), DmRound(-3 * std::sin(a)), 1}));
  // Lifted by |1| + h / 2 over a line through (10, 0), beyond the point.
  attr.txtPosFlag = 0;
  attr.txtOffset = 1;
  attr.aboveDimln = 1.0;
  place = JsDmLnText{};
  ASSERT_EQ(Place({10, 2}), 0);
  EXPECT_EQ(DmRound(place.text.u), 5.0);
  EXPECT_EQ(DmRound(place.text.v), 2.0);
  EXPECT_EQ(Line(2), (DmSeg{0, 0, 3, 0, 1}));
  // A negative offset sets the text below its line.
  attr.aboveDimln = -1.0;
  place = JsDmLnText{};
  ASSERT_EQ(Place({10, -2}), 0);
  EXPECT_EQ(DmRound(place.text.v), -2.0);
}

TEST_F(DimLnPlace, SuppressionsHideWhatTheyName) {
  attr.suppTrm2 = 1;
  ASSERT_EQ(Place({10, 0}), 0);
  EXPECT_EQ(Line(1).flag, 1);
  EXPECT_EQ(Line(2).flag, 0);
  EXPECT_EQ(Term(1).visible, 0);
  EXPECT_EQ(Term(1).type, 1);
  EXPECT_EQ(Term(0).visible, 1);
  // No outside line: no pieces, and the text counts as not moved.
  attr.suppTrm2 = 0;
  attr.suppOdLine = 1;
  place = JsDmLnText{};
  ASSERT_EQ(Place({10, 0}), 0);
  EXPECT_EQ(Line(1), (DmSeg{0, 0, 0, 0, 0}));
  EXPECT_EQ(Line(2), (DmSeg{0, 0, 0, 0, 0}));
  EXPECT_EQ(place.isMoved, 0);
  EXPECT_EQ(Term(1).visible, 1);
}

TEST_F(DimLnPlace, TheLeaderAlignmentMovesTheTextUnlessSwitchedOff) {
  work.text1.lowerMargin = 0.5;
  attr.txtAlign = 1;
  ASSERT_EQ(Place({10, 0}), 0);
  EXPECT_EQ(work.text1.y, -1.5);  // down by 1 - 0.5
  dmPriVarsGet(nullptr)->leaderAlignOff = 1;
  place = JsDmLnText{};
  ASSERT_EQ(Place({10, 0}), 0);
  EXPECT_EQ(work.text1.y, -1.0);
  dmPriVarsGet(nullptr)->leaderAlignOff = 0;
  attr.txtPosFlag = 1;  // a text at its given point stays there
  ASSERT_EQ(Place({10, 0}), 0);
  EXPECT_EQ(work.text1.y, -1.0);
}

TEST_F(DimLnPlace, TextAnglesAreNormalised) {
  struct Case {
    double in, want;
  };
  const Case cases[] = {{-kPi / 2, 3 * kPi / 2}, {2 * kPi + 1e-9, 0.0}, {4 * kPi + 1.0, 1.0}, {-1e-9, 0.0}};
  for (const Case& c : cases) {
    place = JsDmLnText{};
    ASSERT_EQ(Place({10, 0}, c.in), 0);
    EXPECT_EQ(DmRound(work.text1.angle), DmRound(c.want)) << c.in;
  }
  ASSERT_EQ(Place({10, 0}, 1e300), 0);
  EXPECT_GE(work.text1.angle, 0.0);
  EXPECT_LT(work.text1.angle, 2 * kPi);
}

TEST_F(DimLnPlace, ATextOnThePointGivesTheLineNoDirection) {
  ASSERT_EQ(Place({0, 0}), 0);
  EXPECT_EQ(place.text.u, 5.0);
  EXPECT_EQ(Line(2), (DmSeg{0, 0, 3, 0, 1}));
}

TEST_F(DimLnPlace, BadArgumentsAndShortListsFail) {
  const JsPoint2 p{0, 0};
  EXPECT_EQ(dmDimLnTextPlace(nullptr, &p, &p, &place, 0.0, &work), 1);
  EXPECT_EQ(dmDimLnTextPlace(&attr, &p, &p, nullptr, 0.0, &work), 1);
  work.lines.count = 2;
  EXPECT_EQ(Place({10, 0}), 1);
  work.lines.count = 6;
  work.terms.count = 1;
  EXPECT_EQ(Place({10, 0}), 1);
}

}  // namespace
