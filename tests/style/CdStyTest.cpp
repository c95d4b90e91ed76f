// Drafting standards by name, the style start-up and the sheet-metal
// defaults.
#include <gtest/gtest.h>

#include <cstring>

#include "core/JkConfig.h"
#include "core/JkFnDef.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "style/CdDftSty.h"
#include "style/CdStyMgr.h"
#include "DataWithout.h"
#include "DbLogged.h"

namespace {

// The slot is reset before it is filled, so nothing of an earlier standard remains. The name must
// fit Standard_Name together with its final zero.
void AddStd(int slot, int id, int base, const char* name) {
  YsDftStd& s = YgDefStdSty.std[slot];
  s = YsDftStd{};
  s.ID = id;
  s.Base = base;
  std::strcpy(s.Standard_Name, name);
}

TEST(Standards, TheBuiltInTableHasTheFiveStandards) {
  ASSERT_EQ(YgMapDwgStdStr.size(), 5u);
  EXPECT_EQ(YgMapDwgStdStr.at(1), "ANSI");
  EXPECT_EQ(YgMapDwgStdStr.at(3), "DIN");
  EXPECT_EQ(YgMapDwgStdStr.at(5), "GB");
}

TEST(Standards, ByNameGivesTheBaseOfAUserStandardAndTheIdOfABuiltInOne) {
  // The table is global, so it is cleared here and again at the end to keep these slots from other
  // tests.
  std::memset(static_cast<void*>(&YgDefStdSty), 0, sizeof YgDefStdSty);
  AddStd(0, 2, 2, "ISO");
  AddStd(5, 6, 3, "Company");
  AddStd(6, 0, 4, "Free");
  EXPECT_EQ(CdStyGetStdIdByName("iso"), 2);
  // Company has ID 6, beyond the five built-in standards, so its Base 3 is the answer. Free has ID
  // 0, which marks the slot as unused, so its Base 4 is not given. Letter case does not matter.
  EXPECT_EQ(CdStyGetStdIdByName("COMPANY"), 3);
  EXPECT_EQ(CdStyGetStdIdByName("Free"), 0);  // an empty slot
  EXPECT_EQ(CdStyGetStdIdByName("other"), 0);
  EXPECT_EQ(CdStyGetStdIdByName(""), 0);
  EXPECT_EQ(CdStyGetStdIdByName(nullptr), 0);
  std::memset(static_cast<void*>(&YgDefStdSty), 0, sizeof YgDefStdSty);
}

TEST(StyleStartUp, WithoutTheStyleLibraryItFailsAfterSettingTheStyleFont) {
  const DataWithout noLibrary("supp/YeDefStdSty.yestd");
  JkConfigTestClear();
  JkErrTestClear();
  JkLangSet("English");
  // A name unlike the style font shows whether the start-up puts the default font back, even when
  // it fails.
  std::strcpy(JgFnDefName, "Mine");
  EXPECT_EQ(CdStyStartUp("ansi"), 1);
  EXPECT_STREQ(YgStyDefFont, "Tarvo Simplex Roman");
  EXPECT_STREQ(JgFnDefName, "Mine");  // the default font is put back
  char stored[64] = {};
  // The first start-up also stores its chosen font in the configuration, where none was set.
  ASSERT_EQ(JkConfigString("Jk.StyleFont", sizeof(stored), stored), 0);
  EXPECT_STREQ(stored, "Tarvo Simplex Roman");
  EXPECT_EQ(DbLoggedCount(kDbErrStyleLibrary), 1);
  // A configured style font is taken as it is.
  JkConfigTestSet("Jk.StyleFont", "Tarvo Gothic");
  EXPECT_EQ(CdStyStartUp("ansi"), 1);
  EXPECT_STREQ(YgStyDefFont, "Tarvo Gothic");
  // Leaves the global default font with a usual name for the tests that follow.
  std::strcpy(JgFnDefName, "Tarvo Simplex Roman");
  JkConfigTestClear();
}

TEST(SheetMetal, BothSetsTakeTheirStartValues) {
  // These two start with other values, so the checks below show that the call overwrites them and
  // does not just fill in zeros.
  JgSmdKFactor = 0.9;
  JgSmdDefThick = 7.0;
  EXPECT_EQ(CdDftStyGlobalsInit(), 0);
  EXPECT_EQ(JgSmdDefInnerBendRadius, 5.0);
  EXPECT_EQ(JgSmdInnerBendRadius, 5.0);
  EXPECT_EQ(JgSmdKFactor, 0.41);
  EXPECT_EQ(JgSmdDefThick, 1.0);
  EXPECT_EQ(JgSmdReliefRatio, 1.5);
  EXPECT_EQ(JgSmdDefFlatTol, 0.1);
  EXPECT_EQ(JgSmdState, 2);
  EXPECT_EQ(JgSmdDefRlfInpType, 1);
  EXPECT_EQ(JgSmdReliefWidth, 1.0);
  EXPECT_EQ(JgSmdFlngRlf, 1);
  EXPECT_EQ(JgSmdBendType, 0);
  EXPECT_EQ(JgSmdFlngPos, 2);
  EXPECT_EQ(JgSmdFoldState, 2);
}

}  // namespace
