// The handles of a symbol: terminator, bend and jog hit tests through a
// stand-in pick of the display objects, the weld's grips and the
// terminator read and written, with what each puts back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SymFixture.h"
#include "common/DbClasses.h"
#include "curve/CdCop2.h"
#include "disp/DispColorBuf.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"
#include "sheet/CdSymbol.h"
#include "tablesym/CdSymHit.h"

namespace {

// The stand-in pick of the display objects: a hit when a circle record
// (5, x, y, r) is centred at the target; each object's words kept.
double gTarget[2] = {1e9, 1e9};
std::vector<std::vector<float>> gAsked;
std::vector<JsPickRec> gRecs;
int gSlotAsked = -1;
int StandInPick(JsObjHandle* h, JsObjMsg* m) {
  const auto* f = static_cast<const float*>(h->obj->record);
  const int n = h->obj->size / static_cast<int>(sizeof(float));
  gAsked.emplace_back(f, f + n);
  gRecs.push_back(*reinterpret_cast<const JsPickRec*>(m->arg1));
  gSlotAsked = JgOm->activeSlot;
  for (int i = 0; i + 2 < n; ++i)
    if (f[i] == 5.0f && f[i + 1] == static_cast<float>(gTarget[0]) && f[i + 2] == static_cast<float>(gTarget[1]))
      return kCdSymPickHit;
  // The bend point's stream: its point record.
  if (n == 4 && f[2] == static_cast<float>(gTarget[0]) && f[3] == static_cast<float>(gTarget[1])) return kCdSymPickHit;
  return 0;
}
// The stand-in point pick of the jog test: a hit at the target.
std::vector<DiPointRec> gPoints;
int StandInPoint(const DiPointRec* p) {
  gPoints.push_back(*p);
  return p->p[0] == static_cast<float>(gTarget[0]) && p->p[1] == static_cast<float>(gTarget[1]) ? 1 : 0;
}

class SymHitTest : public SymTest {
 protected:
  void SetUp() override {
    SymTest::SetUp();
    OmMethodSet(kCdCop2Class, kOmMethodPick, StandInPick);
    savedBin0 = doc->bins[0];  // the slot keeps its own bin: the document frees it
    doc->bins[0] = Bin();
    YeDispPubVars* dv = YeDispPubVars::get(nullptr);
    savedPoint = dv->fn.point;
    dv->fn.point = StandInPoint;
    savedWire = JgActiveWireAt;
    JgActiveWireAt.rgb[0] = 7;
    JgActiveWireAt.rgb[1] = 8;
    JgActiveWireAt.rgb[2] = 9;
    gAsked.clear();
    gRecs.clear();
    gPoints.clear();
    gTarget[0] = gTarget[1] = 1e9;
  }
  void TearDown() override {
    YeDispPubVars::get(nullptr)->fn.point = savedPoint;
    JgActiveWireAt = savedWire;
    doc->bins[0] = savedBin0;
    SymTest::TearDown();
  }
  JsObjBin* savedBin0 = nullptr;
  // The record as a symbol object of the active bin (what the object holds
  // is the bin's, not counted as left allocated).
  int Object() {
    JsObjHandle h{-1, nullptr, 0};
    BinOwns([&] { EXPECT_EQ(CdSymbolCreate(&sym, &h), 0); });
    return h.idx;
  }
  // Runs f, whose new blocks are the bin's.
  template <class F>
  void BinOwns(F f) {
    const long before = JkMemTestLiveBlocks();
    f();
    live += JkMemTestLiveBlocks() - before;
  }
  // A weld whose terminators are circles at P0 (80, 30) and (60, 30).
  void WeldTwoTips() {
    Weld();
    sym.u.weld.trmType = 11;
    sym.u.weld.trmSize = 2.0;
    sym.u.weld.arrowCount = 1;
    ASSERT_EQ(JkMemAlloc(2 * sizeof(double), reinterpret_cast<void**>(&sym.u.weld.arrows)), 0);
    sym.u.weld.arrows[0] = 60;
    sym.u.weld.arrows[1] = 30;
  }
  void WeldJogs(const std::vector<double>& xy) {
    Weld();
    sym.u.weld.jogCount = static_cast<int32_t>(xy.size() / 2);
    ASSERT_EQ(JkMemAlloc(xy.size() * sizeof(double), reinterpret_cast<void**>(&sym.u.weld.jogs)), 0);
    for (size_t k = 0; k < xy.size(); ++k) sym.u.weld.jogs[k] = xy[k];
  }
  // What every test puts back.
  void ExpectRestored() {
    EXPECT_EQ(Bin(), doc->activeBin);
    EXPECT_EQ(doc->activeSlot, 0);
    EXPECT_EQ(diInqDspDev(), 0);
  }
  decltype(YeDispPubVars::fn.point) savedPoint = nullptr;
  DiWireAttr savedWire{};
};

TEST_F(SymHitTest, AWeldAnswersTheFirstTerminatorHitCountingFromOne) {
  WeldTwoTips();
  const int s = Object();
  gTarget[0] = 60;
  gTarget[1] = 30;
  EXPECT_EQ(CdSymTermHitTest(s, 5.0f, 6.0f), 2);
  // The layer, the pen (and its colour) and the first terminator alone,
  // then the second too; word 0 each time the records the object holds.
  ASSERT_EQ(gAsked.size(), 2u);
  EXPECT_EQ(gAsked[0][0], 4.0f);
  EXPECT_EQ(gAsked[1][0], 5.0f);
  EXPECT_EQ(gAsked[1].size(), gAsked[0].size() + 4);
  EXPECT_EQ(gRecs[0].mode, kCdSymPickMode);
  EXPECT_EQ(gRecs[0].devPnt[0], 5.0f);
  EXPECT_EQ(gRecs[0].devPnt[1], 6.0f);
  EXPECT_EQ(gSlotAsked, 0);
  EXPECT_EQ(CountOfClass(kCdCop2Class), 0);  // the temporary objects deleted
  ExpectRestored();
  // None hit: 0 after both were asked.
  gAsked.clear();
  gTarget[0] = 1;
  EXPECT_EQ(CdSymTermHitTest(s, 5.0f, 6.0f), 0);
  EXPECT_EQ(gAsked.size(), 2u);
}

TEST_F(SymHitTest, ASurfaceFinishIsPickedWhole) {
  SurF();
  sym.u.surF.leaderCount = 2;
  sym.u.surF.leader[1][0] = 10;
  sym.u.surF.leader[1][1] = 5;
  sym.u.surF.trmType = 11;
  sym.u.surF.trmSize = 2.0;
  const int s = Object();
  gTarget[0] = gTarget[1] = 0;  // the terminator at the attach point
  EXPECT_EQ(CdSymTermHitTest(s, 1.0f, 1.0f), 1);
  EXPECT_EQ(gAsked.size(), 1u);
  gTarget[0] = 3;
  EXPECT_EQ(CdSymTermHitTest(s, 1.0f, 1.0f), 0);
  ExpectRestored();
}

TEST_F(SymHitTest, TheBendPointLiesHalfTheExtensionBeyondTheSecondLeaderPoint) {
  struct Case {
    double x1;
    int extLine, leaders;
    std::vector<float> stream;  // empty: nothing picked
  } cases[] = {
      {10, 1, 2, {1, 1, 12, 5}},
      {-10, 1, 2, {1, 1, -12, 5}},
      {10, 0, 2, {}},
      {10, 1, 1, {}},
  };
  for (const Case& c : cases) {
    CdSymFree(&sym);
    SurF();
    sym.u.surF.leaderCount = c.leaders;
    sym.u.surF.leader[1][0] = c.x1;
    sym.u.surF.leader[1][1] = 5;
    sym.u.surF.extLine = c.extLine;
    sym.u.surF.extSize = 4;
    const int s = Object();
    gAsked.clear();
    gTarget[0] = c.x1 > 0 ? 12 : -12;
    gTarget[1] = 5;
    EXPECT_EQ(CdSymBendHitTest(s, 0.0f, 0.0f), c.stream.empty() ? 0 : 1) << c.x1;
    if (c.stream.empty()) {
      EXPECT_TRUE(gAsked.empty());
    } else {
      ASSERT_EQ(gAsked.size(), 1u);
      EXPECT_EQ(gAsked[0], c.stream);
    }
  }
  ExpectRestored();
}

TEST_F(SymHitTest, TheFirstJogUnderTheCursorInTheActiveWireColour) {
  WeldJogs({1, 2, 3, 4, 5, 6});
  const int s = Object();
  gTarget[0] = 3;
  gTarget[1] = 4;
  EXPECT_EQ(CdSymJogsHitTest(s, 0.0f, 0.0f), 2);
  ASSERT_EQ(gPoints.size(), 2u);
  EXPECT_EQ(gPoints[0].p[0], 1.0f);
  EXPECT_EQ(gPoints[0].p[1], 2.0f);
  EXPECT_EQ(gPoints[1].rgb[0], 7);
  EXPECT_EQ(gPoints[1].rgb[2], 9);
  gTarget[0] = 9;
  EXPECT_EQ(CdSymJogsHitTest(s, 0.0f, 0.0f), 0);
  ExpectRestored();
}

TEST_F(SymHitTest, WhatIsNoSymbolIsNeverHit) {
  SurF();
  const int32_t word = 0;
  int other = -1;
  BinOwns([&] { other = AddRaw(kStandInCls, &word, sizeof word); });
  for (int idx : {other, -1, 999}) {
    EXPECT_EQ(CdSymTermHitTest(idx, 0, 0), 0);
    EXPECT_EQ(CdSymBendHitTest(idx, 0, 0), 0);
    EXPECT_EQ(CdSymJogsHitTest(idx, 0, 0), 0);
    int type = -7;
    double size = -7;
    EXPECT_EQ(CdSymTermDefine(idx, 0, &type, &size), 1);
    EXPECT_EQ(type, -7);
  }
  // A surface finish has no jogs; a weld no bend point.
  const int s = Object();
  EXPECT_EQ(CdSymJogsHitTest(s, 0, 0), 0);
  EXPECT_TRUE(gPoints.empty());
  EXPECT_TRUE(gAsked.empty());
  ExpectRestored();
}

TEST_F(SymHitTest, GripsAreTheWeldsJogPointsInOrder) {
  WeldJogs({1, 2, 3, 4});
  ASSERT_EQ(CdSymEval(&sym), 0);  // the evaluated list is replaced, not leaked
  ASSERT_EQ(CdSymGripsEval(&sym), 0);
  const std::vector<JsCdSymEnt> e = Elements();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].type, kCdSymEntPoint);
  EXPECT_EQ(e[0].u.point.x, 1.0);
  EXPECT_EQ(e[1].u.point.y, 4.0);
  // Another kind: nothing done, its list untouched.
  CdSymFree(&sym);
  SurF();
  Put({Line(0, 0, 1, 1)});
  JsListObj* before = List();
  ASSERT_EQ(CdSymGripsEval(&sym), 0);
  EXPECT_EQ(List(), before);
  EXPECT_EQ(List()->count, 1);
}

