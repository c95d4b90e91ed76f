// The render pass pipeline: which passes each render style runs and in what
// order, what the draw requests send, the nesting guard, the degradation of
// manipulated frames and the closing state.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispAttrSet.h"
#include "display/CdDispDegrade.h"
#include "display/CdDispTrav.h"
#include "display/CdShdEchoFade.h"
#include "display/CdDrawPasses.h"
#include "gl/GlRec.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"

namespace {
constexpr int kCls = 479;

// One event of a pipeline run: a host hook (7 or 8 with its request) or a
// display message delivered (its number, the draw set-up and the shader in
// force, the display's draw operation).
struct Event {
  int kind;    // 7, 8: host hooks; 0: a message
  int value;   // the hook's request, or the message number
  int setup;   // DiSetupMode in force for a message
  int shader;  // shader in force for a message
  int drawOp;
  bool operator==(const Event& o) const {
    return kind == o.kind && value == o.value && setup == o.setup && shader == o.shader && drawOp == o.drawOp;
  }
};
std::vector<Event> gEvents;
int gSlowAt = 0;  // the message (1-based) whose drawing takes six frame times
int gNestAt = 0;  // the message (1-based) that asks for a nested drawing
JsObjHandle gNested{};
int gManipulating = 0;
int gMsgs = 0;

int Log(JsObjHandle*, JsObjMsg* m) {
  ++gMsgs;
  const GlRecState* st = GlRecStateGet();
  gEvents.push_back({0, static_cast<int>(m->method), st->setupMode, st->shader, YeDispPubVars::get(nullptr)->drawOp});
  if (gMsgs == gSlowAt) JgCdDispDegradeStartTime -= 6.0 * JgDispDegradeTime;
  if (gMsgs == gNestAt) CdDrawObj(&gNested);
  return 0;
}
int Hook7(int req) { return gEvents.push_back({7, req, 0, 0, 0}), 0; }
int Hook8(int req) { return gEvents.push_back({8, req, 0, 0, 0}), 0; }
int Manip() { return gManipulating; }
Halvern::Tarvo::Ap::Base* Host() { return Halvern::Tarvo::Ap::Base::instance(); }

Event M(int method, int setup, int shader) { return {0, method, setup, shader, 1}; }

class Passes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    DiTestReset();
    JkErrTestClear();
    for (int m : {6, 114, 115, 116, 117}) OmMethodSet(kCls, m, Log);
    gEvents.clear();
    gSlowAt = gNestAt = gMsgs = gManipulating = 0;
    JgCdDispDegradeLevel = 0;
    pv = YeDispPubVars::get(nullptr);
    int32_t rec = 0;
    JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(kCls, 0));
    ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &obj.idx), 0);
    gNested = obj;
  }
  void TearDown() override {
    for (int m : {6, 114, 115, 116, 117}) OmMethodSet(kCls, m, static_cast<JfOmMethodFn>(nullptr));
    Host()->reset();
    CdShdEchoFadeShellClear();
    JgCdDispDegradeLevel = 0;
    JgDispUpdOff = 0;
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  // Only the messages of the events.
  static std::vector<Event> Messages() {
    std::vector<Event> out;
    for (const Event& e : gEvents) {
      if (e.kind == 0) out.push_back(e);
    }
    return out;
  }
  JsObjDoc* doc = nullptr;
  YeDispPubVars* pv = nullptr;
  JsObjHandle obj{0, nullptr, 0};
};

