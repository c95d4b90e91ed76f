// The line-plane cut (a cut, parallel lines, refusals) and the
// point-in-triangle test (inside, border, outside, degenerate).
#include <gtest/gtest.h>

#include "geom/GeomTriPick.h"

namespace {

TEST(IsectLinePlane2, CutParallelAndRefused) {
  // Neither the normal (length 2) nor the directions are unit vectors, so the results also show
  // that lengths do not affect the cut.
  const double z0[3] = {0, 0, 0}, nz[3] = {0, 0, 2};
  const double p[3] = {1, 2, 5}, down[3] = {0, 0, -3}, slant[3] = {1, 0, -1}, flat[3] = {1, 1, 0};
  double out[3] = {9, 9, 9};
  ASSERT_EQ(IsectLinePlane2(p, down, z0, nz, out), kJkIsectLinePlaneCut);
  EXPECT_EQ(out[0], 1.0);
  EXPECT_EQ(out[1], 2.0);
  EXPECT_EQ(out[2], 0.0);
  // From (1, 2, 5) along (1, 0, -1) the height reaches 0 after 5 steps, at x = 1 + 5 = 6.
  ASSERT_EQ(IsectLinePlane2(p, slant, z0, nz, out), kJkIsectLinePlaneCut);
  EXPECT_EQ(out[0], 6.0);
  EXPECT_EQ(out[2], 0.0);
  // The marker 7 must survive the parallel case and the three refusals: out is written only when
  // there is a cut.
  out[0] = 7;
  EXPECT_EQ(IsectLinePlane2(p, flat, z0, nz, out), kJkIsectLinePlaneParallel);
  EXPECT_EQ(out[0], 7.0);
  const double zero[3] = {0, 0, 0};
  EXPECT_EQ(IsectLinePlane2(p, zero, z0, nz, out), 1);
  EXPECT_EQ(IsectLinePlane2(p, down, z0, zero, out), 1);
  EXPECT_EQ(IsectLinePlane2(nullptr, down, z0, nz, out), 1);
  EXPECT_EQ(out[0], 7.0);
}

TEST(IsPtInTriangle, Cases) {
  const double a[3] = {0, 0, 0}, b[3] = {4, 0, 0}, c[3] = {0, 4, 0};
  struct Case {
    const char* what;
    double p[3];
    int in;
  };
  // The long edge is x + y = 4. The point (2, 2) sits on it and counts as inside, while (2, 2.001)
  // sums to 4.001 and is out. The last case shows that height over the plane is ignored.
  const Case cases[] = {
      {"inside", {1, 1, 0}, 1},
      {"corner", {4, 0, 0}, 1},
      {"on the long edge", {2, 2, 0}, 1},
      {"just past the long edge", {2, 2.001, 0}, 0},
      {"below the first edge", {1, -0.01, 0}, 0},
      {"above the plane over an inside point", {1, 1, 3}, 1},
  };
  for (const Case& k : cases) EXPECT_EQ(IsPtInTriangle(k.p, a, b, c), k.in) << k.what;
  // This point lies on the edge from a to b, so the 0 below comes from the collapsed triangle and
  // not from the point's position.
  const double p[3] = {1, 0, 0};
  EXPECT_EQ(IsPtInTriangle(p, a, b, b), 0);  // degenerate
  EXPECT_EQ(IsPtInTriangle(nullptr, a, b, c), 0);
}

}  // namespace
