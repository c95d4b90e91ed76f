// Drawing a picked object: the highlight counter and the pick list kept in
// step, the host told, the drawing state put back; the highlight list.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "OmTestAdd.h"
#include "TestTarg.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdDispMode.h"
#include "display/CdDispTrav.h"
#include "display/CdObjDisp.h"
#include "display/CdPickDisp.h"
#include "display/CdPickHiliteList.h"
#include "display/CdPickListEdit.h"
#include "display/DisplayHooks.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "pick/CdPickState.h"
#include "settings/DbPartDispSettings.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"

namespace {

constexpr int kClsPlain = 477;  // draws as it is told
constexpr int kClsSelf = 41;    // a shape: highlights itself
constexpr int kClsPart = 89;
constexpr uint32_t kEnterMethod = 24;
constexpr int kDrawMethods[] = {6, 114, 117};
constexpr uint32_t kHiListMethod = 99;
constexpr int kClasses[] = {kClsPlain, kClsSelf, kClsPart};

// What the objects saw.
struct Seen {
  int draws = 0;
  int lastOp = -1;
  int hilite = -1;
  int hiObject = -1;
  std::vector<int> hiListArgs;
};
Seen gSeen;
int Entered(JsObjHandle*, JsObjMsg*) { return 0; }
int Drawn(JsObjHandle*, JsObjMsg*) {
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  ++gSeen.draws;
  gSeen.lastOp = v->drawOp;
  gSeen.hilite = v->hilite;
  gSeen.hiObject = v->hiObject;
  return 0;
}
int gRenderSeen = -1;  // JgCdCompRender while drawn
int DrawnRender(JsObjHandle* h, JsObjMsg* m) {
  gRenderSeen = JgCdCompRender;
  return Drawn(h, m);
}
std::vector<int32_t> gMoved;  // the standard path the move was asked for
int MovePush(const JsPickPath* p) {
  gMoved.assign(p->ent, p->ent + p->count);
  return 0;
}
std::vector<int> gLimViews;  // the views whose display limits were added
int LimAdd(JsObjHandle* view) {
  gLimViews.push_back(view->idx);
  return 0;
}
int CompMode(JsObjHandle*, int* mode) {
  *mode = 3;
  return 0;
}
int HiListMsg(JsObjHandle*, JsObjMsg* m) {
  gSeen.hiListArgs.push_back(*reinterpret_cast<const int32_t*>(m->arg1));
  return 0;
}

// The host's functions, in the order they ran, with their argument.
std::vector<std::pair<int, int>> gHost;
int Host110(int a) { return gHost.push_back({110, a}), 0; }
int Host111() { return gHost.push_back({111, 0}), 0; }
int Host230(int a) { return gHost.push_back({230, a}), 0; }
int Host222(JsObjHandle* h) { return gHost.push_back({222, h->idx}), 0; }
Halvern::Tarvo::Ap::Base* Host() { return Halvern::Tarvo::Ap::Base::instance(); }
int Count(int n) {
  int c = 0;
  for (const auto& [f, a] : gHost) c += f == n ? 1 : 0;
  return c;
}

class PickDisp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    JgOm = JgOg;
    ASSERT_EQ(OmBinSetTarget("pd-part", kCdTargSlot, 1), 0);
    savedUpd = JgCdUpdPathMsg;
    JsObjMsgInit(&JgCdUpdPathMsg, kEnterMethod);
    for (int cls : kClasses) {
      OmMethodSet(cls, kEnterMethod, Entered);
      for (int m : kDrawMethods) OmMethodSet(cls, m, Drawn);
      OmMethodSet(cls, kHiListMethod, HiListMsg);
    }
    part = Add(kClsPart);
    a = Add(kClsPlain);
    b = Add(kClsPlain);
    self = Add(kClsSelf);
    targ = TestTarg("pd-part", part, kClsPart);
    JgTargObj = &targ;
    Host()->setFunction(110, &Host110);
    Host()->setFunction(111, &Host111);
    Host()->setFunction(230, &Host230);
    Host()->setFunction(222, &Host222);
    JgDispUpdOff = 0;
    // Wireframe: every highlighted draw runs its two passes.
    ASSERT_EQ(CdDispModeSet(1, 0, 2), 0);
    gSeen = Seen{};
    gHost.clear();
    CdPickListClear();
    CdPickHiListInit();
  }
  void TearDown() override {
    CdPickHiListExit();
    CdPickListClear();
    Host()->reset();
    for (int cls : kClasses) {
      for (uint32_t m : {kEnterMethod, kHiListMethod, 6u, 114u, 117u})
        OmMethodSet(cls, m, static_cast<JfOmMethodFn>(nullptr));
    }
    JgCdUpdPathMsg = savedUpd;
    JgTargObj = nullptr;
    JsObjBin* bin = JgOm->bins[kCdTargSlot];
    OmBinClose(&bin);
    JkDbExit();
  }
  int Add(int cls) {
    int32_t rec = 0;
    JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->bins[kCdTargSlot], &head, &idx), 0);
    return idx;
  }
  int Counter(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle_Bin(JgOm->bins[kCdTargSlot], &h), 0);
    return h.obj->procIdx;
  }
  static const JsPickListRec* Find(const JsPickListKey& key) {
    const auto& list = YeDbPriVars::get(nullptr).pickList;
    auto it = list.find(key);
    return it == list.end() ? nullptr : &it->second;
  }
  static JsPickPath Path(std::initializer_list<int32_t> words) {
    JsPickPath p{};
    for (int32_t w : words) p.ent[p.count++] = w;
    return p;
  }
  JsObjMsg savedUpd{};
  JsTargObj targ{};
  int part = 0, a = 0, b = 0, self = 0;
};

