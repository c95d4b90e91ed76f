// The regeneration state: flags raised only while feature data regenerate,
// the count of flag 2, what the inquiry answers for each value.
#include <gtest/gtest.h>

#include "feature/CdRegen.h"
#include "input/InpEval.h"

namespace {

class Regen : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override {
    JgCdFtrDataRegen = 0;
    Clear();
  }
  static void Clear() {
    for (int w : {1, 2, 4, 8}) CdFtrFlagSet(w, 0);
  }
};

}  // namespace

TEST_F(Regen, AFlagIsRaisedOnlyWhileFeatureDataRegenerate) {
  for (int w : {1, 2, 4, 8}) {
    JgCdFtrDataRegen = 0;
    EXPECT_EQ(CdRegenStateXform(w), 0);
    EXPECT_EQ(CdRegenStateInq(w), 0) << w;
    JgCdFtrDataRegen = 1;
    EXPECT_EQ(CdRegenStateXform(w), 0);
    EXPECT_EQ(CdRegenStateInq(w), 1) << w;
  }
  // Flag 2 counts each raise; the inquiry of 2 answers the count.
  EXPECT_EQ(CdRegenStateXform(2), 0);
  EXPECT_EQ(CdRegenStateXform(2), 0);
  EXPECT_EQ(CdRegenStateInq(2), 3);
  JgCdFtrDataRegen = 0;
  EXPECT_EQ(CdRegenStateXform(2), 0);
  EXPECT_EQ(CdRegenStateInq(2), 3);
}

TEST_F(Regen, TheInquiryAndTheSetOfEachValue) {
  struct Case {
    int which;
    uint8_t value;
    int answer;  // CdRegenStateInq after the set
  };
  const Case cases[] = {
      {1, 1, 1}, {4, 1, 1}, {8, 7, 7},  {1, 0, 0},  {2, 1, 0},  // flag 2 set by hand: no raise counted yet
      {3, 1, 0}, {0, 1, 0}, {16, 1, 0}, {-1, 1, 0},             // no such flag
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CdFtrFlagSet(c.which, c.value), 0);
    EXPECT_EQ(CdRegenStateInq(c.which), c.answer) << c.which;
  }
  // Clearing flag 2 clears its count.
  JgCdFtrDataRegen = 1;
  CdRegenStateXform(2);
  EXPECT_EQ(CdRegenStateInq(2), 1);
  CdFtrFlagSet(2, 0);
  EXPECT_EQ(CdRegenStateInq(2), 0);
  CdFtrFlagSet(2, 1);
  EXPECT_EQ(CdRegenStateInq(2), 0);
  // Another value is never raised.
  EXPECT_EQ(CdRegenStateXform(3), 0);
  EXPECT_EQ(CdRegenStateInq(3), 0);
}
