// Placing points and boxes by a matrix, whether it scales, and the view's
// frame in the target.
#include <gtest/gtest.h>

#include <cstring>

#include "access/CdTarg.h"
#include "display/CdVuMat.h"
#include "access/CdXform.h"
#include "disp/DispTypes.h"
#include "disp/DispView.h"
#include "om/OmGlobals.h"

namespace {

// A quarter turn about z, then a shift by (1, 2, 3).
JsMat3 QuarterTurnShifted() {
  JsMat3 m{};
  m.m[0][1] = -1.0;
  m.m[1][0] = 1.0;
  m.m[2][2] = 1.0;
  m.m[0][3] = 1.0;
  m.m[1][3] = 2.0;
  m.m[2][3] = 3.0;
  return m;
}

TEST(Xform, APlacementMovesPointsAndTheIdentityLeavesThem) {
  JsMat3 m = QuarterTurnShifted();
  double p[3] = {1.0, 0.0, 5.0};
  CdXformPnt(&m, p);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[1], 3.0);
  EXPECT_EQ(p[2], 8.0);
  double q[2] = {0.0, 2.0};
  CdXformPnt2(&m, q);
  EXPECT_EQ(q[0], -1.0);
  EXPECT_EQ(q[1], 2.0);
  m.ident = 1;
  double r[3] = {1.0, 0.0, 5.0};
  CdXformPnt(&m, r);
  EXPECT_EQ(r[1], 0.0);
}

TEST(Xform, ABoxBecomesTheBoxOfItsTurnedCorners) {
  JsMat3 m = QuarterTurnShifted();
  double box[6] = {0, 2, 0, 1, -1, 1};
  CdXformBox(&m, box);
  const double turned[6] = {0, 1, 2, 4, 2, 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], turned[i]) << i;
  // An empty box and an identity matrix leave the box.
  double empty[6] = {1, 0, 0, 1, 0, 1};
  CdXformBox(&m, empty);
  EXPECT_EQ(empty[0], 1.0);
  EXPECT_EQ(empty[1], 0.0);
  m.ident = 1;
  double same[6] = {0, 2, 0, 1, -1, 1};
  CdXformBox(&m, same);
  EXPECT_EQ(same[1], 2.0);
  EXPECT_EQ(same[3], 1.0);
}

TEST(VuMat, TheViewFrameInTheTarget) {
  DiViewRec view{};
  ASSERT_EQ(diInqVuDef(-1, &view), 0);
  JsMat3 m{};
  // No target, and a target at the identity: the view's own frame.
  JgTargObj = nullptr;
  ASSERT_EQ(CdVuGetMat(&m), 0);
  EXPECT_EQ(std::memcmp(&m, &view.frame, sizeof(m)), 0);
  JsTargObj targ{};
  targ.mat = JgIdentMat3;
  targ.inv = JgIdentMat3;
  JgTargObj = &targ;
  ASSERT_EQ(CdVuGetMat(&m), 0);
  EXPECT_EQ(std::memcmp(&m, &view.frame, sizeof(m)), 0);
  // A target moved by (1, 2, 3): the same axes, the origin moved back.
  targ.mat.ident = 0;
  targ.mat.m[0][3] = 1;
  targ.mat.m[1][3] = 2;
  targ.mat.m[2][3] = 3;
  targ.inv.ident = 0;
  targ.inv.m[0][3] = -1;
  targ.inv.m[1][3] = -2;
  targ.inv.m[2][3] = -3;
  ASSERT_EQ(CdVuGetMat(&m), 0);
  const double o[3] = {-1, -2, -3};
  for (int r = 0; r < 3; ++r) {
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(m.m[r][a], view.frame.m[r][a], 1e-12) << r << a;
    EXPECT_NEAR(m.m[r][3], view.frame.m[r][3] + o[r], 1e-12) << r;
  }
  // A mirroring target: x and y mapped, z their cross product (not the
  // mapped z axis, which would make the frame left-handed).
  targ.inv = JgIdentMat3;
  targ.inv.ident = 0;
  targ.inv.m[0][0] = -1;
  JsMat3 upright = JgIdentMat3;
  upright.ident = 0;
  ASSERT_EQ(diSetVuMat(&upright), 0);
  ASSERT_EQ(CdVuGetMat(&m), 0);
  EXPECT_EQ(m.ident, 0);
  const double want[3][4] = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}};
  for (int r = 0; r < 3; ++r) {
    for (int a = 0; a < 4; ++a) EXPECT_NEAR(m.m[r][a], want[r][a], 1e-12) << r << a;
  }
  ASSERT_EQ(diSetVuMat(&view.frame), 0);
  JgTargObj = nullptr;
}

