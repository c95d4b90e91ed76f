// The drawing of one viewport: what stops it, the state it saves and puts
// back on every way out, the display mode it brings into force, the
// wireframe and echo-only drawings and an escape during the clipping; and
// the clipping planes of a viewport.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "OmTestAdd.h"
#include "RenderPubVars.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "common/DbDisplaySwitch.h"
#include "core/JkEsc.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispText.h"
#include "display/CdDispClip.h"
#include "display/CdDispMode.h"
#include "display/CdDispTrav.h"
#include "display/CdDraw.h"
#include "display/CdVport.h"
#include "display/CdVportCalls.h"
#include "gl/GlRec.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"

namespace {

constexpr int kCls = 476;
constexpr uint32_t kClipMsg = 87;

// The style and the operation are copied when the message arrives, because the redraw changes them
// on the way and restores them before it returns.
struct Seen {
  uint32_t method;
  int style;  // the display's render style at the time
  int drawOp;
};
std::vector<Seen> gSeen;
// Stands in for five drawing messages, so gSeen gives their order. Returning 0 lets the drawing go
// on.
int Log(JsObjHandle*, JsObjMsg* m) {
  const YeDispPubVars* v = YeDispPubVars::get(nullptr);
  gSeen.push_back({m->method, v->renderStyle, v->drawOp});
  return 0;
}
int gEscapeAtClip = 0;  // the escape is asked at the clipping's host call (once)
int Host102() {
  // Counts down to the chosen call: 1 asks for the escape at the first call, 2 at the second. At 0
  // it does nothing, so there is one escape at most.
  if (gEscapeAtClip > 0 && --gEscapeAtClip == 0) JgEscapeFlag = 1;
  return 0;
}
double gClipAnswer = -1;  // the distance message 87 answers (below 0: the message fails)
int Clip87(JsObjHandle*, JsObjMsg* m) {
  // On failure arg2 is not written, so the caller has to bring its own distance.
  if (gClipAnswer < 0) return 1;
  *reinterpret_cast<double*>(m->arg2) = gClipAnswer;
  return 0;
}
Halvern::Tarvo::Ap::Base* Host() { return Halvern::Tarvo::Ap::Base::instance(); }

class VportRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    JgOm = JgOg;
    DiTestReset();
    JkErrTestClear();
    RenderPubVarsStore();
    // The same name appears in the target and in every view record below; if one differed, the
    // view would not lead to this bin.
    ASSERT_EQ(OmBinSetTarget("vr-part", 4, 1), 0);
    for (int m : {6, 114, 115, 116, 117}) OmMethodSet(kCls, m, Log);
    OmMethodSet(kCls, static_cast<int>(kClipMsg), Clip87);
    int32_t rec = 0;
    JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(static_cast<uint16_t>(kCls), 0));
    ASSERT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &obj), 0);
    std::strcpy(targ.fileName, "vr-part");
    targ.cls = 89;
    targ.mat = JgIdentMat3;
    targ.handle = {obj, nullptr, 0};
    JgTargObj = &targ;
    // Every view shows the part's object as the root of its bin.
    for (JsCdVuRec& r : YeDbPriVars::get(JgOm).views) {
      // Level 0 with the bin's name and the root index points each view straight at the part's
      // object.
      r.pathLevel = 0;
      std::strcpy(r.binName, "vr-part");
      r.rootIdx = obj;
    }
    pub = &YeDbPubVars::get(nullptr);
    // Mode 2 and render style 1 belong together: the tests expect style 1 whenever mode 2 is back
    // in force.
    pub->dispMode = pub->baseDispMode = 2;
    pv = YeDispPubVars::get(nullptr);
    pv->renderStyle = 1;
    Host()->setFunction(102, &Host102);
    gSeen.clear();
    gEscapeAtClip = 0;
    // Message 87 fails unless a test sets a distance.
    gClipAnswer = -1;
    JgCdRedraw = 0;
  }
  void TearDown() override {
    // The list is that of SetUp plus 87, which was set on its own there.
    for (int m : {6, 114, 115, 116, 117, 87}) OmMethodSet(kCls, m, static_cast<JfOmMethodFn>(nullptr));
    // Takes Host102 out again, as the host object is shared by the whole program.
    Host()->reset();
    JgCdVportCalls = {};
    JgAltClipMethod = 0;
    JgTargObj = nullptr;
    JkDbExit();
    DiTestReset();
  }
  JsTargObj targ{};
  int obj = -1;
  YeDbPubVars* pub = nullptr;
  YeDispPubVars* pv = nullptr;
};

