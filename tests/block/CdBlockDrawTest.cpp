// Drawing and picking through 2D blocks and block references: the
// placement in force while the block draws, the skips, the nesting bound,
// the pick path and the pick filter switches put back.
#include <cstring>
#include <vector>

#include "BlockFixture.h"
#include "access/CdTarg.h"
#include "display/CdDispState.h"
#include "om/OmGlobals.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdDispRndr.h"
#include "display/CdSetWireAt.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdClr.h"
#include "sketch/CnsState.h"

namespace {

// What a replaced handler saw.
struct Seen {
  int calls = 0;
  double tx = 0.0;      // the translation of the display matrix in force
  int pathCount = 0;    // the pick path's length
  int lastOnPath = 0;   // its last entry
  uint8_t line = 0;     // the pick filter's switch of class 54
  uint8_t feature = 1;  // the second set's switch of class 48
};
Seen gSeen;
int gAnswer = 0;

int Records(JsObjHandle*, JsObjMsg* msg) {
  ++gSeen.calls;
  if (const YeDispPubVars* pv = YeDispPubVars::get(nullptr)) gSeen.tx = pv->curMat.m[0][3];
  if (msg->method == kOmMethodPick) {
    auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
    gSeen.pathCount = rec->path.count;
    gSeen.lastOnPath = rec->path.count > 0 ? rec->path.ent[rec->path.count - 1] : 0;
    gSeen.line = rec->classTables[2][54];
    gSeen.feature = rec->classTables[1][48];
  }
  return gAnswer;
}

int gTested = 0;
int PickCb(JsObjHandle* h, void*) {
  gTested = h->idx;
  return 7;
}

JsMat3 Shift(double dx) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][3] = dx;
  return m;
}

}  // namespace

class BlockDraw : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    gSeen = Seen{};
    gAnswer = 0;
    gTested = 0;
  }
  // Replaces the handler of method m of class cls for the test.
  void Replace(int cls, int m) {
    JfOmMethodFn was = nullptr;
    ASSERT_EQ(OmMethodUpdate(cls, m, Records, &was), 0);
    restore_.push_back({cls, m, was});
  }
  void TearDown() override {
    for (auto it = restore_.rbegin(); it != restore_.rend(); ++it) {
      JfOmMethodFn ignored = nullptr;
      OmMethodUpdate(it->cls, it->m, it->fn, &ignored);
    }
    restore_.clear();
    BlockTest::TearDown();
  }

 private:
  struct Saved {
    int cls, m;
    JfOmMethodFn fn;
  };
  std::vector<Saved> restore_;
};

TEST_F(BlockDraw, TheBlockDrawsUnderThePlacementAndTheStackIsPutBack) {
  JsObjHandle b = Block("B");
  const JsMat3 m = Shift(5.0);
  JsObjHandle r{-1, nullptr, 0};
  ASSERT_EQ(CdBlkRefCreate("1", b.idx, &m, &r), 0);
  Replace(kCdClsSketch, kOmMethodDisp);
  const double before = YeDispPubVars::get(nullptr)->curMat.m[0][3];
  EXPECT_EQ(Send(r.idx, kOmMethodDisp), 0);
  EXPECT_EQ(gSeen.calls, 1);
  EXPECT_DOUBLE_EQ(gSeen.tx, before + 5.0);
  EXPECT_DOUBLE_EQ(YeDispPubVars::get(nullptr)->curMat.m[0][3], before);
  // The answer of the block is the reference's.
  gAnswer = 3;
  EXPECT_EQ(Send(r.idx, kOmMethodDisp), 3);
}

TEST_F(BlockDraw, HiddenConstructionAndDeadBlocksAreNotDrawn) {
  JsObjHandle b = Block("B");
  JsObjHandle r = RefIn(0, b);
  Replace(kCdClsSketch, kOmMethodDisp);
  Ref(r)->construction = 1;
  JgSkipConstructGeom = 1;
  EXPECT_EQ(Send(r.idx, kOmMethodDisp), 0);
  EXPECT_EQ(gSeen.calls, 0);
  JgSkipConstructGeom = 0;
  EXPECT_EQ(Send(r.idx, kOmMethodDisp), 0);
  EXPECT_EQ(gSeen.calls, 1);
  Ref(r)->block = 9999;
  EXPECT_EQ(Send(r.idx, kOmMethodDisp), 0);
  EXPECT_EQ(gSeen.calls, 1);
}

