// The environment object: saving it once under its name, the display mode
// key, and what each version of the text restores.
#include <cstring>
#include <string>

#include "DocFixture.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkMem.h"
#include "display/CdDispAttr.h"
#include "display/CdDispMode.h"
#include "disp/DispPubVars.h"
#include "document/CdDoc.h"
#include "om/OmArray.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "settings/CdUnit.h"
#include "settings/YeDbVars.h"
#include "style/CdStyMgr.h"

namespace doctest {
namespace {

// A 3D view and its text form (codes, scalars, code, the matrix by columns).
JsDview3 StoredView() {
  JsDview3 b{};
  b.codes[0] = 1;
  b.codes[1] = 2;
  b.codes[2] = 3;
  // These values are exact in binary and short in decimal, so they come through the text without
  // rounding and can be compared with ==.
  b.scalars[0] = 0.5f;
  b.scalars[1] = 1.0f;
  b.scalars[2] = 1.5f;
  b.scalars[3] = 2.0f;
  b.code8 = 4;
  // Three rows of four, with the translation at indices 3, 7 and 11. Written by columns, the same
  // matrix ends in 10,20,30.
  const double m[12] = {1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30};
  for (int i = 0; i < 12; ++i) b.m[i] = m[i];
  return b;
}
// Twenty fields: three codes, four scalars, one code and twelve matrix elements. The last field
// ends in a comma as well, so further fields can follow directly.
constexpr const char* kStoredViewText = "1,2,3,0.5,1,1.5,2,4,1,0,0,0,1,0,0,0,1,10,20,30,";

// The document's view 0 holds the stored view's fields.
void ExpectStoredView(JsObjDoc* doc) {
  const JsDview3 want = StoredView();
  const JsDview3& got = YeDispPubVars::get(doc)->viewParams[0];
  for (int i = 0; i < 3; ++i) EXPECT_EQ(got.codes[i], want.codes[i]) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(got.scalars[i], want.scalars[i]) << i;
  EXPECT_EQ(got.code8, want.code8);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(got.m[i], want.m[i]) << i;
}

// Binds "env_bin" at slot 3, where the environment object is kept, and guards the settings that a
// load overwrites. Those settings are globals, so without the saved copies one test's values would
// reach the next.
class Env : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    doc = Activate("doc_env");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(OmBinSetTarget("env_bin", 3, 0), 0);
    bin = doc->bins[3];
    ASSERT_NE(bin, nullptr);
    savedSurf = JgCdSurfAt;
    savedWire = JgCdWireAt;
    savedPnt = JgCdPntAt;
    savedStd = JgCdDwgStd;
    savedLin = JgCfLin;
    savedView = YeDispPubVars::get(doc)->viewParams[0];
  }
  void TearDown() override {
    // The view belongs to the document, so it is put back before the base teardown, while doc can
    // still be used.
    YeDispPubVars::get(doc)->viewParams[0] = savedView;
    JgCdSurfAt = savedSurf;
    JgCdWireAt = savedWire;
    JgCdPntAt = savedPnt;
    JgCdDwgStd = savedStd;
    JgCfLin = savedLin;
    DocTest::TearDown();
  }
  int EnvIdx() {
    int idx = -1;
    // An entry is found by name and kind together; -1 says that there is none.
    return OmBinNameListGet(bin, JgCdEnvName, kCdEnvNameKind, &idx) == 0 ? idx : -1;
  }
  std::string EnvText() {
    char* text = nullptr;
    // A missing object and a null text both read as an empty string, so a test comparing the text
    // fails cleanly instead of using a null pointer.
    if (OmBinStringInqStringPtr(bin, EnvIdx(), &text) != 0 || !text) return "";
    return text;
  }
  // Stores text as the environment object.
  void Store(const std::string& text) {
    int idx = -1;
    ASSERT_EQ(OmDocStringCreate(doc, bin, text.c_str(), 0, &idx), 0);
    const int old = EnvIdx();
    // An existing entry is redirected to the new object and a missing one is inserted, so the name
    // stands for one object however often a test stores.
    if (old >= 1) {
      ASSERT_EQ(OmDocNameListSet(doc, bin, old, JgCdEnvName, idx, kCdEnvNameKind), 0);
    } else {
      ASSERT_EQ(OmDocNameListIns(doc, bin, -1, JgCdEnvName, idx, kCdEnvNameKind), 0);
    }
  }
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  JsSurfAt savedSurf{};
  JsWireAt savedWire{}, savedPnt{};
  int savedStd = 0;
  JsCfUnit savedLin{};
  JsDview3 savedView{};
};

