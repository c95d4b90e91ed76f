// What the loading of the library leaves before start-up: the drafting
// standards by number and the debug command "DumpAsmCtx".
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/JkSym.h"
#include "style/CdStyMgr.h"

TEST(DbLoadGlobals, TheDraftingStandardsAreTheFivePairs) {
  const std::map<int, std::string> want = {{1, "ANSI"}, {2, "ISO"}, {3, "DIN"}, {4, "JIS"}, {5, "GB"}};
  EXPECT_EQ(YgMapDwgStdStr, want);
}

TEST(DbLoadGlobals, DumpAsmCtxIsRegisteredAndRuns) {
  ASSERT_NE(JkSymExists("DumpAsmCtx"), 0);
  auto fn = reinterpret_cast<int (*)()>(JkSymGetFcn("DumpAsmCtx"));
  ASSERT_NE(fn, nullptr);
  testing::internal::CaptureStdout();
  EXPECT_EQ(fn(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "assembly contexts: 0\n");
}
