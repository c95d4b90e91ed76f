// The datum extent from the model limits, and the undercut depth images:
// rendered once per object state and direction, into targets made on first
// use, with the view put back afterwards.
#include <gtest/gtest.h>

#include <cstring>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdAccessState.h"
#include "disp/DispOsr.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDtmLimits.h"
#include "display/CdUndercut.h"
#include "gl/GlRec.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace {

constexpr int kObjCls = 474;

// The stamp stands for the object's state: the tests raise it to make the object count as changed.
struct ObjRec {
  uint32_t stamp;
  JsUid uid;
};

int Stamp52(JsObjHandle* h, JsObjMsg* m) {
  std::memcpy(reinterpret_cast<void*>(m->arg2), &static_cast<ObjRec*>(h->obj->record)->stamp, sizeof(uint32_t));
  return 0;
}
int Uid15(JsObjHandle* h, JsObjMsg* m) {
  // A null arg2 is answered with 0 and nothing is copied. Stamp52 has no such check and needs a
  // real address.
  if (m->arg2) std::memcpy(reinterpret_cast<void*>(m->arg2), &static_cast<ObjRec*>(h->obj->record)->uid, sizeof(JsUid));
  return 0;
}

class Undercut : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    ASSERT_EQ(OmInit(), 0);
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    OmMethodSet(kObjCls, 52, Stamp52);
    OmMethodSet(kObjCls, 15, Uid15);
    ObjRec r{7, {1, 2, 3}};
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kObjCls, 0));
    // Just the index is filled in; obj keeps its null pointer and is resolved by whoever uses it.
    ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &obj.idx), 0);
    pv = YeDispPubVars::get(nullptr);
  }
  void TearDown() override {
    // Comes first, while the document and the methods are still there, so no depth target or
    // remembered state is carried into the next test.
    CdDrawUndercutClear();
    OmMethodSet(kObjCls, 52, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kObjCls, 15, static_cast<JfOmMethodFn>(nullptr));
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  // Resolves a local handle on each call, so obj itself is left alone. The result is null if the
  // object cannot be resolved.
  ObjRec* Rec() {
    JsObjHandle h{obj.idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<ObjRec*>(h.obj->record) : nullptr;
  }
  // The count runs on through the test: a call that renders adds 2, one that can use the kept
  // images adds 0.
  int Renders() { return GlRecCountOf("RTDepth.begin"); }
  JsObjDoc* doc = nullptr;
  JsObjHandle obj{-1, nullptr, 0};
  YeDispPubVars* pv = nullptr;
};

TEST_F(Undercut, AnUnchangedObjectAlongTheSameDirectionRendersOnce) {
  ASSERT_EQ(CdDrawUndercutInit(0, &obj, 3), 0);
  EXPECT_EQ(GlRecCountOf("RTDepth.make"), 2);
  EXPECT_EQ(Renders(), 2);
  ASSERT_EQ(CdDrawUndercutInit(0, &obj, 3), 0);
  // Same stamp and same direction as before, so the kept images are used and the count stays at 2.
  EXPECT_EQ(Renders(), 2);
  EXPECT_EQ(GlRecCountOf("RTDepth.make"), 2);
  // Going from 7 to 8 is enough to render again; the targets themselves are kept, and just the
  // images are redone.
  Rec()->stamp = 8;  // changed
  ASSERT_EQ(CdDrawUndercutInit(0, &obj, 3), 0);
  EXPECT_EQ(Renders(), 4);
  pv->drawDir[0] = 1.0;  // another direction
  ASSERT_EQ(CdDrawUndercutInit(0, &obj, 3), 0);
  EXPECT_EQ(Renders(), 6);
  const int last = GlRecFindLast("diShdrOn");
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(last, &e), 0);
  EXPECT_EQ(e.ints[0], 32);
}