TEST_F(PickDisp, NothingToDrawStillRunsTheHostAndPutsTheStateBack) {
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  JgCdStdDispPpath = Path({-1, 9});
  JgCdAlignState.state = 4;
  v->hiPathCount = 1;
  v->hiPath[0] = -1;
  ASSERT_EQ(CdPickDispCol(0, nullptr, kCdPickDispPick, 0, 0, 0), 0);
  EXPECT_EQ(gHost, (std::vector<std::pair<int, int>>{{110, 6}, {111, 0}}));
  EXPECT_EQ(JgCdStdDispPpath.count, 2);
  EXPECT_EQ(JgCdStdDispPpath.ent[1], 9);
  EXPECT_EQ(JgCdAlignState.state, 4);
  EXPECT_EQ(v->hiPathCount, 1);
  EXPECT_EQ(v->hiObject, 0);
  // A path that cannot be activated ends quietly, the host still told.
  gHost.clear();
  JgTargObj = nullptr;
  const int words[2] = {-1, a};
  ASSERT_EQ(CdPickDispCol(2, words, kCdPickDispAdd, 0, 0, 0), 0);
  EXPECT_EQ(gHost, (std::vector<std::pair<int, int>>{{110, 6}, {111, 0}}));
  EXPECT_EQ(gSeen.draws, 0);
  EXPECT_EQ(JgCdStdDispPpath.ent[1], 9);
  JgTargObj = &targ;
  // Nothing at all while display updates are off.
  gHost.clear();
  JgDispUpdOff = 1;
  ASSERT_EQ(CdPickDispCol(2, words, kCdPickDispPick, 0, 0, 0), 0);
  JgDispUpdOff = 0;
  EXPECT_TRUE(gHost.empty());
  EXPECT_EQ(CdPickListCheck(2, words), 0);
}

