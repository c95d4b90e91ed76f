// Terminators, element rotation, lines against a text box and the point
// tests of circles and arcs.
#include <gtest/gtest.h>

#include <cmath>

#include "dimcalc/DmTerm.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

JsDimAttr Ends(int type1, int type2, double size) {
  JsDimAttr a{};
  a.trmType1 = type1;
  a.trmType2 = type2;
  a.trmSize1 = size;
  a.trmSize2 = size;
  a.scale = 2.0;
  a.dimlnLen = 1.5;
  return a;
}

TEST(DmTerm, TheLengthsFollowTheType) {
  struct Case {
    int type;
    int supp;
    double shorten, size, extension;
    int suppressed;
  } cases[] = {
      // s = 2 x 2 = 4; the dimension-line length 1.5 x 2 = 3.
      {0, 0, 0.0, 0.0, 3.0, 0},
      {1, 0, 0.0, 4.0, 7.0, 0},   // runs into the tip: extended by s
      {4, 0, 4.0, 4.0, 3.0, 0},   // stops s short of the tip
      {4, 1, 0.0, 4.0, 7.0, 1},   // suppressed: the shortening goes to the extension
      {11, 0, 2.0, 4.0, 3.0, 0},  // a dot: half its size
      {17, 0, 4.0 / 3 + 1.0, 4.0 / 3, 3.0, 0},
      {18, 0, 0.0, 0.0, 3.0, 0},  // no such type: as 0
      {-2, 0, 0.0, 0.0, 3.0, 0},
  };
  for (const Case& c : cases) {
    JsDimAttr a = Ends(c.type, 0, 2.0);
    a.suppTrm1 = c.supp;
    double sh = -1, size = -1, ext = -1;
    int supp = -1;
    ASSERT_EQ(dmTermExtLen(&a, 1, &sh, &size, &supp, &ext), 0);
    EXPECT_DOUBLE_EQ(sh, c.shorten) << c.type;
    EXPECT_DOUBLE_EQ(size, c.size) << c.type;
    EXPECT_DOUBLE_EQ(ext, c.extension) << c.type;
    EXPECT_EQ(supp, c.suppressed) << c.type;
  }
  const JsDimAttr a = Ends(1, 4, 2.0);
  double sh = -1;
  ASSERT_EQ(dmTermExtLen(&a, 2, &sh, nullptr, nullptr, nullptr), 0);  // end 2's keys
  EXPECT_DOUBLE_EQ(sh, 4.0);
  ASSERT_EQ(dmTermExtLen(&a, 3, &sh, nullptr, nullptr, nullptr), 0);  // any other end: type 0
  EXPECT_DOUBLE_EQ(sh, 0.0);
}

TEST(DmTerm, TheShapesAreBuiltAlongTheEndsDirection) {
  const JsPoint2 p{10.0, 5.0};
  JsDmTerm t{};
  t.color = 6;
  JsDimAttr a = Ends(1, 0, 2.0);
  ASSERT_EQ(dmTermGeomMk(&a, 1, &p, 0.0, &t), 0);
  EXPECT_EQ(t.type, 1);
  EXPECT_EQ(t.visible, 1);
  EXPECT_EQ(t.color, 6);
  const double ts = 4.0 * kDmTermTan7_5;
  EXPECT_DOUBLE_EQ(t.pts[0].u, 6.0);
  EXPECT_DOUBLE_EQ(t.pts[0].v, 5.0 + ts);
  EXPECT_DOUBLE_EQ(t.pts[1].u, 10.0);
  EXPECT_DOUBLE_EQ(t.pts[2].v, 5.0 - ts);
  // Turned a quarter about p.
  ASSERT_EQ(dmTermGeomMk(&a, 1, &p, kPi / 2, &t), 0);
  EXPECT_NEAR(t.pts[0].u, 10.0 - ts, 1e-12);
  EXPECT_NEAR(t.pts[0].v, 1.0, 1e-12);
  // Type 0: the point alone, not drawn.
  a.trmType2 = 0;
  ASSERT_EQ(dmTermGeomMk(&a, 2, &p, 1.0, &t), 0);
  EXPECT_EQ(t.visible, 0);
  EXPECT_EQ(t.pts[0].u, 10.0);
  EXPECT_EQ(t.pts[1].u, 0.0);
  // 13 points backwards: along the angle plus pi.
  a.trmType1 = 13;
  ASSERT_EQ(dmTermGeomMk(&a, 1, &p, kPi, &t), 0);
  EXPECT_DOUBLE_EQ(t.pts[0].u, 14.0);
  // A dot is never turned.
  a.trmType1 = 11;
  ASSERT_EQ(dmTermGeomMk(&a, 1, &p, 1.0, &t), 0);
  EXPECT_DOUBLE_EQ(t.pts[1].u, 12.0);
  EXPECT_DOUBLE_EQ(t.pts[1].v, 5.0);
  // The bar: four corners behind p.
  a.trmType1 = 17;
  ASSERT_EQ(dmTermGeomMk(&a, 1, &p, 0.0, &t), 0);
  EXPECT_DOUBLE_EQ(t.pts[2].u, 10.0 - 4.0 / 3);
  EXPECT_DOUBLE_EQ(t.pts[3].v, 1.0);
}

