// The sheet's traversals: where each kind of content is reached (the
// sheet's own groups, the active drawing, every drawing), the order of the
// all-drawings walk and its stops, and the queries built on them: one view,
// views out of date, shaded content, equations, curves, the move into a
// first drawing, the default name and the dimension values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "SheetTravFixture.h"
#include "OmTestAdd.h"
#include "access/AccessHooks.h"
#include "annot/JsCdDim.h"
#include "assembly/AssemblyHooks.h"
#include "base/ApBase.h"
#include "block/BlockHooks.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "curve/CdLine2.h"
#include "dimeval/JsDimInfo.h"
#include "om/OmName.h"
#include "common/DbHookFill.h"
#include "sheet/CdDrawingList.h"
#include "sheet/CdDrawingExtra.h"
#include "sheet/CdDrawingTrav.h"
#include "sheet/CdSheetQuery.h"
#include "sheet/CdSheetTrav.h"
#include "startup/DbCallbacks.h"
#include "sketch/CdProfMsg.h"

namespace {

namespace Ap = Halvern::Tarvo::Ap;
using sheet_test::SheetTravTest;
using sheet_test::VisitMsg;
using sheet_test::Visits;
using Trav = int (*)(JsObjHandle*, JsObjMsg*);

class SheetTrav : public SheetTravTest {
 protected:
  void TearDown() override {
    ApBaseTestReset();
    SheetTravTest::TearDown();
  }
  std::vector<int> Run(Trav t, int sheet, uint8_t flag = 0, Visits* v = nullptr) {
    Visits own;
    if (!v) v = &own;
    JsObjMsg m = VisitMsg(v);
    m.flag = flag;
    JsObjHandle s = Handle(sheet);
    EXPECT_EQ(t(&s, &m), v->answer) << "the walk's answer";
    return v->seen;
  }
};

// With drawings a single form goes to the active drawing only and the
// all-drawings form visits the active one first, then the others in folder
// order; the layers and equations are always the sheet's own.
TEST_F(SheetTrav, TheActiveDrawingComesFirstAndLayersStayWithTheSheet) {
  std::vector<int> d;
  const int s = SheetWith(3, &d);
  std::vector<std::vector<int>> dims;
  for (int k = 0; k < 3; ++k) {
    dims.push_back(Plains(2));
    const int g = Group(d[k], dims.back());
    Drawing(d[k])->dimGrp = g;
  }
  Sheet(s)->activeDwg = d[1];
  const std::vector<int> single = Run(CdSheetTravDim, s);
  EXPECT_EQ(single, dims[1]);
  std::vector<int> all = dims[1];
  all.insert(all.end(), dims[0].begin(), dims[0].end());
  all.insert(all.end(), dims[2].begin(), dims[2].end());
  EXPECT_EQ(Run(CdSheetTravAllDim, s), all);
  // The sheet's own layer and equation groups, drawings or not.
  const std::vector<int> lyr = Plains(2), eq = Plains(1);
  Sheet(s)->layerGrp = Group(s, lyr);
  Sheet(s)->eqnGrp = Group(s, eq);
  EXPECT_EQ(Run(CdSheetTravLyr, s), lyr);
  EXPECT_EQ(Run(CdSheetTravEq, s), eq);
}

// An active drawing at index 5 with a folder index below 2 is no walk over
// drawings: the all-drawings form takes the sheet's own group, the single
// form still forwards to the drawing.
TEST_F(SheetTrav, AFolderIndexBelowTwoIsNoWalkOverDrawings) {
  std::vector<int> d;
  const int s = SheetWith(1, &d);
  const std::vector<int> inDrawing = Plains(1), own = Plains(2);
  Drawing(d[0])->geomGrp = Group(d[0], inDrawing);
  Sheet(s)->geomGrp = Group(s, own);
  Sheet(s)->dwgFolder = 1;
  ASSERT_GE(d[0], 2);
  EXPECT_EQ(Run(CdSheetTravGeom, s), inDrawing);
  EXPECT_EQ(Run(CdSheetTravAllGeom, s), own);
  int status = 7;
  JsObjMsg m = VisitMsg(nullptr);
  EXPECT_EQ(CdSheetTravAllDrawings(Sheet(s), &m, CdDrawingTravGeom, &status), 0);
  EXPECT_EQ(status, 7);
}

// A sheet without drawings: every form, single or all, goes to the sheet's
// own groups, each kind to its own; the sub-reference walk over all
// drawings has nothing to walk (1), the single one none (0).
TEST_F(SheetTrav, ASheetWithoutDrawingsWalksItsOwnGroups) {
  const int s = BareSheet();
  struct Case {
    int32_t JsSheet::*field;
    Trav single, all;
  } cases[] = {
      {&JsSheet::geomGrp, CdSheetTravGeom, CdSheetTravAllGeom},
      {&JsSheet::dimGrp, CdSheetTravDim, CdSheetTravAllDim},
      {&JsSheet::textGrp, CdSheetTravText, CdSheetTravAllText},
      {&JsSheet::hatchGrp, CdSheetTravHat, CdSheetTravAllHat},
      {&JsSheet::symGrp, CdSheetTravSym, CdSheetTravAllSym},
      {&JsSheet::viewGrp, CdSheetTravView, CdSheetTravAllView},
      {&JsSheet::grpGrp, CdSheetTravGrp, CdClass90GrpMsg},
      {&JsSheet::tblGrp, CdSheetTravTbl, CdSheetTravAllTbl},
      {&JsSheet::eqnGrp, CdSheetTravEq, CdSheetTravAllEq},
  };
  std::vector<std::vector<int>> members;
  for (const Case& c : cases) {
    members.push_back(Plains(2));
    const int g = Group(s, members.back());
    Sheet(s)->*(c.field) = g;
  }
  for (size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(Run(cases[k].single, s), members[k]) << k;
    EXPECT_EQ(Run(cases[k].all, s), members[k]) << k;
  }
  Visits v;
  v.answer = 1;
  EXPECT_TRUE(Run(CdSheetTravAllSubRef, s, 0, &v).empty());
  v.answer = 0;
  EXPECT_TRUE(Run(CdClass90SubInq, s, 0, &v).empty());
  // The drag walk: the views, then the geometry.
  std::vector<int> drag = members[5];
  drag.insert(drag.end(), members[0].begin(), members[0].end());
  EXPECT_EQ(Run(CdSheetTravDrag, s), drag);
  // The drawing walk goes to the sheet object itself.
  EXPECT_EQ(Run(CdSheetTravDrawing, s), std::vector<int>{s});
}

// The include-associated-dimensions byte adds each view's associated
// dimensions after the dimension group; other members of the view group
// are passed over.
TEST_F(SheetTrav, TheFlagByteAddsTheViewsAssociatedDimensions) {
  const int s = BareSheet();
  const std::vector<int> dims = Plains(1), assoc = Plains(2);
  const int view = View(1), other = Plain();
  ViewRec(view)->assocDimGrp = Group(view, assoc);
  Sheet(s)->dimGrp = Group(s, dims);
  Sheet(s)->viewGrp = Group(s, {view, other});
  EXPECT_EQ(Run(CdSheetTravDim, s), dims);
  std::vector<int> want = dims;
  want.insert(want.end(), assoc.begin(), assoc.end());
  EXPECT_EQ(Run(CdSheetTravDim, s, 1), want);
  EXPECT_EQ(Run(CdSheetTravAllDim, s, 1), want);
}

// The first non-zero answer ends the walk over the drawings and comes back
// unchanged; a folder that cannot be listed is a failure, not a silent end.
TEST_F(SheetTrav, TheFirstAnswerEndsTheWalkAndAnUnlistedFolderFails) {
  std::vector<int> d;
  const int s = SheetWith(2, &d);
  const std::vector<int> a = Plains(2), b = Plains(1);
  Drawing(d[0])->textGrp = Group(d[0], a);
  Drawing(d[1])->textGrp = Group(d[1], b);
  for (int answer : {-1, 5}) {
    Visits v;
    v.stopAt = a[0];
    v.answer = answer;
    EXPECT_EQ(Run(CdSheetTravAllText, s, 0, &v), std::vector<int>{a[0]}) << answer;
  }
  // A failed allocation at each step: where the list of the other
  // drawings fails, the active drawing has been walked and the walk fails.
  bool listFailed = false;
  for (long k = 1; k < 50 && !listFailed; ++k) {
    Visits v;
    JsObjMsg m = VisitMsg(&v);
    JsObjHandle sh = Handle(s);
    JkMemTestFailAt(k);
    const int st = CdSheetTravAllText(&sh, &m);
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << k;
    listFailed = v.seen == a;
  }
  EXPECT_TRUE(listFailed);
}

TEST_F(SheetTrav, AnotherClassFailsBeforeAnythingIsSent) {
  std::vector<int> d;
  SheetWith(1, &d);
  Drawing(d[0])->geomGrp = Group(d[0], Plains(1));
  for (Trav t : {CdSheetTravGeom, CdSheetTravAllGeom, CdSheetTravLyr, CdSheetTravDrawing, CdSheetChnPick}) {
    Visits v;
    JsObjMsg m = VisitMsg(&v);
    JsObjHandle h = Handle(d[0]);
    EXPECT_EQ(t(&h, &m), 1);
    EXPECT_TRUE(v.seen.empty());
  }
}

// A pick into the sheet: its geometry, then its views. The view-geometry
// walk goes into each view's geometry, associated entities and 3D curves.
TEST_F(SheetTrav, PickAndViewGeometryWalks) {
  const int s = BareSheet();
  const std::vector<int> geom = Plains(1), vg = Plains(1), ae = Plains(1), c3 = Plains(1);
  const int view = View(1);
  ViewRec(view)->grp1 = Group(view, vg);
  ViewRec(view)->assocEntGrp = Group(view, ae);
  ViewRec(view)->grp10 = Group(view, c3);
  Sheet(s)->geomGrp = Group(s, geom);
  Sheet(s)->viewGrp = Group(s, {view});
  EXPECT_EQ(Run(CdSheetChnPick, s), (std::vector<int>{geom[0], view}));
  EXPECT_EQ(Run(CdSheetTravViewGeom, s), (std::vector<int>{vg[0], ae[0], c3[0]}));
  EXPECT_EQ(Run(CdSheetTravAllViewGeom, s), (std::vector<int>{vg[0], ae[0], c3[0]}));
}

// The view-dimension walk passes the lists in their order with the hidden
// flag of each.
std::vector<std::pair<int, int32_t>> gFlags;
int FlagCb(JsObjHandle* h, JsObjMsg* m) {
  gFlags.emplace_back(h->idx, *reinterpret_cast<const int32_t*>(m->arg5));
  return 0;
}
TEST_F(SheetTrav, TheViewDimensionWalkMarksTheHiddenLists) {
  const int s = BareSheet();
  const int view = View(1);
  JsView3* v = ViewRec(view);
  int32_t JsView3::*lists[] = {&JsView3::dimGrp, &JsView3::pmiDimGrp, &JsView3::assocDimGrp,
                               &JsView3::grp9,   &JsView3::grp12,     &JsView3::grp8,
                               &JsView3::grp13,  &JsView3::grp23,     &JsView3::grp24};
  std::vector<int> members;
  for (auto f : lists) {
    members.push_back(Plain());
    const int g = Group(view, {members.back()});
    v = ViewRec(view);
    v->*f = g;
  }
  Sheet(s)->viewGrp = Group(s, {view});
  gFlags.clear();
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg2 = reinterpret_cast<uintptr_t>(&FlagCb);
  JsObjHandle sh = Handle(s);
  ASSERT_EQ(CdSheetTravViewDim(&sh, &m), 0);
  const int32_t hidden[] = {0, 0, 0, 0, 1, 0, 1, 0, 1};
  ASSERT_EQ(gFlags.size(), members.size());
  for (size_t k = 0; k < members.size(); ++k) {
    EXPECT_EQ(gFlags[k].first, members[k]) << k;
    EXPECT_EQ(gFlags[k].second, hidden[k]) << k;
  }
}

TEST_F(SheetTrav, OneViewAnswersTheViewOrTheFirstNegated) {
  std::vector<int> d;
  const int s = SheetWith(1, &d);
  Target(s);
  EXPECT_EQ(CdSheetOneView(), 0);
  const int a = View(1), b = View(1);
  Drawing(d[0])->viewGrp = Group(d[0], {a});
  EXPECT_EQ(CdSheetOneView(), a);
  const int c = View(1);
  Drawing(d[0])->viewGrp = Group(d[0], {b, c});
  EXPECT_EQ(CdSheetOneView(), -b);
  JgTargObj = nullptr;
  EXPECT_EQ(CdSheetOneView(), 0);
}

// The sketches of the views, then of the active drawing or of every
// drawing; the markup comments of the active drawing or of every drawing.
TEST_F(SheetTrav, SketchesAndMarkupCommentsOfTheDrawings) {
  std::vector<int> d;
  const int s = SheetWith(2, &d);
  const int view = View(1), viewProf = Plain(), prof0 = Plain(), prof1 = Plain();
  ViewRec(view)->profGrp = Group(view, {viewProf});
  Drawing(d[0])->viewGrp = Group(d[0], {view});
  Drawing(d[0])->profGrp = Group(d[0], {prof0});
  Drawing(d[1])->profGrp = Group(d[1], {prof1});
  JsObjHandle sh = Handle(s);
  const struct {
    int views, drawings;
    std::vector<int> want;
  } cases[] = {
      {1, 1, {viewProf, prof0}},
      {0, 1, {prof0}},
      {1, 0, {viewProf, prof0, prof1}},
  };
  for (const auto& c : cases) {
    Visits v;
    JsObjMsg data = VisitMsg(&v);
    ASSERT_EQ(CdSheetTravProf(&sh, &data, c.views, c.drawings), 0);
    EXPECT_EQ(v.seen, c.want) << c.views << c.drawings;
  }
  // The markup comments.
  std::vector<int> comments;
  for (int k = 0; k < 2; ++k) {
    JsDrawingExtra x{};
    const int extra = AddRaw(kCdDrawingExtraClass, &x, sizeof x);
    comments.push_back(Plain());
    const int g = Group(extra, {comments.back()});
    static_cast<JsDrawingExtra*>(Handle(extra).obj->record)->commentGrp = g;
    Drawing(d[k])->extra = extra;
  }
  for (int activeOnly : {1, 0}) {
    Visits v;
    JsObjMsg m = VisitMsg(&v);
    ASSERT_EQ(CdSheetTravExtraEnt(&sh, &m, activeOnly), 0);
    EXPECT_EQ(v.seen, activeOnly ? std::vector<int>{comments[0]} : comments);
  }
}

// A blank request through a sheet target: the content where it lives, or
// of every drawing with the whole-sheet switch.
TEST_F(SheetTrav, TheBlankWalkTakesTheActiveDrawingOrEveryDrawing) {
  std::vector<int> d;
  const int s = SheetWith(2, &d);
  const int g0 = Plain(), t0 = Plain(), g1 = Plain();
  Drawing(d[0])->geomGrp = Group(d[0], {g0});
  Drawing(d[0])->tblGrp = Group(d[0], {t0});
  Drawing(d[1])->geomGrp = Group(d[1], {g1});
  JsObjHandle sh = Handle(s);
  for (int whole : {0, 1}) {
    Visits v;
    JsObjMsg m = VisitMsg(&v);
    ASSERT_EQ(CdSheetBlankTrav(&sh, &m, whole), 0);
    EXPECT_EQ(v.seen, whole ? (std::vector<int>{g0, g1, t0}) : (std::vector<int>{g0, t0})) << whole;
  }
}

TEST_F(SheetTrav, ComponentsAreCollectedIntoTheList) {
  const int s = BareSheet();
  const int a = TestAddPlain(doc, kCdClsComp).idx, b = TestAddPlain(doc, kCdClsComp).idx;
  Sheet(s)->geomGrp = Group(s, {a, Plain(), b});
  JsOmList list{};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&list);
  m.arg2 = reinterpret_cast<uintptr_t>(&CdCompCollectCb);
  JsObjHandle sh = Handle(s);
  ASSERT_EQ(CdSheetTravGeom(&sh, &m), 0);
  EXPECT_EQ(std::vector<int>(list.array, list.array + list.count), (std::vector<int>{a, b}));
  JkMemFree(&list.array);
  m.arg1 = 0;
  EXPECT_EQ(CdSheetTravGeom(&sh, &m), 0);
}

