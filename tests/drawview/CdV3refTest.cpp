// The view-reference object: creation from its data and reading it back,
// the comparison of two references, names and flags, the rename message,
// the upgrade of revision 2 and what a failure leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClassObjFixture.h"
#include "DbLogged.h"
#include "OmTestAdd.h"
#include "View3Fixture.h"
#include "access/CdPathAct.h"
#include "core/JkMem.h"
#include "drawview/CdV3ref.h"
#include "drawview/JsView3.h"
#include "feature/CdLblWords.h"
#include "feature/StoreReload.h"
#include "om/OmArray.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmName.h"

namespace {

// Short forms so that a label's words can be read as segments: F opens one and N closes it, as in
// {F, 5, 4, N}.
constexpr int F = kLblFace, N = kLblNone;

int32_t gStamp = 77;  // the owner view's variable 35, as last written
// Four different bytes, so that the upgrade test notices a dropped or swapped one, the fourth
// included.
JsWireAt gViewWire{1, 2, 3, 4};
// Takes the place of the view class's variable method. arg1 points to the variable's code and arg2
// to its value: code 35 is a write kept in gStamp, code -129 a read answered with gViewWire. For
// any other code the method sets the code to 0 and still returns 0, so the status alone does not
// tell whether the variable was known.
int ViewVar(JsObjHandle*, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code == 35) {
    gStamp = *reinterpret_cast<const int32_t*>(m->arg2);
    return 0;
  }
  if (*code == -129) {
    std::memcpy(reinterpret_cast<void*>(m->arg2), &gViewWire, sizeof(gViewWire));
    return 0;
  }
  *code = 0;
  return 0;
}

class V3ref : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdV3refClassSetup();
    OmMethodSet(kCdView3Class, kOmMethodVar, ViewVar);
    // A plain object of the view class is enough as owner, because the references reach it through
    // the variable method installed above.
    owner = TestAddPlain(doc, kCdView3Class).idx;
    // The stamp is a global and outlives a test, so each one starts again from 77.
    gStamp = 77;
  }
  JsV3ref* Rec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmBinObjGet(Bin(), idx, &h), 0);
    return static_cast<JsV3ref*>(h.obj->record);
  }
  JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }
  // A reference whose label object holds the words.
  int Raw(const std::vector<int>& words, int depth, uint8_t shell = 0) {
    // Goes past CdV3refCreate, so the label's words, the depth and the shell flag can be chosen
    // freely, even words that lack their closing 0.
    return view3_test::AddViewRef(doc, owner, words, depth, shell);
  }
  // A reference made by CdV3refCreate through the path {c, e}.
  int Made(const char* part = "Bracket") {
    // Two real objects serve as the path. Their indices stay in the fixture, so a test can compare
    // a converted path with them.
    c = TestAddPlain(doc, 509).idx;
    e = TestAddPlain(doc, 509).idx;
    auto d = std::make_unique<JsV3refData>();
    *d = JsV3refData{};
    std::strcpy(d->file, "asm.jk3");
    std::strcpy(d->part, part);
    std::strcpy(d->third, "third");
    d->pathCount = 2;
    d->path[0] = c;
    d->path[1] = e;
    d->depth = 2;
    d->stateId = 5;
    d->layerId = 7;
    d->blank = 1;
    d->sect = 1;
    // Both flags are asked for on purpose; the first test checks which of them Create keeps.
    d->flagA = d->flagB = 1;
    d->tMod = 1234;
    const JsWireAt wire{9, 1, 2, 0};
    int idx = -1;
    EXPECT_EQ(CdV3refCreate(d.get(), &wire, &idx), 0);
    // Create leaves the owner at 0, and the caller has to enter it. Without the next line a rename
    // would have no view whose time stamp it could reset.
    EXPECT_EQ(Rec(idx)->owner, 0);
    Rec(idx)->owner = owner;
    return idx;
  }
  int owner = -1, c = -1, e = -1;
};

