// Centre lines: the pitch circle through the holes, their order and the
// duplicates dropped, the arcs between the holes' marks, a later member's
// mark, the broken straight line of two points and the middle line of two
// lines, the ends of a full-circle arc, and the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "DmArcEvalFixture.h"
#include "dimcalc/DmCtrLine.h"
#include "dimcalc/DmEvalWrap.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct Mem {
  std::vector<JsPoint2> pts;
  double p1 = 0.0, p2 = 0.0, p3 = 0.0;
};

class CtrLine : public DmArcEval {
 protected:
  void SetUp() override {
    DmArcEval::SetUp();
    attr.cenMarkSize = 4.0;
    attr.gapLen = 1.0;
    attr.overrun = 0.0;
    attr.scale = 1.0;
    attr.cenMarkType = 1;
    attr.clFlags = 0;
    attr.objFlags = 0;
  }
  // A set of members, the last one evaluated.
  void Set(int type, const std::vector<Mem>& ms) {
    dmFreeDimInfo(&info);
    info = JsDimInfo{};
    info.type = type;
    info.evalMode = 0;
    ASSERT_EQ(dmVLAlloc(kDmVLMember, static_cast<int>(ms.size()), &info.members), 0);
    info.members.count = static_cast<int>(ms.size());
    for (size_t i = 0; i < ms.size(); ++i) {
      JsPerDmAttr& m = static_cast<JsPerDmAttr*>(info.members.data)[i];
      m.attr = attr;
      m.radius = ms[i].p1;
      m.startAngle = ms[i].p2;
      m.endAngle = ms[i].p3;
      ASSERT_EQ(dmVLAlloc(kDmVLPoint2, static_cast<int>(ms[i].pts.size()), &m.points), 0);
      for (const JsPoint2& p : ms[i].pts) static_cast<JsPoint2*>(m.points.data)[m.points.count++] = p;
    }
  }
  void ExpectLine(const JsDmLine& l, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(l.x1, x1, 1e-12);
    EXPECT_NEAR(l.y1, y1, 1e-12);
    EXPECT_NEAR(l.x2, x2, 1e-12);
    EXPECT_NEAR(l.y2, y2, 1e-12);
  }
};

TEST_F(CtrLine, ThePitchCircle) {
  JsPerDmAttr m{};
  std::vector<JsPoint2> three = {{0, 0}, {10, 0}, {-10, 0}, {0, 10}};
  ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 4, &m.points), 0);
  for (const JsPoint2& p : three) static_cast<JsPoint2*>(m.points.data)[m.points.count++] = p;
  JsPoint2 q{};
  double r = 0.0;
  // Three holes: the bisectors cross at the centre.
  ASSERT_EQ(dmCtrLnPitchCircle(&info, &m, &q, &r), 0);
  EXPECT_NEAR(q.u, 0.0, 1e-12);
  EXPECT_NEAR(q.v, 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(r, 10.0);
  // Two holes: their midpoint.
  m.points.count = 3;
  static_cast<JsPoint2*>(m.points.data)[0] = JsPoint2{50, 50};
  ASSERT_EQ(dmCtrLnPitchCircle(&info, &m, &q, &r), 0);
  EXPECT_EQ(q.u, 0.0);
  EXPECT_EQ(q.v, 0.0);
  EXPECT_EQ(r, 10.0);
  // A given centre is point 0.
  m.radius = 1.0;
  static_cast<JsPoint2*>(m.points.data)[0] = JsPoint2{0, 0};
  ASSERT_EQ(dmCtrLnPitchCircle(&info, &m, &q, &r), 0);
  EXPECT_EQ(r, 10.0);
  // One hole and no centre fails.
  m.radius = 0.0;
  m.points.count = 2;
  EXPECT_EQ(dmCtrLnPitchCircle(&info, &m, &q, &r), 1);
  dmVLFree(&m.points);
}

