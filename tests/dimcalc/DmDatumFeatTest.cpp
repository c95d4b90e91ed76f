// The datum feature symbols: the terminator shape by datum symbol, the
// straight leaders of types 70 and 71, the extended leaders of 77 and 78,
// the symbols on an arc (81) and on a reference line (82).
#include "dimcalc/DmDatumFeat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DmLeaderFixture.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmTerm.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/DimenErr.h"

namespace {

using dmtest::kPi;
using dmtest::Pts;

class DatumFeat : public ::testing::Test {
 protected:
  void SetUp() override {
    dmtest::LeaderAttr(&attr);
    attr.gapLen = 1.5875;
    attr.dtmSymType = 3;
    attr.overrun = 1.0;
  }
  void TearDown() override {
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  // A datum feature of the type through the points, letter "A", evaluated
  // by its type's entry; its status.
  int Eval(int type, const Pts& pts, double r = 0, double s = 0, double e = 0) {
    dmFreeDimOut(&out);
    if (dmtest::OneMember(&info, type, attr, pts, "A", r, s) != 0) return -1;
    static_cast<JsPerDmAttr*>(info.members.data)[0].endAngle = e;
    return dmEvalDimByType(&info, &attr, &out);
  }
  // Terminator 1's pull-back, size and tail under the datum symbol's shape
  // (for a symbol on an arc: with a bent leader and orientation 1).
  void Term(double* shorten, double* size, double* tail, bool onArc = false) {
    JsDimAttr a = attr;
    a.trmType1 = dmDatumFeatTermType(a.dtmSymType, a.trmType1);
    if (onArc) {
      a.bentLeader = 1;
      a.txtPosMode = 1;
    }
    ASSERT_EQ(dmTermExtLen(&a, 1, shorten, size, nullptr, tail), 0);
  }
  // The value text's centre (angle 0).
  JsPoint2 Centre() const { return {Text().x + Text().width / 2, Text().y + Text().height / 2}; }
  const JsDmTerm& Terminator() const { return static_cast<const JsDmTerm*>(out.terms.data)[0]; }
  const JsDmCircle& Circle() const { return static_cast<const JsDmCircle*>(out.shapes.data)[0]; }
  // Terminator 0 as end 1's at p along a.
  void ExpectTerm(JsPoint2 p, double a, bool onArc = false) const {
    JsDimAttr t = attr;
    t.trmType1 = dmDatumFeatTermType(t.dtmSymType, t.trmType1);
    if (onArc) {
      t.bentLeader = 1;
      t.txtPosMode = 1;
    }
    JsDmTerm want{};
    ASSERT_EQ(dmTermGeomMk(&t, 1, &p, a, &want), 0);
    EXPECT_EQ(Terminator().type, want.type);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(Terminator().pts[i].u, want.pts[i].u, 1e-9) << i;
      EXPECT_NEAR(Terminator().pts[i].v, want.pts[i].v, 1e-9) << i;
    }
  }
  void ExpectLine(int k, JsPoint2 a, JsPoint2 b) const { dmtest::ExpectLine(Line(k), a, b, 1e-9, k); }
  const JsDmLine& Line(int k) const { return static_cast<const JsDmLine*>(out.lines.data)[k]; }
  const JsDmCritPnt& Crit(int k) const { return static_cast<const JsDmCritPnt*>(out.crits.data)[k]; }
  const JsDimTextBndl& Text() const { return static_cast<const JsDimTextBndl*>(out.texts.data)[0]; }

