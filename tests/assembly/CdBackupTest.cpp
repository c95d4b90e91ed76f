// Object backups: records made and updated by the automatic backup, the
// backup map, the restore of a part, cleaning and the flag operations.
#include <algorithm>
#include <string>
#include <vector>

#include "CfgFixture.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "assembly/CdBackup.h"
#include "assembly/CdBackupInt.h"
#include "disp/DispGlobals.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "om/OmGlobals.h"

namespace {

constexpr int kPlain = 483;  // a part object without handlers

// The backup calls take no part or bin; they find them through the global target and a bin slot of
// the document. The fixture points both at its own objects and puts the globals back afterwards,
// so tests do not affect each other.
class Backups : public CfgTest {
 protected:
  void SetUp() override {
    CfgTest::SetUp();
    CdClass191Setup();
    part = MakePart();
    // The backup slot refers to the same bin the test objects live in. It is cleared again before
    // the base class tears down, so the document does not hold that bin twice by then.
    doc->bins[kCdBackupBinSlot] = bin;
    savedTarg = JgTargObj;
    targ.cls = kCdClsPart;
    targ.handle = JsObjHandle{part, nullptr, 0};
    JgTargObj = &targ;
    savedMap = JgOmBackupMapIsActive;
    // Switching the count off also clears the backup map, so a test starts without searches or map
    // entries from an earlier one.
    ASSERT_EQ(CdBackupUpdate(kCdBackupCountOff, 0), 0);
    JkErrTestClear();
  }
  void TearDown() override {
    JgTargObj = savedTarg;
    JgOmBackupMapIsActive = savedMap;
    doc->bins[kCdBackupBinSlot] = nullptr;
    CfgTest::TearDown();
  }
  // The record holds four rising words starting at a. Different starts, such as 10 for the live
  // object and 20 for its copy, let Word0 tell whose contents an object has now.
  int Obj(int32_t a, uint8_t flags = 0) {
    const int idx = Plain(kPlain, {a, a + 1, a + 2, a + 3});
    Head(idx)->backupFlags = flags;
    return idx;
  }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  int32_t Word0(int idx) { return static_cast<int32_t*>(Head(idx)->record)[0]; }
  // The record is returned by value, so it shows the state at the time of the call; the tests ask
  // again after each update.
  JsCdBackupRec Rec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    EXPECT_EQ(h.obj->classId, kCdClsBackup);
    return *static_cast<JsCdBackupRec*>(h.obj->record);
  }
  // The copy comes first and the live object second. A live index of -1 makes a record for a copy
  // with no live object.
  int Make(int copy, int live) {
    JsObjHandle out{-1, nullptr, 0};
    EXPECT_EQ(CdBackupCreate(copy, live, &out), 0);
    return out.idx;
  }
  // The part's field holds the index of the group's first member, or -1 when there is no group.
  int Group() { return PartRec(part)->idxExplicitBrep; }

  int part = -1;
  JsTargObj targ{};
  JsTargObj* savedTarg = nullptr;
  int savedMap = 0;
};

}  // namespace

TEST_F(Backups, WithoutAPartTargetEveryOperationFailsAndErrorIsRaisedOnce) {
  const int live = Obj(10), copy = Obj(20);
  targ.cls = kCdClsSketch;
  EXPECT_EQ(CdBackupCreate(copy, live, nullptr), 1);
  EXPECT_EQ(CdBackupUpdate(live, 0), 1);
  EXPECT_EQ(CdBackupRestore(), 1);
  EXPECT_EQ(DbLoggedCount(kCdBackupErrNoPart), 1) << "two failures in one second raise 720 once";
  JgTargObj = nullptr;
  EXPECT_EQ(CdBackupCreate(copy, live, nullptr), 1);
  // The target is made valid again before the bin slot is emptied, so the missing bin is the one
  // remaining reason for the next failure.
  targ.cls = kCdClsPart;
  JgTargObj = &targ;
  doc->bins[kCdBackupBinSlot] = nullptr;
  EXPECT_EQ(CdBackupCreate(copy, live, nullptr), 1);
  // The refused creates must not have started a group on the part.
  EXPECT_EQ(Group(), -1);
}

TEST_F(Backups, RecordsJoinThePartsBackupGroup) {
  const int live = Obj(10), copy = Obj(20);
  const int r1 = Make(copy, live);
  ASSERT_GE(r1, 1);
  EXPECT_EQ(Rec(r1).idxObj, copy);
  EXPECT_EQ(Rec(r1).idxMod, live);
  EXPECT_EQ(Group(), r1);
  // The second record joins the existing group, and the part keeps pointing to the first member,
  // r1.
  const int r2 = Make(Obj(30), -1);
  EXPECT_EQ(Members(Group()), (std::vector<int>{r1, r2}));
}

