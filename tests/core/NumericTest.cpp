// Tolerant comparisons, inch rounding, the 2 by 2 solve and rotation
// placements of the core.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/JkMatCore.h"
#include "core/JkNumeric.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// std::nan is a library call, so this is const where kInf can be constexpr.
const double kNaN = std::nan("");

// Expected results of the three comparisons of a with b, as 1 or 0. For numbers and infinities
// exactly one of them is 1; with a NaN on either side all three are 0.
struct CmpCase {
  double a, b;
  int eq, less, greater;
};

// The tolerance is absolute near zero and grows with the magnitude. A gap of 1e-4 at 1e9 is 1e-13
// of the value and counts as equal, while 1e-2 is 1e-11 of it and does not.
TEST(JkDouble, ComparisonsHonourTheCoreTolerance) {
  const CmpCase cases[] = {
      {1.0, 1.0, 1, 0, 0},         {1.0, 1.0 + 1e-13, 1, 0, 0},  // within the tolerance
      {1.0, 1.0 + 1e-10, 0, 1, 0}, {0.0, 5e-13, 1, 0, 0},        // absolute near zero
      {0.0, -2e-12, 0, 0, 1},      {1e9, 1e9 + 1e-4, 1, 0, 0},   // relative for large magnitudes
      {1e9, 1e9 + 1e-2, 0, 1, 0},  {-3.0, 2.0, 0, 1, 0},        {1.0, kInf, 0, 1, 0},
      {kInf, kInf, 1, 0, 0},       {kNaN, 1.0, 0, 0, 0},        {kNaN, kNaN, 0, 0, 0},
  };
  for (const CmpCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(JkDoubleEq(c.a, c.b), c.eq);
    EXPECT_EQ(JkDoubleLessThan(c.a, c.b), c.less);
    EXPECT_EQ(JkDoubleGreaterThan(c.a, c.b), c.greater);
    // Swapping the arguments must turn "less" into "greater" for every row, the NaN rows included.
    EXPECT_EQ(JkDoubleGreaterThan(c.b, c.a), c.less) << "mirror";
  }
}

// Here the caller's tolerance replaces the built-in one. 2.0 + 5e-13 still counts as at most 2.0,
// because the excess is below 1e-12. A NaN fails even with a tolerance as wide as 1.0.
TEST(JkDouble, ExplicitToleranceForms) {
  EXPECT_EQ(JkDoubleEqTol(1.0, 1.05, 0.1), 1);
  EXPECT_EQ(JkDoubleEqTol(1.0, 1.2, 0.1), 0);
  EXPECT_EQ(JkDoubleEqTol(kNaN, 1.0, 1.0), 0);
  EXPECT_EQ(JkDoubleLessThanEqTol(1.0, 2.0, 1e-12), 1);
  EXPECT_EQ(JkDoubleLessThanEqTol(2.0 + 5e-13, 2.0, 1e-12), 1);
  EXPECT_EQ(JkDoubleLessThanEqTol(2.1, 2.0, 1e-12), 0);
  EXPECT_EQ(JkDoubleLessThanEqTol(kNaN, 2.0, 1.0), 0);
}

// Within the tolerance the strict forms give 0 and the "or equal" forms give 1, from both sides:
// 1e-7 passes as at most zero and -1e-7 as at least zero. Every comparison with a NaN gives 0.
TEST(JkFloat, ComparisonsUseAFloatTolerance) {
  EXPECT_EQ(JkFloatGreaterThan(1.0f, 1.0f), 0);
  EXPECT_EQ(JkFloatGreaterThan(1.0000001f, 1.0f), 0) << "one float ulp is within tolerance";
  EXPECT_EQ(JkFloatGreaterThan(1.001f, 1.0f), 1);
  EXPECT_EQ(JkFloatGreaterThan(std::numeric_limits<float>::infinity(), 1.0f), 1);
  EXPECT_EQ(JkFloatLessThanEq(0.0f, 0.0f), 1);
  EXPECT_EQ(JkFloatLessThanEq(1e-7f, 0.0f), 1);
  EXPECT_EQ(JkFloatLessThanEq(0.01f, 0.0f), 0);
  EXPECT_EQ(JkFloatGreaterThanEq(-1e-7f, 0.0f), 1);
  EXPECT_EQ(JkFloatGreaterThanEq(-0.01f, 0.0f), 0);
  EXPECT_EQ(JkFloatGreaterThanEq(std::nanf(""), 0.0f), 0);
  EXPECT_EQ(JkFloatEq(1.0f, 1.0f + 1e-7f), 1);
  EXPECT_EQ(JkFloatEq(1.0f, 1.001f), 0);
  EXPECT_EQ(JkFloatEq(std::nanf(""), std::nanf("")), 0);
}

