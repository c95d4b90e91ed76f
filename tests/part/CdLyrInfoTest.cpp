// The layer object's description (variable 236) and its creation from a
// layer information record; the dump of its texts and states.
#include <cstring>
#include <string>
#include <vector>

#include "entity/SmallClassFixture.h"
#include "part/CdLyr.h"
#include "part/CdLyrVar.h"
#include "common/DbCallbacks.h"
#include "part/PartHooks.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"

namespace {

// Fixture for the layer description cases. The count hook is global state, so it is cleared both
// before and after each case; a hook left by one case would otherwise answer in the next, where an
// object count of 0 is expected.
class LyrInfoTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdLyrClassSetup();
    CdObjLayerTable(nullptr);
    JgDbLayerCalls.statCounts = nullptr;
  }
  void TearDown() override {
    JgDbLayerCalls.statCounts = nullptr;
    SmallClassTest::TearDown();
  }
  // The record starts zeroed, so the mask, the description and the text list are empty unless a
  // case fills them. A long name is cut to the field, and the id is narrowed to one byte: 256
  // would become 0.
  static JsLyrInfo Info(const char* name, int id) {
    JsLyrInfo i{};
    std::snprintf(i.name, sizeof i.name, "%s", name);
    i.id = static_cast<uint8_t>(id);
    i.visible = 1;
    i.color = 6;
    i.lineType = 2;
    i.lineWidth = 3;
    return i;
  }
  // The caller owns the returned list and frees it with JkListDel. The checks are EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  static JsListObj* Texts(const std::vector<std::string>& texts) {
    JsListObj* l = nullptr;
    EXPECT_EQ(JkListMk(2, sizeof(JsLyrText), 4, 4, 0, &l), 0);
    for (const std::string& t : texts) {
      JsLyrText e{};
      std::snprintf(e.text, sizeof e.text, "%s", t.c_str());
      // Writing at index count appends: two texts go to positions 0 and 1.
      EXPECT_EQ(JkListSet(l, l->count, &e), 0);
    }
    return l;
  }
  // Copies the texts out and leaves the list to the caller. A null list gives an empty vector.
  static std::vector<std::string> TextsOf(JsListObj* l) {
    std::vector<std::string> out;
    for (int i = 0; l && i < l->count; ++i) {
      JsLyrText e{};
      EXPECT_EQ(JkListGet(l, i, &e), 0);
      out.emplace_back(e.text);
    }
    return out;
  }
  // The sign of idx's variable number n picks the direction: 236 writes the object from info, -236
  // reads it into info. The handler gets the address of the local copy of n, so a change it makes
  // there does not reach the caller.
  int Var(int idx, int32_t n, JsLyrInfo* info) { return Send(idx, kOmMethodVar, &n, info); }
  std::string Text(int idx) {
    char* t = nullptr;
    return OmBinStringInqStringPtr(bin, idx, &t) == 0 && t ? t : "<none>";
  }
  // Counts the used slots 1 to 63 only. The cases compare the count before and after a call, so
  // objects made by the fixture do not matter.
  int Live() {
    int n = 0;
    for (int i = 1; i < 64; ++i) n += Head(i) != nullptr ? 1 : 0;
    return n;
  }
};

TEST_F(LyrInfoTest, CreateMakesTheLayerWithItsTexts) {
  JsLyrInfo info = Info("Walls", 9);
  std::snprintf(info.desc, sizeof info.desc, "outer walls");
  info.frozen = 1;
  info.flag = 4;
  info.objs = Texts({"first", "second"});
  JsObjHandle h{};
  JsUid last{};
  // Taking an id here fixes the expected one: the layer must get the same id0 and the next seq. No
  // other id may be taken between this call and the creation.
  ASSERT_EQ(OmUid(&last), 0);
  ASSERT_EQ(CdLyrCreate(&info, &h), 0);
  // Freed before anything is read back, so the texts found later must be the layer's own copies
  // and not the caller's list.
  JkListDel(&info.objs);
  ASSERT_GT(h.idx, 0);
  EXPECT_EQ(Head(h.idx)->classId, kCdClsLayer);
  EXPECT_EQ(Head(h.idx)->revision, 2);
  const JsCdLyr* r = Rec<JsCdLyr>(h.idx);
  EXPECT_STREQ(r->name, "Walls");
  EXPECT_EQ(r->number, 9);
  EXPECT_EQ(r->visible, 1);
  EXPECT_EQ(r->frozen, 1);
  EXPECT_EQ(r->flag, 4);
  EXPECT_EQ(r->wire.color, 6);
  EXPECT_EQ(r->wire.lineType, 2);
  EXPECT_EQ(r->wire.width, 3);
  EXPECT_EQ(r->uid.id0, last.id0);  // the next unique id
  EXPECT_EQ(r->uid.seq, last.seq + 1);
  EXPECT_EQ(Text(r->desc), "outer walls");
  // Read back whole through variable 236.
  JsLyrInfo back{};
  // 0x7FF sets bits 0 to 10, which asks for every field checked below. The read must leave the
  // mask as it was.
  back.mask = 0x7FF;
  ASSERT_EQ(Var(h.idx, -236, &back), 0);
  EXPECT_EQ(back.mask, 0x7FF);
  EXPECT_STREQ(back.name, "Walls");
  EXPECT_STREQ(back.desc, "outer walls");
  EXPECT_EQ(back.id, 9);
  EXPECT_EQ(back.frozen, 1);
  EXPECT_EQ(back.flag, 4);
  EXPECT_EQ(back.lineWidth, 3);
  EXPECT_EQ(back.extra, 0);  // no counts to be had
  EXPECT_EQ(TextsOf(back.objs), std::vector<std::string>({"first", "second"}));
  JkListDel(&back.objs);
}

