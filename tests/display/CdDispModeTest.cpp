// Display modes of the active document and the render style they put in
// force.
#include <gtest/gtest.h>

#include "core/JkConfig.h"
#include "disp/DispPubVars.h"
#include "display/CdDispMode.h"
#include "gl/GlRec.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"
#include "DbLogged.h"

namespace {

// Every test begins with a reset database and a cleared configuration, so a mode set in one test
// cannot reach the next.
class DispMode : public ::testing::Test {
 protected:
  void SetUp() override {
    JkDbTestReset();
    JkConfigTestClear();
    ASSERT_EQ(JkDbInit(0, 0), 0);
  }
  void TearDown() override { JkDbExit(); }
};

TEST_F(DispMode, EachModeSetsItsRenderStyle) {
  const struct {
    // Mode 8 is the one row where the stored mode differs from the requested one: it is kept as 2
    // but gives style 2, while mode 2 itself gives style 1.
    int mode, stored, style;
  } cases[] = {{1, 1, 4}, {2, 2, 1}, {3, 3, 5}, {4, 4, 6}, {6, 6, 1}, {8, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(CdDispModeSet(c.mode, 0, 2), 0);
    EXPECT_EQ(CdDispModeGet(), c.stored);
    EXPECT_EQ(YeDbPubVars::get(nullptr).baseDispMode, c.stored);
    EXPECT_EQ(YeDispPubVars::get(nullptr)->renderStyle, c.style);
  }
}

TEST_F(DispMode, KeepingTheSavedModeLeavesTheBaseModeForTheNextRedraw) {
  ASSERT_EQ(CdDispModeSet(2, 0, 2), 0);
  ASSERT_EQ(CdDispModeSet(3, 1, 1), 0);
  EXPECT_EQ(CdDispModeGet(), 3);
  EXPECT_EQ(YeDbPubVars::get(nullptr).baseDispMode, 2);
}

TEST_F(DispMode, TheDepthBufferIsSwitchedUnlessAskedNotTo) {
  GlRecClear();
  ASSERT_EQ(CdDispModeSet(8, 0, 2), 0);
  // The third argument decides the depth call: 2 records none, 1 records diZbufferSet with 1, and
  // 0 records it with 3.
  EXPECT_EQ(GlRecFindLast("diZbufferSet"), -1);
  ASSERT_EQ(CdDispModeSet(1, 0, 1), 0);
  int at = GlRecFindLast("diZbufferSet");
  ASSERT_GE(at, 0);
  GlRecEntry e{};
  GlRecGet(at, &e);
  EXPECT_EQ(e.ints[0], 1);
  ASSERT_EQ(CdDispModeSet(1, 0, 0), 0);
  GlRecGet(GlRecFindLast("diZbufferSet"), &e);
  EXPECT_EQ(e.ints[0], 3);
}

TEST_F(DispMode, AModeOutsideTheTableChangesNothing) {
  ASSERT_EQ(CdDispModeSet(4, 0, 2), 0);
  JkErrTestClear();
  // 5 and 7 are gaps between the accepted modes, 0 and 9 lie at either end. Each refusal logs one
  // bad argument, hence the count of 4 below.
  for (int m : {5, 7, 0, 9}) {
    EXPECT_EQ(CdDispModeSet(m, 0, 1), 1) << m;
    EXPECT_EQ(CdDispModeGet(), 4);
    EXPECT_EQ(YeDispPubVars::get(nullptr)->renderStyle, 6);
  }
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 4);
}

}  // namespace