// The length is converted to inches, rounded to two decimals and converted back: 3.06324 / 25.4 =
// 0.1206, which becomes 0.12 inch or 3.048 mm. Negative lengths round as the mirror image of
// positive ones.
TEST(JkRoundInch, RoundsAMetricLengthToAHundredthOfAnInch) {
  EXPECT_NEAR(JkRoundInch(3.06324), 0.12 * 25.4, 1e-12);
  EXPECT_NEAR(JkRoundInch(6.38072892), 0.25 * 25.4, 1e-12);
  EXPECT_NEAR(JkRoundInch(25.4), 25.4, 1e-12);
  EXPECT_EQ(JkRoundInch(0.0), 0.0);
  EXPECT_NEAR(JkRoundInch(-3.06324), -0.12 * 25.4, 1e-12);
  EXPECT_TRUE(std::isnan(JkRoundInch(kNaN)));
}

TEST(JkMatSolv2D, SolvesRegularSystemsAndRefusesSingularOnes) {
  const double m[2][2] = {{2.0, 1.0}, {1.0, 3.0}};
  const double rhs[2] = {3.0, 5.0};
  double sol[2] = {0, 0};
  ASSERT_EQ(JkMatSolv2D(m, rhs, 1e-12, sol), 0);
  // Check by substitution: 2 * 0.8 + 1.4 = 3 and 0.8 + 3 * 1.4 = 5.
  EXPECT_NEAR(sol[0], 0.8, 1e-15);
  EXPECT_NEAR(sol[1], 1.4, 1e-15);

  const double sing[2][2] = {{1.0, 2.0}, {2.0, 4.0}};
  // A value the solver would not produce by chance, so that an untouched solution can be told from
  // a written one.
  sol[0] = sol[1] = 9;
  EXPECT_EQ(JkMatSolv2D(sing, rhs, 1e-12, sol), 1);
  EXPECT_EQ(sol[0], 9) << "the solution is untouched on failure";

  // Rows at an angle of about 1e-8: singular at tol 1e-6, solvable at 1e-12,
  // whatever the scale of the entries.
  for (double scale : {1e-6, 1.0, 1e6}) {
    // The determinant is scale * scale * 1e-8, which runs from 1e-20 to 1e4 over the three scales.
    // Divided by the lengths of both rows it is about 1e-8 each time, so the tolerance has to be
    // compared with that quotient and not with the bare determinant.
    const double near[2][2] = {{scale, 0.0}, {scale, scale * 1e-8}};
    EXPECT_EQ(JkMatSolv2D(near, rhs, 1e-6, sol), 1) << scale;
    EXPECT_EQ(JkMatSolv2D(near, rhs, 1e-12, sol), 0) << scale;
  }
  // Rows of length zero must be refused even at tolerance 0, where a plain "smaller than the
  // tolerance" test would let them through.
  const double zero[2][2] = {{0, 0}, {0, 0}};
  EXPECT_EQ(JkMatSolv2D(zero, rhs, 0.0, sol), 1);
  const double bad[2][2] = {{kNaN, 0}, {0, 1}};
  EXPECT_EQ(JkMatSolv2D(bad, rhs, 1e-12, sol), 1);
}

// Multiplies the point by the 3 by 3 part and adds column 3, the translation. It is written out
// here so that the placement tests do not depend on JkMat3Pnt. p and out must be different arrays,
// since out[0] is written before p[0] is read for the next row.
void Apply(const JsMat3& t, const double p[3], double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = t.m[i][0] * p[0] + t.m[i][1] * p[1] + t.m[i][2] * p[2] + t.m[i][3];
}

