// Edge and vertex tolerances: the gaps, their caches from feature version
// 1910, exactness from a tiny gap, gaps that cannot be measured, the face
// gap tests, the application tolerance of vertices and its release, and the
// gap at one parameter, unrefined and in a section plane.
#include <gtest/gtest.h>

#include <algorithm>

#include "TtBuild.h"
#include "core/JkGlobals.h"
#include "core/JkMsg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "query/EdgGap.h"
#include "query/EdgTol.h"
#include "query/VtxTol.h"
#include "table/TtAppData.h"
#include "table/TtRecFlags.h"

using namespace tttest;

namespace {

class Tol : public ::testing::Test {
 protected:
  void TearDown() override {
    JkTTAppDataDel(t.get(), JK_VTX_APP_TOL);
    JkTopTabDel(t.get());
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  JsEdge* E(int i) { return At<JsEdge>(t->tbl_edge, i); }
  JsVertex* V(int i) { return At<JsVertex>(t->tbl_vrtx, i); }
  JsPreEdge* Img(int edge, int i) {
    JsXRef2 r{};
    EXPECT_EQ(JkListGet(E(edge)->list_img, i, &r), 0);
    return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, r.a)->list_uvcv, r.b);
  }
  // Replaces the 3D line of an edge.
  void MoveEdgeCurve(int edge, JsPoint a, JsPoint b) {
    JsLocGeomDat* g = At<JsLocGeomDat>(t->list_geom, E(edge)->geom_idx);
    JkCrvFree(&g->geom_ent.crv);
    g->geom_ent.crv = MakeLine3(a, b);
  }
  // The cube edge from (0, 0, 1) to (1, 0, 1).
  int TopFrontEdge() {
    for (int i = 0; i < JkTtCount(t->tbl_edge); ++i) {
      const JsPoint a = V(E(i)->vertices[0])->pnt, b = V(E(i)->vertices[1])->pnt;
      if (a.z == 1 && b.z == 1 && a.y == 0 && b.y == 0) return i;
    }
    return -1;
  }
  // A cube whose top front edge curve is lifted by 0.01 (or moved to run
  // from a to b); that edge.
  int LiftedEdge(JsPoint a = {0, 0, 1.01}, JsPoint b = {1, 0, 1.01}) {
    MakeCube(t.get());
    const int e = TopFrontEdge();
    EXPECT_GE(e, 0);
    if (e >= 0) MoveEdgeCurve(e, a, b);
    return e;
  }
  const long live = JkMemTestLiveBlocks();
  Table t;
};

}  // namespace