  JsDimAttr attr{};
  JsDimInfo info{};
  JsDimOut out{};
};

TEST(DatumFeatTerm, TheDatumSymbolChoosesTheShape) {
  const int want[][2] = {{1, 14}, {2, 13}, {3, 16}, {4, 15}, {5, 17}, {6, 17}, {7, 17}, {0, 9}, {8, 9}};
  for (const auto& w : want) EXPECT_EQ(dmDatumFeatTermType(w[0], 9), w[1]) << w[0];
}

TEST_F(DatumFeat, AHorizontalSymbolBelowItsFeature) {
  attr.trmType1 = 4;
  ASSERT_EQ(Eval(70, {{0, 0}, {10, -5}}), 0);
  EXPECT_EQ(attr.trmType1, 4);  // its own shape back
  const double W = Text().width, H = Text().height;
  const JsDmLine& l = Line(0);
  ASSERT_EQ(l.words[kDmLineFlag], kDmElemShown);
  EXPECT_DOUBLE_EQ(l.x1, 1.5875);
  EXPECT_DOUBLE_EQ(l.y1, 0.0);
  EXPECT_NEAR(l.x2, 10 - W / 2, 1e-12);
  EXPECT_NEAR(l.y2, 0.0, 1e-12);
  EXPECT_EQ(out.terms.count, 0);  // no terminator
  EXPECT_EQ(Crit(0).visible, kDmElemShown);
  EXPECT_EQ(Crit(0).code, kDmDatFCodeLeader);
  EXPECT_EQ(Crit(0).index, 0);
  EXPECT_EQ(Crit(0).flag, 0);
  EXPECT_DOUBLE_EQ(Crit(0).x, 1.5875);
  // The letter below: its centre at (10, -H/2).
  EXPECT_NEAR(Text().x, 10 - W / 2, 1e-12);
  EXPECT_NEAR(Text().y, -H / 2 - H / 2, 1e-12);
}

TEST_F(DatumFeat, AVerticalSymbolTurnsWithTheOrientation) {
  const double want[][2] = {{1, 0}, {2, kPi / 2}, {3, 3 * kPi / 2}, {4, 0}};
  for (const auto& w : want) {
    attr.txtPosMode = static_cast<int>(w[0]);
    ASSERT_EQ(Eval(71, {{0, 0}, {-5, 10}}), 0) << w[0];
    EXPECT_DOUBLE_EQ(Text().angle, w[1]) << w[0];
    EXPECT_NEAR(Line(0).x1, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(Line(0).y1, 1.5875);
  }
}

TEST_F(DatumFeat, TooFewPointsOrAnUnbuiltTypeFail) {
  attr.trmType1 = 4;
  EXPECT_EQ(Eval(70, {{0, 0}}), 1);
  EXPECT_EQ(attr.trmType1, 4);
  EXPECT_EQ(out.lines.count, 0);
  EXPECT_EQ(Eval(82, {{0, 0}, {10, 0}, {5, 5}}), 1);  // the reference line needs two points
  EXPECT_EQ(attr.trmType1, 4);
  EXPECT_EQ(Eval(81, {{0, 0}}, 10, 0, kPi / 2), 1);
}

TEST_F(DatumFeat, AnExtendedLeaderToALevelSymbol) {
  double Lt = 0, S = 0, T = 0;
  Term(&Lt, &S, &T);
  ASSERT_GT(S, 1.0);
  // Within the terminator's size of the feature's y: level, no line 0.
  ASSERT_EQ(Eval(77, {{0, 0}, {20, 1}}), 0);
  const double W = Text().width;
  EXPECT_EQ(Line(0).words[kDmLineFlag], 0);
  ExpectLine(1, {Lt, 0}, {20 - W / 2, 0});
  EXPECT_EQ(Terminator().type, 16);
  ExpectTerm({Lt, 0}, 0.0);
  EXPECT_NEAR(Centre().u, 20, 1e-12);
  EXPECT_NEAR(Centre().v, 0, 1e-12);
  EXPECT_EQ(Crit(0).visible, 0);
  // Type 78 levels in x and turns its text with the orientation.
  attr.txtPosMode = 2;
  ASSERT_EQ(Eval(78, {{0, 0}, {1, 20}}), 0);
  EXPECT_DOUBLE_EQ(Text().angle, kPi / 2);
  EXPECT_NEAR(Line(1).x1, 0.0, 1e-12);
  EXPECT_NEAR(Line(1).y1, Lt, 1e-12);
}

TEST_F(DatumFeat, AnExtendedLeaderRunsPastTheSymbol) {
  double Lt = 0, S = 0, T = 0;
  Term(&Lt, &S, &T);
  ASSERT_EQ(Eval(77, {{0, 0}, {30, 40}}), 0);
  const double W = Text().width;
  const JsPoint2 d{0.6, 0.8};
  ExpectLine(0, {1.5875 * d.u, 1.5875 * d.v}, {30 + (W / 2 + 1) * d.u, 40 + (W / 2 + 1) * d.v});
  EXPECT_EQ(Crit(0).code, kDmDatFCodeLeader);
  EXPECT_EQ(Crit(0).flag, 0);
  EXPECT_EQ(Crit(1).flag, 1);
  EXPECT_NEAR(Crit(1).x, Line(0).x2, 1e-12);
  EXPECT_NEAR(Line(1).x1, Lt * d.u, 1e-12);
  EXPECT_EQ(Text().angle, 0.0);
  // A circled letter: line 1 stops at the circle of 0.6 max(W, H).
  attr.dtmSymType = 5;
  Term(&Lt, &S, &T);
  ASSERT_EQ(Eval(77, {{0, 0}, {30, 40}}), 0);
  const double R = 0.6 * std::max(Text().width, Text().height);
  ASSERT_EQ(out.shapes.count, 2);  // the circle and its group's end
  EXPECT_DOUBLE_EQ(Circle().radius, R);
  EXPECT_DOUBLE_EQ(Circle().cx, 30.0);
  EXPECT_EQ(Terminator().type, 17);
  ExpectLine(1, {Lt * d.u, Lt * d.v}, {30 - R * d.u, 40 - R * d.v});
}

TEST_F(DatumFeat, AnArcSymbolWithANegativeRadiusWidensTheRange) {
  double Lt = 0, S = 0, T = 0;
  Term(&Lt, &S, &T, true);
  const double b = -0.5 * kPi / 180;  // half a degree below the start
  const JsPoint2 p1{30 * std::cos(b), 30 * std::sin(b)};
  for (const double r : {-10.0, 10.0}) {
    ASSERT_EQ(Eval(81, {{0, 0}, p1}, r, 0, kPi / 2), 0) << r;
    const double W = Text().width;
    // Inside the widened range the symbol stays; else it turns onto 0.
    const JsPoint2 p = r < 0 ? p1 : JsPoint2{30, 0};
    const JsPoint2 outer{p.u - W / 2, p.v}, inner{outer.u - 4, p.v};
    ExpectLine(1, outer, inner);
    const double a = std::atan2(inner.v, inner.u);
    ExpectLine(0, {(10 + Lt) * std::cos(a), (10 + Lt) * std::sin(a)}, inner);
    ExpectTerm({(10 + S) * std::cos(a), (10 + S) * std::sin(a)}, a, true);
    EXPECT_EQ(Crit(3).code, 22);
    EXPECT_EQ(Crit(3).index, 1);
    EXPECT_EQ(Crit(3).flag, 1);
    EXPECT_NEAR(Crit(3).x, outer.u, 1e-12);
    EXPECT_NEAR(Centre().u, p.u, 1e-9);
    EXPECT_NEAR(Centre().v, p.v, 1e-9);
  }
}

TEST_F(DatumFeat, AnArcSymbolOutsideItsRangeGoesToTheNearerEnd) {
  // The arc 200 to 260 degrees, the symbol at 10: 110 degrees from 260,
  // 170 from 200.
  const double deg = kPi / 180, to = 260 * deg;
  ASSERT_EQ(Eval(81, {{0, 0}, {30 * std::cos(10 * deg), 30 * std::sin(10 * deg)}}, 10, 200 * deg, to), 0);
  EXPECT_NEAR(Crit(3).x, 30 * std::cos(to) + Text().width / 2, 1e-9);
  EXPECT_NEAR(Crit(3).y, 30 * std::sin(to), 1e-9);
}

TEST_F(DatumFeat, ASymbolOutsideOneToSevenTakesTheLandingPath) {
  attr.dtmSymType = 8;
  attr.trmType1 = 4;
  ASSERT_EQ(Eval(81, {{0, 0}, {30, 40}}, 10, 0, kPi / 2), 0);
  EXPECT_EQ(out.shapes.count, 0);  // no letter circle
  EXPECT_EQ(Terminator().type, 4);
  EXPECT_EQ(Crit(3).code, 22);
  EXPECT_EQ(attr.trmType1, 4);
}

TEST_F(DatumFeat, AnArcSymbolInsideTheCircleLandsOutwards) {
  double Lt = 0, S = 0, T = 0;
  Term(&Lt, &S, &T, true);
  ASSERT_EQ(Eval(81, {{0, 0}, {3, 4}}, 10, 0, kPi / 2), 0);
  const double W = Text().width;
  const JsPoint2 d{0.6, 0.8}, s0{(10 + Lt) * d.u, (10 + Lt) * d.v}, e0{s0.u + T * d.u, s0.v + T * d.v};
  ExpectLine(0, s0, e0);
  ExpectLine(1, e0, {e0.u + 4, e0.v});
  EXPECT_NEAR(Centre().u, e0.u + 4 + W / 2, 1e-9);
  EXPECT_NEAR(Centre().v, e0.v, 1e-9);
  EXPECT_NEAR(Crit(3).x, e0.u + 4, 1e-9);
}

TEST_F(DatumFeat, ACircledArcSymbolFollowsItsAttachment) {
  // 5: along the radius.
  attr.dtmSymType = 5;
  double Lt = 0, S = 0, T = 0;
  Term(&Lt, &S, &T);
  ASSERT_EQ(Eval(81, {{0, 0}, {30, 40}}, 10, 0, kPi / 2), 0);
  double R = 0.6 * std::max(Text().width, Text().height);
  ExpectLine(0, {(10 + Lt) * 0.6, (10 + Lt) * 0.8}, {(50 - R) * 0.6, (50 - R) * 0.8});
  EXPECT_DOUBLE_EQ(Circle().cx, 30.0);
  EXPECT_NEAR(Centre().u, 30.0, 1e-12);
  // 6 below the circle: the lowest point lies outside 0..90 degrees and
  // moves to the nearer end (0), the symbol with it.
  attr.dtmSymType = 6;
  ASSERT_EQ(Eval(81, {{0, 0}, {0, -20}}, 10, 0, kPi / 2), 0);
  R = 0.6 * std::max(Text().width, Text().height);
  ExpectLine(0, {10, -Lt}, {10, -(10 - R)});
  EXPECT_DOUBLE_EQ(Circle().cx, 10.0);
  EXPECT_DOUBLE_EQ(Circle().cy, -10.0);
  ExpectTerm({10, -Lt}, 3 * kPi / 2);
  // 7 beside the circle, within its x: the circle point at the symbol's x.
  attr.dtmSymType = 7;
  ASSERT_EQ(Eval(81, {{0, 0}, {6, 20}}, 10, 0, kPi / 2), 0);
  R = 0.6 * std::max(Text().width, Text().height);
  ExpectLine(0, {6, 8 + Lt}, {6, 20 - R});
}

TEST_F(DatumFeat, ASymbolOnAReferenceLine) {
  double Lt = 0, S = 0, T = 0;
  Term(&Lt, &S, &T);
  // The reference line y = 5 given right to left; the feature below it.
  const Pts pts{{0, 0}, {5, 10}, {10, 5}, {0, 5}};
  ASSERT_EQ(Eval(82, pts), 0);
  const double W = Text().width;
  ExpectLine(0, {5, 5 + Lt}, {5, 10});
  ExpectLine(1, {5, 10}, {9, 10});
  ExpectLine(2, {0, 1.5875}, {0, 5 + S / 2 + 1});
  EXPECT_NEAR(Centre().u, 9 + W / 2, 1e-9);
  EXPECT_NEAR(Centre().v, 10, 1e-9);
  ExpectTerm({5, 5 + Lt}, kPi / 2);
  // A feature on the line's start: no extension line.
  ASSERT_EQ(Eval(82, {{0, 5}, {5, 10}, {10, 5}, {0, 5}}), 0);
  EXPECT_EQ(Line(2).words[kDmLineFlag], 0);
}

TEST_F(DatumFeat, ACircledSymbolOnAReferenceLine) {
  attr.dtmSymType = 5;
  double Lt = 0, S = 0, T = 0;
  Term(&Lt, &S, &T);
  const double half = [&] {
    attr.dtmSymType = 5;
    EXPECT_EQ(Eval(82, {{0, 0}, {5, 30}, {0, 5}, {10, 5}}), 0);
    return 1.1 * std::sqrt((Text().width * Text().width + Text().height * Text().height) / 4);
  }();
  ExpectLine(0, {5, 5 + Lt}, {5, 30 - half});
  EXPECT_DOUBLE_EQ(Circle().radius, half);
  EXPECT_DOUBLE_EQ(Circle().cy, 30.0);
  // Nearer than the pull-back plus R: no leader, the circle at the pull-back.
  ASSERT_EQ(Eval(82, {{0, 0}, {5, 5.5}, {0, 5}, {10, 5}}), 0);
  EXPECT_EQ(Line(0).words[kDmLineFlag], 0);
  EXPECT_NEAR(Circle().cy, 5 + Lt + half, 1e-12);
  // 7 on a horizontal line has no horizontal leader: it leads along the
  // normal from the projection, as 5 does.
  attr.dtmSymType = 7;
  ASSERT_EQ(Eval(82, {{0, 0}, {5, 30}, {0, 5}, {10, 5}}), 0);
  ExpectLine(0, {5, 5 + Lt}, {5, 30 - half});
  // 6 on a slanted line: vertically from the line below the symbol.
  attr.dtmSymType = 6;
  ASSERT_EQ(Eval(82, {{0, 0}, {5, 30}, {0, 0}, {10, 10}}), 0);
  ExpectLine(0, {5, 5 + Lt}, {5, 30 - half});
}

}  // namespace
