// Faults found in review: roll-back of group and chain changes, failures that
// must change nothing, touches addressed to another document's bin, closed
// bins in the middle of a transaction, and stream calls without an encoder.
#include <gtest/gtest.h>

#include <map>

#include "OmCoreFixture.h"
#include "om/OmBin.h"
#include "om/OmEncode.h"
#include "om/OmGrp.h"
#include "om/OmInh.h"
#include "om/OmUndo.h"

using namespace omcore;

namespace {
// The header fields group, chain and undo code changes, per live index.
struct Links {
  int link, next, prev, head, owner;
  int32_t a;
  bool operator==(const Links&) const = default;
};
}  // namespace

class OmReview : public OmCoreTest {
 protected:
  std::map<int, Links> Take() {
    std::map<int, Links> m;
    for (int i = 1; i < 64; ++i) {
      JsObjHandle h{i, nullptr, 0};
      if (OmUpdHandle(&h) != 0) continue;
      JsOmObj* o = h.obj;
      m[i] = Links{o->linkIdx, o->grpNext, o->grpPrev, o->grpHead, o->owner, static_cast<Rec*>(o->record)->a};
    }
    return m;
  }
};

// Adding an object that is in no group yet to a group, naming its owner:
// the owner word is part of what a roll-back restores.
TEST_F(OmReview, RollBackOfAGroupAddRestoresTheOwnerWord) {
  int owner = Add(kRec, {1, 0, 0, 0});
  int first = Add(kRec, {2, 0, 0, 0});
  int m = Add(kRec, {3, 0, 0, 0});
  int field = -1;
  JsObjHandle hf{first, nullptr, 0};
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &hf, &field), 0);
  auto before = Take();
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  int pos = OmXnOpCnt();
  JsObjHandle ho{owner, nullptr, 0}, hm{m, nullptr, 0};
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &ho, &hm, &field), 0);  // appended to the ring
  int solo = -1;
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(Take(), before);
  // A new group started by the member itself.
  pos = OmXnOpCnt();
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &ho, &hm, &solo), 0);
  EXPECT_EQ(hm.obj->owner, owner);
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(Take(), before);
}

// A delete whose undo image cannot be had fails and leaves the group ring and
// the owner's attached chain as they were.
TEST_F(OmReview, DeleteThatFailsHalfwayLeavesGroupAndChainAsBefore) {
  int owner = Add(kRec, {1, 0, 0, 0});
  int a = Add(kRec, {2, 0, 0, 0});
  int b = Add(kRec, {3, 0, 0, 0});
  int c = Add(kRec, {4, 0, 0, 0});
  int field = -1;
  for (int i : {a, b, c}) {
    JsObjHandle h{i, nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h, &field), 0);
  }
  JsObjHandle ho{owner, nullptr, 0};
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &ho, &b), 0);
  auto before = Take();
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  int pos = OmXnOpCnt();
  // Touch the ring neighbours first, so the delete finds them imaged already
  // and only the chain's owner still needs an image.
  for (int i : {a, c}) {
    JsObjHandle h{i, nullptr, 0};
    ASSERT_EQ(OmDocObjTouch(doc, bin, &h), 0);
  }
  int failures = 0;
  for (long k = 1; k < 60; ++k) {
    long live = JkMemTestLiveBlocks();
    JsObjHandle hb{b, nullptr, 0};
    JkMemTestFailAt(k);
    int st = OmDocObjDel(doc, bin, &hb);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ++failures;
    EXPECT_EQ(Take(), before) << "failing allocation " << k;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "failing allocation " << k;
  }
  EXPECT_GE(failures, 2);
  EXPECT_EQ(OmBinObjClassIdx(bin, b), -1);
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(Take(), before);
}

// A touch addressed to a document that is not the current one finds the
// object in that document's bin.
TEST_F(OmReview, TouchOfAnotherDocumentsObjectUsesThatDocumentsBin) {
  int mine = Add(kRec, {1, 0, 0, 0});
  JsObjDoc* other = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &other), 0);
  Rec r{50, 0, 0, 0};
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kRec, 0));
  int theirs = -1;
  ASSERT_EQ(OmDocObjAdd(other, nullptr, &head, &theirs), 0);
  ASSERT_EQ(theirs, mine);  // the same index in both bins
  JsObjHandle ht{theirs, nullptr, 0};
  ASSERT_EQ(OmUpdHandle_Bin(other->activeBin, &ht), 0);
  JsOmObj* theirObj = ht.obj;
  JsObjHandle h{theirs, nullptr, 0};
  ASSERT_EQ(OmDocObjTouch(other, nullptr, &h), 0);
  EXPECT_EQ(h.obj, theirObj);
  EXPECT_EQ(theirObj->modCount, 1);
  JsObjHandle hm{mine, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&hm), 0);
  EXPECT_EQ(hm.obj->modCount, 0);
  // The integer-array change finds and images the same object it changes.
  int arr = -1;
  int w[2] = {7, 8};
  ASSERT_EQ(OmDocIntegerCreate(other, nullptr, 0, 2, w, &arr), 0);
  other->undoOn = 1;
  JsObjHandle ha{arr, nullptr, 0};
  int w2[3] = {1, 2, 3};
  ASSERT_EQ(OmDocIntegerMod(other, nullptr, &ha, 3, w2), 0);
  JsObjHandle hx{arr, nullptr, 0};
  ASSERT_EQ(OmUpdHandle_Bin(other->activeBin, &hx), 0);
  EXPECT_EQ(ha.obj, hx.obj);
  EXPECT_EQ(hx.obj->size, static_cast<int>(sizeof w2));
  other->undoOn = 0;
  OmDocFree(&other);
}