TEST_F(Tol, AnExactEdgeCachesItsGapAndMarksItselfAndItsPreEdgesExact) {
  MakeCube(t.get());
  E(5)->exact = 0;
  Img(5, 0)->exact = 0;
  Img(5, 1)->exact = 0;
  EXPECT_EQ(JkEdgGetTol(t.get(), 5), TolPointBasic());
  EXPECT_TRUE(JkTtTolIsSet(E(5)->tol));
  EXPECT_LT(E(5)->tol, TolPointExactMin());
  EXPECT_EQ(E(5)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(E(5)->exact, 1);
  EXPECT_EQ(Img(5, 0)->exact, 1);
  EXPECT_EQ(Img(5, 1)->exact, 1);
  EXPECT_EQ(JkEdgGetGap(t.get(), 5), E(5)->tol);
  // A second call answers from the cache.
  E(5)->tol = 0.5;
  EXPECT_DOUBLE_EQ(JkEdgGetTol(t.get(), 5), 0.55);
  // -1e-13 is set: 1.1 x -1e-13 loses to the basic tolerance.
  E(6)->tol = -1e-13;
  EXPECT_EQ(JkEdgGetTol(t.get(), 6), TolPointBasic());
  EXPECT_EQ(E(6)->tol, -1e-13);
}

TEST_F(Tol, Before1910NothingIsComputedOrStored) {
  MakeCube(t.get());
  FtrVersion v(1909);
  EXPECT_EQ(JkEdgGetTol(t.get(), 2), TolPointBasic());
  EXPECT_EQ(JkEdgGetGap(t.get(), 2), -1.0);
  EXPECT_EQ(E(2)->tol, -1.0);
  EXPECT_EQ(E(2)->mod, JK_TT_UN_MODIFIED);
  E(2)->tol = 0.25;
  EXPECT_EQ(JkEdgGetTol(t.get(), 2), 0.25);
  EXPECT_EQ(JkVtxGetTol(t.get(), 0), TolPointBasic());
  EXPECT_EQ(V(0)->tol, -1.0);
}

TEST_F(Tol, AMovedEdgeCurveHasTheGapItWasMovedBy) {
  MakeCube(t.get());
  const int e = TopFrontEdge();
  ASSERT_GE(e, 0);
  MoveEdgeCurve(e, {0, 0, 1.01}, {1, 0, 1.01});
  EXPECT_NEAR(JkEdgGetFreshGap(t.get(), e), 0.01, 1e-7);
  EXPECT_EQ(E(e)->tol, -1.0);
  EXPECT_NEAR(JkEdgGetTolForKernel(t.get(), e), 0.01, 1e-7);
  EXPECT_NEAR(JkEdgGetTol(t.get(), e), 0.011, 1e-7);
  EXPECT_NEAR(E(e)->tol, 0.01, 1e-7);
  EXPECT_EQ(E(e)->exact, 1);  // left as made: the gap is no tiny one
  double gap = 0.0;
  ASSERT_EQ(JkEdgUnRfnGapAtT(t.get(), e, 0.5, &gap), 0);
  EXPECT_NEAR(gap, 0.011, 1e-7);
  // The face gap tests see it on both of the edge's faces.
  const JsXRef2 f = At<JsLoop>(t->tbl_loop,
                               [&] {
                                 JsXRef2 r{};
                                 JkListGet(E(e)->list_img, 0, &r);
                                 return r.a;
                               }())
                        ->face_indx;
  JkErrTestClear();
  EXPECT_NEAR(JkFaceEdgeGap(t.get(), f.a, f.b), 0.01, 1e-7);
  EXPECT_EQ(JkErrTestCount(), 0);  // every pre-image's direction was read
  EXPECT_EQ(JkFaceEdgeGapTooBig(t.get(), f.a, f.b, 0, 0.02), 0);
  EXPECT_EQ(JkFaceEdgeGapTooBig(t.get(), f.a, f.b, 0, 0.005), 1);
  // With healing the edge is first rebuilt between its two faces.
  EXPECT_EQ(JkFaceEdgeGapTooBig(t.get(), f.a, f.b, 1, 0.005), 0);
  EXPECT_NEAR(JkEdgGetFreshGap(t.get(), e), 0.0, 1e-6);
}

TEST_F(Tol, AGapThatCannotBeMeasuredIsNotCachedNorTakenForExact) {
  Cube c = MakeCube(t.get());
  // The second pre-image's face loses its surface.
  const int e = 7;
  JsXRef2 r{};
  ASSERT_EQ(JkListGet(E(e)->list_img, 1, &r), 0);
  const JsXRef2 f = At<JsLoop>(t->tbl_loop, r.a)->face_indx;
  JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, f.a)->list_face, f.b);
  const int surf = fc->surf;
  fc->surf = 999;
  E(e)->exact = 0;
  EXPECT_EQ(JkEdgGetTol(t.get(), e), TolPointBasic());
  EXPECT_EQ(E(e)->tol, -1.0);
  EXPECT_EQ(E(e)->exact, 0);
  EXPECT_EQ(E(e)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkEdgGetFreshGap(t.get(), e), TolPointBasic());
  EXPECT_EQ(JkFaceEdgeGapTooBig(t.get(), f.a, f.b, 0, 1.0), 1);
  fc->surf = surf;
  EXPECT_EQ(JkFaceEdgeGapTooBig(t.get(), f.a, f.b, 0, 1.0), 0);
  (void)c;
}