JsMat3 Diagonal(double a, double b, double c) {
  JsMat3 m{};
  m.m[0][0] = a;
  m.m[1][1] = b;
  m.m[2][2] = c;
  return m;
}

TEST(CdXform, MatIsScaledTellsWhetherAnAxisChangesLength) {
  const struct {
    JsMat3 m;
    int scaled;
  } cases[] = {
      {Diagonal(1, 1, 1), 0}, {Diagonal(1, 1, -1), 0},  // a mirror keeps lengths
      {Diagonal(2, 1, 1), 1}, {Diagonal(1, 1, 1 + 1e-9), 1}, {Diagonal(1, 1, 1 + 1e-14), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CdMatIsScaled(&c.m), c.scaled);
  // A rotation about z by 90 degrees with a translation.
  JsMat3 r{};
  r.m[0][1] = -1;
  r.m[1][0] = 1;
  r.m[2][2] = 1;
  r.m[0][3] = 50;
  EXPECT_EQ(CdMatIsScaled(&r), 0);
  double p[3] = {1, 0, 0};
  CdXformPnt(&r, p);
  EXPECT_EQ(p[0], 50.0);
  EXPECT_EQ(p[1], 1.0);
  // The identity flag is not read: the axes are.
  JsMat3 flagged = Diagonal(3, 1, 1);
  flagged.ident = 1;
  EXPECT_EQ(CdMatIsScaled(&flagged), 1);
}

TEST(CdMatYpr, AnglesRoundTripInsideThePitchRange) {
  struct Case {
    double yaw, pitch, roll;
  } cases[] = {{0.3, -0.2, 0.1}, {-2.5, 1.2, 3.0}, {0.0, 0.0, 0.0}, {1.0, -1.5, -0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    const double in[6] = {c.yaw, c.pitch, c.roll, 1.0, -2.0, 3.0};
    JsMat3 m{};
    ASSERT_EQ(CdMatFromYPR(in, &m), 0);
    EXPECT_EQ(CdMatIsScaled(&m), 0);
    EXPECT_EQ(CdMatIsMirrored(&m), 0);
    double out[6];
    ASSERT_EQ(CdMatToYPR(&m, out), 0);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[i], in[i], 1e-12) << i;
  }
}

TEST(CdMatYpr, YawAboutZComesFirstInTheFirstColumn) {
  const double in[6] = {1.5707963267948966, 0, 0, 0, 0, 0};
  JsMat3 m{};
  ASSERT_EQ(CdMatFromYPR(in, &m), 0);
  EXPECT_NEAR(m.m[1][0], 1.0, 1e-15);  // the x axis turned onto y
  EXPECT_NEAR(m.m[0][1], -1.0, 1e-15);
  EXPECT_EQ(m.ident, 0);
  const double zero[6] = {};
  ASSERT_EQ(CdMatFromYPR(zero, &m), 0);
  EXPECT_EQ(m.ident, 1);
}

TEST(CdMatYpr, AVerticalFirstAxisFoldsTheYawIntoTheRoll) {
  // Pitch -pi/2: the first column is (0, 0, 1).
  JsMat3 m{};
  m.m[2][0] = 1.0;
  m.m[0][1] = 0.0;
  m.m[1][1] = 1.0;
  m.m[0][2] = -1.0;
  double out[6];
  ASSERT_EQ(CdMatToYPR(&m, out), 0);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_NEAR(out[1], -1.5707963267948966, 1e-15);
  EXPECT_EQ(out[2], 0.0);
}

TEST(CdMatYpr, MirroredMeansANegativeDeterminant) {
  JsMat3 m = Diagonal(1, 1, -1);
  EXPECT_EQ(CdMatIsMirrored(&m), 1);
  m = Diagonal(-1, -1, 1);
  EXPECT_EQ(CdMatIsMirrored(&m), 0);
  EXPECT_EQ(CdMatIsMirrored(nullptr), 0);
  EXPECT_EQ(CdMatToYPR(nullptr, nullptr), 1);
}

}  // namespace
