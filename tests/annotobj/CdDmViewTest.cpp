// The drafting dimension view tools: the matrices of a view, points and
// curves carried between a plane and the drawing, the 3D point of a
// reference, the entities and view of references, the hit tests' gates and
// the dimension's matrix pushed for its datums.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DimFixture.h"
#include "OmTestAdd.h"
#include "ViewFixture.h"
#include "access/CdMatrix.h"
#include "annotobj/CdDmPrim.h"
#include "annotobj/CdDmView.h"
#include "curve/CdCop2.h"
#include "curve/CdLine2.h"
#include "curve/CdPnt3.h"
#include "drawview/JsView3.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "om/OmMethods.h"

namespace {

constexpr int kCompCls = 497;  // a stand-in component that answers its matrix
JsMat3 gCompMat{};

int CompMat(JsObjHandle*, JsObjMsg* m) {
  *reinterpret_cast<JsMat3*>(m->arg2) = gCompMat;
  return 0;
}

class DmView : public OneDatDimTest {
 protected:
  void SetUp() override {
    OneDatDimTest::SetUp();
    doc->bins[4] = doc->activeBin;
    CdView3ClassSetup();
    CdLine2ClassSetup();
    CdPnt3ClassSetup();
    OmMethodSet(kCompCls, kOmMethodGetMat, CompMat);
  }
  void TearDown() override {
    OmMethodSet(kCompCls, kOmMethodGetMat, static_cast<JfOmMethodFn>(nullptr));
    doc->bins[4] = nullptr;
    OneDatDimTest::TearDown();
  }
  // A view of scale s at (x0, y0) on the sheet, its matrix the component's.
  int View(double s, double x0, double y0, bool withComp) {
    int comp = -1;
    if (withComp) {
      int rec[4] = {};
      comp = AddRaw(kCompCls, rec, sizeof rec);
    }
    return AddTestView(doc, Bin(), s, x0, y0, comp);
  }
  int Line2(double x0, double y0, double x1, double y1) {
    const double p[4] = {x0, y0, x1, y1};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(p, nullptr, 0, &idx), 0);
    return idx;
  }
  int Point3(int type) {
    JsCdPnt3 p{};
    p.type = type;
    int idx = -1;
    EXPECT_EQ(CdPnt3Create(&p, nullptr, &idx), 0);
    return idx;
  }
};

void ExpectMat(const JsMat3& m, const double want[3][4]) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(m.m[r][c], want[r][c], 1e-12) << r << " " << c;
}

TEST_F(DmView, TheViewMatrixOfAPlainViewIsTheIdentity) {
  const int v = View(1.0, 0.0, 0.0, false);
  JsMat3 vm{}, m{};
  ASSERT_EQ(CdDmGetVuMat(v, &vm, &m), 0);
  EXPECT_EQ(vm.ident, 1);
  EXPECT_EQ(m.ident, 1);
  ASSERT_EQ(CdDmGetVuMat(v, nullptr, &m), 0);
}

TEST_F(DmView, ARotatedScaledViewFollowsTheScaledShiftAndInverse) {
  gCompMat = JsMat3{};
  gCompMat.m[0][1] = -1.0;  // a quarter turn about z
  gCompMat.m[1][0] = 1.0;
  gCompMat.m[2][2] = 1.0;
  gCompMat.m[0][3] = 1.0;
  gCompMat.m[1][3] = 2.0;
  gCompMat.m[2][3] = 3.0;
  const int v = View(2.0, 10.0, 20.0, true);
  JsMat3 vm{}, m{};
  ASSERT_EQ(CdDmGetVuMat(v, &vm, &m), 0);
  const double wantM[3][4] = {{0, -1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 3}};
  ExpectMat(m, wantM);
  // S = (R, t - (10, 20, 0)) / 2; I = (S's rotation transposed, -S's
  // translation); D = (1, (-10, -20, 0)) / 2; V = I D.
  const double wantV[3][4] = {{0, 0.25, 0, -0.5}, {-0.25, 0, 0, 11.5}, {0, 0, 0.25, -1.5}};
  EXPECT_EQ(vm.ident, 0);
  ExpectMat(vm, wantV);
}

TEST_F(DmView, AViewScaleThatIsNoPositiveNumberIsRefused) {
  for (double s : {0.0, -1.0, std::nan("")}) {
    JsMat3 vm{};
    vm.m[0][0] = 7.0;
    EXPECT_EQ(CdDmGetVuMat(View(s, 0.0, 0.0, false), &vm, nullptr), 1) << s;
    EXPECT_DOUBLE_EQ(vm.m[0][0], 7.0);
  }
}

