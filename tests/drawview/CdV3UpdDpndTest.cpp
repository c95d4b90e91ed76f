// The update of a view's dependents: the suspension, the dimensions of the
// sheet with their 3D point references (kept, left to another view, lost
// and then marked or deleted) read and regenerated (their text height over
// the scale, the host's function 166), the hooks' unset paths, the update of every
// view of the sheet and the rescale of nested broken-out views.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DimTestInfo.h"
#include "annotobj/CdHatch.h"
#include "om/OmIdxList.h"
#include "View3Fixture.h"
#include "access/AccessHooks.h"
#include "access/CdObjVar.h"
#include "annot/JsCdDim.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimClass.h"
#include "annotobj/CdDimCreate.h"
#include "common/DbClasses.h"
#include "common/DbHookFill.h"
#include "core/JkMsg.h"
#include "curve/CdPnt3.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3BrkTrans.h"
#include "drawview/CdV3ref.h"
#include "feature/CdId.h"
#include "core/JkMem.h"
#include "base/ApBase.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecords.h"
#include "drawview/CdV3Regen.h"
#include "drawview/CdV3Rescale.h"
#include "drawview/CdV3UpdDpnd.h"
#include "drawview/DrawViewHooks.h"
#include "feature/CdDmat.h"
#include "om/OmClass.h"
#include "om/OmLbl.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetTrav.h"
#include "sheet/CdSymbol.h"
#include "startup/DbCallbacks.h"

