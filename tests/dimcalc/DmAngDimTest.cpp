// The angular dimensions (48, 52, 56, 74) and the arc angle dimension (60):
// the chord and text angles, the value, the lists, the sides kept in modes
// 3 and 4, the order of the sides, the dimension radius of an arc angle
// and the failures.
#include "dimcalc/DmAngDim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "DmArcEvalFixture.h"
#include "dimcalc/DmArcGeom.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

TEST(AngGeom, TheChordAngle) {
  EXPECT_EQ(dmAngChordAng(2.0, 5e-7), 0.0);
  EXPECT_EQ(dmAngChordAng(2.0, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(dmAngChordAng(30.0, 10.0), kPi);  // larger than the diameter
  EXPECT_DOUBLE_EQ(dmAngChordAng(10.0, 10.0), kPi / 3.0);
}

TEST(AngGeom, TheTextAngle) {
  struct Case {
    int code;
    double b, t;
  };
  const Case cases[] = {{1, 100, 0}, {5, 100, 280}, {4, 100, 10}, {2, 100, 10}, {4, 200, 290}, {5, 30, 30}};
  for (const Case& k : cases) EXPECT_NEAR(dmAngTextAng(k.code, k.b * kDeg), k.t * kDeg, 1e-12) << k.code << " " << k.b;
}

class AngDim : public DmArcEval {
 protected:
  int Run() { return DmArcEval::Run(dmAngDimEval); }
};

TEST_F(AngDim, TheValueIsTheAngleInDegrees) {
  // 74: the right angle at (0,0) between (10,0) and (0,10).
  Dim(74, {{10, 0}, {0, 0}, {0, 10}, {7, 7}, {7, 7}}, 0, 0, 0);
  ASSERT_EQ(Run(), 0);
  EXPECT_DOUBLE_EQ(Value(), (kPi / 2.0) * 57.29577951308232);
  // 48: two lines at 0 and 60 degrees through the origin.
  const double c = std::cos(60 * kDeg) * 10, s = std::sin(60 * kDeg) * 10;
  Dim(48, {{0, 0}, {10, 0}, {10, 0}, {0, 0}, {c, s}, {c, s}, {8, 3}, {8, 3}}, 0, 0, 0);
  ASSERT_EQ(Run(), 0);
  EXPECT_NEAR(Value(), 60.0, 1e-9);
  // 52: a line at 45 degrees against the x axis.
  Dim(52, {{0, 0}, {10, 10}, {2, 2}, {12, 4}, {12, 4}}, 0, 0, 0);
  ASSERT_EQ(Run(), 0);
  EXPECT_NEAR(Value(), 45.0, 1e-9);
}

TEST_F(AngDim, TheListsAndTheSidesOfModesThreeAndFour) {
  for (auto [a, b] : {std::pair{0, 0}, {1, 2}}) {
    SCOPED_TRACE(a * 10 + b);
    std::vector<JsPoint2> pts{{10, 0}, {0, 0}, {0, 10}, {7, 7}, {7, 7}};
    for (int i = 0; i < 2 * (a + b); ++i) pts.push_back({50, 50});
    Dim(74, pts, 0, 0, 0, 3, a, b);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(work.lines.count, a + b + 4);
    EXPECT_EQ(work.arcs.count, 3);
    EXPECT_EQ(work.terms.count, 2);
    EXPECT_EQ(work.crits.count, a + b + 10);
    EXPECT_EQ(work.leaders.count, 0);
    const JsDmLine& l0 = Line(0);
    const JsDmLine& l1 = Line(1);
    EXPECT_EQ(l0.words[0] | l0.words[1] | l0.words[2] | l0.words[3], 0);
    EXPECT_EQ(l1.words[0] | l1.words[1] | l1.words[2] | l1.words[3], 0);
    EXPECT_EQ(l0.x1, 10.0);
    EXPECT_EQ(l0.x2, 0.0);
    EXPECT_EQ(l1.x1, 0.0);
    EXPECT_EQ(l1.y2, 10.0);
  }
}

TEST_F(AngDim, ClockwisePointsDrawTheSameArc) {
  Dim(74, {{10, 0}, {0, 0}, {0, 10}, {7, 7}, {7, 7}}, 0, 0, 0);
  ASSERT_EQ(Run(), 0);
  const JsDmArc ccw = Arc(0);
  const JsDmTerm t0 = Term(0), t1 = Term(1);
  Dim(74, {{0, 10}, {0, 0}, {10, 0}, {7, 7}, {7, 7}}, 0, 0, 0);
  ASSERT_EQ(Run(), 0);
  EXPECT_NEAR(Value(), 90.0, 1e-9);
  EXPECT_NEAR(Arc(0).start, ccw.start, 1e-12);
  EXPECT_NEAR(Arc(0).end, ccw.end, 1e-12);
  EXPECT_NEAR(Arc(0).radius, ccw.radius, 1e-12);
  // The terminators of the ends exchange with the sides.
  EXPECT_NEAR(Term(0).pts[0].u, t1.pts[0].u, 1e-9);
  EXPECT_NEAR(Term(1).pts[0].u, t0.pts[0].u, 1e-9);
}

TEST_F(AngDim, TheArcIsSplitAroundATextOnIt) {
  Dim(74, {{10, 0}, {0, 0}, {0, 10}, {7, 7}, {7, 7}}, 0, 0, 0);
  ASSERT_EQ(Run(), 0);
  ASSERT_GT(work.text1.width, 0.0);
  // The text stands on the bisector: the gap lies about 45 degrees.
  const JsDmArc a0 = Arc(0), a1 = Arc(1);
  EXPECT_EQ(a0.visible, kDmElemShown);
  EXPECT_EQ(a1.visible, kDmElemShown);
  EXPECT_EQ(a1.radius, a0.radius);
  EXPECT_LT(a0.end, kPi / 4);
  EXPECT_GT(a1.start, kPi / 4);
  EXPECT_NEAR((a0.end + a1.start) / 2, kPi / 4, 1e-9);
  EXPECT_NEAR(a1.end, kPi / 2 - a0.start, 1e-9);  // the terminators alike
  // With a leader the arc stays whole.
  attr.leaderType = 1;
  Dim(74, {{10, 0}, {0, 0}, {0, 10}, {7, 7}, {7, 7}}, 0, 0, 0);
  ASSERT_EQ(Run(), 0);
  EXPECT_NE(Arc(1).visible, kDmElemShown);
}

TEST_F(AngDim, AnOutsidePieceEndsAtATextBeyondIt) {
  // The quarter turn about the origin on radius 10, the terminators outside
  // (the line flipped), a text of 4 x 2 placed on the arc at 120 degrees:
  // arc 2 runs from past end 2 to the text's near side.
  attr.dimlnFlip = 1;
  attr.txtPosFlag = 1;
  attr.txtPosMode = 1;  // horizontal
  ASSERT_EQ(dmVLAlloc(kDmVLArc, 3, &work.arcs), 0);
  work.arcs.count = 3;
  ASSERT_EQ(dmVLAlloc(kDmVLTerminator, 2, &work.terms), 0);
  work.terms.count = 2;
  work.text1.width = 4.0;
  work.text1.height = 2.0;
  const JsPoint2 v{0, 0}, p1{10, 0}, p2{0, 10};
  const JsPoint2 loc{10 * std::cos(120 * kDeg), 10 * std::sin(120 * kDeg)};
  JsPoint2 text = loc;
  ASSERT_EQ(dmAngArcGeom(&attr, &v, 10.0, &p1, &p2, kPi / 2, &text, &loc, -1.0, &work, nullptr), 0);
  double a = 0, b = 0;
  ASSERT_EQ(dmArcTextPlace(&loc, 4.0, 2.0, 0.0, &v, 10.0, 0.0, &a, &b), 0);
  ASSERT_LT(a, b);
  EXPECT_EQ(Arc(2).visible, kDmElemShown);
  EXPECT_GT(Arc(2).start, kPi / 2);
  EXPECT_NEAR(Arc(2).end, a * 2 * kPi, 1e-12);
  EXPECT_LT(Arc(2).end, 120 * kDeg);
  // Without a text on the arc the piece keeps its outside length, that
  // of arc 1 (the ends alike).
  const double outside = Arc(2).start;
  const JsPoint2 off{30 * std::cos(120 * kDeg), 30 * std::sin(120 * kDeg)};
  text = off;
  ASSERT_EQ(dmAngArcGeom(&attr, &v, 10.0, &p1, &p2, kPi / 2, &text, &off, -1.0, &work, nullptr), 0);
  EXPECT_EQ(Arc(2).start, outside);
  EXPECT_NEAR(dmAngNorm(Arc(2).end - Arc(2).start), dmAngNorm(Arc(1).end - Arc(1).start), 1e-12);
  EXPECT_GT(dmAngNorm(Arc(2).end - Arc(2).start), 0.0);
}

TEST_F(AngDim, TheTextOrientation) {
  attr.txtPosMode = 1;
  Dim(74, {{10, 0}, {0, 0}, {0, 10}, {7, 7}, {7, 7}}, 0, 0, 0);
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(work.text1.angle, 0.0);
  attr.txtPosMode = 4;
  Dim(74, {{10, 0}, {0, 0}, {0, 10}, {7, 7}, {7, 7}}, 0, 0, 0);
  ASSERT_EQ(Run(), 0);
  EXPECT_NEAR(work.text1.angle, 7 * kPi / 4.0, 1e-12);  // tangent at 45 degrees
}

TEST_F(AngDim, TheLeaderRunsFromTheArc) {
  attr.leaderType = 2;
  Dim(74, {{10, 0}, {0, 0}, {0, 10}, {7, 7}, {20, 20}}, 0, 0, 0);
  ASSERT_EQ(Run(), 0);
  ASSERT_EQ(work.leaders.count, 2);
  const JsDmPline& l = static_cast<const JsDmPline*>(work.leaders.data)[0];
  ASSERT_EQ(l.points.count, 2);
  const JsPoint2* p = static_cast<const JsPoint2*>(l.points.data);
  const double r = std::hypot(7.0, 7.0);
  EXPECT_NEAR(p[0].u, r / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(p[0].v, r / std::sqrt(2.0), 1e-9);
}

TEST_F(AngDim, AGivenExpressionIsShownInDegrees) {
  JsPerDmAttr& m = Dim(74, {{10, 0}, {0, 0}, {0, 10}, {7, 7}, {7, 7}}, 0, 0, 0);
  m.fixed = 1;
  const char expr[] = "30+15";
  ASSERT_EQ(dmVLAlloc(kDmVLByte, sizeof expr, &m.text), 0);
  std::memcpy(m.text.data, expr, sizeof expr);
  m.text.count = sizeof expr;
  ASSERT_EQ(Run(), 0);
  EXPECT_DOUBLE_EQ(Value(), 45.0);
}

TEST_F(AngDim, BadInputFails) {
  // Another type, too few points, parallel sides.
  Dim(60, {{0, 0}, {1, 1}, {1, 1}}, 1, 0, 1);
  EXPECT_EQ(Run(), 1);
  Dim(48, {{0, 0}, {10, 0}, {10, 0}, {0, 0}, {0, 10}, {0, 10}}, 0, 0, 0);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(work.lines.count, 0);
  Dim(74, {{10, 0}, {0, 0}, {0, 10}, {7, 7}, {7, 7}}, 0, 0, 0, 3, 1, 0);  // no break points
  EXPECT_EQ(Run(), 1);
  Dim(48, {{0, 0}, {10, 0}, {5, 0}, {0, 5}, {10, 5}, {5, 5}, {3, 3}, {3, 3}}, 0, 0, 0);
  EXPECT_EQ(Run(), 1);
  Dim(74, {{10, 0}, {0, 0}, {0, 10}, {7, 7}, {7, 7}}, 0, 0, 0, 3, -1, 0);
  EXPECT_EQ(Run(), 1);
}

class ArcAngDim : public DmArcEval {
 protected:
  int Run() { return DmArcEval::Run(dmArcAngDimEval); }
};

TEST_F(ArcAngDim, TheValueAcrossZero) {
  Dim(60, {{0, 0}, {20, 0}, {20, 0}}, 10.0, 350 * kDeg, 10 * kDeg);
  ASSERT_EQ(Run(), 0);
  EXPECT_NEAR(Value(), 20.0, 1e-12);
  EXPECT_EQ(work.lines.count, 4);
  EXPECT_EQ(work.arcs.count, 3);
  EXPECT_EQ(work.terms.count, 2);
  EXPECT_EQ(work.crits.count, 10);
}

TEST_F(ArcAngDim, TheSpacingSnapsTheRadius) {
  JsDimTextBndl none{};
  work.text1 = none;
  attr.defSpaceFlag = 1;
  attr.baselnSpacing = 5.0;
  struct Case {
    double d, r;
  };
  // R = 3.2 steps: a location outside gives 3 steps, inside 2.
  for (const Case& k : {Case{30.0, 15.0}, Case{5.0, 10.0}}) {
    double r = 16.0;
    JsPoint2 v{0, 0}, loc{0, k.d}, p1{}, p2{};
    ASSERT_EQ(dmVLAlloc(kDmVLLine, 4, &work.lines), 0);
    work.lines.count = 4;
    ASSERT_EQ(dmArcAngExtLines(&attr, &v, &r, 0.0, kPi, &loc, nullptr, &p1, &p2, &work), 0);
    EXPECT_DOUBLE_EQ(r, k.r) << k.d;
    EXPECT_NEAR(p2.u, -k.r, 1e-12);
    dmWorkFree(1, &work);
  }
  // A step of at most 1e-6 keeps the location's radius.
  attr.baselnSpacing = 1e-7;
  double r = 16.0;
  JsPoint2 v{0, 0}, loc{0, 30}, p1{}, p2{};
  ASSERT_EQ(dmVLAlloc(kDmVLLine, 4, &work.lines), 0);
  work.lines.count = 4;
  ASSERT_EQ(dmArcAngExtLines(&attr, &v, &r, 0.0, kPi, &loc, nullptr, &p1, &p2, &work), 0);
  EXPECT_DOUBLE_EQ(r, 30.0);
}

TEST_F(ArcAngDim, ALocationOnTheArcDrawsNoExtension) {
  attr.gapLen = 0.0;
  attr.overrun = 0.0;
  Dim(60, {{0, 0}, {0, 10}, {0, 10}}, 10.0, 0, kPi);
  ASSERT_EQ(Run(), 0);
  EXPECT_DOUBLE_EQ(Arc(0).radius, 10.0);
  for (int i = 2; i < 4; ++i) EXPECT_NEAR(std::hypot(Line(i).x2 - Line(i).x1, Line(i).y2 - Line(i).y1), 0.0, 1e-12);
}

TEST_F(ArcAngDim, AFailingStepRestoresTheTextFlags) {
  attr.leaderType = 1;
  attr.txtOffset = 1;
  attr.txtPosFlag = 0;
  JsPoint2 v{0, 0}, loc{0, 20}, text{0, 30};
  EXPECT_EQ(dmArcAngDimGeom(&attr, &v, 10.0, 0.0, kPi, &loc, &text, nullptr, &work), 1);
  EXPECT_EQ(attr.txtOffset, 1);
  EXPECT_EQ(attr.txtPosFlag, 0);
}

TEST_F(ArcAngDim, TooFewPointsFail) {
  Dim(60, {{0, 0}}, 10.0, 0, kPi);
  EXPECT_EQ(Run(), 1);
  attr.leaderType = 1;
  Dim(60, {{0, 0}, {0, 10}}, 10.0, 0, kPi);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(used.txtOffset, attr.txtOffset);
  EXPECT_EQ(used.txtPosFlag, attr.txtPosFlag);
}

}  // namespace
