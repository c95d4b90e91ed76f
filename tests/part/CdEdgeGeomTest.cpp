// The edge object's geometry (points, box, transforms), its clean-up modes,
// copies of edges and faces with their display objects, the dumps, the
// snap to the middle of a straight edge and the length.
#include <cstring>
#include <string>

#include "DumpText.h"
#include "EdgeFixture.h"
#include "access/JsObjGenAt.h"
#include "entity/CdVertex.h"
#include "entity/CdVertexEdge.h"
#include "disp/DispTest.h"
#include "pick/CdPickRec.h"
#include "core/JkList.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "om/OmName.h"
#include "om/OmStore.h"
#include "om/OmUndo.h"
#include "part/CdEdgeQuery.h"
#include "part/CdPedge.h"
#include "table/TopTable.h"

namespace {

JsMat3 Matrix(double scale, double dx) {
  JsMat3 m{};
  m.ident = 0;
  m.m[0][0] = m.m[1][1] = m.m[2][2] = scale;
  m.m[0][3] = dx;
  return m;
}

class EdgeGeomTest : public EdgeTest {
 protected:
  void SetUp() override {
    EdgeTest::SetUp();
    CdVertexClassSetup();
  }
  // An edge from (0, 0, 0) to (2, 4, 6).
  int Line() {
    const int e = Edge();
    const int a = Vertex(0, 0, 0);
    const int b = Vertex(2, 4, 6);
    E(e)->vertex[0] = a;
    E(e)->vertex[1] = b;
    return e;
  }
};

TEST_F(EdgeGeomTest, PointsAreTheEndsAndTheirMiddle) {
  const int e = Line();
  struct Case {
    int number;
    int counterAfter;
    double p[3];
  };
  for (const Case c : {Case{0, 0, {0, 0, 0}}, Case{1, 1, {2, 4, 6}}, Case{2, 2, {1, 2, 3}}, Case{3, -1, {9, 9, 9}}}) {
    int counter = c.number;
    double p[3] = {9, 9, 9};
    EXPECT_EQ(Send(e, kOmMethodCritPnt, &counter, p), 0);
    EXPECT_EQ(counter, c.counterAfter) << c.number;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(p[k], c.p[k]) << c.number << " " << k;
  }
}

TEST_F(EdgeGeomTest, TheBoxStartsEmpty) {
  const int e = Line();
  double box[6] = {};
  EXPECT_EQ(Send(e, kOmMethodLimits, nullptr, box), 0);
  const double want[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(box[k], want[k]) << k;
}

TEST_F(EdgeGeomTest, ATransformMovesTheVerticesAndAScaleForgetsTheTolerance) {
  struct Case {
    double scale;
    double tolAfter;
    double endX;
  };
  for (const Case c : {Case{1.0, 0.01, 3.0}, Case{2.0, -1.0, 5.0}}) {
    const int e = Line();
    E(e)->tol = 0.01;
    const JsMat3 m = Matrix(c.scale, 1.0);
    EXPECT_EQ(Send(e, kOmMethodXform, &m), 0);
    EXPECT_EQ(E(e)->tol, c.tolAfter) << c.scale;
    EXPECT_EQ(Rec<JsCdVertex>(E(e)->vertex[1])->p[0], c.endX) << c.scale;
  }
  EXPECT_EQ(Send(Line(), kOmMethodXform, nullptr), 1);
}

TEST_F(EdgeGeomTest, TheCleanUpModesManageTheDisplayData) {
  struct Case {
    int mode;
    bool hasMode;
    int status;
    int disp, shade;  // -478 cleared, -2 kept as it was, -5 a new placeholder
    bool deleted;     // the old display objects are gone
  };
  const Case cases[] = {
      {-2, true, 0, -478, -478, false}, {-6, true, 0, -478, -478, true}, {1, true, 0, -2, -2, false},
      {-7, true, 0, -2, -2, false},     {0, false, 0, -2, -478, false},  {-1, true, 0, -2, -2, false},
      {-5, true, 0, -2, -2, false},     {-3, true, 0, -2, -2, false},
  };
  for (const Case& c : cases) {
    const int e = Line();
    const JsCdEdge r = *E(e);
    int words[2] = {-46, 0};
    JsObjHandle h{e, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    ASSERT_EQ(OmLblSet(&h, words), 0);
    JkErrTestClear();
    int mode = c.mode;
    EXPECT_EQ(Send(e, kOmMethodZeroDisp, c.hasMode ? &mode : nullptr), c.status) << c.mode;
    EXPECT_EQ(E(e)->disp, c.disp == -2 ? r.disp : c.disp) << c.mode;
    EXPECT_EQ(E(e)->shade[0], c.shade == -2 ? r.shade[0] : c.shade) << c.mode;
    EXPECT_EQ(E(e)->shade[1], c.shade == -2 ? r.shade[1] : c.shade) << c.mode;
    EXPECT_EQ(Head(r.disp) == nullptr, c.deleted) << c.mode;
    JsObjHandle again{e, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&again), 0);
    EXPECT_EQ(OmLblExists(&again), 0) << c.mode;
    if (c.mode == -1 || c.mode == -5) {
      EXPECT_EQ(Head(e)->procIdx, -9456790) << c.mode;
      EXPECT_EQ(Head(r.disp)->procIdx, -9456789) << c.mode;
    }
    if (c.mode == -7) {
      EXPECT_EQ(Head(r.shade[1])->procIdx, -9456793);
    }
    if (c.mode == -5) {
      // No curve object: the agreement test answers no, nothing is marked.
      EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
    }
  }
}

}  // namespace

namespace {

class EdgeCopyTest : public EdgeGeomTest {
 protected:
  // Copies the net of idx into a new bin in slot 2; the copy's index.
  int CopyOut(int idx) {
    EXPECT_EQ(OmBinSetTarget("copy", 2, 0), 0);
    copy_ = doc->bins[2];
    doc->activeBin = bin;
    doc->activeSlot = 0;
    int out = -1;
    EXPECT_EQ(OmCopyData(0, idx, 2, &out), 0);
    return out;
  }
  void TearDown() override {
    doc->activeBin = bin;
    doc->bins[2] = nullptr;
    if (copy_) OmBinClose(&copy_);
    EdgeGeomTest::TearDown();
  }
  // The live objects of bin b.
  static int LiveIn(JsObjBin* b) {
    int n = 0;
    for (const JsOmObj* o : b->store->objs) n += o != nullptr;
    return n;
  }
  JsObjBin* copy_ = nullptr;
};

TEST_F(EdgeCopyTest, ACopyTakesItsDisplayObjectsAndListAndDropsWhatItDidNotCarry) {
  const int e = Line();
  E(e)->brep = Plain(kCdClsBrep);
  const JsCdEdge r = *E(e);
  const int c = CopyOut(e);
  ASSERT_GE(c, 1);
  const JsCdEdge* k = RecIn<JsCdEdge>(copy_, c);
  ASSERT_NE(k, nullptr);
  // What the net carried names the copies in the new bin.
  for (int32_t v : {k->disp, k->shade[0], k->shade[1]}) {
    JsObjHandle h{v, nullptr, 0};
    ASSERT_EQ(OmBinObjGet(copy_, v, &h), 0) << v;
    EXPECT_EQ(h.obj->classId, kCdClsNullDisp) << v;
  }
  JsObjHandle list{k->pedgeList, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(copy_, k->pedgeList, &list), 0);
  EXPECT_EQ(list.obj->classId, kCdClsIdxList);
  // The brep and vertices were not carried: none in the other bin.
  EXPECT_EQ(k->brep, -1);
  EXPECT_EQ(k->vertex[0], -1);
  EXPECT_EQ(k->vertex[1], -1);
  EXPECT_EQ(k->number, r.number);
}

// A damaged edge or face naming one object in two fields, itself, or an
// object with a net of its own, is copied with each object of its net once;
// deleting the copy's net frees every object the copy made (the deletion
// once took a shared object twice, failed and gave the whole copy back, and
// took a field's object without its net).
TEST_F(EdgeCopyTest, DeletingTheCopyOfADamagedNetFreesWhatTheCopyMade) {
  enum Damage {
    kShadesShared,
    kDispIsShade,
    kShadeIsSelf,
    kListIsDisp,
    kListIsAnEdge,
    kListIsAnEdgeBack,
    kFaceTriIsDisp
  };
  struct Case {
    Damage damage;
    int made;  // objects the copy makes
  };
  const Case cases[] = {{kShadesShared, 4}, {kDispIsShade, 4},      {kShadeIsSelf, 4},  {kListIsDisp, 4},
                        {kListIsAnEdge, 9}, {kListIsAnEdgeBack, 8}, {kFaceTriIsDisp, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    int src = -1;
    if (c.damage == kFaceTriIsDisp) {
      ASSERT_EQ(CdFaceCreateDisp(&src), 0);
      JsCdFace* f = Rec<JsCdFace>(src);
      f->idx_tri = f->idx_disp;
    } else {
      src = Edge();
      JsCdEdge* e = E(src);
      if (c.damage == kShadesShared) e->shade[1] = e->shade[0];
      if (c.damage == kDispIsShade) e->disp = e->shade[1];
      if (c.damage == kShadeIsSelf) e->shade[0] = src;
      if (c.damage == kListIsDisp) e->pedgeList = e->disp;
      // The coedge list's field names another edge with a net of its own,
      // whose list names the first edge back in the second case.
      if (c.damage == kListIsAnEdge || c.damage == kListIsAnEdgeBack) {
        const int other = Edge();
        if (c.damage == kListIsAnEdgeBack) E(other)->pedgeList = src;
        E(src)->pedgeList = other;
      }
    }
    const int copy = CopyOut(src);
    ASSERT_GE(copy, 1);
    EXPECT_EQ(LiveIn(copy_), c.made);
    doc->activeBin = copy_;
    doc->activeSlot = 2;
    JsObjHandle h{copy, nullptr, 0};
    EXPECT_EQ(OmDocNetDel(doc, copy_, &h), 0);
    EXPECT_EQ(LiveIn(copy_), 0);
    doc->activeBin = bin;
    doc->activeSlot = 0;
    doc->bins[2] = nullptr;
    OmBinClose(&copy_);
  }
}

TEST_F(EdgeCopyTest, AFaceCopyTakesItsDisplayObjects) {
  int f = -1;
  ASSERT_EQ(CdFaceCreateDisp(&f), 0);
  Rec<JsCdFace>(f)->idx_brep = Plain(kCdClsBrep);
  Rec<JsCdFace>(f)->idx_228 = 17;
  const int c = CopyOut(f);
  ASSERT_GE(c, 1);
  const JsCdFace* k = RecIn<JsCdFace>(copy_, c);
  ASSERT_NE(k, nullptr);
  for (int32_t v : {k->idx_disp, k->idx_tri}) {
    JsObjHandle h{v, nullptr, 0};
    ASSERT_EQ(OmBinObjGet(copy_, v, &h), 0) << v;
    EXPECT_EQ(h.obj->classId, kCdClsNullDisp) << v;
  }
  EXPECT_EQ(k->idx_brep, -1);
  EXPECT_EQ(k->idx_first_loop, -1);
}

TEST_F(EdgeCopyTest, TheEdgeDumpListsItsVerticesAndCoedges) {
  const int e = Line();
  const int a = Plain(kCdClsCoedge);
  const int b = Plain(kCdClsCoedge);
  SetList(e, {a, b});
  const std::string d = DumpOf(doc, e);
  const JsCdEdge r = *E(e);
  for (const std::string& want : {" 1 = " + std::to_string(r.vertex[0]) + "\n",
                                  " 2 = " + std::to_string(r.vertex[1]) + "\n", "= " + std::to_string(a) + "\n",
                                  "= " + std::to_string(b) + "\n", " = " + std::to_string(r.pedgeList) + " \n"}) {
    EXPECT_NE(d.find(want), std::string::npos) << want << "\n" << d;
  }
}

TEST_F(EdgeCopyTest, TheFaceDumpShowsItsFourBytes) {
  int f = -1;
  ASSERT_EQ(CdFaceCreateDisp(&f), 0);
  Rec<JsCdFace>(f)->colour = 9;
  Rec<JsCdFace>(f)->edge_style = 2;
  Rec<JsCdFace>(f)->mode = -2;
  const std::string d = DumpOf(doc, f);
  EXPECT_NE(d.find("9 2 1 254\n"), std::string::npos) << d;
}

}  // namespace

namespace {

TEST_F(EdgeGeomTest, ASnapOffersTheMiddleOfAStraightEdgeOnlyToTheKeyPointMessages) {
  // The start view shows 100 units in 600 pixels around the origin at the
  // window centre (400, 300): the ends lie at 400 and 580, the middle at 490.
  struct Case {
    uint32_t method;
    int geomCls;
    float snapped;
  };
  for (const Case c : {Case{kOmMethodSnap, kCdClsLine3, 2}, Case{kOmMethodSnapMid, kCdClsLine3, 2},
                       Case{kOmMethodSnapEnd, kCdClsLine3, 1}, Case{kOmMethodSnapEnd2, kCdClsLine3, 1},
                       Case{kOmMethodSnap, kCdClsNurbCurve, 1}}) {
    DiTestReset();
    const int e = Edge();
    E(e)->vertex[0] = Vertex(0, 0, 0);
    E(e)->vertex[1] = Vertex(30, 0, 0);
    E(e)->geom = Plain(c.geomCls);
    JsPickRec rec{};
    rec.devPnt[0] = 500;
    rec.devPnt[1] = 300;
    EXPECT_EQ(Send(e, c.method, &rec), 0);
    EXPECT_EQ(rec.snap[0], c.snapped) << c.method << " " << c.geomCls;
  }
  DiTestReset();
}

}  // namespace

namespace {

constexpr int kClsTestCurve = 299;  // a curve class of the test's own

int CurveLength(JsObjHandle*, JsObjMsg* msg) {
  reinterpret_cast<JsObjNumRec*>(msg->arg2)->value = 12.5;
  return 0;
}

TEST_F(EdgeGeomTest, TheLengthIsTheCurvesWithTheKindOfALength) {
  OmMethodSet(kClsTestCurve, kOmMethodNum, CurveLength);
  struct Case {
    int geomCls;
    double value;
    int kind;
  };
  for (const Case c : {Case{kClsTestCurve, 12.5, kJsObjNumLength}, Case{kCdClsVector, -1.0, 0}}) {
    const int e = Line();
    E(e)->geom = Plain(c.geomCls);
    JsObjNumRec num{};
    num.value = -1.0;
    EXPECT_EQ(Send(e, kOmMethodNum, nullptr, &num), 0);
    EXPECT_EQ(num.value, c.value) << c.geomCls;
    EXPECT_EQ(num.kind, c.kind) << c.geomCls;
  }
}

}  // namespace
