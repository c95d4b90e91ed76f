// The sense of a closed parameter-space curve on a cylinder against a closed
// 3D circle that starts elsewhere on it.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "GeomTestUtil.h"
#include "core/JkMsg.h"
#include "geom/GeomCloseOrient.h"

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

struct Case {
  const char* name;
  double v0, v1;   // the uv line (0, v0)-(0, v1) on the cylinder (u 0 is z 0)
  double normalZ;  // the circle's normal (0, 0, normalZ): +1 counter-clockwise seen from +z
  int dir;
};

}  // namespace

TEST(CloseCrvOrientChk, AnswersTheSenseWhateverTheStartOfTheCircle) {
  // The circle starts at (0, 1, 0), a quarter turn away from the uv line's
  // start (1, 0, 0), so that the start points alone cannot tell the sense.
  const Case cases[] = {
      {"both counter-clockwise", 0.0, kTwoPi, 1.0, 1},
      {"uv reversed", kTwoPi, 0.0, 1.0, -1},
      {"circle reversed", 0.0, kTwoPi, -1.0, -1},
      {"both reversed", kTwoPi, 0.0, -1.0, 1},
  };
  JsNurbSurf* cyl = geomtest::Cylinder(1.0, 2.0);
  ASSERT_NE(cyl, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsNurbCurv* uv = hardtest::Line(hardtest::P(0, c.v0), hardtest::P(0, c.v1), 2);
    JsNurbCurv* circle = geomtest::Circle3(1.0, {0, 0, 0}, {0, 0, c.normalZ});
    ASSERT_NE(uv, nullptr);
    ASSERT_NE(circle, nullptr);
    int dir = 0;
    EXPECT_EQ(CloseCrvOrientChk(circle, cyl, uv, 1e-6, &dir), 0);
    EXPECT_EQ(dir, c.dir);
    JkCrvFree(uv);
    JkCrvFree(circle);
  }
  JkSrfFree(cyl);
}

TEST(CloseCrvOrientChk, RefusesCurvesApartAndBadArguments) {
  JsNurbSurf* cyl = geomtest::Cylinder(1.0, 2.0);
  // u 0.5 runs round at z 1, a unit away from the circle in z 0.
  JsNurbCurv* apart = hardtest::Line(hardtest::P(0.5, 0), hardtest::P(0.5, kTwoPi), 2);
  JsNurbCurv* uv = hardtest::Line(hardtest::P(0, 0), hardtest::P(0, kTwoPi), 2);
  JsNurbCurv* circle = geomtest::Circle3(1.0, {0, 0, 0}, {0, 0, 1});
  JkErrDisable();
  int dir = 7;
  EXPECT_EQ(CloseCrvOrientChk(circle, cyl, apart, 1e-6, &dir), 1);
  EXPECT_EQ(dir, 0);
  dir = 7;
  EXPECT_EQ(CloseCrvOrientChk(circle, cyl, uv, 0.0, &dir), 1);
  EXPECT_EQ(dir, 0);
  dir = 7;
  EXPECT_EQ(CloseCrvOrientChk(circle, nullptr, uv, 1e-6, &dir), 1);
  EXPECT_EQ(dir, 0);
  EXPECT_EQ(CloseCrvOrientChk(circle, cyl, uv, 1e-6, nullptr), 1);
  JkErrEnable();
  JkCrvFree(apart);
  JkCrvFree(uv);
  JkCrvFree(circle);
  JkSrfFree(cyl);
}
