// Robust orientation and in-circle tests on near-degenerate input, checked
// against exact integer arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/JkPredicates.h"

namespace {

int Sign(double v) { return (v > 0) - (v < 0); }
int Sign(__int128 v) { return (v > 0) - (v < 0); }

// Points (0.5 + i*2^-53, 0.5 + j*2^-53), (12, 12), (24, 24): nearly
// collinear; a plain floating-point evaluation gets many signs wrong.
TEST(JkPredicates, OrientationIsExactNearALine) {
  const double ulp = std::ldexp(1.0, -53);
  int naiveWrong = 0;
  for (int i = 0; i < 128; ++i) {
    for (int j = 0; j < 128; ++j) {
      const double p[2] = {0.5 + i * ulp, 0.5 + j * ulp};
      const double q[2] = {12.0, 12.0};
      const double r[2] = {24.0, 24.0};
      // All coordinates are integers times 2^-53: exact in 128 bits.
      const __int128 s = static_cast<__int128>(1) << 53;
      __int128 px = s / 2 + i, py = s / 2 + j, qx = 12 * s, qy = 12 * s, rx = 24 * s, ry = 24 * s;
      __int128 exact = (px - rx) * (qy - ry) - (py - ry) * (qx - rx);
      double got = jkcounterclockwise(p, q, r);
      ASSERT_EQ(Sign(got), Sign(exact)) << i << ", " << j;
      double naive = (p[0] - r[0]) * (q[1] - r[1]) - (p[1] - r[1]) * (q[0] - r[0]);
      if (Sign(naive) != Sign(exact)) ++naiveWrong;
    }
  }
  EXPECT_GT(naiveWrong, 0) << "the cases must be hard for plain arithmetic";
}

TEST(JkPredicates, OrientationSignsAndMagnitude) {
  const double a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {0, 1};
  EXPECT_DOUBLE_EQ(jkcounterclockwise(a, b, c), 1.0) << "twice the area";
  EXPECT_DOUBLE_EQ(jkcounterclockwise(a, c, b), -1.0);
  const double m[2] = {0.5, 0}, far[2] = {1e300, 0};
  EXPECT_EQ(jkcounterclockwise(a, m, b), 0.0);
  EXPECT_EQ(jkcounterclockwise(a, b, far), 0.0);
  // Collinear points with inexact decimal coordinates are exactly judged.
  const double p[2] = {0.1, 0.1}, q[2] = {0.2, 0.2}, r[2] = {0.3, 0.3};
  double v = jkcounterclockwise(p, q, r);
  EXPECT_EQ(Sign(v), Sign(jkcounterclockwise(q, r, p))) << "cyclic order keeps the sign";
  EXPECT_EQ(Sign(v), -Sign(jkcounterclockwise(q, p, r))) << "a swap flips it";
  const double n[2] = {std::nan(""), 0};
  EXPECT_TRUE(std::isnan(jkcounterclockwise(n, b, c)));
}

TEST(JkPredicates, InCircleOnAndOneUlpOffTheCircle) {
  for (double off : {0.0, 1e6, -3.75e7}) {
    SCOPED_TRACE(off);
    const double a[2] = {off + 5, off + 0}, b[2] = {off + 0, off + 5}, c[2] = {off - 5, off + 0};
    const double on[2] = {off + 3, off + 4};
    EXPECT_EQ(jkincircle(a, b, c, on), 0.0);
    const double out[2] = {off + 3, std::nextafter(off + 4, 1e300)};
    const double in[2] = {off + 3, std::nextafter(off + 4, -1e300)};
    EXPECT_LT(jkincircle(a, b, c, out), 0.0);
    EXPECT_GT(jkincircle(a, b, c, in), 0.0);
    EXPECT_LT(jkincircle(a, c, b, in), 0.0) << "clockwise order flips the sign";
  }
}

TEST(JkPredicates, InCircleMatchesExactArithmeticOnCocircularLattices) {
  // Lattice points of x^2 + y^2 = 5525^2, shifted far from the origin, with
  // the fourth point moved by -1, 0 or +1 in each coordinate.
  const int64_t R = 5525;
  int64_t pts[64][2];
  int n = 0;
  for (int64_t x = 0; x <= R && n < 64; ++x) {
    int64_t y2 = R * R - x * x;
    int64_t y = static_cast<int64_t>(std::llround(std::sqrt(static_cast<double>(y2))));
    if (y * y == y2) {
      pts[n][0] = x;
      pts[n][1] = y;
      ++n;
    }
  }
  ASSERT_GE(n, 8);
  const int64_t shift = int64_t{1} << 40;
  int checked = 0;
  for (int i = 0; i + 3 < n; ++i) {
    const int64_t* A = pts[i];
    const int64_t* B = pts[i + 1];
    const int64_t* C = pts[i + 2];
    const int64_t* D = pts[i + 3];
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        int64_t d[2] = {D[0] + dx, D[1] + dy};
        // The points run clockwise (x up, y down): pass them as c, b, a.
        auto exact = [&]() {
          __int128 adx = C[0] - d[0], ady = C[1] - d[1];
          __int128 bdx = B[0] - d[0], bdy = B[1] - d[1];
          __int128 cdx = A[0] - d[0], cdy = A[1] - d[1];
          return (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) + (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
                 (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
        };
        const double a2[2] = {static_cast<double>(C[0] + shift), static_cast<double>(C[1] + shift)};
        const double b2[2] = {static_cast<double>(B[0] + shift), static_cast<double>(B[1] + shift)};
        const double c2[2] = {static_cast<double>(A[0] + shift), static_cast<double>(A[1] + shift)};
        const double d2[2] = {static_cast<double>(d[0] + shift), static_cast<double>(d[1] + shift)};
        ASSERT_EQ(Sign(jkincircle(a2, b2, c2, d2)), Sign(exact())) << i << " " << dx << " " << dy;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 20);
}

// Points computed on the unit circle (inexact coordinates, so the exact path
// works on multi-component differences): every reordering of the first
// three points must agree with the sign rule of a determinant.
TEST(JkPredicates, InCircleIsConsistentUnderReorderingNearTheCircle) {
  int zeros = 0;
  for (int k = 1; k < 400; ++k) {
    double t = k * 0.0157;
    const double a[2] = {std::cos(0.3), std::sin(0.3)};
    const double b[2] = {std::cos(2.1), std::sin(2.1)};
    const double c[2] = {std::cos(4.4), std::sin(4.4)};
    const double d[2] = {std::cos(t), std::sin(t)};
    int s = Sign(jkincircle(a, b, c, d));
    if (s == 0) ++zeros;
    ASSERT_EQ(Sign(jkincircle(b, c, a, d)), s) << k;
    ASSERT_EQ(Sign(jkincircle(c, a, b, d)), s) << k;
    ASSERT_EQ(Sign(jkincircle(b, a, c, d)), -s) << k;
    ASSERT_EQ(Sign(jkincircle(a, c, b, d)), -s) << k;
  }
  EXPECT_LT(zeros, 10) << "computed points are almost never exactly on the circle";
}

TEST(JkPredicates, InCircleNonFiniteGivesNonFinite) {
  const double a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {0, 1};
  const double s[2] = {std::numeric_limits<double>::infinity(), 0};
  EXPECT_FALSE(std::isfinite(jkincircle(a, b, c, s)));
}

}  // namespace
