// Setting, pushing, popping, replacing, saving and restoring the active
// target through the exported operations, over test objects that answer the
// path-update message (24) and the active message (34).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AccessFixture.h"
#include "OmTestAdd.h"
#include "access/CdPathAct.h"
#include "access/CdTargPred.h"
#include "access/CdTargSet.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmName.h"
#include "pick/JsPickPath.h"

using namespace access_test;

namespace {

constexpr int kTargCls = 485;  // answers the path-update (24) and active (34) messages
std::vector<int> gActive;      // the word of each message 34, in order

int Enter(JsObjHandle*, JsObjMsg*) { return 0; }
// Message 34 carries 1 for the object that stops being the target and 0 for the one that becomes
// it. Keeping the words in order lets a case check that the old one is told first.
int Active(JsObjHandle*, JsObjMsg* m) {
  gActive.push_back(*reinterpret_cast<const int32_t*>(m->arg1));
  return 0;
}

// Four objects of the test class live in bin "part" in slot 4, while slot 0 is active. JgTargObj
// points at the fixture's record, and the exported operations change that record in place, so the
// cases read results straight from rec. A case starts with a record that names the file but has an
// empty path.
class TargSet : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    // Objects 1 and 2 of the input bin; 2 is the target data.
    Add(kBareCls);
    Add(kBareCls);
    // The path activation needs an answer to message 24 from the objects on the path; without this
    // method, setting a target fails.
    OmMethodSet(kTargCls, 24, Enter);
    OmMethodSet(kTargCls, 34, Active);
    ASSERT_EQ(OmBinSetTarget("part", 4, 0), 0);
    targBin = doc->bins[4];
    for (int i = 0; i < 4; ++i) obj[i] = AddTo(targBin);
    ASSERT_EQ(OmBinSetActive(0), 0);
    ASSERT_EQ(CdTargObjInit(0, &rec), 0);
    // Initialising with index 0 names the active bin, so the file is changed to the bin that holds
    // the test objects.
    std::strcpy(rec.fileName, "part");
    JgTargObj = &rec;
    gActive.clear();
  }
  // Saved targets outlive a case, so leftovers are popped first, while JgTargObj still points at a
  // record to restore into. The bin is taken out of whichever slot holds it before it is closed.
  void TearDown() override {
    while (CdTargSavedDepth() > 0) CdTargObjSet("", "");
    JgTargObj = nullptr;
    OmMethodSet(kTargCls, 24, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kTargCls, 34, static_cast<JfOmMethodFn>(nullptr));
    for (int s = 1; s < 6; ++s) {
      if (doc->bins[s] == targBin) doc->bins[s] = nullptr;
    }
    OmBinClose(&targBin);
    AccessTest::TearDown();
  }
  int AddTo(JsObjBin* b) {
    VarRec r;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(kTargCls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, b, &head, &idx), 0);
    return idx;
  }
  // The used part of the path, with the marker -2 included.
  std::vector<int> Path() const { return std::vector<int>(rec.path, rec.path + rec.pathCount); }

  JsObjBin* targBin = nullptr;
  int obj[4] = {};
  JsTargObj rec{};
};

TEST_F(TargSet, InitOfNoObjectClearsTheRecordAndNamesTheActiveBin) {
  for (int index : {0, -1}) {
    JsTargObj r{};
    // The record is filled with a pattern first, so a field that the initialisation leaves alone
    // would show.
    std::memset(&r, 0x5A, sizeof(r));
    ASSERT_EQ(CdTargObjInit(index, &r), 0);
    EXPECT_EQ(r.cls, 0) << index;
    EXPECT_EQ(r.handle.idx, 0) << index;
    EXPECT_EQ(r.handle.obj, nullptr) << index;
    EXPECT_EQ(r.pathCount, 0) << index;
    EXPECT_EQ(r.path[0], 0) << index;
    EXPECT_STREQ(r.rootName, "") << index;
    EXPECT_STREQ(r.fileName, OmNameGet(doc->bins[0])) << index;
    EXPECT_EQ(std::memcmp(&r.mat, &JgIdentMat3, sizeof(JsMat3)), 0) << index;
  }
}