TEST_F(VportRedraw, AViewportOutOfRangeOrTheDisplayOffDrawsNothing) {
  // The first two numbers lie just outside the range with the display on, and 0 is valid but comes
  // with the display off, so each case has a single reason to stop.
  for (int vport : {-1, kJgCdVuMax, 0}) {
    JgCdDisplay = vport == 0 ? 0 : 1;
    const int before = JgRedrawAttempted;
    GlRecClear();
    EXPECT_EQ(CdVportRedrawBody(vport), 0);
    // The attempt is counted before the checks that stop the drawing, so it goes up even though
    // nothing is drawn.
    EXPECT_EQ(JgRedrawAttempted, before + 1) << vport;
    EXPECT_TRUE(gSeen.empty()) << vport;
    EXPECT_EQ(GlRecCountOf("entry.background"), 0) << vport;
  }
  JgCdDisplay = 1;
}

TEST_F(VportRedraw, NoTargetOrAnUnnamedBinDrawsNothing) {
  JgTargObj = nullptr;
  EXPECT_EQ(CdVportRedrawBody(0), 0);
  JgTargObj = &targ;
  std::strcpy(targ.fileName, "vr-nowhere");  // no such bin: not editable
  EXPECT_EQ(CdVportRedrawBody(0), 0);
  EXPECT_TRUE(gSeen.empty());
  EXPECT_EQ(GlRecCountOf("entry.background"), 0);
  // JgCdRedraw tells whether something was drawn; the status cannot, being 0 in either case.
  EXPECT_EQ(JgCdRedraw, 0);
}

TEST_F(VportRedraw, AViewportIsDrawnAndItsStateKept) {
  // These two and the active slot are given or noted beforehand, so the checks at the end can tell
  // a restored value from a changed one.
  JgDisplayIsActive = 0;
  JgAntiAliasLevel = 2;
  const int slot = JgOm->activeSlot;
  ASSERT_EQ(CdVportRedrawBody(0), 0);
  EXPECT_EQ(GlRecCountOf("entry.background"), 1);
  EXPECT_EQ(GlRecCountOf("diClipPlanesSet"), 1);
  ASSERT_FALSE(gSeen.empty());
  // The operation is set before the first message and holds through the last.
  for (const Seen& s : gSeen) EXPECT_EQ(s.drawOp, 1);
  EXPECT_EQ(gSeen.front().method, 114u) << "the shaded style starts with the opaque faces";
  EXPECT_EQ(GlRecCountOf("diLiteDefaultSet"), 1) << "a shaded redraw switches the default lights on";
  EXPECT_EQ(pv->lights[0].on, 1);
  EXPECT_EQ(JgCdRedraw, 1);
  EXPECT_EQ(JgDispEscape, 0);
  EXPECT_EQ(JgDisplayIsActive, 0);
  EXPECT_EQ(JgAntiAliasLevel, 2);
  EXPECT_EQ(JgCdRedrawTargDim, -1);
  EXPECT_EQ(JgOm->activeSlot, slot);
  EXPECT_EQ(pub->dispMode, 2);
}