TEST_F(Env, SavingTwiceLeavesOneObjectUnderTheName) {
  YeDispPubVars::get(doc)->viewParams[0] = StoredView();
  ASSERT_EQ(CdEnvSave(doc), 0);
  const int first = EnvIdx();
  ASSERT_GE(first, 1);
  ASSERT_EQ(CdEnvSave(doc), 0);
  const int second = EnvIdx();
  ASSERT_GE(second, 1);
  EXPECT_NE(second, first);
  JsObjHandle h{first, nullptr, 0};
  // A save does not overwrite the object in place. It makes a new one, moves the name to it and
  // deletes the old one, so fetching the first index now gives 1.
  EXPECT_EQ(OmBinObjGet(bin, first, &h), 1);
  const std::string text = EnvText();
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(text.rfind("6,", 0), 0u) << text;
  // Version, unit, the view count, the eight empty view entries, the 3D view.
  const std::string head = "6," + std::to_string(JgCfLin.id) + ",8,";
  ASSERT_EQ(text.rfind(head, 0), 0u) << text;
  const size_t view = text.find(kStoredViewText);
  ASSERT_NE(view, std::string::npos) << text;
  // A second search from just behind the first hit shows that the 3D view is written once.
  EXPECT_EQ(text.find(kStoredViewText, view + 1), std::string::npos) << text;
  char mode[32] = {};
  // The save also puts the display mode into the configuration, as a decimal number.
  ASSERT_EQ(JkConfigString("Jk.DispMode", sizeof(mode), mode), 0);
  EXPECT_EQ(std::string(mode), std::to_string(CdDispModeGet()));
}

TEST_F(Env, ASaveThatCannotBeWrittenLeavesTheOldObject) {
  ASSERT_EQ(CdEnvSave(doc), 0);
  const int first = EnvIdx();
  const std::string before = EnvText();
  // No memory for the text.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdEnvSave(doc), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(EnvIdx(), first);
  EXPECT_EQ(EnvText(), before);
  // A name the reader could not split off again is refused too.
  std::strcpy(YeDbPriVars::get(doc).views[0].binName, "a,b");
  // The comma separates the fields: "a,b" would be read back as bin name "a" and root name "b",
  // and each later field would land one place too far on.
  EXPECT_EQ(CdEnvSave(doc), 1);
  EXPECT_EQ(EnvIdx(), first);
  YeDbPriVars::get(doc).views[0].binName[0] = '\0';
}

