// The pick echo group of the document's global bin.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OmTestAdd.h"
#include "base/ApBase.h"
#include "core/JkMem.h"
#include "display/CdPickEcho.h"
#include "display/CdPickHiliteList.h"
#include "display/DisplayHooks.h"
#include "display/CdPickListEdit.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"

namespace {

// One class is enough for the group's members, because the tests install their own handlers for
// messages 6 and 25 on it and take them off before they end.
constexpr int kCls = 477;
// Holds the index of the echo group's head, where 0 means that no group exists.
int gGroup = 0;
// Gives out the address and not the value, so the code under test can store a new group's index
// here and set it back to 0.
int* EchoPlace() { return &gGroup; }
Halvern::Tarvo::Ap::Base* Host() { return Halvern::Tarvo::Ap::Base::instance(); }

// The fixture plays the host: function 91 hands out the place of the group's index. CdPickEchoAdd
// fills that place on the first add, later adds reuse it, and CdPickEchoClear zeroes it.
class PickEcho : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    JgOm = JgOg;
    gGroup = 0;
    Host()->setFunction(91, &EchoPlace);
  }
  // The host singleton outlives a test, so its function is taken back before the document data
  // goes.
  void TearDown() override {
    Host()->reset();
    JkDbExit();
  }
  // Objects go into bin 0, the same bin in which Members() looks the group up.
  static int Add() {
    int32_t rec = 0;
    JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(static_cast<uint16_t>(kCls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->bins[0], &head, &idx), 0);
    return idx;
  }
  // The list call hands over an array that the caller must release with JkMemFree. The members are
  // therefore copied into a vector first.
  static std::vector<int> Members() {
    int count = 0;
    int* m = nullptr;
    EXPECT_EQ(OmDocGrpList(JgOm, JgOm->bins[0], gGroup, &count, &m), 0);
    std::vector<int> out(m, m + count);
    JkMemFree(&m);
    return out;
  }
};

TEST_F(PickEcho, TheGroupIsMadeOnceAndClearedWithItsPicks) {
  ASSERT_EQ(CdPickEchoGet(), &gGroup);
  const int a = Add(), b = Add();
  // Slot and undo switch are noted before the first add. Making the group may change them on the
  // way, but both must read the same afterwards.
  const int slot = JgOm->activeSlot;
  const int undo = JgOm->undoOn;
  ASSERT_EQ(CdPickEchoAdd(a), 0);
  const int group = gGroup;
  EXPECT_GT(group, 0);
  ASSERT_EQ(CdPickEchoAdd(b), 0);
  EXPECT_EQ(gGroup, group) << "made once";
  EXPECT_EQ(Members(), (std::vector<int>{group, a, b})) << "the head leads its ring";
  EXPECT_EQ(JgOm->activeSlot, slot);
  EXPECT_EQ(JgOm->undoOn, undo);
  // Picked echo objects leave the pick list with the group.
  const int pa[2] = {-5, a};
  // The head is listed as picked too, to show that clearing drops the picks of the members (a) and
  // leaves the pick of the head itself.
  const int ph[2] = {-5, group};
  ASSERT_EQ(CdPickListAdd(2, pa, kCls, 1, 0), 0);
  ASSERT_EQ(CdPickListAdd(2, ph, kCls, 1, 0), 0);
  ASSERT_EQ(CdPickListCheck(2, pa), 1);
  ASSERT_EQ(CdPickEchoClear(), 0);
  EXPECT_EQ(gGroup, 0);
  EXPECT_EQ(CdPickListCheck(2, pa), 0);
  EXPECT_EQ(CdPickListCheck(2, ph), 1) << "the head is no echo object";
  EXPECT_EQ(CdPickEchoClear(), 0) << "no group: nothing to do";
  // Without the host's place nothing is made.
  Host()->reset();
  EXPECT_EQ(CdPickEchoGet(), nullptr);
  EXPECT_EQ(CdPickEchoAdd(a), 1);
  EXPECT_EQ(CdPickEchoClear(), 1);
  // The head's entry survived the clear above, so the list is emptied by hand here.
  CdPickListClear();
}

std::vector<int> gSeen;
int gFailAt = -1;
// Notes the order of the visits and answers 7 for the object in gFailAt, a value distinct enough
// to recognise when it comes back as the status of the whole walk.
int Seen(JsObjHandle* h, JsObjMsg* msg) {
  gSeen.push_back(h->idx);
  EXPECT_EQ(msg->method, 6u);
  return h->idx == gFailAt ? 7 : 0;
}