// The counter and the pick list follow the modes.
TEST_F(PickDisp, TheCounterAndThePickListFollowTheModes) {
  const int words[2] = {-1, a};
  const struct {
    int mode;
    int counter;
    int listed;
  } steps[] = {
      {kCdPickDispPick, 99999, 1}, {kCdPickDispPick, 100000, 1}, {kCdPickDispUnpick, 99999, 0},
      {kCdPickDispUnpick, 0, 0},   {kCdPickDispAdd, 0, 1},       {kCdPickDispRemove, 0, 0},
      {kCdPickDispAdd2, 0, 1},     {kCdPickDispPick, 99999, 1},  {kCdPickDispClear, 0, 0},
  };
  for (const auto& s : steps) {
    ASSERT_EQ(CdPickDispCol(2, words, s.mode, 1, 0, 0x05A0B0C0), 0) << s.mode;
    EXPECT_EQ(Counter(a), s.counter) << s.mode;
    EXPECT_EQ(CdPickListCheck(2, words), s.listed) << s.mode;
  }
  EXPECT_EQ(gSeen.draws, 0);  // noDraw
  // The colour goes in without its top byte; the top byte is the depth flag.
  ASSERT_EQ(CdPickDispCol(2, words, kCdPickDispPick, 1, 0, 0x05A0B0C0), 0);
  const JsPickListRec* rec = Find({-2, part, a});
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->colour, 0xA0B0C0u);
  EXPECT_EQ(rec->depthFlag, 5);
  // Without words the count is the object's index.
  ASSERT_EQ(CdPickDispCol(b, nullptr, kCdPickDispPick, 1, 0, 0), 0);
  EXPECT_EQ(Counter(b), 99999);
}

TEST_F(PickDisp, EachModeDrawsItsWay) {
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  const struct {
    const char* what;
    int obj;
    int mode;
    int draws, lastOp, hilite, host230, host222;
  } cases[] = {
      {"picked: the host echoes", 0, kCdPickDispPick, 0, -1, -1, 1, 0},
      {"off the highlight list: the host echoes", 0, kCdPickDispHiListOff, 0, -1, -1, 1, 0},
      {"added: drawn highlighted", 0, kCdPickDispAdd, 2, 1, 1, 0, 1},
      {"unpicked: drawn highlighted", 0, kCdPickDispUnpick, 2, 1, 1, 0, 1},
      {"a shape unpicked: only the host", 1, kCdPickDispUnpick, 0, -1, -1, 1, 0},
      {"a shape added: drawn", 1, kCdPickDispAdd, 2, 1, 1, 0, 1},
      {"erased: drawn plainly once", 0, kCdPickDispErase, 1, 2, 0, 0, 0},
      {"another mode: highlighted", 0, 7, 2, 1, 1, 0, 0},
  };
  for (const auto& c : cases) {
    const int obj = c.obj ? self : a;
    const int words[2] = {-1, obj};
    gSeen = Seen{};
    gHost.clear();
    ASSERT_EQ(CdPickDispCol(2, words, c.mode, 0, 0, 0), 0) << c.what;
    EXPECT_EQ(gSeen.draws, c.draws) << c.what;
    if (c.draws) {
      EXPECT_EQ(gSeen.lastOp, c.lastOp) << c.what;
      EXPECT_EQ(gSeen.hilite, c.hilite) << c.what;
      EXPECT_EQ(gSeen.hiObject, obj) << c.what;
    }
    EXPECT_EQ(Count(230), c.host230) << c.what;
    EXPECT_EQ(Count(222), c.host222) << c.what;
    EXPECT_EQ(v->hilite, 0) << c.what;
    EXPECT_EQ(v->hiObject, 0) << c.what;
    EXPECT_EQ(JgCdActHighLightFlag, 0) << c.what;
    EXPECT_EQ(JgCdActHighLightLvl, 0) << c.what;
  }
  // The highlighted draw leaves the display drawing (not erasing).
  EXPECT_EQ(v->drawOp, 1);
  // No graphics (a drawing target): the lists change, nothing is drawn.
  targ.cls = kCdClsDrawing;
  gSeen = Seen{};
  const int words[2] = {-1, a};
  ASSERT_EQ(CdPickDispCol(2, words, kCdPickDispAdd, 0, 0, 0), 0);
  EXPECT_EQ(gSeen.draws, 0);
  EXPECT_EQ(CdPickListCheck(2, words), 1);
}

TEST_F(PickDisp, UnhighlightingSendsTheHighlightMessage) {
  const int words[2] = {-1, a};
  ASSERT_EQ(CdPickDispCol(2, words, kCdPickDispClear, 1, 1, 0), 0);
  EXPECT_EQ(gSeen.hiListArgs, (std::vector<int>{-1}));
  JsObjHandle h{b, nullptr, 0};
  ASSERT_EQ(OmBinSetActive(kCdTargSlot), 0);
  EXPECT_EQ(CdPickHiList(&h, 7), 0);
  EXPECT_EQ(gSeen.hiListArgs, (std::vector<int>{-1, 7}));
  EXPECT_EQ(CdPickHiList(nullptr, 7), 1);
}

