// The edge split at a bend through the real refinement, split and unshares.
#include <cmath>
#include <vector>

#include "CubeEdge.h"
#include "TtBuild.h"
#include "edit/EdgSpltBend.h"
#include "query/EdgEval.h"
#include "query/GeomLoad.h"

using namespace tttest;

namespace {

JsPreEdge* PEdg(JsApplTopTable* tt, const JsXRef2& r) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, r.a)->list_uvcv, r.b);
}

// The edge's i-th pre-image.
JsXRef2 Img(JsApplTopTable* tt, int edge, int i) { return *At<JsXRef2>(At<JsEdge>(tt->tbl_edge, edge)->list_img, i); }

void SetPEdgExact(JsApplTopTable* tt, int edge, int i, int value) { PEdg(tt, Img(tt, edge, i))->exact = value; }

// Whether one end of the pre-edge's uv curve lies at uv.
bool HasUvEnd(JsApplTopTable* tt, const JsXRef2& r, JsPoint2 uv) {
  const JsPreEdge* pe = PEdg(tt, r);
  for (double s : {pe->interval[0], pe->interval[1]}) {
    double p[3] = {0, 0, 0};
    EXPECT_EQ(JkPEdgEvalPt2D(tt, r.b, r.a, s, 0, p, nullptr, nullptr), 0);
    if (std::fabs(p[0] - uv.u) < 1e-7 && std::fabs(p[1] - uv.v) < 1e-7) return true;
  }
  return false;
}

}  // namespace

class EdgSpltBend : public TableTest {};

TEST_F(EdgSpltBend, SplitsAtTheNearestPointAndProjectsItOntoBothFaces) {
  Cube c = MakeCube(t.get());
  bool forward = true;
  const int edge = BottomFrontEdge(t.get(), &forward);
  ASSERT_GE(edge, 0);
  At<JsEdge>(t->tbl_edge, edge)->exact = 0;
  SetPEdgExact(t.get(), edge, 0, 0);
  SetPEdgExact(t.get(), edge, 1, 0);
  const int nVtx = JkTtCount(t->tbl_vrtx);
  JsPoint bend{0.25, -1.0, 0.0};
  int newEdge = -2, newVtx = -2;
  ASSERT_EQ(JkEdgSpltBend(t.get(), edge, &bend, 0.01, &newEdge, &newVtx), 0);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), nVtx + 1);
  EXPECT_EQ(newVtx, nVtx);
  EXPECT_EQ(newEdge, JkTtCount(t->tbl_edge) - 1);
  const JsVertex* v = At<JsVertex>(t->tbl_vrtx, newVtx);
  EXPECT_NEAR(v->pnt.x, 0.25, 1e-9);
  EXPECT_NEAR(v->pnt.y, 0.0, 1e-9);
  EXPECT_EQ(v->shape_indx, c.shape);
  // The edge keeps its start up to the split parameter.
  const JsEdge* a = At<JsEdge>(t->tbl_edge, edge);
  const JsEdge* b = At<JsEdge>(t->tbl_edge, newEdge);
  const double t0 = forward ? 0.25 : 0.75;
  EXPECT_NEAR(a->interval[1], t0, 1e-9);
  EXPECT_NEAR(b->interval[0], t0, 1e-9);
  // The inexact edge's pieces each on a curve of its own.
  EXPECT_NE(a->geom_idx, b->geom_idx);
  // The bottom maps (u, v) to (v, u, 0), the front (u, v) to (u, 0, v): the
  // pieces on both faces, on uv curves of their own, end at the projection.
  const int loops[2] = {c.loop[kBottom], c.loop[kFront]};
  const JsPoint2 at[2] = {{0.0, 0.25}, {0.25, 0.0}};
  for (int i = 0; i < 2; ++i) {
    const JsXRef2 ra = Img(t.get(), edge, i), rb = Img(t.get(), newEdge, i);
    EXPECT_EQ(ra.a, loops[i]) << i;
    EXPECT_EQ(rb.a, loops[i]) << i;
    EXPECT_NE(PEdg(t.get(), ra)->uvcv, PEdg(t.get(), rb)->uvcv) << i;
    EXPECT_TRUE(HasUvEnd(t.get(), ra, at[i])) << i;
    EXPECT_TRUE(HasUvEnd(t.get(), rb, at[i])) << i;
  }
}

