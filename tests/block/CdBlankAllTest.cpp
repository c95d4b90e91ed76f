// Blank requests over the active target: the request's filter and mode,
// its undo step by layer, the redraw bracket and the switches put back on
// every way out; the walks by target class; a sketch's dimensions.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "block/BlockHooks.h"
#include "block/CdBlank.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "display/CdDispTrav.h"
#include "display/CdDraw.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "pick/CdFilt.h"
#include "pick/CdLayer.h"

namespace {

constexpr int kTarg = 479;  // a target of no listed class: the request goes to its net
constexpr int kPart = 89;
constexpr int kSheet = 90;

// What the target's blank handler saw.
struct Seen {
  int calls = 0;
  int mode = 0;       // the filter's mode byte, as signed
  int layerCode = 0;  // the filter's first code
  int layer = 0;
  int32_t undoOn = -1;  // the recording switch during the walk
  int noUnblank = -1;   // JgNoUnblank
  int updOff = -1;      // JgDispUpdOff
  int whole = -1;       // JgCdBlankWholeSheet
  int escDepth = -1;    // open escape scopes
};
Seen gSeen;
int gAnswer = 0;          // the walk's answer
bool gVisChange = false;  // the walk reports an assembly's visibility changed
int Blank65(JsObjHandle*, JsObjMsg* m) {
  const auto* f = reinterpret_cast<const JsObjFilt*>(m->arg1);
  ++gSeen.calls;
  gSeen.mode = static_cast<int8_t>(f->nameNoCase);
  gSeen.layerCode = f->codes[0];
  gSeen.layer = f->layer;
  gSeen.undoOn = JgOm->undoOn;
  gSeen.noUnblank = JgNoUnblank;
  gSeen.updOff = JgDispUpdOff;
  gSeen.whole = JgCdBlankWholeSheet;
  gSeen.escDepth = JkEscTestDepth();
  if (gVisChange) JgAsmVisChanged = 1;
  return gAnswer;
}
int Entered(JsObjHandle*, JsObjMsg*) { return 0; }
std::vector<int> gApp163;
int App163(int v) { return gApp163.push_back(v), 0; }
int gPartWalks = 0, gPartMode = 0;
int PartWalk(JsObjHandle*, JsObjMsg* m, int mode) {
  ++gPartWalks;
  gPartMode = mode;
  return Blank65(nullptr, m);
}
int gRebuilds = 0;
int Rebuild(JsObjBin*, JsObjHandle*) { return ++gRebuilds, 0; }

class BlankAll : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    ASSERT_EQ(OmBinSetTarget("model", 4, 0), 0);
    doc->activeBin = doc->bins[4];
    for (int cls : {kTarg, kPart, kSheet}) {
      OmMethodSet(cls, kOmMethodBlank, Blank65);
      OmMethodSet(cls, 24, Entered);
    }
    savedUpd = JgCdUpdPathMsg;
    JsObjMsgInit(&JgCdUpdPathMsg, 24);
    Halvern::Tarvo::Ap::Base::instance()->setFunction(163, &App163);
    savedCalls = JgCdBlankCalls;
    JgCdBlankCalls = JsCdBlankCalls{PartWalk, nullptr, Rebuild};
    gSeen = Seen{};
    gAnswer = gPartWalks = gPartMode = gRebuilds = 0;
    gVisChange = false;
    gApp163.clear();
    JgDispUpdOff = 0;
    JgCdLogDispOp = 0;
    JgCdPlayAuto = 0;
    JgCdBlankWholeSheet = 0;
  }
  void TearDown() override {
    for (int cls : {kTarg, kPart, kSheet})
      for (int m : {kOmMethodBlank, 24}) OmMethodSet(cls, m, static_cast<JfOmMethodFn>(nullptr));
    int shown = 1;
    CdLayerFrozenVisible(12, -1, nullptr, &shown);
    JgCdUpdPathMsg = savedUpd;
    JgCdBlankCalls = savedCalls;
    Halvern::Tarvo::Ap::Base::instance()->reset();
    JgTargObj = nullptr;
    JgDispUpdOff = 0;
    JgCdLogDispOp = 0;
    JsObjBin* b = doc->bins[4];
    doc->bins[4] = nullptr;
    doc->activeBin = doc->bins[0];
    OmBinClose(&b);
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  int Target(int cls) {
    int32_t body[2] = {0, 0};
    JsOmAddHead head = TestAddHead(body, sizeof body, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    targ = JsTargObj{};
    targ.cls = static_cast<uint16_t>(cls);
    targ.handle = {idx, nullptr, 0};
    targ.path[0] = -2;
    targ.path[1] = idx;
    targ.pathCount = 2;
    std::snprintf(targ.fileName, sizeof targ.fileName, "model");
    targ.mat = JgIdentMat3;
    targ.inv = JgIdentMat3;
    JgTargObj = &targ;
    return idx;
  }
  // The undo codes recorded since pos.
  static std::vector<int> Codes(int pos) {
    int n = 0;
    int codes[16] = {};
    EXPECT_EQ(OmXnOpCodes(pos, &n, codes, 16), 0);
    return std::vector<int>(codes, codes + (n < 16 ? n : 16));
  }
  JsObjDoc* doc = nullptr;
  JsTargObj targ{};
  JsObjMsg savedUpd{};
  JsCdBlankCalls savedCalls{};
};

TEST_F(BlankAll, ALayerRequestRecordsOneUndoStepByItsMode) {
  Target(kTarg);
  int hidden = 0;
  ASSERT_EQ(CdLayerFrozenVisible(12, -1, nullptr, &hidden), 0);
  const struct {
    int mode;
    bool layerShown;
    std::vector<int> codes;
  } cases[] = {
      {0, true, {-30}}, {1, true, {-31}}, {-1, true, {}}, {-2, false, {-30}}, {-2, true, {-31}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    int vis = c.layerShown ? 1 : 0;
    ASSERT_EQ(CdLayerFrozenVisible(12, -1, nullptr, &vis), 0);
    doc->undoOn = 1;
    ASSERT_EQ(OmXnStart(0), 0);
    const int pos = OmXnOpCnt();
    ASSERT_EQ(CdBlankAll(c.mode, 12, 1), 0);
    EXPECT_EQ(gSeen.mode, c.mode);
    EXPECT_EQ(gSeen.layerCode, 7);
    EXPECT_EQ(gSeen.layer, 12);
    EXPECT_EQ(gSeen.undoOn, c.mode == -1 ? 1 : 0) << "recording off for the walk but for mode -1";
    EXPECT_EQ(doc->undoOn, 1);
    EXPECT_EQ(Codes(pos), c.codes);
  }
  // Automatic play records nothing.
  JgCdPlayAuto = 1;
  const int pos = OmXnOpCnt();
  ASSERT_EQ(CdBlankAll(0, 12, 1), 0);
  EXPECT_TRUE(Codes(pos).empty());
  JgCdPlayAuto = 0;
  doc->undoOn = 0;
}

TEST_F(BlankAll, WithoutALayerEveryObjectAndNoUndoStep) {
  Target(kTarg);
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  const int pos = OmXnOpCnt();
  for (int layer : {-1, 256, 300}) {
    SCOPED_TRACE(layer);
    ASSERT_EQ(CdBlankAll(0, layer, 1), 0);
    EXPECT_EQ(gSeen.layerCode, 0) << "a layer outside 0 to 255 names none";
    EXPECT_EQ(gSeen.undoOn, 1);
  }
  EXPECT_TRUE(Codes(pos).empty());
  doc->undoOn = 0;
}

TEST_F(BlankAll, TheRedrawBracketAndTheSwitchesArePutBack) {
  Target(kTarg);
  JgDispUpdOff = 0;
  JgCdLogDispOp = 1;
  ASSERT_EQ(CdBlankAll(1, -1, 0), 0);
  EXPECT_EQ(gSeen.updOff, 1) << "display updates off during the walk";
  EXPECT_EQ(JgDispUpdOff, 0);
  EXPECT_EQ(JgCdLogDispOp, 1);
  EXPECT_EQ(gApp163, (std::vector<int>{1, 0}));
  EXPECT_EQ(JkEscTestDepth(), 0) << "escape polling was closed";
  // noRedraw: the display switches are left alone during the walk.
  ASSERT_EQ(CdBlankAll(1, -1, 1), 0);
  EXPECT_EQ(gSeen.updOff, 0);
  // A failing walk: its status, everything put back.
  gAnswer = 5;
  doc->undoOn = 1;
  EXPECT_EQ(CdBlankAll(0, 12, 0), 5);
  EXPECT_EQ(doc->undoOn, 1);
  EXPECT_EQ(JgDispUpdOff, 0);
  EXPECT_EQ(JgNoUnblank, 0);
  EXPECT_EQ(gApp163.back(), 0);
  doc->undoOn = 0;
}

// The redraw bracket shows in the transaction while display operations are
// logged: opened and closed once unless noRedraw, on success and failure.
TEST_F(BlankAll, TheRedrawBracketOpensOnlyWithoutNoRedraw) {
  Target(kTarg);
  const struct {
    int noRedraw, answer;
    std::vector<int> codes;
  } cases[] = {
      {0, 0, {kCdLogRedrawStart, kCdLogRedrawEnd}},
      {1, 0, {}},
      {0, 5, {kCdLogRedrawStart, kCdLogRedrawEnd}},
      {1, 5, {}},
  };
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "noRedraw " << c.noRedraw << " answer " << c.answer);
    gAnswer = c.answer;
    JgCdLogDispOp = 1;
    const int pos = OmXnOpCnt();
    EXPECT_EQ(CdBlankAll(1, -1, c.noRedraw), c.answer);
    EXPECT_EQ(Codes(pos), c.codes);
    EXPECT_EQ(JgCdLogDispOp, 1);
    EXPECT_EQ(JgDispUpdOff, 0);
    EXPECT_EQ(doc->undoOn, 1);
    EXPECT_EQ(gSeen.escDepth, 1) << "escape polling during the walk";
    EXPECT_EQ(JkEscTestDepth(), 0) << "escape polling was closed";
  }
  doc->undoOn = 0;
}