// The six-argument form takes the pick-list colour of the colour
// environment and the top byte of its last argument.
TEST_F(PickDisp, TheHighlightColourComesFromTheColourEnvironment) {
  JgColorEnv.pickList = DiColor{0x11, 0x22, 0x33};
  const int words[2] = {-1, a};
  ASSERT_EQ(CdPickDisp(2, words, kCdPickDispAdd, 1, 0, 0x07FFFFFF), 0);
  const JsPickListRec* rec = Find({-2, part, a});
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->colour, 0x332211u);
  EXPECT_EQ(rec->depthFlag, 7);
}

// The highlight rules of an object drawn as picked.
TEST_F(PickDisp, AnObjectHighlightedInItsMode) {
  ASSERT_EQ(OmBinSetActive(kCdTargSlot), 0);
  JsObjHandle h{a, nullptr, 0};
  ASSERT_EQ(CdObjHi(&h, -3, 0), 0);  // as mode 3: drawn highlighted
  EXPECT_EQ(gSeen.draws, 2);
  EXPECT_EQ(gSeen.hilite, 1);
  JgDispUpdOff = 1;
  ASSERT_EQ(CdObjHi(&h, 3, 0), 0);
  JgDispUpdOff = 0;
  EXPECT_EQ(gSeen.draws, 2);
  // A marked object is skipped with skipMarked.
  ASSERT_EQ(OmBinSetActive(kCdTargSlot), 0);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  h.obj->procIdx = kCdPickHiliteMark;
  ASSERT_EQ(CdObjHi(&h, 3, 1), 0);
  EXPECT_EQ(gSeen.draws, 2);
  // A list with one index skipped.
  const int list[] = {a, b};
  gSeen = Seen{};
  ASSERT_EQ(OmBinSetActive(kCdTargSlot), 0);
  ASSERT_EQ(CdObjHiList(2, list, 4, 0, a), 0);
  EXPECT_EQ(gSeen.draws, 2);
  EXPECT_EQ(gSeen.hiObject, b);
  // Nothing while the active bin is slot 0's.
  gSeen = Seen{};
  ASSERT_EQ(OmBinSetActive(0), 0);
  JsObjHandle g{b, nullptr, 0};
  ASSERT_EQ(CdObjHi(&g, 3, 0), 0);
  EXPECT_EQ(gSeen.draws, 0);
}

TEST_F(PickDisp, TheHighlightListGrowsByEightAndSkipsNegativeLastWords) {
  std::vector<JsPickPath> paths;
  for (int k = 0; k < 9; ++k) paths.push_back(Path({-1, a}));
  paths.push_back(Path({-1, -3}));  // skipped
  ASSERT_EQ(CdPickHiListAdd(paths.data(), 8), 0);
  EXPECT_EQ(gsPickHiliteList.count, 8);
  EXPECT_EQ(gsPickHiliteList.capacity, 8);
  ASSERT_EQ(CdPickHiListAdd(paths.data() + 8, 2), 0);
  EXPECT_EQ(gsPickHiliteList.count, 9);
  EXPECT_EQ(gsPickHiliteList.capacity, 16);
  EXPECT_EQ(gSeen.draws, 9 * 2);  // each drawn highlighted in mode 50
  EXPECT_EQ(CdPickHiListAdd(nullptr, 1), 1);
  EXPECT_EQ(CdPickHiListAdd(nullptr, 0), 0);
}

TEST_F(PickDisp, AGrowthThatFailsSkipsThePath) {
  const JsPickPath p = Path({-1, a});
  JkMemTestFailAt(1);
  ASSERT_EQ(CdPickHiListAdd(&p, 1), 0);
  JkMemTestFailAt(0);
  EXPECT_EQ(gsPickHiliteList.count, 0);
  EXPECT_EQ(gsPickHiliteList.capacity, 0);
  EXPECT_EQ(gSeen.draws, 0);
}

