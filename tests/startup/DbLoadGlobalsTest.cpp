// What the loading of the library leaves before start-up: the drafting
// standards by number, the empty edge colour links and the debug command
// "DumpAsmCtx".
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/JkSym.h"
#include "part/CdEdgeColorLinks.h"
#include "style/CdStyMgr.h"

TEST(DbLoadGlobals, TheDraftingStandardsAreTheFivePairs) {
  const std::map<int, std::string> want = {{1, "ANSI"}, {2, "ISO"}, {3, "DIN"}, {4, "JIS"}, {5, "GB"}};
  EXPECT_EQ(YgMapDwgStdStr, want);
}

TEST(DbLoadGlobals, TheEdgeColorLinksAreEmpty) { EXPECT_EQ(EdgeColorLinks.size(), 0u); }

TEST(DbLoadGlobals, DumpAsmCtxIsRegisteredAndRuns) {
  ASSERT_EQ(JkSymExists("DumpAsmCtx"), 1);
  auto fn = reinterpret_cast<int (*)(const char*)>(JkSymGetFcn("DumpAsmCtx"));
  ASSERT_NE(fn, nullptr);
  // No text, or an index below 1, is refused before any bin is looked at.
  testing::internal::CaptureStderr();
  EXPECT_EQ(fn(""), 1);
  EXPECT_EQ(fn(nullptr), 1);
  EXPECT_EQ(fn("0"), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