// A description of blanks and tabs counts as none. Only the layer itself is added, and both its
// description and text group indices are -1.
TEST_F(LyrInfoTest, ABlankDescriptionAndNoTextsMakeNoObjects) {
  JsLyrInfo info = Info("Empty", 3);
  std::snprintf(info.desc, sizeof info.desc, "  \t ");
  const int before = Live();
  JsObjHandle h{};
  ASSERT_EQ(CdLyrCreate(&info, &h), 0);
  EXPECT_EQ(Live(), before + 1);
  EXPECT_EQ(Rec<JsCdLyr>(h.idx)->desc, -1);
  EXPECT_EQ(Rec<JsCdLyr>(h.idx)->strGrp, -1);
  JsLyrInfo back{};
  back.mask = kCdLyrInfoDesc | kCdLyrInfoTexts;
  // The old text is put in so that the read has to clear the field; skipping a missing description
  // would leave "stale" behind.
  std::snprintf(back.desc, sizeof back.desc, "stale");
  ASSERT_EQ(Var(h.idx, -236, &back), 0);
  EXPECT_STREQ(back.desc, "");
  EXPECT_EQ(back.objs, nullptr);
}

TEST_F(LyrInfoTest, AFailedCreateLeavesNothing) {
  JsLyrInfo info = Info("Walls", 9);
  std::snprintf(info.desc, sizeof info.desc, "outer");
  info.objs = Texts({"a", "b", "c"});
  const int before = Live();
  JsObjHandle h{};
  // Fails the first allocation, then the second and so on, until a creation runs through with none
  // failing. Each failure must return 1, set the handle to -1 and leave the number of objects
  // unchanged. The limit of 200 ends the loop if creation never succeeds.
  for (long n = 1;; ++n) {
    JkMemTestFailAt(n);
    const int st = CdLyrCreate(&info, &h);
    // Switched off at once so that the pending failure cannot hit a later allocation.
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(h.idx, -1) << n;
    EXPECT_EQ(Live(), before) << n;
    ASSERT_LT(n, 200);
  }
  // The layer, its description, the group's head and three texts.
  EXPECT_EQ(Live(), before + 6);
  // The same list served every attempt, so creation must neither free nor change its input.
  JkListDel(&info.objs);
  EXPECT_EQ(CdLyrCreate(nullptr, &h), 1);
  EXPECT_EQ(h.idx, -1);
}

