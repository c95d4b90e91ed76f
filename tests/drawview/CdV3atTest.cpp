// The view-attribute object: its name after the sheet, the exchange with
// JsV3Attr, the stored sizes and the upgrade of every older revision.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClassObjFixture.h"
#include "DumpText.h"
#include "OmTestAdd.h"
#include "core/JkMem.h"
#include "display/CdDispAttr.h"
#include "drawview/CdV3at.h"
#include "feature/StoreReload.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "pick/CdLayer.h"
#include "style/CdStyGblAttr.h"
#include "style/CdStyMgr.h"
#include "style/JsStyAttr.h"

namespace {

class V3at : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdV3atClassSetup();
  }
  // The pointer leads into the bin's live record, so a test that compares before and after a
  // change copies the record first. Without a bin argument the current bin is searched; a failed
  // lookup is reported here and gives null if no object was found.
  JsV3atRec* Rec(int idx, JsObjBin* in = nullptr) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmBinObjGet(in ? in : Bin(), idx, &h), 0);
    return h.obj ? static_cast<JsV3atRec*>(h.obj->record) : nullptr;
  }
  // The record after a stored record of revision rev (old bytes) is loaded.
  JsV3atRec Loaded(int rev, const std::vector<uint8_t>& old) {
    // The revision travels in the class word only, not in the bytes, so the length of old has to
    // be the stored size of that same revision. The cast only serves the head's parameter type.
    JsOmAddHead h =
        TestAddHead(const_cast<uint8_t*>(old.data()), old.size(), OmClassWord(kCdV3atClass, static_cast<uint8_t>(rev)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &h, &idx), 0);
    int st = -1;
    // The object is added as it stands in the old revision; the checks below expect the current
    // revision and size only in the bin that comes back from storing and reloading. The index
    // found on adding is used again there, so it must survive the round trip.
    JsObjBin* loaded = feature_store_test::Reloaded(Bin(), &st);
    EXPECT_EQ(st, 0);
    JsV3atRec r{};
    if (loaded) {
      JsObjHandle lh{idx, nullptr, 0};
      EXPECT_EQ(OmBinObjGet(loaded, idx, &lh), 0);
      EXPECT_EQ(lh.obj->revision, kCdV3atRevision);
      EXPECT_EQ(lh.obj->size, static_cast<int>(sizeof(JsV3atRec)));
      // Copied by value, since the record belongs to the loaded bin, which is closed on the next
      // line.
      r = *static_cast<JsV3atRec*>(lh.obj->record);
      OmBinClose(&loaded);
    }
    std::strcpy(Bin()->name, "");
    // Takes the old object out of the working bin again, so a test may call Loaded for several
    // revisions in turn and each call stores only its own object.
    OmDocObjDelIdx(doc, Bin(), idx);
    return r;
  }
};

TEST_F(V3at, TheObjectIsNamedAfterItsSheet) {
  // A name holds at most 31 characters and always ends in the five of "@V3AT". Up to 26 characters
  // of sheet name the suffix is appended: 3 + 5 = 8 and 26 + 5 = 31. From 27 on it takes the place
  // of the last five, so 27 stays 27 and 40 is first cut to 31.
  struct Case {
    size_t sheetLen, nameLen;
  } cases[] = {{26, 31}, {27, 27}, {31, 31}, {40, 31}, {3, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheetLen);
    const std::string sheet(c.sheetLen, 's');
    int idx = -1;
    ASSERT_EQ(CdV3atCreateDefault(sheet.c_str(), &idx), 0);
    const std::string name = Rec(idx)->name;
    EXPECT_EQ(name.size(), c.nameLen);
    EXPECT_EQ(name.substr(name.size() - 5), "@V3AT");
  }
}