// Closing a bin in the middle of a transaction keeps the positions handed
// out by OmXnOpCnt: a roll-back to a later mark still restores what changed
// after it.
TEST_F(OmReview, ClosingABinKeepsUndoPositionsOfTheOtherBins) {
  int a = Add(kRec, {1, 0, 0, 0});
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  ASSERT_EQ(OmBinSetTarget("om-review-side-bin", 1, 0), 0);
  JsObjBin* side = doc->bins[1];
  ASSERT_NE(side, nullptr);
  ASSERT_NE(side, bin);
  Rec r{9, 0, 0, 0};
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kRec, 0));
  int s = -1;
  ASSERT_EQ(OmDocObjAdd(doc, side, &head, &s), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  JsObjHandle h{a, nullptr, 0};
  ASSERT_EQ(OmDocObjTouch(doc, bin, &h), 0);
  RecOf(a)->a = 2;
  int mark = OmXnOpCnt();
  ASSERT_EQ(OmBinUnMap(side), 0);
  ASSERT_EQ(OmDocObjTouch(doc, bin, &h), 0);
  RecOf(a)->a = 3;
  ASSERT_EQ(OmXnUndoTo(mark), 0);
  EXPECT_EQ(RecOf(a)->a, 2);
  // A mark taken after the close works the same.
  mark = OmXnOpCnt();
  ASSERT_EQ(OmDocObjTouch(doc, bin, &h), 0);
  RecOf(a)->a = 4;
  ASSERT_EQ(OmXnUndoTo(mark), 0);
  EXPECT_EQ(RecOf(a)->a, 2);
}

// Every stream transfer answers a missing encoder with a status.
TEST(OmReviewStream, TransfersWithoutAnEncoderFail) {
  JsOmName name{};
  int32_t i = 0;
  EXPECT_NE(OmIoInt(nullptr, &i), kOmEncOk);
  EXPECT_NE(OmIoName(nullptr, &name), kOmEncOk);
  EXPECT_NE(OmIoName(nullptr, nullptr), kOmEncOk);
  EXPECT_NE(OmIoLabel(nullptr, nullptr), kOmEncOk);
}

// Moving a member from one group to another with undo on: an image that
// cannot be had after the member left its old group puts it back there.
TEST_F(OmReview, GroupMoveThatFailsHalfwayLeavesBothGroupsAsBefore) {
  int a = Add(kRec, {1, 0, 0, 0});
  int m = Add(kRec, {2, 0, 0, 0});
  int x = Add(kRec, {3, 0, 0, 0});
  int y = Add(kRec, {4, 0, 0, 0});
  int g1 = -1, g2 = -1;
  for (auto [i, f] : {std::pair{a, &g1}, std::pair{m, &g1}, std::pair{x, &g2}, std::pair{y, &g2}}) {
    JsObjHandle h{i, nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h, f), 0);
  }
  auto before = Take();
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  int pos = OmXnOpCnt();
  JsObjHandle ha{a, nullptr, 0};
  ASSERT_EQ(OmDocObjTouch(doc, bin, &ha), 0);  // imaged already: only m and y need images
  int failures = 0;
  for (long k = 1; k < 60; ++k) {
    long live = JkMemTestLiveBlocks();
    int field = g2;
    JsObjHandle hm{m, nullptr, 0};
    JkMemTestFailAt(k);
    int st = OmDocGrpAddTo(doc, bin, nullptr, &hm, &field);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ++failures;
    EXPECT_EQ(field, g2);
    EXPECT_EQ(Take(), before) << "failing allocation " << k;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "failing allocation " << k;
  }
  EXPECT_GE(failures, 2);
  int head = -1;
  ASSERT_EQ(OmGrpHead(m, &head), 0);
  EXPECT_EQ(head, g2);
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(Take(), before);
}

// An insert at a position outside the group (or after the object itself) is
// refused before the object leaves the group it is in.
TEST_F(OmReview, GroupInsertAtABadPositionChangesNothing) {
  int a = Add(kRec, {1, 0, 0, 0});
  int m = Add(kRec, {2, 0, 0, 0});
  int x = Add(kRec, {3, 0, 0, 0});
  int y = Add(kRec, {4, 0, 0, 0});
  int stray = Add(kRec, {5, 0, 0, 0});
  int g1 = -1, g2 = -1;
  for (auto [i, f] : {std::pair{a, &g1}, std::pair{m, &g1}, std::pair{x, &g2}, std::pair{y, &g2}}) {
    JsObjHandle h{i, nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h, f), 0);
  }
  auto before = Take();
  EXPECT_EQ(OmDocGrpIns(doc, bin, g2, m, stray), 1);
  EXPECT_TRUE(Logged(kOmErrNotGroup));
  EXPECT_EQ(Take(), before);
  EXPECT_EQ(OmDocGrpIns(doc, bin, g1, m, m), 1);
  EXPECT_EQ(Take(), before);
  ASSERT_EQ(OmDocGrpIns(doc, bin, g2, m, x), 0);
  int next = -1;
  ASSERT_EQ(OmGrpNext(x, &next), 0);
  EXPECT_EQ(next, m);
}
