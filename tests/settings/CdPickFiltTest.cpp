// The pick filters of a document's public block.
#include <gtest/gtest.h>

#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "settings/CdPickFilt.h"
#include "settings/YeDbVars.h"

namespace {
class CdPickFilt : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(OmInit(), 0); }
};
}  // namespace

TEST_F(CdPickFilt, ThePickFilterOfABlockAdmitsEveryClass) {
  YeDbPubVars v;
  ASSERT_EQ(CdPickFiltInit(&v), 0);
  const int n = OmClassInqMax();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v.filt[i].classMax, n);
  EXPECT_EQ(v.filt[1].admit[n - 1], 1);
  EXPECT_EQ(v.filt[1].second[0], 255);
  EXPECT_EQ(v.filt[0].admit[5], 0);
  EXPECT_EQ(v.filt[2].second[5], 0);
  EXPECT_EQ(CdPickFiltExit(&v), 0);
  EXPECT_EQ(v.filt[1].admit, nullptr);
}
