// The pick echo group of the document's global bin.
#include <gtest/gtest.h>

#include <vector>

#include "OmTestAdd.h"
#include "base/ApBase.h"
#include "core/JkMem.h"
#include "display/CdPickEcho.h"
#include "display/CdPickHiliteList.h"
#include "display/CdPickListEdit.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"

namespace {

constexpr int kCls = 477;
int gGroup = 0;
int* EchoPlace() { return &gGroup; }
Halvern::Tarvo::Ap::Base* Host() { return Halvern::Tarvo::Ap::Base::instance(); }

class PickEcho : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    JgOm = JgOg;
    gGroup = 0;
    Host()->setFunction(91, &EchoPlace);
  }
  void TearDown() override {
    Host()->reset();
    JkDbExit();
  }
  static int Add() {
    int32_t rec = 0;
    JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(static_cast<uint16_t>(kCls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->bins[0], &head, &idx), 0);
    return idx;
  }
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
  CdPickListClear();
}

std::vector<int> gSeen;
int gFailAt = -1;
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

}  // namespace
