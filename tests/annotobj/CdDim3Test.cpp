// A feature's dimension description converted into an information record.
#include <gtest/gtest.h>

#include <cstring>

#include "DbLogged.h"
#include "annotobj/CdDim3.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "dimeval/JsDimAttr.h"

namespace {

// Converts feature dimension descriptions of several kinds with CdDim3ToDimen and checks three
// places it writes: the information record, the description's own points and the global
// JgCdDimAttr. Because that global outlives a test, the fixture saves it first and puts it back at
// the end. Members can borrow their points from the description, so d has to stay alive while info
// is read.
class Dim3Test : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = JgCdDimAttr;
    JgCdDimAttr = JsDimAttr{};
    JgCdDimAttr.overrun = 1.5;
    ASSERT_EQ(dmVLAlloc(kDmVLMember, 1, &info.members), 0);  // one zeroed member
    // Point i is (i, 10i), so a copied point is recognised by its value.
    for (int i = 0; i < 8; ++i) d.pts[i] = JsPoint2{double(i), 10.0 * i};
    for (int i = 0; i < 4; ++i) d.mat[5 * i] = 1.0;
    d.value = 10.0;
    JkErrTestClear();
  }
  void TearDown() override {
    JgCdDimAttr = saved;
    JkMemFree(&info.points);
    dmVLFree(&info.members);
  }
  const JsPerDmAttr& M(int i) const { return static_cast<const JsPerDmAttr*>(info.members.data)[i]; }

  JsDimAttr saved{};
  JsDim3 d{};
  JsDimInfo info{};
};

TEST_F(Dim3Test, LinearAndAngularKindsShareTheDescriptionsPoints) {
  d.kind = 2;
  ASSERT_EQ(CdDim3ToDimen(&d, 4, 7, 8, &info), 0);
  EXPECT_EQ(info.type, 5);
  EXPECT_EQ(info.evalMode, 3);
  EXPECT_EQ(info.ftrLink, 7);
  EXPECT_EQ(info.ftrLink2, 8);
  EXPECT_EQ(info.dimNumber, 4);
  EXPECT_EQ(info.flags[kDmInfoNumVals], 1);
  EXPECT_EQ(info.numbers[0], 10.0);
  ASSERT_EQ(info.members.count, 1);
  EXPECT_EQ(M(0).points.count, 4);
  EXPECT_EQ(M(0).points.owned, 0);
  // It was 3.0 before the call: the conversion writes into the caller's description.
  EXPECT_EQ(d.pts[3].u, 2.0);  // the fourth is the third
  for (int kind : {25, 26}) {
    // Reset in each pass, since kind 26 leaves 3 here and kind 25 sets nothing.
    JgCdDimAttr.angType = 0;
    d.kind = kind;
    ASSERT_EQ(CdDim3ToDimen(&d, 1, 1, 1, &info), 0);
    EXPECT_EQ(info.type, 48);
    EXPECT_EQ(M(0).points.count, 8);
    // The eighth point started at v = 70 and now has the seventh's 60.
    EXPECT_EQ(d.pts[7].v, 60.0);
    EXPECT_EQ(JgCdDimAttr.angPrecision, 2);
    EXPECT_EQ(JgCdDimAttr.zeroSupp, 3);
    EXPECT_EQ(JgCdDimAttr.angType, kind == 26 ? 3 : 0);
  }
  d.kind = 44;
  ASSERT_EQ(CdDim3ToDimen(&d, 1, 1, 1, &info), 0);
  EXPECT_EQ(info.type, 44);
  // Half of the value 10.
  EXPECT_EQ(M(0).radius, 5.0);
  EXPECT_EQ(M(0).byte0, 1);
  EXPECT_EQ(M(0).locKept, 1);
  EXPECT_EQ(M(0).points.count, 2);
}

TEST_F(Dim3Test, TextKindsPlaceTheirTextAndOffsets) {
  d.kind = -1;
  d.text = "Rz";
  for (int suppress : {0, 1}) {
    d.noOffset = suppress;
    d.textSuffix = suppress;
    ASSERT_EQ(CdDim3ToDimen(&d, 1, 1, 1, &info), 0);
    JkMemFree(&info.points);
    EXPECT_EQ(info.type, -1);
    // The fixture supplied one member; text kinds end with none.
    EXPECT_EQ(info.members.count, 0);
    EXPECT_EQ(info.numbers[3], 0.0);
    EXPECT_EQ(info.numbers[4], 0.0125);
    EXPECT_EQ(info.numbers[5], suppress ? 0.0 : 0.03);
    EXPECT_EQ(info.numbers[6], suppress ? 0.0 : 0.03);
    EXPECT_STREQ(suppress ? JgCdDimAttr.suffix : JgCdDimAttr.prefix, "Rz");
  }
}

TEST_F(Dim3Test, AMemberSetAndAnUnknownKind) {
  JsPoint2 pts[3] = {{0, 0}, {1, 1}, {2, 2}};
  d.kind = 79;
  d.memberCount = 3;
  d.members = pts;
  // Drops the fixture's single member so that the conversion makes its own three.
  dmVLFree(&info.members);
  ASSERT_EQ(CdDim3ToDimen(&d, 1, 1, 1, &info), 0);
  ASSERT_EQ(info.members.count, 3);
  EXPECT_EQ(M(0).radius, 1.0);
  EXPECT_EQ(M(0).points.count, 3);
  EXPECT_EQ(M(2).radius, 10.0);
  EXPECT_EQ(static_cast<const JsPoint2*>(M(2).points.data)->u, 2.0);
  // The overrun that SetUp put into the global attributes.
  EXPECT_EQ(M(1).reals[3], 1.5);
  d.kind = 7;
  EXPECT_EQ(CdDim3ToDimen(&d, 1, 1, 1, &info), 1);
  // The count starts from the JkErrTestClear in SetUp.
  EXPECT_EQ(DbLoggedCount(kCdDim3ErrKind), 1);
}

TEST_F(Dim3Test, AModificationFromADescriptionKeepsTheCurrentAttributes) {
  d.kind = 25;
  JgCdDimAttr.angPrecision = 4;
  JsObjHandle none{-1, nullptr, 0};
  EXPECT_EQ(CdDimModObj(&d, 1, 1, 1, &none), 1);  // no dimension
  // Converting kind 25 sets this to 2, so the 4 must survive even a failed call.
  EXPECT_EQ(JgCdDimAttr.angPrecision, 4);
}

}  // namespace
