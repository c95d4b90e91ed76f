// Substitution of one text for another inside a string.
#include <gtest/gtest.h>

#include "om/OmStringSub.h"

// Runs OmStringSub in place on small buffers and checks text, count and status, first where the
// result fits and then where the call must refuse.
TEST(OmStringSub, ReplacesEveryOccurrenceAndCountsThem) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* result;
    int count;
  } cases[] = {{"a.prt b.prt", "prt", "part", "a.part b.part", 2},
               {"abc", "x", "y", "abc", 0},
               {"aaa", "aa", "b", "ba", 1},
               {"name", "name", "", "", 1}};
  for (const Case& c : cases) {
    char buf[32];
    snprintf(buf, sizeof(buf), "%s", c.text);
    int n = -1;
    // Matches are taken left to right without overlap: "aaa" with "aa" to "b" gives "ba" and a
    // count of 1.
    ASSERT_EQ(OmStringSub(buf, sizeof(buf), c.from, c.to, &n), 0) << c.text;
    EXPECT_STREQ(buf, c.result);
    EXPECT_EQ(n, c.count);
  }
}

TEST(OmStringSub, AResultThatDoesNotFitLeavesTheText) {
  char buf[8] = "ab";
  int n = -1;
  // One kept character, eight new ones and the terminator need 10 bytes, and buf has 8.
  EXPECT_EQ(OmStringSub(buf, sizeof(buf), "b", "bbbbbbbb", &n), 1);
  EXPECT_STREQ(buf, "ab");
  EXPECT_EQ(n, 0);
  EXPECT_EQ(OmStringSub(buf, sizeof(buf), "", "x", nullptr), 1);
  EXPECT_EQ(OmStringSub(nullptr, 8, "a", "x", nullptr), 1);
}