TEST_F(BlockDraw, ABlockPlacedInItselfDrawsToABoundedDepth) {
  JsObjHandle b = Block("B");
  JsObjHandle r = RefIn(B(b)->sketch, b);
  // The sketch draws its block group: the reference again.
  EXPECT_EQ(Send(r.idx, kOmMethodDisp), 0);
  EXPECT_EQ(Send(r.idx, kOmMethodDisp), 0);
}

TEST_F(BlockDraw, APickThroughTheBlockSwitchesTheFilterAndPutsItBack) {
  JsObjHandle b = Block("B");
  JsObjHandle r = RefIn(0, b);
  Replace(kCdClsBlock2d, kOmMethodPick);
  std::vector<uint8_t> admit(1024, 0), second(1024, 1);
  uint8_t* tables[3] = {nullptr, second.data(), admit.data()};
  JsPickRec rec{};
  rec.classTables = tables;
  rec.test = PickCb;
  rec.ftrDepth = -1;
  // Block references not pickable: nothing reaches the block.
  EXPECT_EQ(Send(r.idx, kOmMethodPick, &rec), 0);
  EXPECT_EQ(gSeen.calls, 0);
  admit[kCdBlkRefClass] = 1;
  EXPECT_EQ(Send(r.idx, kOmMethodPick, &rec), 0);
  EXPECT_EQ(gSeen.calls, 1);
  EXPECT_EQ(gSeen.pathCount, 1);
  EXPECT_EQ(gSeen.lastOnPath, r.idx);
  EXPECT_EQ(gSeen.line, 1);
  EXPECT_EQ(gSeen.feature, 0);
  EXPECT_EQ(gTested, 0);
  // Switches and path put back.
  EXPECT_EQ(admit[54], 0);
  EXPECT_EQ(second[48], 1);
  EXPECT_EQ(second[kCdBlkRefClass], 1);
  EXPECT_EQ(rec.path.count, 0);
  // The block leaves the decision to the reference: the reference is the hit.
  gAnswer = 99999;
  EXPECT_EQ(Send(r.idx, kOmMethodPick, &rec), 7);
  EXPECT_EQ(gTested, r.idx);
  // A blanked reference is not pickable unless blanked objects are.
  gTested = 0;
  Ref(r)->wire.last = static_cast<uint8_t>(kCdBlkRefBlanked);
  EXPECT_EQ(Send(r.idx, kOmMethodPick, &rec), 0);
  EXPECT_EQ(gTested, 0);
  JgPickBlanked = 1;
  EXPECT_EQ(Send(r.idx, kOmMethodPick, &rec), 7);
  JgPickBlanked = 0;
}

TEST_F(BlockDraw, AReferenceSnapsToItsOriginWhenItCanBePicked) {
  JsObjHandle b = Block("B");
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][3] = 3;
  m.m[1][3] = 4;
  JsObjHandle r = RefIn(0, b, &m);
  std::vector<uint8_t> admit(1024, 0), second(1024, 0);
  uint8_t* tables[3] = {nullptr, second.data(), admit.data()};
  const struct {
    uint8_t pickable;
    int8_t blank;
    float want, depth;  // the snapped number and depth stored; -5 untouched
  } cases[] = {{1, 0, 0.0f, 2.0f}, {0, 0, -5.0f, -5.0f}, {1, -1, -5.0f, -5.0f}};
  for (const auto& c : cases) {
    admit[kCdBlkRefClass] = c.pickable;
    Ref(r)->wire.last = static_cast<uint8_t>(c.blank);
    DiTestAnswers()->closestPoint = 0;
    JsPickRec rec{};
    rec.classTables = tables;
    rec.snap[0] = rec.snap[1] = -5.0f;
    rec.path.count = 2;
    EXPECT_EQ(Send(r.idx, kOmMethodSnap, &rec), 0);
    EXPECT_EQ(rec.snap[0], c.want) << int(c.pickable) << " " << int(c.blank);
    EXPECT_EQ(rec.snap[1], c.depth);
  }
  DiTestAnswers()->closestPoint = -1;
}

TEST_F(BlockDraw, ABlockPicksThroughItsSketchOnThePath) {
  JsObjHandle b = Block("B");
  Replace(kCdClsSketch, kOmMethodPick);
  std::vector<uint8_t> admit(1024, 1), second(1024, 1);
  uint8_t* tables[3] = {nullptr, second.data(), admit.data()};
  JsPickRec rec{};
  rec.classTables = tables;
  rec.ftrDepth = -1;
  EXPECT_EQ(Send(b.idx, kOmMethodPick, &rec), 0);
  EXPECT_EQ(gSeen.calls, 1);
  EXPECT_EQ(gSeen.lastOnPath, b.idx);
  EXPECT_EQ(rec.path.count, 0);
}

