// The view pick traversal: what stops it and leaves everything as it was,
// the path each pick mode starts, the object the pick message reaches, the
// target hidden for a mode-3 pass and the state put back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "OmTestAdd.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "base/ApBase.h"
#include "core/JkEsc.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispTest.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"

namespace {

constexpr int kCls = 475;
constexpr int kEnter = 24;

struct Seen {
  int idx;
  std::vector<int> path;  // the picked path when the message came
  int active;             // JgPickIsActive then
};
std::vector<Seen> gSeen;
int Pick(JsObjHandle* h, JsObjMsg* m) {
  const auto* rec = reinterpret_cast<const JsPickRec*>(m->arg1);
  gSeen.push_back({h->idx, std::vector<int>(rec->path.ent, rec->path.ent + rec->path.count), JgPickIsActive});
  return 0;
}
int Enter(JsObjHandle*, JsObjMsg*) { return 0; }
// The general attribute messages to the target: direction, byte 56, byte 73.
std::vector<std::vector<int>> gGenAt;
uint8_t gMode = 7;
int GenAt(JsObjHandle*, JsObjMsg* m) {
  auto* at = reinterpret_cast<JsObjGenAt*>(m->arg1);
  auto* b = reinterpret_cast<uint8_t*>(at);
  if (at->dir == kJsObjGenAtRead) b[56] = gMode;
  gGenAt.push_back({static_cast<int>(at->dir), b[56], b[73]});
  return 0;
}

class PickTrav : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    JgOm = JgOg;
    DiTestReset();
    JkErrTestClear();
    saved = JgCdUpdPathMsg;
    JsObjMsgInit(&JgCdUpdPathMsg, kEnter);
    OmMethodSet(kCls, 25, Pick);
    OmMethodSet(kCls, kEnter, Enter);
    OmMethodSet(kCls, 35, GenAt);
    ASSERT_EQ(OmBinSetTarget("pt-part", 4, 1), 0);
    for (int& i : objs) i = Add();
    const int words[] = {-2, objs[0], objs[1], objs[2]};
    std::memcpy(targ.path, words, sizeof words);
    targ.pathCount = 4;
    std::strcpy(targ.fileName, "pt-part");
    targ.cls = 89;
    targ.handle = {objs[2], nullptr, 0};
    JgTargObj = &targ;
    gSeen.clear();
    gGenAt.clear();
    JgPickStd = JsPickRec{};
  }
  void TearDown() override {
    for (int m : {25, kEnter, 35}) OmMethodSet(kCls, m, static_cast<JfOmMethodFn>(nullptr));
    JgCdUpdPathMsg = saved;
    JgInLowLevelEscape = 0;
    JgTargObj = nullptr;
    JgPickStd = JsPickRec{};
    JsObjBin* bin = JgOm->bins[1];
    if (bin && bin != JgOm->bins[4]) OmBinClose(&bin);
    JkDbExit();
    DiTestReset();
  }
  static int Add() {
    int32_t rec = 0;
    JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(static_cast<uint16_t>(kCls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
    return idx;
  }
  JsObjMsg saved{};
  JsTargObj targ{};
  int objs[3] = {};
};

TEST_F(PickTrav, AViewOutOfRangeOrALowLevelEscapePicksNothing) {
  JgPickStd.mode = 1;
  JgPickStd.hitCount = 3;
  const int slot = JgOm->activeSlot;
  EXPECT_EQ(CdPickTravVu(kJgCdVuMax, 0, &JgPickStd), 0);
  EXPECT_EQ(JgPickStd.hitCount, 3) << "the record is left";
  EXPECT_EQ(JgPickIsActive, 0);
  EXPECT_EQ(JgOm->activeSlot, slot);
  JgInLowLevelEscape = 1;
  EXPECT_EQ(CdPickTravVu(0, 0, &JgPickStd), 0);
  EXPECT_TRUE(gSeen.empty());
  JgInLowLevelEscape = 0;
  EXPECT_EQ(CdPickTravVu(0, 0, &JgPickStd), 0);
  ASSERT_EQ(gSeen.size(), 1u) << "the next pick runs";
  EXPECT_EQ(JgPickStd.hitCount, 0);
}

TEST_F(PickTrav, EachModeStartsItsPath) {
  YeDbPriVars::get(JgOm).pickDepth[1] = 3;
  const struct {
    int mode, view;
    int object;
    std::vector<int> path;
  } cases[] = {
      // Mode 1: the whole path; the last word is picked in.
      {1, 0, objs[2], {-1}},
      // Mode 2 in a view of depth 3: the first two words activated, the
      // picked path -2 and the words between.
      {2, 1, objs[1], {-2, objs[0]}},
      // Mode 2 without a depth: to the path's first object.
      {2, 0, objs[0], {-2}},
  };
  for (const auto& c : cases) {
    gSeen.clear();
    JgPickStd = JsPickRec{};
    JgPickStd.mode = c.mode;
    EXPECT_EQ(CdPickTravVu(c.view, 0, &JgPickStd), 0);
    ASSERT_EQ(gSeen.size(), 1u) << c.mode << " " << c.view;
    EXPECT_EQ(gSeen[0].idx, c.object) << c.mode << " " << c.view;
    EXPECT_EQ(gSeen[0].path, c.path) << c.mode << " " << c.view;
    EXPECT_EQ(gSeen[0].active, 1);
    EXPECT_EQ(JgPickIsActive, 0) << "put back";
    EXPECT_EQ(JgPickStd.ftrDepth, -1);
  }
  // Another mode picks nothing.
  gSeen.clear();
  JgPickStd.mode = 4;
  EXPECT_EQ(CdPickTravVu(0, 0, &JgPickStd), 0);
  EXPECT_TRUE(gSeen.empty());
}

TEST_F(PickTrav, ModeThreeHidesTheTargetForThePass) {
  gMode = 7;
  JgPickStd.mode = 3;
  EXPECT_EQ(CdPickTravVu(0, 0, &JgPickStd), 0);
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].path, (std::vector<int>{-3}));
  // Read, hidden (255, flag 1), then at the end the old byte written back.
  const std::vector<std::vector<int>> want{{0, 7, 0}, {1, 255, 1}, {1, 7, 1}};
  EXPECT_EQ(gGenAt, want);
  // A path no longer than its view's depth picks nothing and sends nothing.
  gSeen.clear();
  gGenAt.clear();
  YeDbPriVars::get(JgOm).pickDepth[0] = 4;
  EXPECT_EQ(CdPickTravVu(0, 0, &JgPickStd), 0);
  EXPECT_TRUE(gSeen.empty());
  EXPECT_TRUE(gGenAt.empty());
}

int gHookAnswer = 0;
std::vector<int> gHooks;
int Hook223(JsObjMsg* m, int arg) { return gHooks.push_back(static_cast<int>(m->method) * 10 + arg), gHookAnswer; }
int Hook224(JsObjMsg*, int st) { return gHooks.push_back(224 + st), 0; }

TEST_F(PickTrav, TheHostsPickHookMayTakeThePass) {
  Halvern::Tarvo::Ap::Base* host = Halvern::Tarvo::Ap::Base::instance();
  host->setFunction(223, &Hook223);
  host->setFunction(224, &Hook224);
  JgPickStd.mode = 1;
  for (int answer : {0, 1}) {
    gHookAnswer = answer;
    gHooks.clear();
    gSeen.clear();
    EXPECT_EQ(CdPickTravVu(0, 0, &JgPickStd), 0);
    EXPECT_EQ(gSeen.size(), answer ? 0u : 1u) << answer;
    EXPECT_EQ(gHooks, (std::vector<int>{250, 224 + answer})) << answer;
  }
  host->reset();
}

}  // namespace
