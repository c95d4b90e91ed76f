// The sheet style block: saving the working styles into a sheet, loading
// them back, and the defaults or kept styles when a sheet has no readable
// block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../sheet/SheetFixture.h"
#include "access/CdObjVar.h"
#include "base/ApBase.h"
#include "base/Es.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmHandle.h"
#include "settings/CdGuiState.h"
#include "style/CdStyActStd.h"
#include "style/CdStySheet.h"

namespace {

using Halvern::Tarvo::Ap::Base;

// Count of calls to the function installed in slot 102. The tests read it to tell whether a save
// or load called back to the host.
int g_hostCalls = 0;
int CountHost() { return ++g_hostCalls; }

class StySheet : public sheet_test::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // The counter is installed before MakeSheet and set to zero after it, and the log is emptied
    // last, so calls and entries from building the sheet do not count in a test.
    Base::instance()->setFunction(102, CountHost);
    sheet = MakeSheet();
    g_hostCalls = 0;
    EsTestReset();
  }
  // The function slot and the two globals outlive a test, so they are put back here, before the
  // base class takes down what they may refer to.
  void TearDown() override {
    Base::instance()->setFunction(102, static_cast<ApBaseFunc>(nullptr));
    JgCdGuiFileNew = 0;
    YgStyLastSaveSheet = -1;
    SheetTest::TearDown();
  }
  // Only the index is filled in and the object pointer stays null, as in BlockText, where
  // OmUpdHandle has to find the object before it is used.
  JsObjHandle H() { return JsObjHandle{sheet, nullptr, 0}; }
  // The text of the block the sheet names, "" when it names none.
  std::string BlockText() {
    const int idx = Sheet(sheet)->owned;
    JsObjHandle b{idx, nullptr, 0};
    // An index below 1, a handle that cannot be updated and an object that is not a byte array
    // give the same "". The record is then read up to its first zero byte, so this must not be
    // called on an unterminated block.
    if (idx < 1 || OmUpdHandle(&b) != 0 || b.obj->classId != kOmClassUchar) return "";
    return std::string(static_cast<const char*>(b.obj->record));
  }
  // Makes the sheet name a byte array of these bytes.
  void SetBlock(const std::string& bytes, bool terminated = true) {
    int idx = -1;
    // The count includes the final zero when terminated is true: "garbage <" has 9 characters and
    // gives 10 bytes. With false the array ends at the last character.
    const int n = static_cast<int>(bytes.size()) + (terminated ? 1 : 0);
    // A failed ASSERT leaves this helper but not the calling test, which would go on with the
    // block the sheet had before.
    ASSERT_EQ(OmUcharCreate2(n, reinterpret_cast<const unsigned char*>(bytes.c_str()), &idx), 0);
    ASSERT_EQ(CdObjVarSetIdx(sheet, kStySheetVarBlock, &idx), 0);
  }
  // The general log's texts and levels.
  static std::vector<std::pair<std::string, int>> Log() {
    std::vector<std::pair<std::string, int>> out;
    for (int i = 0; i < EsTestEntryCount(); ++i) {
      EsTestEntry e;
      if (EsTestGetEntry(i, &e) == 0 && e.channel == kEsGeneral) out.emplace_back(e.text, e.level);
    }
    return out;
  }
  int sheet = -1;
};

using Entries = std::vector<std::pair<std::string, int>>;

