// The render mode and display attribute the components along a pick path
// bring to the drawing of the picked object.
#include <gtest/gtest.h>

#include <cstring>

#include "OmTestAdd.h"
#include "TargetBinFixture.h"
#include "TestTarg.h"
#include "access/CdPathAct.h"
#include "access/JsObjGenAt.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttrSet.h"
#include "display/CdPickPathDisp.h"
#include "display/DisplayHooks.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "settings/DbPartDispSettings.h"

namespace {

// Objects of two classes are made in a target bin, and local callbacks answer for their render
// mode and surface attribute from tables indexed by object, so a test shapes a path by writing
// gRender and gMask. Control runs from CdPickPathDispModeSet through the compGetRender hook to
// Render, and from CdPickPathEnter through the class methods to Attr. An applied mode stays in
// JgCdCompRender and renderStyle, so it has to be reset before another can be applied.
constexpr int kComp = 88;
constexpr int kPlain = 479;

int Enter(JsObjHandle*, JsObjMsg*) { return 0; }
// Render modes and surface masks by object index (0 none).
int gRender[64] = {};
uint8_t gMask[64] = {};
int Render(JsObjHandle* h, int* mode) {
  *mode = gRender[h->idx];
  return 0;
}
int Attr(JsObjHandle* h, JsObjMsg* m) {
  auto* at = reinterpret_cast<JsObjGenAt*>(m->arg1);
  at->validSurf = 1;
  at->surfMask = gMask[h->idx];
  // The object's own index serves as the red, so a test can read from curColor.r whose attribute
  // took effect.
  at->surf[40] = static_cast<uint8_t>(h->idx);  // the front colour's red
  return 0;
}

class PathDisp : public TargetBinFixture {
 protected:
  PathDisp() : TargetBinFixture("pp-targ") {}
  void SetUp() override {
    TargetBinFixture::SetUp();
    for (int cls : {kComp, kPlain}) {
      OmMethodSet(cls, 24, Enter);
      OmMethodSet(cls, 35, Attr);
    }
    top = Obj(kPlain);
    c1 = Obj(kComp);
    c2 = Obj(kComp);
    leaf = Obj(kPlain);
    rec = TestTarg("pp-targ", top);
    // The library reaches the target through this pointer, so a test that later writes a path into
    // rec changes the next answer.
    JgTargObj = &rec;
    std::memset(gRender, 0, sizeof gRender);
    std::memset(gMask, 0, sizeof gMask);
    JgCdPickPathCalls.compGetRender = Render;
    JgCdCompRender = 0;
    CdPickPathDispModeReset();
    // Slot 0 is made active, not the target's, so the tests can check that the calls leave the
    // active slot as they found it.
    ASSERT_EQ(OmBinSetActive(0), 0);
  }
  void TearDown() override {
    CdPickPathDispModeReset();
    JgCdCompRender = 0;
    JgCdPickPathCalls = JsCdPickPathCalls{};
    for (int cls : {kComp, kPlain}) {
      OmMethodSet(cls, 24, static_cast<JfOmMethodFn>(nullptr));
      OmMethodSet(cls, 35, static_cast<JfOmMethodFn>(nullptr));
    }
    TargetBinFixture::TearDown();
  }
  JsTargObj rec{};
  int top = 0, c1 = 0, c2 = 0, leaf = 0;
};

TEST_F(PathDisp, TheFirstComponentRenderModeIsAppliedAndReset) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const struct {
    // The first nonzero mode along the path wins: 0 and 3 find 3, while 1 and 3 stop at 1. Modes
    // 1, 3, 4 and 7 give styles 4, 5, 6 and 1; with none found the style stays at 2.
    int mode1, mode2;
    int found, style;
  } cases[] = {{0, 3, 3, 5}, {1, 3, 1, 4}, {4, 0, 4, 6}, {7, 0, 7, 1}, {0, 0, 0, 2}};
  const int words[4] = {-1, c1, c2, leaf};
  for (const auto& c : cases) {
    gRender[c1] = c.mode1;
    gRender[c2] = c.mode2;
    pv->renderStyle = 2;
    EXPECT_EQ(CdPickPathDispModeSet(1, 4, words), c.found) << c.mode1 << c.mode2;
    EXPECT_EQ(JgCdCompRender, c.found) << c.mode1 << c.mode2;
    EXPECT_EQ(pv->renderStyle, c.style) << c.mode1 << c.mode2;
    EXPECT_EQ(doc->activeSlot, 0);
    EXPECT_EQ(CdPickPathDispModeReset(), 0);
    EXPECT_EQ(JgCdCompRender, 0);
    EXPECT_EQ(pv->renderStyle, 2);
  }
  // Without applying, the mode is only answered.
  gRender[c1] = 3;
  EXPECT_EQ(CdPickPathDispModeSet(0, 4, words), 3);
  EXPECT_EQ(JgCdCompRender, 0);
}

TEST_F(PathDisp, AModeInForceOrAnUnusablePathChangesNothing) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  gRender[c1] = 3;
  const int words[3] = {-1, c1, leaf};
  const int matrix[3] = {-4, c1, leaf};
  pv->renderStyle = 2;
  // A nonzero mode in force blocks the set, which returns 0 and leaves the 9 although c1 would
  // give 3.
  JgCdCompRender = 9;
  EXPECT_EQ(CdPickPathDispModeSet(1, 3, words), 0);
  EXPECT_EQ(JgCdCompRender, 9);
  JgCdCompRender = 0;
  EXPECT_EQ(CdPickPathDispModeSet(1, 1, words), 0);
  EXPECT_EQ(CdPickPathDispModeSet(1, 3, nullptr), 0);
  EXPECT_EQ(CdPickPathDispModeSet(1, 3, matrix), 0);
  EXPECT_EQ(pv->renderStyle, 2);
  // The target's own path is asked first.
  rec.pathCount = 3;
  // c2 on the target's path has mode 4 and c1 on the passed path has mode 3, so an answer of 4
  // shows which was read first.
  rec.path[1] = c2;
  rec.path[2] = top;
  gRender[c2] = 4;
  EXPECT_EQ(CdPickPathDispModeSet(0, 3, words), 4);
  // Without the assemblies no component has a mode.
  JgCdPickPathCalls.compGetRender = nullptr;
  EXPECT_EQ(CdPickPathDispModeSet(0, 3, words), 0);
}

TEST_F(PathDisp, AComponentOverridingTheDisplayAttributeMakesItCurrent) {
  const int words[4] = {-1, c1, c2, leaf};
  const int before = CdDispStateFlagGet();
  EXPECT_EQ(CdPickPathEnter(4, words), 0);
  EXPECT_EQ(CdDispStateFlagGet(), before);
  gMask[c2] = 2;
  gMask[leaf] = 1;  // not a component: not asked
  EXPECT_EQ(CdPickPathEnter(4, words), 1);
  EXPECT_EQ(CdDispStateFlagGet(), before + 1);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->curColor.r, c2);
  // An enter that returned 1 raised the state flag by one; this call with null lowers it again and
  // has to pair with it.
  EXPECT_EQ(CdDispAttrSet(nullptr), 0);
  EXPECT_EQ(CdDispStateFlagGet(), before);
  gMask[c2] = 8;  // no override bit
  EXPECT_EQ(CdPickPathEnter(4, words), 0);
  const int matrix[2] = {-4, c1};
  EXPECT_EQ(CdPickPathEnter(2, matrix), 0);
  EXPECT_EQ(doc->activeSlot, 0);
}

}  // namespace