TEST_F(Backups, UpdateDiscardsOrPutsTheEarlierStateBack) {
  const int live1 = Obj(10), copy1 = Obj(20), live2 = Obj(30), copy2 = Obj(40);
  const int r1 = Make(copy1, live1), r2 = Make(copy2, live2);
  // Mode 1 accepts the change: the copy is deleted, the live object keeps its 10, and the record
  // stays in the group with both indexes at -1.
  ASSERT_EQ(CdBackupUpdate(live1, 1), 0);
  EXPECT_EQ(Head(copy1), nullptr);
  EXPECT_EQ(Rec(r1).idxObj, -1);
  EXPECT_EQ(Rec(r1).idxMod, -1);
  EXPECT_EQ(Word0(live1), 10) << "the change stays";
  // Mode 0 undoes the change: live2 takes the copy's contents, so its first word goes from 30 to
  // 40. The copy is deleted, and the record now names live2 as its object with no modified one.
  ASSERT_EQ(CdBackupUpdate(live2, 0), 0);
  EXPECT_EQ(Word0(live2), 40);
  EXPECT_EQ(Head(copy2), nullptr);
  EXPECT_EQ(Rec(r2).idxObj, live2);
  EXPECT_EQ(Rec(r2).idxMod, -1);
  EXPECT_EQ(Head(live2)->backupFlags & 0x07, 0x07);
  EXPECT_EQ(CdBackupUpdate(Obj(50), 0), 1) << "no record";
  // Zero and negative indexes are accepted and do nothing, unlike an existing object without a
  // record, which fails.
  EXPECT_EQ(CdBackupUpdate(0, 0), 0);
  EXPECT_EQ(CdBackupUpdate(-5, 0), 0);
}

TEST_F(Backups, FiveSearchesTurnTheMapOnAndClosingClearsIt) {
  std::vector<int> lives, records;
  // Seven pairs are needed: five are used up to reach the threshold, and two remain to show what
  // the map then holds.
  for (int k = 0; k < 7; ++k) {
    lives.push_back(Obj(100 + k));
    records.push_back(Make(Obj(200 + k), lives.back()));
  }
  ASSERT_EQ(CdBackupUpdate(kCdBackupCountOn, 0), 0);
  for (int k = 0; k < 4; ++k) ASSERT_EQ(CdBackupUpdate(lives[k], 1), 0);
  EXPECT_EQ(JgOmBackupMapIsActive, 0);
  ASSERT_EQ(CdBackupUpdate(lives[4], 1), 0);
  EXPECT_EQ(JgOmBackupMapIsActive, 1);
  // The map lives in the objects' heads: backupRec gives the record of a live object directly, so
  // later updates need no search through the group.
  EXPECT_EQ(Head(lives[5])->backupRec, records[5]);
  EXPECT_EQ(Head(lives[6])->backupRec, records[6]);
  ASSERT_EQ(CdBackupUpdate(lives[6], 0), 0) << "found through the map";
  // The record is spent once the update is done, so its map entry is cleared at once. The entry of
  // lives[5] is still there until counting is switched off.
  EXPECT_EQ(Head(lives[6])->backupRec, 0);
  ASSERT_EQ(CdBackupUpdate(kCdBackupCountOff, 0), 0);
  EXPECT_EQ(JgOmBackupMapIsActive, 0);
  EXPECT_EQ(Head(lives[5])->backupRec, 0);
}

TEST_F(Backups, RestorePutsThePartBack) {
  const int live = Obj(10), copy = Obj(20), loose = Obj(30, kOmBackupCopy | 0x02);
  const int r1 = Make(copy, live), r2 = Make(loose, -1);
  // The group index is kept now because the part's field is -1 after the restore, and the deletion
  // could not be checked without it.
  const int group = Group();
  ASSERT_EQ(CdBackupRestore(), 0);
  // The live object takes the contents of its copy, 20 in place of 10, and the copy is then
  // deleted. The loose copy has no live object to go into, so it stays and loses its copy mark
  // instead.
  EXPECT_EQ(Word0(live), 20);
  EXPECT_EQ(Head(copy), nullptr);
  ASSERT_NE(Head(loose), nullptr) << "a copy without a live object is itself put back";
  EXPECT_EQ(Head(loose)->backupFlags & 0x07, 0x01);
  EXPECT_EQ(Head(live)->backupFlags & 0x07, 0x01);
  EXPECT_EQ(Group(), -1);
  EXPECT_EQ(Head(group), nullptr);
  EXPECT_EQ(Head(r1), nullptr);
  EXPECT_EQ(Head(r2), nullptr);
  EXPECT_EQ(CdBackupRestore(), 1) << "no backup group";
}