TEST_F(SymHitTest, TheTerminatorIsReadAndWrittenBack) {
  SurF();
  sym.u.surF.trmType = 4;
  sym.u.surF.trmSize = 2.5;
  const int s = Object();
  int type = 0;
  double size = 0;
  ASSERT_EQ(CdSymTermDefine(s, 0, &type, &size), 0);
  EXPECT_EQ(type, 4);
  EXPECT_EQ(size, 2.5);
  type = 9;
  size = 3.0;
  BinOwns([&] { ASSERT_EQ(CdSymTermDefine(s, 1, &type, &size), 0); });  // the record's new texts
  type = 0;
  size = 0;
  ASSERT_EQ(CdSymTermDefine(s, 0, &type, &size), 0);
  EXPECT_EQ(type, 9);
  EXPECT_EQ(size, 3.0);
  // An end treatment has no terminator.
  JsCdSymbolRec r{};
  r.kind = kCdSymEndTt;
  r.blockObj = -1;
  JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(kCdClsSymbol, kCdSymbolRevision));
  int end = -1;
  BinOwns([&] { ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &end), 0); });
  EXPECT_EQ(CdSymTermDefine(end, 0, &type, &size), 1);
  EXPECT_EQ(CdSymTermDefine(end, 1, &type, &size), 1);
}

}  // namespace