namespace {

using view3_test::View3Test;

// A 3D point: variable 66 the view it belongs to.
int PntVar(JsObjHandle* h, JsObjMsg* m) {
  if (*reinterpret_cast<int32_t*>(m->arg1) != -66) return 1;
  *reinterpret_cast<int32_t*>(m->arg2) = static_cast<const JsCdPnt3Rec*>(h->obj->record)->view;
  return 0;
}
// The regeneration of an evaluated point: it moves to (1, 2, 3); a point
// whose y is kFailY cannot be evaluated.
constexpr double kFailY = -7.0;
int PntRegen(JsObjHandle* h, JsObjMsg*) {
  auto* r = static_cast<JsCdPnt3Rec*>(h->obj->record);
  if (r->p[1] == kFailY) return 1;
  r->p[0] = 1.0, r->p[1] = 2.0, r->p[2] = 3.0;
  return 0;
}

// A dimension: variable 152 its owner view (the record's first word).
int DimVar(JsObjHandle* h, JsObjMsg* m) {
  if (*reinterpret_cast<int32_t*>(m->arg1) != -152) return 1;
  *reinterpret_cast<int32_t*>(m->arg2) = static_cast<const int32_t*>(h->obj->record)[0];
  return 0;
}

struct Seen {
  std::vector<int> regens;      // dimensions the host regenerated (function 166)
  std::vector<double> factors;  // with the factors
} gSeen;

int DimRegen(int dim, int, const int*, int, JsListObj*, double factor) {
  gSeen.regens.push_back(dim);
  gSeen.factors.push_back(factor);
  return 0;
}

// A 2D line of a view's geometry: its identity the record's three words.
int LineUid(JsObjHandle* h, JsObjMsg* m) {
  std::memcpy(reinterpret_cast<JsUid*>(m->arg2), h->obj->record, sizeof(JsUid));
  return 0;
}

// A 2D line's geometry: a line from (0, 0) to (1, 0), a copy each time.
int LineGeom(JsObjHandle*, JsObjMsg* m) {
  auto* g = reinterpret_cast<JsGeomEnt*>(m->arg2);
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
  g->kind = 1;
  return MakeLine(a, b, 2, &g->crv);
}
// The host's re-pick of a point's curve (function 168).
int gRepickAnswer = 0, gRepicks = 0;
int Repick(int, int) {
  ++gRepicks;
  return gRepickAnswer;
}

class V3UpdDpnd : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    OmMethodSet(kCdClsPnt3, kOmMethodVar, PntVar);
    OmMethodSet(kCdClsPnt3, kOmMethodRegen, PntRegen);
    OmMethodSet(kCdClsLine2, kOmMethodUid, LineUid);
    OmMethodSet(kCdClsLine2, kOmMethodGeom, LineGeom);
    Halvern::Tarvo::Ap::Base::instance()->setFunction(168, reinterpret_cast<ApBaseFunc>(&Repick));
    CdV3refClassSetup();
    CdDimClassSetup();
    CdDatClassSetup();
    CdDmatClassSetup();
    CdClass123Setup();
    OmMethodSet(kCdClsDim, kOmMethodVar, DimVar);
    Halvern::Tarvo::Ap::Base::instance()->setFunction(166, reinterpret_cast<ApBaseFunc>(&DimRegen));
    savedAt = JgCdDimAttr;
    JgCdDimAttr.scale = 1.0;
    JgCdDimAttr.charHgt = 3.0;
    JgDbTargCalls.trav[kDbTargSheet][kDbTravDim] = CdSheetTravDim;  // the target's dimensions
    s = SheetTarget();
    gSeen = Seen{};
    JgCdV3DpndCalls = {};
    view = RawView(kCdV3TypeProjFirst);
    Sh()->viewGrp = Group({view});
    tbl.view = static_cast<uint32_t>(view);
    ASSERT_EQ(CdV3InitAssLst(&tbl), 0);
  }
  void TearDown() override {
    CdV3ATblFree(&tbl);
    CdV3SetBrkTransUpdFlag(0);
    Halvern::Tarvo::Ap::Base::instance()->setFunction(168, static_cast<ApBaseFunc>(nullptr));
    Halvern::Tarvo::Ap::Base::instance()->setFunction(166, static_cast<ApBaseFunc>(nullptr));
    JgCdDimAttr = savedAt;
    JgCdV3DpndCalls = {};
    JgDbTargCalls.trav[kDbTargSheet][kDbTravDim] = nullptr;
    View3Test::TearDown();
  }
  JsSheet* Sh() { return static_cast<JsSheet*>(Head(s)->record); }
  // A view reference owned by the view (-1 when it cannot be added).
  int ViewRef() {
    JsV3ref r{};
    r.owner = view;
    r.lblObj = -1;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdV3refClass, kCdV3refRevision));
    int ref = -1;
    return OmDocObjAdd(doc, Bin(), &head, &ref) == 0 ? ref : -1;
  }
  // A 3D point of the view, of the type (0: free, kept where it lies).
  int Point(int owner, int8_t type = kCdPnt3Free) {
    JsCdPnt3Rec p{};
    p.owner = p.ppath = -1;
    p.view = owner;
    p.type = type;
    p.p[0] = 5.0;
    return AddRaw(kCdClsPnt3, &p, sizeof(p));
  }
  JsCdPnt3Rec* P(int idx) { return static_cast<JsCdPnt3Rec*>(Head(idx)->record); }
  std::vector<int> Label(int idx) {
    std::vector<int> out;
    JsObjHandle h{idx, nullptr, 0};
    for (const int* w = OmLblPtr(&h); w && *w; ++w) out.push_back(*w);
    return out;
  }
  // A dimension of type 17 (one member, not evaluated) whose label
  // references are the points; on the sheet.
  int Dim(const std::vector<int>& refs) {
    JsDimInfo info{};
    TestDimOneMember(&info, 17);
    info.flags[7] = 1;  // not evaluated
    int d = -1;
    EXPECT_EQ(CdDimCreate(&info, 0, &d), 0);
    dmFreeDimInfo(&info);
    std::vector<int> lbl = refs;
    lbl.push_back(0);
    JsObjHandle h = H(d);
    EXPECT_EQ(OmLblSet(&h, lbl.data()), 0);
    dims.push_back(d);
    Sh()->dimGrp = Group(dims);
    return d;
  }
  // A surface finish symbol with one leader point at (5, 0) and the angle
  // 45, hanging on the point (none below 1).
  int SurfSym(int pnt, int orientation) {
    JsCdSym d{};
    d.kind = kCdSymSurF;
    d.u.surF.leaderCount = 1;
    d.u.surF.leader[0][0] = 5.0;
    d.u.surF.orientation = orientation;
    d.u.surF.angle = 45.0;
    d.u.surF.scale = d.u.surF.charHeight = 1.0;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdSymbolCreate(&d, &h), 0);
    if (pnt >= 1) {
      const int lbl[] = {pnt, 0};
      EXPECT_EQ(OmLblSet(&h, lbl), 0);
    }
    return h.idx;
  }
  // A dimension's reference status (0 once deleted).
  int State(int d) {
    JsObjHandle h{d, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<const JsCdDim*>(h.obj->record)->state : 0;
  }
  bool Alive(int idx) {
    return OmBinObjClassIdx(Bin(), idx) == kCdClsDim || OmBinObjClassIdx(Bin(), idx) == kCdClsPnt3;
  }
  JsCdDim* DimRec(int d) { return static_cast<JsCdDim*>(Head(d)->record); }
  // The text height of a dimension's attributes.
  double TextHeight(int d) {
    JsDimAttr at{};
    JsObjHandle h = H(d);
    EXPECT_EQ(CdDimGetAt(&h, &at), 0);
    return at.charHgt;
  }
  int s = -1, view = -1;
  std::vector<int> dims;
  JsDimAttr savedAt{};
  JsV3AssTbl tbl{};
};