TEST_F(Backups, ListCleanDropsTheEmptiedRecords) {
  const int l1 = Obj(1), l2 = Obj(2), l3 = Obj(3);
  const int r1 = Make(Obj(11), l1), r2 = Make(Obj(12), l2), r3 = Make(Obj(13), l3);
  // The first and the last record are emptied. Removing r1 is the harder case, since the part's
  // field points to it and has to move on to r2.
  ASSERT_EQ(CdBackupUpdate(l1, 1), 0);
  ASSERT_EQ(CdBackupUpdate(l3, 1), 0);
  ASSERT_EQ(CdBackupListClean(Group()), 0);
  EXPECT_EQ(Head(r1), nullptr);
  EXPECT_EQ(Head(r3), nullptr);
  EXPECT_EQ(Group(), r2) << "the part's field follows the first member";
  EXPECT_EQ(Members(Group()), (std::vector<int>{r2}));
}

TEST_F(Backups, DelObjDeletesTheMembersNotToBeBackedUp) {
  // Bit 0x20 decides: a (0x21) and c (0x20) carry it and are deleted, while b (0x01) does not and
  // survives.
  const int a = Obj(1, 0x21), b = Obj(2, 0x01), c = Obj(3, 0x20);
  int group = -1;
  JsObjHandle p{part, nullptr, 0};
  for (int m : {a, b, c}) {
    JsObjHandle h{m, nullptr, 0};
    // The first call finds group at -1 and starts the group; the later ones add to the group it
    // reported.
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &p, &h, &group), 0);
  }
  ASSERT_EQ(CdBackupDelObj(group), 0);
  EXPECT_EQ(Head(a), nullptr);
  EXPECT_NE(Head(b), nullptr);
  EXPECT_EQ(Head(c), nullptr);
}

TEST_F(Backups, FlagOperations) {
  struct Case {
    int op;
    uint8_t before;
    uint8_t after;
  };
  // Each row is operation, flags before, flags after. Operation 0 turns 0x80 into 0x81 but leaves
  // 0x84 alone, operation 1 keeps nothing but 0x08, and operation 6 turns 0x0A into 0x09 by
  // clearing 0x02 and setting 0x01.
  const Case cases[] = {
      {0, 0x80, 0x81}, {0, 0x81, 0x81}, {0, 0x00, 0x00}, {0, 0x84, 0x84}, {1, 0xFF, 0x08},
      {1, 0x08, 0x08}, {2, 0x01, 0x21}, {2, 0x00, 0x00}, {3, 0x21, 0x01}, {3, 0x01, 0x01},
      {4, 0x00, 0x01}, {4, 0x80, 0x80}, {4, 0x28, 0x29}, {5, 0x80, 0x81}, {6, 0x0A, 0x09},
      {6, 0x01, 0x01}, {7, 0x08, 0x19}, {7, 0x00, 0x11}, {8, 0x80, 0x40}, {8, 0x20, 0x20},
  };
  for (const Case& c : cases) {
    const int o = Obj(1, c.before);
    EXPECT_EQ(CdBackupFlag(o, c.op), 0) << c.op;
    EXPECT_EQ(Head(o)->backupFlags, c.after) << "op " << c.op << " on " << int(c.before);
  }
  const int o = Obj(1, 0x80);
  // Operations outside 0 to 8 are refused, and the flags must still be 0x80 afterwards.
  EXPECT_EQ(CdBackupFlag(o, 9), 1);
  EXPECT_EQ(CdBackupFlag(o, -1), 1);
  EXPECT_EQ(Head(o)->backupFlags, 0x80);
  EXPECT_EQ(CdBackupFlag(0, 0), 0);
}