TEST_F(Passes, EachRenderStyleRunsItsPassesInOrder) {
  const Event facetsOpaque = M(114, kDiSetupFacetsOpaque, 0);
  const Event wire = M(117, kDiSetupWire, 0);
  const Event hiddenWire = M(117, kDiSetupWireHidden, 0);
  const Event hiddenSil = M(114, kDiSetupFaceSilhouettesHidden, 12);
  const struct {
    int style;
    std::vector<Event> want;
  } cases[] = {
      // Wireframe: opaque facets, then the wires.
      {4, {facetsOpaque, wire}},
      // Shaded: the opaque faces with shader 6, then the facet group.
      {1, {M(114, kDiSetupFaceOpaque, 6), facetsOpaque, wire, hiddenWire, hiddenSil}},
      // Shaded with facet edges: the facet-edge faces with shader 13, facets, wires.
      {2, {M(114, kDiSetupFaceFacetEdges, 13), facetsOpaque, wire}},
      // Hidden-line: hidden fill, the facet group, silhouettes.
      {5,
       {M(114, kDiSetupHiddenSetup, 6), facetsOpaque, wire, hiddenWire, hiddenSil,
        M(114, kDiSetupFaceSilhouettes, 12)}},
      // Analysis: the analysis pass (its shader) first.
      {6, {M(114, kDiSetupFaceAll, 10), facetsOpaque, wire, hiddenWire, hiddenSil}},
  };
  for (const auto& c : cases) {
    gEvents.clear();
    pv->renderStyle = c.style;
    ASSERT_EQ(CdDrawObjAll(&obj), 0) << c.style;
    EXPECT_EQ(Messages(), c.want) << c.style;
    EXPECT_EQ(pv->renderStyle, c.style) << "no pass keeps its style";
    EXPECT_EQ(pv->passStage, 0);
    EXPECT_EQ(pv->msgPhase, 0);
    EXPECT_EQ(pv->drawContext, 0);
    EXPECT_EQ(GlRecStateGet()->setupMode, kDiSetupWire) << "left in wire set-up";
  }
}

TEST_F(Passes, EchoAndPickRequestsRunOnlyTheHostHooks) {
  Host()->setFunction(7, &Hook7);
  Host()->setFunction(8, &Hook8);
  for (int request : {1, 3}) {
    gEvents.clear();
    if (request == 1) {
      ASSERT_EQ(CdDrawEcho(&obj), 0);
    } else {
      ASSERT_EQ(CdDrawPick(), 0);
    }
    // Wireframe style: the two drawing passes call the hooks, no message.
    const std::vector<Event> want{
        {7, request, 0, 0, 0}, {8, request, 0, 0, 0}, {7, request, 0, 0, 0}, {8, request, 0, 0, 0}};
    EXPECT_EQ(gEvents, want) << request;
  }
}

TEST_F(Passes, ANestedRequestDrawsOnceWithTheStateInForce) {
  Host()->setFunction(7, &Hook7);
  Host()->setFunction(8, &Hook8);
  gNestAt = 1;
  ASSERT_EQ(CdDrawObj(&obj), 0);
  // The first pass's message asks for a drawing: one more message in the
  // same set-up between its own hooks, then the wire pass.
  const std::vector<Event> want{{7, 0, 0, 0, 0}, M(114, kDiSetupFacetsOpaque, 0),
                                {7, 0, 0, 0, 0}, M(114, kDiSetupFacetsOpaque, 0),
                                {8, 0, 0, 0, 0}, {8, 0, 0, 0, 0},
                                {7, 0, 0, 0, 0}, M(117, kDiSetupWire, 0),
                                {8, 0, 0, 0, 0}};
  EXPECT_EQ(gEvents, want);
}

TEST_F(Passes, AnObjectOfThePlainPassDrawsWithTheEdges) {
  // Its class answers message 6 alone: nothing in the face passes, the
  // plain message in each edge pass.
  for (int m : {114, 115, 116, 117}) OmMethodSet(kCls, m, static_cast<JfOmMethodFn>(nullptr));
  const struct {
    int style;
    std::vector<Event> want;
  } cases[] = {
      {4, {M(6, kDiSetupWire, 0)}},
      {1, {M(6, kDiSetupWire, 0), M(6, kDiSetupWireHidden, 0)}},
  };
  for (const auto& c : cases) {
    gEvents.clear();
    pv->renderStyle = c.style;
    ASSERT_EQ(CdDrawObj(&obj), 0) << c.style;
    EXPECT_EQ(Messages(), c.want) << c.style;
  }
  EXPECT_EQ(JkErrTestCount(), 0) << "a pass the class does not answer is no error";
}

TEST_F(Passes, UpdatesOffDrawNothing) {
  JgDispUpdOff = 1;
  EXPECT_EQ(CdDrawObjAll(&obj), 0);
  EXPECT_TRUE(gEvents.empty());
}