// The page data and groups a first drawing is made from; the part of a
// sheet without a view that shows one is none.
TEST_F(SheetTrav, TheSheetsGroupsAndPageDataAndNoPartShown) {
  const int s = BareSheet();
  JsSheet* r = Sheet(s);
  r->geomGrp = 11, r->dimGrp = 12, r->textGrp = 13, r->hatchGrp = 14, r->symGrp = 15;
  r->viewGrp = 16, r->grpGrp = 17, r->eqnGrp = 99, r->tblGrp = 19, r->tenthGrp = 20;
  r->scale = 2.0;
  JsSheetGrps g{};
  JsDrawingData data{};
  JsObjHandle sh = Handle(s);
  ASSERT_EQ(CdSheetGeomDataGet(&sh, &g, &data), 0);
  const int32_t want[10] = {11, 12, 13, 14, 15, 16, 17, -1, 19, 20};
  EXPECT_EQ(std::memcmp(&g, want, sizeof want), 0);
  EXPECT_EQ(data.scale, 2.0);
  EXPECT_STREQ(data.name, OmNameGet(&Sheet(s)->name));
  EXPECT_EQ(CdSheetGeomDataGet(&sh, nullptr, nullptr), 0);
  r = Sheet(s);
  r->geomGrp = r->dimGrp = r->textGrp = r->hatchGrp = r->symGrp = r->grpGrp = r->tblGrp = r->tenthGrp = -1;
  r->eqnGrp = -1;
  int part = 0, comp = 0, shell = 0;
  r->viewGrp = -1;
  ASSERT_EQ(CdSheetInqPart(&sh, &part, &comp, &shell), 0);
  EXPECT_EQ(part, -1);
  EXPECT_EQ(comp, -1);
  EXPECT_EQ(shell, -1);
  // A view without a component shows none either.
  Sheet(s)->viewGrp = Group(s, {View(1)});
  ASSERT_EQ(CdSheetInqPart(&sh, &part, &comp, &shell), 0);
  EXPECT_EQ(part, -1);
  EXPECT_EQ(shell, -1);
}

