// Curvature-based stepping: the curvature vector of a circle's derivatives
// and the chord a sagitta allows (JkCurvCirKurv, JkKrvStepSize).
#include <gtest/gtest.h>

#include <cmath>

#include "geom/GeomCrvStep.h"

TEST(GeomCrvStep, CurvatureVectorOfACircle) {
  // A circle of radius 2 at speed 2: d1 along y, d2 towards the centre.
  const JsPoint d1{0, 2, 0}, d2{-2, 0, 0.0};
  JsPoint k{};
  ASSERT_EQ(JkCurvCirKurv(&d1, &d2, &k), 0);
  EXPECT_DOUBLE_EQ(k.x / 4, -0.5);
  EXPECT_DOUBLE_EQ(k.y, 0.0);
  // A tangential part of d2 is taken off.
  const JsPoint d2t{-2, 3, 0};
  ASSERT_EQ(JkCurvCirKurv(&d1, &d2t, &k), 0);
  EXPECT_DOUBLE_EQ(k.x, -2.0);
  EXPECT_DOUBLE_EQ(k.y, 0.0);
  const JsPoint zero{0, 0, 0};
  EXPECT_EQ(JkCurvCirKurv(&zero, &d2, &k), 1);
  EXPECT_EQ(JkCurvCirKurv(&d1, &d2, nullptr), 1);
}

TEST(GeomCrvStep, StepIsTheChordOfTheSagitta) {
  const JsPoint p{1, 1, 1}, tan{0, 3, 0};
  struct Case {
    JsPoint kurv;
    double maxLen, tol, len;
  } cases[] = {
      {{0.5, 0, 0}, 10, 0.01, 2 * std::sqrt(0.01 * (4 - 0.01))},  // radius 2
      {{0.5, 0, 0}, 0.1, 0.01, 0.1},                              // capped
      {{0, 0, 0}, 0.7, 0.01, 0.7},                                // straight
      {{0.5, 0, 0}, 0.9, 5.0, 0.9},                               // tolerance past the radius
  };
  for (const Case& c : cases) {
    JsPoint next{};
    ASSERT_EQ(JkKrvStepSize(&p, &tan, &c.kurv, c.maxLen, c.tol, &next), 0);
    EXPECT_DOUBLE_EQ(next.x, 1.0);
    EXPECT_NEAR(next.y, 1.0 + c.len, 1e-12) << c.maxLen;
  }
  JsPoint next{};
  const JsPoint zero{0, 0, 0};
  EXPECT_EQ(JkKrvStepSize(&p, &zero, &zero, 1, 0.1, &next), 1);
  EXPECT_EQ(JkKrvStepSize(&p, &tan, &zero, 1, 0.0, &next), 1);
  EXPECT_EQ(JkKrvStepSize(&p, &tan, &zero, 0, 0.1, &next), 1);
}