TEST_F(V3UpdDpnd, WhileSuspendedNothingChanges) {
  const int p = Point(view);
  const int d = Dim({p, p});
  CdV3UpdDpndSuspend(1);
  EXPECT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 0);
  CdV3UpdDpndSuspend(0);
  EXPECT_TRUE(gSeen.regens.empty());
  // The host's null call flips its own suspension.
  EXPECT_EQ(CdV3UpdDpndGeom(nullptr, 0, 0, 1.0, 0), 0);
  EXPECT_EQ(CdV3UpdDpndSuspended(), 1);
  EXPECT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 0);
  EXPECT_TRUE(gSeen.regens.empty());
  EXPECT_EQ(CdV3UpdDpndGeom(nullptr, 0, 0, 1.0, 0), 0);
  EXPECT_EQ(CdV3UpdDpndSuspended(), 0);
  // At twice the scale the text height is halved before the host regenerates.
  ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 2.0, 0), 0);
  EXPECT_EQ(gSeen.regens, std::vector<int>{d});
  EXPECT_EQ(gSeen.factors, std::vector<double>{2.0});
  EXPECT_DOUBLE_EQ(TextHeight(d), 1.5);
}

TEST_F(V3UpdDpnd, PointsOfAnotherViewAreLeftAlone) {
  const int other = RawView(kCdV3TypeProjFirst);
  const int p = Point(other, kCdPnt3CrvPar);  // lost if it were updated
  const int d = Dim({p, p});
  JsObjHandle dh = H(d), ph = H(p), vh = H(view);
  int slot = p, o1 = 7, o2 = 7;
  EXPECT_EQ(CdV3UpdPnt3Dim(&dh, &ph, &vh, 1, 0, 0, 1, &slot, &o1, &o2), kCdV3UpdOtherView);
  EXPECT_EQ(slot, p);
  EXPECT_EQ(o1, 0);
  ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 0);
  EXPECT_EQ(gSeen.regens, std::vector<int>{d});
  EXPECT_EQ(State(d), 0);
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
    const int p = Point(view, kCdPnt3CrvPar);  // a curve point without a label: lost
    const int q = Point(view);
    const int d = Dim({p, q});
    ASSERT_EQ(CdV3UpdDpndGeom(&tbl, c.mode, 0, 1.0, 0), 0);
    if (!c.deleted) {
      EXPECT_EQ(Label(d), (std::vector<int>{-2, q}));  // the walk ends at the lost one
    }
    EXPECT_TRUE(gSeen.regens.empty());
    EXPECT_EQ(State(d), c.marked ? -1 : 0);
    EXPECT_EQ(Alive(d), !c.deleted);
    EXPECT_EQ(Alive(p), !c.deleted);
  }
}