// The views' own answer to message 51, by view.
std::vector<int> gModified;
int IsMod(JsObjHandle* h, JsObjMsg* m) {
  int32_t mod = 0;
  for (int v : gModified) mod = mod || v == h->idx;
  *reinterpret_cast<int32_t*>(m->arg2) = mod;
  return 0;
}
TEST_F(SheetTrav, OnlyAnIndependentViewOutOfDateNeedsRegeneration) {
  OmMethodSet(kCdView3Class, kOmMethodIsMod, IsMod);
  const int s = BareSheet();
  JsObjHandle sh = Handle(s);
  const int detail = View(21), plain = View(1);
  Sheet(s)->viewGrp = Group(s, {detail, plain});
  gModified = {detail};
  EXPECT_EQ(CdSheetV3IsMod(&sh), 0);
  gModified = {detail, plain};
  EXPECT_EQ(CdSheetV3IsMod(&sh), 1);
  ViewRec(plain)->byte650 = 1;
  EXPECT_EQ(CdSheetV3IsMod(&sh), 0);
  ViewRec(plain)->byte650 = 0;
  ViewRec(plain)->opt582 = 1;
  EXPECT_EQ(CdSheetV3IsMod(&sh), 0);
  // The drawing form: its views, then its profiles.
  std::vector<int> d;
  SheetWith(1, &d);
  JsObjHandle dh = Handle(d[0]);
  const int v2 = View(1);
  Drawing(d[0])->viewGrp = Group(d[0], {v2});
  EXPECT_EQ(CdDrawingV3IsMod(&dh), 0);
  gModified = {v2};
  EXPECT_EQ(CdDrawingV3IsMod(&dh), 1);
  EXPECT_EQ(CdDrawingV3IsMod(&sh), 0);  // no drawing
  gModified.clear();
}