TEST_F(TargSet, PathOfOnlyTheMarkerNamesNoObject) {
  JsPickPath p{};
  p.count = 1;
  p.ent[0] = -2;
  // The argument is a run of words, the count followed directly by the entries, which is why the
  // address of count is passed.
  EXPECT_EQ(CdTargSet(&p.count), 0);
  EXPECT_EQ(rec.pathCount, 1);
  // The record says -1 and kCdTargNoClass for "no object", whereas CdTargIdx answers 0 for the
  // same state.
  EXPECT_EQ(rec.handle.idx, -1);
  EXPECT_EQ(rec.cls, kCdTargNoClass);
  EXPECT_EQ(CdTargIdx(), 0);
}

TEST_F(TargSet, PathToAnObjectTakesItsClass) {
  JsPickPath p{};
  p.count = 2;
  p.ent[0] = -2;
  p.ent[1] = obj[1];
  EXPECT_EQ(CdTargSet_NoMenu(&p.count), 0);
  EXPECT_EQ(rec.handle.idx, obj[1]);
  EXPECT_EQ(rec.cls, kTargCls);
  // There was no target object before, so no word 1 comes ahead of the 0.
  EXPECT_EQ(gActive, (std::vector<int>{0}));  // made active at the end
}

TEST_F(TargSet, BadPathsChangeNothing) {
  rec.pathCount = 2;
  rec.path[0] = -2;
  rec.path[1] = obj[0];
  const JsTargObj before = rec;
  JsPickPath p{};
  p.count = 2;
  // The first entry must be the marker -2. With -1 the call fails, and the record stays the same
  // byte for byte.
  p.ent[0] = -1;
  p.ent[1] = obj[1];
  EXPECT_EQ(CdTargSet(&p.count), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrTargPathMarker), 1);
  EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0);
  // A count beyond the 200 entries.
  std::vector<int32_t> big(202, -2);
  // The buffer holds the count and 201 entries, 202 words in all, so the refusal comes from the
  // limit of 200 and not from a short buffer.
  big[0] = 201;
  EXPECT_EQ(CdTargSet(big.data()), 1);
  EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0);
  // A file that may not be edited: 0, untouched.
  targBin->editable = 0;
  p.ent[0] = -2;
  EXPECT_EQ(CdTargSet(&p.count), 0);
  targBin->editable = 1;
  EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0);
}

TEST_F(TargSet, PushOnEmptyThenPopEmpties) {
  JsObjHandle h{obj[2], nullptr, 0};
  // On an empty path the push puts the marker first, then the component, then the object, which
  // makes three entries.
  EXPECT_EQ(CdTargPush_Comp(&h, obj[0]), 0);
  EXPECT_EQ(Path(), (std::vector<int>{-2, obj[0], obj[2]}));
  EXPECT_EQ(rec.handle.idx, obj[2]);
  EXPECT_EQ(rec.cls, kTargCls);
  EXPECT_EQ(CdTargPop(), 0);
  EXPECT_EQ(Path(), (std::vector<int>{-2, obj[0]}));
  EXPECT_EQ(rec.handle.idx, obj[0]);
  // Removing the last object takes the marker along: the count goes from 2 to 0, not to 1. The
  // next pop finds nothing and fails.
  EXPECT_EQ(CdTargPop(), 0);
  EXPECT_EQ(rec.pathCount, 0);
  EXPECT_EQ(rec.handle.idx, -1);
  EXPECT_EQ(rec.cls, kCdTargNoClass);
  EXPECT_EQ(CdTargPop(), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrTargNothing), 1);
}

TEST_F(TargSet, PopWithComponentRemovesTwoLevels) {
  JsObjHandle a{obj[1], nullptr, 0};
  JsObjHandle b{obj[3], nullptr, 0};
  ASSERT_EQ(CdTargPush(&a), 0);
  ASSERT_EQ(CdTargPush_Comp(&b, obj[2]), 0);
  EXPECT_EQ(Path(), (std::vector<int>{-2, obj[1], obj[2], obj[3]}));
  // The argument 1 removes the object and the component it was pushed with, so four entries become
  // two and obj[1] is the target again.
  EXPECT_EQ(CdTargPop_Comp(1), 0);
  EXPECT_EQ(Path(), (std::vector<int>{-2, obj[1]}));
  EXPECT_EQ(rec.handle.idx, obj[1]);
}