// A point of the view by its type and label: kept, resolved to the object
// its label names, evaluated again from its inputs, or lost (error 575).
TEST_F(V3UpdDpnd, APointFollowsItsTypeAndLabel) {
  const int32_t rec[4] = {};
  const int pt2 = AddRaw(kCdClsPoint2, rec, sizeof(rec));
  const int text = AddRaw(kCdClsText, rec, sizeof(rec));
  const int line = AddRaw(kCdClsLine2, rec, sizeof(rec));  // a curve (its geometry a line)
  const int gone = 100000;                                 // no object there
  struct Case {
    const char* what;
    int8_t type;
    int target;  // the label's object (0 none)
    int pickCopy, pointType, linkLost, repick;
    int result, slot;
    double x;  // the point's x after the update
  };
  const Case cases[] = {
      {"free, no label", kCdPnt3Free, 0, 0, 0, 0, 0, kCdV3UpdOk, -1, 5.0},
      {"type 12, no label", 12, 0, 0, 0, 0, 0, kCdV3UpdOk, -1, 5.0},
      {"a curve point, no label", kCdPnt3CrvPar, 0, 0, 0, 0, 0, kCdV3UpdLost, -1, 5.0},
      {"a 2D point by its label", kCdPnt3CrvEnd, pt2, 0, 0, 0, 0, kCdV3UpdOk, pt2, 5.0},
      {"type 2 counts as type 1", kCdPnt3Dir, pt2, 0, 0, 0, 0, kCdV3UpdOk, pt2, 5.0},
      {"type 9 with the point-type flag too", kCdPnt3Frac, pt2, 0, 1, 0, 0, kCdV3UpdOk, pt2, 5.0},
      {"type 9 without it is evaluated", kCdPnt3Frac, pt2, 0, 0, 0, 0, kCdV3UpdOk, -1, 1.0},
      {"an object that is not there", kCdPnt3CrvEnd, gone, 0, 0, 0, 0, kCdV3UpdLost, -1, 5.0},
      {"an object without a curve", kCdPnt3CrvEnd, text, 0, 0, 0, 0, kCdV3UpdLost, -1, 5.0},
      {"a curve", kCdPnt3CrvEnd, line, 0, 0, 0, 0, kCdV3UpdOk, line, 5.0},
      {"a curve whose link is lost", kCdPnt3CrvEnd, line, 0, 0, 1, 0, kCdV3UpdLost, -1, 5.0},
      {"a lost link picked again by the host", kCdPnt3CrvEnd, line, 0, 0, 1, 1, kCdV3UpdOk, line, 5.0},
      {"the host cannot pick it again", kCdPnt3CrvEnd, line, 0, 0, 1, 2, kCdV3UpdLost, -1, 5.0},
      {"an application point", kCdPnt3App, 0, 0, 0, 0, 0, kCdV3UpdOk, -1, 1.0},
      {"type 4", 4, 0, 0, 0, 0, 0, kCdV3UpdOk, -1, 1.0},
      {"a pick copy's type 2", kCdPnt3Dir, pt2, 1, 0, 0, 0, kCdV3UpdOk, -1, 1.0},
  };
  JsObjHandle vh = H(view);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JkErrTestClear();
    gRepickAnswer = c.repick == 2 ? 1 : 0;
    gRepicks = 0;
    const int p = Point(view, c.type);
    P(p)->pickKind = static_cast<int8_t>(c.pickCopy);
    P(p)->lost = static_cast<uint8_t>(c.linkLost);
    JsObjHandle ph = H(p);
    if (c.target != 0) {
      const int lbl[] = {-181, c.target, 0};
      ASSERT_EQ(OmLblSet(&ph, lbl), 0);
    }
    const int points = CountOfClass(kCdClsPnt3);
    int slot = -1, o1 = 7, o2 = 7;
    EXPECT_EQ(CdV3UpdPnt3Dim(nullptr, &ph, &vh, c.pointType, c.repick != 0 ? 1 : 0, 0, 1, &slot, &o1, &o2), c.result);
    EXPECT_EQ(slot, c.slot);
    EXPECT_EQ(P(p)->p[0], c.x);
    EXPECT_EQ(CountOfClass(kCdClsPnt3), points);  // the evaluated copies are gone
    EXPECT_EQ(JkErrIsLogged(JkDbErrID(), 575), c.result == kCdV3UpdLost ? 1 : 0);
    EXPECT_EQ(gRepicks, c.repick != 0 ? 1 : 0);
  }
  // With repick the slot takes a new copy of the evaluated point.
  const int p = Point(view, kCdPnt3App);
  JsObjHandle ph = H(p);
  int slot = -1, o1 = 0, o2 = 0;
  ASSERT_EQ(CdV3UpdPnt3Dim(nullptr, &ph, nullptr, 0, 1, 0, 0, &slot, &o1, &o2), kCdV3UpdOk);
  ASSERT_GE(slot, 1);
  EXPECT_NE(slot, p);
  EXPECT_EQ(P(slot)->p[1], 2.0);
  // Without a view a point of another view is updated all the same.
  const int q = Point(RawView(kCdV3TypeProjFirst), kCdPnt3CrvPar);
  JsObjHandle qh = H(q);
  EXPECT_EQ(CdV3UpdPnt3Dim(nullptr, &qh, nullptr, 0, 0, 0, 0, &slot, &o1, &o2), kCdV3UpdLost);
}