TEST_F(V3ref, AReferenceIsMadeAndReadBack) {
  const int r = Made();
  const JsV3ref rec = *Rec(r);
  EXPECT_EQ(rec.bits, kCdV3refBitA);  // flag B is not stored beside A
  // Create turned the path into a label, which is kept as a separate integer object that the
  // record refers to by index.
  EXPECT_EQ(OmBinObjClassIdx(Bin(), rec.lblObj), kOmClassInteger);
  EXPECT_EQ(rec.wire.color, 9);
  auto d = std::make_unique<JsV3refData>();
  JsObjHandle h = H(r);
  ASSERT_EQ(CdV3refGetData(&h, 2, d.get(), 1), 0);
  EXPECT_STREQ(d->file, "asm.jk3");
  EXPECT_STREQ(d->part, "Bracket");
  EXPECT_STREQ(d->display, "Bracket");
  EXPECT_STREQ(d->third, "third");
  EXPECT_EQ(d->pathCount, 0);  // mode 2: the label object and the depth, no path
  EXPECT_EQ(d->lblObj, rec.lblObj);
  EXPECT_EQ(d->depth, 2);
  EXPECT_EQ(d->stateId, 5);
  EXPECT_EQ(d->layerId, 7);
  EXPECT_EQ(d->blank, 1);
  EXPECT_EQ(d->sect, 1);
  EXPECT_EQ(d->flagA, 1);
  EXPECT_EQ(d->flagB, 0);
  EXPECT_EQ(d->tMod, 1234);
  // Mode 0 converts the label back into the path.
  ASSERT_EQ(CdV3refGetData(&h, 0, d.get(), 0), 0);
  // Two entries went in and three come out, since the conversion puts -2 in front of c and e. A
  // buffer for a converted path needs room for that extra entry.
  ASSERT_EQ(d->pathCount, 3);
  EXPECT_EQ(d->path[0], -2);
  EXPECT_EQ(d->path[1], c);
  EXPECT_EQ(d->path[2], e);
  EXPECT_EQ(d->lblObj, -1);  // filled only when the path is not converted
  // Both flags from the record.
  d->flagA = d->flagB = 1;
  // Create let flag A win over flag B; this call takes each flag by itself, so both bits end up in
  // the record.
  ASSERT_EQ(CdV3refSetBitFlag(&h, d.get()), 0);
  EXPECT_EQ(Rec(r)->bits, kCdV3refBitA | kCdV3refBitB);
}