TEST_F(Tol, FreshGapsOfEdgesWithoutPreImages) {
  MakeCube(t.get());
  JsListObj* imgs = E(1)->list_img;
  E(1)->list_img = nullptr;
  EXPECT_EQ(JkEdgGetFreshGap(t.get(), 1), TolPointBasic());
  JsListObj* empty = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsXRef2), 2, 2, 0, &empty), 0);
  E(1)->list_img = empty;
  EXPECT_EQ(JkEdgGetFreshGap(t.get(), 1), 0.0);  // the general measure of none
  E(1)->type = JK_EDG_DEGEN;
  EXPECT_EQ(JkEdgGetFreshGap(t.get(), 1), 0.0);  // the one-image measure of none
  JkListDel(&E(1)->list_img);
  E(1)->list_img = imgs;
  EXPECT_EQ(JkEdgGetFreshGap(t.get(), 40), 0.0);
  EXPECT_EQ(JkEdgGetTol(t.get(), 40), TolPointBasic());
  EXPECT_EQ(JkEdgGetGap(t.get(), 40), TolPointBasic());
  int db = 7;
  EXPECT_EQ(JkEdgGetDbIdx(t.get(), 40, &db), 1);
}

TEST_F(Tol, ClearingStoresMinusOneAndTouches) {
  MakeCube(t.get());
  E(3)->tol = 0.1;
  JkEdgClearTol(t.get(), 3);
  EXPECT_EQ(JkEdgGetTol2(E(3)), -1.0);
  EXPECT_EQ(E(3)->mod, JK_TT_MODIFIED);
  V(3)->tol = 0.1;
  JkVtxClearTol(t.get(), 3);
  EXPECT_EQ(JkVtxGetTol2(V(3)), -1.0);
  EXPECT_EQ(V(3)->mod, JK_TT_MODIFIED);
  JkEdgClearTol(t.get(), 40);
  JkVtxClearTol(t.get(), 40);
}