TEST(DmTerm, ElementsTurnAboutACentre) {
  const JsPoint2 c{1.0, 1.0};
  JsDmArc arc{};
  arc.cx = 2.0;
  arc.cy = 1.0;
  arc.start = 0.0;
  arc.end = 7 * kPi / 4;
  ASSERT_EQ(dmElemRot(kDmRotArc, &c, kPi / 2, &arc), 0);
  EXPECT_NEAR(arc.end, kPi / 4, 1e-12);
  EXPECT_NEAR(arc.start, kPi / 2, 1e-12);
  EXPECT_NEAR(arc.cx, 1.0, 1e-12);
  EXPECT_NEAR(arc.cy, 2.0, 1e-12);
  // A huge angle loses its whole turns at once.
  arc.start = 0.0;
  ASSERT_EQ(dmElemRot(kDmRotArc, &c, 1e12 * 2 * kPi + 1.0, &arc), 0);
  EXPECT_GE(arc.start, 0.0);
  EXPECT_LT(arc.start, 2 * kPi);
  JsDmLine l{{0, 0, 0, 1}, 2.0, 1.0, 1.0, 3.0};
  ASSERT_EQ(dmElemRot(kDmRotLine, &c, kPi, &l), 0);
  EXPECT_NEAR(l.x1, 0.0, 1e-12);
  EXPECT_NEAR(l.y2, -1.0, 1e-12);
  JsPoint2 pt{1.0, 0.0};
  ASSERT_EQ(dmElemRot(99, &c, kPi, &pt), 0);  // an unknown kind is left
  EXPECT_EQ(pt.u, 1.0);
}

TEST(DmTerm, ALineMeetsATextBoxInTwoOrderedPoints) {
  const JsPoint2 m{5.0, 2.0};
  JsPoint2 pts[2];
  double par[2];
  int n = -1;
  const JsPoint2 a{20.0, 2.0}, b{0.0, 2.0};  // from the right through the centre
  ASSERT_EQ(dmLnTxtBoxIsect(&m, 6.0, 2.0, 0.0, &a, &b, &n, pts, par), 0);
  ASSERT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(std::fabs(pts[1].u - pts[0].u), 6.0);
  EXPECT_LT(par[0], par[1]);
  EXPECT_DOUBLE_EQ(pts[0].u, 8.0);  // the first along the line
  // Through a corner: the two sides meet once there.
  const JsPoint2 c0{2.0, 1.0};
  ASSERT_EQ(dmLnAngTxtBoxIsect(&m, 6.0, 2.0, 0.0, &c0, std::atan2(1.0, 2.0), &n, pts, par), 0);
  EXPECT_EQ(n, 2);
  // A line that misses the box.
  const JsPoint2 lo{0.0, 10.0}, lo2{1.0, 10.0};
  ASSERT_EQ(dmLnTxtBoxIsect(&m, 6.0, 2.0, 0.0, &lo, &lo2, &n, pts, par), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(par[0], 0.0);
}

TEST(DmTerm, PointsOnCirclesAndArcs) {
  const JsPoint2 c{0.0, 0.0};
  const JsPoint2 east{2.0, 0.0}, west{-2.0, 0.0}, off{2.1, 0.0};
  EXPECT_EQ(dmIs2DPtOnCircle(&east, &c, 2.0, 1e-6), 1);
  EXPECT_EQ(dmIs2DPtOnCircle(&off, &c, 2.0, 1e-6), 0);
  // An arc from 3 pi / 2 to pi / 2 passes through 0, not pi.
  EXPECT_EQ(dmIs2DPtOnArc(&east, &c, 2.0, 3 * kPi / 2, kPi / 2, 1e-6), 1);
  EXPECT_EQ(dmIs2DPtOnArc(&west, &c, 2.0, 3 * kPi / 2, kPi / 2, 1e-6), 0);
  EXPECT_EQ(dmIs2DPtOnArc(&west, &c, 2.0, kPi / 2, 3 * kPi / 2, 1e-6), 1);
  int inside = -1;
  double f = -1;
  ASSERT_EQ(dmAngInArc(&c, kPi / 2, 2 * kPi + 0.5, &east, &inside, &f), 0);  // the end beyond a turn
  EXPECT_EQ(inside, 1);
  EXPECT_DOUBLE_EQ(f, 0.0);
  int which = 7;
  const JsPoint2 north{0.0, 2.0};
  EXPECT_EQ(dmIs2DPtSameAsArcEndPt(&north, &c, 2.0, 0.0, kPi / 2, &which), 1);
  EXPECT_EQ(which, 1);
  EXPECT_EQ(dmIs2DPtSameAsArcEndPt(&east, &c, 2.0, 0.0, kPi / 2, &which), 1);
  EXPECT_EQ(which, 0);
  EXPECT_EQ(dmIs2DPtSameAsArcEndPt(&west, &c, 2.0, 0.0, kPi / 2, &which), 0);
  EXPECT_EQ(which, -1);
}

}  // namespace