TEST_F(Undercut, AfterClearTheTargetsAreMadeAgainAndRendered) {
  ASSERT_EQ(CdDrawUndercutInit(0, &obj, 0), 0);
  ASSERT_EQ(CdDrawUndercutClear(), 0);
  // The pointer must be null after the clear, or the next call would take a destroyed target for a
  // usable one.
  EXPECT_EQ(YeDispPriVars::get(nullptr)->rtDepth[0], nullptr);
  EXPECT_EQ(GlRecCountOf("RTDepth.destroy"), 2);
  ASSERT_EQ(CdDrawUndercutInit(0, &obj, 0), 0);
  EXPECT_EQ(GlRecCountOf("RTDepth.make"), 4);
  // The object and the direction have not changed, yet both images are rendered again: the clear
  // also forgets what was rendered.
  EXPECT_EQ(Renders(), 4);
}

// Looking along z, the view's y axis is x: the matrix of the first image
// maps model x to screen y and model y to screen -x.
TEST_F(Undercut, ViewAlongZHasItsYAxisOnX) {
  // Taken by value, since the call works on the current view and has to put it back.
  const DiViewRec before = *pv->curView;
  ASSERT_EQ(CdDrawUndercutInit(0, &obj, 0), 0);
  const float* m = pv->undercutMat[0];  // column-major: m[c * 4 + r]
  // Element 1 is what x gives to screen y, and it is positive; element 4 is what y gives to screen
  // x, and it is negative. The zeros show that the axes do not mix.
  EXPECT_GT(m[0 * 4 + 1], 0.0f);
  EXPECT_EQ(m[0 * 4 + 0], 0.0f);
  EXPECT_EQ(m[0 * 4 + 2], 0.0f);
  EXPECT_LT(m[1 * 4 + 0], 0.0f);
  EXPECT_EQ(m[1 * 4 + 1], 0.0f);
  // A comparison byte by byte: the frame has to come back from a saved copy, because one worked
  // out again could differ in the last bits.
  EXPECT_EQ(std::memcmp(&pv->curView->frame, &before.frame, sizeof(JsMat3)), 0);
  EXPECT_EQ(pv->curView->size, before.size);
}

TEST_F(Undercut, AZeroDirectionOrATargetThatCannotBeMadeFails) {
  // The direction starts along z alone, so clearing this one number leaves a zero vector, which is
  // refused with one logged error.
  pv->drawDir[2] = 0.0;
  EXPECT_EQ(CdDrawUndercutInit(0, &obj, 0), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  pv->drawDir[2] = 1.0;
  DiTestAnswers()->rtDepthFail = 1;
  EXPECT_EQ(CdDrawUndercutInit(0, &obj, 0), 1);
  EXPECT_EQ(Renders(), 0);
  DiTestAnswers()->rtDepthFail = 0;
  // The failure is not remembered: the same request makes the targets and renders both images as
  // soon as they can be made.
  EXPECT_EQ(CdDrawUndercutInit(0, &obj, 0), 0);
  EXPECT_EQ(Renders(), 2);
}

// Uses the document and the display variables of the undercut fixture; the object is not needed.
class DtmLimits : public Undercut {};

TEST_F(DtmLimits, WithoutLimitsTheExtentIsTheCubeOfTheDatumSize) {
  JgCdDtmScale = 0.5;
  pv->curView->size = 100.0;
  float box[6];
  JsMat3 m = JgIdentMat3;
  ASSERT_EQ(CdGetDispLimits(box, &m), 0);
  // The half edge is scale times view size, 0.5 * 100 = 50. Even entries are the low ends, odd
  // ones the high ends.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], i % 2 ? 50.0f : -50.0f) << i;
}

TEST_F(DtmLimits, TheLimitsAreSeenInThePlaneOfThePlacement) {
  JgCdDtmScale = 0.5;
  pv->curView->size = 100.0;
  const float lim[6] = {0, 200, 0, 10, -5, 5};
  std::memcpy(pv->modelLim, lim, sizeof(lim));
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][3] = 120.0;  // origin at x = 120
  m.m[2][3] = 3.0;
  float box[6];
  ASSERT_EQ(CdGetDispLimits(box, &m), 0);
  // In x the limits less the origin, 0 - 120 and 200 - 120, give -120 to 80, which is wider than
  // the cube. In y (0 to 10) and z (-8 to 2) they lie inside the cube, so -50 to 50 stays.
  const float want[6] = {-120, 80, -50, 50, -50, 50};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], want[i]) << i;
  // The box is where the answer goes, so a null one is a failure.
  EXPECT_EQ(CdGetDispLimits(nullptr, &m), 1);
}

}  // namespace
