// The display of the active target: temporary objects, display data, lights.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "gl/GlRec.h"
#include "core/JkMem.h"
#include "display/CdAddLite.h"
#include "display/CdLite.h"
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
int AddTo(JsObjHandle*, JsObjMsg*) { return ++gAdded, 0; }
int SetParent(JsObjHandle*, JsObjMsg*) { return 0; }
int LiteAct(JsObjHandle*) { return ++gLiteAct, gLiteActAnswer; }
char gNewName[32];  // the name the last new light was made with
int NamedAdd(JsObjHandle* h, JsObjMsg* m) {
  JsObjHandle lite{reinterpret_cast<JsObjHandle*>(m->arg1)->idx, nullptr, 0};
  JsCdLite got{};
  if (CdLiteInq(&lite, &got) == 0) std::snprintf(gNewName, sizeof gNewName, "%s", got.name);
  return AddTo(h, m);
}

class AddLite : public TargDisp {
 protected:
  void SetUp() override {
    TargDisp::SetUp();
    CdLiteClassSetup();
    OmMethodSet(kPart, kOmMethodAddTo, NamedAdd);
    OmMethodSet(kLite, kOmMethodSetParent, SetParent);
    OmMethodSet(kLite, 6, Disp);
    JgDbTargCalls.liteAct[kDbTargPart] = LiteAct;
    gAdded = gLiteAct = gLiteActAnswer = 0;
    gNewName[0] = '\0';
    JgCdLitesChanged = 0;
    JgLiteIndex = 5;
  }
  void TearDown() override {
    OmMethodSet(kPart, kOmMethodAddTo, static_cast<JfOmMethodFn>(nullptr));
    for (int m : {kOmMethodSetParent, 6}) OmMethodSet(kLite, m, static_cast<JfOmMethodFn>(nullptr));
    JgLiteIndex = 0;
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
  EXPECT_EQ(JgLiteIndex, 0);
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
  DRec withLights;
  withLights.lights = 3;
  Target(kPart, withLights);
  JsObjHandle lite{-1, nullptr, 0};
  const JsCdLite old = Named("Old", 3);
  ASSERT_EQ(CdLiteAddNew(&old, &lite), 0);
  JgLiteIndex = lite.idx;
  const JsCdLite rec = Named("New", 4);
  ASSERT_EQ(CdAddLite(&rec), 0);
  JsCdLite got{};
  JsObjHandle h{lite.idx, nullptr, 0};
  ASSERT_EQ(CdLiteInq(&h, &got), 0);
  EXPECT_STREQ(got.name, "New");
  EXPECT_EQ(got.type, 4);
  EXPECT_EQ(gAdded, 0);
  EXPECT_EQ(JgLiteIndex, 0);
}

TEST_F(AddLite, AnEditedIndexThatNamesNoLightOfTheTargetMakesANewOne) {
  // Another class; then a light while the target has no light group.
  Target(kPart);
  DRec other;
  other.lights = 77;
  const int otherIdx = Obj(kMember, other);
  JgLiteIndex = otherIdx;
  const JsCdLite rec = Named("New", 4);
  ASSERT_EQ(CdAddLite(&rec), 0);
  EXPECT_EQ(At(otherIdx)->lights, 77);
  EXPECT_EQ(gAdded, 1);
  JsObjHandle lite{-1, nullptr, 0};
  ASSERT_EQ(CdLiteAddNew(&rec, &lite), 0);
  JgLiteIndex = lite.idx;
  ASSERT_EQ(CdAddLite(&rec), 0);
  EXPECT_EQ(gAdded, 2);
}

TEST_F(AddLite, FailuresBeforeTheLightIsMade) {
  // No target; then a name the name check refuses.
  const JsCdLite rec = Named("Sun", 2);
  EXPECT_EQ(CdAddLite(&rec), 1);
  Target(kPart);
  const JsCdLite bad = Named("Sun,Moon", 2);
  EXPECT_EQ(CdAddLite(&bad), 1);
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

// The light class: conversions, the light walk, the write-back of a modified
// light and the default lights.
class Lights : public AddLite {
 protected:
  void SetUp() override {
    AddLite::SetUp();
    pv = YeDispPubVars::get(nullptr);
    std::memset(pv->lights, 0, sizeof pv->lights);
    pv->liteCur = 0;
    pv->liteCb = nullptr;
    pv->litesChanged = 0;
    JgLiteIndex = 0;
    JgLiteDefaultType = 0;
    JgLiteEchoOn = 0;
  }
  void TearDown() override {
    std::memset(pv->lights, 0, sizeof pv->lights);
    pv->liteCb = nullptr;
    JgLiteDefaultType = 0;
    JgLiteEchoOn = 0;
    AddLite::TearDown();
  }
  int Light(const char* name, int type, uint8_t off = 0) {
    JsCdLite r = Named(name, type);
    r.off = off;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdLiteAddNew(&r, &h), 0);
    return h.idx;
  }
  // Sends the light walk to each index in turn, as a group walk does.
  int Log(std::initializer_list<int> lights, int* count) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(count);
    for (int idx : lights) {
      JsObjHandle h{idx, nullptr, 0};
      if (int st = CdLiteLog(&h, &m)) return st;
    }
    return 0;
  }
  YeDispPubVars* pv = nullptr;
};