TEST_F(StySheet, TheBlockHoldsTheRootTheUsedStylesAndTheDefaultsInOrder) {
  const std::string text = BlockText();
  EXPECT_NE(text.find("<Tarvo_Standard_Style app_version=\"" + std::to_string(JgFtrVersion) +
                      "\" version=\"0\" active=\"1\">"),
            std::string::npos);
  // The three positions are compared below, since finding the parts alone would not show their
  // order.
  const size_t style = text.find("<Style>"), standard = text.find("<Standard>"), defaults = text.find("<Default_Style");
  ASSERT_NE(style, std::string::npos);
  ASSERT_NE(standard, std::string::npos);
  ASSERT_NE(defaults, std::string::npos);
  EXPECT_LT(style, standard);
  EXPECT_LT(standard, defaults);
  std::string keys;
  // Joins the keys into one attribute list that is searched for up to the closing "/>", so a
  // missing, extra or reordered key fails the test, as does a value other than 0.
  for (const char* k :
       {"Label",   "Balloon",  "DatumF",   "DatumT",   "FCS",     "CenterMark", "Linear",  "Angle",  "Dia_Rad",
        "ArcLen",  "Chamfer",  "HoleCall", "Ordinate", "UsrTbl",  "BOMTbl",     "HoleTbl", "EDMTbl", "WdSegTbl",
        "WeldTbl", "BaseView", "PrjView",  "AuxView",  "SecView", "DetView",    "BrkView", "Point",  "Line",
        "Text",    "Hatch",    "Weld",     "Catpl",    "EndTt",   "SurF",       "IntSec"})
    keys += std::string(keys.empty() ? "" : " ") + k + "=\"0\"";
  EXPECT_NE(text.find("<Default_Style " + keys + "/>"), std::string::npos);
  // No save is called in this test: making the sheet has already written the block and recorded
  // the sheet.
  EXPECT_EQ(YgStyLastSaveSheet, sheet);
}

TEST_F(StySheet, WithoutForceTheSaveWaitsForUndoOrANewFile) {
  const int before = Sheet(sheet)->owned;
  JsObjHandle h = H();
  EXPECT_EQ(CdStySaveToSheet(&h, 0), 0);
  EXPECT_EQ(Sheet(sheet)->owned, before);
  // The save that waits still answers 0, but it also drops the remembered sheet: the value goes
  // from the sheet's index, set when the sheet was made, to -1.
  EXPECT_EQ(YgStyLastSaveSheet, -1);
  JgCdGuiFileNew = 1;
  EXPECT_EQ(CdStySaveToSheet(&h, 0), 0);
  EXPECT_NE(Sheet(sheet)->owned, before);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), before), kOmNoClass);  // the replaced block goes
  EXPECT_EQ(YgStyLastSaveSheet, sheet);
  JgCdGuiFileNew = 0;
  EXPECT_EQ(CdStySaveToSheet(&h, 1), 0);
  EXPECT_EQ(g_hostCalls, 0);
  EXPECT_TRUE(Log().empty());
}

TEST_F(StySheet, LoadReadsBackWhatWasSavedAndSavesTheSameBytes) {
  // The array starts at style kind 2, so each kind is looked up at its constant minus 2.
  YgStyMgr.defStyle[kStyLnr - 2] = 5;
  JsObjHandle h = H();
  ASSERT_EQ(CdStySaveToSheet(&h, 1), 0);
  const std::string first = BlockText();
  // Wiping the manager makes sure that the values checked below come from the load and are not
  // left over from before the save.
  std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr);
  EXPECT_EQ(CdStyLoadFromSheet(&h), 0);
  EXPECT_EQ(YgStyMgr.activeStd, 1);
  EXPECT_EQ(YgStyMgr.appVersion, JgFtrVersion);
  EXPECT_STREQ(YgStyMgr.std[0].Standard_Name, "ISO");
  EXPECT_EQ(YgStyMgr.defStyle[kStyLnr - 2], 5);
  EXPECT_GE(YgStyMgr.defStyle[kStyPoint - 2], 1);  // absent "Point" is 0, then one is chosen
  EXPECT_EQ(g_hostCalls, 1);
  EXPECT_TRUE(Log().empty());
  // The first block has no point default, and the load picks one, so this save differs from the
  // first. From here on, load and save must give the same bytes again.
  ASSERT_EQ(CdStySaveToSheet(&h, 1), 0);
  ASSERT_EQ(CdStyLoadFromSheet(&h), 0);
  const std::string second = BlockText();
  ASSERT_EQ(CdStySaveToSheet(&h, 1), 0);
  EXPECT_EQ(BlockText(), second);
  EXPECT_NE(first, second);  // the point and line defaults were added
}

