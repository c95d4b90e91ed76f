// The description list of long texts behind shortened names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "access/CdNameValid.h"
#include "access/CdTargDescript.h"

namespace {

// Mode 1 opens the list before a case, mode 0 drops it afterwards, and mode 2 writes the number of
// descriptions taken as text. With a name, the text buffer decides what the call does: a filled
// one is stored under that name, an empty one is filled from the list.
class Descript : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CdTargDescriptList(nullptr, nullptr, 1), 0); }
  void TearDown() override { CdTargDescriptList(nullptr, nullptr, 0); }
  std::string Taken() {
    char text[96];
    CdTargDescriptList(nullptr, text, 2);
    return text;
  }
};

TEST_F(Descript, ADescriptionIsFoundOnceAndThenRemoved) {
  char name[32] = "Long~1";
  char text[96] = "Long description of the feature";
  ASSERT_EQ(CdTargDescriptList(name, text, -1), 0);
  char back[96] = "";
  ASSERT_EQ(CdTargDescriptList(name, back, -1), 0);
  EXPECT_STREQ(back, "Long description of the feature");
  EXPECT_EQ(Taken(), "1");
  char again[96] = "";
  ASSERT_EQ(CdTargDescriptList(name, again, -1), 0);
  EXPECT_STREQ(again, "");
  // The count stays 1 after the entry has been handed back, so it tells how many were taken, not
  // how many are left.
  EXPECT_EQ(Taken(), "1");
}

TEST_F(Descript, ANameWithoutTildeIsNeverLookedUp) {
  char name[32] = "Plain";
  char text[96] = "kept";
  // The call still answers 0 for a name without a tilde, so the result does not tell whether the
  // text was stored.
  ASSERT_EQ(CdTargDescriptList(name, text, 3), 0);
  char back[96] = "";
  ASSERT_EQ(CdTargDescriptList(name, back, 3), 0);
  EXPECT_STREQ(back, "");
  EXPECT_EQ(Taken(), "0");
}

TEST_F(Descript, ALongTextIsCutTo95Bytes) {
  char name[32] = "N~";
  char text[96];
  // 95 bytes and the terminator fill the 96-byte buffer exactly.
  std::memset(text, 't', 95);
  text[95] = '\0';
  ASSERT_EQ(CdTargDescriptList(name, text, -1), 0);
  char back[96] = "";
  ASSERT_EQ(CdTargDescriptList(name, back, -1), 0);
  EXPECT_EQ(std::string(back), std::string(95, 't'));
}

TEST_F(Descript, WithoutAListNothingHappens) {
  // Closes the list that SetUp opened; TearDown then closes it a second time.
  ASSERT_EQ(CdTargDescriptList(nullptr, nullptr, 0), 0);
  char name[32] = "N~";
  char text[96] = "lost";
  EXPECT_EQ(CdTargDescriptList(name, text, -1), 0);
  EXPECT_EQ(Taken(), "0");
}

TEST_F(Descript, TruncRecordsTheNameBeforeItsRepair) {
  char name[64] = "Long,name~";
  // The description is filed under the repaired name. The result is 1 for "Fine~" too, which needs
  // no repair and leaves no entry.
  ASSERT_EQ(CdNameTrunc(name, 64, -2), 1);
  EXPECT_STREQ(name, "Long_name~");
  char back[96] = "";
  char key[32] = "Long_name~";
  ASSERT_EQ(CdTargDescriptList(key, back, -1), 0);
  EXPECT_STREQ(back, "Long,name~");
  char same[64] = "Fine~";
  ASSERT_EQ(CdNameTrunc(same, 64, -2), 1);
  char none[96] = "";
  ASSERT_EQ(CdTargDescriptList(same, none, -1), 0);
  EXPECT_STREQ(none, "");
}

}  // namespace
