// Placement inverse, the frozen matrix stack and box helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DbLogged.h"
#include "TestMat.h"
#include "access/CdMatrix.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"

namespace {

// Columns 0 to 2 hold the axes and column 3 the origin. in and out must be different arrays, since
// out[0] is written before in[0] is read for the next row.
void Apply(const JsMat3& m, const double in[3], double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = m.m[i][0] * in[0] + m.m[i][1] * in[1] + m.m[i][2] * in[2] + m.m[i][3];
}

// The freeze value, the call counter, the test display and the GL record outlive a test. SetUp
// clears them all, which is what lets the tests state exact counts and depths; a freeze left over
// would absorb pushes in the next test.
class Matrices : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    GlRecClear();
    JgCdFreezeActMat = 0;
    JgCdModActMat = 0;
  }
  void TearDown() override {
    JgCdFreezeActMat = 0;
    DiTestReset();
    GlRecClear();
  }
};

TEST_F(Matrices, InverseOfIdentityTranslationAndRotation) {
  // Starts as a different matrix, so a call that left out untouched could not pass.
  JsMat3 out = TestTranslation(9, 9, 9);
  ASSERT_EQ(CdInvMat(&JgIdentMat3, &out), 0);
  EXPECT_EQ(out.ident, 1);
  EXPECT_EQ(CdCmpMat(&out, &JgIdentMat3), 0);

  const JsMat3 t = TestTranslation(1, 2, 3);
  ASSERT_EQ(CdInvMat(&t, &out), 0);
  // out still has ident 1 from the call above, so the inverse has to clear the flag itself.
  EXPECT_EQ(out.ident, 0);
  EXPECT_EQ(out.m[0][3], -1.0);
  EXPECT_EQ(out.m[1][3], -2.0);
  EXPECT_EQ(out.m[2][3], -3.0);
  EXPECT_EQ(out.m[0][0], 1.0);
  EXPECT_EQ(out.m[0][1], 0.0);

  // 90 degrees about z, then moved: the inverse takes the image back.
  JsMat3 r{};
  // x turns to y and y to -x. The point (1.5, -3, 4) below goes to (3 + 5, 1.5 - 2, 4 + 7) = (8,
  // -0.5, 11), and inv has to bring that back.
  r.m[0][1] = -1;
  r.m[1][0] = 1;
  r.m[2][2] = 1;
  r.m[0][3] = 5;
  r.m[1][3] = -2;
  r.m[2][3] = 7;
  JsMat3 inv;
  ASSERT_EQ(CdInvMat(&r, &inv), 0);
  const double p[3] = {1.5, -3, 4};
  double img[3], back[3];
  Apply(r, p, img);
  Apply(inv, img, back);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(back[i], p[i]);
  // In place.
  JsMat3 same = r;
  // Source and result are one matrix here. An inverse that wrote elements before it had read them
  // all would differ from inv.
  ASSERT_EQ(CdInvMat(&same, &same), 0);
  EXPECT_EQ(CdCmpMat(&same, &inv), 0);
  // CdCmpMat gives 0 for equal and 1 for different, so this shows that same really changed.
  EXPECT_EQ(CdCmpMat(&same, &r), 1);
  EXPECT_EQ(CdInvMat(nullptr, &out), 1);
}

TEST_F(Matrices, AFreezeOfOneSkipsTheOutermostPairOnly) {
  const JsMat3 a = TestTranslation(1, 0, 0);
  const JsMat3 b = TestTranslation(0, 1, 0);
  // The freeze value is itself the counter: the pushes take it from 1 to 2 and 3, the pops back to
  // 2 and 1. A push that finds 1 is absorbed, one that finds 2 goes on to the display, and the
  // pops mirror this. JgCdModActMat counts only the two calls that got through.
  JgCdFreezeActMat = 1;
  EXPECT_EQ(CdPushMat(&a), 2);  // absorbed: the new counter
  EXPECT_EQ(DiTestMatDepth(), 0);
  EXPECT_EQ(CdPushMat(&b), 3);  // reaches the display
  EXPECT_EQ(DiTestMatDepth(), 1);
  EXPECT_EQ(CdPopMat(), 0);  // the display's status
  EXPECT_EQ(CdPopMat(), kCdPopMatAbsorbed);
  EXPECT_EQ(DiTestMatDepth(), 0);
  EXPECT_EQ(GlRecCountOf("diMatPush"), 1);
  EXPECT_EQ(GlRecCountOf("diMatPop"), 1);
  EXPECT_EQ(JgCdFreezeActMat, 1);
  EXPECT_EQ(JgCdModActMat, 2);
}