TEST_F(V3ref, AnEmptyPathMakesNoReference) {
  auto d = std::make_unique<JsV3refData>();
  *d = JsV3refData{};
  const JsWireAt wire{};
  // Preset to 5, so the -1 below must have been written by the refused call.
  int idx = 5;
  EXPECT_EQ(CdV3refCreate(d.get(), &wire, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(CountOfClass(kCdV3refClass), 0);
}

TEST_F(V3ref, LabelsThatDifferOnlyInTheirFirstSegmentsCompareEqual) {
  // a and b differ in words 1, 2, 5, 6 and 8 (5 and 7, 4 and 3, 6 and 8, 4 and 1, 99 and 98), all
  // of them before the part that counts. The tail 21, 22, 0 is the same, so they compare equal; c2
  // has 23 in place of 22 and does not.
  const int a = Raw({F, 5, 4, N, F, 6, 4, N, 99, 21, 22, 0}, 2);
  const int b = Raw({F, 7, 3, N, F, 8, 1, N, 98, 21, 22, 0}, 2);
  const int c2 = Raw({F, 7, 3, N, F, 8, 1, N, 98, 21, 23, 0}, 2);
  // The words of a once more, here with depth 3 and in the next line with the shell flag set, so
  // each of the two differs from a in a single field.
  const int deeper = Raw({F, 5, 4, N, F, 6, 4, N, 99, 21, 22, 0}, 3);
  const int shell = Raw({F, 5, 4, N, F, 6, 4, N, 99, 21, 22, 0}, 2, 1);
  JsObjHandle ha = H(a), hb = H(b), hc = H(c2), hd = H(deeper), hs = H(shell);
  EXPECT_EQ(CdV3refCompare(&ha, &hb), 0);
  EXPECT_EQ(CdV3refCompare(&ha, &hc), 1);
  EXPECT_EQ(CdV3refCompare(&ha, &hd), 1);
  EXPECT_EQ(CdV3refCompare(&ha, &hs), 1);
  // A label without its end within its words ends the comparison there.
  const int open1 = Raw({F, 5, 4, N, F, 6, 4, N, 99, 21, 22}, 2);
  const int open2 = Raw({F, 7, 4, N, F, 6, 4, N, 98, 21, 22}, 2);
  JsObjHandle o1 = H(open1), o2 = H(open2);
  EXPECT_EQ(CdV3refCompare(&o1, &o2), 0);
  JsObjHandle other = TestAddPlain(doc, 509);
  EXPECT_EQ(CdV3refCompare(&ha, &other), 1);
  // Clears whatever the comparison with the foreign class may have logged, so that the count below
  // covers CdV3refIsShell alone.
  JkErrTestClear();
  EXPECT_EQ(CdV3refIsShell(&other), 0);
  EXPECT_EQ(JkErrTestCount(), 0);  // silently
  EXPECT_EQ(CdV3refIsShell(&hs), 1);
}

TEST_F(V3ref, TheConvertedPathDropsALastZero) {
  const int r = Raw({kLblLead, 0}, 1);
  JsObjHandle h = H(r);
  int depth = 0, lbl = 0;
  // One entry more than the path maximum, for the entry the conversion puts in front.
  int32_t path[1 + kCdV3refPathMax] = {};
  EXPECT_EQ(CdV3refInqPpath(&h, 2, &depth, path, &lbl), 0);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(lbl, Rec(r)->lblObj);
  EXPECT_EQ(path[0], 0);
  // A gone label object.
  OmDocObjDelIdx(doc, Bin(), Rec(r)->lblObj);
  EXPECT_EQ(CdV3refInqPpath(&h, 0, &depth, path, &lbl), 1);
  EXPECT_EQ(depth, -1);
  EXPECT_EQ(lbl, -1);
}

TEST_F(V3ref, NamesAreReplacedOnlyWhenTheyDiffer) {
  const int r = Made();
  JsObjHandle h = H(r);
  // The modification count stands for a touch: setting the same three names must leave it
  // unchanged, so no needless change is recorded.
  const int t0 = Head(r)->modCount;
  ASSERT_EQ(CdV3refSetNames(&h, "asm.jk3", "Bracket", "third"), 0);
  EXPECT_EQ(Head(r)->modCount, t0);
  // A null name means that this one is kept, so only the part changes here.
  ASSERT_EQ(CdV3refSetNames(&h, nullptr, "Plate", nullptr), 0);
  // Filled beforehand, so a name that is not written back would show as a single letter.
  char file[256] = "x", part[256] = "y", third[256] = "z";
  ASSERT_EQ(CdV3refInqNames(&h, file, part, third), 0);
  EXPECT_STREQ(file, "asm.jk3");
  EXPECT_STREQ(part, "Plate");
  EXPECT_STREQ(third, "third");
  ASSERT_EQ(CdV3refSetPartStateId(&h, 5), 0);
  const int t1 = Head(r)->modCount;
  ASSERT_EQ(CdV3refSetPartStateId(&h, 5), 0);
  EXPECT_EQ(Head(r)->modCount, t1);
}

TEST_F(V3ref, FieldsAndFlags) {
  const int r = Made();
  JsObjHandle h = H(r);
  ASSERT_EQ(CdV3refSetLayerId(&h, 12), 0);
  ASSERT_EQ(CdV3refSetHatFlag(&h, 1), 0);
  // Stored as a single bit, so the 5 reads back as 1.
  ASSERT_EQ(CdV3refSetHidLnFlag(&h, 5), 0);
  const JsWireAt w{4, 5, 6, 0};
  ASSERT_EQ(CdV3refSetAttr(&h, 1, 0, 1, &w), 0);
  int v = 0, f1 = 0, f2 = 0, f3 = 0;
  JsWireAt back{};
  ASSERT_EQ(CdV3refGetLyr(&h, &v), 0);
  EXPECT_EQ(v, 12);
  ASSERT_EQ(CdV3refGetHatFlag(&h, &v), 0);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(CdV3refGetHidLnFlag(&h, &v), 0);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(CdV3refGetAttr(&h, &f1, &f2, &f3, &back), 0);
  EXPECT_EQ(f1, 1);
  EXPECT_EQ(f2, 0);
  EXPECT_EQ(f3, 1);
  EXPECT_EQ(back.width, 6);
  // Bit A was set when the reference was made; the setters add their own bits without disturbing
  // it.
  EXPECT_EQ(Rec(r)->bits, kCdV3refBitA | kCdV3refBitAttr1 | kCdV3refBitAttr3 | kCdV3refBitHidLn);
  JsObjHandle other = TestAddPlain(doc, 509);
  // Starts at 3 because a refused Get sets this output to 0 instead of leaving it.
  v = 3;
  EXPECT_EQ(CdV3refGetHidLnFlag(&other, &v), 1);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(CdV3refSetLayerId(&other, 1), 1);
}

TEST_F(V3ref, AFailedTouchLeavesTheRecord) {
  const int r = Made();
  JsObjHandle h = H(r);
  // With undo on, marking the record as changed needs memory, which is what the loop refuses.
  doc->undoOn = 1;
  const JsV3ref before = *Rec(r);
  bool failed = false;
  for (long n = 1; n < 20; ++n) {
    JkMemTestFailAt(n);
    const int st = CdV3refSetLayerId(&h, 99);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    // The mark has to succeed before the new layer is written; in the other order a failure would
    // leave 99 in a record that was never marked.
    EXPECT_EQ(std::memcmp(Rec(r), &before, sizeof(before)), 0);
  }
  EXPECT_TRUE(failed);
  doc->undoOn = 0;
}

// Sends the rename request to one object in the current bin. The request works both ways: the
// names go in through arg1, and the match counts come back in the same structure.
int Rename(int idx, JsCdV3refRename* q, JsObjDoc* doc) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodUpdName);
  m.arg1 = reinterpret_cast<uintptr_t>(q);
  return OmDocObjMsgIdx(doc, doc->activeBin, idx, &m);
}

