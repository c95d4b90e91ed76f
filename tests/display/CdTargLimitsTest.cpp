// The target's limits, its zoom box and the view direction in the target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstring>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "common/DbCallbacks.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "display/CdTargLimits.h"
#include "geom/GeomXform.h"
#include "gl/GlRec.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace {
// SetUp gives both classes the same methods; what differs is how the tested code treats the class
// number.
constexpr int kPart = 89;
constexpr int kSheet = 90;

struct LimRec {
  // Low and high of each axis in turn: x low, x high, y low, y high, z low, z high.
  double box[6];
  double sheet[4];  // variable 4 of a sheet
  int32_t refuse;   // status of a set
  int32_t sets;
};

LimRec* Rec(JsObjHandle* h) { return static_cast<LimRec*>(h->obj->record); }

// One message serves both ways: with arg1 set it stores the box found there, without it the stored
// box is copied to arg2.
int Lim62(JsObjHandle* h, JsObjMsg* m) {
  LimRec* r = Rec(h);
  if (m->arg1) {
    // A refusal leaves both the box and the count of sets as they were.
    if (r->refuse) return r->refuse;
    // Six doubles are read, so the sender has to pass a whole box and not just the four numbers a
    // caller gives to CdTargUpdLim2.
    std::memcpy(r->box, reinterpret_cast<const double*>(m->arg1), sizeof(r->box));
    ++r->sets;
    return 0;
  }
  std::memcpy(reinterpret_cast<double*>(m->arg2), r->box, sizeof(r->box));
  return 0;
}
// Code -4 is answered with the four sheet numbers. For any other code the status is still 0, and
// the code set to 0 tells the asker that there was no value.
int Var27(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code == -4) {
    std::memcpy(reinterpret_cast<double*>(m->arg2), Rec(h)->sheet, sizeof(Rec(h)->sheet));
    return 0;
  }
  *code = 0;
  return 0;
}
// The update-path message the path activation sends to each level.
int Entered(JsObjHandle*, JsObjMsg*) { return 0; }

class TargLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    // The target's bin is expected in slot 4, so the new document's active bin is entered there
    // too.
    doc->bins[4] = doc->activeBin;
    for (int cls : {kPart, kSheet}) {
      OmMethodSet(cls, 62, Lim62);
      OmMethodSet(cls, 27, Var27);
      OmMethodSet(cls, 24, Entered);
    }
    // The global message is replaced by message 24, which both classes answer through Entered, so
    // the path activation succeeds. TearDown puts the old one back.
    savedUpd = JgCdUpdPathMsg;
    JsObjMsgInit(&JgCdUpdPathMsg, 24);
    disp = YeDispPubVars::get(nullptr);
    // The tests set the current view to null and change the display matrix; both are shared state
    // and are restored in TearDown.
    savedView = disp->curView;
    savedMat = disp->curMat;
    JgCdLnUseLim = 0;
    JkErrTestClear();
  }
  void TearDown() override {
    disp->curView = savedView;
    disp->curMat = savedMat;
    JgCdLnUseLim = 0;
    JgCdUpdPathMsg = savedUpd;
    for (int cls : {kPart, kSheet}) {
      OmMethodSet(cls, 62, static_cast<JfOmMethodFn>(nullptr));
      OmMethodSet(cls, 27, static_cast<JfOmMethodFn>(nullptr));
      OmMethodSet(cls, 24, static_cast<JfOmMethodFn>(nullptr));
    }
    JgTargObj = nullptr;
    // Cleared before the document is freed, so the global does not point at freed memory.
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // Stores r as an object of the class and makes it the target, with identity matrices both ways.
  // A test that needs a moved target changes targ.inv afterwards.
  LimRec* Target(int cls, const LimRec& r = LimRec{}) {
    LimRec copy = r;
    JsOmAddHead head = TestAddHead(&copy, sizeof(copy), OmClassWord(static_cast<uint16_t>(cls), 0));
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &h), 0);
    targ = JsTargObj{};
    targ.cls = static_cast<uint16_t>(cls);
    targ.handle = {h.idx, nullptr, 0};
    targ.mat = JgIdentMat3;
    targ.inv = JgIdentMat3;
    JgTargObj = &targ;
    return Stored();
  }
  // Resolves a copy of the target's handle, so the target itself stays unresolved. Tests call it
  // again after a set instead of relying on a pointer they got earlier.
  LimRec* Stored() {
    JsObjHandle h = targ.handle;
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return Rec(&h);
  }
  JsObjDoc* doc = nullptr;
  JsTargObj targ{};
  JsObjMsg savedUpd{};
  YeDispPubVars* disp = nullptr;
  DiViewRec* savedView = nullptr;
  JsMat3 savedMat{};
};