TEST_F(Matrices, WithoutAFreezeEveryPushAndPopReachesTheDisplay) {
  const JsMat3 a = TestTranslation(1, 0, 0);
  EXPECT_EQ(CdPushMat(&a), 0);
  EXPECT_EQ(CdPushMat(&a), 0);
  EXPECT_EQ(DiTestMatDepth(), 2);
  EXPECT_EQ(CdPopMat(), 0);
  EXPECT_EQ(CdPopMat(), 0);
  EXPECT_EQ(CdPopMat(), 1);  // the display refuses a pop of an empty stack
  // Each call passed on is counted, the refused pop too: 2 pushes + 3 pops = 5. The push and
  // CdDispMatZero below make it 7.
  EXPECT_EQ(JgCdModActMat, 5);
  EXPECT_EQ(JgCdFreezeActMat, 0);
  EXPECT_EQ(CdPushMat(&a), 0);
  EXPECT_EQ(CdDispMatZero(), 0);
  EXPECT_EQ(DiTestMatDepth(), 0);
  EXPECT_EQ(JgCdModActMat, 7);
}

TEST_F(Matrices, BoxCornersAndEdges) {
  // The box holds low and high for each axis in turn: x 1 to 2, y 3 to 4, z 5 to 6. The corners
  // run round the low z face and then in the same order round the high one.
  const double box[6] = {1, 2, 3, 4, 5, 6};
  double pts[24];
  ASSERT_EQ(CdBoxPnt(box, pts), 0);
  const double corners[24] = {1, 3, 5, 2, 3, 5, 2, 4, 5, 1, 4, 5, 1, 3, 6, 2, 3, 6, 2, 4, 6, 1, 4, 6};
  for (int i = 0; i < 24; ++i) EXPECT_EQ(pts[i], corners[i]) << i;

  double c2[8];
  ASSERT_EQ(CdBox2Corners(box, c2), 0);
  const double corners2[8] = {1, 3, 2, 3, 2, 4, 1, 4};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c2[i], corners2[i]) << i;

  // Twelve edges of two end points with three numbers each make 72. The vertical edges start at
  // corner 2 of CdBoxPnt and go on with 3, 0 and 1.
  double edges[72];
  ASSERT_EQ(CdBoxEdges(box, edges), 0);
  const double expected[72] = {1, 3, 5, 2, 3, 5, 2, 3, 5, 2, 4, 5, 2, 4, 5, 1, 4, 5, 1, 4, 5, 1, 3, 5,   // bottom
                               1, 3, 6, 2, 3, 6, 2, 3, 6, 2, 4, 6, 2, 4, 6, 1, 4, 6, 1, 4, 6, 1, 3, 6,   // top
                               2, 4, 5, 2, 4, 6, 1, 4, 5, 1, 4, 6, 1, 3, 5, 1, 3, 6, 2, 3, 5, 2, 3, 6};  // vertical
  for (int i = 0; i < 72; ++i) EXPECT_EQ(edges[i], expected[i]) << i;
  EXPECT_EQ(CdBoxPnt(nullptr, pts), 1);
  EXPECT_EQ(CdBoxEdges(box, nullptr), 1);
}

TEST_F(Matrices, ZeroedBoxesWithinOneEMinusTwelveBoundsIncluded) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double v;
    int zeroed;
  } cases[] = {{0, 1}, {1e-12, 1}, {-1e-12, 1}, {1.0000001e-12, 0}, {-1.0000001e-12, 0}, {nan, 0}};
  for (const auto& c : cases) {
    // Two other values sit exactly on the bounds in each case, so c.v alone decides. A NaN
    // compares false with both bounds and must not count as zero.
    const double box[6] = {1e-12, -1e-12, 0, c.v, 0, 0};
    EXPECT_EQ(CdBoxIsZeroed(box), c.zeroed) << c.v;
  }
  EXPECT_EQ(CdBoxIsZeroed(nullptr), 0);
}

TEST_F(Matrices, BelowDrawSizeOnlyWithTheOptionOnScreenAndAScale) {
  // The start view shows 6 pixels per unit: 15 pixels are 2.5 units.
  const double small[6] = {0, 2, 0, 2, 0, 2};
  // Only y differs from small: 3 units are above the limit of 2.5, so one long side is enough to
  // keep a box drawn.
  const double tall[6] = {0, 2, 0, 3, 0, 2};
  EXPECT_EQ(CdBoxBelowDrawSize(-1, small), 0);  // the option is off
  JgDispSmallObj = 1;
  EXPECT_EQ(CdBoxBelowDrawSize(-1, small), 1);
  EXPECT_EQ(CdBoxBelowDrawSize(-1, tall), 0);
  // A size of 30 pixels replaces the default that -1 asks for: 30 / 6 = 5 units, more than the
  // longest side of 3.
  EXPECT_EQ(CdBoxBelowDrawSize(30, tall), 1);   // 5 units
  EXPECT_EQ(CdBoxBelowDrawSize(12, small), 0);  // exactly 2 units: not below
  // While printing, the same small box no longer counts as too small, although the option is still
  // on.
  JgPrintActive = 1;
  EXPECT_EQ(CdBoxBelowDrawSize(-1, small), 0);
  JgPrintActive = 0;
  // A view without extent has no scale: nothing counts as small.
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->vports[pv->curVport].view.size = 0.0;
  EXPECT_EQ(CdBoxBelowDrawSize(-1, small), 0);
  // A missing box is a failure, logged; its answer keeps the object drawn.
  JkErrTestClear();
  EXPECT_EQ(CdBoxBelowDrawSize(-1, nullptr), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

}  // namespace
