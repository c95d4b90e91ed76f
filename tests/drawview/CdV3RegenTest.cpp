// The regeneration driver: which views get message 39 in which order, the
// pending requests, the stamps of mode 2, the tables of regenerated views
// and what each pass puts back.
#include <gtest/gtest.h>

#include <vector>

#include "View3Fixture.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "core/JkTime.h"
#include "drawview/CdV3Regen.h"
#include "drawview/CdV3UpdDpnd.h"
#include "drawview/DrawViewHooks.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdSheet.h"
#include "view/CdViewState.h"

namespace {

using view3_test::View3Test;

constexpr int kMsgZeroDisp = 101;
std::vector<int> gRegen;  // the objects message 39 reached, in order
int gTexts = 0;           // zero-display messages the sheet's text received (the text update)
int gPushFrom = -1;       // the view whose regeneration pushes one request
int gTblRegenSeen = -1;   // JgCdTblRegen while a table was regenerated

int gSuspendedSeen = -1;  // the dependents' suspension during the last message 39
int Regen(JsObjHandle* h, JsObjMsg*) {
  gRegen.push_back(h->idx);
  gSuspendedSeen = CdV3UpdDpndSuspended();
  if (h->idx == gPushFrom) {
    gPushFrom = -1;
    JsV3RegenRec rec{};
    rec.src = -1;
    rec.kind = 1;
    EXPECT_EQ(CdV3RegenPush(&rec), 0);
  }
  return 0;
}
int Texts(JsObjHandle*, JsObjMsg*) {
  ++gTexts;
  return 0;
}

// A table: variable 66 its owner, 209 its kind (a read asks for -number).
struct Tbl {
  int32_t owner;
  uint8_t kind;
};
int TblVar(JsObjHandle* h, JsObjMsg* m) {
  const auto* t = static_cast<const Tbl*>(h->obj->record);
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code == -66) *reinterpret_cast<int32_t*>(m->arg2) = t->owner;
  if (*code == -209) *reinterpret_cast<uint8_t*>(m->arg2) = t->kind;
  return 0;
}
int TblRegen(JsObjHandle* h, JsObjMsg*) {
  gRegen.push_back(h->idx);
  gTblRegenSeen = JgCdTblRegen;
  return 0;
}

class V3Regen : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    OmMethodSet(kCdView3Class, 39, Regen);
    OmMethodSet(kCdClsDrawTable, kOmMethodVar, TblVar);
    OmMethodSet(kCdClsDrawTable, 39, TblRegen);
    OmMethodSet(kCdClsText, kMsgZeroDisp, Texts);
    s = SheetTarget();
    const int32_t word = 0;
    Sh()->textGrp = Group({AddRaw(kCdClsText, &word, sizeof word)});
    gRegen.clear();
    gTexts = 0;
    gPushFrom = -1;
    gTblRegenSeen = -1;
    JgV3RgnTbl = 0;
    JgCdTblRegen = 0;
  }
  void TearDown() override {
    OmMethodSet(kCdClsText, kMsgZeroDisp, static_cast<JfOmMethodFn>(nullptr));
    JgV3RgnTbl = 0;
    View3Test::TearDown();
  }
  JsSheet* Sh() { return static_cast<JsSheet*>(Head(s)->record); }
  int Table(int owner, uint8_t kind) {
    const Tbl t{owner, kind};
    return AddRaw(kCdClsDrawTable, &t, sizeof(t));
  }
  int s = -1;
};

TEST_F(V3Regen, OneViewAloneGetsTheMessageAndTheTextUpdate) {
  const int a = RawView(kCdV3TypeProjFirst);
  const int b = RawView(kCdV3TypeProjFirst, a);
  Sh()->viewGrp = Group({a, b});
  JsObjHandle h = H(a);
  JgLblLimitRecursion = 7;
  ASSERT_EQ(CdV3Regen(&h, nullptr, 1, kCdV3RegenKindAlone), 0);
  EXPECT_EQ(gRegen, std::vector<int>{a});
  EXPECT_EQ(gTexts, 1);
  EXPECT_EQ(JgLblLimitRecursion, 7);
  EXPECT_EQ(JgCdTblRegen, 0);
}