TEST_F(StySheet, ANewerVersionAndValuesOutOfRangeAreReadSafely) {
  SetBlock(
      "<Tarvo_Standard_Style app_version=\"99999\" version=\"3\" active=\"99\">"
      "<Default_Style Linear=\"300\" Angle=\"-2\" Text=\"7\"/></Tarvo_Standard_Style>");
  JsObjHandle h = H();
  EXPECT_EQ(CdStyLoadFromSheet(&h), 0);
  EXPECT_EQ(YgStyMgr.appVersion, 99999);
  EXPECT_EQ(YgStyMgr.version, 3);
  // 300 and -2 are out of range and become 0 while 7 is kept; the active standard 99 becomes 0 in
  // the same way. The two version numbers are taken as they stand.
  EXPECT_EQ(YgStyMgr.defStyle[kStyLnr - 2], 0);
  EXPECT_EQ(YgStyMgr.defStyle[kStyAng - 2], 0);
  EXPECT_EQ(YgStyMgr.defStyle[kStyText - 2], 7);
  EXPECT_EQ(YgStyMgr.activeStd, 0);
}

TEST_F(StySheet, ASheetWithoutBlockGetsTheDefaultsAndABlock) {
  // An index of 0 stands for a sheet that names no block, matching the test for indexes below 1 in
  // BlockText.
  const int none = 0;
  ASSERT_EQ(CdObjVarSetIdx(sheet, kStySheetVarBlock, &none), 0);
  std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr);
  // The load is expected to write a block here, and with this flag at 0 an unforced save leaves
  // the sheet as it is.
  JgCdGuiFileNew = 1;
  JsObjHandle h = H();
  EXPECT_EQ(CdStyLoadFromSheet(&h), 0);
  EXPECT_EQ(YgStyMgr.activeStd, 1);
  EXPECT_GE(YgStyMgr.defStyle[kStyText - 2], 1);  // a local style from the current text attributes
  EXPECT_NE(BlockText().find("<Tarvo_Standard_Style"), std::string::npos);
  EXPECT_EQ(g_hostCalls, 1);
}

TEST_F(StySheet, AnUnreadableBlockOfTheSheetSavedLastKeepsTheStylesInMemory) {
  JgCdGuiFileNew = 1;
  YgStyMgr.defStyle[kStyLnr - 2] = 7;
  JsObjHandle h = H();
  // The forced save records this sheet as the one saved last. That record is what makes the load
  // below keep the 7 in memory instead of going back to the defaults.
  ASSERT_EQ(CdStySaveToSheet(&h, 1), 0);
  SetBlock("garbage <");
  EXPECT_EQ(CdStyLoadFromSheet(&h), 0);
  EXPECT_EQ(YgStyMgr.defStyle[kStyLnr - 2], 7);
  EXPECT_EQ(Log(), (Entries{{"Load styles from sheet failed[posId=3], use the original one!", 3}}));
  // The kept styles are also written back, so the sheet has a readable block again.
  EXPECT_NE(BlockText().find("Linear=\"7\""), std::string::npos);
  EXPECT_EQ(g_hostCalls, 1);
}

TEST_F(StySheet, AnUnreadableBlockOfAnotherSheetIsRebuiltFromTheDefaults) {
  const struct {
    const char* bytes;
    // Three ways to be unreadable: text that is not XML, XML with another root, and the right root
    // without a final zero.
    bool terminated;
  } cases[] = {{"garbage <", true}, {"<Other/>", true}, {"<Tarvo_Standard_Style/>", false}};
  JgCdGuiFileNew = 1;
  for (const auto& c : cases) {
    SetBlock(c.bytes, c.terminated);
    // Forgetting the last saved sheet selects the rebuild instead of the kept styles. The 7 is set
    // again on each pass because the load before has replaced it.
    YgStyLastSaveSheet = -1;
    YgStyMgr.defStyle[kStyLnr - 2] = 7;
    EsTestReset();
    JsObjHandle h = H();
    EXPECT_EQ(CdStyLoadFromSheet(&h), 0) << c.bytes;
    EXPECT_EQ(YgStyMgr.activeStd, 1) << c.bytes;
    EXPECT_NE(YgStyMgr.defStyle[kStyLnr - 2], 7) << c.bytes;
    EXPECT_NE(BlockText().find("<Tarvo_Standard_Style app_version"), std::string::npos) << c.bytes;
    // Rebuilding from the defaults logs nothing, unlike keeping the styles in memory, which logs
    // at level 3.
    EXPECT_TRUE(Log().empty()) << c.bytes;
  }
}