TEST_F(DmView, PointsAndCurvesGoToTheDrawing) {
  JsMat3 t = JgIdentMat3;
  t.ident = 0;
  t.m[0][3] = 10.0;
  t.m[1][3] = 20.0;
  double in[2] = {1.0, 2.0}, out[2] = {-1.0, -1.0};
  ASSERT_EQ(CdDmXformPnt2Dwg(&t, 0, in, out), 0);
  EXPECT_DOUBLE_EQ(out[0], -1.0);
  ASSERT_EQ(CdDmXformPnt2Dwg(&t, 1, in, out), 0);
  EXPECT_DOUBLE_EQ(out[0], 11.0);
  EXPECT_DOUBLE_EQ(out[1], 22.0);
  EXPECT_EQ(CdDmXformCrv2Dwg(&t, nullptr), 1);
  const double a[3] = {0, 0, 5}, b[3] = {1, 0, 5};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(MakeLine(a, b, 3, &c), 0);
  ASSERT_EQ(CdDmXformCrv2Dwg(&t, c), 0);
  JsPoint e{};
  ASSERT_EQ(JkCrvEvalEndPnt(c, 1, &e), 0);
  EXPECT_DOUBLE_EQ(e.x, 11.0);
  EXPECT_DOUBLE_EQ(e.y, 20.0);
  JkCrvFree(&c);
}

TEST_F(DmView, PointsProjectIntoAPlanesOwnCoordinates) {
  JsMat3 p{};
  p.m[0][1] = -1.0;  // x axis (0, 1, 0), y axis (-1, 0, 0)
  p.m[1][0] = 1.0;
  p.m[2][2] = 1.0;
  p.m[0][3] = 1.0;
  p.m[1][3] = 1.0;
  p.m[2][3] = 5.0;
  const double in[4] = {2.0, 1.0, 1.0, 3.0};
  double out[4] = {};
  ASSERT_EQ(CdDmXformPnt2Pln(&p, 2, in, out), 0);
  EXPECT_NEAR(out[0], 0.0, 1e-12);  // one along the plane's -y
  EXPECT_NEAR(out[1], -1.0, 1e-12);
  EXPECT_NEAR(out[2], 2.0, 1e-12);  // two along its x
  EXPECT_NEAR(out[3], 0.0, 1e-12);
  out[0] = 9.0;
  EXPECT_EQ(CdDmXformPnt2Pln(&p, 0, in, out), 0);
  EXPECT_EQ(CdDmXformPnt2Pln(nullptr, 2, in, out), 0);
  EXPECT_DOUBLE_EQ(out[0], 9.0);
  // A plane seen edge-on is not met.
  JsMat3 edge{};
  edge.m[0][0] = edge.m[1][2] = 1.0;
  edge.m[2][1] = -1.0;
  EXPECT_EQ(CdDmXformPnt2Pln(&edge, 1, in, out), 1);
}

TEST_F(DmView, AReferenceFarFromItsCurveTakesTheStoredPointItsNumberNames) {
  JsObjHandle arc{Line2(0, 0, 4, 0), nullptr, 0}, line{Line2(0, 0, 4, 0), nullptr, 0};
  JsDmPrim3 a{kCdDmPrimArc, 3, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1, {1.0}};
  JsDmPrim3 l{kCdDmPrimLine, 2, {{0, 0, 0}, {0, 0, 8}}, 0, {}};
  ASSERT_EQ(CdDmPrimAttach(&a, &arc), 0);
  ASSERT_EQ(CdDmPrimAttach(&l, &line), 0);
  const int picked = Point3(1), other = Point3(2);
  const double far[3] = {100.0, 100.0, 0.0};
  struct Case {
    JsObjHandle* obj;
    int ref, k, status;
    int point;  // the stored point expected
  } cases[] = {
      {&arc, picked, -11, 0, 1}, {&arc, picked, -10, 0, 0}, {&arc, picked, -12, 0, 2},
      {&arc, picked, 1, 0, 1},   {&arc, picked, -1, 1, -1}, {&arc, picked, -13, 1, -1},
      {&line, picked, 2, 1, -1}, {&line, picked, 1, 0, 1},  {&arc, other, 1, 1, -1},
  };
  for (const Case& c : cases) {
    double out[3] = {-7, -7, -7};
    EXPECT_EQ(CdDmGetPnt3D(1, c.obj, c.ref, c.k, far, out), c.status) << c.k;
    if (c.status != 0) continue;
    const JsDmPrim3& p = c.obj == &arc ? a : l;
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(out[i], p.pts[c.point][i]) << c.k;
  }
  // On the curve: the primitive at the same fraction of its range.
  const double on[3] = {1.0, 0.0, 0.0};
  double out[3] = {};
  ASSERT_EQ(CdDmGetPnt3D(1, &line, picked, 0, on, out), 0);
  EXPECT_NEAR(out[2], 2.0, 1e-9);
  // A segment cut on both ends has no stored point to give.
  JsDmPrim3 s{kCdDmPrimSegment, 2, {{0, 0, 0}, {1, 0, 0}}, 2, {0.25, 0.75}};
  ASSERT_EQ(CdDmPrimAttach(&s, &line), 0);
  EXPECT_EQ(CdDmGetPnt3D(1, &line, picked, 0, on, out), 1);
}