// A positive angle turns by the right-hand rule: a quarter turn about z takes (1, 0, 0) to (0, 1,
// 0).
TEST(JkMatMkXform, RotatesAboutALineThroughAPoint) {
  const double z[3] = {0, 0, 1};
  const double o[3] = {0, 0, 0};
  JsMat3 t{};
  ASSERT_EQ(JkMatMkXform(z, o, M_PI / 2, &t), 0);
  EXPECT_EQ(t.ident, 0);
  const double x[3] = {1, 0, 0};
  double r[3];
  Apply(t, x, r);
  EXPECT_NEAR(r[0], 0.0, 1e-15);
  EXPECT_NEAR(r[1], 1.0, 1e-15);
  EXPECT_NEAR(r[2], 0.0, 1e-15);

  // About a line through (1, 1, 0): that point stays, others turn round it.
  const double c[3] = {1, 1, 0};
  const double axis[3] = {0, 0, 5};  // any length
  ASSERT_EQ(JkMatMkXform(axis, c, M_PI, &t), 0);
  Apply(t, c, r);
  EXPECT_NEAR(r[0], 1.0, 1e-15);
  EXPECT_NEAR(r[1], 1.0, 1e-15);
  // Seen from c this point is (1, 0, 3). The half turn makes it (-1, 0, 3), and adding c back
  // gives (0, 1, 3).
  const double p[3] = {2, 1, 3};
  Apply(t, p, r);
  EXPECT_NEAR(r[0], 0.0, 1e-14);
  EXPECT_NEAR(r[1], 1.0, 1e-14);
  EXPECT_NEAR(r[2], 3.0, 1e-14);
}

TEST(JkMatMkXform, MirrorByHalfTurnAboutY) {
  // Half turn about y, then x translation 2a: x -> 2a - x, z -> -z.
  const double y[3] = {0, 1, 0};
  const double o[3] = {0, 0, 0};
  JsMat3 t{};
  ASSERT_EQ(JkMatMkXform(y, o, M_PI, &t), 0);
  // Column 3 can simply be overwritten, because a rotation about a line through the origin has no
  // translation of its own. With a = 3, x = 1 goes to 6 - 1 = 5.
  t.m[0][3] = 2 * 3.0;
  const double p[3] = {1, 2, 4};
  double r[3];
  Apply(t, p, r);
  EXPECT_NEAR(r[0], 5.0, 1e-14);
  EXPECT_NEAR(r[1], 2.0, 1e-14);
  EXPECT_NEAR(r[2], -4.0, 1e-14);
}

// At angle 0 the entries must equal the identity exactly, with no rounding left over from the
// point (4, 5, 6), and the ident flag must be set.
TEST(JkMatMkXform, ZeroAngleIsTheIdentityAndBadInputFails) {
  const double z[3] = {0, 0, 1};
  const double o[3] = {4, 5, 6};
  JsMat3 t{};
  ASSERT_EQ(JkMatMkXform(z, o, 0.0, &t), 0);
  EXPECT_EQ(t.ident, 1);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(t.m[i][j], JgIdentMat3.m[i][j]);
  const double zero[3] = {0, 0, 0};
  EXPECT_EQ(JkMatMkXform(zero, o, 1.0, &t), 1);
  const double nanAxis[3] = {kNaN, 0, 1};
  EXPECT_EQ(JkMatMkXform(nanAxis, o, 1.0, &t), 1);
  EXPECT_EQ(JkMatMkXform(z, o, kInf, &t), 1);
  EXPECT_EQ(JkMatMkXform(z, o, 1.0, nullptr), 1);
}

