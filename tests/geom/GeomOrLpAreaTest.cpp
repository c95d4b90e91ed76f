// The oriented area that a chain of parameter-space curves bounds
// (JkOrLpGetArea): its sign follows the direction, a curved side counts
// exactly, a gap is closed straight, and what is no 2D chain is refused.
#include <gtest/gtest.h>

#include <vector>

#include "GeomTestUtil.h"
#include "geom/GeomProfile.h"

using namespace geomtest;

namespace {

OwnedCrv Line(double x0, double y0, double x1, double y1) { return OwnedCrv(1, {0, 0, 1, 1}, {x0, y0, x1, y1}, 2); }

TEST(GeomOrLpArea, TheSignFollowsTheDirection) {
  // The square [0, 10]^2 both ways round; a quadratic arch over [0, 2]
  // peaking at (1, 1) (the area between chord and arch is 2/3 of the control
  // triangle's, 4/3) closed by its chord.
  const OwnedCrv ccw[4] = {Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10), Line(0, 10, 0, 0)};
  const OwnedCrv cw[4] = {Line(0, 0, 0, 10), Line(0, 10, 10, 10), Line(10, 10, 10, 0), Line(10, 0, 0, 0)};
  const OwnedCrv arch[2] = {Line(0, 0, 2, 0), OwnedCrv(2, {0, 0, 0, 1, 1, 1}, {2, 0, 1, 2, 0, 0}, 2)};
  // The square's sides without its last: the gap closes straight.
  struct Case {
    const char* what;
    const OwnedCrv* crvs;
    int n;
    double area;
  };
  const Case cases[] = {
      {"counter-clockwise", ccw, 4, 100.0},
      {"clockwise", cw, 4, -100.0},
      {"a curved side", arch, 2, 4.0 / 3.0},
      {"an open chain", ccw, 3, 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<const JsNurbCurv*> ptrs;
    for (int i = 0; i < c.n; ++i) ptrs.push_back(&c.crvs[i].c);
    double area = -1;
    ASSERT_EQ(JkOrLpGetArea(c.n, ptrs.data(), &area), 0);
    EXPECT_NEAR(area, c.area, 1e-12);
  }
}

TEST(GeomOrLpArea, WhatIsNoChainOfPlaneCurvesIsRefused) {
  const OwnedCrv side = Line(0, 0, 1, 0);
  const OwnedCrv space = Cubic3();
  const JsNurbCurv* one[1] = {&side.c};
  const JsNurbCurv* bad[2] = {&side.c, &space.c};
  const JsNurbCurv* null[1] = {nullptr};
  double area = 5;
  EXPECT_EQ(JkOrLpGetArea(0, one, &area), 1);
  EXPECT_EQ(JkOrLpGetArea(2, bad, &area), 1);
  EXPECT_EQ(JkOrLpGetArea(1, null, &area), 1);
  EXPECT_EQ(JkOrLpGetArea(1, nullptr, &area), 1);
  EXPECT_EQ(JkOrLpGetArea(1, one, nullptr), 1);
  EXPECT_EQ(area, 5);
}

}  // namespace