TEST_F(BlankAll, WithoutATargetNothingRuns) {
  JkErrTestClear();
  EXPECT_EQ(CdBlankAll(0, 3, 0), 1);
  EXPECT_EQ(gSeen.calls, 0);
  EXPECT_TRUE(gApp163.empty());
  EXPECT_EQ(JgDispUpdOff, 0);
}

TEST_F(BlankAll, PartsSheetsAndTheAssemblyRebuild) {
  Target(kPart);
  gVisChange = true;
  ASSERT_EQ(CdBlankAll(-2, -1, 1), 0);
  EXPECT_EQ(gPartWalks, 1);
  EXPECT_EQ(gPartMode, -2);
  EXPECT_EQ(gSeen.noUnblank, 1) << "set for a part";
  EXPECT_EQ(JgNoUnblank, 0);
  EXPECT_EQ(gRebuilds, 1);
  // Without the rebuild the request still answers the walk's status.
  JgCdBlankCalls.asmOwnAtRebuild = nullptr;
  JkErrTestClear();
  ASSERT_EQ(CdBlankAll(-2, -1, 1), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  // A sheet takes the whole-sheet walk for modes -2 and -3 and a layer; the
  // switch is put back. Its walk is not installed: 1, logged.
  Target(kSheet);
  JgCdBlankCalls.sheetTrav = [](JsObjHandle*, JsObjMsg* m, int whole) {
    gSeen.whole = whole;
    return Blank65(nullptr, m) * 0;
  };
  const struct { int mode, layer, whole; } cases[] = {{-2, -1, 1}, {-3, -1, 1}, {0, 4, 1}, {0, -1, 0}, {1, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(CdBlankAll(c.mode, c.layer, 1), 0);
    EXPECT_EQ(gSeen.whole, c.whole);
    EXPECT_EQ(JgCdBlankWholeSheet, 0);
  }
  JgCdBlankCalls.sheetTrav = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdBlankAll(0, -1, 1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

}  // namespace
