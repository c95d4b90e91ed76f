// Feet of points on lines given by a point and a direction.
#include <gtest/gtest.h>

#include "core/JkMsg.h"
#include "geom/GeomPntDir.h"

namespace {

// With q - p = (2,3,4) and d = (0,2,0) the factor is 6 / 4 = 1.5, so the foot is p + 1.5 d =
// (1,4,1). Dividing by d·d lets d have any non-zero length.
TEST(GeomPntDir, TheFootAlongADirection) {
  const JsPoint q{3, 4, 5}, p{1, 1, 1}, d{0, 2, 0};
  JsPoint f{9, 9, 9};
  ASSERT_EQ(JkPntOnDir(&q, &p, &d, &f), 0);
  EXPECT_EQ(f.x, 1);
  EXPECT_EQ(f.y, 4);
  EXPECT_EQ(f.z, 1);
  const JsPoint zero{0, 0, 0};
  // The 9s are markers: a refused call must leave the output as it was.
  f = {9, 9, 9};
  EXPECT_EQ(JkPntOnDir(&q, &p, &zero, &f), 1);
  EXPECT_EQ(JkPntOnDir(nullptr, &p, &d, &f), 1);
  EXPECT_EQ(f.x, 9);
}

// t counts in lengths of d, not in distance: p - a = (2,2) gives 4 / 4 = 1, although the foot lies
// 2 away from a.
TEST(GeomPntDir, TheProjectionOntoALineInThePlane) {
  const double p[2] = {2, 3}, a[2] = {0, 1}, d[2] = {2, 0};
  double foot[2] = {9, 9}, t = 9;
  ASSERT_EQ(Jk2DPrjPt2Ln(p, a, d, foot, &t), 0);
  EXPECT_EQ(foot[0], 2);
  EXPECT_EQ(foot[1], 1);
  EXPECT_EQ(t, 1);
  const double zero[2] = {0, 0};
  foot[0] = 9;
  EXPECT_EQ(Jk2DPrjPt2Ln(p, a, zero, foot, nullptr), 1);
  EXPECT_EQ(foot[0], 9);
}

}  // namespace
