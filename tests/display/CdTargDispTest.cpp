// The display of the active target: temporary objects, display data, lights.
#include <gtest/gtest.h>

#include <cstdio>

#include "OmTestAdd.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "core/JkMsg.h"
#include "display/CdTargDisp.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace {
constexpr int kPart = 89;
constexpr int kSheet = 90;
constexpr int kMember = 477;

struct DRec {
  int32_t lights = -1;
  int32_t delTemp = 0;   // message 59
  int32_t zeroed = 0;    // message 101
  int32_t undoOn = -1;   // the undo switch during message 101
  int32_t erased = 0;    // display messages
};
DRec* R(JsObjHandle* h) { return static_cast<DRec*>(h->obj->record); }

int Var(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code == -190) {
    *reinterpret_cast<int32_t*>(m->arg2) = R(h)->lights;
  } else if (*code == 190) {
    R(h)->lights = *reinterpret_cast<const int32_t*>(m->arg2);
  } else {
    *code = 0;
  }
  return 0;
}
int DelTemp(JsObjHandle* h, JsObjMsg*) { return ++R(h)->delTemp, 0; }
int Zero(JsObjHandle* h, JsObjMsg*) {
  ++R(h)->zeroed;
  R(h)->undoOn = JgOm->undoOn;
  return 0;
}
int Disp(JsObjHandle* h, JsObjMsg*) { return ++R(h)->erased, 0; }
// The update-path message the path activation sends to each level.
int Entered(JsObjHandle*, JsObjMsg*) { return 0; }
int gRedraws = 0;
int Redraw() { return ++gRedraws, 0; }
int gDrawing = -1;
int DrawingActive(JsObjHandle*, JsObjHandle* d) {
  *d = JsObjHandle{gDrawing, nullptr, 0};
  return gDrawing >= 1 ? 0 : 1;
}

class TargDisp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    ASSERT_EQ(OmBinSetTarget("model", 4, 0), 0);
    doc->activeBin = doc->bins[4];
    for (int cls : {kPart, kSheet, kMember}) {
      OmMethodSet(cls, 27, Var);
      OmMethodSet(cls, 59, DelTemp);
      OmMethodSet(cls, 101, Zero);
      OmMethodSet(cls, 6, Disp);
      OmMethodSet(cls, 24, Entered);
    }
    savedUpd = JgCdUpdPathMsg;
    JsObjMsgInit(&JgCdUpdPathMsg, 24);
    Halvern::Tarvo::Ap::Base::instance()->setFunction(107, &Redraw);
    gRedraws = 0;
  }
  void TearDown() override {
    for (int cls : {kPart, kSheet, kMember})
      for (int m : {27, 59, 101, 6, 24}) OmMethodSet(cls, m, static_cast<JfOmMethodFn>(nullptr));
    JgCdUpdPathMsg = savedUpd;
    JgDbTargCalls = JsDbTargCalls{};
    Halvern::Tarvo::Ap::Base::instance()->reset();
    JgTargObj = nullptr;
    JsObjBin* b = doc->bins[4];
    doc->bins[4] = nullptr;
    doc->activeBin = doc->bins[0];
    OmBinClose(&b);
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  int Obj(int cls, const DRec& r = DRec{}) {
    DRec copy = r;
    JsOmAddHead head = TestAddHead(&copy, sizeof(copy), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  DRec* At(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return R(&h);
  }
  int Target(int cls, const DRec& r = DRec{}) {
    const int idx = Obj(cls, r);
    targ = JsTargObj{};
    targ.cls = static_cast<uint16_t>(cls);
    targ.handle = {idx, nullptr, 0};
    targ.path[0] = -2;
    targ.path[1] = idx;
    targ.pathCount = 2;
    std::snprintf(targ.fileName, sizeof(targ.fileName), "model");
    targ.mat = JgIdentMat3;
    targ.inv = JgIdentMat3;
    JgTargObj = &targ;
    return idx;
  }
  JsObjDoc* doc = nullptr;
  JsTargObj targ{};
  JsObjMsg savedUpd{};
};

TEST_F(TargDisp, DeleteTemporaryObjectsThenRedraw) {
  EXPECT_EQ(CdTargDelTemp(), 0);  // no target: no error, nothing sent
  EXPECT_EQ(gRedraws, 0);
  const int part = Target(kPart);
  ASSERT_EQ(CdTargDelTemp(), 0);
  EXPECT_EQ(At(part)->delTemp, 1);
  EXPECT_EQ(gRedraws, 1);
}

TEST_F(TargDisp, ZeroTheDisplayDataWithUndoOff) {
  const int part = Target(kPart);
  doc->undoOn = 1;
  CdTargZeroDisp();
  EXPECT_EQ(At(part)->zeroed, 1);
  EXPECT_EQ(At(part)->undoOn, 0);
  EXPECT_EQ(doc->undoOn, 1);
  EXPECT_EQ(gRedraws, 1);
}

TEST_F(TargDisp, RegenerateTheActiveDrawingOfASheet) {
  const int sheet = Target(kSheet);
  const int drawing = Obj(kMember);
  JgDbTargCalls.drawingActiveGet = DrawingActive;
  gDrawing = drawing;
  CdShtActRegen();
  EXPECT_EQ(At(drawing)->zeroed, 1);
  EXPECT_EQ(At(sheet)->zeroed, 0);
  gDrawing = -1;
  CdShtActRegen();
  EXPECT_EQ(At(drawing)->zeroed, 1);
  EXPECT_EQ(At(sheet)->zeroed, 0);
  EXPECT_EQ(gRedraws, 2);
}

TEST_F(TargDisp, DeleteTheLightsAndForgetTheirGroup) {
  const int a = Obj(kMember), b = Obj(kMember);
  int group = -1;
  for (int c : {a, b}) {
    JsObjHandle h{c, nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, doc->activeBin, nullptr, &h, &group), 0);
  }
  DRec r;
  r.lights = group;
  const int part = Target(kPart, r);
  ASSERT_EQ(CdTargDelLites(), 0);
  JsObjHandle ha{a, nullptr, 0};
  EXPECT_NE(OmUpdHandle(&ha), 0);
  EXPECT_EQ(At(part)->lights, -1);
}

}  // namespace
