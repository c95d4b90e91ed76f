// Inertia: the parallel-axis move and the principal moments and axes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geom/GeomInertia.h"

TEST(GeomInertia, ParallelAxisMove) {
  // The unit cube about the origin (unit density): Ixx 2/3, Pxy -1/4; about
  // its centre 1/6 and 0.
  const double c[3] = {0.5, 0.5, 0.5};
  double s[6] = {2.0 / 3, 2.0 / 3, 2.0 / 3, -0.25, -0.25, -0.25};
  ASSERT_EQ(JkErtXlateByPAT(1.0, c, s, s), 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(s[k], 1.0 / 6, 1e-15);
    EXPECT_NEAR(s[3 + k], 0.0, 1e-15);
  }
  // Off-diagonal terms follow the centre's coordinates.
  const double d[3] = {1, 2, 3};
  const double zero[6] = {};
  double out[6];
  ASSERT_EQ(JkErtXlateByPAT(2.0, d, zero, out), 0);
  const double want[6] = {-26, -20, -10, 4, 12, 6};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(out[k], want[k]);
}

TEST(GeomInertia, PrincipalFrame) {
  // A tensor rotated 45 degrees about z: moments 1 and 3 in the xy plane, 5
  // along z.
  const double six[6] = {2, 2, 5, -1, 0, 0};
  double m[3], ax[3][3];
  ASSERT_EQ(PrncplInertia(six, m, ax), 0);
  EXPECT_NEAR(m[0], 1.0, 1e-14);
  EXPECT_NEAR(m[1], 3.0, 1e-14);
  EXPECT_NEAR(m[2], 5.0, 1e-14);
  const double h = std::sqrt(0.5);
  EXPECT_NEAR(std::fabs(ax[0][0]), h, 1e-14);
  EXPECT_NEAR(ax[0][0] * ax[0][1], 0.5, 1e-14);   // along (1, 1, 0)
  EXPECT_NEAR(ax[1][0] * ax[1][1], -0.5, 1e-14);  // along (1, -1, 0)
  EXPECT_NEAR(std::fabs(ax[2][2]), 1.0, 1e-14);
  // Right-handed: axes[0] x axes[1] = axes[2].
  const double z = ax[0][0] * ax[1][1] - ax[0][1] * ax[1][0];
  EXPECT_NEAR(z, ax[2][2], 1e-14);
}

TEST(GeomInertia, BadInputIsRefused) {
  const double c[3] = {0, 0, 0};
  double s[6] = {1, 1, 1, 0, 0, 0}, m[3] = {7, 7, 7}, ax[3][3];
  EXPECT_EQ(JkErtXlateByPAT(1.0, nullptr, s, s), 1);
  EXPECT_EQ(JkErtXlateByPAT(std::numeric_limits<double>::quiet_NaN(), c, s, s), 1);
  EXPECT_EQ(s[0], 1.0);
  EXPECT_EQ(PrncplInertia(nullptr, m, ax), 1);
  s[4] = std::numeric_limits<double>::infinity();
  EXPECT_EQ(PrncplInertia(s, m, ax), 1);
  EXPECT_EQ(m[0], 7.0);
}
