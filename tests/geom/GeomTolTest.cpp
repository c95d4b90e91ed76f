// Start-up and tolerances: JkGeomInit, JkNurbsInit, JkGeomExit, JkNurbsExit,
// JgTolPoint, JgTolPoint2, JgTolAngCos, TolPointBasic, TolPointExactMin,
// TolPointMax, TolPointMaxFactor, the switches and hooks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/JkMsg.h"
#include "geom/GeomTol.h"

TEST(GeomTol, StartUpResetsTheTolerancesAndSwitches) {
  // Wrong values go in first, so the checks below prove that start-up sets them rather than
  // finding them already right.
  JgTolPoint = 0.5;
  JgTolAngCos = 0.1;
  JgGeomCCiCoinOn = 0;
  ASSERT_EQ(JkGeomInit(0, 0), 0);
  ASSERT_EQ(JkNurbsInit(0, 0), 0);
  EXPECT_EQ(JgTolPoint, TolPointBasic());
  EXPECT_EQ(JgTolPoint, 1e-6);
  EXPECT_EQ(JgTolPoint2, 1e-8);
  EXPECT_EQ(JgTolAngCos, 1e-6);
  EXPECT_EQ(JgGeomCCiCoinOn, 1);
  EXPECT_LT(TolPointExactMin(), TolPointBasic());
  EXPECT_GT(TolPointMax(), TolPointBasic());
  EXPECT_EQ(TolPointVeryLoose(), 1e-2);
  EXPECT_GT(TolPointMaxFactor(), 1.0);
  EXPECT_EQ(JkDbCrvDisp, nullptr);  // hooks stay the host's to fill
  EXPECT_EQ(JkNurbsExit(), 0);
  EXPECT_EQ(JkGeomExit(), 0);
}

TEST(GeomTol, StartUpFailsWithoutTheAlertFile) {
  const char* dir = std::getenv("TARVO_DATA_DIR");
  ASSERT_NE(dir, nullptr);
  // The string is copied because setenv may invalidate the pointer that getenv returned.
  std::string keep = dir;
  setenv("TARVO_DATA_DIR", "/nonexistent-tarvo-data", 1);
  JkMsgTestReset();
  // EXPECT rather than ASSERT from here on: a failure must not return before the directory is
  // restored, or later tests in the process would run without their data.
  EXPECT_EQ(JkGeomInit(0, 0), 1);
  EXPECT_LT(JkGeomTestErrBase(), 0);
  setenv("TARVO_DATA_DIR", keep.c_str(), 1);
  // The reset comes after the variable is restored and before the next start-up, the same order as
  // for the bad directory.
  JkMsgTestReset();
  EXPECT_EQ(JkGeomInit(0, 0), 0);
  EXPECT_GE(JkGeomTestErrBase(), 0);
}