TEST_F(Passes, FaceSwitchDecidesTheHiddenPasses) {
  // Shaded style: the hidden wires and hidden silhouettes of the facet group.
  pv->renderStyle = 1;
  const struct {
    int faceSwitch, singlePass;
    size_t messages;
  } cases[] = {{-1, 0, 3}, {0, 0, 3}, {1, 1, 3}};
  for (const auto& c : cases) {
    gEvents.clear();
    pv->faceSwitch = static_cast<int8_t>(c.faceSwitch);
    pv->singlePass = static_cast<uint8_t>(c.singlePass);
    ASSERT_EQ(CdDrawObj(&obj), 0);
    const std::vector<Event> got = Messages();
    EXPECT_EQ(got.size(), c.messages) << c.faceSwitch << " " << c.singlePass;
    for (const Event& e : got) {
      EXPECT_NE(e.setup, kDiSetupWireHidden);
      EXPECT_NE(e.setup, kDiSetupFaceSilhouettesHidden);
    }
  }
}

TEST_F(Passes, ASlowManipulatedFrameDegradesTheNextOne) {
  Host()->setFunction(192, &Manip);
  gManipulating = 1;
  pv->renderStyle = 1;
  JgDispDegradeTime = 1000.0;
  const struct { int setting, level; } cases[] = {{0, 5}, {2, 4}, {3, 5}, {7, 5}};
  for (const auto& c : cases) {
    JgDispDegradeEnable = c.setting;
    JgCdDispDegradeLevel = 0;
    gEvents.clear();
    gMsgs = 0;
    gSlowAt = 1;  // the opaque faces take six frame times: 1 + trunc(log2 6) = 3 levels, at least 5
    GlRecClear();
    EXPECT_EQ(CdDrawObjAll(&obj), 1) << c.setting;
    EXPECT_EQ(Messages().size(), 1u) << "the frame stops at the slow pass";
    EXPECT_EQ(JgCdDispDegradeLevel, c.level) << c.setting;
    EXPECT_GE(GlRecCountOf("diFinish"), 1);
    // The next manipulated frame.
    gEvents.clear();
    gSlowAt = 0;
    EXPECT_EQ(CdDrawObjAll(&obj), 0);
    const std::vector<Event> got = Messages();
    if (c.level == 5) {
      // No face or facet pass: the wires and hidden wires alone.
      EXPECT_EQ(got, (std::vector<Event>{M(117, kDiSetupWire, 0), M(117, kDiSetupWireHidden, 0),
                                         M(114, kDiSetupFaceSilhouettesHidden, 12)}));
    } else {
      EXPECT_EQ(got.size(), 5u) << "level 4 keeps the face passes";
    }
  }
  // Setting 1 never degrades and never waits for the drawing.
  JgDispDegradeEnable = 1;
  JgCdDispDegradeLevel = 0;
  gMsgs = 0;
  gSlowAt = 1;
  GlRecClear();
  EXPECT_EQ(CdDrawObjAll(&obj), 0);
  EXPECT_EQ(JgCdDispDegradeLevel, 0);
  EXPECT_EQ(GlRecCountOf("diFinish"), 0);
  // A frame started without manipulation puts the level back to 0.
  JgCdDispDegradeLevel = 3;
  gManipulating = 0;
  EXPECT_EQ(CdDispDegradeStart(), 0);
  EXPECT_EQ(JgCdDispDegradeLevel, 0);
}

TEST_F(Passes, ATimeSettingNotPositiveRaisesOneLevel) {
  Host()->setFunction(192, &Manip);
  gManipulating = 1;
  JgDispDegradeEnable = 0;
  JgCdDispDegradeStartTime = JkTimingGetWall() - 1.0;
  for (double t : {0.0, -2.0}) {
    JgDispDegradeTime = t;
    JgCdDispDegradeLevel = 1;
    EXPECT_EQ(CdDispDegradeCheck(0), 1) << t;
    EXPECT_EQ(JgCdDispDegradeLevel, 2) << t;
  }
  // Never above 5.
  JgDispDegradeTime = 1e-9;
  JgCdDispDegradeLevel = 4;
  EXPECT_EQ(CdDispDegradeCheck(0), 1);
  EXPECT_EQ(JgCdDispDegradeLevel, 5);
  // Not manipulated: no check.
  gManipulating = 0;
  EXPECT_EQ(CdDispDegradeCheck(5), 0);
}

