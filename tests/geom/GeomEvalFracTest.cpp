// A curve's point at a fraction of its parameter interval
// (JkCrvEvalPntAtFrac): the fraction mapped onto [t0, t1], the refusals.
#include <gtest/gtest.h>

#include "BadRecords.h"
#include "GeomTestUtil.h"
#include "geom/GeomEvalFrac.h"

using namespace geomtest;

TEST(GeomEvalFrac, TheFractionIsMappedOntoTheInterval) {
  // Interval [0, 1] of a cubic, and a rational quadratic over [0, 2].
  OwnedCrv cubic = Cubic3();
  OwnedCrv rat = Rational2();
  struct Case {
    const JsNurbCurv* crv;
    double frac;
    double t;
  };
  const Case cases[] = {
      {&cubic.c, 0.0, 0.0}, {&cubic.c, 0.5, 0.5}, {&cubic.c, 1.0, 1.0}, {&cubic.c, 0.3, 0.3},
      {&rat.c, 0.0, 0.0},   {&rat.c, 0.25, 0.5},  {&rat.c, 0.5, 1.0},   {&rat.c, 1.0, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frac);
    JsPoint got{-1, -1, -1};
    ASSERT_EQ(JkCrvEvalPntAtFrac(c.crv, c.frac, &got), 0);
    const JsPoint want = Pt(c.crv, c.t);
    EXPECT_DOUBLE_EQ(got.x, want.x);
    EXPECT_DOUBLE_EQ(got.y, want.y);
    EXPECT_DOUBLE_EQ(got.z, want.z);
  }
}

TEST(GeomEvalFrac, RefusalsLeaveThePoint) {
  OwnedCrv cubic = Cubic3();
  struct Case {
    const JsNurbCurv* crv;
    double frac;
    int alert;
  };
  const Case cases[] = {
      {nullptr, 0.5, badrec::kNull},    // no curve
      {&cubic.c, 1.5, badrec::kParam},  // beyond the interval
      {&cubic.c, -0.5, badrec::kParam},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frac);
    JsPoint got{7, 8, 9};
    EXPECT_EQ(JkCrvEvalPntAtFrac(c.crv, c.frac, &got), 1);
    EXPECT_EQ(LastAlert(), c.alert);
    EXPECT_EQ(got.x, 7.0);
    EXPECT_EQ(got.y, 8.0);
    EXPECT_EQ(got.z, 9.0);
  }
  EXPECT_EQ(JkCrvEvalPntAtFrac(&cubic.c, 0.5, nullptr), 1);
}
