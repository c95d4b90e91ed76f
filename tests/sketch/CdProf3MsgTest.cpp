// The 3D sketch's messages: activation and its switches, the numbered
// variables, the integrity check of an exchange feature's sketch, the
// transform that makes a placement, has-geometry, unlink, remap, the dump
// and a wrong class.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "FtrClassScope.h"
#include "OmTestAdd.h"
#include "Sketch3Fixture.h"
#include "access/CdAccessState.h"
#include "om/OmClass.h"
#include "common/DbClasses.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "feature/CdCfgKeyItem.h"
#include "access/CdObjMat.h"
#include "access/CdObjState.h"
#include "access/JsObjGenAt.h"
#include "base/ApBase.h"
#include "block/CdBlank.h"
#include "pick/CdFilt.h"
#include "sketch/CdProf3Msg.h"
#include "sketch/CdProfMsg.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "dimeval/DimenInit.h"
#include "disp/DispMatrix.h"
#include "display/CdDispAttr.h"
#include "geom/GeomTol.h"
#include "om/OmMethods.h"
#include "settings/CdUnit.h"
#include "sketch/CnsState.h"

namespace {

int gBlank[4] = {};
int BlankDim(JsObjHandle*, int mode) {
  ++gBlank[mode];
  return 0;
}

class Prof3Msg : public Sketch3Test {
 protected:
  void SetUp() override {
    Sketch3Test::SetUp();
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(CdCfInit(), 0);
    JgCdProfCalls = JsCdProfCalls{};
    for (int* p : {&JgC2SolveEnabled, &JgCnsOnFly, &JgDimOnFly, &JgCdWeakDim, &JgCnsDelaySolve, &JgGeomPurpose,
                   &JgC2ColorCode, &JgCdRegenIsActive})
      *p = 0;
    savedTol_ = JgTolPoint;
    for (int& b : gBlank) b = 0;
    JkErrTestClear();
  }
  void TearDown() override {
    JgCdProfCalls = JsCdProfCalls{};
    JkTimeTestSet(0);
    JgTolPoint = savedTol_;
    JkDimenExit();
    Sketch3Test::TearDown();
  }
  int Activate(uintptr_t leave = 0, uintptr_t passing = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodActive);
    m.arg1 = leave;
    m.arg5 = passing;
    return OmDocObjMsgIdx(doc, bin, sk, &m);
  }
  int Var(int32_t* code, void* value) { return Send(sk, kOmMethodVar, code, value); }
  int Mods() { return Head(sk)->modCount; }
  double savedTol_ = 0;
};

TEST_F(Prof3Msg, ActivationCarriesTheSettingsIntoTheEditorsSwitches) {
  S()->settings = kCdProf3SolveOff | kCdProf3AutoDimOff;
  S()->tol = 0.005;
  S()->at = JsWireAt{4, 2, 3, 9};
  ASSERT_EQ(Activate(), 0);
  EXPECT_EQ(S()->active, 1);
  EXPECT_EQ(JgC2SolveEnabled, 0);
  EXPECT_EQ(JgCnsOnFly, 1);
  EXPECT_EQ(JgDimOnFly, 0);
  EXPECT_EQ(JgCnsDelaySolve, 1);  // forced while solving is off
  EXPECT_EQ(JgGeomPurpose, 3);
  EXPECT_EQ(JgTolPoint, 0.005);
  EXPECT_EQ(JgCdWireAt.color, 4);
  EXPECT_EQ(JgCdWireAt.last, 0);
  // Leaving: the switches written back, bit 4 from the weak-dimension switch.
  JgCdWeakDim = 0;
  ASSERT_EQ(Activate(1), 0);
  EXPECT_EQ(S()->active, 0);
  EXPECT_EQ(JgCnsDelaySolve, 0);
  EXPECT_EQ(S()->settings, kCdProf3SolveOff | kCdProf3AutoDimOff | kCdProf3WeakDimOff);
  EXPECT_EQ(S()->at.color, 4);
}

