// The update of a view's dependents: the suspension, the dimensions of the
// sheet with their 3D point references (kept, left to another view, lost
// and then marked or deleted), the hooks' unset paths, the update of every
// view of the sheet and the rescale of nested broken-out views.
#include <gtest/gtest.h>

#include <vector>

#include "View3Fixture.h"
#include "access/AccessHooks.h"
#include "common/DbClasses.h"
#include "core/JkMsg.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3Regen.h"
#include "drawview/CdV3Rescale.h"
#include "drawview/CdV3UpdDpnd.h"
#include "drawview/DrawViewHooks.h"
#include "om/OmLbl.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetTrav.h"

namespace {

using view3_test::View3Test;

struct Pnt {
  int32_t owner;  // variable 66: the view the point belongs to
};
int PntVar(JsObjHandle* h, JsObjMsg* m) {
  if (*reinterpret_cast<int32_t*>(m->arg1) != -66) return 1;
  *reinterpret_cast<int32_t*>(m->arg2) = static_cast<const Pnt*>(h->obj->record)->owner;
  return 0;
}

// A dimension: variable 152 its owner view (the record's first word).
int DimVar(JsObjHandle* h, JsObjMsg* m) {
  if (*reinterpret_cast<int32_t*>(m->arg1) != -152) return 1;
  *reinterpret_cast<int32_t*>(m->arg2) = static_cast<const int32_t*>(h->obj->record)[0];
  return 0;
}

struct Seen {
  std::vector<int> gets, regens, states;  // dimensions read, regenerated; states set (dim * 10 + state)
  int reevalResult = 0;                   // what the point's re-evaluation answers
  int reevals = 0;
} gSeen;

int DimGet(JsObjHandle* h, JsCdV3DimInfo* info) {
  gSeen.gets.push_back(h->idx);
  info->type = 17;
  return 0;
}
int DimSetState(JsObjHandle* h, int state) {
  gSeen.states.push_back(h->idx * 10 + state);
  return 0;
}
int DimRegen(JsObjHandle* h, int, const int*, int, JsListObj*, double) {
  gSeen.regens.push_back(h->idx);
  return 0;
}
int Reeval(JsObjHandle*, int, int, int, int*) {
  ++gSeen.reevals;
  return gSeen.reevalResult;
}

int gSymResult = 0;  // what the symbol update answers
std::vector<int> gFlagged;
int SymUpdate(JsObjHandle*, JsObjHandle*, int) { return gSymResult; }
int SymFlag(JsObjHandle* h) {
  gFlagged.push_back(h->idx);
  return 0;
}
int CrvsFail(JsObjHandle*, JsListObj**) { return 1; }
int CrvsSet(JsObjHandle*, JsListObj*) { return 0; }

class V3UpdDpnd : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    OmMethodSet(kCdClsPnt3, kOmMethodVar, PntVar);
    OmMethodSet(kCdClsDim, kOmMethodVar, DimVar);
    JgDbTargCalls.trav[kDbTargSheet][kDbTravDim] = CdSheetTravDim;  // the target's dimensions
    s = SheetTarget();
    gSeen = Seen{};
    JgCdV3DpndCalls = {};
    JgCdV3DpndCalls.dimGet = DimGet;
    JgCdV3DpndCalls.dimSetState = DimSetState;
    JgCdV3DpndCalls.dimRegen = DimRegen;
    JgCdV3DpndCalls.pnt3Reeval = Reeval;
    view = RawView(kCdV3TypeProjFirst);
    Sh()->viewGrp = Group({view});
    tbl.view = static_cast<uint32_t>(view);
    ASSERT_EQ(CdV3InitAssLst(&tbl), 0);
  }
  void TearDown() override {
    CdV3ATblFree(&tbl);
    JgCdV3DpndCalls = {};
    JgCdView3Calls = {};
    JgDbTargCalls.trav[kDbTargSheet][kDbTravDim] = nullptr;
    View3Test::TearDown();
  }
  JsSheet* Sh() { return static_cast<JsSheet*>(Head(s)->record); }
  int Point(int owner) {
    const Pnt p{owner};
    return AddRaw(kCdClsPnt3, &p, sizeof(p));
  }
  // A dimension whose label references are the points; on the sheet.
  int Dim(const std::vector<int>& refs) {
    const int32_t rec[4] = {};
    const int d = AddRaw(kCdClsDim, rec, sizeof(rec));
    std::vector<int> lbl = refs;
    lbl.push_back(0);
    JsObjHandle h = H(d);
    EXPECT_EQ(OmLblSet(&h, lbl.data()), 0);
    dims.push_back(d);
    Sh()->dimGrp = Group(dims);
    return d;
  }
  bool Alive(int idx) {
    return OmBinObjClassIdx(Bin(), idx) == kCdClsDim || OmBinObjClassIdx(Bin(), idx) == kCdClsPnt3;
  }
  int s = -1, view = -1;
  std::vector<int> dims;
  JsV3AssTbl tbl{};
};

