// Roll-back of touches, additions and deletions.
#include <gtest/gtest.h>

#include <map>

#include "OmCoreFixture.h"
#include "om/OmGrp.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmUndo.h"

using namespace omcore;

namespace {
// Everything a roll-back must restore, per live index.
struct Snap {
  std::vector<uint8_t> rec;
  std::vector<int> lbl;
  int cls, rev, flags, link, next, prev, head, owner;
  bool operator==(const Snap&) const = default;
};
}  // namespace

class OmUndo : public OmCoreTest {
 protected:
  std::map<int, Snap> Take() {
    std::map<int, Snap> m;
    for (int i = 1; i < 200; ++i) {
      JsObjHandle h{i, nullptr, 0};
      if (OmUpdHandle(&h) != 0) continue;
      JsOmObj* o = h.obj;
      Snap s;
      auto* p = static_cast<uint8_t*>(o->record);
      s.rec.assign(p, p + o->size);
      if (o->lbl) s.lbl.assign(o->lbl, o->lbl + o->lblLen + 1);
      s.cls = o->classId;
      s.rev = o->revision;
      s.flags = o->flags;
      s.link = o->linkIdx;
      s.next = o->grpNext;
      s.prev = o->grpPrev;
      s.head = o->grpHead;
      s.owner = o->owner;
      m[i] = s;
    }
    return m;
  }
};

TEST_F(OmUndo, RollBackRestoresRecordsByteForByte) {
  int a = Add(kRec, {1, 2, 3, 4});
  int b = Add(kRec, {5, 6, 7, 8});
  int c = Add(kRec, {9, 9, 9, 9});
  int field = -1;
  for (int i : {a, b, c}) {
    JsObjHandle h{i, nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h, &field), 0);
  }
  JsObjHandle ha{a, nullptr, 0};
  int lbl[] = {3, -78, 4, 0};
  ASSERT_EQ(OmLblSet(&ha, lbl), 0);
  auto before = Take();

  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  int pos = OmXnOpCnt();
  // Touch and change a; touch b twice; add d and e; delete c (in the ring);
  // attach d to b; relabel a; record an operation code.
  ASSERT_EQ(OmDocObjTouch(doc, bin, &ha), 0);
  RecOf(a)->a = 100;
  JsObjHandle hb{b, nullptr, 0};
  ASSERT_EQ(OmDocObjTouch(doc, bin, &hb), 0);
  RecOf(b)->b = 200;
  ASSERT_EQ(OmDocObjTouch(doc, bin, &hb), 0);
  RecOf(b)->c = 300;
  int d = Add(kRec, {0, 0, 0, 1});
  int e = Add(kRec, {0, 0, 0, 2});
  JsObjHandle hc{c, nullptr, 0};
  ASSERT_EQ(OmDocObjDel(doc, bin, &hc), 0);
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &hb, &d), 0);
  int lbl2[] = {8, 0};
  ASSERT_EQ(OmLblSet(&ha, lbl2), 0);
  ASSERT_EQ(OmDocXnAddOp(doc, bin, a, -27), 0);
  int codes[4], n = 0;
  ASSERT_EQ(OmXnOpCodes(pos, &n, codes, 4), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(codes[0], -27);
  EXPECT_NE(Take(), before);

  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(Take(), before);
  EXPECT_EQ(OmBinObjClassIdx(bin, d), -1);
  EXPECT_EQ(OmBinObjClassIdx(bin, e), -1);
  EXPECT_EQ(OmXnOpCnt(), pos);
}

TEST_F(OmUndo, RollBackToAMarkInsideATransactionRestoresLaterChanges) {
  int a = Add(kRec, {1, 0, 0, 0});
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  JsObjHandle h{a, nullptr, 0};
  ASSERT_EQ(OmDocObjTouch(doc, bin, &h), 0);
  RecOf(a)->a = 2;
  int mark = OmXnOpCnt();
  ASSERT_EQ(OmDocObjTouch(doc, bin, &h), 0);  // imaged again after the mark
  RecOf(a)->a = 3;
  ASSERT_EQ(OmXnUndoTo(mark), 0);
  EXPECT_EQ(RecOf(a)->a, 2);
}

