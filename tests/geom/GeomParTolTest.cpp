// Parametric tolerances: JkSrfGetUVTol, SfParamTol, JkTol2Mk, JkTol2Get,
// JkTol2Del, JkPntSameTol2, JkCrvParmTol, JkAugSrfInit, JkAugSrfFree.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomParTol.h"

using namespace geomtest;

TEST(GeomParTol, UvTolerancesMatchTheSpeedsOfTheSurface) {
  JsPlaneDef pd{10.0, 20.0, JgIdentMat3};
  JsNurbSurf* pl = nullptr;
  ASSERT_EQ(JkNrbMkSrf(0, &pd, &pl), 0);
  JsPoint2 uv{3, 4};
  double du = 0, dv = 0;
  ASSERT_EQ(JkSrfGetUVTol(pl, &uv, 1e-3, &du, &dv), 0);
  EXPECT_NEAR(du, 1e-3, 1e-15);  // u is arc length on this plane
  EXPECT_NEAR(dv, 1e-3, 1e-15);
  EXPECT_NEAR(SfParamTol(pl, 1e-3), 1e-3, 1e-15);
  JkSrfFree(pl);
  JsNurbSurf* cyl = Cylinder(2.0, 8.0);
  JsPoint2 c{0.5, 0.5};
  ASSERT_EQ(JkSrfGetUVTol(cyl, &c, 1e-4, &du, &dv), 0);
  EXPECT_NEAR(du, 1e-4 / 8.0, 1e-12);  // u runs the height 8 over [0, 1]
  EXPECT_GT(dv, 0.0);
  JsEvalSurf e{};
  JkSrfEvalGeom(cyl, 0.5, 0.5, 1, &e);
  EXPECT_NEAR(dv * std::sqrt(e.sv.x * e.sv.x + e.sv.y * e.sv.y + e.sv.z * e.sv.z), 1e-4, 1e-12);
  JkSrfFree(cyl);
}

TEST(GeomParTol, ToleranceRecordsOfEveryMode) {
  long live = JkMemTestLiveBlocks();
  JsNurbSurf* s = Sphere(1.0);
  JsPoint2 uv{1.0, 2.0};
  double du0, dv0;
  ASSERT_EQ(JkSrfGetUVTol(s, &uv, 1e-6, &du0, &dv0), 0);
  for (int mode = 1; mode <= 3; ++mode) {
    JsTol2 t{};
    ASSERT_EQ(JkTol2Mk(1e-6, s, nullptr, nullptr, mode, &t), 0);
    double du = 0, dv = 0;
    ASSERT_EQ(JkTol2Get(&t, &uv, &du, &dv), 0);
    EXPECT_GT(du, 0.0);
    EXPECT_GT(dv, 0.0);
    if (mode != 3) {
      // A single value or a cell value never exceeds the step at the point.
      EXPECT_LE(du, du0 * (1 + 1e-9)) << mode;
    } else {
      EXPECT_GE(du, du0 * (1 - 1e-9));
    }
    JkTol2Del(&t);
  }
  JsTol2 direct{};
  direct.srf = s;
  direct.tol = 1e-6;
  direct.mode = 0;
  double du = 0, dv = 0;
  ASSERT_EQ(JkTol2Get(&direct, &uv, &du, &dv), 0);
  EXPECT_DOUBLE_EQ(du, du0);
  JsAugSrf aug{};
  ASSERT_EQ(JkAugSrfInit(&aug, s, 1e-6), 0);
  JkAugSrfFree(&aug);
  JkSrfFree(s);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  JsNurbCurv* circ = Circle3(4.0);
  JsEvalCurv ce{};
  JkCrvEvalGeom(circ, 0.0, 1, 1, &ce);
  double speed =
      std::sqrt(ce.deriv[0].x * ce.deriv[0].x + ce.deriv[0].y * ce.deriv[0].y + ce.deriv[0].z * ce.deriv[0].z);
  EXPECT_NEAR(JkCrvParmTol(circ, 0.0, 1e-6), 1e-6 / speed, 1e-18);
  JkCrvFree(circ);
}

// Two uv points are the same within the record's steps at the first one
// (mode 1: du0 and dv0 everywhere), a step exactly on the limit included.
TEST(GeomParTol, JkPntSameTol2ComparesWithinTheStepsAtThePoint) {
  JsTol2 rec{};
  rec.mode = 1;
  rec.du0 = 0.25;
  rec.dv0 = 0.5;
  const double a[2] = {1, 1};
  struct Case {
    double b[2];
    int same;
  } cases[] = {{{1.25, 1.5}, 1}, {{0.75, 0.5}, 1}, {{1.5, 1}, 0}, {{1, 1.75}, 0}, {{1, 1}, 1}};
  for (const Case& k : cases) {
    int same = -1;
    ASSERT_EQ(JkPntSameTol2(&rec, a, k.b, &same), 0);
    EXPECT_EQ(same, k.same) << k.b[0] << " " << k.b[1];
  }
  rec.mode = 9;
  int same = -1;
  EXPECT_EQ(JkPntSameTol2(&rec, a, a, &same), 1);
  EXPECT_EQ(same, 0);
  EXPECT_EQ(JkPntSameTol2(nullptr, a, a, &same), 1);
  EXPECT_EQ(JkPntSameTol2(&rec, a, a, nullptr), 1);
}
