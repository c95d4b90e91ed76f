// Start-up and settings of the tessellation module.
#include <gtest/gtest.h>

#include "core/JkConfig.h"
#include "tess/TessInit.h"

// The two base reads must come ahead of JkTessInit: they expect 0, which holds only while nothing
// earlier in the process has started the module.
TEST(TessInit, BasesBeforeAndAfterStartUp) {
  // A base reads 0 until its file is loaded; the module loads no message file.
  EXPECT_EQ(JkTessErrID(), 0);
  EXPECT_EQ(JkTessMsgID(), 0);
  ASSERT_EQ(JkTessInit(0, 0), 0);
  EXPECT_NE(JkTessErrID(), 0);
  EXPECT_EQ(JkTessMsgID(), 0);
  EXPECT_EQ(JgApplTriMethod, 1);
  EXPECT_EQ(JgApplStlVerify, 0);
  EXPECT_EQ(JgCrtStlPrt, 0);
  EXPECT_EQ(JgFacetFaceTolFrac, 1.0);
}

TEST(TessInit, TheFacetToleranceFractionIsTakenOnlyWithinItsRange) {
  const struct {
    const char* value;
    double expect;
  } cases[] = {{"0.01", 0.01}, {"100", 100.0}, {"2.5", 2.5}, {"0.009", 1.0}, {"100.5", 1.0}, {"nan", 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ASSERT_EQ(JkConfigTestSet("Jk.FacetFaceTolFrac", c.value), 0);
    // 7.0 is no expected result, so reading 1.0 proves that JkTessCfgInit wrote the default for
    // 0.009, 100.5 and nan instead of keeping the old value.
    JgFacetFaceTolFrac = 7.0;
    EXPECT_EQ(JkTessCfgInit(), 0);
    EXPECT_EQ(JgFacetFaceTolFrac, c.expect);
  }
  JkConfigTestClear();
  EXPECT_EQ(JkTessCfgInit(), 0);
  EXPECT_EQ(JgFacetFaceTolFrac, 1.0);
}

TEST(TessInit, TheRepeatResetsTheIntegersAndKeepsTheFraction) {
  JgApplTriMethod = 0;
  JgApplStlFix = 1;
  JgStlPrtNum = 3;
  // 0.5 differs from the start-up value 1.0, so a repeat that also reset the fraction would show.
  JgFacetFaceTolFrac = 0.5;
  EXPECT_EQ(JkTessGlobalRepeat(), 0);
  EXPECT_EQ(JgApplTriMethod, 1);
  EXPECT_EQ(JgApplStlFix, 0);
  EXPECT_EQ(JgStlPrtNum, 0);
  EXPECT_EQ(JgFacetFaceTolFrac, 0.5);
}
