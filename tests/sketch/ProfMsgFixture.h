#pragma once
// The 2D sketch fixture: the sketch classes registered, the editor's
// switches cleared, the sketch service table reset, and helpers that make
// sketches, groups, lines and placements and send the sketch its messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "common/DbVarBlock.h"
#include "entity/PointFixture.h"
#include "access/CdAccessState.h"
#include "access/CdTarg.h"
#include "settings/YeDbVars.h"
#include "sketch/CdPat.h"
#include "sketch/CdProf.h"
#include "curve/CdLine2.h"
#include "sketch/CdProfMsg.h"
#include "entity/CdTmat.h"
#include "feature/CdCfgKeyItem.h"
#include "access/JsObjGenAt.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "core/JkList.h"
#include "common/DbDisplaySwitch.h"
#include "core/JkTime.h"
#include "dimeval/DimenInit.h"
#include "disp/DispMatrix.h"
#include "display/CdDispState.h"
#include "feature/CdDmat.h"
#include "feature/CdFixIdx.h"
#include "geom/GeomTol.h"
#include "geom/GeomBox.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "pick/CdPickRec.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "feature/CdPrfOpenVer.h"
#include "settings/CdUnit.h"
#include "sketch/CnsState.h"

inline int Zero() { return 0; }
// The dimension upgrades of the data level, counted.
inline int gUpgrades[4] = {};
inline int gFailStep = -1;
template <int K>
inline int Upgrade(JsObjHandle*) {
  ++gUpgrades[K];
  return gFailStep == K ? 1 : 0;
}
class ProfMsg : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    CdPatClassSetup();
    CdDmatClassSetup();
    CdTmatClassSetup();
    CdProfClassSetup();
    CdLine2ClassSetup();
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(CdCfInit(), 0);
    JkErrTestClear();
    JgCdProfCalls = JsCdProfCalls{};
    JgCdPrfOpenVerRunning = 0;
    // The global document's private block, as start-up stores it: the
    // activation resets its open-profile state.
    namespace Ds = Halvern::Tarvo::Ds;
    Ds::Document* g = Ds::System::instance()->globalDocument();
    ASSERT_NE(g, nullptr);
    if (!g->variable(Ds::Variable::DbPriVars).isValid()) {
      ASSERT_EQ(Halvern::Tarvo::Db::DocBlockStore(*g, Ds::Variable::DbPriVars, YeDbPriVars{}), 0);
    }
    for (int* p : {&JgC2SolveEnabled, &JgCnsOnFly, &JgDimOnFly, &JgCdWeakDim, &JgCnsDelaySolve, &JgGeomPurpose,
                   &JgC2ColorCode, &JgDisplayIsActive, &JgCdRegenIsActive})
      *p = 0;
    savedTol_ = JgTolPoint;
  }
  void TearDown() override {
    YeDbPriVars::get(nullptr).prfOpenDestroy();
    JgCdProfCalls = JsCdProfCalls{};
    JgTargObj = nullptr;
    doc->bins[kCdTargSlot] = nullptr;
    JkTimeTestSet(0);
    JgTolPoint = savedTol_;
    JgDisplayingThisIdx = -1;
    JkDimenExit();
    PointTest::TearDown();
  }
  int Make() {
    int idx = -1;
    EXPECT_EQ(CdProfCreate("SK1", -1, 0, &idx), 0);
    return idx;
  }
  JsCdProf* S(int idx) {
    const JsOmObj* h = Head(idx);
    return h ? static_cast<JsCdProf*>(h->record) : nullptr;
  }
  // The sketch as the target, its bin in the target's slot.
  void Target(int idx) {
    doc->bins[kCdTargSlot] = bin;
    targ_ = JsTargObj{};
    targ_.cls = kCdProfClass;
    targ_.handle = {idx, nullptr, 0};
    targ_.mat = JgIdentMat3;
    targ_.inv = JgIdentMat3;
    JgTargObj = &targ_;
  }
  int Activate(int idx, uintptr_t leave = 0, uintptr_t temporary = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodActive);
    m.arg1 = leave;
    m.arg5 = temporary;
    const int st = OmDocObjMsgIdx(doc, bin, idx, &m);
    return st;
  }
  int Var(int idx, int32_t* code, void* value) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodVar);
    m.arg1 = reinterpret_cast<uintptr_t>(code);
    m.arg2 = reinterpret_cast<uintptr_t>(value);
    return OmDocObjMsgIdx(doc, bin, idx, &m);
  }
  int Msg(int idx, uint32_t method, const void* a1 = nullptr, void* a2 = nullptr) {
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    m.arg1 = reinterpret_cast<uintptr_t>(a1);
    m.arg2 = reinterpret_cast<uintptr_t>(a2);
    return OmDocObjMsgIdx(doc, bin, idx, &m);
  }
  // A plain object to stand in a group.
  int Obj() {
    int idx = -1;
    EXPECT_EQ(OmDocNullCreate(doc, bin, 0, 0, &idx), 0);
    return idx;
  }
  // Adds member to the group in *field; with a head, the group starts with
  // a class-15 head object.
  void Add(int owner, int member, int32_t* field, bool head) {
    JsObjHandle o{owner, nullptr, 0}, m{member, nullptr, 0};
    if (head && *field < 1) {
      int h = -1;
      ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &h), 0);
      JsObjHandle hh{h, nullptr, 0};
      ASSERT_EQ(OmDocGrpAddTo(doc, bin, &o, &hh, field), 0);
    }
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &o, &m, field), 0);
  }
  // A 2D line from (x0, y0) to (x1, y1).
  int Line(double x0, double y0, double x1, double y1) {
    const double pts[4] = {x0, y0, x1, y1};
    int line = -1;
    EXPECT_EQ(CdLine2Create(pts, nullptr, 0, &line), 0);
    return line;
  }
  // A placement of the sketch moving by offset along axis row (0 x, 1 y).
  int Place(int idx, int row, double offset) {
    JsMat3 moved = JgIdentMat3;
    moved.ident = 0;
    moved.m[row][3] = offset;
    JsObjHandle m{-1, nullptr, 0};
    EXPECT_EQ(CdTmatCreate2(&moved, -1, &m), 0);
    S(idx)->mat = m.idx;
    return m.idx;
  }
  JsTargObj targ_{};
  double savedTol_ = 0;
};
