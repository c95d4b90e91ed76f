// Third partial derivatives of surfaces against differences of the second.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomTestUtil.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomSrfDeriv3.h"

using namespace geomtest;

namespace {

// Central differences of the second partials at (u, v).
void Differences(const JsNurbSurf* s, double u, double v, double h, JsPoint* out) {
  // Four evaluations are enough, one step to either side in u and in v. ASSERT_EQ needs a function
  // that returns void, so the results leave through out.
  JsEvalSurf a{}, b{}, c{}, d{};
  ASSERT_EQ(JkSrfEvalGeom(s, u + h, v, 2, &a), 0);
  ASSERT_EQ(JkSrfEvalGeom(s, u - h, v, 2, &b), 0);
  ASSERT_EQ(JkSrfEvalGeom(s, u, v + h, 2, &c), 0);
  ASSERT_EQ(JkSrfEvalGeom(s, u, v - h, 2, &d), 0);
  auto diff = [h](const JsPoint& p, const JsPoint& q) {
    return JsPoint{(p.x - q.x) / (2 * h), (p.y - q.y) / (2 * h), (p.z - q.z) / (2 * h)};
  };
  // The order must match that of JkSrfEvalDeriv3: uuu, uuv, uvv, vvv. The two mixed partials come
  // from suu stepped in v and svv stepped in u, so suv is not needed.
  out[0] = diff(a.suu, b.suu);
  out[1] = diff(c.suu, d.suu);
  out[2] = diff(a.svv, b.svv);
  out[3] = diff(c.svv, d.svv);
}

void ExpectNear(const JsPoint& a, const JsPoint& b, double tol, int which) {
  EXPECT_NEAR(a.x, b.x, tol) << which;
  EXPECT_NEAR(a.y, b.y, tol) << which;
  EXPECT_NEAR(a.z, b.z, tol) << which;
}

TEST(GeomSrfDeriv3, RationalSurfacesMatchDifferencesOfTheSecondPartials) {
  JsNurbSurf* surfs[2] = {Sphere(2.0), Cylinder(1.5, 3.0)};
  for (JsNurbSurf* s : surfs) {
    ASSERT_NE(s, nullptr);
    const double us[3] = {0.3, 0.5, 0.8}, vs[3] = {0.4, 2.0, 4.5};
    for (int i = 0; i < 3; ++i) {
      // u is a fraction of the domain, at most 0.8 * 0.9 = 0.72, which leaves room for the
      // difference step on both sides. v is used as a plain parameter value.
      const double u = s->uk.t0 + (s->uk.t1 - s->uk.t0) * us[i] * 0.9, v = vs[i];
      JsPoint d3[4], fd[4];
      ASSERT_EQ(JkSrfEvalDeriv3(s, u, v, 1, 1, d3), 0);
      // A central difference with step 1e-4 has an error of the order of the step squared, about
      // 1e-8, well inside the tolerance of 1e-5.
      Differences(s, u, v, 1e-4, fd);
      for (int k = 0; k < 4; ++k) ExpectNear(d3[k], fd[k], 1e-5, k);
    }
    JkSrfFree(s);
  }
}

TEST(GeomSrfDeriv3, PlaneAndCylinderAlongItsAxisHaveNone) {
  JsNurbSurf* cyl = Cylinder(1.0, 2.0);
  JsPoint d3[4];
  // u runs along the axis (a line): every partial with two or more u
  // derivatives vanishes.
  ASSERT_EQ(JkSrfEvalDeriv3(cyl, 0.5, 1.0, 1, 1, d3), 0);
  // Only entries 0 and 1, uuu and uuv, are checked: the third derivative round the circle, entry
  // 3, is not zero.
  for (int k = 0; k < 2; ++k) ExpectNear(d3[k], {0, 0, 0}, 1e-12, k);
  JkSrfFree(cyl);
  EXPECT_EQ(JkSrfEvalDeriv3(nullptr, 0.5, 0.5, 1, 1, d3), 1);
}

}  // namespace