TEST_F(CtrLine, TheAngleOrderIsSymmetric) {
  const JsDmCtrLnHole a{{0, 0}, 1.0, 0, 0}, b{{0, 0}, 1.0 + 5e-9, 0, 0}, c{{0, 0}, 2.0, 0, 0};
  EXPECT_EQ(dmCtrLnAngCmp(&a, &b), 0);
  EXPECT_EQ(dmCtrLnAngCmp(&b, &a), 0);
  EXPECT_EQ(dmCtrLnAngCmp(&a, &c), -1);
  EXPECT_EQ(dmCtrLnAngCmp(&c, &a), 1);
}

TEST_F(CtrLine, ArcsRunBetweenTheMarksOfHolesInAngleOrder) {
  attr.cenMarkType = 2;
  // Given out of order, with a duplicate of the hole at pi/2.
  Set(79, {{{{0, 0}, {10, 0}, {-10, 0}, {0, 10}, {0, 10}}, 1.0}});
  ASSERT_EQ(Run(dmEvalCtrLine), 0);
  ASSERT_EQ(work.arcs.count, 2);
  EXPECT_EQ(Arc(0).radius, 10.0);
  EXPECT_NEAR(Arc(0).start, 0.2974372734614208, 1e-12);
  EXPECT_NEAR(Arc(0).end, 1.2733590533334755, 1e-12);
  EXPECT_NEAR(Arc(1).start, 0.2974372734614208 + kPi / 2, 1e-12);
  EXPECT_NEAR(Arc(1).end, 1.2733590533334755 + kPi / 2, 1e-12);
}

TEST_F(CtrLine, TheBrokenPitchCircleRunsFromTheFirstMarkToTheLast) {
  attr.cenMarkType = 3;
  Set(79, {{{{0, 0}, {10, 0}, {0, 10}}, 1.0}});
  ASSERT_EQ(Run(dmEvalCtrLine), 0);
  // From the mark end below the hole at 0 to the one past the hole at
  // pi / 2: a short dash, a long one, a short one cut at the end.
  const double lo = 2 * kPi - std::atan(0.2), hi = kPi / 2 + std::atan(0.2);
  const double shrt = 2 * std::asin(0.2), lng = 2 * std::asin(0.6), gap = 2 * std::asin(0.05);
  ASSERT_EQ(work.arcs.count, 3);
  EXPECT_NEAR(Arc(0).start, lo, 1e-12);
  EXPECT_NEAR(Arc(0).end, lo + shrt - 2 * kPi, 1e-12);
  EXPECT_NEAR(Arc(1).start, lo + shrt + gap - 2 * kPi, 1e-12);
  EXPECT_NEAR(Arc(1).end, lo + shrt + gap + lng - 2 * kPi, 1e-12);
  EXPECT_NEAR(Arc(2).end, hi, 1e-12);

  // Extended: an arc before the first mark and after the last, their outer
  // ends the critical points of code 28.
  attr.clFlags = 1;
  attr.overrun = 5.0;
  Set(79, {{{{0, 0}, {10, 0}, {0, 10}}, 1.0}});
  ASSERT_EQ(Run(dmEvalCtrLine), 0);
  ASSERT_EQ(work.arcs.count, 5);
  EXPECT_EQ(Crit(0).code, 28);
  EXPECT_EQ(Crit(0).visible, 1);
  EXPECT_NEAR(Arc(3).end - Arc(3).start, 0.5, 1e-12);
  EXPECT_NEAR(Crit(1).x, 10 * std::cos(hi + gap + 0.5), 1e-12);
  EXPECT_NEAR(Crit(1).y, 10 * std::sin(hi + gap + 0.5), 1e-12);
}