// Without a target the call fails and logs one error. The six numbers then used all differ, so a
// swapped axis or a swapped low and high would show.
TEST_F(TargLimits, InquireAsksTheTarget) {
  double box[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(CdTargInqLim(box), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoTarget), 1);
  LimRec r{};
  const double b[6] = {-1, 2, -3, 4, -5, 6};
  std::memcpy(r.box, b, sizeof(b));
  Target(kPart, r);
  ASSERT_EQ(CdTargInqLim(box), 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], b[i]) << i;
}

TEST_F(TargLimits, SetTheGivenBoxOrTheDefaultWithoutAView) {
  LimRec* r = Target(kPart);
  const double given[4] = {1, 2, 3, 4};
  ASSERT_EQ(CdTargUpdLim2(given), 0);
  r = Stored();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r->box[i], given[i]) << i;
  // With no view there is no rectangle to take the box from, and the default of -100 to 100 in x
  // and y applies.
  disp->curView = nullptr;
  ASSERT_EQ(CdTargUpdLim2(nullptr), 0);
  r = Stored();
  EXPECT_EQ(r->box[0], -100.0);
  EXPECT_EQ(r->box[1], 100.0);
  EXPECT_EQ(r->box[2], -100.0);
  EXPECT_EQ(r->box[3], 100.0);
  // Two calls, two sets: each call sends the box to the target once.
  EXPECT_EQ(r->sets, 2);
}

TEST_F(TargLimits, TheViewRectangleInTheTarget) {
  ASSERT_NE(disp->curView, nullptr);
  const int* r = disp->curView->devRect;
  // Starts beyond any real coordinate, so the first corner replaces all four values.
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  // All four corners are needed, because in a turned view the lowest x may belong to any of them.
  for (const auto& c : {std::pair{r[0], r[1]}, std::pair{r[2], r[1]}, std::pair{r[2], r[3]}, std::pair{r[0], r[3]}}) {
    float w[3];
    ASSERT_EQ(diDevToWld(c.first, c.second, w), 0);
    // The target sits moved by (1, 2): its coordinates are the world's less that.
    const double p[2] = {w[0] - 1.0, w[1] - 2.0};
    for (int a = 0; a < 2; ++a) {
      lo[a] = std::min(lo[a], p[a]);
      hi[a] = std::max(hi[a], p[a]);
    }
  }
  Target(kPart);
  targ.inv.ident = 0;
  // The mat of the target stays the identity and inv alone is moved, so the expected box comes out
  // only if the rectangle goes through inv: world (1, 2) becomes (0, 0).
  targ.inv.m[0][3] = -1.0;
  targ.inv.m[1][3] = -2.0;
  ASSERT_EQ(CdTargUpdLim2(nullptr), 0);
  LimRec* s = Stored();
  EXPECT_DOUBLE_EQ(s->box[0], lo[0]);
  EXPECT_DOUBLE_EQ(s->box[1], hi[0]);
  EXPECT_DOUBLE_EQ(s->box[2], lo[1]);
  EXPECT_DOUBLE_EQ(s->box[3], hi[1]);
  // Makes sure that the rectangle has a width; with all corners at one point the checks above
  // would prove little.
  EXPECT_LT(s->box[0], s->box[1]);
}

TEST_F(TargLimits, AShownFrameIsDrawnOldThenNew) {
  Target(kPart);
  JgCdLnUseLim = 1;
  // Empties the call record, so the two polylines counted below come from this one update.
  GlRecClear();
  const double given[4] = {0, 1, 0, 1};
  ASSERT_EQ(CdTargUpdLim2(given), 0);
  EXPECT_EQ(disp->limitFrameMode, 1);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 2);
}

