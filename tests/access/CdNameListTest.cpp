// The two name lists a command keeps.
#include <gtest/gtest.h>

#include <string>

#include "access/CdNameList.h"

namespace {

// The lists are kept behind CdNameList and outlive a test, so both are dropped before and after
// each one. The first argument is either the list to add to, 1 or 2, or a command: 0 empties the
// lists, -1 deletes them.
class NameList : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CdNameList(-1, nullptr), 0); }
  void TearDown() override { CdNameList(-1, nullptr); }
};

TEST_F(NameList, ListsThatWereNeverMadeHoldNothing) {
  EXPECT_EQ(CdNameOnList(1, "a"), 0);
  EXPECT_EQ(CdNameList(0, nullptr), 0);
  // Filled beforehand to show that a failed retrieve still writes an empty text.
  char out[256] = "junk";
  EXPECT_EQ(CdNameRetrieve(2, 0, out), 0);
  EXPECT_STREQ(out, "");
}

TEST_F(NameList, AddsEachNameOnceToItsOwnList) {
  EXPECT_EQ(CdNameList(1, "Sketch1"), 0);
  EXPECT_EQ(CdNameList(1, "Sketch2"), 0);
  // Adding a known name returns 0 but stores nothing, which is why index 2 is empty below.
  EXPECT_EQ(CdNameList(1, "Sketch1"), 0);
  EXPECT_EQ(CdNameList(2, "Other"), 0);
  char first[256];
  EXPECT_EQ(CdNameRetrieve(1, 0, first), 1);
  EXPECT_STREQ(first, "Sketch1");
  EXPECT_EQ(CdNameOnList(1, "Sketch2"), 1);
  EXPECT_EQ(CdNameOnList(1, "sketch2"), 0);  // byte for byte
  EXPECT_EQ(CdNameOnList(2, "Sketch2"), 0);
  EXPECT_EQ(CdNameOnList(3, "Sketch2"), 0);
  char out[256];
  EXPECT_EQ(CdNameRetrieve(1, 1, out), 1);
  EXPECT_STREQ(out, "Sketch2");
  EXPECT_EQ(CdNameRetrieve(1, 2, out), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(CdNameRetrieve(1, -1, out), 0);
  EXPECT_EQ(CdNameRetrieve(3, 0, out), 0);
}

TEST_F(NameList, EmptyingKeepsTheListsAndDeletingDropsThem) {
  ASSERT_EQ(CdNameList(1, "a"), 0);
  ASSERT_EQ(CdNameList(2, "b"), 0);
  EXPECT_EQ(CdNameList(0, nullptr), 0);
  EXPECT_EQ(CdNameOnList(1, "a"), 0);
  EXPECT_EQ(CdNameOnList(2, "b"), 0);
  ASSERT_EQ(CdNameList(1, "c"), 0);
  EXPECT_EQ(CdNameOnList(1, "c"), 1);
  EXPECT_EQ(CdNameList(-1, nullptr), 0);
  EXPECT_EQ(CdNameOnList(1, "c"), 0);
  // An unknown list number also returns 0 while the name is dropped, so only CdNameOnList tells
  // whether a name was kept.
  EXPECT_EQ(CdNameList(7, "ignored"), 0);
  EXPECT_EQ(CdNameOnList(7, "ignored"), 0);
}

TEST_F(NameList, ALongNameIsKeptTo255Bytes) {
  const std::string longName(300, 'L');
  ASSERT_EQ(CdNameList(1, longName.c_str()), 0);
  // Room for 255 bytes and the terminator. CdNameRetrieve is given no size, so a caller's buffer
  // must be this large.
  char out[256];
  ASSERT_EQ(CdNameRetrieve(1, 0, out), 1);
  EXPECT_EQ(std::string(out), std::string(255, 'L'));
}

}  // namespace