TEST_F(Backups, FlagsReachWhatHangsFromTheObject) {
  // A plain object's first word names its one dependent.
  OmMethodSet(kPlain, kOmMethodNetMsg, [](JsObjHandle* h, JsObjMsg* msg) {
    // Passing the message on to the object in the first word makes a chain. A word of 0 ends it,
    // which is why leaf and outside are made with 0.
    const int32_t dep = static_cast<int32_t*>(h->obj->record)[0];
    return dep >= 1 ? OmNetMsgIdx(dep, msg) : 0;
  });
  const int leaf = Obj(0, 0x01), owner = Obj(leaf, 0x01), outside = Obj(0, 0x01);
  EXPECT_EQ(CdBackupFlag_NoXn(owner, 2), 0);
  // The handler is shared by the whole class number, so it is removed before the checks; the other
  // tests rely on plain objects having none.
  OmMethodSet(kPlain, kOmMethodNetMsg, static_cast<JfOmMethodFn>(nullptr));
  EXPECT_EQ(Head(owner)->backupFlags, 0x21);
  EXPECT_EQ(Head(leaf)->backupFlags, 0x21);
  EXPECT_EQ(Head(outside)->backupFlags, 0x01);
}

TEST_F(Backups, RecordVariablesAndStoredSize) {
  const int live = Obj(10), copy = Obj(20);
  const int r = Make(copy, live);
  JsObjHandle h{r, nullptr, 0};
  int32_t v = 0;
  // Variable 51 is the record's copy and 378 its live object. The write below stores 7 without
  // asking whether such an object exists.
  ASSERT_EQ(CdObjVarGet(&h, 51, &v), 0);
  EXPECT_EQ(v, copy);
  ASSERT_EQ(CdObjVarGet(&h, 378, &v), 0);
  EXPECT_EQ(v, live);
  v = 7;
  ASSERT_EQ(CdObjVarSet(&h, 378, &v), 0);
  EXPECT_EQ(Rec(r).idxMod, 7);
}

namespace {
constexpr int kDispCls = 84;  // a display class; its stand-in answers the buffer list (variable 371)
constexpr int kFaceCls = 43;  // a face, whose buffers the display keeps by bin and index
// Stands in for the display class: code -371 copies six words out of the record and 371 copies six
// words in. The seventh word lies outside the list, so the variable can neither read nor change
// it.
int DispListVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* words = static_cast<int32_t*>(h->obj->record);
  auto* v = reinterpret_cast<int32_t*>(msg->arg2);
  if (*code == -371) {
    std::copy(words, words + 6, v);
  } else if (*code == 371) {
    std::copy(v, v + 6, words);
  } else {
    *code = 0;
  }
  return 0;
}
}  // namespace

TEST_F(Backups, RestoreMergesDisplayBufferListsOfFiveEntriesOnly) {
  OmMethodSet(kDispCls, kOmMethodVar, DispListVar);
  // The lists name faces whose buffers the display keeps.
  const int f5 = Plain(kFaceCls, {0});
  const int f8 = Plain(kFaceCls, {0});
  const int f9 = Plain(kFaceCls, {0});
  const int f3 = Plain(kFaceCls, {0});
  const int vbo = JgVBODisp;
  JgVBODisp = 1;
  const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const int file = bin->id;
  for (int f : {f5, f8, f9, f3}) ASSERT_EQ(diVBOFaceDB_Create(file, f, 1, tri), 0);
  // A first word of 9 claims more entries than the lists hold.
  const int live = Plain(kDispCls, {9, f5, 6, 0, f8, f9, 777});
  // The lists are merged entry by entry: where the copy has 0 the live entry stays (f5, f9), and
  // where it names another face the copy wins (f3 over f8). The seventh word, 555, comes with the
  // copy's record.
  const int copy = Plain(kDispCls, {9, 0, 6, 0, f3, 0, 555});
  Make(copy, live);
  const int st = CdBackupRestore();
  // The handler and the display switch are put back before the status is asserted, because a
  // failing ASSERT leaves the test at once and would skip the clean-up.
  OmMethodSet(kDispCls, kOmMethodVar, static_cast<JfOmMethodFn>(nullptr));
  JgVBODisp = vbo;
  ASSERT_EQ(st, 0);
  auto* w = static_cast<int32_t*>(Head(live)->record);
  EXPECT_EQ(std::vector<int32_t>(w, w + 7), (std::vector<int32_t>{0, f5, 6, 0, f3, f9, 555}));
  const std::string name = "#" + std::to_string(file);
  for (int f : {f5, f8, f9, f3}) {
    DiVboInfo info{};
    ASSERT_EQ(DiTestVboInfo("FaceDB", name.c_str(), f, &info), 0);
    // The merged list no longer mentions f8, so its buffer is released. The other three are still
    // named and must keep theirs.
    EXPECT_EQ(info.exists, f == f8 ? 0 : 1)
        << "only the live object's own buffer where the copy has another goes: " << f;
  }
}