TEST_F(Prof3Msg, SolvingOnLeavesDelayedSolvingAlone) {
  JgCnsDelaySolve = 0;
  ASSERT_EQ(Activate(), 0);
  EXPECT_EQ(JgC2SolveEnabled, 1);
  EXPECT_EQ(JgCnsDelaySolve, 0);
  JgCdWeakDim = 1;
  JgCnsOnFly = 0;
  ASSERT_EQ(Activate(1, 1), 0);  // a passing deactivation keeps the active flag
  EXPECT_EQ(S()->active, 1);
  EXPECT_EQ(JgCnsDelaySolve, 0);
  EXPECT_EQ(S()->settings, kCdProf3AutoConOff);
}

TEST_F(Prof3Msg, TheSolvedStateSetsTheColourSwitch) {
  S()->settings = kCdProf3NotSolved;
  JgC2ColorCode = 0;
  ASSERT_EQ(Activate(), 0);
  EXPECT_EQ(JgC2ColorCode, 1);
  S()->settings = 0;
  ASSERT_EQ(Activate(), 0);
  EXPECT_EQ(JgC2ColorCode, 0);
  JgC2ColorCode = 0x1F;
  ASSERT_EQ(Activate(1), 0);
  EXPECT_EQ(JgC2ColorCode, 0x0E);  // leaving keeps bits 1 to 3
}

TEST_F(Prof3Msg, ASketchWithAParentBlanksItsParentsDimensions) {
  S()->parent = 3;
  JkErrTestClear();
  EXPECT_EQ(Activate(), 1);  // the blanking is not there yet
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  JgCdProfCalls.blankDim = BlankDim;
  ASSERT_EQ(Activate(), 0);
  EXPECT_EQ(gBlank[0], 1);
  EXPECT_EQ(gBlank[2], 1);
  ASSERT_EQ(Activate(1), 0);
  EXPECT_EQ(gBlank[0], 2);
  EXPECT_EQ(gBlank[3], 1);
}

// A dimension (class 77) of the sketch's dimension group: the blank
// requests it received and its mode.
struct DimSeen {
  int requests = 0;
  int mode = -9;  // the last request's mode byte, as signed
  uint8_t codes[3] = {};
  int16_t cls = 0;
  uint8_t all = 0;
};
DimSeen gDim;
int DimBlank(JsObjHandle*, JsObjMsg* m) {
  const auto* f = reinterpret_cast<const JsObjFilt*>(m->arg1);
  ++gDim.requests;
  gDim.mode = static_cast<int8_t>(f->nameNoCase);
  std::memcpy(gDim.codes, f->codes, sizeof gDim.codes);
  gDim.cls = f->cls;
  gDim.all = f->all;
  return 0;
}
int8_t gDimMode = -3;  // the dimension's display mode (methods 35 and 91)
int DimAt(JsObjHandle*, JsObjMsg* m) {
  auto* at = reinterpret_cast<JsObjGenAt*>(m->arg1);
  at->wire.last = static_cast<uint8_t>(gDimMode);
  at->validWire = 1;
  return 0;
}
int DimSetMode(JsObjHandle*, JsObjMsg* m) {
  gDimMode = static_cast<int8_t>(*reinterpret_cast<const uint8_t*>(m->arg1));
  return 0;
}
int gAsked = 0;
int Shown169(int, int, int) { return ++gAsked, 0; }

// What the members of a blanked 3D sketch saw: their classes in the order
// reached, and the class whose member fails the request (0 none).
std::vector<int> gReached;
int gFailAt = 0;
int Reached(JsObjHandle* h, JsObjMsg*) {
  gReached.push_back(h->obj->classId);
  return h->obj->classId == gFailAt ? 4 : 0;
}

