// The box helpers the sewing splits and shell merges ask for: a box grown
// or shrunk (JkBndBoxOffst), the sphere round a box (JkBndBoxMkSph) and its
// centre (JkBndBoxCent), the
// oriented box of a curve (JkCrvMkOBB) with its point test
// (JkOrBndBoxPtTst), and whether a 3D curve lies on a surface's seam
// (CrvIsOnSeam).
#include <gtest/gtest.h>

#include <cmath>

#include "GeomTestUtil.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecog.h"

using namespace geomtest;

TEST(GeomOrBox, OffsetGrowsShrinksAndEmptiesABox) {
  struct Case {
    double d;
    double box[4];
  };
  // [0, 2] x [1, 3] grown, shrunk, and shrunk past its narrow side.
  const Case cases[] = {
      {0.5, {-0.5, 2.5, 0.5, 3.5}}, {-0.25, {0.25, 1.75, 1.25, 2.75}}, {-1.5, {1e20, -1e20, 1e20, -1e20}}};
  for (const Case& c : cases) {
    double b[4] = {0, 2, 1, 3};
    ASSERT_EQ(JkBndBoxOffst(2, b, c.d), 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(b[k], c.box[k]) << c.d << " " << k;
  }
  double empty[6];
  JkBndBoxInit(3, empty);
  ASSERT_EQ(JkBndBoxOffst(3, empty, 1.0), 0);
  EXPECT_EQ(empty[0], 1e20);
  EXPECT_EQ(JkBndBoxOffst(4, empty, 1.0), 1);
  EXPECT_EQ(JkBndBoxOffst(3, nullptr, 1.0), 1);
}

TEST(GeomOrBox, TheSphereOfABoxIsItsCentreAndHalfDiagonal) {
  const double box[6] = {0, 2, 0, 4, 0, 4};
  double c[3], r = 0;
  ASSERT_EQ(JkBndBoxMkSph(3, box, c, &r), 0);
  EXPECT_EQ(c[0], 1.0);
  EXPECT_EQ(c[1], 2.0);
  EXPECT_EQ(c[2], 2.0);
  EXPECT_EQ(r, 3.0);
  double empty[6];
  JkBndBoxInit(3, empty);
  EXPECT_EQ(JkBndBoxMkSph(3, empty, c, &r), 1);
  EXPECT_EQ(JkBndBoxMkSph(3, box, nullptr, &r), 1);
  double m[3] = {7, 7, 7};
  ASSERT_EQ(JkBndBoxCent(2, box, m), 0);
  EXPECT_EQ(m[0], 1.0);
  EXPECT_EQ(m[1], 2.0);
  EXPECT_EQ(m[2], 7.0);
  EXPECT_EQ(JkBndBoxCent(3, empty, m), 1);
  EXPECT_EQ(JkBndBoxCent(5, box, m), 1);
  EXPECT_EQ(JkBndBoxCent(3, box, nullptr), 1);
}

TEST(GeomOrBox, TheOrientedBoxOfACurveHoldsItTightly) {
  // A diagonal line: a box of no width round it.
  const JsPoint a{0, 0, 0}, b{3, 4, 0};
  JsNurbCurv* line = nullptr;
  ASSERT_EQ(MakeLine(&a, &b, 3, &line), 0);
  JsOrBndBox obb{};
  ASSERT_EQ(JkCrvMkOBB(line, &obb), 0);
  EXPECT_DOUBLE_EQ(obb.half[0], 2.5);
  EXPECT_NEAR(obb.half[1], 0.0, 1e-15);
  EXPECT_NEAR(obb.half[2], 0.0, 1e-15);
  struct Pt3 {
    double p[3];
    double tol;
    int in;
  };
  const Pt3 pts[] = {{{1.5, 2.0, 0}, 1e-12, 1}, {{0.6, 0.8, 0.05}, 0.1, 1}, {{0.6, 0.8, 0.2}, 0.1, 0},
                     {{-0.6, -0.8, 0}, 0.5, 0}, {{-0.6, -0.8, 0}, 1.01, 1}, {{1.5 - 0.4, 2.0 + 0.3, 0}, 0.49, 0}};
  for (const Pt3& q : pts) EXPECT_EQ(JkOrBndBoxPtTst(&obb, q.p, q.tol), q.in) << q.p[0] << " " << q.tol;
  JkCrvFree(&line);
  // A circle: every point of it inside its box.
  JsNurbCurv* circ = Circle3(2.0);
  ASSERT_EQ(JkCrvMkOBB(circ, &obb), 0);
  for (int i = 0; i <= 64; ++i) {
    const JsPoint p = Pt(circ, circ->kv.t0 + (circ->kv.t1 - circ->kv.t0) * i / 64.0);
    EXPECT_EQ(JkOrBndBoxPtTst(&obb, &p.x, 1e-9), 1) << i;
  }
  JkCrvFree(&circ);
  EXPECT_EQ(JkCrvMkOBB(nullptr, &obb), 1);
  EXPECT_EQ(JkOrBndBoxPtTst(nullptr, pts[0].p, 0.0), 0);
}

TEST(GeomOrBox, ACurveAlongTheSeamOfACylinderLiesOnIt) {
  JsNurbSurf* cyl = Cylinder(1.0, 2.0);
  struct Case {
    JsPoint a, b;
    double tol;
    int on;
  };
  const Case cases[] = {{{1, 0, 0}, {1, 0, 2}, 1e-6, 1},
                        {{1, 0, 0.5}, {1, 0, 1.5}, 1e-6, 1},
                        {{0, 1, 0}, {0, 1, 2}, 1e-6, 0},
                        {{1, 0.01, 0}, {1, 0.01, 2}, 1e-3, 0},
                        {{1, 0.01, 0}, {1, 0.01, 2}, 0.02, 1}};
  for (const Case& c : cases) {
    JsNurbCurv* line = nullptr;
    ASSERT_EQ(MakeLine(&c.a, &c.b, 3, &line), 0);
    EXPECT_EQ(CrvIsOnSeam(line, cyl, c.tol), c.on) << c.a.x << " " << c.a.y << " " << c.tol;
    JkCrvFree(&line);
  }
  EXPECT_EQ(CrvIsOnSeam(nullptr, cyl, 1e-6), 0);
  JkSrfFree(&cyl);
}
