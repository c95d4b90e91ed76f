// The face curve echo: the iso curves through a point placed on a face are
// handed to the display as polyline echo primitives, only while the echo
// applies, and everything is released however drawing ends.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/DbCallbacks.h"
#include "pickget/PickGetHooks.h"
#include "core/JkMsg.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "pick/CdWiInput.h"
#include "pickget/CdFaceEcho.h"
#include "startup/DbInit.h"
#include "NrbTestSurface.h"
#include "OmTestAdd.h"

namespace {

constexpr int kFaceCls = 43;
constexpr int kEdgeCls = 46;
constexpr int kPpathCls = 82;

// Holds its own copy of the points, three floats to a point, so it can be examined after the
// drawing call has returned.
struct Drawn {
  int count;
  uint8_t rgb[3];
  uint16_t kind;
  std::vector<float> pts;
};
std::vector<Drawn> gDrawn;
int gPrimFails = 0;

// Records the primitive before answering gPrimFails, so one that is answered with an error still
// appears in gDrawn.
int Prim(int mode, const DiEchoPrim* p) {
  EXPECT_EQ(mode, 0);
  gDrawn.push_back(
      {p->count, {p->rgb[0], p->rgb[1], p->rgb[2]}, p->kind, std::vector<float>(p->points, p->points + 3 * p->count)});
  return gPrimFails;
}
// The number is only a token: LoopCrvs checks that the same one reaches it.
int FaceLoop(JsObjHandle*, int* loop) {
  *loop = 5;
  return 0;
}
// The loop as one (u, v) curve around the face's parameter rectangle's
// lower edge.
int LoopCrvs(int loop, JsTrmBndNode* node) {
  EXPECT_EQ(loop, 5);
  JsNurbCurv* c = nullptr;
  const double a[3] = {0, 0, 0}, b[3] = {4, 0, 0};
  if (MakeLine(a, b, 2, &c) != 0) return 1;
  JkMemAlloc(sizeof(JsNurbCurv), &node->crvs);
  // The byte copy shares the pointers inside the record, so the node owns the curve's contents
  // from here on and they must not be freed through c.
  std::memcpy(static_cast<void*>(node->crvs), c, sizeof(JsNurbCurv));
  JkMemFree(&c);  // the record only: its contents moved into the node
  node->ncrv = 1;
  return 0;
}

class FaceEcho : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  static void TearDownTestSuite() { JkDbExit(); }
  void SetUp() override {
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    // The face is taken in the target's placement: the identity here.
    savedCur = YeDispPubVars::get(nullptr)->curMat;
    YeDispPubVars::get(nullptr)->curMat = JgIdentMat3;
    JgDbFaceEchoCalls = {&FaceLoop, &LoopCrvs};
    // The values are matched to WiState by position, so their order must follow its fields.
    saved = {CdWiPntPickActivePntIdx(), CdWiPntActive(), CdWiPntLocEvtState(), JgInDragOk, JgCdWiPnt.echoOff};
    CdWiPntSetActive(1);
    CdWiPntSetLocEvtState(0);
    JgInDragOk = 0;
    JgCdWiPnt.echoOff = 0;
    OmMethodSet(kFaceCls, 21, nrb_test::GiveSurface21);
    // Both classes answer method 24 with success, but only the face class is also given a surface.
    for (int cls : {kFaceCls, kEdgeCls}) OmMethodSet(cls, 24, [](JsObjHandle*, JsObjMsg*) { return 0; });
    nrb_test::GivePlane();
    disp = YeDispPubVars::get(nullptr);
    savedPrim = disp->fn.primitive;
    disp->fn.primitive = &Prim;
    savedEnv = JgColorEnv.color[JgCdEchoAt.color];
    // Three different channel values, so a swapped channel would show in the recorded colour.
    JgColorEnv.color[JgCdEchoAt.color] = {10, 20, 30};
    gDrawn.clear();
    gPrimFails = 0;
    face = Add(kFaceCls, {0, 0});
    // The face has to exist first, because the input's record refers to it by its index.
    input = Add(kPpathCls, {-2, face, 0});
    CdWiPntSetPickActivePntIdx(input);
  }
  void TearDown() override {
    JgColorEnv.color[JgCdEchoAt.color] = savedEnv;
    disp->fn.primitive = savedPrim;
    JkSrfFree(&nrb_test::gSrfGiven);
    for (int cls : {kFaceCls, kEdgeCls}) OmMethodSet(cls, 24, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kFaceCls, 21, static_cast<JfOmMethodFn>(nullptr));
    JgDbFaceEchoCalls = {};
    CdWiPntSetPickActivePntIdx(saved.picked);
    // The getter reads the byte signed, so the cast restores the stored value: a saved -56 goes
    // back as 200.
    CdWiPntSetActive(static_cast<uint8_t>(saved.active));
    CdWiPntSetLocEvtState(saved.locEvt);
    JgInDragOk = saved.dragOk;
    JgCdWiPnt.echoOff = saved.echoOff;
    YeDispPubVars::get(nullptr)->curMat = savedCur;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  int Add(int cls, std::vector<int32_t> body) {
    // The size is passed in bytes: a body of three words gives 12.
    JsOmAddHead h = TestAddHead(body.data(), body.size() * sizeof(int32_t), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->bins[0], &h, &idx), 0);
    return idx;
  }
  // Takes the input member at the time of the call, so a test can replace it and echo another
  // object.
  int Echo() {
    JsObjHandle h{input, nullptr, 0};
    const float uv[2] = {1.0f, 0.5f};
    return CdFaceDispCrvsMk(&h, uv);
  }
  // The window-input state as the test found it.
  struct WiState {
    int picked, active, locEvt, dragOk, echoOff;
  };
  WiState saved{};
  JsObjDoc* doc = nullptr;
  JsMat3 savedCur{};
  YeDispPubVars* disp = nullptr;
  int (*savedPrim)(int, const DiEchoPrim*) = nullptr;
  DiColor savedEnv{};
  int face = -1, input = -1;
};