// An object added since the last mark needs no image: its touches log
// nothing (rolling back to the mark takes it away); after a later mark a
// touch images it, and rolling back to that mark restores it.
TEST_F(OmUndo, AnObjectAddedSinceTheMarkIsNotImagedUntilTheNextMark) {
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  const int start = OmXnOpCnt();
  const int a = Add(kRec, {1, 0, 0, 0});
  const int added = OmXnOpCnt();
  EXPECT_EQ(added, start + 1);  // the addition alone
  JsObjHandle h{a, nullptr, 0};
  ASSERT_EQ(OmDocObjTouch(doc, bin, &h), 0);
  EXPECT_EQ(OmXnOpCnt(), added + 1);  // after the mark OmXnOpCnt set: imaged
  RecOf(a)->a = 2;
  const int mark = OmXnOpCnt();
  const int b = Add(kRec, {5, 0, 0, 0});
  JsObjHandle hb{b, nullptr, 0};
  ASSERT_EQ(OmDocObjTouch(doc, bin, &hb), 0);
  ASSERT_EQ(OmDocObjTouch(doc, bin, &hb), 0);
  EXPECT_EQ(OmXnOpCnt(), mark + 1);  // b's addition, no image
  RecOf(b)->a = 6;
  ASSERT_EQ(OmXnUndoTo(mark), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, b), -1);
  EXPECT_EQ(RecOf(a)->a, 2);
  ASSERT_EQ(OmXnUndoTo(start), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, a), -1);
}

TEST_F(OmUndo, NothingIsRecordedWithUndoOffAndBadPositionsFail) {
  int pos = OmXnOpCnt();
  int a = Add(kRec, {1, 0, 0, 0});
  JsObjHandle h{a, nullptr, 0};
  ASSERT_EQ(OmDocObjTouch(doc, bin, &h), 0);
  EXPECT_EQ(OmXnOpCnt(), pos);
  EXPECT_EQ(OmXnUndoTo(pos + 5), 1);
  EXPECT_EQ(OmXnUndoTo(-1), 1);
  EXPECT_TRUE(Logged(kOmErrUndo));
  doc->undoOn = 1;
  Add(kRec, {});
  EXPECT_GT(OmXnOpCnt(), pos);
  ASSERT_EQ(OmDocXnlListDelete(doc), 0);
  EXPECT_EQ(OmXnOpCnt(), 0);
}

TEST_F(OmUndo, BackupHookRecordsAnImage) {
  int a = Add(kRec, {1, 0, 0, 0});
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  int pos = OmXnOpCnt();
  JsObjHandle h{a, nullptr, 0};
  ASSERT_NE(OmObjHQRBackup, nullptr);
  ASSERT_EQ(OmObjHQRBackup(&h, -27), 0);
  RecOf(a)->a = 7;
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(RecOf(a)->a, 1);
}

TEST_F(OmUndo, BackupByIndexRecordsAnImageAndDeleteFileDropsTheLog) {
  int a = Add(kRec, {1, 0, 0, 0});
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  int pos = OmXnOpCnt();
  ASSERT_EQ(OmHQRBackupIdx(a), 0);
  RecOf(a)->a = 9;
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(RecOf(a)->a, 1);
  EXPECT_EQ(OmHQRBackupIdx(a + 500), 1);
  EXPECT_EQ(OmHQRFolderClear(), 0);

  ASSERT_EQ(OmXnStart(0), 0);
  ASSERT_EQ(OmHQRBackupIdx(a), 0);
  EXPECT_GT(OmXnOpCnt(), 0);
  ASSERT_EQ(OmDocXnDeleteFile(bin), 0);  // the log of the document owning the bin
  EXPECT_EQ(OmXnOpCnt(), 0);
  RecOf(a)->a = 5;
  EXPECT_EQ(OmXnUndoTo(1), 1);  // nothing left to roll back to
  EXPECT_EQ(RecOf(a)->a, 5);
  EXPECT_EQ(OmDocXnDeleteFile(nullptr), 1);
}