TEST_F(StySheet, AnObjectThatIsNoSheetIsRefusedAndLogged) {
  JsObjHandle other = TestAddPlain(doc, 509);
  EXPECT_NE(CdStySaveToSheet(&other, 1), 0);
  // A refused save calls the host once, though a successful one does not; the refused load then
  // brings the count to 2.
  EXPECT_EQ(g_hostCalls, 1);
  EXPECT_NE(CdStyLoadFromSheet(&other), 0);
  EXPECT_EQ(g_hostCalls, 2);
  const Entries log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], (std::pair<std::string, int>{"Save styles to sheet failed[posId=1]!", 5}));
  EXPECT_EQ(log[1], (std::pair<std::string, int>{"Load styles from sheet failed[posId=1]!", 5}));
}

TEST_F(StySheet, AFailedAllocationWhileSavingKeepsTheBlockTheSheetHad) {
  const int before = Sheet(sheet)->owned;
  const std::string text = BlockText();
  const int uchars = CountOfClass(kOmClassUchar);
  bool failed = false;
  // Fails the first allocation, then the second, and so on, until a save makes fewer than n
  // allocations and succeeds. Running out of the limit without a success would fail the last
  // check, as each failed save leaves -1 there.
  for (long n = 1; n < 100000; ++n) {
    JsObjHandle h = H();
    JkMemTestFailAt(n);
    const int st = CdStySaveToSheet(&h, 1);
    // Switched off before the checks, whose own allocations could otherwise be the one that fails.
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(Sheet(sheet)->owned, before) << n;
    EXPECT_EQ(BlockText(), text) << n;
    // An unchanged number of byte arrays shows that no half-made block stays behind in the
    // document.
    EXPECT_EQ(CountOfClass(kOmClassUchar), uchars) << n;
    EXPECT_EQ(YgStyLastSaveSheet, -1) << n;
    ASSERT_FALSE(Log().empty()) << n;
    EXPECT_EQ(Log().back().second, 5) << n;
    // The posId depends on which step failed, so just the start of the text is compared.
    EXPECT_EQ(Log().back().first.rfind("Save styles to sheet failed[posId=", 0), 0u) << n;
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(YgStyLastSaveSheet, sheet);
}

TEST_F(StySheet, AFailedReadOfTheStylesIsLoggedAndTheLoadGoesOn) {
  SetBlock(
      "<Tarvo_Standard_Style app_version=\"2300\" version=\"1\" active=\"1\"><Style/><Standard>"
      "<Standard_ ID=\"200\" Standard_Name=\"X\"/></Standard><Default_Style Linear=\"4\"/>"
      "</Tarvo_Standard_Style>");
  JsObjHandle h = H();
  EXPECT_EQ(CdStyLoadFromSheet(&h), 0);
  EXPECT_EQ(Log(), (Entries{{"Load styles from sheet failed[posId=3]!", 3}}));
  // The defaults and the root's version are still taken after the styles fail to read. The load
  // therefore answers 0 and logs at level 3, not at the 5 of a refused load.
  EXPECT_EQ(YgStyMgr.defStyle[kStyLnr - 2], 4);
  EXPECT_EQ(YgStyMgr.appVersion, 2300);
  EXPECT_EQ(g_hostCalls, 1);
}

}  // namespace