// A blank request on a 3D sketch target reaches its datums, geometry,
// dimensions, constraints and planes in that order, each walk only while
// the ones before it succeed.
TEST_F(Prof3Msg, ABlankRequestWalksTheCollectionsInOrder) {
  // One member of a class of its own per collection.
  constexpr int kPnt = 481, kDtm = 482, kGeom = 483, kDim = 484, kCns = 485, kPln = 486;
  const struct {
    int cls;
    int32_t JsCdProf3::*group;
  } members[] = {{kPnt, &JsCdProf3::pntGrp}, {kDtm, &JsCdProf3::dtmGrp}, {kGeom, &JsCdProf3::geomGrp},
                 {kDim, &JsCdProf3::dimGrp}, {kCns, &JsCdProf3::cnsGrp}, {kPln, &JsCdProf3::plnGrp}};
  for (const auto& m : members) {
    int32_t body[2] = {0, 0};
    JsOmAddHead head = TestAddHead(body, sizeof body, OmClassWord(static_cast<uint16_t>(m.cls), 0));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    AddTo(m.group, idx);
    OmMethodSet(m.cls, kOmMethodBlank, Reached);
  }
  // The sketch as the target, its bin the target's.
  const JsObjMsg savedUpd = JgCdUpdPathMsg;
  JsObjMsgInit(&JgCdUpdPathMsg, kOmMethodUpdPath);
  JsTargObj targ{};
  targ.cls = kCdClsSketch3;
  targ.handle = {sk, nullptr, 0};
  targ.path[0] = -2;
  targ.path[1] = sk;
  targ.pathCount = 2;
  targ.mat = JgIdentMat3;
  targ.inv = JgIdentMat3;
  JgTargObj = &targ;
  ASSERT_EQ(doc->bins[4], nullptr);
  doc->bins[4] = bin;
  const struct {
    int failAt, status;
    std::vector<int> reached;
  } cases[] = {
      {0, 0, {kPnt, kDtm, kGeom, kDim, kCns, kPln}},
      {kGeom, 4, {kPnt, kDtm, kGeom}},
      {kCns, 4, {kPnt, kDtm, kGeom, kDim, kCns}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failAt);
    gReached.clear();
    gFailAt = c.failAt;
    EXPECT_EQ(CdBlankAll(0, -1, 1), c.status);
    EXPECT_EQ(gReached, c.reached);
  }
  doc->bins[4] = nullptr;
  doc->activeBin = bin;
  JgTargObj = nullptr;
  JgCdUpdPathMsg = savedUpd;
  for (const auto& m : members) OmMethodSet(m.cls, kOmMethodBlank, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(Prof3Msg, TheDimensionsAreBlankedThroughTheRealRequest) {
  int32_t body[2] = {0, 0};
  JsOmAddHead head = TestAddHead(body, sizeof body, OmClassWord(77, 0));
  int dim = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &dim), 0);
  AddTo(&JsCdProf3::dimGrp, dim);
  OmMethodSet(77, kOmMethodBlank, DimBlank);
  OmMethodSet(77, kOmMethodGenAt, DimAt);
  OmMethodSet(77, kOmMethodSetMode, DimSetMode);
  gDim = DimSeen{};
  JsObjHandle h = Sk();
  const struct {
    int mode;
    int sent;
    uint8_t third;  // code 82 for mode 2
  } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 82}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(CdProfBlankDim(&h, c.mode), 0);
    EXPECT_EQ(gDim.mode, c.sent);
    EXPECT_EQ(gDim.all, 1);
    EXPECT_EQ(gDim.cls, 77);
    EXPECT_EQ(gDim.codes[0], 3);
    EXPECT_EQ(gDim.codes[1], 98);
    EXPECT_EQ(gDim.codes[2], c.third);
  }
  EXPECT_EQ(gDim.requests, 3);
  // Mode 3 offers the dimension to the application: shown unless hidden for
  // another reason (mode below -2).
  Halvern::Tarvo::Ap::Base::instance()->setFunction(169, &Shown169);
  gDimMode = -3;
  ASSERT_EQ(CdProfBlankDim(&h, 3), 0);
  EXPECT_EQ(gAsked, 1);
  EXPECT_EQ(gDimMode, -3);
  gDimMode = -1;
  ASSERT_EQ(CdProfBlankDim(&h, 3), 0);
  EXPECT_EQ(gDimMode, 0);
  EXPECT_EQ(gDim.requests, 3) << "no blank request in mode 3";
  Halvern::Tarvo::Ap::Base::instance()->setFunction(169, static_cast<ApBaseFunc>(nullptr));
  // Other modes and objects are refused.
  EXPECT_EQ(CdProfBlankDim(&h, 4), 1);
  JsObjHandle d{dim, nullptr, 0};
  EXPECT_EQ(CdProfBlankDim(&d, 0), 1);
  // The activation of a sketch with a parent runs the real request.
  JgCdProfCalls.blankDim = CdProfBlankDim;
  S()->parent = 3;
  ASSERT_EQ(Activate(), 0);
  EXPECT_EQ(gDim.requests, 5) << "blanked, then those with variable 304 at 0 shown";
  EXPECT_EQ(gDim.mode, 1);
  EXPECT_EQ(gDim.codes[2], 82);
  for (int m : {kOmMethodBlank, kOmMethodGenAt, kOmMethodSetMode})
    OmMethodSet(77, m, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(Prof3Msg, TheToleranceChangesOnlyBeyondATenThousandth) {
  S()->tol = 0.01;
  S()->tMod = 5;
  JkTimeTestSet(777);
  const int mods = Mods();
  int32_t code = 10;
  double v = 0.0101;
  ASSERT_EQ(Var(&code, &v), 0);
  EXPECT_EQ(S()->tol, 0.01);
  EXPECT_EQ(S()->tMod, 5);
  EXPECT_EQ(Mods(), mods);
  v = 0.0102;
  ASSERT_EQ(Var(&code, &v), 0);
  EXPECT_EQ(S()->tol, 0.0102);
  EXPECT_EQ(S()->tMod, 777);
  EXPECT_EQ(Mods(), mods + 1);
  // An active sketch also sets the point tolerance.
  S()->active = 1;
  v = 0.02;
  ASSERT_EQ(Var(&code, &v), 0);
  EXPECT_EQ(JgTolPoint, 0.02);
  code = -10;
  double read = 0;
  ASSERT_EQ(Var(&code, &read), 0);
  EXPECT_EQ(read, 0.02);
}

TEST_F(Prof3Msg, TheTableVariablesReadAndWriteTheirFields) {
  const struct {
    int number;     // the variable
    size_t offset;  // its field
    bool word;      // a word, else a byte
    int32_t value;  // written
    bool writable;  // written at all
  } cases[] = {
      {14, offsetof(JsCdProf3, net), true, 9, true},        {42, offsetof(JsCdProf3, refGrp), true, 11, true},
      {48, offsetof(JsCdProf3, var48), true, 12, true},     {81, offsetof(JsCdProf3, suppressed), false, 1, true},
      {84, offsetof(JsCdProf3, version), true, 2310, true}, {94, offsetof(JsCdProf3, dimGrp), true, 13, true},
      {100, offsetof(JsCdProf3, geomGrp), true, 14, true},  {104, offsetof(JsCdProf3, var104), false, 1, true},
      {219, offsetof(JsCdProf3, pntGrp), true, 15, false},  {239, offsetof(JsCdProf3, plnGrp), true, 16, true},
      {277, offsetof(JsCdProf3, cnsGrp), true, 17, true},   {279, offsetof(JsCdProf3, dtmGrp), true, 18, true},
      {319, offsetof(JsCdProf3, var319), false, 3, true},   {231, offsetof(JsCdProf3, modCnt), true, 19, true},
  };
  for (const auto& c : cases) {
    int32_t code = c.number;
    int32_t w = c.value;
    uint8_t b = static_cast<uint8_t>(c.value);
    auto* rec = reinterpret_cast<uint8_t*>(S());
    int32_t before = 0;
    std::memcpy(&before, rec + c.offset, c.word ? 4 : 1);
    ASSERT_EQ(Var(&code, c.word ? static_cast<void*>(&w) : static_cast<void*>(&b)), 0) << c.number;
    rec = reinterpret_cast<uint8_t*>(S());
    int32_t now = 0;
    std::memcpy(&now, rec + c.offset, c.word ? 4 : 1);
    EXPECT_EQ(now, c.writable ? c.value : before) << c.number;
    code = -c.number;
    int32_t rw = 0;
    uint8_t rb = 0;
    ASSERT_EQ(Var(&code, c.word ? static_cast<void*>(&rw) : static_cast<void*>(&rb)), 0) << c.number;
    EXPECT_EQ(c.word ? rw : rb, now) << c.number;
  }
  // An unknown code answers 0 in the code word.
  int32_t code = 999;
  int32_t w = 1;
  ASSERT_EQ(Var(&code, &w), 0);
  EXPECT_EQ(code, 0);
}

TEST_F(Prof3Msg, TheSettingsVariablesFollowTheirBitRules) {
  S()->settings = 0x1E;
  int32_t code = 218;
  uint8_t b = 1;
  ASSERT_EQ(Var(&code, &b), 0);
  EXPECT_EQ(S()->settings, 0x0F);  // bit 4 dropped: the value ORs bits 1 to 3
  code = 266;
  b = 1;
  ASSERT_EQ(Var(&code, &b), 0);
  EXPECT_EQ(S()->settings, 0x07);  // bits 3 to 7 cleared
  code = 266;
  b = 0;
  ASSERT_EQ(Var(&code, &b), 0);
  EXPECT_EQ(S()->settings, 0x0F);
  S()->settings = 0x14;
  code = 265;
  b = 1;
  ASSERT_EQ(Var(&code, &b), 0);
  EXPECT_EQ(S()->settings, 0x00);  // bit 2 and bits 4 to 7 cleared
  code = -265;
  ASSERT_EQ(Var(&code, &b), 0);
  EXPECT_EQ(b, 1);
  code = -358;
  S()->state = kCdProf3PerCfg;
  ASSERT_EQ(Var(&code, &b), 0);
  EXPECT_EQ(b, 1);
}

TEST_F(Prof3Msg, TheTextKeepsAtMost95Characters) {
  char text[200];
  std::memset(text, 'x', sizeof text - 1);
  text[sizeof text - 1] = 0;
  int32_t code = 55;
  ASSERT_EQ(Var(&code, text), 0);
  EXPECT_EQ(std::strlen(S()->text), 95u);
  const int mods = Mods();
  ASSERT_EQ(Var(&code, S()->text), 0);  // the same text: nothing touched
  EXPECT_EQ(Mods(), mods);
  char out[96] = {};
  code = -55;
  ASSERT_EQ(Var(&code, out), 0);
  EXPECT_EQ(std::string(out), std::string(95, 'x'));
}

TEST_F(Prof3Msg, AnExchangeFeatureLocksTheSketch) {
  FtrClassScope classes;
  const int ftr = TestFtr("F", "");
  S()->ftr = ftr;
  JsObjHandle fh{ftr, nullptr, 0};
  for (const char* t : {"CdDxFtrImport", "FtBoss"}) {
    S()->editLock = 0;
    ASSERT_EQ(CdFtrTplSet(&fh, t), 0);
    JkErrTestClear();
    EXPECT_EQ(Send(sk, kOmMethodIdxCheck), 0);
    const bool exchange = std::strncmp(t, "CdDxFtr", 7) == 0;
    EXPECT_EQ(S()->editLock, exchange ? 1 : 0) << t;
    EXPECT_EQ(DbLoggedCount(kCdProf3ErrXchgFtr), exchange ? 1 : 0) << t;
  }
}

TEST_F(Prof3Msg, ATransformMakesTheIdentityPlacementAndMovesIt) {
  ASSERT_EQ(S()->mat, -1);
  JsMat3 move = JgIdentMat3;
  move.ident = 0;
  move.m[0][3] = 4.0;
  ASSERT_EQ(Send(sk, kOmMethodXform, &move), 0);
  ASSERT_GE(S()->mat, 1);
  JsMat3 got{};
  ASSERT_EQ(CdObjGetMat(S()->mat, &got), 0);
  EXPECT_EQ(got.m[0][3], 4.0);
  EXPECT_EQ(got.m[1][3], 0.0);
  const int mat = S()->mat;
  ASSERT_EQ(Send(sk, kOmMethodXform, &move), 0);
  EXPECT_EQ(S()->mat, mat);  // the same placement, moved again
  ASSERT_EQ(CdObjGetMat(mat, &got), 0);
  EXPECT_EQ(got.m[0][3], 8.0);
}

TEST_F(Prof3Msg, AnAutomaticOriginAloneIsNoGeometry) {
  int pnt = -1;
  ASSERT_EQ(OmDocStringCreate(doc, bin, "auto_origin", 71, &pnt), 0);
  AddTo(&JsCdProf3::pntGrp, pnt);
  int has = 5;
  ASSERT_EQ(Send(sk, kOmMethodHasGeom, nullptr, &has), 0);
  EXPECT_EQ(has, 0);
  Line3(0, 0, 0, 1, 0, 0);
  ASSERT_EQ(Send(sk, kOmMethodHasGeom, nullptr, &has), 0);
  EXPECT_EQ(has, 1);
}

TEST_F(Prof3Msg, UnlinkDeletesTheNetAndForgetsIt) {
  int net = -1;
  const int words[2] = {1, 2};
  ASSERT_EQ(OmDocIntegerCreate(doc, bin, 0, 2, words, &net), 0);
  S()->net = net;
  ASSERT_EQ(Send(sk, kOmMethodUnlink), 0);
  EXPECT_EQ(S()->net, 0);
  EXPECT_EQ(Head(net), nullptr);
}

TEST_F(Prof3Msg, TheTimesMoveTheLaterOnesBack) {
  S()->tMod = 100;
  S()->tRegen = 100;
  JkTimeTestSet(50);
  int32_t word = 0;
  ASSERT_EQ(Send(sk, kOmMethodStartMod, nullptr), 0);
  EXPECT_EQ(S()->tStart, 50);
  EXPECT_EQ(S()->tMod, 49);
  EXPECT_EQ(S()->tRegen, 49);
  const int32_t one = 1;
  ASSERT_EQ(Send(sk, kOmMethodLastRegen, &one, &word), 0);
  EXPECT_EQ(word, 49);
  int modified = 5;
  ASSERT_EQ(Send(sk, kOmMethodIsMod, nullptr, &modified), 0);
  EXPECT_EQ(modified, 0);  // 49 is earlier than the start, 50
}

TEST_F(Prof3Msg, TheDumpWritesItsFieldsUnderTheClassLine) {
  S()->cnsGrp = 42;
  const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, sk, m); });
  EXPECT_NE(text.find("42"), std::string::npos);
  EXPECT_NE(text.find("Sketch3D"), std::string::npos);
}