TEST_F(VportRedraw, TheOverlaysDrawTheTriadTwiceAndTheScaleLabel) {
  JgVisualEnv.showTriad = 1;
  // A value left over from before, so the 0 at the end shows that the redraw itself resets the
  // count.
  pv->labelCount = 9;
  GlRecClear();
  ASSERT_EQ(CdVportRedrawBody(0), 0);
  // Outside the colour-pick phase the triad is its three labels, once with
  // the facet set-up and once with the wire set-up; the scale label last.
  ASSERT_EQ(GlRecCountOf("diDrawSysText"), 7);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diDrawSysText", 0), &e), 0);
  EXPECT_STREQ(e.text, "X");
  EXPECT_EQ(e.state.setupMode, kDiSetupFacetsOpaque);
  ASSERT_EQ(GlRecGet(GlRecFindLast("diDrawSysText"), &e), 0);
  EXPECT_EQ(e.state.setupMode, kDiSetupWire);
  // Position 0 means that the text begins with "100 "; what follows is left open.
  EXPECT_EQ(std::string(e.text).find("100 "), 0u) << e.text;
  // Each redraw counts its labels from 0.
  EXPECT_EQ(pv->labelCount, 0);
  JgVisualEnv.showTriad = 0;
}

TEST_F(VportRedraw, DrawKindFiveDrawsWireframeAndKeepsTheMode) {
  pv->drawKind = 5;
  ASSERT_EQ(CdVportRedrawBody(0), 0);
  // Wireframe needs two messages, 114 and then 117. Style 4 is in force just while they are sent,
  // and the display mode is not touched at all.
  ASSERT_EQ(gSeen.size(), 2u);
  EXPECT_EQ(gSeen[0].method, 114u);
  EXPECT_EQ(gSeen[1].method, 117u);
  EXPECT_EQ(gSeen[0].style, 4);
  EXPECT_EQ(pub->dispMode, 2);
  EXPECT_EQ(pub->baseDispMode, 2);
  EXPECT_EQ(pv->renderStyle, 1) << "the shaded style is back in force";
  pv->drawKind = 0;
}

TEST_F(VportRedraw, EchoOnlyRunsTheEchoPassesWithoutBackground) {
  pv->echoOnly = 1;
  ASSERT_EQ(CdVportRedrawBody(0), 0);
  EXPECT_TRUE(gSeen.empty()) << "the echo request sends no message";
  EXPECT_EQ(GlRecCountOf("entry.background"), 0);
  // An echo drawing counts as a redraw even though no object was asked to draw.
  EXPECT_EQ(JgCdRedraw, 1);
  pv->echoOnly = 0;
}

TEST_F(VportRedraw, TheSavedModeComesBackAtTheNextRedraw) {
  // Mode 3 goes into dispMode while baseDispMode keeps 2, the mode to come back to.
  ASSERT_EQ(CdDispModeSet(3, 1, 1), 0);
  EXPECT_EQ(pub->dispMode, 3);
  EXPECT_EQ(pub->baseDispMode, 2);
  ASSERT_EQ(CdVportRedrawBody(0), 0);
  EXPECT_EQ(pub->dispMode, 2);
  EXPECT_EQ(pv->renderStyle, 1);
  ASSERT_FALSE(gSeen.empty());
  // The first message already sees style 1, so the mode is put back before the drawing starts and
  // not after it.
  EXPECT_EQ(gSeen.front().style, 1) << "drawn in the saved mode's style";
}