TEST_F(Tol, AVertexWithoutEdgesStoresTheSmallestGap) {
  JsVertex v{};
  JkTopTabObjInit(7, 0, &v);
  v.pnt = {1, 2, 3};
  const int i = Append<JsVertex>(t->tbl_vrtx, 7, &v);
  V(i)->mod = JK_TT_UN_MODIFIED;
  EXPECT_EQ(JkVtxGetFreshGap(t.get(), i), 1e-12);
  EXPECT_EQ(V(i)->tol, -1.0);
  EXPECT_EQ(JkVtxGetTol(t.get(), i), 1e-12);
  EXPECT_EQ(V(i)->tol, 1e-12);
  EXPECT_EQ(V(i)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(JkVtxGtTolIfSet(t.get(), i), 1e-12);
}

TEST_F(Tol, CubeVerticesAreExactAndFollowTheirEdges) {
  MakeCube(t.get());
  EXPECT_LE(JkVtxGetTol(t.get(), 0), 2e-12);
  EXPECT_GE(V(0)->tol, 1e-12);
  EXPECT_LE(JkVtxGetTolForKernel(t.get(), 0), 1e-12);
  EXPECT_EQ(JkVtxGtTolIfSet(t.get(), 1), -1e-12);
  // Raising to an edge's gap at the vertex never lowers the tolerance.
  const int e = TopFrontEdge();
  MoveEdgeCurve(e, {0, 0, 1.01}, {1, 0, 1.01});
  const int v = E(e)->vertices[0];
  V(v)->tol = 0.5;
  EXPECT_EQ(FreeVtxSetEdgGap(t.get(), e, v), 0.5);
  V(v)->tol = -1.0;
  EXPECT_NEAR(FreeVtxSetEdgGap(t.get(), e, v), 0.011, 1e-7);
  EXPECT_NEAR(V(v)->tol, 0.011, 1e-7);
  // The moved curve's end lies 0.01 off the vertex.
  V(v)->tol = -1.0;
  EXPECT_NEAR(JkVtxGetFreshGap(t.get(), v), 0.01, 1e-9);
  EXPECT_NEAR(JkVtxGetTolForKernel(t.get(), v), 0.01, 1e-7);
}

TEST_F(Tol, APreEdgeRunningTheOtherWayCountsWithItsFarEnd) {
  // One edge from (0, 0, 0) to (1, 0, 0) on the plane z = 0, and one
  // pre-edge whose 2D curve runs from (0.5, 0) back to (far, 0) although it
  // claims to run with the edge.
  struct Case {
    double far;
    double gap;
  };
  for (const Case k : {Case{0.001, 0.001}, Case{0.4999995, 0.5}}) {
    SCOPED_TRACE(k.far);
    Table tt;
    int shape = -1, shell = -1;
    ASSERT_EQ(JkShapeMk(tt.get(), &shape), 0);
    ASSERT_EQ(JkShlMk(tt.get(), 3, 2, shape, &shell), 0);
    JsFace fc{};
    JkTopTabObjInit(3, 3, &fc);
    fc.shell_indx = shell;
    fc.surf = AppendGeom(tt.get(), JK_TTGEOM_SURF, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 2), 1);
    JsListObj* faces = At<JsShell>(tt->tbl_shell, shell)->list_face;
    ASSERT_EQ(JkTtSet(faces, 0, &fc), 0);
    JsLoop lp{};
    JkTopTabObjInit(4, 3, &lp);
    lp.face_indx = {shell, 0};
    const int loop = Append<JsLoop>(tt->tbl_loop, 4, &lp);
    At<JsFace>(faces, 0)->lp_indx = loop;
    int vtx[2];
    for (int i = 0; i < 2; ++i) {
      JsVertex v{};
      JkTopTabObjInit(7, 3, &v);
      v.pnt = {static_cast<double>(i), 0, 0};
      vtx[i] = Append<JsVertex>(tt->tbl_vrtx, 7, &v);
    }
    JsEdge e{};
    JkTopTabObjInit(6, 3, &e);
    e.geom_idx = AppendGeom(tt.get(), JK_TTGEOM_CURVE, MakeLine3({0, 0, 0}, {1, 0, 0}), 1);
    e.interval[0] = 0;
    e.interval[1] = 1;
    e.vertices[0] = vtx[0];
    e.vertices[1] = vtx[1];
    const int edge = Append<JsEdge>(tt->tbl_edge, 6, &e);
    AppendInt(At<JsVertex>(tt->tbl_vrtx, vtx[0])->edges, edge);
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.uvcv = AppendGeom(tt.get(), JK_TTGEOM_CURVE, MakeLine2({0.5, 0}, {k.far, 0}), 1);
    pe.interval[0] = 0;
    pe.interval[1] = 1;
    pe.edg_indx = edge;
    pe.loop_index = loop;
    pe.next = 0;
    const int p = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 5, &pe);
    AppendRef(At<JsEdge>(tt->tbl_edge, edge)->list_img, {loop, p});
    EXPECT_NEAR(JkVtxGetFreshGap(tt.get(), vtx[0]), k.gap + 1e-12, 1e-12);
    // Run backwards, the near end at the edge's start is the curve's end.
    At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, p)->edge_dir = -1;
    EXPECT_NEAR(JkVtxGetFreshGap(tt.get(), vtx[0]), k.far + 1e-12, 1e-12);
  }
}

TEST(VtxNearFar, TheFarEndWinsOnlyWhenTheNearOneIsClearlyWorse) {
  struct Case {
    double nearD, farD, basic, want;
  };
  const Case cases[] = {
      {0.5, 0.001, 1e-4, 0.001},   {0.5, 0.4999995, 1e-4, 0.5}, {0.5, 0.4999995, 1e-6, 0.5},
      {0.5, 0.4999, 1e-6, 0.4999}, {5e-5, 0.0, 1e-4, 5e-5},     {0.0, 0.3, 1e-4, 0.0},
  };
  for (const Case& k : cases) EXPECT_EQ(JkVtxNearFarGap(k.nearD, k.farD, k.basic), k.want) << k.nearD << " " << k.farD;
}