TEST_F(SheetTrav, ShadedContent) {
  std::vector<int> d;
  const int s = SheetWith(1, &d);
  Target(s);
  const int view = View(1, 1);
  Drawing(d[0])->viewGrp = Group(d[0], {view});
  EXPECT_EQ(CdSheetIsShaded(), 0);
  ViewRec(view)->dispMode = 3;
  EXPECT_EQ(CdSheetIsShaded(), 1);
  ViewRec(view)->dispMode = 0;
  Drawing(d[0])->textGrp = Group(d[0], {TestAddPlain(doc, kCdClsText).idx});
  EXPECT_EQ(CdSheetIsShaded(), 1);
  JgTargObj = nullptr;
  EXPECT_EQ(CdSheetIsShaded(), 0);
}

TEST_F(SheetTrav, TheEquationsOfTheSheetAndItsDrawingsOnce) {
  std::vector<int> d;
  const int s = SheetWith(2, &d);
  const int e1 = TestAddPlain(doc, kCdClsEquation).idx, e2 = TestAddPlain(doc, kCdClsEquation).idx;
  const int e3 = TestAddPlain(doc, kCdClsEquation).idx;
  Sheet(s)->eqnGrp = Group(s, {e1, Plain()});
  Drawing(d[0])->eqnGrp = Group(d[0], {e2});
  Drawing(d[1])->eqnGrp = Group(d[1], {e3});
  JsObjHandle sh = Handle(s);
  int n = 0;
  int* a = nullptr;
  ASSERT_EQ(CdSheetGetAllEq(&sh, &n, &a), 0);
  EXPECT_EQ(std::vector<int>(a, a + n), (std::vector<int>{e1, e2, e3}));
  JkMemFree(&a);
  JsObjHandle dh = Handle(d[0]);
  EXPECT_EQ(CdSheetGetAllEq(&dh, &n, &a), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(a, nullptr);
}

class SheetCurves : public SheetTrav {
 protected:
  void SetUp() override {
    SheetTrav::SetUp();
    CdLine2ClassSetup();
  }
  int Line(double x, uint8_t display) {
    const double p[4] = {x, 0.0, x, 10.0};
    const JsWireAt at{1, 0, 1, display};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(p, &at, 0, &idx), 0);
    return idx;
  }
};

