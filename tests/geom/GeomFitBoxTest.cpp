// Fitting boxes with corners of 2D curves, lines, arcs and circles, and the
// sense-aware parallel test of 3D vectors.
#include <gtest/gtest.h>

#include <cmath>

#include "geom/GeomFitBox.h"
#include "geom/GeomMake.h"
#include "geom/GeomCopy.h"
#include "geom/GeomXform.h"

// The boxes are laid out as x min, x max, y min, y max, and the corners run counterclockwise from
// the lower left. For the circle with centre (1, 2) and radius 3, the first corner's x is 1 - 3 =
// -2 and the third corner's y is 2 + 3 = 5.
TEST(GeomFitBox, BoxesAndCornersOfEachForm) {
  const double line[4] = {4, 1, 0, 4}, circle[3] = {1, 2, 3}, arc[5] = {2, 0, M_PI / 2, 1, 1};
  double box[4], extra[2], corners[8];
  ASSERT_EQ(JkLine2FitBox(line, box, extra, corners), 0);
  const double wantL[8] = {0, 1, 4, 1, 4, 4, 0, 4};
  for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(corners[i], wantL[i]) << i;
  // The extra pair is the unit direction from start to end: (0 - 4, 4 - 1) = (-4, 3) over its
  // length 5.
  EXPECT_DOUBLE_EQ(extra[0], -0.8);
  EXPECT_DOUBLE_EQ(extra[1], 0.6);
  ASSERT_EQ(JkCircle2FitBox(circle, box, corners), 0);
  EXPECT_DOUBLE_EQ(corners[0], -2);
  EXPECT_DOUBLE_EQ(corners[5], 5);
  ASSERT_EQ(JkArc2FitBox(arc, box, corners), 0);
  EXPECT_NEAR(box[0], 1, 1e-12);
  EXPECT_NEAR(box[3], 3, 1e-12);
  // A line of no length has no direction; it still succeeds, with a zero pair instead of a
  // division by zero.
  const double same[4] = {2, 2, 2, 2};
  ASSERT_EQ(JkLine2FitBox(same, box, extra, corners), 0);
  EXPECT_EQ(extra[0], 0.0);
  EXPECT_EQ(extra[1], 0.0);
}

TEST(GeomFitBox, RationalCurveDividesTheWeights) {
  const double c[3] = {0, 0, 1};
  JsNurbCurv* crv = nullptr;
  ASSERT_EQ(JkNrbMkCrv(22, 2, c, 1e-6, &crv), 0);
  double box[4], corners[8];
  ASSERT_EQ(JkNrb2FitBox(crv, box, corners), 0);
  // The control polygon of an exact circle holds it: never inside it.
  EXPECT_LE(box[0], -1 + 1e-12);
  EXPECT_GE(box[1], 1 - 1e-12);
  // The polygon may stick out of the circle, so the bounds are one-sided; this one caps the
  // overshoot at half the radius.
  EXPECT_LT(box[1], 1.5);
  JkCrvFree(&crv);
}

TEST(GeomFitBox, BadInputFails) {
  double box[4], extra[2], corners[8];
  const double bad[4] = {0, NAN, 1, 1};
  EXPECT_EQ(JkLine2FitBox(bad, box, extra, corners), 1);
  EXPECT_EQ(JkNrb2FitBox(nullptr, box, corners), 1);
  // Not null, but with no control points there is nothing to bound.
  JsNurbCurv empty{};
  EXPECT_EQ(JkNrb2FitBox(&empty, box, corners), 1);
  const double circle[3] = {0, 0, 1};
  EXPECT_EQ(JkCircle2FitBox(circle, nullptr, corners), 1);
  EXPECT_EQ(JkArc2FitBox(nullptr, box, corners), 1);
}

TEST(ParallelVectors3, SenseAndTolerance) {
  // The lengths differ on purpose: mx is twice as long as x, and only direction may count.
  const double x[3] = {1, 0, 0}, mx[3] = {-2, 0, 0}, y[3] = {0, 1, 0}, zero[3] = {0, 0, 0};
  const double nearX[3] = {1, 1e-9, 0};
  struct Case {
    int withSense, sense;
    const double* a;
    const double* b;
    int answer;
  } cases[] = {
      {0, 1, x, mx, 1}, {1, -1, x, mx, 1},  {1, 1, x, mx, 0}, {1, 1, x, nearX, 1},
      {0, 1, x, y, 0},  {0, 1, x, zero, 0}, {1, -1, x, x, 0},
  };
  // Without the sense flag opposite vectors count as parallel; with it, sense 1 wants the same
  // direction and -1 the opposite one. A zero vector is parallel to nothing.
  for (const Case& c : cases) EXPECT_EQ(ParallelVectors3(c.withSense, c.sense, c.a, c.b, 1e-6), c.answer);
  EXPECT_EQ(ParallelVectors3(0, 1, nullptr, x, 1e-6), 0);
}
