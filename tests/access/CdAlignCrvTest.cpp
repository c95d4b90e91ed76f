// Frames aligned with a curve: the third axis against the tangent
// (CdAlignCrv) or along it (CdAlignCrv2), the first axis from a reference
// or a point, and the fall-backs when either gives no direction.
#include <gtest/gtest.h>

#include <vector>

#include "DbLogged.h"
#include "access/CdAlignCrv.h"
#include "core/JkMsg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomXform.h"

namespace {

std::vector<double> Col(const JsMat3& m, int c) { return {m.m[0][c], m.m[1][c], m.m[2][c]}; }

class AlignCrv : public ::testing::Test {
 protected:
  void SetUp() override {
    JkErrTestClear();
    // A line from (1, 1, 1) along y, 3 long.
    const double a[3] = {1, 1, 1}, b[3] = {1, 4, 1};
    ASSERT_EQ(MakeLine(a, b, 3, &line), 0);
  }
  void TearDown() override { JkCrvFree(&line); }
  // The frame is a rotation: unit, orthogonal, right-handed, no translation.
  static void ExpectRotation(const JsMat3& m) {
    const std::vector<double> x = Col(m, 0), y = Col(m, 1), z = Col(m, 2);
    auto dot = [](const std::vector<double>& a, const std::vector<double>& b) {
      return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    EXPECT_NEAR(dot(x, x), 1.0, 1e-12);
    EXPECT_NEAR(dot(z, z), 1.0, 1e-12);
    EXPECT_NEAR(dot(x, z), 0.0, 1e-12);
    const std::vector<double> zx = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(y[k], zx[k], 1e-12) << k;
    EXPECT_EQ(Col(m, 3), (std::vector<double>{0, 0, 0}));
  }
  JsNurbCurv* line = nullptr;
};

TEST_F(AlignCrv, ALineWithoutReferenceTurnsTheThirdAxisAgainstOrAlongIt) {
  JsMat3 m{};
  ASSERT_EQ(CdAlignCrv(99, nullptr, line, 0.5, &m), 0);
  EXPECT_EQ(Col(m, 2), (std::vector<double>{0, -1, 0}));
  ExpectRotation(m);
  JsMat3 m2{};
  ASSERT_EQ(CdAlignCrv2(0, nullptr, line, 0.5, &m2), 0);
  EXPECT_EQ(Col(m2, 2), (std::vector<double>{0, 1, 0}));
  ExpectRotation(m2);
  // The first argument takes no part.
  JsMat3 other{};
  ASSERT_EQ(CdAlignCrv(-5, nullptr, line, 0.5, &other), 0);
  EXPECT_EQ(std::vector<double>(&other.m[0][0], &other.m[0][0] + 12), std::vector<double>(&m.m[0][0], &m.m[0][0] + 12));
}

TEST_F(AlignCrv, TheReferenceChoosesTheFirstAxis) {
  // Its origin column (5, 0, 0) crossed with z = (0, -1, 0) gives -z of
  // the world: x = (0, 0, -1).
  JsMat3 ref = JgIdentMat3;
  ref.ident = 0;
  ref.m[0][3] = 5.0;
  JsMat3 m{};
  ASSERT_EQ(CdAlignCrv(0, &ref, line, 0.5, &m), 0);
  EXPECT_EQ(Col(m, 0), (std::vector<double>{0, 0, -1}));
  ExpectRotation(m);
  // An origin along the tangent gives no direction: the reference's y
  // column, made perpendicular to z; here y lies along z, so any
  // perpendicular; a y column across z stays as it is.
  ref.m[0][3] = 0.0;
  ref.m[1][3] = 2.0;
  ASSERT_EQ(CdAlignCrv(0, &ref, line, 0.5, &m), 0);
  ExpectRotation(m);
  double perp[3];
  const double z[3] = {0, -1, 0};
  ASSERT_EQ(JkV3PerpUnit(z, perp), 0);
  EXPECT_EQ(Col(m, 0), (std::vector<double>{perp[0], perp[1], perp[2]}));
  JsMat3 turned{};
  turned.m[0][0] = 1.0;   // x column
  turned.m[2][1] = 1.0;   // y column along world z
  turned.m[1][2] = -1.0;  // z column
  ASSERT_EQ(CdAlignCrv(0, &turned, line, 0.5, &m), 0);
  EXPECT_EQ(Col(m, 0), (std::vector<double>{0, 0, 1}));
  ExpectRotation(m);
}

TEST_F(AlignCrv, AVanishingTangentFallsBackOnTheReferenceOrAHigherDerivative) {
  // A degree-2 curve whose first two control points coincide: no first
  // derivative at its start, the second along x.
  double knots[6] = {0, 0, 0, 1, 1, 1};
  double cps[9] = {0, 0, 0, 0, 0, 0, 2, 0, 0};
  JsNurbCurv quad{};
  quad.kind = JK_CRV_FREE;
  quad.kv = {0, 2, 6, 0.0, 1.0, knots};
  quad.stride = 3;
  quad.ncp = 3;
  quad.cps = cps;
  JsMat3 ref{};
  ref.m[0][0] = 1.0;
  ref.m[1][1] = 1.0;
  ref.m[2][2] = 1.0;
  JsMat3 m = JgIdentMat3;
  // CdAlignCrv takes the reference's z, negated.
  ASSERT_EQ(CdAlignCrv(0, &ref, &quad, 0.0, &m), 0);
  EXPECT_EQ(Col(m, 2), (std::vector<double>{0, 0, -1}));
  EXPECT_EQ(Col(m, 0), (std::vector<double>{0, 1, 0}));
  ExpectRotation(m);
  // Without a reference it has none: 1, nothing written.
  JsMat3 keep = JgIdentMat3;
  EXPECT_EQ(CdAlignCrv(0, nullptr, &quad, 0.0, &keep), 1);
  EXPECT_EQ(std::vector<double>(&keep.m[0][0], &keep.m[0][0] + 12),
            std::vector<double>(&JgIdentMat3.m[0][0], &JgIdentMat3.m[0][0] + 12));
  // CdAlignCrv2 takes the first derivative that does not vanish.
  ASSERT_EQ(CdAlignCrv2(0, nullptr, &quad, 0.0, &m), 0);
  EXPECT_EQ(Col(m, 2), (std::vector<double>{1, 0, 0}));
  ExpectRotation(m);
}

TEST_F(AlignCrv, ThePointChoosesTheFirstAxisOfCdAlignCrv2) {
  // (4, 9, 1) lies 3 along x from the line, whatever its height along it.
  const double off[3] = {4, 9, 1};
  JsMat3 m{};
  ASSERT_EQ(CdAlignCrv2(1, off, line, 0.5, &m), 0);
  EXPECT_EQ(Col(m, 0), (std::vector<double>{1, 0, 0}));
  EXPECT_EQ(Col(m, 2), (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(Col(m, 1), (std::vector<double>{0, 0, -1}));
  // A point on the tangent line gives no direction: any perpendicular, as
  // without the point.
  const double on[3] = {1, 7, 1};
  JsMat3 a{}, b{};
  ASSERT_EQ(CdAlignCrv2(1, on, line, 0.5, &a), 0);
  ASSERT_EQ(CdAlignCrv2(0, nullptr, line, 0.5, &b), 0);
  EXPECT_EQ(Col(a, 0), Col(b, 0));
  ExpectRotation(a);
}

TEST_F(AlignCrv, AFailedEvaluationAndNullArgumentsAnswerOne) {
  JsMat3 m = JgIdentMat3;
  // A parameter outside the curve's range cannot be evaluated.
  EXPECT_EQ(CdAlignCrv(0, nullptr, line, 7.0, &m), 1);
  EXPECT_EQ(CdAlignCrv2(0, nullptr, line, 7.0, &m), 1);
  EXPECT_EQ(m.m[0][0], 1.0);
  JkErrTestClear();
  EXPECT_EQ(CdAlignCrv(0, nullptr, nullptr, 0.5, &m), 1);
  EXPECT_EQ(CdAlignCrv(0, nullptr, line, 0.5, nullptr), 1);
  EXPECT_EQ(CdAlignCrv2(0, nullptr, nullptr, 0.5, &m), 1);
  EXPECT_EQ(CdAlignCrv2(1, nullptr, line, 0.5, &m), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 4);
}

}  // namespace
