// The highlight nesting: the outermost level's value is kept while levels
// are open, and closing never goes below none.
#include <gtest/gtest.h>

#include "display/CdDispNest.h"

namespace {

TEST(DispNest, TheOutermostValueIsKept) {
  int count = -1, value = -1;
  ASSERT_EQ(CdDispNestGet(&count, nullptr), 0);
  ASSERT_EQ(count, 0);
  const struct {
    int enter, value, count, kept;
  } steps[] = {
      {1, 7, 1, 7}, {1, 3, 2, 7}, {0, 9, 1, 7}, {0, 0, 0, 7}, {0, 0, 0, 7}, {1, 4, 1, 4}, {0, 0, 0, 4},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(CdDispNestSet(s.enter, s.value), 0);
    ASSERT_EQ(CdDispNestGet(&count, &value), 0);
    EXPECT_EQ(count, s.count) << s.enter << " " << s.value;
    EXPECT_EQ(value, s.kept) << s.enter << " " << s.value;
  }
  EXPECT_EQ(CdDispNestGet(nullptr, nullptr), 0);
}

}  // namespace
