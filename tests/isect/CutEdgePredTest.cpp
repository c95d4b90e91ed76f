// The cut-edge questions over the two squares' table (IsectFixture.h's
// Isect): coincidence, the parameter of an end on an edge it runs along,
// tightness at both ends, lying on a boundary, and what each throws.
#include <gtest/gtest.h>

#include <utility>

#include "IsectFixture.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "isect/CutEdgePred.h"

using namespace isecttest;

namespace {

constexpr double kTol = 1e-6;

// A cut edge along the 3D line a-b with pre-images over the uv lines a-b on
// face f0 and b-a on face f1; its index.
int AddTwoFaced(Isect& x, JsPoint2 a, JsPoint2 b, JsXRef2 f0, JsXRef2 f1) {
  YeShapeIsectWrapper w(&x.tab);
  JsCutEdge e = LineCutEdge(a, b);
  JsCutPreImg p0 = UvLinePre(a, b, f0), p1 = UvLinePre(b, a, f1);
  p1.same_dir = -1;
  w.AddIsect(e, p0, p1);
  return w.cutEdges().size() - 1;
}

TEST(CutEdgePred, Coincident) {
  Isect x;
  const JsXRef2 f0{x.sq.shell, x.sq.face[0]}, f1{x.sq.shell, x.sq.face[1]}, far{x.sq.shell, 7};
  const int same = AddTwoFaced(x, {1, 0}, {1, 1}, f1, f0);         // cut edge 2
  const int otherFaces = AddTwoFaced(x, {1, 0}, {1, 1}, f0, far);  // cut edge 3
  const int shifted = AddTwoFaced(x, {1, 0.5}, {1, 1.5}, f0, f1);  // cut edge 4
  const int shorter = AddTwoFaced(x, {1, 0}, {1, 1 - 1e-3}, f0, f1);
  YeShapeIsectWrapper w(&x.tab);
  struct Case {
    const char* name;
    int a, b;
    bool want;
  };
  const Case cases[] = {
      {"itself", 0, 0, true},
      {"the same curve and ends, faces the other way", 0, same, true},
      {"one pre-image", 1, 0, false},
      {"one pre-image, second", 0, 1, false},
      {"the same curve on another face", 0, otherFaces, false},
      {"another curve", 0, shifted, false},
      {"ends apart", 0, shorter, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CutEdgesCoincident(x.t.get(), w, kTol, c.a, c.b), c.want);
  }
  // A point cut edge with two pre-images is no curve: never coincident.
  JsCutPreImg extra = UvLinePre({0, 0}, {1, 0}, f1);
  extra.cut_edge_indx = 1;
  AppendInt(x.edge(1)->list_preimg, w.CutPreImgAppend(extra));
  EXPECT_EQ(CutEdgesCoincident(x.t.get(), w, kTol, 1, 0), false);
  EXPECT_EQ(CutEdgesCoincident(x.t.get(), w, kTol, 0, 1), false);
  // A pre-image whose ends cannot be had throws 51.
  JkCrvPurge(&x.pre(0)->geom.crv);
  x.pre(0)->geom.type = JK_ISECT_GEOM_UVPNT;
  EXPECT_EQ(Thrown([&] { CutEdgesCoincident(x.t.get(), w, kTol, 0, same); }),
            (std::pair<std::string, int>{"src/isect_tab/CutEdgesCoincident", 51}));
}

TEST(CutEdgePred, EndParameterOnTheEdgeItRunsAlong) {
  Isect x;
  // The shared edge x = 1, run from (1, 0) to (1, 1) by square 0's
  // pre-edge 1; the bottom edge of square 0 is its pre-edge 0.
  const int shared = At<JsPreEdge>(At<JsLoop>(x.t->tbl_loop, x.sq.loop[0])->list_uvcv, 1)->edg_indx;
  const int bottom = At<JsPreEdge>(At<JsLoop>(x.t->tbl_loop, x.sq.loop[0])->list_uvcv, 0)->edg_indx;
  EXPECT_NEAR(CutEdgeEndTOnCoinEdge(x.t.get(), kTol, shared, &x.tab, 0, 0), 0.0, 1e-12);
  EXPECT_NEAR(CutEdgeEndTOnCoinEdge(x.t.get(), kTol, shared, &x.tab, 0, 1), 1.0, 1e-12);
  // The point cut edge's pre-image lies along the bottom edge.
  EXPECT_NEAR(CutEdgeEndTOnCoinEdge(x.t.get(), kTol, bottom, &x.tab, 1, 0), 1.0, 1e-12);
  // No face of the edge carries a pre-image of the cut edge.
  x.pre(2)->face = {x.sq.shell, x.sq.face[1]};
  EXPECT_EQ(CutEdgeEndTOnCoinEdge(x.t.get(), kTol, bottom, &x.tab, 1, 0), JK_CUT_END_NO_T);
  // A pre-image that is no (u, v) curve.
  JkCrvPurge(&x.pre(0)->geom.crv);
  x.pre(0)->geom.type = JK_ISECT_GEOM_UVPNT;
  EXPECT_EQ(CutEdgeEndTOnCoinEdge(x.t.get(), kTol, shared, &x.tab, 0, 0), JK_CUT_END_NO_T);
  EXPECT_EQ(Thrown([&] { CutEdgeEndTOnCoinEdge(x.t.get(), kTol, shared, &x.tab, 9, 0); }),
            (std::pair<std::string, int>{"src/isect_tab/CutEdgeEndTOnCoinEdge", 31}));
}

// The cylinder's bottom face gets the plane z = 0 (uv = xy) and its
// pre-edge the closed uv circle of radius 1 from (1, 0), running with the
// bottom circle. A cut edge on the bottom face starts at the seam point
// (1, 0) and heads inward above or below it: the nearest point on the
// circle lies at a bound either way, and the point slightly inside the
// pre-image tells which bound it belongs to.
TEST(CutEdgePred, EndParameterAtTheSeamOfAClosedPreEdge) {
  struct Case {
    double toV;  // v of the pre-image's far end (u 0.9)
    bool atEnd;  // the answer is the edge's end, not its start
  };
  for (const Case& c : {Case{-0.3, true}, Case{0.3, false}}) {
    SCOPED_TRACE(c.toV);
    Table t;
    const Cylinder cy = MakeCylinder(t.get(), 1.0, 2.0, true);
    JsFace* bottom = At<JsFace>(At<JsShell>(t->tbl_shell, cy.shell)->list_face, cy.bottom);
    bottom->surf = AppendGeom(t.get(), JK_TTGEOM_SURF, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -2, 2, -2, 2), 1);
    JsCrvPrim prim{};
    prim.kind = JK_CPRIM_CIRCLE;
    prim.dim = 2;
    prim.normal = {0, 0, 1};
    prim.xdir = {1, 0, 0};
    prim.radius = 1.0;
    JsNurbCurv* circle = nullptr;
    ASSERT_EQ(JkNrbPrim2Crv(&prim, &circle), 0);
    JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, cy.bottomLoop)->list_uvcv, 0);
    pe->interval[0] = circle->kv.t0;
    pe->interval[1] = circle->kv.t1;
    pe->edge_dir = 1;
    pe->uvcv = AppendGeom(t.get(), JK_TTGEOM_CURVE, circle, 1);
    const JsEdge* e = At<JsEdge>(t->tbl_edge, cy.bottomCircle);
    const double t0 = e->interval[0], t1 = e->interval[1];
    JsShapeIsectTable tab{};
    ASSERT_EQ(IsectTabInit(&tab), 0);
    YeShapeIsectWrapper w(&tab);
    AddLine(w, {1, 0}, {0.9, c.toV}, {cy.shell, cy.bottom});
    const double got = CutEdgeEndTOnCoinEdge(t.get(), kTol, cy.bottomCircle, &tab, 0, 0);
    EXPECT_NEAR(got, c.atEnd ? t1 : t0, 1e-6);
    EXPECT_EQ(IsectTabDelete(&tab), 0);
  }
}

