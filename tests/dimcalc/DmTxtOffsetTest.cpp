// The text of a dimension set above or below its line.
#include <gtest/gtest.h>

#include <cmath>

#include "dimcalc/DmTxtOffset.h"

namespace {

// A bundle 4 high with margins 0.5 (lower) and 1.5 (upper): above the line
// d = 2 - 0.5 = 1.5, below it 2 - 1.5 = 0.5.
JsDimTextBndl Bundle() {
  JsDimTextBndl b{};
  b.height = 4.0;
  b.lowerMargin = 0.5;
  b.upperMargin = 1.5;
  return b;
}

TEST(TxtOffset, TheLinesMoveByTheAlignmentUnlessTheTextIsSetOff) {
  struct Case {
    int align, offset, orient, bent;
    double dy;
  } cases[] = {
      {1, 0, 0, 0, -1.5}, {3, 0, 0, 0, 0.5}, {2, 0, 0, 0, 0.0}, {1, 1, 0, 0, 0.0},  // set off: no move
      {1, 1, 1, 0, -1.5},  // horizontal text without a landing: the flag does not count
      {1, 1, 1, 1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align * 1000 + c.offset * 100 + c.orient * 10 + c.bent);
    JsDimAttr a{};
    a.txtAlign = c.align;
    a.txtOffset = c.offset;
    a.txtPosMode = c.orient;
    a.bentLeader = c.bent;
    JsDimTextBndl b = Bundle();
    ASSERT_EQ(dmVLAlloc(kDmVLTextLine, 2, &b.lines), 0);
    b.lines.count = 2;
    auto* l = static_cast<JsDmTextLine*>(b.lines.data);
    l[0].y = 10.0;
    l[0].boxY = 9.0;
    l[1].y = 20.0;
    l[1].boxY = 19.0;
    ASSERT_EQ(dmTxtLinesShift(&a, &b), 0);
    EXPECT_EQ(l[0].y, 10.0 + c.dy);
    EXPECT_EQ(l[0].boxY, 9.0 + c.dy);
    EXPECT_EQ(l[1].boxY, 19.0 + c.dy);
    dmTextBndlFree(&b);
  }
  JsDimAttr a{};
  JsDimTextBndl empty = Bundle();
  EXPECT_EQ(dmTxtLinesShift(&a, &empty), 0);
  EXPECT_EQ(dmTxtLinesShift(nullptr, &empty), 1);
}

TEST(TxtOffset, PointsMoveAcrossTheTextDirection) {
  const JsDimTextBndl b = Bundle();
  JsDimAttr a{};
  const JsPoint2 p{1.0, 2.0};
  JsPoint2 r{};
  struct Case {
    int align;
    double angle;
    JsPoint2 anchor, aligned;
  } cases[] = {
      // Along x: across is y. Anchor: 1 moves by -1.5 across, 3 by +0.5.
      {1, 0.0, {1.0, 0.5}, {1.0, 0.5}},
      {3, 0.0, {1.0, 2.5}, {1.0, 2.5}},
      {2, 0.0, {1.0, 2.0}, {1.0, 2.0}},
      // Along y: across is -x.
      {1, M_PI / 2, {2.5, 2.0}, {2.5, 2.0}},
      {3, M_PI / 2, {0.5, 2.0}, {0.5, 2.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align * 10 + c.angle);
    a.txtAlign = c.align;
    ASSERT_EQ(dmTxtAnchorGet(&p, &a, &b, 0, c.angle, &r), 0);
    EXPECT_NEAR(r.u, c.anchor.u, 1e-12);
    EXPECT_NEAR(r.v, c.anchor.v, 1e-12);
    ASSERT_EQ(dmTxtAnchorGet(&p, &a, &b, 1, c.angle, &r), 0);
    EXPECT_EQ(r.u, 1.0);
    EXPECT_EQ(r.v, 2.0);
    JsPoint2 q = p;
    a.txtOffset = 0;
    ASSERT_EQ(dmTxtOffsetAlign(&q, &a, &b, c.angle), 0);
    EXPECT_NEAR(q.u, c.aligned.u, 1e-12);
    EXPECT_NEAR(q.v, c.aligned.v, 1e-12);
    q = p;
    a.txtOffset = 1;
    ASSERT_EQ(dmTxtOffsetAlign(&q, &a, &b, c.angle), 0);
    EXPECT_EQ(q.u, 1.0);
    EXPECT_EQ(q.v, 2.0);
    a.txtOffset = 0;
  }
  EXPECT_EQ(dmTxtAnchorGet(&p, &a, &b, 0, 0.0, nullptr), 1);
  EXPECT_EQ(dmTxtOffsetAlign(nullptr, &a, &b, 0.0), 1);
}

}  // namespace