TEST_F(PickEcho, TheDisplaySkipsEchoObjectsHighlightedAsRoots) {
  EXPECT_EQ(CdPickEchoDisp(), 0) << "no group: nothing to draw";
  const int a = Add(), b = Add(), c = Add();
  ASSERT_EQ(CdPickEchoAdd(a), 0);
  ASSERT_EQ(CdPickEchoAdd(b), 0);
  ASSERT_EQ(CdPickEchoAdd(c), 0);
  ASSERT_EQ(OmMethodSet(kCls, 6, &Seen), 0);
  // b is highlighted as a root entry; c only as a target entry.
  CdPickHiListInit();
  // The highlight list borrows this vector's memory: its pointer, capacity and count are set by
  // hand. The vector must not grow or go away before CdPickHiListInit drops the pointer.
  std::vector<JsPickPath> paths(2);
  paths[0].count = 2;
  paths[0].ent[0] = -5;
  paths[0].ent[1] = b;
  paths[1].count = 2;
  paths[1].ent[0] = -1;
  paths[1].ent[1] = c;
  gsPickHiliteList.paths = paths.data();
  gsPickHiliteList.capacity = 2;
  gsPickHiliteList.count = 2;
  // The first argument picks the kind of entry: 1 matches paths that start with -5, 0 those that
  // start with -1. So b is found only with 1 and c only with 0.
  EXPECT_EQ(CdPickHiListFind(1, b), 1);
  EXPECT_EQ(CdPickHiListFind(0, b), 0);
  EXPECT_EQ(CdPickHiListFind(0, c), 1);
  EXPECT_EQ(CdPickHiListFind(1, a), 0);
  const int slot = JgOm->activeSlot;
  gSeen.clear();
  gFailAt = -1;
  EXPECT_EQ(CdPickEchoDisp(), 0);
  EXPECT_EQ(gSeen, (std::vector<int>{a, c}));
  EXPECT_EQ(JgOm->activeSlot, slot);
  // The first failure stops the walk and comes back.
  gSeen.clear();
  gFailAt = a;
  EXPECT_EQ(CdPickEchoDispMsg(6), 7);
  EXPECT_EQ(gSeen, (std::vector<int>{a}));
  CdPickHiListInit();  // the array is the test's
  EXPECT_EQ(CdPickHiListFind(1, b), 0);
  OmMethodSet(kCls, 6, static_cast<JfOmMethodFn>(nullptr));
  ASSERT_EQ(CdPickEchoClear(), 0);
  Host()->reset();
  EXPECT_EQ(CdPickEchoDisp(), 1) << "without the host's place";
}

int gPickFail = -1;
int gPathSeen = 0;
// Nothing resets the path between members: with a and b in the group, a sees [-5] (count 1 = 1 + 0
// seen) and b sees [-5, a] (count 2 = 1 + 1). A mismatch drops gPathSeen to -100, from where it
// cannot climb back to the expected count.
int Picked(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  // The pass starts from [-5]; each member adds itself to what it sees.
  gPathSeen = rec->path.count == 1 + static_cast<int>(gSeen.size()) && rec->path.ent[0] == -5 ? gPathSeen + 1 : -100;
  gSeen.push_back(h->idx);
  rec->path.ent[rec->path.count++] = h->idx;
  // The failure is answered after the index was appended, which is why the failing case ends with
  // the path {-5, a}.
  return h->idx == gPickFail ? 5 : 0;
}
int AnyTest(JsObjHandle*, void*) { return 0; }
// FtrOwn and FtrEcho do the same and are told apart by address alone: the first is the method
// installed on class 48, the second the one offered through the hook.
int FtrOwn(JsObjHandle*, JsObjMsg*) { return 0; }
int FtrEcho(JsObjHandle*, JsObjMsg*) { return 0; }

TEST_F(PickEcho, ThePickAsksTheGroupOnlyForAnEchoPickWithATest) {
  const int a = Add(), b = Add();
  ASSERT_EQ(CdPickEchoAdd(a), 0);
  ASSERT_EQ(CdPickEchoAdd(b), 0);
  ASSERT_EQ(OmMethodSet(kCls, 25, &Picked), 0);
  ASSERT_EQ(OmMethodSet(48, 25, &FtrOwn), 0);
  JgCdPickEchoCalls.ftrPick = &FtrEcho;
  auto rec = std::make_unique<JsPickRec>();
  rec->path.count = 2;
  rec->path.ent[0] = -1;
  rec->path.ent[1] = 9;
  JsObjMsg m;
  JsObjMsgInit(&m, 25);
  // The message carries the record as an integer, and Picked casts it back. The record has to live
  // as long as the message is in use.
  m.arg1 = reinterpret_cast<uintptr_t>(rec.get());
  struct Case {
    uint8_t echo;
    bool test;
    int failAt;
    int status;
    std::vector<int> seen;
    std::vector<int> path;  // the picked path after
  };
  // Either the echo byte or the test function missing means that no member is asked. With both,
  // the members run in order and the old path {-1, 9} returns. A member that fails stops the pass
  // with its status 5, and the path stays as that member left it.
  const Case cases[] = {
      {0, true, -1, 0, {}, {-1, 9}},
      {1, false, -1, 0, {}, {-1, 9}},
      {1, true, -1, 0, {a, b}, {-1, 9}},
      {1, true, a, 5, {a}, {-5, a}},
  };
  const int slot = JgOm->activeSlot;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failAt);
    rec->path.count = 2;
    rec->path.ent[0] = -1;
    rec->path.ent[1] = 9;
    rec->echo = c.echo;
    rec->test = c.test ? &AnyTest : nullptr;
    gSeen.clear();
    gPathSeen = 0;
    gPickFail = c.failAt;
    EXPECT_EQ(CdPickEchoPick(&m), c.status);
    EXPECT_EQ(gSeen, c.seen);
    EXPECT_EQ(gPathSeen, static_cast<int>(c.seen.size())) << "each member sees the path [-5]";
    EXPECT_EQ(std::vector<int>(rec->path.ent, rec->path.ent + rec->path.count), c.path);
    EXPECT_EQ(JgOm->activeSlot, slot);
    JfOmMethodFn ftr = nullptr;
    EXPECT_EQ(OmMethodGet(48, 25, &ftr), 0);
    EXPECT_EQ(ftr, &FtrOwn) << "the features' own method is back";
  }
  EXPECT_EQ(CdPickEchoPick(nullptr), 1);
  // The hook and the method table are global, so what this test installed is removed before the
  // group is cleared.
  JgCdPickEchoCalls.ftrPick = nullptr;
  OmMethodSet(48, 25, static_cast<JfOmMethodFn>(nullptr));
  OmMethodSet(kCls, 25, static_cast<JfOmMethodFn>(nullptr));
  ASSERT_EQ(CdPickEchoClear(), 0);
}

}  // namespace