TEST_F(LyrInfoTest, WritingTakesOnlyTheMaskedFieldsAndFillsTheTable) {
  JsLyrInfo info = Info("Walls", 9);
  std::snprintf(info.desc, sizeof info.desc, "old");
  info.objs = Texts({"x"});
  JsObjHandle h{};
  ASSERT_EQ(CdLyrCreate(&info, &h), 0);
  JkListDel(&info.objs);
  const int before = Live();        // the layer, its description, the head and one text
  JsLyrInfo w = Info("Doors", 40);  // the number is never written
  w.mask = kCdLyrInfoName | kCdLyrInfoDesc | kCdLyrInfoVisible | kCdLyrInfoColor | kCdLyrInfoTexts | kCdLyrInfoNumber;
  w.visible = 0;
  w.color = 11;
  w.lineWidth = 9;  // not masked
  std::snprintf(w.desc, sizeof w.desc, "new text");
  w.objs = Texts({"p", "q", "r"});
  ASSERT_EQ(Var(h.idx, 236, &w), 0);
  JkListDel(&w.objs);
  const JsCdLyr* r = Rec<JsCdLyr>(h.idx);
  EXPECT_STREQ(r->name, "Doors");
  EXPECT_EQ(r->number, 9);
  EXPECT_EQ(r->visible, 0);
  EXPECT_EQ(r->wire.color, 11);
  EXPECT_EQ(r->wire.width, 3);
  EXPECT_EQ(Text(r->desc), "new text");
  // The old description and group went; one description, a head and three texts stand.
  EXPECT_EQ(Live(), before + 2);
  JsLyrInfo back{};
  back.mask = kCdLyrInfoTexts;
  ASSERT_EQ(Var(h.idx, -236, &back), 0);
  EXPECT_EQ(TextsOf(back.objs), std::vector<std::string>({"p", "q", "r"}));
  JkListDel(&back.objs);
  // The table entry of layer 9 took the masked fields.
  JsLyrInfo entry{};
  ASSERT_EQ(CdLayerInforGet(9, &entry), 0);
  EXPECT_STREQ(entry.name, "Doors");
  EXPECT_STREQ(entry.desc, "new text");
  EXPECT_EQ(entry.visible, 0);
  EXPECT_EQ(entry.color, 11);
  // The entry takes neither the unmasked 9 from the input nor the width 3 that the object itself
  // holds.
  EXPECT_EQ(entry.lineWidth, 0);
  // A blank description leaves none.
  JsLyrInfo blank{};
  blank.mask = kCdLyrInfoDesc;
  ASSERT_EQ(Var(h.idx, 236, &blank), 0);
  EXPECT_EQ(Rec<JsCdLyr>(h.idx)->desc, -1);
}

// Count hook for the next case. It fills seven of the eight slots and reports 7, so the last slot
// must not be relied on. Layer 2 gives 2, 3, 4, 5, 6, 7 and 8, which add up to 35.
int gCounts(int layer, int counts[8], int* n) {
  for (int i = 0; i < 7; ++i) counts[i] = layer + i;
  *n = 7;
  return 0;
}

TEST_F(LyrInfoTest, TheObjectCountIsTheSumOfTheTargetsCounts) {
  JsLyrInfo info = Info("Walls", 2);
  JsObjHandle h{};
  ASSERT_EQ(CdLyrCreate(&info, &h), 0);
  JgDbLayerCalls.statCounts = gCounts;
  JsLyrInfo back{};
  back.mask = kCdLyrInfoCount;
  ASSERT_EQ(Var(h.idx, -236, &back), 0);
  EXPECT_EQ(back.extra, 2 + 3 + 4 + 5 + 6 + 7 + 8);
  EXPECT_STREQ(back.name, "");  // not asked
}

// The description is printed in brackets and each text on a line after a tab. Only these fragments
// are searched for, so the rest of the dump may change freely.
TEST_F(LyrInfoTest, DumpShowsTheTextsAndStates) {
  JsLyrInfo info = Info("Walls", 5);
  std::snprintf(info.desc, sizeof info.desc, "outer");
  info.objs = Texts({"one", "", "three"});
  JsObjHandle h{};
  ASSERT_EQ(CdLyrCreate(&info, &h), 0);
  JkListDel(&info.objs);
  const std::string text = Printed([&](JsObjMsg* msg) { EXPECT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, msg), 0); });
  EXPECT_NE(text.find("[outer]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tone\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tthree\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("\t\n"), std::string::npos) << text;  // an empty text is not shown
}

TEST(LyrFieldsSet, WritesTheMaskedFieldsOfAnEntry) {
  CdObjLayerTable(nullptr);
  JsLyrInfo in{};
  // Bits 0, 4 and 9 select the name, the frozen state and the object count, as the checks below
  // show.
  in.mask = (1 << 0) | (1 << 4) | (1 << 9);
  std::memset(in.name, 'n', sizeof in.name);  // not ended: cut to the field
  in.frozen = 1;
  in.visible = 0;  // not masked
  in.extra = 77;
  ASSERT_EQ(CdLyrFieldsSet(12, &in), 0);
  JsLyrInfo e{};
  ASSERT_EQ(CdLayerInforGet(12, &e), 0);
  EXPECT_EQ(std::string(e.name), std::string(31, 'n'));
  EXPECT_EQ(e.frozen, 1);
  // The input's 0 is not masked, so the entry keeps the 1 it had before the write.
  EXPECT_EQ(e.visible, 1);
  EXPECT_EQ(e.extra, 77);
  // Layer numbers are held in one byte, so 255 is the highest and 256 is refused.
  EXPECT_EQ(CdLyrFieldsSet(256, &in), 1);
  EXPECT_EQ(CdLyrFieldsSet(3, nullptr), 1);
}

}  // namespace