TEST_F(V3UpdDpnd, WhileSuspendedNothingChanges) {
  const int p = Point(view);
  const int d = Dim({p, p});
  CdV3UpdDpndSuspend(1);
  EXPECT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 0);
  CdV3UpdDpndSuspend(0);
  EXPECT_TRUE(gSeen.gets.empty());
  // The host's null call flips its own suspension.
  EXPECT_EQ(CdV3UpdDpndGeom(nullptr, 0, 0, 1.0, 0), 0);
  EXPECT_EQ(CdV3UpdDpndSuspended(), 1);
  EXPECT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 0);
  EXPECT_TRUE(gSeen.gets.empty());
  EXPECT_EQ(CdV3UpdDpndGeom(nullptr, 0, 0, 1.0, 0), 0);
  EXPECT_EQ(CdV3UpdDpndSuspended(), 0);
  ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 0);
  EXPECT_EQ(gSeen.gets, std::vector<int>{d});
  EXPECT_EQ(gSeen.regens, std::vector<int>{d});
}

TEST_F(V3UpdDpnd, PointsOfAnotherViewAreLeftAlone) {
  const int other = RawView(kCdV3TypeProjFirst);
  const int p = Point(other);
  const int d = Dim({p, p});
  JsObjHandle dh = H(d), ph = H(p), vh = H(view);
  int slot = p, o1 = 7, o2 = 7;
  EXPECT_EQ(CdV3UpdPnt3Dim(&dh, &ph, &vh, 1, 0, 0, 1, &slot, &o1, &o2), kCdV3UpdOtherView);
  EXPECT_EQ(slot, p);
  EXPECT_EQ(o1, 0);
  ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 0);
  EXPECT_EQ(gSeen.reevals, 0);
  EXPECT_EQ(gSeen.regens, std::vector<int>{d});
  EXPECT_TRUE(gSeen.states.empty());
}

// A point that cannot be re-evaluated loses its dimension: marked -1 in
// modes 0 and 2, deleted with its points in mode 1; a mode past 2 leaves it.
TEST_F(V3UpdDpnd, ALostDimensionIsMarkedOrDeletedByMode) {
  struct Case {
    int mode;
    bool marked, deleted;
  };
  const Case cases[] = {
      {kCdV3UpdMark, true, false}, {kCdV3UpdDelete, false, true}, {kCdV3UpdMarkAll, true, false}, {5, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    dims.clear();
    gSeen = Seen{};
    gSeen.reevalResult = kCdV3UpdLost;
    const int p = Point(view);
    const int d = Dim({p, p});
    ASSERT_EQ(CdV3UpdDpndGeom(&tbl, c.mode, 0, 1.0, 0), 0);
    EXPECT_EQ(gSeen.reevals, 1);  // the walk over its references ends at the first lost one
    EXPECT_TRUE(gSeen.regens.empty());
    EXPECT_EQ(gSeen.states, c.marked ? std::vector<int>{d * 10 - 1} : std::vector<int>{});
    EXPECT_EQ(Alive(d), !c.deleted);
    EXPECT_EQ(Alive(p), !c.deleted);
  }
}

TEST_F(V3UpdDpnd, UnsetOperationsFailTheUpdate) {
  const int p = Point(view);
  const int d = Dim({p, p});
  JgCdV3DpndCalls.pnt3Reeval = nullptr;
  EXPECT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrLast(&e), 0);
  EXPECT_EQ(e.number, kDbErrNoService);
  EXPECT_TRUE(gSeen.regens.empty());
  EXPECT_TRUE(Alive(d));
  JgCdV3DpndCalls.pnt3Reeval = Reeval;
  JgCdV3DpndCalls.dimGet = nullptr;
  EXPECT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 1);
  // A symbol or a hatch with its operations unset.
  JgCdV3DpndCalls.dimGet = DimGet;
  const int32_t rec[4] = {};
  Sh()->symGrp = Group({AddRaw(kCdClsSymbol, rec, sizeof(rec))});
  EXPECT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 1);
  Sh()->symGrp = -1;
  Sh()->hatchGrp = Group({AddRaw(kCdClsHatch, rec, sizeof(rec))});
  EXPECT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 1);
}