TEST_F(Passes, SeeThroughPassesFollowTheirFlagsAndTheFadeShell) {
  pv->renderStyle = 1;
  const struct {
    int seeThru, visual, fade, level;
    bool facets, wires;
  } cases[] = {
      {1, 1, 0, 0, true, true},
      {1, 0, 0, 0, false, false},
      {0, 0, 1, 0, true, false},
      {1, 1, 0, 2, false, false},
  };
  for (const auto& c : cases) {
    gEvents.clear();
    pv->seeThru = static_cast<uint8_t>(c.seeThru);
    JgVisualEnv.seeThrough = static_cast<uint8_t>(c.visual);
    CdShdEchoFadeShellClear();
    if (c.fade) {
      ASSERT_EQ(CdShdEchoFadeShellAdd(12), 0);
    }
    JgCdDispDegradeLevel = c.level;
    ASSERT_EQ(CdDrawObj(&obj), 0);
    int facets = 0, wires = 0;
    for (const Event& e : Messages()) {
      facets += e.setup == kDiSetupFacetsThruFace;
      wires += e.setup == kDiSetupWireThruFace;
    }
    EXPECT_EQ(facets, c.facets ? 1 : 0) << c.seeThru << c.visual << c.fade << c.level;
    EXPECT_EQ(wires, c.wires ? 1 : 0) << c.seeThru << c.visual << c.fade << c.level;
  }
  // While a fade shell is shown, message 116 of the brep classes answers as
  // their 114 for the see-through pass only.
  JfOmMethodFn fn = nullptr;
  EXPECT_EQ(OmMethodGet(40, 116, &fn), 0);
  EXPECT_EQ(fn, nullptr);
}

// The fading classes' own handlers of message 116 stand while no pass fades
// and come back after each see-through pass, also when a message of the
// pass throws.
int gFaces114(JsObjHandle*, JsObjMsg*) { return 0; }
int gOwn116(JsObjHandle*, JsObjMsg*) { return 0; }
JfOmMethodFn gSeen116 = nullptr;
bool gThrowThru = false;
int LogFade(JsObjHandle* h, JsObjMsg* m) {
  if (GlRecStateGet()->setupMode == kDiSetupFacetsThruFace) {
    OmMethodGet(40, 116, &gSeen116);
    if (gThrowThru) throw std::runtime_error("a see-through message fails");
  }
  return Log(h, m);
}