TEST_F(V3at, ANewObjectHoldsTheDefaults) {
  int idx = -1;
  ASSERT_EQ(CdV3atCreateDefault("Sheet", &idx), 0);
  JsV3Attr want{};
  ASSERT_EQ(JkCdGblV3At(&want), 0);
  JsV3Attr got{};
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(CdV3atGet(&h, &got), 0);
  // The comparison covers the whole struct, including padding and the fields Get leaves alone.
  // Both sides therefore start value-initialised, and the defaults must hold zero in each field
  // the object does not store.
  EXPECT_EQ(std::memcmp(&got, &want, sizeof(got)), 0);
  EXPECT_EQ(got.styleId, -1);
  EXPECT_EQ(got.layer, -1);
  EXPECT_EQ(got.lines[8].color, static_cast<uint8_t>(JgWireColor));
}

TEST_F(V3at, GetThenSetLeavesTheRecordAndKeepsTheUnstoredFields) {
  JsV3Attr a{};
  ASSERT_EQ(JkCdGblV3At(&a), 0);
  // These values differ from the defaults, so a Get that returned the defaults instead of the
  // record would show up below.
  a.opt4 = 9;
  a.scaleNum = 3;
  a.layers[17] = 12;
  std::strcpy(a.scaleText, "1:3");
  int idx = -1;
  ASSERT_EQ(CdV3atCreate("View attributes", &a, &idx), 0);
  // A copy rather than the pointer, because Set writes to the same record and the comparison would
  // otherwise be of the record with itself.
  const JsV3atRec before = *Rec(idx);
  JsV3Attr b{};
  // These four have no place in the stored record, so Get must leave what the caller put there.
  // Four different values reveal a swap as well as an overwrite.
  b.showShell = 1, b.objMode = 2, b.detailLabelType = 3, b.detailBorderType = 4;
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(CdV3atGet(&h, &b), 0);
  EXPECT_EQ(b.showShell, 1);
  EXPECT_EQ(b.objMode, 2);
  EXPECT_EQ(b.detailLabelType, 3);
  EXPECT_EQ(b.detailBorderType, 4);
  EXPECT_EQ(b.opt4, 9);
  EXPECT_STREQ(b.scaleText, "1:3");
  ASSERT_EQ(CdV3atSet(&h, &b), 0);
  // The unstored fields were not zero when Set ran, so equality also shows that they do not leak
  // into the record, and that the object's name is untouched.
  EXPECT_EQ(std::memcmp(Rec(idx), &before, sizeof(before)), 0);
}

TEST_F(V3at, AnotherClassIsRefusedAndNothingIsCopied) {
  const JsObjHandle other = TestAddPlain(doc, 509);
  JsObjHandle h = other;
  JsV3Attr a{};
  // A marker value: if Get wrote anything before checking the class, the 7 would be gone.
  a.opt1 = 7;
  EXPECT_EQ(CdV3atGet(&h, &a), 1);
  EXPECT_EQ(a.opt1, 7);
  EXPECT_EQ(CdV3atSet(&h, &a), 1);
}

TEST_F(V3at, AFailedCreateAddsNothing) {
  JsV3Attr a{};
  ASSERT_EQ(JkCdGblV3At(&a), 0);
  bool failed = false;
  // Makes allocation 1 fail, then 2, and so on, until a create gets through because n lies past
  // its last allocation. Each failing step on the way has to undo what the earlier ones added.
  for (long n = 1; n < 50; ++n) {
    const int before = CountOfClass(kCdV3atClass);
    JkMemTestFailAt(n);
    // Starts at 5 so that the -1 expected after a failure can only come from the call.
    int idx = 5;
    const int st = CdV3atCreate("V", &a, &idx);
    // Switched off before the checks, which may allocate memory themselves.
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(CountOfClass(kCdV3atClass), before) << n;
  }
  // Without this the test would pass even if no allocation had ever been refused.
  EXPECT_TRUE(failed);
}