TEST_F(V3Regen, TheTablesOfTheViewAndItsDependentsOfKindTwoOrMore) {
  const int a = RawView(kCdV3TypeProjFirst);
  const int b = RawView(kCdV3TypeProjFirst, a);
  const int c = RawView(kCdV3TypeProjFirst);  // no dependent
  const int ta = Table(a, 2), tb = Table(b, 3), tlow = Table(a, 1), tc = Table(c, 2);
  Sh()->viewGrp = Group({a, b, c});
  Sh()->tblGrp = Group({ta, tb, tlow, tc});
  JsObjHandle h = H(a);
  // With the table switch off no table is regenerated.
  ASSERT_EQ(CdV3Regen(&h, nullptr, 1, 1), 0);
  EXPECT_EQ(gRegen, std::vector<int>{a});
  EXPECT_EQ(gTblRegenSeen, -1);
  gRegen.clear();
  JgV3RgnTbl = 1;
  ASSERT_EQ(CdV3Regen(&h, nullptr, 1, 1), 0);
  EXPECT_EQ(gRegen, (std::vector<int>{a, ta, tb}));
  EXPECT_EQ(gTblRegenSeen, 1);
  EXPECT_EQ(JgCdTblRegen, 0);
  EXPECT_EQ(gTexts, 2);
}

TEST_F(V3Regen, ARequestPushedDuringThePassComesAfterItsViews) {
  const int a = RawView(kCdV3TypeProjFirst);
  const int b = RawView(kCdV3TypeProjFirst);
  Sh()->viewGrp = Group({a, b});
  gPushFrom = a;
  ASSERT_EQ(CdV3Regen(nullptr, nullptr, 0, 0), 0);
  // The sheet's pass, then the pushed request to every view.
  EXPECT_EQ(gRegen, (std::vector<int>{a, b, a, b}));
  // Outside a pass a request runs at once.
  gRegen.clear();
  JsV3RegenRec rec{};
  rec.src = -1;
  ASSERT_EQ(CdV3RegenPush(&rec), 0);
  EXPECT_EQ(gRegen, (std::vector<int>{a, b}));
}

TEST_F(V3Regen, ModeTwoSkipsAViewStampedInThePass) {
  const int a = RawView(kCdV3TypeProjFirst);
  const int b = RawView(kCdV3TypeProjFirst);
  Sh()->viewGrp = Group({a, b});
  const int32_t now = JkTime();
  V(a)->tRegen = now;       // already regenerated in this pass
  V(b)->tRegen = now - 50;  // before it
  int32_t start = now - 10;
  JsObjHandle ha = H(a), hb = H(b);
  ASSERT_EQ(CdV3Regen(&ha, &start, 2, 1), 0);
  EXPECT_TRUE(gRegen.empty());
  ASSERT_EQ(CdV3Regen(&hb, &start, 2, 1), 0);
  EXPECT_EQ(gRegen, std::vector<int>{b});
  EXPECT_EQ(V(b)->tRegen, 0);  // cleared before the message
  // A negative start takes the present time.
  int32_t unset = -1;
  ASSERT_EQ(CdV3Regen(&hb, &unset, 0, 1), 0);
  EXPECT_GE(unset, now);
}

TEST_F(V3Regen, RootsAndDependents) {
  const int r1 = RawView(kCdV3TypeProjFirst);
  const int c1 = RawView(kCdV3TypeProjFirst, r1);
  const int c2 = RawView(kCdV3TypeProjFirst, c1);
  const int r2 = RawView(kCdV3TypeProjFirst);
  Sh()->viewGrp = Group({c2, r2, c1, r1});
  JsListObj* roots = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(int32_t), 5, 5, 0, &roots), 0);
  ASSERT_EQ(CdV3RootViewList(roots), 0);
  EXPECT_EQ(std::vector<int>(static_cast<int32_t*>(roots->data), static_cast<int32_t*>(roots->data) + roots->count),
            (std::vector<int>{r1, r2}));  // the shared root once
  JkListDel(&roots);
  JsListObj* deps = nullptr;
  JsObjHandle h = H(r1);
  ASSERT_EQ(CdV3GetDepInfo(&h, 1, 1, 1, 0, &deps), 0);
  // Transitive: c1 on r1 is met after c2, so c2 comes in with a second pass only.
  std::vector<int> got(static_cast<int32_t*>(deps->data), static_cast<int32_t*>(deps->data) + deps->count);
  EXPECT_EQ(got, std::vector<int>{c1});
  JkListDel(&deps);
  // Without a cross-drawing view the sheet's order is its traversal order.
  JsListObj* order = nullptr;
  ASSERT_EQ(CdV3SheetRegenList(&order), 0);
  EXPECT_EQ(std::vector<int>(static_cast<int32_t*>(order->data), static_cast<int32_t*>(order->data) + order->count),
            (std::vector<int>{c2, r2, c1, r1}));
  JkListDel(&order);
  EXPECT_EQ(CdV3CrossDrawing(&h), 0);
}

