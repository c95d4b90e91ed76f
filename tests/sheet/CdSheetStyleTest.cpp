// The switch of sheet style updates.
#include <gtest/gtest.h>

#include "sheet/CdSheetStyle.h"

TEST(CdSheetStyle, SwitchesOffAndOnAndRefusesOtherValues) {
  EXPECT_EQ(JgCdSheetStyleUpd, 1);
  EXPECT_EQ(CdSheetStyleUpdate(0), 0);
  EXPECT_EQ(JgCdSheetStyleUpd, 0);
  EXPECT_EQ(CdSheetStyleUpdate(2), 1);
  EXPECT_EQ(JgCdSheetStyleUpd, 0);
  EXPECT_EQ(CdSheetStyleUpdate(1), 0);
  EXPECT_EQ(JgCdSheetStyleUpd, 1);
}
