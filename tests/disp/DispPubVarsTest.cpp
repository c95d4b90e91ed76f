// Switches of the display record that the library sets.
#include <gtest/gtest.h>

#include "disp/DispPubVars.h"

// A null document gives the same record to each test here, so every test ends with reset() and
// leaves the start values for the next one.
TEST(DispPubVars, TheFreezeColourSwitchStartsOffAndResetsOff) {
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  EXPECT_EQ(v->freezeColor, 0);
  v->freezeColor = 1;
  v->reset();
  EXPECT_EQ(v->freezeColor, 0);
}

TEST(DispPubVars, TheTableScaleFactorsStartAndResetAtOne) {
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  EXPECT_EQ(v->tblScaleX, 1.0f);
  EXPECT_EQ(v->tblScaleY, 1.0f);
  v->tblScaleX = 2.0f;
  v->tblScaleY = 0.5f;
  v->reset();
  EXPECT_EQ(v->tblScaleX, 1.0f);
  EXPECT_EQ(v->tblScaleY, 1.0f);
}

// The switch is negative: 0 means shadows are drawn, so a zeroed setting keeps them.
TEST(DispPubVars, ThePaperShadowSettingStartsAndResetsToShadows) {
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  EXPECT_EQ(v->noShadow, 0);
  v->noShadow = 1;
  v->reset();
  EXPECT_EQ(v->noShadow, 0);
}