// The columns of the result are the x axis, the y axis, the given direction at unit length, and
// the origin. Each expected frame is right-handed: for (0, -5, 0) the cross product of (1, 0, 0)
// and (0, 0, 1) is (0, -1, 0).
TEST(JkMatFromVec, FramesAnAxisAtAnOrigin) {
  struct Case {
    double z[3];
    double x[3], y[3], w[3];
  } cases[] = {
      {{0, 0, 2}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{3, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, -5, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
  };
  const double o[3] = {1, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z[0] + 10 * c.z[1] + 100 * c.z[2]);
    // Starts with the ident flag set, so the check below shows that the call clears it.
    JsMat3 m = JgIdentMat3;
    ASSERT_EQ(JkMatFromVec(o, c.z, &m), 0);
    EXPECT_EQ(m.ident, 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(m.m[i][0], c.x[i]);
      EXPECT_EQ(m.m[i][1], c.y[i]);
      EXPECT_EQ(m.m[i][2], c.w[i]);
      EXPECT_EQ(m.m[i][3], o[i]);
    }
  }
  JsMat3 m = JgIdentMat3;
  const double zero[3] = {0, 0, 0};
  EXPECT_EQ(JkMatFromVec(o, zero, &m), 1);
  // The flag is still that of the identity, so the failed call has not marked the matrix as
  // changed.
  EXPECT_EQ(m.ident, 1);
  const double nanAxis[3] = {kNaN, 0, 1};
  EXPECT_EQ(JkMatFromVec(o, nanAxis, &m), 1);
  EXPECT_EQ(JkMatFromVec(o, zero, nullptr), 1);
}

TEST(JkMat3Pnt, PlacesAPoint) {
  const double z[3] = {0, 0, 1};
  const double o[3] = {0, 0, 0};
  JsMat3 t{};
  ASSERT_EQ(JkMatMkXform(z, o, M_PI / 2, &t), 0);
  t.m[0][3] = 10.0;
  double p[3] = {1, 0, 5};
  // Source and result are the same array, so all three coordinates must be read before the first
  // is written. (1, 0, 5) turns to (0, 1, 5) and then moves 10 along x.
  ASSERT_EQ(JkMat3Pnt(&t, p, p), 0);  // in place
  EXPECT_NEAR(p[0], 10.0, 1e-15);
  EXPECT_NEAR(p[1], 1.0, 1e-15);
  EXPECT_EQ(p[2], 5.0);
  EXPECT_EQ(JkMat3Pnt(nullptr, p, p), 1);
}

// The ratio with the smallest denominator wins, not the closest one. For pi within 1e-2 that is
// 22/7, off by about 0.0013; within 1e-6 it takes 355/113. The sign goes to the numerator, and
// zero is 0/1.
TEST(JkDbl2Rat, FindsTheSmallestRatioWithinTheTolerance) {
  struct Case {
    double value, tol;
    int num, den;
  } cases[] = {{0.5, 1e-10, 1, 2},       {0.25, 1e-10, 1, 4},    {2.0, 1e-10, 2, 1},
               {1.0 / 3.0, 1e-10, 1, 3}, {-0.75, 1e-10, -3, 4},  {0.0, 1e-10, 0, 1},
               {M_PI, 1e-2, 22, 7},      {M_PI, 1e-6, 355, 113}, {0.0416666666666, 1e-10, 1, 24},
               {1e5, 1e-10, 100000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    int num = 0, den = 0;
    ASSERT_EQ(JkDbl2Rat(c.value, c.tol, &num, &den), 0);
    EXPECT_EQ(num, c.num);
    EXPECT_EQ(den, c.den);
  }
}

// No failing call may write its outputs, so the 7 and 9 set here must survive all four.
TEST(JkDbl2Rat, RefusesWhatHasNoRatioAndBadArguments) {
  int num = 7, den = 9;
  EXPECT_EQ(JkDbl2Rat(1e12, 1e-10, &num, &den), 1);  // beyond an int
  EXPECT_EQ(JkDbl2Rat(std::numeric_limits<double>::quiet_NaN(), 1e-10, &num, &den), 1);
  EXPECT_EQ(JkDbl2Rat(0.5, -1.0, &num, &den), 1);
  EXPECT_EQ(JkDbl2Rat(0.5, 1e-10, nullptr, &den), 1);
  EXPECT_EQ(num, 7);
  EXPECT_EQ(den, 9);
}

}  // namespace