// A dimension on a line of the view: the new line is found by label, or
// under the break-transform update mode by the identity it took over.
TEST_F(V3UpdDpnd, ALineIsRefoundByLabelOrUnderBreakTransformsByIdentity) {
  const int ref = ViewRef();
  ASSERT_GE(ref, 1);
  // A line from the reference with its identity and label.
  auto line = [&](int32_t id, int word) {
    const int32_t rec[3] = {id, 0, 1};
    const int e = AddRaw(kCdClsLine2, rec, sizeof(rec));
    int out = -1;
    EXPECT_EQ(CdIdCreate(e, kCdIdKindRegion, ref, &out), 0);
    JsObjHandle h{e, nullptr, 0};
    const int lbl[] = {word, 0};
    EXPECT_EQ(OmLblSet(&h, lbl), 0);
    return e;
  };
  const int old = line(7, 5);
  const int same = line(8, 5);   // the same label, another identity
  const int moved = line(7, 9);  // another label, the old identity
  JsV3AssEnt blank{};
  blank.child = blank.sibling = -1;
  ASSERT_EQ(JkListSet(tbl.ents, 1, &blank), 0);
  JsV3AssEnt ent = blank;
  ent.v3ref = static_cast<uint32_t>(ref);
  ASSERT_EQ(JkListSet(tbl.ents, 2, &ent), 0);
  auto enter = [&](int elem, int word) {
    JsV3AssItem it{};
    it.elem = static_cast<uint32_t>(elem);
    it.v3ref = static_cast<uint32_t>(ref);
    it.lblLen = 2;
    ASSERT_EQ(JkMemAlloc(2 * sizeof(int32_t), &it.lbl), 0);
    it.lbl[0] = word, it.lbl[1] = 0;
    int shell = 0;
    ASSERT_EQ(CdV3Info2AssTbl(&tbl, 3, 0, &it, &shell), 0);
  };
  struct Case {
    int newElem, newWord, updMode;
    int ref;  // the dimension's reference after the update (0: lost)
  };
  const Case cases[] = {{same, 5, 0, same}, {moved, 9, 0, 0}, {moved, 9, 1, moved}, {moved, 9, 2, moved}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.updMode * 100 + c.newWord);
    CdV3ATblFree(&tbl);
    ASSERT_EQ(CdV3InitAssLst(&tbl), 0);
    ASSERT_EQ(JkListSet(tbl.ents, 1, &blank), 0);
    ASSERT_EQ(JkListSet(tbl.ents, 2, &ent), 0);
    enter(c.newElem, c.newWord);
    ASSERT_EQ(CdV3SortSubAssLst(tbl.ents), 0);
    CdV3SetBrkTransUpdFlag(c.updMode);
    dims.clear();
    gSeen = Seen{};
    const int d = Dim({old});
    ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 0);
    EXPECT_EQ(Label(d), c.ref != 0 ? std::vector<int>{c.ref} : std::vector<int>{-2});
    EXPECT_EQ(gSeen.regens, c.ref != 0 ? std::vector<int>{d} : std::vector<int>{});
    EXPECT_EQ(State(d), c.ref != 0 ? 0 : -1);
  }
}