TEST_F(Prof3Msg, TheRecordSizeAndTheClassNameAreAnswered) {
  EXPECT_EQ(StoredSize(sk), 392);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, sk, &m), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(m.arg2), JkMsg(JkDbMsgID(), 2458));  // "3D sketch"
}

}  // namespace

namespace {

// A new sketch answers the messages the object manager sends every object:
// the network message, the integrity check, the name update, the dump, the
// limits and the frozen bit.
TEST_F(Prof3Msg, ANewSketchAnswersTheCommonMessages) {
  JsObjMsg net;
  JsObjMsgInit(&net, kOmMethodNetMsg);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, sk, &net), 0);
  EXPECT_EQ(Send(sk, kOmMethodIdxCheck), 0);
  EXPECT_EQ(Send(sk, kOmMethodUpdName), 0);
  const double lim[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_EQ(Send(sk, kOmMethodLimits, lim), 0);
  double out[6] = {};
  ASSERT_EQ(Send(sk, kOmMethodLimits, nullptr, out), 0);
  EXPECT_EQ(out[5], 6.0);
  const int32_t on = 1;
  ASSERT_EQ(Send(sk, kOmMethodFrozen, &on), 0);
  EXPECT_EQ(S()->state & kCdProf3Frozen, kCdProf3Frozen);
  int32_t frozen = 0;
  ASSERT_EQ(Send(sk, kOmMethodFrozen, nullptr, &frozen), 0);
  EXPECT_EQ(frozen, 1);
  int32_t parent[3] = {7, 7, 7};
  ASSERT_EQ(Send(sk, kOmMethodParent, nullptr, parent), 0);
  EXPECT_EQ(parent[0], -1);
  EXPECT_EQ(parent[1], 0);
}