TEST_F(Tol, TheApplicationToleranceIsAttachedFrom2000AndOnlyRaised) {
  MakeCube(t.get());
  {
    FtrVersion v(1999);
    EXPECT_EQ(JkVtxSetAppTol(t.get(), 0.3, 2), 0);
    EXPECT_EQ(V(2)->app.kind, 0);
  }
  EXPECT_EQ(JkVtxSetAppTol(t.get(), 0.3, 2), 0);
  ASSERT_EQ(V(2)->app.kind, JK_VTX_APP_TOL);
  const JsVtxAppTol* blk = static_cast<const JsVtxAppTol*>(V(2)->app.data);
  EXPECT_EQ(blk->set, 1);
  EXPECT_EQ(blk->tol, 0.3);
  EXPECT_EQ(V(2)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkVtxSetAppTol(t.get(), 0.1, 2), 0);
  EXPECT_EQ(blk->tol, 0.3);
  EXPECT_EQ(JkVtxSetAppTol(t.get(), 0.4, 2), 0);
  EXPECT_EQ(blk->tol, 0.4);
  EXPECT_EQ(JkVtxGtTolIfSet(t.get(), 2), 0.4);
  V(2)->tol = 0.7;
  EXPECT_EQ(JkVtxGtTolIfSet(t.get(), 2), 0.7);
  // Application data of another kind is not overwritten.
  V(3)->app.kind = 31;
  EXPECT_EQ(JkVtxSetAppTol(t.get(), 0.3, 3), 1);
  EXPECT_EQ(V(3)->app.kind, 31);
  V(3)->app.kind = 0;
  EXPECT_NE(JkVtxSetAppTol(t.get(), 0.3, 40), 0);
}

TEST_F(Tol, ApplicationDataIsReleasedByTag) {
  Cube c = MakeCube(t.get());
  // Tag 40 on vertices, deleted ones too.
  ASSERT_EQ(JkVtxSetAppTol(t.get(), 0.3, 4), 0);
  V(4)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkTTAppDataDel(t.get(), 6), 0);
  EXPECT_EQ(V(4)->app.kind, JK_VTX_APP_TOL);
  EXPECT_EQ(JkTTAppDataDel(t.get(), 40), 0);
  EXPECT_EQ(V(4)->app.kind, 0);
  EXPECT_EQ(V(4)->app.data, nullptr);
  // Tag 8 frees the block and keeps the tag.
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[0])->list_uvcv, 0);
  pe->app.kind = 8;
  ASSERT_EQ(JkMemAlloc(16, &pe->app.data), 0);
  EXPECT_EQ(JkTTAppDataDel(t.get(), 8), 0);
  EXPECT_EQ(pe->app.kind, 8);
  EXPECT_EQ(pe->app.data, nullptr);
  // Tag 2 leaves a deleted shell alone; tag 14 deletes a list.
  JsShell* shl = At<JsShell>(t->tbl_shell, c.shell);
  shl->app.kind = 14;
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 2, 2, 0, &list), 0);
  shl->app.data = list;
  EXPECT_EQ(JkTTAppDataDel(t.get(), 38), 0);
  EXPECT_EQ(shl->app.kind, 0);
  EXPECT_EQ(shl->app.data, nullptr);
  // Tag 23 clears every vertex.
  V(5)->app.kind = 9;
  V(5)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkTTAppDataDel(t.get(), 23), 0);
  EXPECT_EQ(V(5)->app.kind, 0);
  // A kind whose blocks hold geometry, carried by no face: nothing to do.
  EXPECT_EQ(JkTTAppDataDel(t.get(), 3), 0);
  // Init empties the slots of a kind without freeing.
  At<JsEdge>(t->tbl_edge, 0)->app.kind = 16;
  EXPECT_EQ(JkTTAppDataInit(t.get(), JK_TT_EDGE), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, 0)->app.kind, 0);
  EXPECT_EQ(JkTTAppDataInit(t.get(), 2), 0);
}

TEST_F(Tol, WithoutADirectionOrBefore2100TheSectionGapIsTheUnrefinedOne) {
  const int e = LiftedEdge();
  ASSERT_GE(e, 0);
  double plain = 0.0, gap = 0.0;
  ASSERT_EQ(JkEdgUnRfnGapAtT(t.get(), e, 0.5, &plain), 0);
  EXPECT_NEAR(plain, 0.011, 1e-9);  // 1.1 x the sphere's diameter
  ASSERT_EQ(EdgTUnRfnAngGap(t.get(), e, 0.5, nullptr, &gap), 0);
  EXPECT_EQ(gap, plain);
  const double up[3] = {0, 0, 1};
  {
    FtrVersion v(2099);
    gap = 0.0;
    ASSERT_EQ(EdgTUnRfnAngGap(t.get(), e, 0.5, up, &gap), 0);
    EXPECT_EQ(gap, plain);
  }
  // A direction along the tangent leaves no section plane.
  const double along[3] = {1, 0, 0};
  gap = 0.0;
  ASSERT_EQ(EdgTUnRfnAngGap(t.get(), e, 0.5, along, &gap), 0);
  EXPECT_EQ(gap, plain);
}