TEST_F(CtrLine, ALaterMemberMarksItsHole) {
  Set(79, {{{{0, 0}, {10, 0}, {-10, 0}}, 1.0}, {{{10, 0}}, 0.0}});
  ASSERT_EQ(Run(dmEvalCtrLine), 0);
  ASSERT_EQ(work.lines.count, 2);
  ExpectLine(Line(0), 8, 0, 12, 0);
  ExpectLine(Line(1), 10, -2, 10, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Crit(i).code, 27) << i;
  EXPECT_EQ(Crit(0).x, 8.0);
  EXPECT_EQ(Crit(1).x, 12.0);
}

TEST_F(CtrLine, TheStraightLineIsBrokenFromItsMiddle) {
  Set(86, {{{{0, 0}, {20, 0}}, -1.0}});
  ASSERT_EQ(Run(dmEvalCtrLine), 0);
  ASSERT_EQ(work.lines.count, 3);
  ExpectLine(Line(0), 8, 0, 12, 0);
  ExpectLine(Line(1), 7, 0, 0, 0);
  ExpectLine(Line(2), 13, 0, 20, 0);
  EXPECT_EQ(Crit(0).code, 27);
  EXPECT_EQ(Crit(0).x, 0.0);
  EXPECT_EQ(Crit(1).x, 20.0);
  EXPECT_EQ(Crit(0).visible, 1);

  // A clipped piece: bit 0 its end cut, bit 1 its start; a cut end has no
  // extension and no grip.
  attr.overrun = 5.0;
  attr.gapLen = 0.0;
  Member().attr = attr;
  info.endFlags = 1;
  ASSERT_EQ(Run(dmEvalCtrLine), 0);
  EXPECT_EQ(Crit(0).visible, 1);
  EXPECT_EQ(Crit(0).x, -5.0);
  EXPECT_EQ(Crit(1).visible, 0);
  EXPECT_EQ(Crit(1).x, 20.0);
  info.endFlags = 3;
  ASSERT_EQ(Run(dmEvalCtrLine), 0);
  EXPECT_EQ(Crit(0).visible, 0);
  EXPECT_EQ(Crit(0).x, 0.0);
  EXPECT_EQ(Crit(1).visible, 0);
}

TEST_F(CtrLine, TwoParallelLinesGiveTheirMiddleLineEitherWay) {
  for (const auto& pts : {std::vector<JsPoint2>{{0, 0}, {10, 0}, {0, 4}, {10, 4}},
                          std::vector<JsPoint2>{{0, 0}, {10, 0}, {10, 4}, {0, 4}}}) {
    Set(86, {{pts, 0.0}});
    ASSERT_EQ(Run(dmEvalCtrLine), 0);
    EXPECT_NEAR(Crit(0).x, 0.0, 1e-12);
    EXPECT_NEAR(Crit(0).y, 2.0, 1e-12);
    EXPECT_NEAR(Crit(1).x, 10.0, 1e-12);
    EXPECT_NEAR(Crit(1).y, 2.0, 1e-12);
    ExpectLine(Line(0), 3, 2, 7, 2);
  }
}

TEST_F(CtrLine, AFullCircleHasNoEnds) {
  Set(86, {{{{0, 0}, {0, 0}}, 10.0, 0.0, 2 * kPi}});
  ASSERT_EQ(Run(dmEvalCtrLine), 0);
  EXPECT_GT(work.arcs.count, 2);
  EXPECT_EQ(Crit(0).visible, 0);
  EXPECT_EQ(Crit(1).visible, 0);
  Set(86, {{{{0, 0}, {0, 0}}, 10.0, 0.0, kPi}});
  ASSERT_EQ(Run(dmEvalCtrLine), 0);
  EXPECT_EQ(Crit(0).code, 28);
  EXPECT_EQ(Crit(0).visible, 1);
}

TEST_F(CtrLine, BadMembersFail) {
  Set(79, {{{{0, 0}, {10, 0}}, 0.0}});  // one hole, no centre
  EXPECT_EQ(Run(dmEvalCtrLine), 1);
  Set(86, {{{{0, 0}}, -1.0}});  // one point
  EXPECT_EQ(Run(dmEvalCtrLine), 1);
}

}  // namespace
