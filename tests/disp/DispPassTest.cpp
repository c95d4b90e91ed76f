// The display settings of the pass being drawn: their start values, and
// the reset that puts them back after a pass changed them.
#include <gtest/gtest.h>

#include "disp/DispPass.h"
#include "disp/DispTest.h"

namespace {

// Checks each setting on its own so that a failure names the field. The two plane indices start at
// -1 because 0 could be a plane's index, and transparency starts at 100, not 0.
void ExpectStart(const DiPassVars& v) {
  EXPECT_EQ(v.passSwitch, 0);
  EXPECT_EQ(v.pass, 0);
  EXPECT_EQ(v.renderMode, 0);
  EXPECT_EQ(v.shadedMark, 0);
  EXPECT_EQ(v.analysisMark, 0);
  EXPECT_EQ(v.overrideOn, 0);
  EXPECT_EQ(v.offScreenSkip, 0);
  EXPECT_EQ(v.skipHold, 0);
  EXPECT_EQ(v.skipMode, 0);
  EXPECT_EQ(v.sectCapHold, 0);
  EXPECT_EQ(v.sectMode, 0);
  EXPECT_EQ(v.sectPlane, -1);
  EXPECT_EQ(v.sectPlane2, -1);
  EXPECT_EQ(v.overrideColor[0], 0.0f);
  EXPECT_EQ(v.overrideColor[1], 0.0f);
  EXPECT_EQ(v.overrideColor[2], 0.0f);
  EXPECT_EQ(v.transparency, 100);
  EXPECT_EQ(v.transparency2, 0);
}

// Reads the settings without a reset first. That holds in whatever order the tests run, because
// the other two both end with the start values restored.
TEST(DispPass, TheSettingsStartOffWithNoPlanesAndOpaque) { ExpectStart(JgDispPassVars); }

TEST(DispPass, TheResetPutsTheStartValuesBack) {
  JgDispPassVars.passSwitch = 1;
  JgDispPassVars.pass = 3;
  JgDispPassVars.renderMode = 4;
  JgDispPassVars.shadedMark = 1;
  JgDispPassVars.analysisMark = 1;
  JgDispPassVars.overrideOn = 1;
  JgDispPassVars.offScreenSkip = 1;
  JgDispPassVars.skipHold = 1;
  JgDispPassVars.skipMode = kDiSkipModeNone;
  JgDispPassVars.sectCapHold = 1;
  JgDispPassVars.sectMode = kDiSectModeSecond;
  JgDispPassVars.sectPlane = 2;
  JgDispPassVars.sectPlane2 = 1;
  // Changing one component is enough, since ExpectStart compares all three.
  JgDispPassVars.overrideColor[1] = 0.5f;
  JgDispPassVars.transparency = 40;
  JgDispPassVars.transparency2 = 1;
  DiPassVarsReset();
  ExpectStart(JgDispPassVars);
}

// DiTestReset has to cover the pass settings as well, because the display fixtures rely on it
// alone to start clean.
TEST(DispPass, TheTestResetPutsThemBackToo) {
  JgDispPassVars.pass = 9;
  JgDispPassVars.sectPlane = 1;
  JgDispPassVars.transparency = 0;
  DiTestReset();
  ExpectStart(JgDispPassVars);
}

}  // namespace
