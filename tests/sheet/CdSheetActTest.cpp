// A sheet's activation and deactivation (message 34) and its content
// upgrade: the attribute objects made again when missing, the styles'
// attributes written back only when they differ, the units, the wire
// attribute and the active flag, and the upgrade passes from the sheet's
// level, the level kept at the last pass that succeeded.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SheetTravFixture.h"
#include "access/CdPathAct.h"
#include "common/DbDisplaySwitch.h"
#include "settings/CdUnit.h"
#include "sheet/CdSheetAct.h"
#include "sheet/CdTat.h"
#include "sheet/CdSheetStyle.h"
#include "sketch/CdProfMsg.h"
#include "style/JsStyAttr.h"

namespace sheet_test {
namespace {

// The hatch attribute object's record, held by the fakes.
JsHatAtInfo gHatch{};
int gWrites = 0;
int HtatGet(JsObjHandle*, JsHatAtInfo* at) {
  *at = gHatch;
  return 0;
}
int HtatSet(JsObjHandle*, const JsHatAtInfo* at) {
  ++gWrites;
  gHatch = *at;
  return 0;
}

// The upgrade callbacks: each records its level for every object it meets;
// the one of gFailLevel fails.
std::vector<int> gPasses;
int gFailLevel = -1;
template <int Level>
int Upg(JsObjHandle*, JsObjMsg*) {
  gPasses.push_back(Level);
  return Level == gFailLevel ? 1 : 0;
}
int DimAng(JsObjHandle*) { return 0; }

class SheetAct : public SheetTravTest {
 protected:
  void SetUp() override {
    SheetTravTest::SetUp();
    ASSERT_EQ(CdCfInit(), 0);  // the unit table
    JgCdSheetAtIoCalls = {HtatGet, HtatSet};
    JgCdSheetUpgCalls = {Upg<1>, Upg<8>, Upg<11>, Upg<17>, Upg<18>};
    savedProf = JgCdProfCalls;
    JgCdProfCalls.dimVerAng = JgCdProfCalls.dimVerAngUpd = DimAng;
    gHatch = JgCdHatAttr;
    gWrites = 0;
    gPasses.clear();
    gFailLevel = -1;
  }
  void TearDown() override {
    JgCdSheetAtIoCalls = {};
    JgCdSheetUpgCalls = {};
    JgCdProfCalls = savedProf;
    SheetTravTest::TearDown();
  }
  int Switch(int sheet, int32_t word, uintptr_t keep = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodActive);
    m.arg1 = reinterpret_cast<uintptr_t>(&word);
    m.arg5 = keep;
    return OmDocObjMsgIdx(doc, Bin(), sheet, &m);
  }
  // A sheet whose active drawing holds one dimension-group member.
  int SheetWithDim() {
    const int s = MakeSheet();
    Drawing(Sheet(s)->activeDwg)->dimGrp = Plain();
    return s;
  }
  decltype(JgCdProfCalls) savedProf{};
};

TEST_F(SheetAct, AMissingTextAttributeObjectIsMadeAndStored) {
  const int s = MakeSheet();
  Sheet(s)->tat = -1;
  const int bin = Bin()->modified = 0;
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_GE(Sheet(s)->tat, 1);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), Sheet(s)->tat), 110);
  EXPECT_EQ(Sheet(s)->active, 1);
  EXPECT_EQ(Bin()->modified, bin);  // the bin's change counter comes back
}

TEST_F(SheetAct, StylesThatGiveTheStoredAttributesWriteNothing) {
  const int s = MakeSheet();
  ASSERT_EQ(Switch(s, 0), 0);  // the first activation may bring the objects in line
  gWrites = 0;
  const std::vector<int> objs{Sheet(s)->dmat, Sheet(s)->v3at, Sheet(s)->pat, Sheet(s)->tat, Sheet(s)->tbat};
  std::vector<int> mods;
  for (int idx : objs) mods.push_back(Touches(idx));
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_EQ(gWrites, 0);
  std::vector<int> after;
  for (int idx : objs) after.push_back(Touches(idx));
  EXPECT_EQ(after, mods);
  // What the text-attribute object holds becomes current.
  JsObjHandle tat = Handle(Sheet(s)->tat);
  JsCdTextAt held{};
  ASSERT_EQ(CdTatGet(&tat, &held), 0);
  held.precision = static_cast<uint8_t>(held.precision + 1);
  ASSERT_EQ(CdTatSet(&tat, &held), 0);
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_EQ(JgCdTextAt.precision, held.precision);
}