TEST_F(Lights, TheRecordAndTheDisplayEntryConvertBothWays) {
  JsCdLite r = Named("Spot", 4);
  r.pos[0] = 1.5;
  r.pos[2] = -2.0;
  r.dir[1] = 0.25;
  r.factor = 0.8F;
  r.spotAngle = 30.0F;
  r.extra = 9.0F;
  r.spotExponent = 2.0F;
  r.atten[2] = 0.5F;
  r.rgb[0] = 200;
  r.rgb[2] = 10;
  r.displayWord = 77;
  for (uint8_t off : {uint8_t{0}, uint8_t{3}}) {
    SCOPED_TRACE(off);
    r.off = off;
    DiLight e{};
    e.objIdx = 12;
    CdLiteCvt(&r, &e);
    EXPECT_EQ(e.on, off == 0 ? 1 : 0);
    EXPECT_EQ(e.type, 4);
    EXPECT_EQ(e.rgb[0], 200);
    EXPECT_EQ(e.rgb[2], 10);
    EXPECT_FLOAT_EQ(e.factor, 0.8F);
    EXPECT_FLOAT_EQ(e.spotAngle, 30.0F);
    EXPECT_FLOAT_EQ(e.spotExponent, 2.0F);
    EXPECT_FLOAT_EQ(e.atten[2], 0.5F);
    EXPECT_FLOAT_EQ(e.pos[0], 1.5F);
    EXPECT_FLOAT_EQ(e.pos[2], -2.0F);
    EXPECT_FLOAT_EQ(e.dir[1], 0.25F);
    EXPECT_EQ(e.displayWord, 77);
    EXPECT_EQ(e.objIdx, -1);
    JsCdLite back{};
    std::memset(&back, 0x5A, sizeof back);
    CdLiteCvtDisp2Cad(&e, &back);
    EXPECT_EQ(back.off, off == 0 ? 0 : 1);
    EXPECT_EQ(back.type, 4);
    EXPECT_EQ(back.name[0], '\0');
    EXPECT_EQ(back.extra, 0.0F) << "not carried by the display entry";
    EXPECT_EQ(back.target[0], 1.5);
    EXPECT_EQ(back.target[1], 0.25);
    EXPECT_EQ(back.target[2], -2.0);
    EXPECT_EQ(back.displayWord, 77);
  }
}

TEST_F(Lights, OlderRevisionsAreWidened) {
  JsCdLite full = Named("Old", 3);
  full.pos[0] = 1.0;
  full.dir[0] = 2.0;
  full.dir[2] = -1.0;
  full.target[1] = 8.0;
  full.hideIcon = 1;
  const struct {
    int revision, size;
    double target0, target1;
  } cases[] = {{0, kCdLiteSizeRev0, 3.0, 0.0}, {1, kCdLiteSizeRev1, 0.0, 8.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.revision);
    void* rec = nullptr;
    ASSERT_EQ(JkMemAlloc(static_cast<size_t>(c.size), &rec), 0);
    std::memcpy(rec, &full, static_cast<size_t>(c.size));
    JsOmObj head{};
    head.record = rec;
    head.size = c.size;
    head.classId = kLite;
    head.revision = static_cast<uint8_t>(c.revision);
    ASSERT_EQ(CdLiteRevise(0, &head), 0);
    EXPECT_EQ(head.revision, 2);
    EXPECT_EQ(head.size, 168);
    const auto* r = static_cast<const JsCdLite*>(head.record);
    EXPECT_STREQ(r->name, "Old");
    EXPECT_EQ(r->hideIcon, 1);
    EXPECT_EQ(r->target[0], c.target0);
    EXPECT_EQ(r->target[1], c.target1);
    EXPECT_EQ(r->target[2], c.revision == 0 ? -1.0 : 0.0);
    EXPECT_EQ(r->displayWord, 0);
    void* p = head.record;
    JkMemFree(&p);
  }
  // A record shorter than its revision's is refused and kept.
  void* rec = nullptr;
  ASSERT_EQ(JkMemAlloc(100, &rec), 0);
  JsOmObj head{};
  head.record = rec;
  head.size = 100;
  head.revision = 1;
  EXPECT_EQ(CdLiteRevise(0, &head), 1);
  EXPECT_EQ(head.revision, 1);
  EXPECT_EQ(head.size, 100);
  JkMemFree(&rec);
}