TEST_F(PickDisp, DeletingMovesTheLastEntryInAndDrawsTheOneThatWent) {
  const JsPickPath paths[3] = {Path({-1, a}), Path({-1, b}), Path({-1, self})};
  ASSERT_EQ(CdPickHiListAdd(paths, 3), 0);
  gHost.clear();
  const JsPickPath absent = Path({-1, part});
  ASSERT_EQ(CdPickHiListDel(&absent), 0);
  EXPECT_EQ(gsPickHiliteList.count, 3);
  EXPECT_TRUE(gHost.empty());
  ASSERT_EQ(CdPickHiListDel(&paths[0]), 0);
  ASSERT_EQ(gsPickHiliteList.count, 2);
  EXPECT_EQ(gsPickHiliteList.paths[0].ent[1], self);
  EXPECT_EQ(gsPickHiliteList.paths[1].ent[1], b);
  // The path that went is the one drawn in mode 60 (the host's echo).
  EXPECT_EQ(Count(230), 1);
  EXPECT_EQ(Count(110), 1);
  // Drawn again: every entry whose last word is above 0.
  gSeen = Seen{};
  ASSERT_EQ(CdPickHiListDisp(), 0);
  EXPECT_EQ(gSeen.draws, 2 * 2);
  EXPECT_EQ(CdPickHiListDel(nullptr), 1);
}

// A component on the path brings its render mode while the display's
// component-render flag is set; an object that is no component moves the
// assembly context along its standard path.
TEST_F(PickDisp, TheComponentsAlongThePathBringTheirState) {
  const int comp = Add(kCdClsComp);
  OmMethodSet(kCdClsComp, kEnterMethod, Entered);
  for (int m : kDrawMethods) OmMethodSet(kClsPlain, m, DrawnRender);
  JgCdPickPathCalls.compGetRender = CompMode;
  JgCdPickDispCalls.ctxMovePush = MovePush;
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  v->compRender = 1;
  const int words[3] = {-1, comp, a};
  gMoved.clear();
  ASSERT_EQ(CdPickDispCol(3, words, kCdPickDispAdd, 0, 0, 0), 0);
  EXPECT_EQ(gRenderSeen, 3);
  EXPECT_EQ(JgCdCompRender, 0);
  EXPECT_EQ(gMoved, (std::vector<int32_t>{-1, comp}));
  v->compRender = 0;
  JgCdPickPathCalls = JsCdPickPathCalls{};
  JgCdPickDispCalls = JsCdPickDispCalls{};
  OmMethodSet(kCdClsComp, kEnterMethod, static_cast<JfOmMethodFn>(nullptr));
}

// On a sheet an object inside a drawing view is drawn inside the view's
// display limits, unless the view already holds picked objects.
TEST_F(PickDisp, OnASheetTheViewsLimitsAreAdded) {
  targ.cls = kCdClsSheet;
  const int view = Add(kCdClsView);
  OmMethodSet(kCdClsView, kEnterMethod, Entered);
  JgCdPickDispCalls.view3DispLimAdd = LimAdd;
  const int words[3] = {-1, view, a};
  gLimViews.clear();
  ASSERT_EQ(CdPickDispCol(3, words, kCdPickDispHiList, 0, 0, 0), 0);
  EXPECT_EQ(gLimViews, (std::vector<int>{view}));
  EXPECT_EQ(gSeen.hiObject, a);
  // Once the view counts a picked object (the add counts it before the
  // draw) its limits are not added: the pick list's draw shows the view.
  gLimViews.clear();
  ASSERT_EQ(CdPickDispCol(3, words, kCdPickDispAdd, 0, 0, 0), 0);
  EXPECT_TRUE(gLimViews.empty());
  ASSERT_EQ(CdPickDispCol(3, words, kCdPickDispHiList, 0, 0, 0), 0);
  EXPECT_TRUE(gLimViews.empty());
  JgCdPickDispCalls = JsCdPickDispCalls{};
  OmMethodSet(kCdClsView, kEnterMethod, static_cast<JfOmMethodFn>(nullptr));
}

}  // namespace
