// Edge curves made again from one face's parameter curves: the curve runs
// the edge's way and the edge's vertices sit on its ends.
#include "edit/FaceUpdCrv.h"

#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "query/EdgEval.h"
#include "query/GeomAssign.h"

namespace {

using namespace tttest;

class FaceUpdCrvTest : public TableTest {
 protected:
  void ExpectAt(const double* p, double x, double y, double z) {
    EXPECT_NEAR(p[0], x, 1e-9);
    EXPECT_NEAR(p[1], y, 1e-9);
    EXPECT_NEAR(p[2], z, 1e-9);
  }
  void ExpectAt(const JsPoint& p, double x, double y, double z) {
    const double q[3] = {p.x, p.y, p.z};
    ExpectAt(q, x, y, z);
  }
  Cube cube = MakeCube(t.get());
};

TEST_F(FaceUpdCrvTest, PreEdgeAgainstItsEdgeGivesCurveAlongTheEdge) {
  // The front face's first pre-edge runs (0,0,0) -> (1,0,0) against its edge,
  // which runs (1,0,0) -> (0,0,0).
  JsLoop* lp = At<JsLoop>(t->tbl_loop, cube.loop[kFront]);
  JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, 0);
  ASSERT_EQ(pe->edge_dir, -1);
  const int edge = pe->edg_indx;
  // Spoil the edge's curve and its vertices.
  JsNurbCurv* wrong = MakeLine3({5, 5, 5}, {6, 7, 8});
  const JsXRef2 ref{-1, edge};
  ASSERT_EQ(JkTopTabSetGeom(t.get(), JK_SETGEOM_EDGE, &ref, nullptr, wrong), 0);
  JkCrvFree(&wrong);
  JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  for (int end = 0; end < 2; ++end) At<JsVertex>(t->tbl_vrtx, e->vertices[end])->pnt = {9, 9, 9};
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);

  ASSERT_EQ(JkFaceUpdCrv(t.get(), cube.shell, cube.face[kFront]), 0);

  e = At<JsEdge>(t->tbl_edge, edge);
  double p[3] = {0, 0, 0};
  ASSERT_EQ(JkEdgEval(t.get(), edge, e->interval[0], 0, p, nullptr, nullptr), 0);
  ExpectAt(p, 1, 0, 0);
  ASSERT_EQ(JkEdgEval(t.get(), edge, e->interval[1], 0, p, nullptr, nullptr), 0);
  ExpectAt(p, 0, 0, 0);
  const JsVertex* v0 = At<JsVertex>(t->tbl_vrtx, e->vertices[0]);
  const JsVertex* v1 = At<JsVertex>(t->tbl_vrtx, e->vertices[1]);
  ExpectAt(v0->pnt, 1, 0, 0);
  ExpectAt(v1->pnt, 0, 0, 0);
  EXPECT_EQ(e->mod, JK_TT_MODIFIED);
  EXPECT_EQ(v0->mod, JK_TT_MODIFIED);
  EXPECT_EQ(v1->mod, JK_TT_MODIFIED);
}

TEST_F(FaceUpdCrvTest, EveryEdgeOfTheFaceFollowsItsParameterCurves) {
  // Top face corners (u, v) -> (u, v, 1); each edge starts where the
  // pre-edge's start or end lies, by its direction.
  ASSERT_EQ(JkFaceUpdCrv(t.get(), cube.shell, cube.face[kTop]), 0);
  const JsPoint corner[4] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  JsLoop* lp = At<JsLoop>(t->tbl_loop, cube.loop[kTop]);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, k);
    const JsEdge* e = At<JsEdge>(t->tbl_edge, pe->edg_indx);
    const JsPoint& a = pe->edge_dir == 1 ? corner[k] : corner[(k + 1) % 4];
    const JsPoint& b = pe->edge_dir == 1 ? corner[(k + 1) % 4] : corner[k];
    ExpectAt(At<JsVertex>(t->tbl_vrtx, e->vertices[0])->pnt, a.x, a.y, a.z);
    ExpectAt(At<JsVertex>(t->tbl_vrtx, e->vertices[1])->pnt, b.x, b.y, b.z);
  }
}

TEST_F(FaceUpdCrvTest, BadArgumentsFail) {
  EXPECT_EQ(JkFaceUpdCrv(nullptr, cube.shell, cube.face[kTop]), 1);
  EXPECT_NE(JkFaceUpdCrv(t.get(), cube.shell, 99), 0);
  EXPECT_NE(JkFaceUpdCrv(t.get(), 99, 0), 0);
}

}  // namespace
