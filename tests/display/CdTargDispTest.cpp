// The display of the active target: temporary objects, display data, lights.
#include <gtest/gtest.h>

#include <cstdio>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkMsg.h"
#include "display/CdAddLite.h"
#include "display/CdTargDisp.h"
#include "display/CdVportCalls.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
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
  EXPECT_EQ(OmUpdHandle(&ha), 1);
  EXPECT_EQ(At(part)->lights, -1);
}

// Lights: a new one added to the target under its name, the one being edited
// rewritten, and the failures that leave the target as it was.
constexpr int kLite = 118;
int gAdded = 0;      // objects the target was sent message 31 for
int gLiteAct = 0;    // activations of the target's lights
int gLiteActAnswer = 0;
int gEditIdx = -1;   // the light the module edits (-1 none)
int AddTo(JsObjHandle*, JsObjMsg*) { return ++gAdded, 0; }
int SetParent(JsObjHandle*, JsObjMsg*) { return 0; }
int LiteAct(JsObjHandle*) { return ++gLiteAct, gLiteActAnswer; }
int EditCheck(JsObjHandle* out) {
  if (gEditIdx < 1) return 0;
  *out = {gEditIdx, nullptr, 0};
  return 1;
}
char gNewName[32];  // the name the last new light was made with
int NewLite(const JsCdLite* rec, JsObjHandle* out) {
  JsCdLite copy = *rec;
  std::snprintf(gNewName, sizeof gNewName, "%s", rec->name);
  JsOmAddHead head = TestAddHead(&copy, sizeof(copy), OmClassWord(static_cast<uint16_t>(kLite), 0));
  return OmDocObjAdd(JgOm, JgOm->activeBin, &head, out);
}

class AddLite : public TargDisp {
 protected:
  void SetUp() override {
    TargDisp::SetUp();
    OmMethodSet(kPart, kOmMethodAddTo, AddTo);
    OmMethodSet(kLite, kOmMethodSetParent, SetParent);
    OmMethodSet(kLite, 6, Disp);
    JgDbTargCalls.liteAct[kDbTargPart] = LiteAct;
    JgCdVportCalls.liteAddNew = NewLite;
    JgCdVportCalls.liteTargCheck = EditCheck;
    gAdded = gLiteAct = gLiteActAnswer = 0;
    gEditIdx = -1;
    JgCdLitesChanged = 0;
    JgCdLiteEditIdx = 5;
  }
  void TearDown() override {
    OmMethodSet(kPart, kOmMethodAddTo, static_cast<JfOmMethodFn>(nullptr));
    for (int m : {kOmMethodSetParent, 6}) OmMethodSet(kLite, m, static_cast<JfOmMethodFn>(nullptr));
    JgCdVportCalls = {};
    JgDbObjCalls.partObjName = nullptr;
    TargDisp::TearDown();
  }
  static JsCdLite Named(const char* name, int type) {
    JsCdLite l{};
    std::snprintf(l.name, sizeof l.name, "%s", name);
    l.type = type;
    return l;
  }
};

TEST_F(AddLite, ANewLightIsAddedAndTheLightsActivated) {
  Target(kPart);
  const JsCdLite rec = Named("Sun", 2);
  ASSERT_EQ(CdAddLite(&rec), 0);
  EXPECT_STREQ(gNewName, "Sun");
  EXPECT_EQ(gAdded, 1);
  EXPECT_EQ(gLiteAct, 1);
  EXPECT_EQ(JgCdLitesChanged, 1);
  EXPECT_EQ(JgCdLiteEditIdx, 0);
}

int gNameKind = 0;
int PartName(JsObjHandle*, int kind, int*, char* name) {
  gNameKind = kind;
  std::snprintf(name, 32, "Light7");
  return 0;
}

TEST_F(AddLite, ABlankNameIsGenerated) {
  Target(kPart);
  JgDbObjCalls.partObjName = PartName;
  const JsCdLite rec = Named("  ", 2);
  ASSERT_EQ(CdAddLite(&rec), 0);
  EXPECT_STREQ(gNewName, "Light7");
  EXPECT_EQ(gNameKind, 22);
  // Without the part's naming routine the light is not made.
  JgDbObjCalls.partObjName = nullptr;
  gAdded = 0;
  EXPECT_EQ(CdAddLite(&rec), 1);
  EXPECT_EQ(gAdded, 0);
}

TEST_F(AddLite, TheLightBeingEditedIsRewritten) {
  Target(kPart);
  JsObjHandle lite{-1, nullptr, 0};
  const JsCdLite old = Named("Old", 3);
  ASSERT_EQ(NewLite(&old, &lite), 0);
  gEditIdx = lite.idx;
  const JsCdLite rec = Named("New", 4);
  ASSERT_EQ(CdAddLite(&rec), 0);
  JsObjHandle h{lite.idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  const auto* got = static_cast<const JsCdLite*>(h.obj->record);
  EXPECT_STREQ(got->name, "New");
  EXPECT_EQ(got->type, 4);
  EXPECT_EQ(gAdded, 0);
}

TEST_F(AddLite, AnEditedObjectOfAnotherClassIsRefused) {
  Target(kPart);
  DRec other;
  other.lights = 77;
  gEditIdx = Obj(kMember, other);
  const JsCdLite rec = Named("New", 4);
  EXPECT_EQ(CdAddLite(&rec), 1);
  EXPECT_EQ(At(gEditIdx)->lights, 77);
  EXPECT_EQ(JgCdLitesChanged, 0);
  EXPECT_EQ(gLiteAct, 0);
}

TEST_F(AddLite, FailuresBeforeTheLightIsMade) {
  // No target; then no light operation installed.
  const JsCdLite rec = Named("Sun", 2);
  EXPECT_EQ(CdAddLite(&rec), 1);
  Target(kPart);
  JgCdVportCalls.liteAddNew = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdAddLite(&rec), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(gAdded, 0);
  EXPECT_EQ(JgCdLitesChanged, 0);
}

TEST_F(AddLite, AFailedActivationLeavesTheNewLight) {
  Target(kPart);
  gLiteActAnswer = 1;
  const JsCdLite rec = Named("Sun", 2);
  EXPECT_EQ(CdAddLite(&rec), 1);
  EXPECT_EQ(gAdded, 1);
  EXPECT_EQ(JgCdLitesChanged, 1);
}

}  // namespace