TEST_F(VportRedraw, AnEscapeDuringTheClippingRestoresEverything) {
  ASSERT_EQ(OmBinSetTarget("vr-level1", 1, 1), 0);
  // Slot 4 is made active after the bin in slot 1 is added, so the slot checked at the end is a
  // known one.
  ASSERT_EQ(OmBinSetActive(4), 0);
  ASSERT_EQ(CdDispModeSet(3, 1, 1), 0);
  JgAntiAliasLevel = 3;
  // The escape comes at the first host call, which is before the background and before any
  // message.
  gEscapeAtClip = 1;
  ASSERT_EQ(CdVportRedrawBody(0), 0);
  EXPECT_TRUE(gSeen.empty());
  EXPECT_EQ(GlRecCountOf("entry.background"), 0);
  // The escape is reported in JgDispEscape, while the flag that raised it is cleared; the status
  // of the redraw is still 0.
  EXPECT_EQ(JgDispEscape, 1);
  EXPECT_EQ(JgEscapeFlag, 0) << "the escape scope is closed";
  EXPECT_EQ(JgAntiAliasLevel, 3);
  EXPECT_EQ(pub->dispMode, 2) << "the mode in force once the saved one came back";
  ASSERT_NE(JgOm->bins[1], nullptr);
  // The level's bin has to be the same one as before the redraw, so the way out by escape restores
  // the bins too.
  EXPECT_STREQ(JgOm->bins[1]->name, "vr-level1");
  EXPECT_EQ(JgOm->activeSlot, 4);
  EXPECT_EQ(JgCdRedraw, 0);
  JsObjBin* level1 = JgOm->bins[1];
  // This bin belongs to this test alone; TearDown closes none itself.
  OmBinClose(&level1);
}

TEST_F(VportRedraw, TheClipDistanceOfAnEmptyModelAndOfAFailedAnswer) {
  // Viewport 0 of an object without limits: the cube of the view's size.
  pv->curVport = 0;
  pv->curView = &pv->vports[0].view;
  GlRecClear();
  ASSERT_EQ(CdDispTravClip(0, 1, 1), 0);
  // Far below any real distance, so the first one found replaces it.
  double dist = -1e20;
  const double s = pv->vports[0].view.size;
  const double cube[6] = {-s, s, -s, s, -s, s};
  ASSERT_EQ(CdDispUpdClipDist(cube, &dist), 0);
  // The distance is at least two arrow sizes, which keeps the planes from closing up on a tiny
  // model.
  dist = std::max(dist, 2.0 * diArrowSize());
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFindLast("diClipPlanesSet"), &e), 0);
  EXPECT_EQ(e.ints[0], 0);
  // The planes lie at plus and minus 1.5 times the distance. The expected value goes through float
  // as the recorded one does, so the two can be compared exactly.
  EXPECT_EQ(e.reals[0], static_cast<double>(static_cast<float>(1.5 * dist)));
  EXPECT_EQ(e.reals[1], static_cast<double>(static_cast<float>(-1.5 * dist)));
  EXPECT_GE(e.reals[0], static_cast<double>(static_cast<float>(3.0 * diArrowSize())));
  // Another viewport asks its display object: a failed answer gives 1e6.
  for (double answer : {-1.0, 40.0}) {
    gClipAnswer = answer;
    ASSERT_EQ(CdDispTravClip(1, 1, 0), 0);
    ASSERT_EQ(GlRecGet(GlRecFindLast("diClipPlanesSet"), &e), 0);
    EXPECT_EQ(e.ints[0], 1);
    // A failed answer gives 1.5 * 1e6 = 1.5e6, an answer of 40 gives 1.5 * 40 = 60.
    EXPECT_EQ(e.reals[0], answer < 0 ? 1.5e6 : 60.0) << answer;
  }
  // The alternative method asks viewport 0's object too.
  JgAltClipMethod = 1;
  gClipAnswer = 10.0;
  ASSERT_EQ(CdDispTravClip(0, 1, 0), 0);
  ASSERT_EQ(GlRecGet(GlRecFindLast("diClipPlanesSet"), &e), 0);
  // 1.5 * 10 = 15, so the distance came from message 87 and not from the view's cube.
  EXPECT_EQ(e.reals[0], 15.0);
  // Off, updates off, out of range: nothing set.
  const int count = GlRecCountOf("diClipPlanesSet");
  JgDispTravClip = 0;
  EXPECT_EQ(CdDispTravClip(0, 1, 0), 0);
  // Switched on again, so that the next call is stopped by its viewport number alone.
  JgDispTravClip = 1;
  EXPECT_EQ(CdDispTravClip(kJgCdVuMax, 1, 0), 0);
  EXPECT_EQ(GlRecCountOf("diClipPlanesSet"), count);
}

}  // namespace
