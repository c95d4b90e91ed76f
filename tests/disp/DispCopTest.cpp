// The entries for primitive streams, point sets, curves and meshes: each
// is recorded with its arguments and answers as a drawing entry.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkMsg.h"
#include "disp/DispCop.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"

namespace {

// Calls the stream, point set, curve and mesh entries with tiny arrays and reads back the record
// that each one leaves in the GlRec log. SetUp clears both the display state and the error log, so
// the entry found and the number of refusals belong to the running test. In a pick pass the same
// entries answer hits, which the test arranges through DiTestAnswers.
class DispCop : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    JkErrTestClear();
  }
  // Copies the newest entry of that name. The check is an EXPECT because an ASSERT returns without
  // a value and cannot stand in a function that returns one.
  static GlRecEntry Last(const char* call) {
    GlRecEntry e{};
    const int i = GlRecFindLast(call);
    EXPECT_GE(i, 0) << call;
    GlRecGet(i, &e);
    return e;
  }
};

TEST_F(DispCop, AStreamIsRecordedWithItsPenAndCount) {
  const DiWireAttr pen{1, {10, 20, 30}, 2, 3};
  const float s[3] = {1, 11, 7};
  EXPECT_EQ(diDrawCop2(&pen, 3, s), 0);
  const GlRecEntry e = Last("diDrawCop2");
  ASSERT_EQ(e.nInts, 7);
  // The pen comes first, as flag, three colour values, style and width; the last 3 is the number
  // of stream values.
  const int want[7] = {1, 10, 20, 30, 2, 3, 3};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(e.ints[k], want[k]) << k;
  ASSERT_EQ(e.nReals, 3);
  EXPECT_EQ(e.reals[2], 7.0);
}

TEST_F(DispCop, NullOrEmptyArgumentsAreRefusedAndLogged) {
  const DiWireAttr pen{};
  const float p[3] = {0, 0, 0};
  const int idx[3] = {0, 0, 0};
  EXPECT_EQ(diDrawCop2(nullptr, 3, p), 1);
  EXPECT_EQ(diDrawCop2(&pen, 0, p), 1);
  EXPECT_EQ(diDrawPointSet(&pen, 0, p, nullptr), 1);
  EXPECT_EQ(diDrawCurve(0.1, 0, 1, p, p), 1);
  EXPECT_EQ(diDrawTriMesh(&pen, 1, p, nullptr, 3, idx, 0), 1);
  // Each of the five refused calls must log one error.
  EXPECT_EQ(JkErrTestCount(), 5);
}

TEST_F(DispCop, PointSetsCurvesAndMeshesKeepTheirPoints) {
  const DiWireAttr pen{0, {1, 2, 3}, 0, 1};
  const float pts[6] = {1, 2, 3, 4, 5, 6};
  const uint8_t colours[6] = {9, 9, 9, 8, 8, 8};
  EXPECT_EQ(diDrawPointSet(&pen, 2, pts, colours), 0);
  GlRecEntry e = Last("diDrawPointSet");
  EXPECT_EQ(e.ints[6], 2);
  // The flag for colours of their own, 1 because an array was passed.
  EXPECT_EQ(e.ints[7], 1);
  ASSERT_EQ(e.nPoints, 2);
  EXPECT_EQ(e.points[5], 6.0);
  // Control points of four values: the weight is left out of the points.
  const float groups[4] = {0, 0, 0, 0};
  const float ctrl[8] = {1, 2, 3, 0.5f, 4, 5, 6, 1};
  EXPECT_EQ(diDrawCurve(0.01, 1, 2, groups, ctrl), 0);
  e = Last("diDrawCurve");
  EXPECT_EQ(e.ints[0], 1);
  EXPECT_EQ(e.ints[1], 2);
  EXPECT_EQ(e.reals[0], 0.01);
  ASSERT_EQ(e.nPoints, 2);
  // The second point starts at index 3. Had the weight been kept, 0.5 would stand here.
  EXPECT_EQ(e.points[3], 4.0);
  const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const float nrm[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  const int idx[3] = {0, 1, 2};
  EXPECT_EQ(diDrawTriMesh(&pen, 3, pos, nrm, 3, idx, 0), 0);
  e = Last("diDrawTriMesh");
  EXPECT_EQ(e.ints[6], 3);
  // The index count follows the vertex count; both are 3 for a single triangle.
  EXPECT_EQ(e.ints[7], 3);
  EXPECT_EQ(e.nPoints, 3);
}

TEST_F(DispCop, InAPickPassTheEntriesAnswerHits) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->pickMode = 8;
  // Names the first call of the pick pass as the one that hits.
  DiTestAnswers()->pickHitCall = 1;
  const DiWireAttr pen{};
  const float s[3] = {1, 11, 0};
  EXPECT_NE(diDrawCop2(&pen, 3, s), 0);
  pv->pickMode = 0;
}

}  // namespace