TEST_F(V3at, TheStoredSizeFollowsTheRevision) {
  // Indexed by revision: 45 bytes for revision 0, 184 for 3 and 4, 440 from 10 on. These sizes
  // describe data already stored, so an entry must not change when the record grows; a new
  // revision gets a new entry.
  const int want[] = {45, 48, 56, 184, 184, 224, 224, 224, 232, 360, 440, 440, 440, 440};
  for (int rev = 0; rev <= 13; ++rev) {
    SCOPED_TRACE(rev);
    std::vector<uint8_t> rec(static_cast<size_t>(want[rev]), 0);
    JsOmAddHead h = TestAddHead(rec.data(), rec.size(), OmClassWord(kCdV3atClass, static_cast<uint8_t>(rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, Bin(), &h, &idx), 0);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
    // The answer comes back in the message's method field, replacing the method code that was
    // sent.
    EXPECT_EQ(static_cast<int>(m.method), want[rev]);
  }
}

TEST_F(V3at, Revision0DerivesTheLineCategoriesFromTheViewLine) {
  std::vector<uint8_t> old(45, 0);
  std::strcpy(reinterpret_cast<char*>(old.data()), "Old@V3AT");
  // Category 0 takes colour 7 and width 2 from here, but the stored line type 1 is not carried
  // over: it comes out as 0.
  old[32] = 7, old[33] = 1, old[34] = 2;  // colour, line type 1, width
  old[36] = 11;                           // the colour of category 2 in these revisions
  // The last of the 45 bytes, which becomes opt4.
  old[44] = 5;
  const JsV3atRec r = Loaded(0, old);
  EXPECT_STREQ(r.name, "Old@V3AT");
  EXPECT_EQ(r.opt4, 5);
  EXPECT_EQ(r.lines[0].color, 7);
  EXPECT_EQ(r.lines[0].lineType, 0);
  EXPECT_EQ(r.lines[0].width, 2);
  EXPECT_EQ(r.lines[1].lineType, 255);  // hidden edges not drawn
  EXPECT_EQ(r.lines[2].color, 11);
  EXPECT_EQ(r.lines[2].lineType, 4);
  EXPECT_EQ(r.lines[5].lineType, 3);
  EXPECT_EQ(r.lines[6].lineType, 2);
  // The old bytes set no scale, character height or style, so from here on the upgrade's defaults
  // are checked: scale 1, height 6, style -1 for none.
  EXPECT_EQ(r.scaleFormat, 1);
  EXPECT_EQ(r.scale, 1.0);
  EXPECT_EQ(r.charHeight, 6.0f);
  EXPECT_EQ(r.scaleNum, 1);
  EXPECT_EQ(r.styleId, -1);
  // Category 15 follows category 6, so it has line type 2 as well.
  EXPECT_EQ(r.lines[15].lineType, r.lines[6].lineType);
  EXPECT_EQ(r.lines[17].color, static_cast<uint8_t>(JgLineColor));
  EXPECT_EQ(r.opt9, 1);
}

TEST_F(V3at, OlderRevisionsMoveTheirFieldsAndTakeTheDefaults) {
  // Layer slots that an old revision lacks are filled with the active layer, so the expected value
  // is read here instead of being written as a number.
  const int layer = CdLayerActiveGet();
  {
    SCOPED_TRACE("revision 4");
    std::vector<uint8_t> old(184, 0);
    old[51] = 3;  // the scale format is carried by no revision
    old[52] = 2;
    const int32_t num = 2, den = 5;
    std::memcpy(&old[56], &num, 4);
    std::memcpy(&old[60], &den, 4);
    const double scale = 0.4;
    std::memcpy(&old[64], &scale, 8);
    std::strcpy(reinterpret_cast<char*>(&old[72]), "2:5");
    // The categories start at byte 108 with four bytes each, colour first and line type second, so
    // this is byte 137. Nine of them end at 144, where the layers begin.
    old[108 + 4 * 7 + 1] = 3;  // category 7's line type, the last carried
    old[108 + 4 * 8] = 99;     // past category 7: not carried
    const int32_t layers[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::memcpy(&old[144], layers, sizeof(layers));
    const JsV3atRec r = Loaded(4, old);
    EXPECT_EQ(r.scaleFormat, 0);
    EXPECT_EQ(r.labelPrefix, 2);
    EXPECT_EQ(r.scaleNum, 2);
    EXPECT_EQ(r.scaleDen, 5);
    EXPECT_EQ(r.scale, 0.4);
    EXPECT_STREQ(r.scaleText, "2:5");
    EXPECT_EQ(r.lines[8].color, static_cast<uint8_t>(JgWireColor));
    EXPECT_EQ(r.lines[8].lineType, 0);
    EXPECT_EQ(r.lines[8].width, 2);
    EXPECT_EQ(r.layers[8], 9);
    // Revision 4 stores nine layers, 0 to 8. Of the slots after them, 9 and 10 come out as 0,
    // while 11 to 13 take the active layer.
    for (int k = 9; k <= 13; ++k) EXPECT_EQ(r.layers[k], k == 11 || k == 12 || k == 13 ? layer : 0) << k;
    EXPECT_EQ(r.lines[7].lineType, 3);
    EXPECT_EQ(r.hiddenLines, 1);
    EXPECT_EQ(r.styleId, -1);
  }
  {
    SCOPED_TRACE("revision 9");
    std::vector<uint8_t> old(360, 0);
    old[51] = 3;
    std::strcpy(reinterpret_cast<char*>(&old[69]), "Font");
    const double slant = 12.5;
    std::memcpy(&old[136], &slant, 8);
    std::strcpy(reinterpret_cast<char*>(&old[200]), "1:2");
    const float height = 3.5f;
    std::memcpy(&old[232], &height, 4);
    // Lies at byte 344, inside the 360 stored ones, to show that the upgrade overwrites that slot
    // instead of carrying the 77 over.
    const int32_t layer13 = 77;
    std::memcpy(&old[292 + 4 * 13], &layer13, 4);
    const JsV3atRec r = Loaded(9, old);
    EXPECT_EQ(r.scaleFormat, 0);
    EXPECT_STREQ(r.fontName, "Font");
    EXPECT_EQ(r.slantAngle, 12.5);
    EXPECT_STREQ(r.scaleText, "1:2");
    EXPECT_EQ(r.charHeight, 3.5f);
    EXPECT_EQ(r.layers[13], layer);  // category 13 is new in revision 10
    EXPECT_EQ(r.styleId, 0);         // revision 9 keeps 0, not -1
    EXPECT_EQ(r.arrowSize1, 0.0);    // the arrow defaults are for revisions below 9
  }
  {
    SCOPED_TRACE("revision 1 and 2: the scale format default");
    EXPECT_EQ(Loaded(1, std::vector<uint8_t>(48, 0)).scaleFormat, 1);
    EXPECT_EQ(Loaded(2, std::vector<uint8_t>(56, 0)).scaleFormat, 1);
  }
  {
    SCOPED_TRACE("revision 12 keeps its record");
    std::vector<uint8_t> old(440, 0);
    old[110] = 1;
    // The stored byte 110 comes through as showPmi, yet the upgrade still sets opt9 to 1 although
    // its bytes were zero. The style stays 0 as in revision 9, not -1 as in the older ones.
    const JsV3atRec r = Loaded(12, old);
    EXPECT_EQ(r.showPmi, 1);
    EXPECT_EQ(r.opt9, 1);
    EXPECT_EQ(r.styleId, 0);
  }
}

TEST_F(V3at, TheDumpPrintsItsBytes) {
  int idx = -1;
  ASSERT_EQ(CdV3atCreateDefault("S", &idx), 0);
  const std::string dump = DumpOf(doc, idx);
  EXPECT_EQ(DumpLines(dump).size(), 14u);
  JsOmName name{};
  // The name structure is filled by the object's name method and has to be released with OmNameDel
  // after use.
  ASSERT_EQ(Send(idx, kOmMethodName, nullptr, &name), 0);
  EXPECT_STREQ(OmNameGet(&name), "S@V3AT");
  OmNameDel(&name);
}

}  // namespace