// Per-configuration suppression: the flag sets state bit 1 and the
// suppressed byte; reading gives them back.
TEST_F(Prof3Msg, TheSuppressionStateIsWrittenAndRead) {
  JsCfgSuppState w{1, -1, 1, 1, 0};
  ASSERT_EQ(Send(sk, kOmMethodSuppState, &w), 0);
  EXPECT_EQ(S()->state & kCdProf3PerCfg, kCdProf3PerCfg);
  EXPECT_EQ(S()->suppressed, 1);
  JsCfgSuppState r{0, -1, 0, 0, 0};
  ASSERT_EQ(Send(sk, kOmMethodSuppState, &r), 0);
  EXPECT_EQ(r.s1, 1);
  EXPECT_EQ(r.s2, 1);
  JsCfgSuppState off{1, -1, 0, 0, 0};
  ASSERT_EQ(Send(sk, kOmMethodSuppState, &off), 0);
  EXPECT_EQ(S()->state & kCdProf3PerCfg, 0);
}

}  // namespace

namespace {

// Method 30: the (n + 1)-th geometry member gives its key point 0; without
// geometry the references do; with neither only point 0 is answered (the
// cleared point), any other number becomes -1.
TEST_F(Prof3Msg, TheKeyPointComesFromTheGeometryOrTheReferences) {
  struct Case {
    int n, after;  // the point number before and after
    double x;      // the point's x
  };
  for (const Case& c : {Case{0, 0, 0.0}, Case{1, -1, 0.0}, Case{-2, -2, 0.0}}) {
    int n = c.n;
    double p[3] = {9, 9, 9};
    ASSERT_EQ(Send(sk, kOmMethodCritPnt, &n, p), 0);
    EXPECT_EQ(n, c.after) << c.n;
    EXPECT_EQ(p[0], c.x) << c.n;
  }
  Line3(4, 5, 6, 7, 8, 9, &JsCdProf3::refGrp);
  int n = 0;
  double p[3] = {};
  ASSERT_EQ(Send(sk, kOmMethodCritPnt, &n, p), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(p[0], 4.0);
  Line3(1, 2, 3, 0, 0, 0);
  ASSERT_EQ(Send(sk, kOmMethodCritPnt, &n, p), 0);
  EXPECT_EQ(p[0], 1.0);  // the geometry wins
  n = 1;
  ASSERT_EQ(Send(sk, kOmMethodCritPnt, &n, p), 0);
  EXPECT_EQ(n, -1);  // one geometry member only
}

// Method 2 without a copy map keeps every index; method 66 counts the
// dimension group's members (head included) from two.
TEST_F(Prof3Msg, RemapKeepsIndicesWithoutAMapAndDimensionsAreCounted) {
  const int child = Line3(0, 0, 0, 1, 0, 0, nullptr);
  S()->parent = child;
  S()->companion = child;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodRemap);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, sk, &m), 0);
  EXPECT_EQ(S()->parent, child);
  EXPECT_EQ(S()->companion, child);
  int has = 5;
  ASSERT_EQ(Send(sk, kOmMethodHasHistDims, nullptr, &has), 0);
  EXPECT_EQ(has, 0);
  Line3(0, 0, 0, 1, 1, 1, &JsCdProf3::dimGrp);
  ASSERT_EQ(Send(sk, kOmMethodHasHistDims, nullptr, &has), 0);
  EXPECT_EQ(has, 1);  // the head and one dimension
}

