// The display of the active target: temporary objects, display data, lights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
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
#include "pick/CdPickRec.h"
#include "disp/DispView.h"
#include "disp/DispGlobals.h"
#include "core/DmFile.h"
#include "access/JsObjGenAt.h"
#include "display/DisplayHooks.h"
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
#include "om/OmMsg.h"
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

TEST_F(Lights, TheDumpShowsTheFieldsOfTheType) {
  const struct {
    int type;
    const char* has;
    const char* lacks;
  } cases[] = {
      {2, " :         0.25\n", "0.5 0 2"},  // the factor; no attenuation
      {3, " : 0.5 0 2\n", "0.25"},        // the attenuation; no factor
      {4, " :           30 (deg)\n", "0.25"},  // the spot angle and attenuation
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    JsCdLite r = Named("D", c.type);
    r.factor = 0.25F;
    r.spotAngle = 30.0F;
    r.atten[0] = 0.5F;
    r.atten[2] = 2.0F;
    JsObjHandle h{-1, nullptr, 0};
    ASSERT_EQ(CdLiteAddNew(&r, &h), 0);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodDump);
    m.arg1 = reinterpret_cast<uintptr_t>(f);
    ASSERT_EQ(OmDocObjMsg(doc, doc->activeBin, &h, &m), 0);
    std::rewind(f);
    std::string text;
    char buf[256];
    while (std::fgets(buf, sizeof buf, f)) text += buf;
    std::fclose(f);
    EXPECT_NE(text.find("name \"D\" type"), std::string::npos) << text;
    EXPECT_NE(text.find(c.has), std::string::npos) << text;
    EXPECT_EQ(text.find(c.lacks), std::string::npos) << text;
  }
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

// The light walk through components: a component record with its frame and
// display mode, and the lights its root holds (what the fake descent walks).
constexpr int kComp = 88;
constexpr int kAnim = 163;
constexpr int kPlan = 200;
struct CompRec {
  JsMat3 frame;
  int8_t mode;
  int32_t members[3];  // lights or nested components the root holds, 0 ends
};
int CompMat(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<JsMat3*>(m->arg2) = static_cast<CompRec*>(h->obj->record)->frame;
  return 0;
}
int CompAt(JsObjHandle* h, JsObjMsg* m) {
  auto* at = reinterpret_cast<JsObjGenAt*>(m->arg1);
  at->wire.last = static_cast<uint8_t>(static_cast<CompRec*>(h->obj->record)->mode);
  at->validWire = 1;
  return 0;
}
int CompVar(JsObjHandle*, JsObjMsg* m) {
  *reinterpret_cast<int32_t*>(m->arg1) = 0;  // no position matrix
  return 0;
}
int gLinked = 0;      // descents through a component
int gLinkAnswer = 0;  // what the root answers after its members
int Link(int net, JsObjHandle* comp, JsObjMsg* msg) {
  ++gLinked;
  EXPECT_EQ(net, 0);
  JsObjHandle c{comp->idx, nullptr, 0};
  EXPECT_EQ(OmUpdHandle(&c), 0);
  const CompRec rec = *static_cast<CompRec*>(c.obj->record);
  for (int32_t idx : rec.members) {
    if (idx < 1) break;
    JsObjHandle m{idx, nullptr, 0};
    if (int st = CdLiteLog(&m, msg)) return st;
  }
  return gLinkAnswer;
}
int gGroupOf = -1;  // the object a part's or animation's light group was asked of
int LiteGroup(JsObjHandle* h, JsObjMsg*) { return gGroupOf = h->idx, 0; }
int PlanLites(JsObjHandle* h, JsObjMsg*) { return gGroupOf = -h->idx, 0; }

JsMat3 Placed(double rotZDeg, double tx, double ty, double tz) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  const double a = rotZDeg * 3.14159265358979323846 / 180.0;
  const double c = std::round(std::cos(a)), s = std::round(std::sin(a));  // right angles only
  m.m[0][0] = c, m.m[0][1] = -s, m.m[1][0] = s, m.m[1][1] = c;
  m.m[0][3] = tx, m.m[1][3] = ty, m.m[2][3] = tz;
  return m;
}

