// Sorting of plain integer arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/JkMsg.h"
#include "core/JkSort.h"

namespace {

// Checks an in-place integer sort against pairs of input and expected output, then checks its
// element count and its refusals, and checks a sorted insert that skips an element already
// present. Both functions answer 0 for success and 1 for a refusal. A refusal also adds one entry
// to the shared error log, so the tests compare with a count taken beforehand and do not expect
// zero.
struct SortCase {
  std::vector<int32_t> in;
  std::vector<int32_t> out;
};

TEST(SortInt, SortsAscendingInPlace) {
  const SortCase cases[] = {
      {{}, {}},
      {{7}, {7}},
      {{3, 1, 2}, {1, 2, 3}},
      {{5, -2, 5, 0, -2}, {-2, -2, 0, 5, 5}},
      {{INT32_MAX, INT32_MIN, 0}, {INT32_MIN, 0, INT32_MAX}},
      {{1, 2, 3, 4}, {1, 2, 3, 4}},
  };
  for (const SortCase& c : cases) {
    std::vector<int32_t> v = c.in;
    EXPECT_EQ(SortInt(static_cast<int>(v.size()), v.data()), 0);
    EXPECT_EQ(v, c.out);
  }
}

TEST(SortInt, SortsOnlyTheCountGiven) {
  int32_t v[] = {9, 4, 1, 0};
  EXPECT_EQ(SortInt(3, v), 0);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 4);
  EXPECT_EQ(v[2], 9);
  EXPECT_EQ(v[3], 0);
}

TEST(SortInt, RefusesANegativeCountAndANullArray) {
  int32_t v[] = {2, 1};
  const int before = JkErrTestCount();
  EXPECT_EQ(SortInt(-1, v), 1);
  EXPECT_EQ(v[0], 2);
  EXPECT_EQ(SortInt(2, nullptr), 1);
  EXPECT_EQ(JkErrTestCount(), before + 2);
  EXPECT_EQ(SortInt(1, nullptr), 0);  // nothing to sort
}

int CmpText(const void* a, const void* b) {
  return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}

// The six inserts hold two repeats, "b" and "x". A repeat returns 0 like a real insert, so only
// the count of 4 tells them apart.
TEST(JkSortIns2, InsertsInOrderAndOnlyOnce) {
  char names[5][8] = {};
  int count = 0;
  for (const char* n : {"m", "b", "x", "b", "a", "x"}) {
    char e[8] = {};
    std::strcpy(e, n);
    ASSERT_EQ(JkSortIns2(names, &count, e, 8, CmpText), 0);
  }
  ASSERT_EQ(count, 4);
  EXPECT_STREQ(names[0], "a");
  EXPECT_STREQ(names[1], "b");
  EXPECT_STREQ(names[2], "m");
  EXPECT_STREQ(names[3], "x");
  EXPECT_STREQ(names[4], "");  // nothing written past the new count
}

TEST(JkSortIns2, RefusesBadArguments) {
  int32_t v[2] = {};
  int count = 0;
  const int32_t e = 1;
  const int before = JkErrTestCount();
  auto cmp = [](const void* a, const void* b) {
    return *static_cast<const int32_t*>(a) - *static_cast<const int32_t*>(b);
  };
  EXPECT_EQ(JkSortIns2(nullptr, &count, &e, 4, cmp), 1);
  EXPECT_EQ(JkSortIns2(v, &count, &e, 0, cmp), 1);
  // A negative count is refused and left as it is, not reset to 0.
  count = -1;
  EXPECT_EQ(JkSortIns2(v, &count, &e, 4, cmp), 1);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(JkErrTestCount(), before + 3);
}

}  // namespace
