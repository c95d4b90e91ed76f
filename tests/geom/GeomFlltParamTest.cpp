// The fillet parameter of a curve: equal for arcs of one radius.
#include <gtest/gtest.h>

#include "GeomTestUtil.h"
#include "geom/GeomFlltParam.h"

namespace {

using namespace geomtest;

TEST(JkCrvFlltParam, ArcsOfOneRadiusAgreeAndCurvesDiffer) {
  struct Case {
    double r, a0, a1;
  };
  // The first two arcs share the radius 2.5 but not their angles, so the value must depend on the
  // radius alone.
  const Case arcs[] = {{2.5, 0.0, kPi / 2}, {2.5, 1.0, 2.0}, {0.5, 0.0, kPi}};
  for (const Case& k : arcs) {
    JsArc3Form f = ArcForm({1, 2, 3}, {0, 0, 1}, {1, 0, 0}, k.r, k.a0, k.a1);
    JsNurbCurv* arc = nullptr;
    ASSERT_EQ(JkNrbMkCrv(21, 3, &f, 0.0, &arc), 0);
    // Starting q at 7 shows that the call really writes the 0 of a circular arc.
    double v = 0, q = 7;
    ASSERT_EQ(JkCrvFlltParam(arc, 1e-7, &v, &q), 0);
    EXPECT_NEAR(v, k.r, 1e-9);
    EXPECT_EQ(q, 0.0);
    JkCrvFree(&arc);
  }
  OwnedCrv cubic = Cubic3();
  double v = 0, q = 7;
  ASSERT_EQ(JkCrvFlltParam(&cubic.c, 1e-7, &v, &q), 0);
  // A curve that is no arc is still a success; only q = -1 tells it apart, so callers must read q
  // as well as the status.
  EXPECT_EQ(q, -1.0);
}

TEST(JkCrvFlltParam, StraightCurveHasNoCircle) {
  double a[3] = {0, 0, 0}, b[3] = {3, 0, 0};
  JsNurbCurv* line = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, a, b, 0.0, &line), 0);
  double v = 5, q = 5;
  // A straight line does fail, yet both outputs are written: the 5s give way to 0 and -3.
  EXPECT_EQ(JkCrvFlltParam(line, 1e-7, &v, &q), 1);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(q, -3.0);
  EXPECT_EQ(JkCrvFlltParam(line, 1e-7, nullptr, &q), 1);
  JkCrvFree(&line);
}

}  // namespace
