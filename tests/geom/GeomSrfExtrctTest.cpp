// The surface form of the range cut: the part of a surface over a
// parameter box.
#include <gtest/gtest.h>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomSplit.h"

namespace {

// The plane (u, v, 0) over [0, 4] x [0, 2].
JsNurbSurf* Plane() {
  JsPlaneDef def{};
  def.width = 4;
  def.height = 2;
  def.frame.m[0][0] = 1;
  def.frame.m[1][1] = 1;
  JsNurbSurf* s = nullptr;
  EXPECT_EQ(JkNrbMkSrf(0, &def, &s), 0);
  return s;
}

}  // namespace

TEST(GeomSrfExtrct, CutsTheDirectionsTheModeNames) {
  struct Case {
    int mode;
    double u0, u1, v0, v1;
  };
  // The box runs past the domain in v: it is clamped.
  const double box[4] = {1, 2, 0.5, 3};
  const Case cases[] = {{7, 1, 2, 0.5, 2}, {1, 1, 2, 0, 2}, {2, 0, 4, 0.5, 2}, {0, 0, 4, 0, 2}};
  JsNurbSurf* plane = Plane();
  ASSERT_NE(plane, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    JsNurbSurf* part = nullptr;
    ASSERT_EQ(JkNrbExtrct(nullptr, c.mode, plane, box, &part), 0);
    EXPECT_DOUBLE_EQ(part->uk.t0, c.u0);
    EXPECT_DOUBLE_EQ(part->uk.t1, c.u1);
    EXPECT_DOUBLE_EQ(part->vk.t0, c.v0);
    EXPECT_DOUBLE_EQ(part->vk.t1, c.v1);
    JsEvalSurf a{}, b{};
    ASSERT_EQ(JkSrfEvalGeom(part, 1.5, 1.0, 0, &a), 0);
    ASSERT_EQ(JkSrfEvalGeom(plane, 1.5, 1.0, 0, &b), 0);
    EXPECT_NEAR(a.pnt.x, 1.5, 1e-12);
    EXPECT_NEAR(a.pnt.y, 1.0, 1e-12);
    EXPECT_NEAR(a.pnt.x, b.pnt.x, 1e-12);
    JkSrfFree(&part);
  }
  JkSrfFree(&plane);
}

TEST(GeomSrfExtrct, RefusesAnEmptyBoxAndMissingArguments) {
  JsNurbSurf* plane = Plane();
  JsNurbSurf* part = nullptr;
  const double flat[4] = {1, 1, 0, 1};
  EXPECT_EQ(JkNrbExtrct(nullptr, 7, plane, flat, &part), 1);
  EXPECT_EQ(part, nullptr);
  EXPECT_EQ(JkNrbExtrct(nullptr, 7, plane, nullptr, &part), 1);
  EXPECT_EQ(JkNrbExtrct(nullptr, 7, nullptr, flat, &part), 1);
  JkSrfFree(&plane);
}