TEST(CutEdgePred, TightAtBothEnds) {
  struct Case {
    const char* name;
    double range1[2];  // t_range of pre-image 1 (uv (1, 1) at 0 to (1, 0) at 1)
    double tol;
    bool want;
  };
  const Case cases[] = {
      {"apart at the start", {0.25, 1.0}, 0.5, false},
      {"both ends met", {1.0, 0.0}, kTol, true},
      {"half apart, tolerance half", {0.5, 0.0}, 0.5, false},
      {"half apart, tolerance past half", {0.5, 0.0}, 0.5 + 1e-9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Isect x;
    x.pre(1)->t_range[0] = c.range1[0];
    x.pre(1)->t_range[1] = c.range1[1];
    YeShapeIsectWrapper w(&x.tab);
    EXPECT_EQ(CutEdgeIsTight(x.t.get(), w, c.tol, 0), c.want);
  }
  Isect x;
  YeShapeIsectWrapper w(&x.tab);
  EXPECT_EQ(Thrown([&] { CutEdgeIsTight(x.t.get(), w, kTol, 1); }),
            (std::pair<std::string, int>{"src/isect_tab/CutEdgeIsTight", 31}));
}

TEST(CutEdgePred, OnBoundary) {
  Isect x;
  YeShapeIsectWrapper w(&x.tab);
  EXPECT_EQ(CutEdgeOnBoundary(w, 0), false);
  x.pre(1)->on_bound = 1;
  EXPECT_EQ(CutEdgeOnBoundary(w, 0), true);
  AppendInt(x.edge(1)->list_preimg, 9);
  EXPECT_EQ(Thrown([&] { CutEdgeOnBoundary(w, 1); }), (std::pair<std::string, int>{"tools/inc/YeListWrapper", 191}));
  JkListDel(&x.edge(1)->list_preimg);
  EXPECT_EQ(Thrown([&] { CutEdgeOnBoundary(w, 1); }), (std::pair<std::string, int>{"tools/inc/YeListWrapper", 159}));
}

}  // namespace