TEST_F(FaceEcho, BothIsoCurvesAreEchoedAsPolylinesInTheEchoColour) {
  // A known value set beforehand, so the check near the end shows that drawing leaves drawKind as
  // it found it.
  disp->drawKind = 3;
  ASSERT_EQ(Echo(), 0);
  ASSERT_EQ(gDrawn.size(), 2u);
  for (const Drawn& d : gDrawn) {
    EXPECT_EQ(d.kind, 2);
    EXPECT_GE(d.count, 2);
    EXPECT_EQ(d.rgb[0], 10);
    EXPECT_EQ(d.rgb[1], 20);
    EXPECT_EQ(d.rgb[2], 30);
  }
  // The plane runs from (1, 2, 3) over 4 by 2: u = 1 is x = 2, v = 0.5 is y = 2.5.
  for (int i = 0; i < gDrawn[0].count; ++i) {
    // The curve of constant u must come first. Its y is not checked, because it varies along the
    // curve.
    EXPECT_FLOAT_EQ(gDrawn[0].pts[3 * i], 2.0f);
    EXPECT_FLOAT_EQ(gDrawn[0].pts[3 * i + 2], 3.0f);
  }
  for (int i = 0; i < gDrawn[1].count; ++i) EXPECT_FLOAT_EQ(gDrawn[1].pts[3 * i + 1], 2.5f);
  EXPECT_EQ(disp->drawKind, 3);
  EXPECT_EQ(doc->activeSlot, 0);
}

TEST_F(FaceEcho, NothingIsDrawnWhenTheEchoDoesNotApply) {
  struct Case {
    const char* name;
    int ctrl, echoOff, pickedOther, pntInactive, slot;
  };
  const Case cases[] = {
      {"control held", 1, 0, 0, 0, 0},
      {"echo switched off", 0, 1, 0, 0, 0},
      {"another input is picked", 0, 0, 1, 0, 0},
      {"point input not active", 0, 0, 0, 1, 0},
      {"slot 1 active", 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    // Every condition is set again for each row, so the row before leaves nothing behind and one
    // cause at a time stops the echo.
    CdWiPntSetLocEvtState(c.ctrl ? kCdWiCtrlBit : 0);
    JgCdWiPnt.echoOff = c.echoOff;
    CdWiPntSetPickActivePntIdx(c.pickedOther ? input + 1 : input);
    CdWiPntSetActive(c.pntInactive ? 0 : 1);
    doc->activeSlot = c.slot;
    EXPECT_EQ(Echo(), 0) << c.name;
    EXPECT_TRUE(gDrawn.empty()) << c.name;
    doc->activeSlot = 0;
  }
  // Back to the state in which curves are drawn, so the empty result below can come only from the
  // missing hook.
  CdWiPntSetLocEvtState(0);
  JgCdWiPnt.echoOff = 0;
  CdWiPntSetPickActivePntIdx(input);
  CdWiPntSetActive(1);
  JgDbFaceEchoCalls.loopInqCrvs = nullptr;
  EXPECT_EQ(Echo(), 0);
  EXPECT_TRUE(gDrawn.empty());
}

TEST_F(FaceEcho, AnInputOnAnEdgeDrawsNothing) {
  const int edge = Add(kEdgeCls, {0, 0});
  input = Add(kPpathCls, {-2, edge, 0});
  // The new input must also be the picked one; otherwise the echo would stop for that reason and
  // the edge would not be tested.
  CdWiPntSetPickActivePntIdx(input);
  EXPECT_EQ(Echo(), 0);
  EXPECT_TRUE(gDrawn.empty());
}

TEST_F(FaceEcho, DrawingThatStopsReleasesTheRemainingCurve) {
  // Any nonzero answer would stop the drawing; 4 lets the test see that the display's own code is
  // returned unchanged.
  gPrimFails = 4;
  EXPECT_EQ(Echo(), 4);
  EXPECT_EQ(gDrawn.size(), 1u);  // the second curve is freed undrawn (the sanitizer checks)
}

}  // namespace