namespace {
int gOverrides = -1;
int gLock = -1;
// The display lock count read: its sign flipped twice.
int LockNow() {
  const int flipped = CdDispLockCount(-1);
  CdDispLockCount(-1);
  return -flipped;
}
int CountsOverrides(JsObjHandle*, JsObjMsg*) {
  gOverrides = CdWireAtOverrideCount();
  gLock = LockNow();
  return 0;
}
}  // namespace

// Who imposes the wire attributes on the contents: the reference's override
// first, the block's only when no reference did.
struct LookCase {
  uint8_t refOverride, refState, construction, blockOverride;
  int overrides;  // pushed while the sketch draws
  int lock;       // the display lock count meanwhile
};
class BlockLook : public BlockTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(BlockLook, WhoseAttributesTheContentsTake) {
  const LookCase c = GetParam();
  JsObjHandle b = Block("B");
  JsObjHandle r = RefIn(0, b);
  Ref(r)->override = c.refOverride;
  Ref(r)->state = c.refState;
  Ref(r)->construction = c.construction;
  B(b)->override = c.blockOverride;
  JfOmMethodFn was = nullptr;
  ASSERT_EQ(OmMethodUpdate(kCdClsSketch, kOmMethodDisp, CountsOverrides, &was), 0);
  const int lockBefore = LockNow();
  EXPECT_EQ(Send(r.idx, kOmMethodDisp), 0);
  EXPECT_EQ(gOverrides, c.overrides);
  EXPECT_EQ(gLock, lockBefore + c.lock);
  EXPECT_EQ(CdWireAtOverrideCount(), 0);
  EXPECT_EQ(LockNow(), lockBefore);
  JfOmMethodFn ignored = nullptr;
  OmMethodUpdate(kCdClsSketch, kOmMethodDisp, was, &ignored);
}
INSTANTIATE_TEST_SUITE_P(CdBlkRef, BlockLook,
                         ::testing::Values(LookCase{1, 0, 0, 0, 1, 0},    // the reference's
                                           LookCase{1, 0, 0, 1, 1, 0},    // the reference's, not both
                                           LookCase{0, 0, 0, 1, 1, 0},    // the block's
                                           LookCase{0, 0, 0, 0, 0, 0},    // none
                                           LookCase{1, 1, 0, 1, 0, 0},    // state set: neither
                                           LookCase{1, 0, 1, 1, 1, 1}));  // construction: locked, the block's

// The contents take a colour of the reference's own without its override:
// grey inside a greyed sketch, the status colour of a constraint status.
TEST_F(BlockDraw, GreyAndStatusColoursAreImposedWithoutTheOverride) {
  const struct {
    uint8_t color;
    int grey, c2Color, outer;  // JgDispSketchGrey, JgC2ColorCode, an override around
    int overrides;             // pushed while the sketch draws
  } cases[] = {
      {5, 1, 0, 1, 2},   // greyed sketch around: the reference's grey on top
      {5, 0, 0, 1, 1},   // not greyed: only the one around
      {5, 1, 0, 0, 0},   // greyed, but nothing around
      {69, 0, 1, 0, 1},  // status 2 shows in its colour
      {69, 0, 0, 0, 0},  // status colours off
      {5, 0, 1, 0, 0},   // a plain code below 21
  };
  const uint8_t savedColour = DecodeClrTable[2];
  DecodeClrTable[2] = 12;
  JfOmMethodFn was = nullptr;
  ASSERT_EQ(OmMethodUpdate(kCdClsSketch, kOmMethodDisp, CountsOverrides, &was), 0);
  for (const auto& c : cases) {
    JsObjHandle b = Block("B");
    JsObjHandle r = RefIn(0, b);
    Ref(r)->override = 0;
    Ref(r)->wire.color = c.color;
    B(b)->override = 0;
    JgDispSketchGrey = c.grey;
    JgC2ColorCode = c.c2Color;
    const JsWireAt around{3, 1, 1, 0};
    if (c.outer) CdWireAtOverride(&around, 0);
    EXPECT_EQ(Send(r.idx, kOmMethodDisp), 0);
    EXPECT_EQ(gOverrides, c.overrides) << int(c.color) << " " << c.grey << " " << c.c2Color << " " << c.outer;
    if (c.outer) CdWireAtOverride(nullptr, 0);
    EXPECT_EQ(CdWireAtOverrideCount(), 0);
  }
  JgDispSketchGrey = 0;
  JgC2ColorCode = 0;
  DecodeClrTable[2] = savedColour;
  JfOmMethodFn ignored = nullptr;
  OmMethodUpdate(kCdClsSketch, kOmMethodDisp, was, &ignored);
}