TEST_F(Passes, TheFadePutsBackTheHandlersItReplaced) {
  for (int cls : {40, 42}) {
    OmMethodSet(cls, 114, gFaces114);
    OmMethodSet(cls, 116, gOwn116);
  }
  OmMethodSet(kCls, 114, LogFade);
  pv->renderStyle = 1;
  ASSERT_EQ(CdShdEchoFadeShellAdd(12), 0);
  for (const bool raise : {false, true}) {
    gSeen116 = nullptr;
    gThrowThru = raise;
    CdDrawObj(&obj);
    EXPECT_EQ(gSeen116, gFaces114) << raise;
    for (int cls : {40, 42}) {
      JfOmMethodFn fn = nullptr;
      EXPECT_EQ(OmMethodGet(cls, 116, &fn), 0);
      EXPECT_EQ(fn, gOwn116) << cls << raise;
    }
  }
  gThrowThru = false;
  for (int cls : {40, 42})
    for (int m : {114, 116}) OmMethodSet(cls, m, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(Passes, TheFrameKeepsItsTransparencyForTheNext) {
  pv->transSeen = 1;
  pv->seeThru2 = 1;
  ASSERT_EQ(CdDrawObj(&obj), 0);
  EXPECT_EQ(pv->transPrevFrame, 0) << "cleared at the start, nothing transparent drawn";
  EXPECT_EQ(pv->seeThru2, 0);
}

}  // namespace

namespace {

TEST_F(Passes, TheDynamicSectionCapsEachPlaneOrTheWholeSection) {
  pv->renderStyle = 1;
  pv->dynSection.enabled = 1;
  const double n[3] = {1, 0, 0};
  ASSERT_EQ(DynSection::setPlane(0, n, 0, 1), 0);
  ASSERT_EQ(DynSection::setPlane(2, n, 1, 1), 0);
  const struct { int mode, caps; } cases[] = {{0, 1}, {4, 2}};
  for (const auto& c : cases) {
    pv->dynSection.mode = c.mode;
    JgActClipPln = 7;
    GlRecClear();
    ASSERT_EQ(CdDrawObjAll(&obj), 0) << c.mode;
    EXPECT_EQ(GlRecCountOf("diSectCap"), c.caps) << c.mode;
    EXPECT_EQ(GlRecCountOf("diSectSetup"), 1 + 2 * c.caps) << "the tool start, then two stencil passes a cap";
    EXPECT_EQ(JgActClipPln, 7) << "put back after the pass";
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(GlRecFindLast("diSectCap"), &e), 0);
    EXPECT_EQ(e.ints[0], 0);
  }
  // A draw of one object caps nothing; the level of 3 drops the pass.
  GlRecClear();
  ASSERT_EQ(CdDrawObj(&obj), 0);
  EXPECT_EQ(GlRecCountOf("diSectCap"), 0);
  JgCdDispDegradeLevel = 3;
  ASSERT_EQ(CdDrawPasses(kCdDrawReqAll, &obj, 0), 0);
  EXPECT_EQ(GlRecCountOf("diSectCap"), 0);
  // The section's planes are clipped by the pipeline while it is on.
  EXPECT_GE(GlRecCountOf("diClipPln"), 1);
}

TEST_F(Passes, TheRealTimeEchoDrawsTheBaseLayersOnlyWhenTheViewChanged) {
  pv->renderStyle = 1;
  pv->rteEnabled = 1;
  pv->rteBoolean = 2;
  pv->rteUid[0] = 9;  // another object was echoed last
  GlRecClear();
  ASSERT_EQ(CdDrawObj(&obj), 0);
  // Tool layers, then the base layers twice (depth, then the shaded copy).
  EXPECT_EQ(GlRecCountOf("diRTEToolSaveStart"), 1);
  EXPECT_EQ(GlRecCountOf("diRTEBaseSaveStart"), 2);
  EXPECT_EQ(GlRecCountOf("diRTEBaseSaveNext"), 10);
  EXPECT_EQ(pv->rteBoolean, 2) << "the style puts the kind back";
  // The same object again: its view is noted and the layers drawn; then,
  // in the same view, the base layers are kept.
  GlRecClear();
  ASSERT_EQ(CdDrawObj(&obj), 0);
  EXPECT_EQ(GlRecCountOf("diRTEBaseSaveStart"), 2);
  GlRecClear();
  ASSERT_EQ(CdDrawObj(&obj), 0);
  EXPECT_EQ(GlRecCountOf("diRTEToolSaveStart"), 1);
  EXPECT_EQ(GlRecCountOf("diRTEBaseSaveStart"), 0);
  // Degraded to level 3: no echo at all.
  JgCdDispDegradeLevel = 3;
  GlRecClear();
  ASSERT_EQ(CdDrawObj(&obj), 0);
  EXPECT_EQ(GlRecCountOf("diRTEToolSaveStart"), 0);
}

}  // namespace

namespace {

int gNestSeen = -1;
int LogNest(JsObjHandle* h, JsObjMsg* m) {
  if (gNestSeen == -1) gNestSeen = YeDispPubVars::get(nullptr)->attrNest;  // at the shell's first drawing
  return Log(h, m);
}

TEST_F(Passes, AShadedSketchOutOfScopeDrawsItsTransparentShellFirst) {
  JsTargObj targ{};
  targ.cls = 70;  // a 2D sketch
  JgTargObj = &targ;
  JgCdOutOfScopeDisp = 1;
  pv->renderStyle = 1;
  for (int m : {114, 117}) OmMethodSet(kCls, m, LogNest);
  const struct {
    int configured;
    int nest;  // override levels open while the shell draws
  } cases[] = {{0, 0}, {1, 1}};
  for (const auto& c : cases) {
    JgCdTransShellSurfAtSet = c.configured;
    gEvents.clear();
    gNestSeen = -1;
    ASSERT_EQ(CdDrawObj(&obj), 0);
    const std::vector<Event> got = Messages();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0].setup, kDiSetupFaceTransBack) << c.configured;
    EXPECT_EQ(got[1].setup, kDiSetupFaceTransFront) << c.configured;
    EXPECT_EQ(gNestSeen, c.nest) << c.configured;
    EXPECT_EQ(pv->attrNest, 0) << "the override is popped";
    EXPECT_EQ(pv->sketchShade, 0);
    EXPECT_EQ(pv->compRender, 0);
  }
  JgCdTransShellSurfAtSet = 0;
  JgCdOutOfScopeDisp = 0;
  JgTargObj = nullptr;
}

}  // namespace