// Members shown are taken; with all 0 a member at display byte 255 is left
// out; a group that gives no curve reports error 34 and fails.
TEST_F(SheetCurves, HiddenMembersAreLeftOutAndNoCurveIsAnError) {
  const int s = BareSheet();
  const int a = Line(0.0, 0), b = Line(5.0, 255);
  Sheet(s)->geomGrp = Group(s, {a, b, Plain()});
  JsObjHandle sh = Handle(s);
  int n = 0;
  JsCdCrvRec* c = nullptr;
  ASSERT_EQ(CdSheetGetCurves(&sh, 1, &n, &c), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(c[0].object, a);
  EXPECT_EQ(c[1].object, b);
  EXPECT_NE(c[0].curve, nullptr);
  CdDrawingCurvesFree(&n, &c);
  ASSERT_EQ(CdSheetGetCurves(&sh, 0, &n, &c), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(c[0].object, a);
  CdDrawingCurvesFree(&n, &c);
  EXPECT_EQ(c, nullptr);
  Sheet(s)->geomGrp = Group(s, {});
  JkErrTestClear();
  Sheet(s)->geomGrp = -1;
  const int hidden = Line(1.0, 255);
  Sheet(s)->geomGrp = Group(s, {hidden});
  EXPECT_EQ(CdSheetGetCurves(&sh, 0, &n, &c), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(DbLoggedCount(kCdErrNoCurves), 1);
}

TEST_F(SheetCurves, TheActiveDrawingAnswersAndItsGrouplessPageFailsSilently) {
  std::vector<int> d;
  const int s = SheetWith(1, &d);
  JsObjHandle sh = Handle(s), dh = Handle(d[0]);
  int n = 0;
  JsCdCrvRec* c = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdSheetGetCurves(&sh, 0, &n, &c), 1);
  EXPECT_EQ(DbLoggedCount(kCdErrNoCurves), 0);
  const int a = Line(2.0, 0);
  Drawing(d[0])->geomGrp = Group(d[0], {a});
  ASSERT_EQ(CdSheetGetCurves(&sh, 0, &n, &c), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(c[0].object, a);
  CdDrawingCurvesFree(&n, &c);
  ASSERT_EQ(CdDrawingGetCurves(&dh, 1, &n, &c), 0);
  EXPECT_EQ(n, 1);
  CdDrawingCurvesFree(&n, &c);
  EXPECT_EQ(CdDrawingGetCurves(&sh, 1, &n, &c), 1);
}

// Every failed allocation of the curve query frees what it made.
TEST_F(SheetCurves, AFailedAllocationFreesTheCurvesMade) {
  const int s = BareSheet();
  Sheet(s)->geomGrp = Group(s, {Line(0.0, 0), Line(1.0, 0), Line(2.0, 0)});
  JsObjHandle sh = Handle(s);
  bool failed = false;
  for (long k = 1; k < 200; ++k) {
    const long live = JkMemTestLiveBlocks();
    int n = 0;
    JsCdCrvRec* c = nullptr;
    JkMemTestFailAt(k);
    const int st = CdSheetGetCurves(&sh, 1, &n, &c);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(n, 3);
      CdDrawingCurvesFree(&n, &c);
      EXPECT_EQ(JkMemTestLiveBlocks(), live);
      break;
    }
    failed = true;
    EXPECT_EQ(n, 0) << k;
    EXPECT_EQ(c, nullptr) << k;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << k;
  }
  EXPECT_TRUE(failed);
}

// The host's functions the move into a first drawing calls.
std::vector<std::string> gHost;
int Moved(JsObjHandle* s, JsObjHandle* d) {
  gHost.push_back("164 " + std::to_string(s->idx) + " " + std::to_string(d->idx));
  return 0;
}

// A sheet that has drawings keeps its content and nothing is made.
TEST_F(SheetTrav, TheMoveIntoAFirstDrawingNeedsASheetWithoutDrawings) {
  std::vector<int> d;
  const int s = SheetWith(1, &d);
  JsObjHandle sh = Handle(s), out{};
  const int drawings = CountOfClass(kCdDrawingClass);
  EXPECT_EQ(CdSheetTransferToDrawing(&sh, &out), 1);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(CountOfClass(kCdDrawingClass), drawings);
}

// The content groups go to the new active drawing of the folder, the views
// that depend on no other are numbered in group order and the host is
// told.
TEST_F(SheetTrav, TheContentMovesIntoANewActiveDrawing) {
  Ap::Base::instance()->setFunction(164, Moved);
  gHost.clear();
  const int s = BareSheet();
  JsObjHandle sh = Handle(s);
  const std::vector<int> geom = Plains(2);
  const int v1 = View(1), det = View(21), v2 = View(4);
  Sheet(s)->geomGrp = Group(s, geom);
  Sheet(s)->viewGrp = Group(s, {v1, det, v2});
  const int32_t eq = Sheet(s)->eqnGrp = Group(s, Plains(1));
  JsObjHandle out{};
  ASSERT_EQ(CdSheetTransferToDrawing(&sh, &out), 0);
  ASSERT_GE(out.idx, 1);
  const JsSheet& r = *Sheet(s);
  EXPECT_EQ(r.activeDwg, out.idx);
  EXPECT_EQ(Members(r.dwgFolder), std::vector<int>{out.idx});
  for (int32_t g : {r.geomGrp, r.dimGrp, r.textGrp, r.hatchGrp, r.symGrp, r.viewGrp, r.grpGrp, r.tblGrp, r.tenthGrp})
    EXPECT_EQ(g, -1);
  EXPECT_EQ(r.eqnGrp, eq);  // the equations stay with the sheet
  EXPECT_EQ(Members(Drawing(out.idx)->geomGrp), geom);
  EXPECT_EQ(Members(Drawing(out.idx)->viewGrp), (std::vector<int>{v1, det, v2}));
  EXPECT_EQ(ViewRec(v1)->seq, 1);
  EXPECT_EQ(ViewRec(det)->seq, 0);
  EXPECT_EQ(ViewRec(v2)->seq, 2);
  const std::vector<std::string> host = {"164 " + std::to_string(s) + " " + std::to_string(out.idx)};
  EXPECT_EQ(gHost, host);
}

// A failure up to the hand-over deletes the drawing made and leaves the
// sheet as it was; after it the content stays with the new drawing.
TEST_F(SheetTrav, AFailedMoveLeavesTheContentWithTheSheetOrTheDrawing) {
  bool failed = false;
  for (long k = 1; k < 400; ++k) {
    const int s = BareSheet();
    const std::vector<int> geom = Plains(2);
    const int32_t g = Sheet(s)->geomGrp = Group(s, geom);
    Sheet(s)->viewGrp = Group(s, {View(1)});
    const int drawings = CountOfClass(kCdDrawingClass);
    JsObjHandle sh = Handle(s), out{};
    JkMemTestFailAt(k);
    const int st = CdSheetTransferToDrawing(&sh, &out);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1) << k;
    const JsSheet& r = *Sheet(s);
    if (r.activeDwg < 1) {
      EXPECT_EQ(out.idx, -1) << k;
      EXPECT_EQ(r.dwgFolder, -1) << k;
      EXPECT_EQ(r.geomGrp, g) << k;
      EXPECT_EQ(Members(r.geomGrp), geom) << k;
      EXPECT_EQ(CountOfClass(kCdDrawingClass), drawings) << k;
    } else {
      EXPECT_EQ(out.idx, r.activeDwg) << k;
      EXPECT_EQ(r.geomGrp, -1) << k;
      EXPECT_EQ(Members(Drawing(r.activeDwg)->geomGrp), geom) << k;
    }
  }
  EXPECT_TRUE(failed);
}

// A name that does not start with the default drawing name is left alone.
TEST_F(SheetTrav, OnlyADefaultNameIsRenamed) {
  const int s = BareSheet();
  JsObjHandle sh = Handle(s);
  ASSERT_EQ(OmNameModify(doc, Bin(), &Sheet(s)->name, "Plan"), 0);
  EXPECT_EQ(CdSheetDefNameRename(&sh), 0);
  EXPECT_STREQ(OmNameGet(&Sheet(s)->name), "Plan");
}

// The dimension values: each dimension's information is offered to the
// host (function 165) and stored back when it answers 0; a dimension that
// cannot be read stops the walk.
std::vector<std::string> gDims;
int gHostAnswer = 0;
int Ask(int a, int b, JsDimInfo* info) {
  gDims.push_back("ask " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(info->type) + " " +
                  std::to_string(info->numbers[0]));
  return gHostAnswer;
}
TEST_F(SheetTrav, DimensionValuesAreStoredWhenTheHostAccepts) {
  const int s = BareSheet();
  JsObjHandle sh = Handle(s);
  JsCdDim d{};
  for (int32_t* w : {&d.mat, &d.disp, &d.pnts, &d.datGrp, &d.text, &d.infoGrp, &d.stack}) *w = -1;
  d.type = -1;  // a text dimension: read without datums
  d.value = 2.5;
  JsOmAddHead head = TestAddHead(&d, sizeof d, OmClassWord(kCdClsDim, kCdDimRevision));
  int dim = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &dim), 0);
  const int other = Plain();
  Sheet(s)->dimGrp = Group(s, {other, dim});
  Ap::Base::instance()->setFunction(165, Ask);
  for (int answer : {0, 1}) {
    gDims.clear();
    gHostAnswer = answer;
    ASSERT_EQ(CdSheetUpdateDimVal(&sh), 0);
    EXPECT_EQ(gDims, (std::vector<std::string>{"ask 0 1 -1 2.500000"}));
  }
  // A dimension that fails its validation.
  static_cast<JsCdDim*>(Head(dim)->record)->type = 95;
  gDims.clear();
  EXPECT_EQ(CdSheetUpdateDimVal(&sh), 1);
  EXPECT_TRUE(gDims.empty());
}