TEST_F(DmView, ReferencesWithoutLabelsGiveNoEntityAndAnEmptyListIsRefused) {
  JsDimInfo info{};
  int pair[2] = {5, 5};
  EXPECT_EQ(CdDmGetEnt2D(1, &info, pair), 1);
  EXPECT_EQ(pair[0], -1);
  EXPECT_EQ(pair[1], -1);
  int words[2] = {Point3(1), -1};
  info.labelCount = 2;
  info.labels = words;
  EXPECT_EQ(CdDmGetEnt2D(1, &info, pair), 1);  // a point without a label
  int changed = 0;
  EXPECT_EQ(CdDmUpdPntVuIdx(3, 0, words, 0, nullptr, &changed), 1);
  EXPECT_EQ(CdDmUpdPntVuIdx(3, 1, nullptr, 0, nullptr, &changed), 1);
  EXPECT_EQ(CdDmUpdPntVuIdx(3, 2, words, 0, nullptr, &changed), 0);
  EXPECT_EQ(changed, 0);
}

TEST_F(DmView, ThePlanesOfAViewLineNeedALineWithItsReferenceAndLabel) {
  const int v = View(1.0, 0.0, 0.0, false);
  const double pts[6] = {0, 0, 0, 1, 0, 0};
  JsMat3 planes[2] = {};
  planes[0].m[0][0] = 7.0;
  EXPECT_EQ(CdDmCalLinPln(v, dim, pts, planes), 0);                // no 2D line: nothing done
  EXPECT_EQ(CdDmCalLinPln(v, Line2(0, 0, 1, 0), pts, planes), 1);  // no view reference or label object
  EXPECT_DOUBLE_EQ(planes[0].m[0][0], 7.0);
}

TEST_F(DmView, TheHitTestsTestOnlyDimensionsAndItemKindsOneToTwelve) {
  int member = 7, index = 7;
  EXPECT_EQ(CdDmCopHitTest(dim, 0, 0.0, 0.0), 0);
  EXPECT_EQ(CdDmCopHitTest(dim, 13, 0.0, 0.0), 0);
  EXPECT_EQ(CdDmCopHitTest(dat, 3, 0.0, 0.0), 0);
  EXPECT_EQ(CdDmCopHitTestGetDatCnt(-1, 3, 0.0, 0.0, &member, &index), 0);
  EXPECT_EQ(member, 0);
  EXPECT_EQ(index, 0);
}

TEST_F(DmView, AHitTestAwayFromTheDimensionMissesAndPutsTheStateBack) {
  doc->undoOn = 1;
  const int32_t slot = doc->activeSlot;
  JsObjBin* bin = doc->activeBin;
  int member = 7, index = 7;
  EXPECT_EQ(CdDmCopHitTestGetDatCnt(dim, 3, 100000.0, 100000.0, &member, &index), 0);
  EXPECT_EQ(member, 0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(CdDmCopHitTest(dim, 12, 100000.0, 100000.0), 0);
  EXPECT_EQ(doc->undoOn, 1);
  EXPECT_EQ(doc->activeSlot, slot);
  EXPECT_EQ(doc->activeBin, bin);
}

// Every element drawn for a pick test is under the point.
int PickAll(JsObjHandle*, JsObjMsg*) { return 99999; }

TEST_F(DmView, AHitOfAnEvaluatedDimensionGivesItsMemberAndIndex) {
  OmMethodSet(kCdCop2Class, kOmMethodPick, PickAll);
  // Kinds above 8 test every list: the first critical point of the first
  // member is met first.
  int member = 7, index = 7;
  EXPECT_EQ(CdDmCopHitTestGetDatCnt(dim, 9, 0.0, 0.0, &member, &index), 1);
  EXPECT_EQ(member, 1);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(CdDmCopHitTest(dim, 12, 0.0, 0.0), 1);
  OmMethodSet(kCdCop2Class, kOmMethodPick, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(DmView, TheDimensionMatrixIsPushedOnlyForAnOverriddenDimension) {
  JsObjHandle d{dat, nullptr, 0};
  int pushed = 5;
  Dim(dim)->overrideMode = 2;
  static_cast<JsCdDat*>(Head(dat)->record)->at.last = 255;  // a hidden datum draws nothing
  EXPECT_EQ(CdDimMatPush(&d, &pushed), 0);
  EXPECT_EQ(pushed, 0);
  static_cast<JsCdDat*>(Head(dat)->record)->at.last = 0;
  Dim(dim)->overrideMode = 1;
  EXPECT_EQ(CdDimMatPush(&d, &pushed), 1);
  EXPECT_EQ(pushed, 0);
  Dim(dim)->overrideMode = 2;
  EXPECT_EQ(CdDimMatPush(&d, &pushed), 1);
  EXPECT_EQ(pushed, 1);
  EXPECT_EQ(CdPopMat(), 0);
}

}  // namespace