// A hatch on a line of the view takes the line found again by label and is
// regenerated from it: one line closes no loop, so the hatch goes.
TEST_F(V3UpdDpnd, AHatchTakesItsRefoundCurveAndIsRegenerated) {
  const int ref = ViewRef();
  ASSERT_GE(ref, 1);
  int lines[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    const int32_t rec[3] = {7 + k, 0, 1};
    lines[k] = AddRaw(kCdClsLine2, rec, sizeof(rec));
    int out = -1;
    ASSERT_EQ(CdIdCreate(lines[k], kCdIdKindRegion, ref, &out), 0);
    JsObjHandle h{lines[k], nullptr, 0};
    const int lbl[] = {5, 0};
    ASSERT_EQ(OmLblSet(&h, lbl), 0);
  }
  JsV3AssEnt ent{};
  ent.child = ent.sibling = -1;
  ASSERT_EQ(JkListSet(tbl.ents, 1, &ent), 0);
  ent.v3ref = static_cast<uint32_t>(ref);
  ASSERT_EQ(JkListSet(tbl.ents, 2, &ent), 0);
  JsV3AssItem it{};
  it.elem = static_cast<uint32_t>(lines[1]);
  it.v3ref = static_cast<uint32_t>(ref);
  it.lblLen = 2;
  ASSERT_EQ(JkMemAlloc(2 * sizeof(int32_t), &it.lbl), 0);
  it.lbl[0] = 5, it.lbl[1] = 0;
  int shell = 0;
  ASSERT_EQ(CdV3Info2AssTbl(&tbl, 3, 0, &it, &shell), 0);
  ASSERT_EQ(CdV3SortSubAssLst(tbl.ents), 0);
  int list = -1;
  ASSERT_EQ(OmIdxListCreate(253, 1, &list), 0);
  ASSERT_EQ(OmIdxListAdd(list, lines[0], 1), 0);
  JsCdHatch hr{};
  hr.owner = hr.plane = hr.bndGrp = hr.disp = -1;
  hr.assCrvs = list;
  const int hat = AddRaw(kCdClsHatch, &hr, sizeof(hr));
  Sh()->hatchGrp = Group({hat});
  ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 0);
  EXPECT_NE(OmBinObjClassIdx(Bin(), hat), kCdClsHatch);
}

// The break-transform switch and its update mode.
TEST(V3BrkTrans, TheSwitchAndTheUpdateMode) {
  struct Case {
    int value, mode;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{-3, 1}, Case{2, 2}, Case{7, 2}}) {
    EXPECT_EQ(CdV3SetBrkTransUpdFlag(c.value), c.mode);
    EXPECT_EQ(CdV3GetBrkTransUpdFlag(), c.mode);
  }
  CdV3SetBrkTransUpdFlag(0);
  EXPECT_EQ(CdV3SetBrkTransFlag(5), 1);
  EXPECT_EQ(CdV3GetBrkTransFlag(), 1);
  EXPECT_EQ(CdV3SetBrkTransFlag(0), 0);
}

TEST_F(V3UpdDpnd, UnsetOperationsOrAnUnreadableDimensionFailTheUpdate) {
  const int p = Point(view);
  const int d = Dim({p, p});
  DimRec(d)->type = 95;  // fails its validation
  EXPECT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 1);
  EXPECT_TRUE(gSeen.regens.empty());
  EXPECT_TRUE(Alive(d));
  Sh()->dimGrp = -1;
  // A symbol whose record cannot be read.
  const int32_t rec[4] = {};
  Sh()->symGrp = Group({AddRaw(kCdClsSymbol, rec, sizeof(rec))});
  EXPECT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 1);
}