TEST_F(EdgSpltBend, ExactEdgesAndPreEdgesKeepTheirCurves) {
  Cube c = MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  ASSERT_GE(edge, 0);
  At<JsEdge>(t->tbl_edge, edge)->exact = 1;
  SetPEdgExact(t.get(), edge, 0, 1);
  SetPEdgExact(t.get(), edge, 1, 0);
  JsPoint bend{0.5, -1.0, 0.0};
  int newEdge = -1, newVtx = -1;
  ASSERT_EQ(JkEdgSpltBend(t.get(), edge, &bend, 0.01, &newEdge, &newVtx), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->geom_idx, At<JsEdge>(t->tbl_edge, newEdge)->geom_idx);
  // The exact bottom pre-edges still share their uv curve, the front ones not.
  const JsXRef2 bottomA = Img(t.get(), edge, 0), bottomB = Img(t.get(), newEdge, 0);
  const JsXRef2 frontA = Img(t.get(), edge, 1), frontB = Img(t.get(), newEdge, 1);
  ASSERT_EQ(bottomA.a, c.loop[kBottom]);
  ASSERT_EQ(frontA.a, c.loop[kFront]);
  EXPECT_EQ(PEdg(t.get(), bottomA)->uvcv, PEdg(t.get(), bottomB)->uvcv);
  EXPECT_NE(PEdg(t.get(), frontA)->uvcv, PEdg(t.get(), frontB)->uvcv);
  EXPECT_TRUE(HasUvEnd(t.get(), frontA, {0.5, 0.0}));
}

TEST_F(EdgSpltBend, ASplitPointAtAnEndMakesNothing) {
  MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  ASSERT_GE(edge, 0);
  const int nVtx = JkTtCount(t->tbl_vrtx), nEdg = JkTtCount(t->tbl_edge);
  const JsEdge before = *At<JsEdge>(t->tbl_edge, edge);
  for (JsPoint bend : {JsPoint{0.005, -1.0, 0.0}, JsPoint{-2.0, 0.0, 0.0}, JsPoint{0.998, 0.0, 3.0}}) {
    int newEdge = -2, newVtx = -2;
    EXPECT_EQ(JkEdgSpltBend(t.get(), edge, &bend, 0.01, &newEdge, &newVtx), 1) << bend.x;
    EXPECT_EQ(newEdge, -1);
    EXPECT_EQ(newVtx, -1);
  }
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), nVtx);
  EXPECT_EQ(JkTtCount(t->tbl_edge), nEdg);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  EXPECT_EQ(e->interval[0], before.interval[0]);
  EXPECT_EQ(e->interval[1], before.interval[1]);
  EXPECT_EQ(e->mod, before.mod);
}

TEST_F(EdgSpltBend, AnEdgeWithoutItsCurveChangesNothing) {
  MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  // The refinement cannot fetch the curve: the split fails before it starts.
  const int geom = At<JsEdge>(t->tbl_edge, edge)->geom_idx;
  At<JsEdge>(t->tbl_edge, edge)->geom_idx = -1;
  const int nVtx = JkTtCount(t->tbl_vrtx), nEdg = JkTtCount(t->tbl_edge);
  JsPoint bend{0.5, -1.0, 0.0};
  int newEdge = -2, newVtx = -2;
  EXPECT_EQ(JkEdgSpltBend(t.get(), edge, &bend, 0.01, &newEdge, &newVtx), 1);
  EXPECT_EQ(newEdge, -1);
  EXPECT_EQ(newVtx, -1);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), nVtx);
  EXPECT_EQ(JkTtCount(t->tbl_edge), nEdg);
  At<JsEdge>(t->tbl_edge, edge)->geom_idx = geom;
}

TEST_F(EdgSpltBend, AFailedSplitDeletesItsVertexAndBadArgumentsFail) {
  MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  const int nVtx = JkTtCount(t->tbl_vrtx), nEdg = JkTtCount(t->tbl_edge);
  // A pre-edge without a direction in its loop: the split refuses it.
  PEdg(t.get(), Img(t.get(), edge, 1))->loop_dir = 0;
  JsPoint bend{0.5, -1.0, 0.0};
  int newEdge = -2, newVtx = -2;
  EXPECT_EQ(JkEdgSpltBend(t.get(), edge, &bend, 0.01, &newEdge, &newVtx), 1);
  EXPECT_EQ(newEdge, -1);
  EXPECT_EQ(newVtx, -1);
  // The vertex made for the failed split is deleted again.
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), nVtx + 1);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, nVtx)->mod, JK_TT_DELETED);
  EXPECT_EQ(JkTtCount(t->tbl_edge), nEdg);
  EXPECT_NE(JkEdgSpltBend(t.get(), 999, &bend, 0.01, &newEdge, &newVtx), 0);
  EXPECT_NE(JkEdgSpltBend(t.get(), edge, nullptr, 0.01, &newEdge, &newVtx), 0);
  EXPECT_NE(JkEdgSpltBend(t.get(), edge, &bend, 0.01, nullptr, &newVtx), 0);
}