TEST_F(TargLimits, RefusedLimitsAndNoTargetFail) {
  const double given[4] = {0, 1, 0, 1};
  EXPECT_EQ(CdTargUpdLim2(given), 1);
  LimRec r{};
  // The target's 5 reaches the caller as 1, the same status as for a missing target.
  r.refuse = 5;
  Target(kPart, r);
  EXPECT_EQ(CdTargUpdLim2(given), 1);
}

TEST_F(TargLimits, ZoomBoxThroughTheDisplayMatrix) {
  // A pure shift with a different amount per axis, so a mix-up of axes would show.
  JsMat3 shift = JgIdentMat3;
  shift.ident = 0;
  shift.m[0][3] = 10;
  shift.m[1][3] = 20;
  shift.m[2][3] = 30;
  disp->curMat = shift;
  float box[6];
  // No target object: a zero box moved by the matrix.
  ASSERT_EQ(CdTargZoomLim(box), 0);
  const float zero[6] = {10, 10, 20, 20, 30, 30};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], zero[i]) << i;
  LimRec r{};
  const double sheet[4] = {0, 4, 0, 2};
  std::memcpy(r.sheet, sheet, sizeof(sheet));
  // The record's box stays all zero, so 14 and 22 can only come from the sheet numbers: x 0 to 4
  // plus 10 gives 10 to 14, y 0 to 2 plus 20 gives 20 to 22. A sheet has no depth, so z is 30
  // twice.
  Target(kSheet, r);
  ASSERT_EQ(CdTargZoomLim(box), 0);
  const float moved[6] = {10, 14, 20, 22, 30, 30};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], moved[i]) << i;
}

TEST_F(TargLimits, ViewDirectionInTheTarget) {
  DiViewRec view{};
  ASSERT_EQ(diInqVuDef(-1, &view), 0);
  const double l0[3] = {0, 0, 0}, l1[3] = {0, 0, 1};
  double w0[3], w1[3];
  diLocToWldDP(&view.frame, l0, w0);
  diLocToWldDP(&view.frame, l1, w1);
  // The direction is the difference of two mapped points, which cancels the origin of the view's
  // frame; the division by the length takes out any scale.
  double z[3] = {w1[0] - w0[0], w1[1] - w0[1], w1[2] - w0[2]};
  const double len = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
  for (double& c : z) c /= len;
  Target(kPart);
  double dir[3];
  ASSERT_EQ(CdTargViewDir(dir), 0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(dir[i], z[i], 1e-12) << i;
  // A target turned a quarter about z and moved: the direction turns back.
  JsMat3 inv = JgIdentMat3;
  inv.ident = 0;
  // The first row takes x from the old y and the second takes y from minus the old x, so (0, 1, 0)
  // becomes (1, 0, 0).
  inv.m[0][0] = 0;
  inv.m[0][1] = 1;
  inv.m[1][0] = -1;
  inv.m[1][1] = 0;
  // A direction has no place, so this 5 must not appear in the result.
  inv.m[0][3] = 5;
  targ.inv = inv;
  ASSERT_EQ(CdTargViewDir(dir), 0);
  EXPECT_NEAR(dir[0], z[1], 1e-12);
  EXPECT_NEAR(dir[1], -z[0], 1e-12);
  EXPECT_NEAR(dir[2], z[2], 1e-12);
}

TEST_F(TargLimits, PlaneTransformOfA2DTarget) {
  // Class 70 has no methods in this fixture. The plane transform of such a target is the identity,
  // whatever the view.
  Target(70);
  double m[16];
  ASSERT_EQ(CdTargPlnXform(m), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m[i * 4 + i], 1.0) << i;
  EXPECT_EQ(m[1], 0.0);
}

TEST_F(TargLimits, PlaneTransformOfA3DTargetIsTheView) {
  Target(kPart);
  DiViewRec view{};
  ASSERT_EQ(diInqVuDef(-1, &view), 0);
  double want[16], got[16];
  ASSERT_EQ(JkMat3ToMatrix(&view.frame, want), 0);
  ASSERT_EQ(CdTargPlnXform(got), 0);
  // Compared exactly, as both sides are the same conversion of the same frame.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(got[i], want[i]) << i;
}

}  // namespace