namespace {
int gOverrideWord = -1;
int SeesOverrideWord(JsObjHandle* h, JsObjMsg* m) {
  if (const YeDispPubVars* pv = YeDispPubVars::get(nullptr)) gOverrideWord = pv->overrideWord;
  return CountsOverrides(h, m);
}
}  // namespace

// The reference's override holds back while the display's own override
// holds outside an object's draw, and for a message whose draw mode (its
// flag byte) is 2 or more; a greyed sketch's grey clears the display's
// override for the call. The block's own override sees the reference's
// state byte only off the target's path.
TEST_F(BlockDraw, WhenTheReferenceImposesItsAttributes) {
  const struct {
    const char* what;
    uint8_t refOverride, refState, blockOverride;
    int displaying, overrideWord;  // JgDisplayingThisIdx, the display's override word
    uint8_t drawMode;              // the message's flag byte
    bool onPath;                   // the reference is one of the target's path entries
    int grey;                      // a greyed sketch with an override around
    int overrides;                 // pushed while the sketch draws
    int wordSeen;                  // the override word meanwhile
  } cases[] = {
      {"the reference's override", 1, 0, 0, -1, 0, 0, false, 0, 1, 0},
      {"the display's override outside a draw", 1, 0, 0, -1, 1, 0, false, 0, 0, 1},
      {"the display's override inside a draw", 1, 0, 0, 4, 1, 0, false, 0, 1, 1},
      {"draw mode 1", 1, 0, 0, -1, 0, 1, false, 0, 1, 0},
      {"draw mode 2", 1, 0, 0, -1, 0, 2, false, 0, 0, 0},
      {"state set, off the path: the block's held back", 0, 1, 1, -1, 0, 0, false, 0, 0, 0},
      {"state set, on the path: the block's", 0, 1, 1, -1, 0, 0, true, 0, 1, 0},
      {"grey clears the display's override", 0, 0, 0, 4, 1, 0, false, 1, 2, 0},
      {"the display's override keeps even grey out", 0, 0, 0, -1, 1, 0, false, 1, 1, 1},
  };
  JfOmMethodFn was = nullptr;
  ASSERT_EQ(OmMethodUpdate(kCdClsSketch, kOmMethodDisp, SeesOverrideWord, &was), 0);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  ASSERT_NE(pv, nullptr);
  JsTargObj* savedTarg = JgTargObj;
  const int savedDisplaying = JgDisplayingThisIdx;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JsObjHandle b = Block("B");
    JsObjHandle r = RefIn(0, b);
    Ref(r)->override = c.refOverride;
    Ref(r)->state = c.refState;
    B(b)->override = c.blockOverride;
    JgDisplayingThisIdx = c.displaying;
    pv->overrideWord = c.overrideWord;
    JsTargObj targ{};
    targ.pathCount = 2;
    targ.path[0] = -2;
    targ.path[1] = r.idx;
    JgTargObj = c.onPath ? &targ : nullptr;
    JgDispSketchGrey = c.grey;
    const JsWireAt around{3, 1, 1, 0};
    if (c.grey) CdWireAtOverride(&around, 0);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodDisp);
    m.flag = c.drawMode;
    gOverrides = -1;
    gOverrideWord = -1;
    EXPECT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, r.idx, &m), 0);
    EXPECT_EQ(gOverrides, c.overrides);
    EXPECT_EQ(gOverrideWord, c.wordSeen);
    EXPECT_EQ(pv->overrideWord, c.overrideWord);
    if (c.grey) CdWireAtOverride(nullptr, 0);
    EXPECT_EQ(CdWireAtOverrideCount(), 0);
  }
  JgTargObj = savedTarg;
  JgDisplayingThisIdx = savedDisplaying;
  JgDispSketchGrey = 0;
  pv->overrideWord = 0;
  JfOmMethodFn ignored = nullptr;
  OmMethodUpdate(kCdClsSketch, kOmMethodDisp, was, &ignored);
}
