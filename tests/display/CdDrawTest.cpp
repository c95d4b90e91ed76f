// Drawing and erasing objects and groups: the display message each pass
// sends, the redraw-operation log, the updates-off switch, the group
// message with its instanced buffer, the host's repaint and the shader
// alignment.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "disp/DispGlobals.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "display/CdDispState.h"
#include "display/CdDispTrav.h"
#include "display/CdDraw.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "pick/CdPickState.h"
#include "settings/DbPartDispSettings.h"

namespace {
constexpr int kCls = 478;

// One delivered display message: the object, its number and the display's
// draw operation at the time.
struct Seen {
  int idx;
  uint32_t method;
  int drawOp;
};
std::vector<Seen> gSeen;
int Log(JsObjHandle* h, JsObjMsg* m) {
  gSeen.push_back({h->idx, m->method, YeDispPubVars::get(nullptr)->drawOp});
  return 0;
}
int gHost[3] = {};  // calls of host functions 107, 66, 194
int F107() { return ++gHost[0], 0; }
int F66() { return ++gHost[1], 1; }
int F194() { return ++gHost[2], 0; }
Halvern::Tarvo::Ap::Base* Host() { return Halvern::Tarvo::Ap::Base::instance(); }

class Draw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    DiTestReset();
    JkErrTestClear();
    for (uint32_t m : {6u, 114u, 115u, 116u, 117u}) OmMethodSet(kCls, static_cast<int>(m), Log);
    gSeen.clear();
    std::memset(gHost, 0, sizeof gHost);
    pv = YeDispPubVars::get(nullptr);
  }
  void TearDown() override {
    for (int m : {6, 114, 115, 116, 117}) OmMethodSet(kCls, m, static_cast<JfOmMethodFn>(nullptr));
    Host()->reset();
    YsDi::Module::bufMan().clear();
    JgInstArraysEnable = 0;
    JgCdLogDispOp = 0;
    JgDispUpdOff = 0;
    JgInRedraw = 0;
    Jg3DInitRotateCenter = 0;
    JgTargObj = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  int Obj() {
    int32_t rec = 0;
    JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(kCls, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  // A group of two new objects: its head, the members in a and b.
  int Group(int* a, int* b) {
    int head = -1;
    EXPECT_EQ(OmDocHeadCreate(doc, doc->activeBin, 0, 0, &head), 0);
    JsObjHandle hh{head, nullptr, 0};
    EXPECT_EQ(OmBinGrpCreate(doc->activeBin, &hh), 0);
    *a = Obj();
    *b = Obj();
    EXPECT_EQ(OmGrpAdd(head, *a), 0);
    EXPECT_EQ(OmGrpAdd(head, *b), 0);
    return head;
  }
  // The codes logged since pos.
  std::vector<int> Codes(int pos) {
    int count = 0;
    int codes[16] = {};
    EXPECT_EQ(OmXnOpCodes(pos, &count, codes, 16), 0);
    return std::vector<int>(codes, codes + (count < 16 ? count : 16));
  }
  void Record() {
    doc->undoOn = 1;
    JgCdLogDispOp = 1;
    ASSERT_EQ(OmXnStart(0), 0);
  }
  JsObjDoc* doc = nullptr;
  YeDispPubVars* pv = nullptr;
};

TEST_F(Draw, TheMessageNumberFollowsTheDrawPhaseAndContext) {
  const struct {
    int phase, context, filtEcho, skip, filter2;
    uint32_t method;
  } cases[] = {
      {1, 0, 0, 0, 0, 114},  {2, 0, 0, 0, 0, 117},  {3, 0, 0, 0, 0, 115},  {0, 0, 0, 0, 0, 6},    {4, 0, 0, 0, 0, 6},
      {1, 7, 0, 0, 0, 116},  {2, 9, 0, 0, 0, 116},  {3, 11, 0, 0, 0, 116}, {0, 17, 0, 0, 0, 116}, {0, 17, 1, 0, 0, 116},
      {0, 17, 1, 1, 0, 117}, {1, 17, 1, 0, 1, 117}, {1, 7, 1, 1, 0, 116},
  };
  int arg = 0;
  for (const auto& c : cases) {
    pv->msgPhase = c.phase;
    pv->drawContext = c.context;
    pv->filtEcho = c.filtEcho;
    pv->skipFilter = static_cast<uint8_t>(c.skip);
    pv->filter2 = static_cast<uint8_t>(c.filter2);
    JsObjMsg m;
    std::memset(&m, 0x5a, sizeof m);
    CdDispObjInitMsg(&m, &arg);
    EXPECT_EQ(m.method, c.method) << c.phase << " " << c.context;
    EXPECT_EQ(m.arg1, reinterpret_cast<uintptr_t>(&arg));
    EXPECT_EQ(m.arg2, 0u);
    EXPECT_EQ(m.arg6, 0u);
    uint32_t marker = 0;
    std::memcpy(&marker, &m.reserved0, sizeof marker);
    EXPECT_EQ(marker, 64000u);
    EXPECT_EQ(m.end, -1);
  }
}

TEST_F(Draw, DrawAndEraseLogTheirOperationAndPassTheDrawOperation) {
  const int a = Obj();
  Record();
  const int pos = OmXnOpCnt();
  const int op = pv->drawOp;
  EXPECT_EQ(CdRedrawStart(), 0);
  EXPECT_EQ(CdDraw(a), 0);
  JsObjHandle h{a, nullptr, 0};
  EXPECT_EQ(CdErase(&h), 0);
  EXPECT_EQ(CdEraseIdx(a), 0);
  EXPECT_EQ(CdRedrawEnd(), 0);
  EXPECT_EQ(Codes(pos), (std::vector<int>{-10, -4, -5, -5, -11}));
  // Each goes through the wireframe passes: the opaque facets (114), then
  // the wires (117).
  ASSERT_EQ(gSeen.size(), 6u);
  for (size_t i = 0; i < gSeen.size(); ++i) {
    EXPECT_EQ(gSeen[i].method, i % 2 == 0 ? 114u : 117u) << i;
    EXPECT_EQ(gSeen[i].drawOp, i < 2 ? 1 : 2) << i;
  }
  EXPECT_EQ(pv->drawOp, op);  // put back
  // Without the log switch nothing is logged, the object still drawn.
  JgCdLogDispOp = 0;
  const int pos2 = OmXnOpCnt();
  EXPECT_EQ(CdDraw(a), 0);
  EXPECT_EQ(Codes(pos2).size(), 0u);
  EXPECT_EQ(gSeen.size(), 8u);
  doc->undoOn = 0;
}

TEST_F(Draw, IndexZeroIsNotDrawnButIsStillErased) {
  Record();
  const int pos = OmXnOpCnt();
  EXPECT_EQ(CdDraw(0), 0);
  EXPECT_EQ(CdEraseIdx(0), 0);  // nothing below 1
  EXPECT_EQ(Codes(pos).size(), 0u);
  JsObjHandle zero{0, nullptr, 0};
  CdErase(&zero);
  EXPECT_EQ(Codes(pos), (std::vector<int>{-5}));
  EXPECT_EQ(gSeen.size(), 0u);
  doc->undoOn = 0;
}

TEST_F(Draw, UpdatesOffOnlyLog) {
  const int a = Obj();
  Record();
  JgDispUpdOff = 1;
  const int pos = OmXnOpCnt();
  JsObjHandle h{a, nullptr, 0};
  EXPECT_EQ(CdDraw(&h), 0);
  EXPECT_EQ(CdErase(&h), 0);
  EXPECT_EQ(CdEraseGrp(&h), 0);
  EXPECT_EQ(CdDrawWire(&h), 0);
  EXPECT_EQ(Codes(pos), (std::vector<int>{-4, -5, -8, -4}));
  EXPECT_EQ(gSeen.size(), 0u);
  doc->undoOn = 0;
}

TEST_F(Draw, TheWireDrawDrawsInWireframeOnly) {
  const int a = Obj();
  JsObjHandle h{a, nullptr, 0};
  // The component render decides the mode in force: 2 (shaded), then 1.
  pv->compRender = 1;
  JgCdCompRender = 2;
  EXPECT_EQ(CdDrawWire(&h), 0);
  EXPECT_EQ(gSeen.size(), 0u);
  JgCdCompRender = 1;
  EXPECT_EQ(CdDrawWire(&h), 0);
  // Under component render the sheet passes draw: hidden fill, opaque
  // faces and facets (114), the wires (117); no hidden wires in wireframe.
  std::vector<uint32_t> methods;
  for (const Seen& s : gSeen) {
    methods.push_back(s.method);
    EXPECT_EQ(s.drawOp, 1);
  }
  EXPECT_EQ(methods, (std::vector<uint32_t>{114, 114, 114, 117}));
  JgCdCompRender = 0;
}

TEST_F(Draw, AGroupIsErasedMemberByMember) {
  int a = -1, b = -1;
  const int head = Group(&a, &b);
  ASSERT_GE(head, 1);
  Record();
  const int pos = OmXnOpCnt();
  EXPECT_EQ(CdEraseGrpIdx(head), 0);
  EXPECT_EQ(Codes(pos), (std::vector<int>{-8}));
  ASSERT_EQ(gSeen.size(), 2u);
  EXPECT_EQ(gSeen[0].idx, a);
  EXPECT_EQ(gSeen[1].idx, b);
  EXPECT_EQ(gSeen[1].drawOp, 2);
  EXPECT_EQ(CdEraseGrpIdx(0), 0);
  EXPECT_EQ(gSeen.size(), 2u);
  doc->undoOn = 0;
}

TEST_F(Draw, AGroupMessageGoesToItsInstancedBufferFirst) {
  int a = -1, b = -1;
  const int head = Group(&a, &b);
  ASSERT_GE(head, 1);
  JsObjMsg m;
  pv->msgPhase = 1;
  CdDispObjInitMsg(&m, nullptr);
  // Instanced arrays off: both members get the message, no buffer is made.
  EXPECT_EQ(CdDispObjMsg(head, &m), 0);
  ASSERT_EQ(gSeen.size(), 2u);
  EXPECT_EQ(gSeen[0].method, 114u);
  EXPECT_EQ(YsDi::Module::bufMan().count(), 0);
  // On: the group is drawn from its buffer; members of a class outside the
  // set are drawn one by one, each by the display message of the phase.
  JgInstArraysEnable = 1;
  EXPECT_EQ(CdDispObjMsg(head, &m), 0);
  EXPECT_EQ(YsDi::Module::bufMan().count(), 1);
  ASSERT_EQ(gSeen.size(), 4u);
  EXPECT_EQ(gSeen[2].idx, a);
  EXPECT_EQ(gSeen[3].idx, b);
  EXPECT_EQ(gSeen[2].method, 114u);
  // Output mode 5 and messages other than display skip the buffer.
  pv->outputMode = 5;
  EXPECT_EQ(CdDispObjMsg(head, &m), 0);
  ASSERT_EQ(gSeen.size(), 6u);
  EXPECT_EQ(gSeen[4].method, 114u);
  pv->outputMode = 0;
  EXPECT_EQ(CdDispObjMsg(0, &m), 0);
  EXPECT_EQ(CdDispObjMsg(head, nullptr), 0);
  EXPECT_EQ(gSeen.size(), 6u);
  JgInstArraysEnable = 0;
}

TEST_F(Draw, TheRepaintAsksTheHostUnlessARedrawRuns) {
  Host()->setFunction(107, &F107);
  EXPECT_EQ(CdDispRedraw(), 0);
  EXPECT_EQ(CdDispRedraw2(), 0);
  EXPECT_EQ(gHost[0], 2);
  JgInRedraw = 1;
  EXPECT_EQ(CdDispRedraw(), 0);
  EXPECT_EQ(CdDispRedraw2(), 0);
  JgInRedraw = 0;
  JgDispUpdOff = 1;
  EXPECT_EQ(CdDispRedraw(), 0);
  EXPECT_EQ(gHost[0], 2);
  EXPECT_EQ(pv->redraw, 0);
}

TEST_F(Draw, TheRotationCentreIsAskedForOnlyOnceAndNotByTheSecondRepaint) {
  Host()->setFunction(66, &F66);
  Host()->setFunction(194, &F194);
  ASSERT_EQ(CdDispRedraw2(), 0);
  EXPECT_EQ(gHost[1], 0);
  // CdTargAct_NoErr fails without a target: nothing put in place.
  ASSERT_EQ(CdDispRedraw(), 0);
  EXPECT_EQ(gHost[2], 0);
  EXPECT_EQ(Jg3DInitRotateCenter, 0);
}

TEST_F(Draw, TheShaderAlignmentIsStoredForAMatchingComponentPath) {
  const JsCdAlignState saved = JgCdAlignState;
  const JsPickPath savedRender = JgCdCompRenderPpath;
  JgCdAlignState.state = 77;
  // No target: 1, nothing stored.
  EXPECT_EQ(CdDispShdrAlignSet(0x300), 1);
  EXPECT_EQ(JgCdAlignState.state, 77);
  JsTargObj t{};
  t.handle.idx = 4;
  t.pathCount = 3;
  const int32_t words[3] = {-2, 5, 9};
  std::memcpy(t.path, words, sizeof words);
  JgTargObj = &t;
  JgCdCompRenderPpath = JsPickPath{};
  JgCdCompRenderPpath.count = 3;
  JgCdCompRenderPpath.ent[0] = -2;
  JgCdCompRenderPpath.ent[1] = 5;
  JgCdCompRenderPpath.ent[2] = 1;  // the last word is not compared
  const struct { int value, stored; } cases[] = {{0x300, 3}, {0x1204, 0x12}, {7, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(CdDispShdrAlignSet(c.value), 1) << c.value;
    EXPECT_EQ(JgCdAlignState.state, c.stored) << c.value;
  }
  JgCdCompRenderPpath.ent[1] = 6;
  JgCdAlignState.state = 77;
  EXPECT_EQ(CdDispShdrAlignSet(0x300), 0);
  EXPECT_EQ(JgCdAlignState.state, 77);
  JgCdAlignState = saved;
  JgCdCompRenderPpath = savedRender;
}

}  // namespace