TEST_F(V3Regen, AnUnmodifiedViewInModeThreeRegeneratesWithItsDependentsSuspended) {
  const int a = RawView(kCdV3TypeProjFirst);
  Sh()->viewGrp = Group({a});
  JsObjHandle h = H(a);
  ASSERT_EQ(CdV3Regen(&h, nullptr, 3, 1), 0);
  EXPECT_EQ(gSuspendedSeen, 1);
  EXPECT_EQ(CdV3UpdDpndSuspended(), 0);
  ASSERT_EQ(CdV3Regen(&h, nullptr, 1, 1), 0);
  EXPECT_EQ(gSuspendedSeen, 0);
  // Nested suspensions: an inner resumption keeps the outer one.
  CdV3UpdDpndSuspend(1);
  CdV3UpdDpndSuspend(1);
  CdV3UpdDpndSuspend(0);
  EXPECT_EQ(CdV3UpdDpndSuspended(), 1);
  CdV3UpdDpndSuspend(0);
  CdV3UpdDpndSuspend(0);  // nothing to resume
  EXPECT_EQ(CdV3UpdDpndSuspended(), 0);
  CdV3UpdDpndSuspend(1);
  EXPECT_EQ(CdV3UpdDpndSuspended(), 1);
  CdV3UpdDpndSuspend(0);
}

TEST_F(V3Regen, BrokenOutViewsOfAViewAndOfThoseListed) {
  const int a = RawView(kCdV3TypeProjFirst);
  const int b1 = RawView(kCdV3TypeBrkOut, a);
  const int b2 = RawView(kCdV3TypeBrkOut, b1);
  const int other = RawView(kCdV3TypeDetail, a);
  Sh()->viewGrp = Group({a, b1, other, b2});
  JsListObj* list = nullptr;
  JsObjHandle h = H(a);
  ASSERT_EQ(CdV3BrkSects(&h, &list), 0);
  EXPECT_EQ(std::vector<int>(static_cast<int32_t*>(list->data), static_cast<int32_t*>(list->data) + list->count),
            (std::vector<int>{b1, b2}));
  JkListDel(&list);
  JgTargObj = nullptr;
  EXPECT_EQ(CdV3BrkSects(&h, &list), 1);
}

// Two drawings: a view of the active one stands on a root of the other, so
// the sheet's order goes root by root, each root followed by its
// dependents; the view of the other drawing's root follows at the end.
TEST_F(V3Regen, AViewOnABaseOfAnotherDrawingOrdersTheSheetRootByRoot) {
  auto drawing = [&](const std::vector<int>& views) {
    JsDrawing d{};
    d.viewGrp = Group(views);
    JsOmAddHead head = TestAddHead(&d, sizeof(d), OmClassWord(kCdDrawingClass, kCdDrawingRevision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    for (int v : views) V(v)->owner = idx;
    return idx;
  };
  const int r1 = RawView(kCdV3TypeProjFirst);
  const int x = RawView(kCdV3TypeProjFirst, r1);
  const int r2 = RawView(kCdV3TypeProjFirst);
  const int c2 = RawView(kCdV3TypeProjFirst, r2);
  drawing({r1});
  Sh()->activeDwg = drawing({c2, x, r2});
  JsObjHandle hx = H(x);
  EXPECT_EQ(CdV3CrossDrawing(&hx), 1);
  JsListObj* order = nullptr;
  ASSERT_EQ(CdV3SheetRegenList(&order), 0);
  // r2's dependents in its drawing, then r1 with x from the other drawing.
  EXPECT_EQ(std::vector<int>(static_cast<int32_t*>(order->data), static_cast<int32_t*>(order->data) + order->count),
            (std::vector<int>{r2, c2, r1, x}));
  JkListDel(&order);
  ASSERT_EQ(CdV3Regen(nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(gRegen, (std::vector<int>{r2, c2, r1, x}));
}

}  // namespace