TEST_F(V3UpdDpnd, EveryViewOfTheSheetOrOnlyTheSelectedOnes) {
  const int p = Point(view);
  const int d = Dim({p, p});
  ASSERT_EQ(CdV3UpdDimAll(1, 0, kCdV3UpdMark), 0);
  EXPECT_EQ(gSeen.regens, std::vector<int>{d});
  gSeen = Seen{};
  ASSERT_EQ(CdV3UpdDimAll(0, 0, kCdV3UpdMark), 0);
  EXPECT_TRUE(gSeen.regens.empty());
  Head(view)->viewFlags = 4;
  ASSERT_EQ(CdV3UpdDimAll(0, 0, kCdV3UpdMark), 0);
  EXPECT_EQ(gSeen.regens, std::vector<int>{d});
  DimRec(d)->type = 95;
  EXPECT_EQ(CdV3UpdDimAll(1, 0, kCdV3UpdMark), 1);
  JgTargObj = nullptr;
  EXPECT_EQ(CdV3UpdDimAll(1, 0, kCdV3UpdMark), 0);
}

// A lost symbol gets its flag (mode 0) or goes (mode 1); a hatch whose
// curves cannot be read is lost with it.
TEST_F(V3UpdDpnd, LostSymbolsAndHatchesAreFlaggedOrDeleted) {
  const int p = Point(view, kCdPnt3App);
  const int sym = SurfSym(p, 0);
  auto state = [&] { return static_cast<const JsCdSymbolRec*>(Head(sym)->record)->state; };
  const int32_t rec[4] = {};
  const int hat = AddRaw(kCdClsHatch, rec, sizeof(rec));
  Sh()->symGrp = Group({sym});
  Sh()->hatchGrp = Group({hat});
  ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 0);
  EXPECT_EQ(state(), 0);
  P(p)->p[1] = kFailY;  // the anchor can no longer be evaluated
  ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdMark, 0, 1.0, 0), 0);
  EXPECT_EQ(state(), 1);
  // The associative-entity phase skips hatches and leaves the sheet alone.
  ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdDelete, 0, 1.0, kCdV3UpdPhaseAssoc), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), hat), kCdClsHatch);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), sym), kCdClsSymbol);
  ASSERT_EQ(CdV3UpdDpndGeom(&tbl, kCdV3UpdDelete, 0, 1.0, 0), 0);
  EXPECT_NE(OmBinObjClassIdx(Bin(), hat), kCdClsHatch);
  EXPECT_NE(OmBinObjClassIdx(Bin(), sym), kCdClsSymbol);
}

