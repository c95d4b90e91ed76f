// The bounding sphere of a set of points: one point, two, a set that needs
// growing, and bad arguments.
#include <gtest/gtest.h>

#include <cmath>

#include "geom/GeomBndSph.h"

TEST(YeBndSphFromPnts, HoldsEveryPoint) {
  JsPoint c{9, 9, 9};
  double r = -1;
  const JsPoint one[1] = {{1, 2, 3}};
  ASSERT_EQ(YeBndSphFromPnts(1, one, &c, &r), 0);
  EXPECT_EQ(c.x, 1.0);
  EXPECT_EQ(c.y, 2.0);
  EXPECT_EQ(c.z, 3.0);
  EXPECT_EQ(r, 0.0);
  const JsPoint two[2] = {{0, 0, 0}, {2, 0, 0}};
  ASSERT_EQ(YeBndSphFromPnts(2, two, &c, &r), 0);
  EXPECT_EQ(c.x, 1.0);
  EXPECT_EQ(c.y, 0.0);
  EXPECT_EQ(r, 1.0);
  // A third point inside the span of the first two changes nothing.
  const JsPoint inside[3] = {{-1, 0, 0}, {1, 0, 0}, {0, 0.5, 0}};
  ASSERT_EQ(YeBndSphFromPnts(3, inside, &c, &r), 0);
  EXPECT_EQ(c.x, 0.0);
  EXPECT_EQ(c.y, 0.0);
  EXPECT_EQ(r, 1.0);
  // The first span runs from (0, 2, 0) to (-1, 0, 0) (radius sqrt(5) / 2);
  // (1, 0, 0) lies outside it, and the grown sphere touches that point and
  // the old sphere's far side.
  const JsPoint grow[3] = {{-1, 0, 0}, {1, 0, 0}, {0, 2, 0}};
  ASSERT_EQ(YeBndSphFromPnts(3, grow, &c, &r), 0);
  EXPECT_NEAR(r, (std::sqrt(5.0) / 2 + std::sqrt(3.25)) / 2, 1e-15);
  EXPECT_NEAR(std::hypot(1 - c.x, c.y, c.z), r, 1e-15);
  for (const JsPoint& p : grow) EXPECT_LE(std::hypot(p.x - c.x, p.y - c.y, p.z - c.z), r + 1e-15);
}

TEST(YeBndSphFromPnts, RefusesBadArguments) {
  JsPoint c{9, 9, 9};
  const JsPoint one[1] = {{1, 2, 3}};
  EXPECT_EQ(YeBndSphFromPnts(0, one, &c, nullptr), 1);
  EXPECT_EQ(YeBndSphFromPnts(1, nullptr, &c, nullptr), 1);
  EXPECT_EQ(YeBndSphFromPnts(1, one, nullptr, nullptr), 1);
  EXPECT_EQ(c.x, 9.0);
}
