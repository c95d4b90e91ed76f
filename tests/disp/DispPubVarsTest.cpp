// Switches of the display record that the library sets.
#include <gtest/gtest.h>

#include "disp/DispPubVars.h"

TEST(DispPubVars, TheFreezeColourSwitchStartsOffAndResetsOff) {
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  EXPECT_EQ(v->freezeColor, 0);
  v->freezeColor = 1;
  v->reset();
  EXPECT_EQ(v->freezeColor, 0);
}