TEST_F(Lights, TheWalkSkipsOffAndEditedLightsAndStopsAtTheEighth) {
  Target(kPart);
  const int amb = Light("Amb", 1);
  const int dark = Light("Dark", 2, 1);
  const int edited = Light("Edited", 2);
  const int eye = Light("Eye", 5);
  JgLiteIndex = edited;
  JgLiteAmbIdx = JgLiteEyeIdx = -1;
  int count = 0;
  ASSERT_EQ(Log({amb, dark, edited, eye}, &count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(pv->lights[0].objIdx, amb);
  EXPECT_EQ(pv->lights[1].objIdx, eye);
  EXPECT_EQ(JgLiteAmbIdx, 0);
  EXPECT_EQ(JgLiteEyeIdx, 1);
  // Objects of other classes are passed over.
  DRec other;
  const int member = Obj(kMember, other);
  ASSERT_EQ(Log({member}, &count), 0);
  EXPECT_EQ(count, 2);
  // Seven entries at most: the eighth fails with error 156 (value 7).
  count = 0;
  JgLiteIndex = 0;
  std::vector<int> seven;
  for (int i = 0; i < 7; ++i) seven.push_back(Light("L", 2));
  for (int idx : seven) ASSERT_EQ(Log({idx}, &count), 0);
  EXPECT_EQ(count, 7);
  JkErrTestClear();
  EXPECT_EQ(Log({amb}, &count), 1);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(DbLoggedCount(kCdLiteErrFull), 1);
  EXPECT_EQ(pv->lights[7].objIdx, 0) << "the last entry is not written";
}

TEST_F(Lights, InquiryAndSetRefuseOtherClasses) {
  Target(kPart);
  DRec other;
  other.lights = 9;
  JsObjHandle o{Obj(kMember, other), nullptr, 0};
  JsCdLite rec = Named("Keep", 2);
  EXPECT_EQ(CdLiteInq(&o, &rec), 1);
  EXPECT_STREQ(rec.name, "Keep");
  EXPECT_EQ(CdLiteSetData(&o, &rec), 1);
  EXPECT_EQ(At(o.idx)->lights, 9);
  JsObjHandle l{Light("Lamp", 3), nullptr, 0};
  ASSERT_EQ(CdLiteSetData(&l, &rec), 0);
  JsCdLite got{};
  ASSERT_EQ(CdLiteInq(&l, &got), 0);
  EXPECT_STREQ(got.name, "Keep");
  EXPECT_EQ(got.type, 2);
}

TEST_F(Lights, MakeNamesTheLightOrRefusesTheName) {
  Target(kPart);
  JsCdLite rec = Named("Sun", 2);
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdLiteMake(&rec, &h), 0);
  EXPECT_EQ(gAdded, 1);
  JsCdLite got{};
  ASSERT_EQ(CdLiteInq(&h, &got), 0);
  EXPECT_STREQ(got.name, "Sun");
  JgDbObjCalls.partObjName = PartName;
  const JsCdLite blank = Named("", 2);
  ASSERT_EQ(CdLiteMake(&blank, &h), 0);
  ASSERT_EQ(CdLiteInq(&h, &got), 0);
  EXPECT_STREQ(got.name, "Light7");
  const JsCdLite bad = Named("a,b", 2);
  EXPECT_EQ(CdLiteMake(&bad, &h), 1);
  EXPECT_EQ(gAdded, 2);
}

TEST_F(Lights, ModifiedLightIsWrittenOverItsDisplayEntrysObject) {
  DRec withLights;
  withLights.lights = 3;
  Target(kPart, withLights);
  const int lamp = Light("Lamp", 3);
  pv->lights[2].objIdx = lamp;
  JgLiteIndex = -2;
  const JsCdLite rec = Named("Lamp2", 4);
  ASSERT_EQ(CdModLite(&rec), 0);
  JsObjHandle h{lamp, nullptr, 0};
  JsCdLite got{};
  ASSERT_EQ(CdLiteInq(&h, &got), 0);
  EXPECT_STREQ(got.name, "Lamp2");
  EXPECT_EQ(got.type, 4);
  EXPECT_EQ(pv->litesChanged, 1);
  EXPECT_EQ(JgLiteIndex, 0);
  EXPECT_EQ(gLiteAct, 1);
}

TEST_F(Lights, DefaultEntriesBecomeObjectsByTheDefaultType) {
  Target(kPart);
  JgDbObjCalls.partObjName = PartName;  // the new lights' names
  const struct {
    int type;
    int made;
  } cases[] = {{0, 0}, {1, 2}, {2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    std::memset(pv->lights, 0, sizeof pv->lights);
    for (int i = 1; i < 4; ++i) pv->lights[i].type = 2;
    gAdded = 0;
    JgLiteDefaultType = c.type;
    JgLiteIndex = 5;  // a light that is not the target's: nothing rewritten
    const JsCdLite rec = Named("X", 2);
    ASSERT_EQ(CdModLite(&rec), 0);
    EXPECT_EQ(gAdded, c.made);
    for (int i = 1; i < 4; ++i) {
      EXPECT_EQ(pv->lights[i].objIdx >= 1, i <= c.made) << i;
      EXPECT_EQ(pv->lights[i].on, i <= c.made ? 1 : 0) << i;
    }
  }
}

TEST_F(Lights, ModifyRefusesAnEntryPastTheTable) {
  Target(kPart);
  JgLiteIndex = -8;
  const JsCdLite rec = Named("X", 2);
  EXPECT_EQ(CdModLite(&rec), 1);
  EXPECT_EQ(pv->litesChanged, 0);
  EXPECT_EQ(gLiteAct, 0);
  JgLiteIndex = 0;
  JgTargObj = nullptr;
  EXPECT_EQ(CdModLite(&rec), 1);
}

int gCbEntry = -1;
int LiteCb(int n, DiLight*) { return gCbEntry = n, 0; }

TEST_F(Lights, DefaultLightsWhenEntriesZeroAndOneAreOff) {
  GlRecClear();
  pv->lights[0].type = 1;
  pv->lights[0].factor = 0.5F;
  pv->lights[2].type = 1;
  pv->lights[2].objIdx = 4;
  ASSERT_EQ(CdLiteResetAll(), 0);
  EXPECT_EQ(pv->lights[0].factor, 0.0F) << "the first ambient light loses its factor";
  for (const DiLight& e : pv->lights) {
    EXPECT_EQ(e.on, 0);
    EXPECT_EQ(e.type, 0);
    EXPECT_EQ(e.objIdx, -1);
  }
  EXPECT_EQ(GlRecCountOf("diResetLites"), 1);
  JgLiteDefaultType = 1;
  ASSERT_EQ(CdLiteDefault(), 0);
  EXPECT_EQ(GlRecCountOf("diLiteDefaultSet"), 1);
  EXPECT_EQ(pv->lights[0].on, 1);
  // With entry 1 on nothing more happens.
  pv->lights[0].on = 0;
  ASSERT_EQ(CdLiteDefault(), 0);
  EXPECT_EQ(GlRecCountOf("diLiteDefaultSet"), 1);
}

TEST_F(Lights, TheLightEchoSwitchesTheCurrentEntryOn) {
  pv->liteCb = LiteCb;
  JgLiteEchoOn = 1;
  pv->liteCur = 3;
  const struct {
    uint8_t zeroOn;
    int entry;
  } cases[] = {{1, 3}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    std::memset(pv->lights, 0, sizeof pv->lights);
    pv->lights[0].on = c.zeroOn;
    gCbEntry = -1;
    ASSERT_EQ(CdLiteDefault(), 0);
    EXPECT_EQ(gCbEntry, c.entry);
    EXPECT_EQ(pv->lights[c.entry].on, 1);
  }
}

}  // namespace