TEST_F(Tol, TheSectionPlaneGapIsTwoPointZeroOneRadii) {
  const int e = LiftedEdge();
  ASSERT_GE(e, 0);
  // The plane x = 0.5 meets both pre-edges at (0.5, 0, 1).
  const double up[3] = {0, 0, 1};
  double gap = 0.0;
  ASSERT_EQ(EdgTUnRfnAngGap(t.get(), e, 0.5, up, &gap), 0);
  EXPECT_NEAR(gap, 2.01 * 0.005, 1e-9);
}

TEST_F(Tol, PreEdgesTheSectionPlaneMissesAddNoPoint) {
  const int e = LiftedEdge({2, 0, 1.01}, {3, 0, 1.01});
  ASSERT_GE(e, 0);
  // The plane x = 2.5 misses both pre-edges: only the edge point is left.
  const double up[3] = {0, 0, 1};
  double gap = 0.0;
  ASSERT_EQ(EdgTUnRfnAngGap(t.get(), e, 0.5, up, &gap), 0);
  EXPECT_EQ(gap, TolPointBasic());
  double plain = 0.0;
  ASSERT_EQ(JkEdgUnRfnGapAtT(t.get(), e, 0.5, &plain), 0);
  EXPECT_GT(plain, 1.0);
}

TEST_F(Tol, ADeletedPreImageLoop) {
  const int e = LiftedEdge();
  ASSERT_GE(e, 0);
  JsXRef2 img{};
  ASSERT_EQ(JkListGet(E(e)->list_img, 1, &img), 0);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, img.a);
  const int mod = lp->mod;
  lp->mod = JK_TT_DELETED;
  double gap = 0.0;
  EXPECT_EQ(JkEdgUnRfnGapAtT(t.get(), e, 0.5, &gap), 1);
  EXPECT_EQ(gap, TolPointBasic());
  const double up[3] = {0, 0, 1};
  gap = 0.0;
  EXPECT_EQ(EdgTUnRfnAngGap(t.get(), e, 0.5, up, &gap), 0);
  EXPECT_EQ(gap, TolPointBasic());
  double dist = 0.0;
  JsNurbCurv* line = MakeLine3({0, 0, 1}, {1, 0, 1});
  EXPECT_EQ(DistCrvToPEdg(t.get(), line, &img, 5, 0, &dist), 1);
  JkCrvFree(&line);
  lp->mod = mod;
}

TEST_F(Tol, AnEdgeWithoutPreImagesAnswersTheBasicTolerance) {
  MakeCube(t.get());
  JsListObj* imgs = E(1)->list_img;
  E(1)->list_img = nullptr;
  const double up[3] = {0, 0, 1};
  double gap = 0.0;
  EXPECT_EQ(JkEdgUnRfnGapAtT(t.get(), 1, 0.5, &gap), 0);
  EXPECT_EQ(gap, TolPointBasic());
  gap = 0.0;
  EXPECT_EQ(EdgTUnRfnAngGap(t.get(), 1, 0.5, up, &gap), 0);
  EXPECT_EQ(gap, TolPointBasic());
  E(1)->list_img = imgs;
}

TEST_F(Tol, BadArguments) {
  MakeCube(t.get());
  const double up[3] = {0, 0, 1};
  double gap = 0.0;
  EXPECT_EQ(EdgTUnRfnAngGap(nullptr, 1, 0.5, up, &gap), 1);
  EXPECT_EQ(EdgTUnRfnAngGap(t.get(), 1, 0.5, up, nullptr), 1);
  EXPECT_NE(EdgTUnRfnAngGap(t.get(), 999, 0.5, up, &gap), 0);
}
