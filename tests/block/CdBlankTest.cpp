// The blanking log switch.
#include <gtest/gtest.h>

#include "block/CdBlank.h"

namespace {

TEST(BlankLog, SetsTheStateAndGivesThePreviousOne) {
  EXPECT_EQ(JgCdBlankLog, 1);
  int previous = -1;
  EXPECT_EQ(CdBlankLog(0, &previous), 0);
  EXPECT_EQ(previous, 1);
  EXPECT_EQ(JgCdBlankLog, 0);
  EXPECT_EQ(CdBlankLog(1, nullptr), 0);
  EXPECT_EQ(JgCdBlankLog, 1);
}

}  // namespace
