// Knot break points and Gauss quadrature: JkKnotBreaks, JkGaussQuad1D.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomQuad.h"

using namespace geomtest;

namespace {

int Poly(double t, void* ctx, double* v) {
  const std::vector<double>& c = *static_cast<const std::vector<double>*>(ctx);
  double s = 0.0;
  for (size_t i = c.size(); i-- > 0;) s = s * t + c[i];
  *v = s;
  return 0;
}

int Sqrt(double t, void*, double* v) {
  *v = std::sqrt(std::fabs(t));
  return 0;
}

// A ripple far finer than any piece the rules see: they never agree to
// 1e-13, however far the interval is halved.
int Ripple(double t, void* ctx, double* v) {
  ++*static_cast<long*>(ctx);
  *v = 1.0 + 1e-9 * std::sin(1e9 * t);
  return 0;
}

int FailAtHalf(double t, void*, double* v) {
  *v = t;
  return t > 0.5 ? 1 : 0;
}

}  // namespace

TEST(GeomQuad, BreaksAreTheDistinctKnotsOfTheDomain) {
  OwnedCrv cubic = Cubic3();  // knots 0 0 0 0 .3 .5 .5 1 1 1 1
  int n = 0;
  double* br = nullptr;
  ASSERT_EQ(JkKnotBreaks(&cubic.c, &n, &br), 0);
  ASSERT_EQ(n, 4);
  const double want[4] = {0.0, 0.3, 0.5, 1.0};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(br[i], want[i]) << i;
  JkMemFree(&br);
  OwnedCrv rat = Rational2();  // knots 0 0 0 1 2 2 2
  ASSERT_EQ(JkKnotBreaks(&rat.c, &n, &br), 0);
  ASSERT_EQ(n, 3);
  EXPECT_DOUBLE_EQ(br[1], 1.0);
  EXPECT_DOUBLE_EQ(br[2], 2.0);
  JkMemFree(&br);
}

TEST(GeomQuad, BreaksOfANullCurveFailAndAnswerNothing) {
  int n = 7;
  double* br = reinterpret_cast<double*>(&n);
  EXPECT_EQ(JkKnotBreaks(nullptr, &n, &br), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(br, nullptr);
}

TEST(GeomQuad, PolynomialsAreExactAndTheSignFollowsTheEnds) {
  struct Case {
    std::vector<double> coef;  // c0 + c1 t + ...
    int n1, n2;
    double a, b, want;
  };
  const Case cases[] = {
      {{3.0}, 1, 2, 0.0, 2.0, 6.0},
      {{0.0, 1.0}, 1, 2, 0.0, 1.0, 0.5},
      {{1.0, 0.0, 0.0, 4.0}, 2, 4, -1.0, 2.0, 3.0 + 15.0},
      {{0.0, 0.0, 3.0}, 2, 4, 1.0, 0.0, -1.0},
  };
  for (const Case& c : cases) {
    std::vector<double> coef = c.coef;
    double r = -99.0;
    ASSERT_EQ(JkGaussQuad1D(Poly, &coef, c.a, c.b, c.n1, c.n2, &r), 0);
    EXPECT_NEAR(r, c.want, 1e-13) << c.a << " " << c.b;
  }
}

TEST(GeomQuad, ARoughIntegrandIsRefinedUntilTheRulesAgree) {
  // One six-point rule alone misses this by far more than 1e-10.
  double r = 0.0;
  ASSERT_EQ(JkGaussQuad1D(Sqrt, nullptr, 0.0, 1.0, 3, 6, &r), 0);
  EXPECT_NEAR(r, 2.0 / 3.0, 1e-10);
}

TEST(GeomQuad, WorkStopsAtThePieceLimitWithTheBestEstimate) {
  long calls = 0;
  double r = 0.0;
  ASSERT_EQ(JkGaussQuad1D(Ripple, &calls, 0.0, 1.0, 2, 4, &r), 0);
  EXPECT_NEAR(r, 1.0, 1e-8);
  // The first whole-interval rule, then the pieces: each made once by two
  // rules of 2 and 4 points, fewer than 2 * 2000 of them.
  EXPECT_LT(calls, 4 + 2 * 2000 * 6);
}

TEST(GeomQuad, BadArgumentsAndAFailingIntegrandAnswerOne) {
  std::vector<double> one{1.0};
  double r = 5.0;
  EXPECT_EQ(JkGaussQuad1D(nullptr, nullptr, 0, 1, 2, 4, &r), 1);
  EXPECT_EQ(JkGaussQuad1D(Poly, &one, 0, 1, 0, 4, &r), 1);
  EXPECT_EQ(JkGaussQuad1D(Poly, &one, 0, 1, 2, 25, &r), 1);
  EXPECT_EQ(JkGaussQuad1D(Poly, &one, 0, INFINITY, 2, 4, &r), 1);
  EXPECT_EQ(JkGaussQuad1D(FailAtHalf, nullptr, 0, 1, 2, 4, &r), 1);
  EXPECT_EQ(r, 5.0);
  ASSERT_EQ(JkGaussQuad1D(Poly, &one, 2, 2, 2, 4, &r), 0);
  EXPECT_EQ(r, 0.0);
}
