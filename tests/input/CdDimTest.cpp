// The small accessors of a dimension object: feature links, the configured
// and add-to-variable flags (touched only when they change), the reference
// state with its display cache, and the placement matrix.
#include <cstring>

#include "InputFixture.h"
#include "annot/CdDim.h"
#include "entity/CdTmat.h"
#include "core/JkMem.h"
#include "om/OmUndo.h"

using namespace input_test;

namespace {

// Raw dimension records are laid out byte by byte at the class's field offsets, and the accessors
// reach them through handles holding only an index. Results are checked through the getters and
// also against the record's own words, so a getter and setter sharing a wrong offset would not
// pass unnoticed. Two tests switch undo on and start a transaction, because a touch shows up there
// as a change in the operation count or as an allocation that can be made to fail.
constexpr int kRec = 96;

class DimTest : public InputFixture {
 protected:
  // The display word is seeded with 77, so a test can tell a cleared cache (0) from one left
  // alone. The state word is not a parameter and starts at 0.
  int Dim(int32_t ftr, int32_t ftr2, int32_t flags, int32_t mat = 0) {
    uint8_t r[kRec] = {};
    std::memcpy(r + kCdDimOffFtr, &ftr, 4);
    std::memcpy(r + kCdDimOffFtr2, &ftr2, 4);
    std::memcpy(r + kCdDimOffFlags, &flags, 4);
    std::memcpy(r + kCdDimOffMat, &mat, 4);
    const int32_t cache = 77;
    std::memcpy(r + kCdDimOffDisp, &cache, 4);
    return AddObj(kCdDimClass, r, kRec);
  }
  int32_t Word(int idx, int off) {
    int32_t v = 0;
    std::memcpy(&v, static_cast<uint8_t*>(Head(idx)->record) + off, 4);
    return v;
  }
  // Whether a touch was recorded since the mark.
  bool Touched(int pos) { return OmXnOpCnt() != pos; }
};

TEST_F(DimTest, FeatureLinksWhereAsked) {
  JsObjHandle h{Dim(12, 34, 0), nullptr, 0};
  int f = 0, f2 = 0;
  ASSERT_EQ(CdDimInqFtr(&h, &f, &f2), 0);
  EXPECT_EQ(f, 12);
  EXPECT_EQ(f2, 34);
  // The value -9 marks an output that must stay unwritten, first when its pointer is null and then
  // when the object is of another class.
  f = -9;
  ASSERT_EQ(CdDimInqFtr(&h, nullptr, &f2), 0);
  EXPECT_EQ(f, -9);
  JsObjHandle other{Ent(), nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdDimInqFtr(&other, &f, &f2), 1);
  EXPECT_GE(JkErrTestCount(), 1);
  EXPECT_EQ(f, -9);
}

TEST_F(DimTest, FlagsChangeOnlyWhenAskedOtherwise) {
  const int d = Dim(0, 0, kCdDimAddToVar);
  JsObjHandle h{d, nullptr, 0};
  EXPECT_EQ(CdDimIsConfigured(&h), 0);
  EXPECT_EQ(CdDimIsAddToVar(&h), 1);
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  int pos = OmXnOpCnt();
  // Already clear: no touch.
  ASSERT_EQ(CdDimMarkConfigured(&h, 0), 0);
  EXPECT_FALSE(Touched(pos));
  ASSERT_EQ(CdDimMarkConfigured(&h, 1), 0);
  EXPECT_TRUE(Touched(pos));
  EXPECT_EQ(Word(d, kCdDimOffFlags), kCdDimAddToVar | kCdDimConfigured);
  pos = OmXnOpCnt();
  // The argument is a truth value: 7 asks for a flag that 1 has already set, so nothing is
  // touched.
  ASSERT_EQ(CdDimMarkConfigured(&h, 7), 0);
  EXPECT_FALSE(Touched(pos));
  // Clearing one flag must keep the other: both bits were set, and just the configured one
  // remains.
  ASSERT_EQ(CdDimAddToVar(&h, 0), 0);
  EXPECT_EQ(Word(d, kCdDimOffFlags), kCdDimConfigured);
  EXPECT_EQ(CdDimIsConfigured(&h), 1);
  EXPECT_EQ(CdDimIsAddToVar(&h), 0);
  doc->undoOn = 0;
  // Another class: the setters refuse, the questions answer 0.
  JsObjHandle other{Ent(), nullptr, 0};
  EXPECT_EQ(CdDimMarkConfigured(&other, 1), 1);
  EXPECT_EQ(CdDimIsConfigured(&other), 0);
  EXPECT_EQ(CdDimIsAddToVar(&other), 0);
}

TEST_F(DimTest, AFailedTouchLeavesTheFlags) {
  const int d = Dim(0, 0, 0);
  JsObjHandle h{d, nullptr, 0};
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  // The next allocation fails, which makes the touch fail while undo is on. It is armed again
  // before the second setter, so each one meets its own failure.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdDimMarkConfigured(&h, 1), 1);
  JkMemTestFailAt(1);
  EXPECT_EQ(CdDimSetState(&h, -1), 1);
  JkMemTestFailAt(0);
  doc->undoOn = 0;
  EXPECT_EQ(Word(d, kCdDimOffFlags), 0);
  EXPECT_EQ(Word(d, kCdDimOffState), 0);
  // The cache still holds 77, so the state setter must not clear it before the touch has
  // succeeded.
  EXPECT_EQ(Word(d, kCdDimOffDisp), 77);
}

TEST_F(DimTest, StateClearsTheDisplayCache) {
  const int d = Dim(0, 0, 0);
  JsObjHandle h{d, nullptr, 0};
  ASSERT_EQ(CdDimSetState(&h, -2), 0);
  EXPECT_EQ(CdDimGetState(&h), -2);
  EXPECT_EQ(Word(d, kCdDimOffDisp), 0);
  JsObjHandle other{Ent(), nullptr, 0};
  EXPECT_EQ(CdDimSetState(&other, -1), 1);
  EXPECT_EQ(CdDimGetState(&other), 0);
}

TEST_F(DimTest, MatrixOfThePlacementObject) {
  JsMat3 want = JgIdentMat3;
  // The matrix carries a translation in its last column, so it may no longer be marked as the
  // identity.
  want.ident = 0;
  want.m[0][3] = 5.0;
  want.m[2][3] = -1.5;
  JsObjHandle tm{-1, nullptr, 0};
  ASSERT_EQ(CdTmatCreate(&want, &tm), 0);
  JsObjHandle h{Dim(0, 0, 0, tm.idx), nullptr, 0};
  JsMat3 got{};
  ASSERT_EQ(CdDimGetMat(&h, &got), 0);
  EXPECT_EQ(got.m[0][3], 5.0);
  EXPECT_EQ(got.m[2][3], -1.5);
  // Without a placement: the identity.
  JsObjHandle none{Dim(0, 0, 0, 0), nullptr, 0};
  ASSERT_EQ(CdDimGetMat(&none, &got), 0);
  EXPECT_EQ(std::memcmp(&got, &JgIdentMat3, sizeof got), 0);
  JsObjHandle other{Ent(), nullptr, 0};
  // The previous call left the identity here. Spoiling one element proves that the refused call
  // writes the identity itself.
  got.m[0][0] = 9;
  EXPECT_EQ(CdDimGetMat(&other, &got), 1);
  EXPECT_EQ(std::memcmp(&got, &JgIdentMat3, sizeof got), 0);
}

TEST_F(DimTest, AShortRecordIsRefused) {
  // The class is right but the record has 40 bytes instead of the 96 used elsewhere, so the
  // refusal comes from the size.
  const uint8_t r[40] = {};
  JsObjHandle h{AddObj(kCdDimClass, r, sizeof r), nullptr, 0};
  JkErrTestClear();
  int f = 0;
  EXPECT_EQ(CdDimInqFtr(&h, &f, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

}  // namespace