TEST_F(Env, SaveAndLoadGiveTheSettingsBack) {
  std::strcpy(JgCdSurfAt.name, "steel");
  JgCdSurfAt.prop[3] = 40;
  JgCdSurfAt.third[2] = 9;
  // The last member is unsigned but carries signed values: -7 is held as 249 and is cast back to
  // int8_t in the checks below.
  JgCdWireAt = JsWireAt{4, 5, 6, static_cast<uint8_t>(-7)};
  JgCdPntAt = JsWireAt{8, 9, 10, static_cast<uint8_t>(-2)};
  JgCdDwgStd = 4;
  JsCdVuRec& v = YeDbPriVars::get(doc).views[2];
  v.firstObj = 3;
  v.pathLevel = 2;
  v.pathIdx = 7;
  std::strcpy(v.binName, "view_bin");
  std::strcpy(v.rootName, "view_root");
  YeDispPubVars::get(doc)->viewParams[0] = StoredView();
  ASSERT_EQ(CdEnvSave(doc), 0);
  // Everything saved is overwritten first, so the values checked below can come only from the
  // load.
  YeDispPubVars::get(doc)->viewParams[0] = JsDview3{};
  JgCdSurfAt = JsSurfAt{};
  JgCdWireAt = JgCdPntAt = JsWireAt{};
  JgCdDwgStd = 1;
  v = JsCdVuRec{};
  // Loading for one document must leave the choice of the active display document alone.
  const JsObjDoc* active = YeDispPubVars::active();
  EXPECT_EQ(CdEnvLoad(doc), 0);
  EXPECT_EQ(YeDispPubVars::active(), active);
  EXPECT_STREQ(JgCdSurfAt.name, "steel");
  EXPECT_EQ(JgCdSurfAt.prop[3], 40);
  EXPECT_EQ(JgCdSurfAt.third[2], 9);
  EXPECT_EQ(JgCdWireAt.width, 6);
  EXPECT_EQ(static_cast<int8_t>(JgCdWireAt.last), -7);
  EXPECT_EQ(static_cast<int8_t>(JgCdPntAt.last), -2);
  EXPECT_EQ(JgCdDwgStd, 4);
  EXPECT_EQ(v.firstObj, 3);
  EXPECT_EQ(v.pathLevel, 2);
  EXPECT_EQ(v.pathIdx, 7);
  EXPECT_STREQ(v.binName, "view_bin");
  EXPECT_STREQ(v.rootName, "view_root");
  ExpectStoredView(doc);
}

// A text of the given version: unit 2, count views (the third named), the
// 3D view, then what the version holds.
std::string Text(int version, int count) {
  std::string t = std::to_string(version) + ",2," + std::to_string(count) + ",";
  // Five fields for each view. The third is the first object's number, so view 7 reads back with
  // firstObj 7 and "bin7".
  for (int i = 0; i < count; ++i) t += "2,0," + std::to_string(i) + ",bin" + std::to_string(i) + ",root,";
  t += kStoredViewText;
  if (version > 1) {
    // Versions 2 to 5 carry an older block here, 7 texts and 71 numbers, which the load has to
    // step over: 78 fields in all. One too few or too many would shift the surface name that
    // follows.
    if (version < 6) {
      t += "old1,old2,a,b,c,d,e,";
      for (int i = 0; i < 46 + 25; ++i) t += "0,";
    }
    t += "wood,";
    // The surface's 17 numbers follow its name. The wire's four come after them, the third being
    // the width, 6.
    for (int i = 0; i < 17; ++i) t += "3,";
    t += "4,5,6,-7,";
  }
  if (version > 3) t += "5,";
  if (version > 4) t += "8,9,10,-2,";
  return t;
}

// What a version's text is expected to bring back; a setting whose flag is false has to keep the
// value it had before the load.
struct Restores {
  int version;
  bool surfWire, std, pnt;
};

class EnvVersions : public Env, public ::testing::WithParamInterface<Restores> {};

TEST_P(EnvVersions, EachVersionRestoresOnlyWhatItHolds) {
  const Restores r = GetParam();
  Store(Text(r.version, 8));
  // None of these values occurs in the matching place of the text, so a restored setting and an
  // untouched one cannot be confused: width 6 against 1 for the wire, 10 against 2 for the point.
  std::strcpy(JgCdSurfAt.name, "kept");
  JgCdWireAt = JsWireAt{1, 1, 1, 1};
  JgCdPntAt = JsWireAt{2, 2, 2, 2};
  JgCdDwgStd = 1;
  EXPECT_EQ(CdEnvLoad(doc), 0);
  EXPECT_EQ(JgCfLin.id, 2);
  EXPECT_STREQ(YeDbPriVars::get(doc).views[7].binName, "bin7");
  EXPECT_EQ(YeDbPriVars::get(doc).views[7].firstObj, 7);
  ExpectStoredView(doc);
  EXPECT_STREQ(JgCdSurfAt.name, r.surfWire ? "wood" : "kept");
  EXPECT_EQ(JgCdWireAt.width, r.surfWire ? 6 : 1);
  EXPECT_EQ(JgCdDwgStd, r.std ? 5 : 1);
  EXPECT_EQ(JgCdPntAt.width, r.pnt ? 10 : 2);
}