// The sheet fills the hooks lower folders reach it through.
int gViews = 0;
int CountView(JsObjHandle*, void*) {
  ++gViews;
  return 0;
}
TEST_F(SheetTrav, TheSheetFillsTheLowerFoldersHooks) {
  DbInitCb();
  const JfDbTargTrav* t = JgDbTargCalls.trav[kDbTargSheet];
  EXPECT_EQ(t[kDbTravGeom], &CdSheetTravGeom);
  EXPECT_EQ(t[kDbTravDim], &CdSheetTravDim);
  EXPECT_EQ(t[kDbTravText], &CdSheetTravText);
  EXPECT_EQ(t[kDbTravLyr], &CdSheetTravLyr);
  EXPECT_EQ(t[kDbTravEq], &CdSheetTravEq);
  EXPECT_EQ(t[kDbTravAllEq], &CdSheetTravAllEq);
  EXPECT_EQ(JgDbSheetCalls.chnPick, &CdSheetChnPick);
  EXPECT_EQ(JgCdBlankCalls.sheetTrav, &CdSheetBlankTrav);
  EXPECT_EQ(JgCdProfCalls.fmtGetSheet, &CdDarwingFmtGetSheet);
  // The assemblies' view walk hands each drawing view, nothing else.
  ASSERT_NE(JgDbSheetCalls.travView, nullptr);
  const int s = BareSheet();
  Sheet(s)->viewGrp = Group(s, {View(1), Plain(), View(4)});
  JsObjHandle sh = Handle(s);
  gViews = 0;
  EXPECT_EQ(JgDbSheetCalls.travView(&sh, CountView, nullptr), 0);
  EXPECT_EQ(gViews, 2);
  DbHooksUnset();
  EXPECT_EQ(JgDbSheetCalls.chnPick, nullptr);
}

}  // namespace