class LightWalk : public Lights {
 protected:
  void SetUp() override {
    Lights::SetUp();
    OmMethodSet(kComp, kOmMethodGetMat, CompMat);
    OmMethodSet(kComp, kOmMethodGenAt, CompAt);
    OmMethodSet(kComp, 27, CompVar);
    JgCdLiteCalls = JsCdLiteCalls{Link, LiteGroup, LiteGroup};
    gLinked = gLinkAnswer = 0;
    gGroupOf = -1;
  }
  void TearDown() override {
    for (int m : {kOmMethodGetMat, kOmMethodGenAt, 27}) OmMethodSet(kComp, m, static_cast<JfOmMethodFn>(nullptr));
    JgCdLiteCalls = JsCdLiteCalls{};
    Lights::TearDown();
  }
  int Comp(const JsMat3& frame, int8_t mode, std::initializer_list<int> members) {
    CompRec r{};
    r.frame = frame;
    r.mode = mode;
    int k = 0;
    for (int m : members) r.members[k++] = m;
    JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(static_cast<uint16_t>(kComp), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  int Lamp(const char* name) {
    JsCdLite r = Named(name, 4);
    r.pos[0] = 1.0;
    r.dir[0] = 1.0;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdLiteAddNew(&r, &h), 0);
    return h.idx;
  }
  void ExpectEntry(int n, std::initializer_list<float> pos, std::initializer_list<float> dir) {
    SCOPED_TRACE(n);
    int i = 0;
    for (float v : pos) EXPECT_FLOAT_EQ(pv->lights[n].pos[i++], v);
    i = 0;
    for (float v : dir) EXPECT_FLOAT_EQ(pv->lights[n].dir[i++], v);
  }
};

TEST_F(LightWalk, LightsInsideComponentsArePlacedByTheirFrames) {
  Target(kPart);
  const int inner = Lamp("Inner");
  const int nested = Lamp("Nested");
  const int top = Lamp("Top");
  const int innerComp = Comp(Placed(0, 0, 0, 5), 0, {nested});
  const int comp = Comp(Placed(90, 10, 0, 0), 0, {inner, innerComp});
  int count = 0;
  ASSERT_EQ(Log({comp, top}, &count), 0);
  EXPECT_EQ(gLinked, 2);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(pv->lights[0].objIdx, inner);
  ExpectEntry(0, {10, 1, 0}, {0, 1, 0});
  // The nested component's frame applies first, then its owner's.
  EXPECT_EQ(pv->lights[1].objIdx, nested);
  ExpectEntry(1, {10, 1, 5}, {0, 1, 0});
  // Outside the component again: the light as stored.
  EXPECT_EQ(pv->lights[2].objIdx, top);
  ExpectEntry(2, {1, 0, 0}, {1, 0, 0});
  // The stored record is not moved.
  JsObjHandle h{inner, nullptr, 0};
  JsCdLite got{};
  ASSERT_EQ(CdLiteInq(&h, &got), 0);
  EXPECT_EQ(got.pos[0], 1.0);
}

TEST_F(LightWalk, HiddenComponentsAndFailedDescentsLeaveTheFrame) {
  Target(kPart);
  const int inner = Lamp("Inner");
  const int top = Lamp("Top");
  int count = 0;
  // A blanked component is not entered.
  ASSERT_EQ(Log({Comp(Placed(90, 10, 0, 0), -1, {inner})}, &count), 0);
  EXPECT_EQ(gLinked, 0);
  EXPECT_EQ(count, 0);
  // A failing descent answers its status; the light after it is unplaced.
  gLinkAnswer = 3;
  const int comp = Comp(Placed(90, 10, 0, 0), 0, {inner});
  EXPECT_EQ(Log({comp}, &count), 3);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(Log({top}, &count), 0);
  ExpectEntry(1, {1, 0, 0}, {1, 0, 0});
  // Without the descent installed: 1, logged, nothing logged into the table.
  JgCdLiteCalls.compMsgLink = nullptr;
  JkErrTestClear();
  EXPECT_EQ(Log({comp}, &count), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(count, 2);
}

TEST_F(LightWalk, PartsAnimationsAndPlansPassTheWalkOn) {
  const int part = Target(kPart);
  const int anim = Obj(kAnim);
  const int plan = Obj(kPlan);
  int count = 0;
  ASSERT_EQ(Log({part}, &count), 0);
  EXPECT_EQ(gGroupOf, part);
  ASSERT_EQ(Log({anim}, &count), 0);
  EXPECT_EQ(gGroupOf, anim);
  // A plan goes to the application's function 213 when there is one.
  gGroupOf = 0;
  ASSERT_EQ(Log({plan}, &count), 0);
  EXPECT_EQ(gGroupOf, 0);
  Halvern::Tarvo::Ap::Base::instance()->setFunction(213, &PlanLites);
  ASSERT_EQ(Log({plan}, &count), 0);
  EXPECT_EQ(gGroupOf, -plan);
  JgCdLiteCalls.partLiteGrp = nullptr;
  JkErrTestClear();
  EXPECT_EQ(Log({part}, &count), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

// Light icons: the pictures and arrows handed to the display, by type.
struct Drawn {
  std::string image;  // the picture's file name (without its folder)
  float pos[3];
  uint8_t flags;
  uint8_t rgb[3];
  int id;
};
std::vector<Drawn> gImages;
std::vector<DiArrowRec> gArrows;
std::vector<int> gArrowIds;
int gHitAnswer = 0;
int Image(int id, const DiImageRec* r) {
  std::string path(r->path);
  Drawn d{path.substr(path.find_last_of("/\\") + 1), {r->pos[0], r->pos[1], r->pos[2]}, r->flags, {}, id};
  std::memcpy(d.rgb, r->rgb, 3);
  EXPECT_EQ(r->width, 16);
  EXPECT_EQ(r->height, 16);
  gImages.push_back(d);
  return gHitAnswer;
}
int Arrow(int id, const DiArrowRec* r) {
  gArrows.push_back(*r);
  gArrowIds.push_back(id);
  return 0;
}
int gOffered = 0;
int Offer(JsObjHandle*, void*) { return ++gOffered, 7; }

class LightIcons : public Lights {
 protected:
  void SetUp() override {
    Lights::SetUp();
    // The icons live in one folder for the whole process.
    static const std::string dir = [] {
      std::string d = ::testing::TempDir() + "lite_icons";
      std::filesystem::create_directories(d);
      for (const char* f : {"ICON1497.png", "ICON1498.png", "ICON1499.png", "ICON1500.png", "ICON1501.png",
                            "ICON1502.png"}) {
        std::FILE* out = std::fopen((d + "/" + f).c_str(), "wb");
        if (out) std::fclose(out);
      }
      return d;
    }();
    DmPathAdd(dir.c_str());
    savedFn = pv->fn;
    pv->fn.image = Image;
    pv->fn.arrow = Arrow;
    savedEnv = JgVisualEnv;
    JgVisualEnv.showIcons = 1;
    savedHilite = pv->hilite;
    pv->hilite = 0;
    pv->curVport = 0;
    view = &pv->vports[0].view;
    savedView = *view;
    view->frame = JgIdentMat3;
    view->frame.ident = 0;
    view->frame.m[0][3] = 2.0;
    view->size = 40.0;
    view->devRect[0] = 0, view->devRect[1] = 0, view->devRect[2] = 200, view->devRect[3] = 100;
    gImages.clear();
    gArrows.clear();
    gArrowIds.clear();
    gHitAnswer = gOffered = 0;
  }
  void TearDown() override {
    *view = savedView;
    pv->fn = savedFn;
    pv->hilite = savedHilite;
    JgVisualEnv = savedEnv;
    Lights::TearDown();
  }
  int Icon(int type, uint8_t hide = 0) {
    JsCdLite r = Named("Icon", type);
    r.pos[1] = 3.0;
    r.dir[2] = -4.0;
    r.rgb[0] = 9, r.rgb[1] = 8, r.rgb[2] = 7;
    r.hideIcon = hide;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdLiteAddNew(&r, &h), 0);
    return h.idx;
  }
  DiViewRec* view = nullptr;
  DiViewRec savedView{};
  DiDrawFuncs savedFn{};
  DiVisualEnv savedEnv{};
  uint8_t savedHilite = 0;
};

TEST_F(LightIcons, EachTypeDrawsItsPictureAndArrow) {
  auto corner = [](int x, int y) {
    float w[3], l[3];
    EXPECT_EQ(diDevToWld(x, y, w), 0);
    EXPECT_EQ(diWldToLoc(w, l), 0);
    return std::vector<float>{l[0], l[1], l[2]};
  };
  const struct {
    int type;
    const char* image;
    int arrows;
    std::vector<float> pos;
  } cases[] = {
      {1, "ICON1497.png", 0, corner(180, 95)},  // ambient: 0.1 and 0.05 of the view back from its corner
      {2, "ICON1500.png", 1, {0, 3, 0}},
      {3, "ICON1499.png", 0, {0, 3, 0}},
      {4, "ICON1501.png", 1, {0, 3, 0}},
      {5, "ICON1498.png", 0, corner(190, 95)},  // eye: 0.05 and 0.05
      {6, "ICON1502.png", 1, {2, 0, 20}},       // half the view's size back along the direction
      {7, "ICON1502.png", 1, {2, 0, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    gImages.clear();
    gArrows.clear();
    JsObjHandle h{Icon(c.type), nullptr, 0};
    ASSERT_EQ(CdLiteDraw(&h, nullptr), 0);
    ASSERT_EQ(gImages.size(), 1U);
    EXPECT_EQ(gImages[0].image, c.image);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(gImages[0].pos[i], c.pos[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(gImages[0].flags, 0);
    EXPECT_EQ(gImages[0].rgb[0], 255);
    ASSERT_EQ(static_cast<int>(gArrows.size()), c.arrows);
    if (c.arrows == 0) continue;
    EXPECT_EQ(gArrowIds[0], JgVBOID_Arrow_Standard);
    EXPECT_EQ(gArrows[0].rgb[0], 9);
    EXPECT_EQ(gArrows[0].rgb[2], 7);
    EXPECT_FLOAT_EQ(gArrows[0].tail[1], c.pos[1]);
    EXPECT_FLOAT_EQ(gArrows[0].tip[2], c.pos[2] - 4.0F);
  }
  // Types 6 and 7 keep the place they were drawn at.
  JsObjHandle h{Icon(6), nullptr, 0};
  ASSERT_EQ(CdLiteDraw(&h, nullptr), 0);
  JsCdLite got{};
  ASSERT_EQ(CdLiteInq(&h, &got), 0);
  EXPECT_EQ(got.pos[0], 2.0);
  EXPECT_EQ(got.pos[2], 20.0);
}

TEST_F(LightIcons, HiddenIconsAndUnknownTypesDrawNothing) {
  const struct {
    const char* what;
    int type;
    uint8_t hide, showIcons;
  } cases[] = {{"hidden icon", 2, 1, 1}, {"icons off", 2, 0, 0}, {"type 0", 0, 0, 1}, {"type 8", 8, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JgVisualEnv.showIcons = c.showIcons;
    JsObjHandle h{Icon(c.type, c.hide), nullptr, 0};
    EXPECT_EQ(CdLiteDraw(&h, nullptr), 0);
  }
  EXPECT_TRUE(gImages.empty());
  EXPECT_TRUE(gArrows.empty());
  // Another class is refused.
  JsObjHandle o{Obj(kMember), nullptr, 0};
  EXPECT_EQ(CdLiteDraw(&o, nullptr), 1);
}

TEST_F(LightIcons, HighlightingColoursPictureAndArrow) {
  pv->hilite = 1;
  const DiColor savedHi = JgColorEnv.color[35];
  JgColorEnv.color[35] = DiColor{1, 2, 3};
  JsObjHandle h{Icon(4), nullptr, 0};
  ASSERT_EQ(CdLiteDraw(&h, nullptr), 0);
  ASSERT_EQ(gImages.size(), 1U);
  EXPECT_EQ(gImages[0].flags, 2);
  EXPECT_EQ(gImages[0].rgb[0], 1);
  EXPECT_EQ(gImages[0].rgb[2], 3);
  ASSERT_EQ(gArrows.size(), 1U);
  EXPECT_EQ(gArrows[0].rgb[1], 2);
  JgColorEnv.color[35] = savedHi;
}

TEST_F(LightIcons, PickingOffersAHitLightWithItsPickName) {
  const int idx = Icon(2);
  JsObjHandle h{idx, nullptr, 0};
  uint8_t pickable[512] = {};
  uint8_t* tables[4] = {nullptr, nullptr, pickable, nullptr};
  JsPickRec rec{};
  rec.classTables = tables;
  rec.test = Offer;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodPick);
  m.arg1 = reinterpret_cast<uintptr_t>(&rec);
  // Class 118 not admitted: nothing drawn.
  EXPECT_EQ(CdLitePick(&h, &m), 0);
  EXPECT_TRUE(gImages.empty());
  pickable[118] = 1;
  // Drawn with the pick name; a miss offers nothing.
  EXPECT_EQ(CdLitePick(&h, &m), 0);
  ASSERT_EQ(gImages.size(), 1U);
  EXPECT_EQ(gImages[0].id, idx);
  EXPECT_EQ(gImages[0].flags, 1);
  EXPECT_EQ(gArrowIds[0], idx);
  EXPECT_EQ(gOffered, 0);
  // A hit offers the light on the pick path and answers the pick's answer.
  gHitAnswer = 1;
  EXPECT_EQ(CdLitePick(&h, &m), 7);
  EXPECT_EQ(gOffered, 1);
  EXPECT_EQ(rec.path.count, 0) << "the light comes off the path";
  // A full path refuses.
  rec.path.count = kJsPickPathMax;
  EXPECT_EQ(CdLitePick(&h, &m), 1);
  EXPECT_EQ(CdLitePick(&h, nullptr), 1);
}

}  // namespace