TEST_F(TargSet, PushRefusedWhenThePathIsFull) {
  // 200 entries, the marker among them, are the most a path holds. The refused push leaves the
  // count alone.
  rec.pathCount = 200;
  rec.path[0] = -2;
  for (int i = 1; i < 200; ++i) rec.path[i] = obj[0];
  JsObjHandle h{obj[1], nullptr, 0};
  EXPECT_EQ(CdTargPush(&h), 1);
  EXPECT_EQ(rec.pathCount, 200);
}

TEST_F(TargSet, EqualRecordChangesNothing) {
  rec.pathCount = 2;
  rec.path[0] = -2;
  rec.path[1] = obj[1];
  rec.handle = {obj[1], nullptr, 0};
  rec.cls = kTargCls;
  JsTargObj same = rec;
  JsTargObj kept{};
  // The previous record is handed back even when nothing changes, but no message 34 is sent for an
  // equal one.
  EXPECT_EQ(CdTargObjAct(&same, &kept), 0);
  EXPECT_EQ(std::memcmp(&kept, &rec, sizeof(rec)), 0);
  EXPECT_TRUE(gActive.empty());
  JsTargObj other = rec;
  other.path[1] = obj[2];
  other.handle = {obj[2], nullptr, 0};
  EXPECT_EQ(CdTargObjAct(&other, nullptr), 0);
  EXPECT_EQ(rec.handle.idx, obj[2]);
  EXPECT_EQ(gActive, (std::vector<int>{1, 0}));  // the old made not active, the new active
  JgTargObj = nullptr;
  EXPECT_EQ(CdTargObjAct(&other, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrTargNothing), 1);
}

TEST_F(TargSet, SixteenNestedTargetsThenFullThenNone) {
  ASSERT_EQ(OmBinSetActive(4), 0);
  // The root is added to the active bin, so slot 4 is made active around this call and slot 0
  // again after it.
  ASSERT_EQ(OmRootAdd("Root", obj[0]), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  // A call with names saves the present target and moves to the named root; a call with two empty
  // strings brings the last saved one back. Sixteen fit, so the 17th is refused, and after sixteen
  // restores a further one has nothing to take.
  for (int i = 0; i < kCdTargSaveMax; ++i) EXPECT_EQ(CdTargObjSet("part", "Root"), 0) << i;
  EXPECT_EQ(CdTargSavedDepth(), 16);
  EXPECT_EQ(rec.handle.idx, obj[0]);
  EXPECT_EQ(CdTargObjSet("part", "Root"), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrTargSaveFull), 1);
  for (int i = 0; i < kCdTargSaveMax; ++i) EXPECT_EQ(CdTargObjSet("", ""), 0) << i;
  EXPECT_EQ(rec.pathCount, 0);  // the first target is back
  EXPECT_EQ(CdTargObjSet("", ""), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrTargSaveNone), 1);
}

TEST_F(TargSet, FailedNestedTargetKeepsTheRecord) {
  rec.pathCount = 2;
  rec.path[0] = -2;
  rec.path[1] = obj[1];
  const JsTargObj before = rec;
  EXPECT_EQ(CdTargObjSet("part", "NoSuchRoot"), 1);
  // A failed call gives its saved place back, so the depth is 0 again and no restore is owed for
  // it.
  EXPECT_EQ(CdTargSavedDepth(), 0);
  EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0);
  // The root is found and the record re-initialised, then the update fails
  // (the root does not take the update-path message): the kept record is put
  // back.
  ASSERT_EQ(OmBinSetActive(4), 0);
  ASSERT_EQ(OmRootAdd("Root", obj[3]), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  // The path-update message is shared by the process, so it is kept here and put back after the
  // call.
  const JsObjMsg savedUpd = JgCdUpdPathMsg;
  JsObjMsgInit(&JgCdUpdPathMsg, 24);
  // Without method 24 the root is still found but the path activation fails, which happens after
  // the record has already been changed.
  OmMethodSet(kTargCls, 24, static_cast<JfOmMethodFn>(nullptr));
  EXPECT_EQ(CdTargObjSet("part", "Root"), 1);
  JgCdUpdPathMsg = savedUpd;
  EXPECT_EQ(CdTargSavedDepth(), 0);
  EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0);
}