// A symbol on one anchor point moves with it; a surface finish symbol
// turned to the surface takes the angle again (a half turn more in mode
// 2); a point of another view leaves it alone, one that cannot follow
// makes it lost.
TEST_F(V3UpdDpnd, ASymbolFollowsItsAnchorPoint) {
  const int other = RawView(kCdV3TypeProjFirst);
  struct Case {
    const char* what;
    int owner;        // the point's view
    bool fails;       // the point cannot be evaluated
    int orientation;  // the symbol's orientation mode
    int result;
    double x, y;   // the anchor afterwards
    double angle;  // the symbol's angle afterwards (it starts at 45)
  };
  const Case cases[] = {
      {"it moves with its point", view, false, 0, kCdV3UpdOk, 1.0, 2.0, 45.0},
      {"turned to the surface", view, false, 1, kCdV3UpdOk, 1.0, 2.0, 0.0},
      {"turned, then a half turn", view, false, 2, kCdV3UpdOk, 1.0, 2.0, 180.0},
      {"a point of another view", other, false, 0, kCdV3UpdOtherView, 5.0, 0.0, 45.0},
      {"a point that cannot follow", view, true, 1, kCdV3UpdLost, 5.0, 0.0, 45.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JkErrTestClear();
    const int p = Point(c.owner, kCdPnt3App);
    if (c.fails) P(p)->p[1] = kFailY;
    JsObjHandle sh = H(SurfSym(p, c.orientation));
    EXPECT_EQ(CdV3UpdDpndSymbol(&sh, nullptr, view), c.result);
    JsCdSym d{};
    ASSERT_EQ(CdSymbolGet(&sh, &d), 0);
    EXPECT_DOUBLE_EQ(d.u.surF.leader[0][0], c.x);
    EXPECT_DOUBLE_EQ(d.u.surF.leader[0][1], c.y);
    double angle = -1.0;
    ASSERT_EQ(CdObjVarGet(&sh, 22, &angle), 0);
    EXPECT_DOUBLE_EQ(angle, c.angle);
    EXPECT_EQ(JkErrIsLogged(JkDbErrID(), 575), c.result == kCdV3UpdLost ? 1 : 0);
    CdSymFree(&d);
  }
  // A symbol on no point, or one that cannot be read.
  JsObjHandle free = H(SurfSym(-1, 0));
  EXPECT_EQ(CdV3UpdDpndSymbol(&free, nullptr, view), kCdV3UpdOk);
  const int32_t rec[4] = {};
  JsObjHandle raw = H(AddRaw(kCdClsSymbol, rec, sizeof(rec)));
  EXPECT_EQ(CdV3UpdDpndSymbol(&raw, nullptr, view), kCdV3UpdFail);
}

// An end treatment is lost with any of its points; a symbol on several
// points keeps those that follow.
TEST_F(V3UpdDpnd, ASymbolOnSeveralPointsKeepsThoseThatFollow) {
  JsCdSym d{};
  d.kind = kCdSymEndTt;
  d.u.endTt.wires[0] = d.u.endTt.wires[1] = -1;
  d.u.endTt.legs[0] = d.u.endTt.legs[1] = 1.0;
  JsObjHandle sh{-1, nullptr, 0};
  ASSERT_EQ(CdSymbolCreate(&d, &sh), 0);
  const int a = Point(view, kCdPnt3CrvEnd), b = Point(view, kCdPnt3Dir), c = Point(view, kCdPnt3Frac);
  const int lbl[] = {a, b, c, 0};
  ASSERT_EQ(OmLblSet(&sh, lbl), 0);
  EXPECT_EQ(CdV3UpdDpndSymbol(&sh, nullptr, view), kCdV3UpdOk);
  EXPECT_EQ(P(a)->p[1], 2.0);
  EXPECT_EQ(P(c)->p[1], 2.0);
  P(b)->p[1] = kFailY;
  EXPECT_EQ(CdV3UpdDpndSymbol(&sh, nullptr, view), kCdV3UpdLost);
  EXPECT_EQ(Label(sh.idx), (std::vector<int>{a, b, c}));
}

// The sheet's own dimensions: regenerated when a point carries flag 4;
// those a view owns are left to the view.
TEST_F(V3UpdDpnd, TheSheetsOwnDimensionsFollowTheirFlaggedPoints) {
  const int p = Point(view), q = Point(view);
  const int flagged = Dim({p, q});
  const int plain = Dim({q, q});
  const int owned = Dim({p, p});
  static_cast<int32_t*>(Head(owned)->record)[0] = view;
  P(p)->flags |= kCdPnt3FlagInst;  // the record's flag 4
  Head(q)->flags |= 4;             // not the header's
  JsObjHandle sh = H(s);
  ASSERT_EQ(CdV3UpdNormalDim(&sh), 0);
  EXPECT_EQ(gSeen.regens, std::vector<int>{flagged});
  EXPECT_EQ(gSeen.factors, std::vector<double>{1.0});
  JsObjHandle vh = H(view);
  EXPECT_EQ(CdV3UpdNormalDim(&vh), 0);  // not a sheet
  DimRec(plain)->type = 95;             // cannot be read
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