TEST_F(V3ref, ARenameCountsOrRenames) {
  const int r = Made();
  auto q = std::make_unique<JsCdV3refRename>();
  *q = JsCdV3refRename{};
  q->countOnly = 1;
  std::strcpy(q->oldPart, "Bracket");
  std::strcpy(q->newPart, "Brace");
  std::strcpy(q->oldFile, "asm.jk3");
  std::strcpy(q->newFile, "new.jk3");
  const int t0 = Head(r)->modCount;
  ASSERT_EQ(Rename(r, q.get(), doc), 0);
  EXPECT_EQ(q->partMatches, 1);
  EXPECT_EQ(q->fileMatches, 1);
  EXPECT_EQ(Head(r)->modCount, t0);
  // Counting must have no side effect, neither on the reference nor on its owner view.
  EXPECT_EQ(gStamp, 77);
  q->countOnly = 0;
  ASSERT_EQ(Rename(r, q.get(), doc), 0);
  char file[256] = {}, part[256] = {};
  JsObjHandle h = H(r);
  ASSERT_EQ(CdV3refInqNames(&h, file, part, nullptr), 0);
  EXPECT_STREQ(file, "new.jk3");
  EXPECT_STREQ(part, "Brace");
  EXPECT_EQ(gStamp, 0);  // the owner view's time stamp reset
  // Another file: the part is left alone.
  std::strcpy(q->oldFile, "other.jk3");
  // The part name matches this time, but the reference now belongs to new.jk3. A part is renamed
  // only together with a matching file, so Brace stays.
  std::strcpy(q->oldPart, "Brace");
  std::strcpy(q->newPart, "Bolt");
  ASSERT_EQ(Rename(r, q.get(), doc), 0);
  ASSERT_EQ(CdV3refInqNames(&h, file, part, nullptr), 0);
  EXPECT_STREQ(part, "Brace");
}

TEST_F(V3ref, Revision2TakesTheOwnerViewsLineAttribute) {
  uint8_t old[96] = {};
  // The 64 bytes before hold the names. These five words fill bytes 64 to 83, the four single
  // bytes 84 to 87, and the state and the kept word 88 to 95, which gives the 96 bytes of revision
  // 2.
  const int32_t words[] = {44, 3, owner, 8, 999};  // label object, depth, owner, layer, time
  std::memcpy(old + 64, words, sizeof(words));
  old[84] = 1, old[85] = 0, old[86] = 1, old[87] = 0x3F;  // blank, section, hatch, every flag bit
  const int32_t state = 6, kept = 9;
  std::memcpy(old + 88, &state, 4);
  std::memcpy(old + 92, &kept, 4);
  JsOmAddHead head = TestAddHead(old, sizeof(old), OmClassWord(kCdV3refClass, 2));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
  int st = -1;
  // During the reload the upgrade has to ask the owner view for its line attribute, so the owner
  // index stored above must name an object that answers code -129.
  JsObjBin* loaded = feature_store_test::Reloaded(Bin(), &st);
  ASSERT_EQ(st, 0);
  JsObjHandle lh{idx, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(loaded, idx, &lh), 0);
  EXPECT_EQ(lh.obj->revision, kCdV3refRevision);
  const JsV3ref r = *static_cast<const JsV3ref*>(lh.obj->record);
  EXPECT_EQ(r.lblObj, 44);
  EXPECT_EQ(r.owner, owner);
  EXPECT_EQ(r.tMod, 999);
  EXPECT_EQ(r.stateId, 6);
  EXPECT_EQ(r.rsv128, 9);
  EXPECT_EQ(r.hatch, 1);
  // From 0x3F, with its six lowest bits set, only the two lowest survive.
  EXPECT_EQ(r.bits, 0x03);  // the attribute and hidden-line bits cleared
  EXPECT_EQ(std::memcmp(&r.wire, &gViewWire, 4), 0);
  EXPECT_EQ(r.shell, 0);
  OmBinClose(&loaded);
}

TEST_F(V3ref, TheStoredSizes) {
  // Indexed by revision. The 96 for revision 2 is the length of the byte array in the test above;
  // the two have to agree.
  const int want[] = {84, 88, 96, 100, 136};
  for (int rev = 0; rev <= 4; ++rev) {
    std::vector<uint8_t> rec(static_cast<size_t>(want[rev]), 0);
    JsOmAddHead head = TestAddHead(rec.data(), rec.size(), OmClassWord(kCdV3refClass, static_cast<uint8_t>(rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
    // The size is returned in the method field of the message, over the code that was sent.
    EXPECT_EQ(static_cast<int>(m.method), want[rev]) << rev;
  }
}

}  // namespace
