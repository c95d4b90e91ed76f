// The intersection symbol: two lines, a line and an arc, two arcs, through
// the evaluation entry.
#include "dimcalc/DmIntSec.h"

#include <gtest/gtest.h>

#include <cmath>

#include "DmLeaderFixture.h"
#include "dimcalc/DmEvalWrap.h"

namespace {

using dmtest::kPi;
using dmtest::Pts;

class IntSec : public ::testing::Test {
 protected:
  void SetUp() override {
    dmtest::LeaderAttr(&attr);
    attr.overrun = 3.06324;
    attr.gapLen = 1.5875;
  }
  void TearDown() override {
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  // A symbol of the kind through the points; its status.
  int Eval(double kind, const Pts& pts) {
    dmFreeDimOut(&out);
    if (dmtest::OneMember(&info, 89, attr, pts, "", kind) != 0) return -1;
    return dmEvalDimByType(&info, &attr, &out);
  }
  const JsDmLine& Line(int k) const { return static_cast<const JsDmLine*>(out.lines.data)[k]; }
  const JsDmArc& Arc(int k) const { return static_cast<const JsDmArc*>(out.arcs.data)[k]; }
  const JsDmCritPnt& Crit(int k) const { return static_cast<const JsDmCritPnt*>(out.crits.data)[k]; }
  void ExpectLine(int k, JsPoint2 a, JsPoint2 b) const { dmtest::ExpectLine(Line(k), a, b, 1e-12, k); }
  void ExpectCrit(int k, uint8_t code, int index, int flag, JsPoint2 p) const {
    dmtest::ExpectCrit(Crit(k), code, index, flag, p, k);
  }
  // Whether the output holds nothing shown.
  bool Empty() const {
    for (int k = 0; k < 2; ++k)
      if (Line(k).words[kDmLineFlag] != 0 || Arc(k).visible != 0) return false;
    for (int k = 0; k < 5; ++k)
      if (Crit(k).visible != 0) return false;
    return true;
  }

  JsDimAttr attr{};
  JsDimInfo info{};
  JsDimOut out{};
};

TEST_F(IntSec, TwoLinesMeetBeyondTheFirst) {
  ASSERT_EQ(Eval(0, {{0, 0}, {4, 0}, {6, -1}, {6, 1}}), 0);
  ExpectLine(0, {5.5875, 0}, {9.06324, 0});
  ExpectLine(1, {6, -3.06324}, {6, 3.06324});
  ExpectCrit(0, kDmIntSecCodeX, 0, 0, {6, 0});
  ExpectCrit(1, kDmIntSecCodeLine0, 0, 0, {5.5875, 0});
  ExpectCrit(2, kDmIntSecCodeLine0, 0, 1, {9.06324, 0});
  ExpectCrit(3, kDmIntSecCodeLine1, 1, 1, {6, -3.06324});
  ExpectCrit(4, kDmIntSecCodeLine1, 1, 1, {6, 3.06324});
}

TEST_F(IntSec, OverrunAndBreakLengthBounds) {
  // A negative overrun: a line of no length at X.
  attr.overrun = -1;
  ASSERT_EQ(Eval(0, {{0, 0}, {4, 0}, {6, -1}, {6, 1}}), 0);
  ExpectLine(1, {6, 0}, {6, 0});
  // A break length above |X - E| starts the extension at X.
  attr.gapLen = 5;
  ASSERT_EQ(Eval(0, {{0, 0}, {4, 0}, {6, -1}, {6, 1}}), 0);
  ExpectLine(0, {6, 0}, {6, 0});
}

TEST_F(IntSec, LinesThatDoNotCrossOnceAndBadKindsFail) {
  EXPECT_EQ(Eval(0, {{0, 0}, {4, 0}, {0, 1}, {4, 1}}), 1);   // parallel
  EXPECT_EQ(Eval(0, {{0, 0}, {4, 0}, {1, 0}, {3, 0}}), 1);   // coincident
  EXPECT_EQ(Eval(0, {{0, 0}, {0, 0}, {6, -1}, {6, 1}}), 1);  // no length
  EXPECT_EQ(Eval(0, {{0, 0}, {4, 0}, {6, -1}}), 1);          // three points
  EXPECT_EQ(Eval(3, {{0, 0}, {4, 0}, {6, -1}, {6, 1}}), 1);
  EXPECT_EQ(Eval(std::nan(""), {{0, 0}, {4, 0}, {6, -1}, {6, 1}}), 1);
  EXPECT_EQ(Eval(0.5, {{0, 0}, {4, 0}, {6, -1}, {6, 1}}), 0);  // its whole part
}

TEST_F(IntSec, ALineOnAnArc) {
  // The line x = 0 from (0, 20) to (0, 15) meets the half circle r 10 at
  // (0, 10) (nearer R than (0, -10)).
  const Pts pts{{0, 20}, {0, 15}, {0, 0}, {10, 0}, {0, 0}, {kPi, 0}, {0, 9}};
  for (const double kind : {1.0, -1.0}) {
    ASSERT_EQ(Eval(kind, pts), 0) << kind;
    EXPECT_NEAR(Arc(0).start, 1.2644723267948965, 1e-15);
    EXPECT_NEAR(Arc(0).end, 1.8771203267948966, 1e-15);
    EXPECT_EQ(Arc(0).radius, 10.0);
    // The line from its end at 15, past the break length, to X and beyond.
    ExpectLine(0, {0, 15 - 1.5875}, {0, 10 - 3.06324});
    ExpectCrit(0, kDmIntSecCodeX, 0, 0, {0, 10});
    ExpectCrit(1, kDmIntSecCodeLine0, 0, 0, {0, 15 - 1.5875});
    // X on the arc: both arc ends flagged.
    ExpectCrit(3, kDmIntSecCodeArc0, 1, 1, {10 * std::cos(1.2644723267948965), 10 * std::sin(1.2644723267948965)});
    EXPECT_EQ(Crit(4).flag, 1);
  }
}

TEST_F(IntSec, ALineMeetingAnArcBeyondItsEnd) {
  // The arc 0 to pi/2 of r 10, the line y = -6 across: X (8, -6) lies
  // before the start; the extension runs from o beyond X to g short of 0.
  ASSERT_EQ(Eval(1, {{-20, -6}, {20, -6}, {0, 0}, {10, 0}, {0, 0}, {kPi / 2, 0}, {9, -6}}), 0);
  const double th = 2 * kPi - std::acos(0.8), L = 10 * std::acos(0.8);
  EXPECT_NEAR(Arc(0).start, th - 3.06324 / 10, 1e-12);
  EXPECT_NEAR(Arc(0).end, th + (L - 1.5875) / 10, 1e-12);
  EXPECT_EQ(Crit(3).flag, 1);  // the start side
  EXPECT_EQ(Crit(4).flag, 0);
  // X on the line's segment: a line of 2o about X, both line flags.
  ExpectLine(0, {8 - 3.06324, -6}, {8 + 3.06324, -6});
  EXPECT_EQ(Crit(1).flag, 1);
}

TEST_F(IntSec, ALineMissingItsCircleDrawsNothing) {
  ASSERT_EQ(Eval(1, {{-20, 30}, {20, 30}, {0, 0}, {10, 0}, {0, 0}, {kPi, 0}, {0, 9}}), 0);
  EXPECT_TRUE(Empty());
  EXPECT_EQ(Eval(1, {{-20, 30}, {20, 30}, {0, 0}, {0, 0}, {0, 0}, {kPi, 0}, {0, 9}}), 1);  // radius 0
  EXPECT_EQ(Eval(1, {{-20, 30}, {20, 30}, {0, 0}, {10, 0}, {0, 0}, {kPi, 0}}), 1);         // six points
}

TEST_F(IntSec, TwoArcs) {
  // Circles r 10 about (0, 0) and (12, 0) cross at (6, +-8); R picks +8.
  // Arc 1 from 0 to pi/2 holds X; arc 2 from pi/2 to pi does too.
  const Pts pts{{0, 0}, {12, 0}, {10, 10}, {0, kPi / 2}, {kPi / 2, kPi}, {6, 7}};
  ASSERT_EQ(Eval(2, pts), 0);
  const double t1 = std::acos(0.6), t2 = kPi - std::acos(0.6), o = 3.06324 / 10;
  EXPECT_NEAR(Arc(0).start, t1 - o, 1e-12);
  EXPECT_NEAR(Arc(0).end, t1 + o, 1e-12);
  EXPECT_NEAR(Arc(1).start, t2 - o, 1e-12);
  EXPECT_NEAR(Arc(1).end, t2 + o, 1e-12);
  EXPECT_DOUBLE_EQ(Arc(1).cx, 12.0);
  ExpectCrit(0, kDmIntSecCodeX, 0, 0, {6, 8});
  EXPECT_EQ(Crit(1).code, kDmIntSecCodeArc0);
  EXPECT_EQ(Crit(1).index, 0);
  EXPECT_EQ(Crit(3).code, kDmIntSecCodeArc1);
  EXPECT_EQ(Crit(3).index, 1);
  EXPECT_NEAR(Crit(3).x, 12 + 10 * std::cos(t2 - o), 1e-12);
}

TEST_F(IntSec, ArcsThatDoNotMeetDrawNothing) {
  // The same arc twice, the same circle with other ranges, far apart.
  const Pts same{{0, 0}, {0, 0}, {10, 10}, {0, 0}, {kPi, kPi}, {0, 9}};
  const Pts other{{0, 0}, {0, 0}, {10, 10}, {0, kPi}, {kPi, 2}, {0, 9}};
  const Pts apart{{0, 0}, {30, 0}, {10, 10}, {0, 0}, {kPi, kPi}, {0, 9}};
  for (const Pts* p : {&same, &other, &apart}) {
    ASSERT_EQ(Eval(2, *p), 0);
    EXPECT_TRUE(Empty());
  }
  // Touching circles meet once.
  ASSERT_EQ(Eval(2, {{0, 0}, {20, 0}, {10, 10}, {0, kPi / 2}, {kPi, 3 * kPi / 2}, {0, 9}}), 0);
  ExpectCrit(0, kDmIntSecCodeX, 0, 0, {10, 0});
  EXPECT_EQ(Eval(2, {{0, 0}, {20, 0}, {10, 0}, {0, 0}, {kPi, kPi}, {0, 9}}), 1);  // radius 0
}

}  // namespace
