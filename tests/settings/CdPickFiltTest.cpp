// The pick filters of a document's public block.
#include <gtest/gtest.h>

#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "settings/CdPickFilt.h"
#include "settings/YeDbVars.h"

namespace {
class CdPickFilt : public ::testing::Test {
 protected:
  // The filters are sized by the number of classes, so the object manager must be up before
  // CdPickFiltInit asks for it.
  void SetUp() override { ASSERT_EQ(OmInit(), 0); }
};
}  // namespace

TEST_F(CdPickFilt, ThePickFilterOfABlockAdmitsEveryClass) {
  YeDbPubVars v;
  ASSERT_EQ(CdPickFiltInit(&v), 0);
  // All three filters cover n classes, so n - 1 is the last valid position. Only the middle filter
  // starts filled; entries of the two others read 0.
  const int n = OmClassInqMax();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v.filt[i].classMax, n);
  EXPECT_EQ(v.filt[1].admit[n - 1], 1);
  EXPECT_EQ(v.filt[1].second[0], 255);
  EXPECT_EQ(v.filt[0].admit[5], 0);
  EXPECT_EQ(v.filt[2].second[5], 0);
  EXPECT_EQ(CdPickFiltExit(&v), 0);
  EXPECT_EQ(v.filt[1].admit, nullptr);
}

// The filters are made first, third, second: a failing allocation leaves
// those before it and nothing of the rest.
TEST_F(CdPickFilt, AFailingAllocationStopsTheSetUpInItsOrder) {
  // Each filter takes two allocations, admit and then second. Failing the third one thus leaves
  // filt[0] complete and filt[2] without its arrays; failing the fifth leaves filt[0] and filt[2]
  // complete and filt[1] not.
  const struct {
    long failAt;
    bool first, third, second;
  } cases[] = {
      {1, false, false, false}, {2, false, false, false}, {3, true, false, false},
      {4, true, false, false},  {5, true, true, false},   {6, true, true, false},
  };
  for (const auto& c : cases) {
    YeDbPubVars v;
    JkMemTestFailAt(c.failAt);
    EXPECT_EQ(CdPickFiltInit(&v), 1) << c.failAt;
    JkMemTestFailAt(0);
    EXPECT_EQ(v.filt[0].admit != nullptr && v.filt[0].second != nullptr, c.first) << c.failAt;
    EXPECT_EQ(v.filt[2].admit != nullptr && v.filt[2].second != nullptr, c.third) << c.failAt;
    EXPECT_EQ(v.filt[1].admit != nullptr && v.filt[1].second != nullptr, c.second) << c.failAt;
    // The exit must cope with a half-built block, releasing what is there and accepting null for
    // the rest.
    EXPECT_EQ(CdPickFiltExit(&v), 0);
    EXPECT_EQ(v.filt[0].admit, nullptr);
  }
}