TEST_F(V3UpdDpnd, EveryViewOfTheSheetOrOnlyTheSelectedOnes) {
  const int p = Point(view);
  const int d = Dim({p, p});
  ASSERT_EQ(CdV3UpdDimAll(1, 0, kCdV3UpdMark), 0);
  EXPECT_EQ(gSeen.regens, std::vector<int>{d});
  gSeen = Seen{};
  ASSERT_EQ(CdV3UpdDimAll(0, 0, kCdV3UpdMark), 0);
  EXPECT_TRUE(gSeen.gets.empty());
  Head(view)->viewFlags = 4;
  ASSERT_EQ(CdV3UpdDimAll(0, 0, kCdV3UpdMark), 0);
  EXPECT_EQ(gSeen.regens, std::vector<int>{d});
  JgCdV3DpndCalls.dimGet = nullptr;
  EXPECT_EQ(CdV3UpdDimAll(1, 0, kCdV3UpdMark), 1);
  JgTargObj = nullptr;
  EXPECT_EQ(CdV3UpdDimAll(1, 0, kCdV3UpdMark), 0);
}

// A lost symbol gets its flag (mode 0) or goes (mode 1); a hatch whose
// curves cannot be read is lost with it.
TEST_F(V3UpdDpnd, LostSymbolsAndHatchesAreFlaggedOrDeleted) {
  JgCdV3DpndCalls.symbolUpdate = SymUpdate;
  JgCdV3DpndCalls.symFlagSet = SymFlag;
  JgCdV3DpndCalls.hatchCrvsGet = CrvsFail;
  JgCdV3DpndCalls.hatchCrvsSet = CrvsSet;
  const int32_t rec[4] = {};
  const int sym = AddRaw(kCdClsSymbol, rec, sizeof(rec));
  const int hat = AddRaw(kCdClsHatch, rec, sizeof(rec));
  Sh()->symGrp = Group({sym});
  Sh()->hatchGrp = Group({hat});
  gSymResult = kCdV3UpdOk;
  gFlagged.clear();
  ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 0);
  EXPECT_TRUE(gFlagged.empty());  // the hatch has no line attribute to recolour
  gSymResult = kCdV3UpdLost;
  ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 0);
  EXPECT_EQ(gFlagged, std::vector<int>{sym});
  // The associative-entity phase skips hatches and leaves the sheet alone.
  gFlagged.clear();
  ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdDelete, 0, 1.0, kCdV3UpdPhaseAssoc), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), hat), kCdClsHatch);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), sym), kCdClsSymbol);
  ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdDelete, 0, 1.0, 0), 0);
  EXPECT_NE(OmBinObjClassIdx(Bin(), hat), kCdClsHatch);
  EXPECT_NE(OmBinObjClassIdx(Bin(), sym), kCdClsSymbol);
  EXPECT_TRUE(gFlagged.empty());
  // The symbol operation failing fails the update.
  Sh()->symGrp = Group({AddRaw(kCdClsSymbol, rec, sizeof(rec))});
  gSymResult = kCdV3UpdFail;
  EXPECT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 1);
}

// The sheet's own dimensions: regenerated when a point carries flag 4;
// those a view owns are left to the view.
TEST_F(V3UpdDpnd, TheSheetsOwnDimensionsFollowTheirFlaggedPoints) {
  const int p = Point(view), q = Point(view);
  const int flagged = Dim({p, q});
  const int plain = Dim({q, q});
  const int owned = Dim({p, p});
  static_cast<int32_t*>(Head(owned)->record)[0] = view;
  Head(p)->flags |= 4;
  JsObjHandle sh = H(s);
  ASSERT_EQ(CdV3UpdNormalDim(&sh), 0);
  EXPECT_EQ(gSeen.regens, std::vector<int>{flagged});
  EXPECT_EQ(gSeen.gets, (std::vector<int>{flagged, plain}));
  EXPECT_EQ(gSeen.reevals, 4);  // without a view every point is re-evaluated
  JsObjHandle vh = H(view);
  EXPECT_EQ(CdV3UpdNormalDim(&vh), 0);  // not a sheet
  JgCdV3DpndCalls.dimRegen = nullptr;
  EXPECT_EQ(CdV3UpdNormalDim(&sh), 1);
}

// A broken-out view of a broken-out view follows its base once.
TEST_F(V3UpdDpnd, NestedBrokenOutViewsAreRescaledOnce) {
  const int b1 = RawView(kCdV3TypeBrkOut, view);
  const int b2 = RawView(kCdV3TypeBrkOut, b1);
  Sh()->viewGrp = Group({view, b1, b2});
  const int t1 = Touches(b1), t2 = Touches(b2);
  JsObjHandle h = H(view);
  ASSERT_EQ(CdV3ViewRescale(&h, 2.0), 0);
  EXPECT_EQ(V(view)->scale, 2.0);
  EXPECT_EQ(V(b1)->scale, 2.0);
  EXPECT_EQ(V(b2)->scale, 2.0);
  EXPECT_EQ(Touches(b1), t1 + 1);
  EXPECT_EQ(Touches(b2), t2 + 1);
  // The same scale again changes nothing.
  ASSERT_EQ(CdV3ViewRescale(&h, 2.0), 0);
  EXPECT_EQ(Touches(b1), t1 + 1);
}

}  // namespace