TEST_F(TargSet, ActivationNeedsAnObjectOrAFile) {
  EXPECT_EQ(CdTargAct(), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoTarget), 1);
  // Fails without logging: the count of kDbErrNoTarget at the end is 2, one from CdTargAct and one
  // from CdTargActivate2.
  EXPECT_EQ(CdTargBin_NoErr(), 1);
  // The file name alone is enough here, and slot 4 is left active.
  EXPECT_EQ(CdTargFile(), 0);
  EXPECT_EQ(doc->activeSlot, 4);
  rec.fileName[0] = '\0';
  EXPECT_EQ(CdTargFile(), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrTargNoFile), 1);
  EXPECT_EQ(CdTargUpdate(), 0);  // no file: nothing to do
  // Clears the global pointer itself, not just the record, so the calls after it run without a
  // target.
  EXPECT_EQ(CdTargZero(), 0);
  EXPECT_EQ(JgTargObj, nullptr);
  EXPECT_EQ(CdTargXform(), 0);
  EXPECT_EQ(CdTargActivate2(), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoTarget), 2);
}

}  // namespace

namespace {

// CdTargEdit is given the address of file alone and finds the root name 256 bytes further on, so
// the order and the sizes of these two arrays matter.
struct EditNames {
  char file[256] = "";
  char root[256] = "";
};

TEST_F(TargSet, EditTargetsTheNamedRoot) {
  ASSERT_EQ(OmBinSetActive(4), 0);
  ASSERT_EQ(OmRootAdd("Root", obj[2]), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  EditNames n;
  std::strcpy(n.file, "part");
  std::strcpy(n.root, "Root");
  EXPECT_EQ(CdTargEdit(n.file), 0);
  EXPECT_EQ(Path(), (std::vector<int>{-2, obj[2]}));
  EXPECT_EQ(rec.handle.idx, obj[2]);
  EXPECT_EQ(rec.cls, kTargCls);
  EXPECT_STREQ(rec.rootName, "Root");
  EXPECT_STREQ(rec.fileName, "part");
  // Editing also marks the bin as in session and leaves its slot active, unlike look-ups that put
  // the slot back.
  EXPECT_EQ(doc->bins[4]->inSession, 1);
  EXPECT_EQ(doc->activeSlot, 4);
}

TEST_F(TargSet, EditRefusesAnEmptyOrStarredRoot) {
  for (const char* root : {"", "*Root"}) {
    // The log is cleared in each round, so a count of 1 belongs to the root name being tried.
    JkErrTestClear();
    EditNames n;
    std::strcpy(n.file, "part");
    std::strcpy(n.root, root);
    const JsTargObj before = rec;
    EXPECT_EQ(CdTargEdit(n.file), 1) << root;
    EXPECT_EQ(DbLoggedCount(kDbErrTargRootName), 1) << root;
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0);
  }
  EditNames n;
  std::strcpy(n.file, "part");
  std::strcpy(n.root, "NoSuchRoot");
  EXPECT_EQ(CdTargEdit(n.file), 1);
}

}  // namespace

namespace {

TEST_F(TargSet, ValidNeedsAProjectAndATargetObject) {
  // Without a project the answer is 0 and nothing is logged. With a project but no target object
  // it is 0 again, this time with kDbErrNoTarget.
  OmPrjClose();
  EXPECT_EQ(CdTargValid(), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoTarget), 0);  // no project: silent
  ASSERT_EQ(OmPrjOpen("/"), 0);
  EXPECT_EQ(CdTargValid(), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoTarget), 1);
  JsObjHandle h{obj[1], nullptr, 0};
  ASSERT_EQ(CdTargPush(&h), 0);
  EXPECT_EQ(CdTargValid(), 1);
  OmPrjClose();
}

TEST_F(TargSet, Check2DActivatesAndTestsTheClass) {
  JsObjHandle h{obj[1], nullptr, 0};
  ASSERT_EQ(CdTargPush(&h), 0);
  EXPECT_EQ(CdTargCheck2D(), 1);  // a test class is neither sketch nor sheet
  EXPECT_EQ(DbLoggedCount(kDbErrTargetNotSketchOrSheet), 1);
  // The object is still of class 485; changing the record alone makes the check pass, so it goes
  // by the recorded class. The target's slot stays active afterwards.
  rec.cls = 70;
  EXPECT_EQ(CdTargCheck2D(), 0);
  EXPECT_EQ(doc->activeSlot, 4);
  JsObjHandle root{};
  EXPECT_EQ(CdTargRootObj(&root), 0);
  // The path has one level below the marker, so the root object and the target are the same.
  EXPECT_EQ(root.idx, obj[1]);
}

}  // namespace
