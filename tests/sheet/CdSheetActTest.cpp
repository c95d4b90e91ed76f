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
#include "annot/JsCdDim.h"
#include "common/DbClasses.h"
#include "common/DbDisplaySwitch.h"
#include "settings/CdUnit.h"
#include "sheet/CdSheetAct.h"
#include "sheet/CdTat.h"
#include "sheet/CdSheetStyle.h"
#include "style/JsStyAttr.h"

namespace sheet_test {
namespace {

class SheetAct : public SheetTravTest {
 protected:
  void SetUp() override {
    SheetTravTest::SetUp();
    ASSERT_EQ(CdCfInit(), 0);  // the unit table
  }
  int Switch(int sheet, int32_t word, uintptr_t keep = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodActive);
    m.arg1 = reinterpret_cast<uintptr_t>(&word);
    m.arg5 = keep;
    return OmDocObjMsgIdx(doc, Bin(), sheet, &m);
  }
  // A sheet whose active drawing holds one dimension of the type, its
  // matrix word 0 (no object: the level-11 pass makes it -1) and its cached
  // word 7 (the level-9 pass clears it); *dim its index.
  int SheetWithDim(int type, int* dim, int32_t datGrp = -1) {
    const int s = MakeSheet();
    JsCdDim d{};
    d.type = static_cast<int16_t>(type);
    d.mat = 0;
    d.cache = 7;
    d.datGrp = datGrp;
    d.pnts = d.disp = d.text = d.infoGrp = -1;
    *dim = AddRaw(kCdClsDim, &d, sizeof d);
    Drawing(Sheet(s)->activeDwg)->dimGrp = *dim;
    return s;
  }
  JsCdDim* Dim(int idx) { return static_cast<JsCdDim*>(Handle(idx).obj->record); }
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
  const std::vector<int> objs{Sheet(s)->dmat, Sheet(s)->v3at, Sheet(s)->pat,
                              Sheet(s)->tat,  Sheet(s)->tbat, Sheet(s)->htat};
  std::vector<int> mods;
  for (int idx : objs) mods.push_back(Touches(idx));
  ASSERT_EQ(Switch(s, 0), 0);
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
  // And so do the hatch attributes the hatch-attribute object holds.
  JsObjHandle htat = Handle(Sheet(s)->htat);
  JsHatAtInfo hatch{};
  ASSERT_EQ(CdHtatGet(&htat, &hatch), 0);
  hatch.spacing = 7.5;
  ASSERT_EQ(CdHtatSet(&htat, &hatch), 0);
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_EQ(JgCdHatAttr.spacing, 7.5);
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
  int dim = -1;
  const int s = SheetWithDim(1, &dim);
  Sheet(s)->level = 16;
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_EQ(Sheet(s)->level, 18);
  EXPECT_EQ(Dim(dim)->mat, 0);  // levels 9 and 11 did not run
  EXPECT_EQ(Dim(dim)->cache, 7);
  // From level 8 the dimension passes run on the real dimension.
  Sheet(s)->level = 8;
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_EQ(Sheet(s)->level, 18);
  EXPECT_EQ(Dim(dim)->cache, 0);
  EXPECT_EQ(Dim(dim)->mat, -1);
  // At the current level nothing runs.
  Dim(dim)->cache = 7;
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_EQ(Dim(dim)->cache, 7);
}

// A failing pass keeps the level of the last pass that succeeded: the next
// activation resumes at the failed pass and no earlier one runs again.
TEST_F(SheetAct, AFailingPassKeepsTheLevelReached) {
  int dim = -1;
  // A centre mark whose datum group cannot be read fails the level-17 pass.
  const int s = SheetWithDim(66, &dim, 99999);
  Sheet(s)->level = 10;
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_EQ(Sheet(s)->level, 16);
  EXPECT_EQ(Dim(dim)->mat, -1);   // level 11 ran
  EXPECT_EQ(Dim(dim)->cache, 7);  // level 9 did not
  Dim(dim)->mat = 0;
  Dim(dim)->datGrp = -1;  // without a datum group there is nothing to mend
  ASSERT_EQ(Switch(s, 0), 0);
  EXPECT_EQ(Sheet(s)->level, 18);
  EXPECT_EQ(Dim(dim)->mat, 0);  // the passes below 17 did not run again
}

TEST_F(SheetAct, DuringADisplayPassTheUpgradeWaits) {
  int dim = -1;
  const int s = SheetWithDim(1, &dim);
  Sheet(s)->level = 8;
  JgDisplayIsActive = 1;
  const int st = Switch(s, 0);
  JgDisplayIsActive = 0;
  ASSERT_EQ(st, 0);
  EXPECT_EQ(Dim(dim)->cache, 7);
  EXPECT_EQ(Sheet(s)->level, 8);
}

}  // namespace
}  // namespace sheet_test