// Each chosen version holds a different set: 1 stops after the 3D view, 3 adds surface and wire, 4
// the drawing standard, and 6 the point settings without the older block.
INSTANTIATE_TEST_SUITE_P(CdEnv, EnvVersions,
                         ::testing::Values(Restores{1, false, false, false}, Restores{3, true, false, false},
                                           Restores{4, true, true, false}, Restores{6, true, true, true}),
                         [](const ::testing::TestParamInfo<Restores>& info) {
                           // The name becomes part of the test's name, where only letters, digits
                           // and underscores are allowed.
                           return "Version" + std::to_string(info.param.version);
                         });

TEST_F(Env, AStoredViewCountBeyondTheViewsIsReadPastNotInto) {
  // There are eight views, so index 8 would lie outside the array. The ninth entry's five fields
  // still have to be consumed, or the 3D view would start reading at "2,0,8".
  Store(Text(6, 9));
  EXPECT_EQ(CdEnvLoad(doc), 0);
  EXPECT_STREQ(YeDbPriVars::get(doc).views[7].binName, "bin7");
  // The ninth entry did not land anywhere; what follows it still reads.
  ExpectStoredView(doc);
  EXPECT_STREQ(JgCdSurfAt.name, "wood");
  EXPECT_EQ(JgCdDwgStd, 5);
}

TEST_F(Env, ADocumentWithoutAnEnvironmentKeepsItsSettings) {
  JgCdDwgStd = 3;
  // A missing environment object is no error: the load gives 0 and touches nothing.
  EXPECT_EQ(CdEnvLoad(doc), 0);
  EXPECT_EQ(JgCdDwgStd, 3);
}

TEST_F(Env, UpdatingABinNameUsedNowhereChangesNothing) {
  std::strcpy(JgTargObj->fileName, "target_bin");
  std::strcpy(YeDbPriVars::get(doc).views[1].binName, "target_bin");
  // The target data lives in the document's first bin, so a needless write would show in that
  // bin's modified mark.
  const int before = JgOm->bins[0]->modified;
  EXPECT_EQ(CdEnvUpdBinName("unused", "other"), 0);
  EXPECT_STREQ(JgTargObj->fileName, "target_bin");
  EXPECT_EQ(JgOm->bins[0]->modified, before);
  // The name is replaced in both places that hold it, the target data and the views.
  EXPECT_EQ(CdEnvUpdBinName("target_bin", "renamed_bin"), 0);
  EXPECT_STREQ(JgTargObj->fileName, "renamed_bin");
  EXPECT_STREQ(YeDbPriVars::get(doc).views[1].binName, "renamed_bin");
}

TEST_F(Env, SaveAllWritesEveryDocumentsEnvironment) {
  JsObjDoc* second = Activate("doc_env_two");
  ASSERT_EQ(OmBinSetTarget("env_bin_two", 3, 0), 0);
  EXPECT_EQ(CdEnvSaveAll(), 0);
  int idx = -1;
  EXPECT_EQ(OmBinNameListGet(bin, JgCdEnvName, kCdEnvNameKind, &idx), 0);
  EXPECT_EQ(OmBinNameListGet(second->bins[3], JgCdEnvName, kCdEnvNameKind, &idx), 0);
  // The second document's text cannot be written: the walk stops there.
  std::strcpy(YeDbPriVars::get(second).views[0].binName, "a,b");
  EXPECT_EQ(CdEnvSaveAll(), 1);
  YeDbPriVars::get(second).views[0].binName[0] = '\0';
  OmPrjClose();
  // With no project open the call still reports success.
  EXPECT_EQ(CdEnvSaveAll(), 0);
  ASSERT_EQ(OmPrjOpen(dir.c_str()), 0);
}

TEST_F(Env, InitMakesTheMillimetreCurrent) {
  // A factor of 25.4 stands for the inch, so the 1.0 below has to come from the init. The teardown
  // restores the unit.
  JgCfLin.factor = 25.4;
  EXPECT_EQ(CdEnvInit(), 0);
  EXPECT_EQ(JgCfLin.factor, 1.0);
}

}  // namespace
}  // namespace doctest
