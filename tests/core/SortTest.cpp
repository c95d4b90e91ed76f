// Sorting of plain integer arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/JkMsg.h"
#include "core/JkSort.h"

namespace {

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

}  // namespace