TEST_F(SheetAct, AnAttributeObjectThatCannotBeReadFailsTheActivation) {
  const int s = MakeSheet();
  const int32_t word = 0;
  Sheet(s)->tat = AddRaw(110, &word, sizeof word);  // a text attribute object too short to read
  EXPECT_EQ(Switch(s, 0), 1);
}

TEST_F(SheetAct, AnotherClassOrAMissingWordIsRefused) {
  JsObjHandle other = Handle(Plain());
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodActive);
  int32_t on = 0;
  m.arg1 = reinterpret_cast<uintptr_t>(&on);
  EXPECT_EQ(CdSheetActivateMsg(&other, &m), 1);
  EXPECT_EQ(CdSheetActivateMsg(nullptr, &m), 1);
}

TEST_F(SheetAct, AUnitTheTableRejectsBecomesZero) {
  const int s = MakeSheet();
  Sheet(s)->unit = 250;
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_EQ(Sheet(s)->unit, 0);
  EXPECT_EQ(JgCfLin.id, 0);
}

TEST_F(SheetAct, DeactivationStoresUnitsAndWireAndMayKeepTheFlag) {
  const int s = MakeSheet();
  ASSERT_EQ(Switch(s, 0), 0);
  ASSERT_EQ(CdCfSetLin(2), 0);
  ASSERT_EQ(CdCfSetMass(13), 0);
  JgCdWireAt = JsWireAt{4, 5, 6, 9};
  Sheet(s)->wireKept = 77;
  ASSERT_EQ(Switch(s, 1, 1), 0);
  EXPECT_EQ(Sheet(s)->unit, 2);
  EXPECT_EQ(Sheet(s)->massUnit, 13);
  EXPECT_EQ(Sheet(s)->wire[0], 4);
  EXPECT_EQ(Sheet(s)->wire[1], 5);
  EXPECT_EQ(Sheet(s)->wire[2], 6);
  EXPECT_EQ(Sheet(s)->wireKept, 77);
  EXPECT_EQ(Sheet(s)->active, 1);  // word 5 keeps the flag
  EXPECT_EQ(OmDispUpdFn, nullptr);
  ASSERT_EQ(Switch(s, 1), 0);
  EXPECT_EQ(Sheet(s)->active, 0);
}

TEST_F(SheetAct, TheUpgradeRunsThePassesAboveTheLevel) {
  const int s = SheetWithDim();
  Sheet(s)->level = 16;
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_EQ(gPasses, (std::vector<int>{17, 18}));
  EXPECT_EQ(Sheet(s)->level, 18);
  // At the current level nothing runs.
  gPasses.clear();
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_TRUE(gPasses.empty());
}

// A failing pass keeps the level of the last pass that succeeded: the next
// activation resumes at the failed pass and no earlier one runs again.
TEST_F(SheetAct, AFailingPassKeepsTheLevelReached) {
  const int s = SheetWithDim();
  Sheet(s)->level = 10;
  gFailLevel = 17;
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_EQ(Sheet(s)->level, 16);
  ASSERT_FALSE(gPasses.empty());
  EXPECT_EQ(gPasses.front(), 11);
  EXPECT_EQ(gPasses.back(), 17);
  gPasses.clear();
  gFailLevel = -1;
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_EQ(Sheet(s)->level, 18);
  ASSERT_FALSE(gPasses.empty());
  EXPECT_EQ(gPasses.front(), 17);
  for (int level : gPasses) EXPECT_GE(level, 17);
  // A callback not installed stops the upgrade below its level.
  Sheet(s)->level = 16;
  JgCdSheetUpgCalls.dimUpg17 = nullptr;
  JsObjHandle h = Handle(s);
  CdSheetContentUpgrade(&h);
  EXPECT_EQ(Sheet(s)->level, 16);
}

TEST_F(SheetAct, DuringADisplayPassTheUpgradeWaits) {
  const int s = SheetWithDim();
  Sheet(s)->level = 16;
  JgDisplayIsActive = 1;
  const int st = Switch(s, 0);
  JgDisplayIsActive = 0;
  ASSERT_EQ(st, 0);
  EXPECT_TRUE(gPasses.empty());
  EXPECT_EQ(Sheet(s)->level, 16);
}

}  // namespace
}  // namespace sheet_test
