// JkBndBoxPntTst2: a parameter-plane point against a box widened by its own
// tolerance in u and in v.
#include <gtest/gtest.h>

#include <limits>

#include "geom/GeomBoxTol2.h"

TEST(GeomBoxTol2, PointAgainstBoxWidenedPerDirection) {
  const double box[4] = {0.0, 2.0, 1.0, 3.0};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double u, v, tolU, tolV;
    int in;
  } cases[] = {
      {1.0, 2.0, 0.0, 0.0, 1},    // inside
      {0.0, 1.0, 0.0, 0.0, 1},    // on the corner
      {-0.05, 2.0, 0.1, 0.0, 1},  // left of the box, within the u tolerance
      {-0.05, 2.0, 0.0, 0.1, 0},  // the v tolerance does not widen u
      {1.0, 3.05, 0.0, 0.1, 1},   // above, within the v tolerance
      {1.0, 3.05, 0.1, 0.0, 0},   // the u tolerance does not widen v
      {2.2, 2.0, 0.1, 0.1, 0},    // beyond both
      {1.0, 2.0, -0.1, 0.0, 0},   // a negative tolerance
      {1.0, 2.0, nan, 0.0, 0},    // a tolerance that is no number
  };
  for (const Case& c : cases) {
    const double p[2] = {c.u, c.v};
    EXPECT_EQ(JkBndBoxPntTst2(box, p, c.tolU, c.tolV), c.in) << c.u << " " << c.v << " " << c.tolU << " " << c.tolV;
  }
}

TEST(GeomBoxTol2, EmptyBoxAndNullArgumentsHoldNothing) {
  const double empty[4] = {1e20, -1e20, 1e20, -1e20};
  const double box[4] = {0.0, 1.0, 0.0, 1.0};
  const double p[2] = {0.5, 0.5};
  EXPECT_EQ(JkBndBoxPntTst2(empty, p, 1.0, 1.0), 0);
  EXPECT_EQ(JkBndBoxPntTst2(nullptr, p, 0.0, 0.0), 0);
  EXPECT_EQ(JkBndBoxPntTst2(box, nullptr, 0.0, 0.0), 0);
}