// Method 68: a new owning feature marks the sketch re-owned when it had one,
// and a live feature as the new owner is reported.
TEST_F(Prof3Msg, ANewOwningFeatureIsRecorded) {
  int32_t rec[4] = {};
  JsOmAddHead head = TestAddHead(rec, sizeof rec, OmClassWord(48, 0));
  int f1 = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &f1), 0);
  int32_t next = f1;
  ASSERT_EQ(Send(sk, kOmMethodSetFeature, &next), 0);
  EXPECT_EQ(S()->ftr, f1);
  EXPECT_EQ(S()->reowned, 0);  // it had none
  EXPECT_EQ(DbLoggedCount(kCdProf3ErrFtrMoved), 1);
  next = 0;
  ASSERT_EQ(Send(sk, kOmMethodSetFeature, &next), 0);
  EXPECT_EQ(S()->reowned, 1);
  EXPECT_EQ(DbLoggedCount(kCdProf3ErrFtrMoved), 1);
}

}  // namespace

TEST_F(Prof3Msg, ADumpShowsATextThatFillsItsFieldWithoutReadingPastIt) {
  // A record loaded from a damaged file may fill its text field to the last
  // byte with no NUL after it (the field ends the record): the dump shows
  // the 96 bytes and stops there.
  std::memset(S()->text, 't', sizeof S()->text);
  const std::vector<std::string> lines = DumpLines(DumpOf(doc, sk, bin));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], std::string(JkMsg(JkDbMsgID(), 1236)) + " = " + std::string(sizeof S()->text, 't'));
}
