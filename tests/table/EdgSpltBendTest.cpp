// The edge split at a bend, with the steps it calls filled by recording fakes.
#include <vector>

#include "CubeEdge.h"
#include "TtBuild.h"
#include "edit/EdgSpltBend.h"
#include "query/GeomLoad.h"

using namespace tttest;

namespace {

struct Calls {
  std::vector<double> splitT;
  std::vector<int> splitVtx;
  std::vector<std::vector<int>> edgesUnshare;
  std::vector<JsXRef2> peA, peB;
  std::vector<JsPoint2> uv;
  int splitStatus = 0;
};
Calls* gCalls = nullptr;

int FakeRefine(JsApplTopTable* tt, int edge, JsGeomEnt* out) {
  JsNurbCurv* crv = nullptr;
  if (int st = JkEdgGetCrv(tt, edge, &crv)) return st;
  out->kind = 1;
  out->crv = crv;
  return 0;
}

// A new edge whose pre-images are the old one's (the pre-edges are not cut).
int FakeSplit(JsApplTopTable* tt, int edge, const double* t, int* newEdge, int* vtx) {
  gCalls->splitT.push_back(*t);
  gCalls->splitVtx.push_back(*vtx);
  if (gCalls->splitStatus) return gCalls->splitStatus;
  std::vector<JsXRef2> refs;
  const JsEdge* old = At<JsEdge>(tt->tbl_edge, edge);
  for (int i = 0; i < JkTtCount(old->list_img); ++i) refs.push_back(*At<JsXRef2>(old->list_img, i));
  JsEdge e{};
  JkTopTabObjInit(6, 3, &e);
  *newEdge = Append<JsEdge>(tt->tbl_edge, 6, &e);
  for (const JsXRef2& r : refs) AppendRef(At<JsEdge>(tt->tbl_edge, *newEdge)->list_img, r);
  return 0;
}

int FakeEdgesUnshare(JsApplTopTable*, int a, int b, int vtx, int snap) {
  gCalls->edgesUnshare.push_back({a, b, vtx, snap});
  return 0;
}

int FakePEUnshare(JsApplTopTable*, const JsXRef2* a, const JsXRef2* b, const JsPoint2* uv, int snap) {
  EXPECT_EQ(snap, 1);
  gCalls->peA.push_back(*a);
  gCalls->peB.push_back(*b);
  gCalls->uv.push_back(*uv);
  return 0;
}

struct OpsScope {
  JsEdgSpltBendOps saved = JgEdgSpltBendOps;
  Calls calls;
  explicit OpsScope(bool fill = true) {
    gCalls = &calls;
    if (fill) JgEdgSpltBendOps = {FakeRefine, FakeSplit, FakeEdgesUnshare, FakePEUnshare};
  }
  ~OpsScope() {
    JgEdgSpltBendOps = saved;
    gCalls = nullptr;
  }
};

// Sets the exactness of the edge's i-th pre-image.
void SetPEdgExact(JsApplTopTable* tt, int edge, int i, int value) {
  const JsXRef2 r = *At<JsXRef2>(At<JsEdge>(tt->tbl_edge, edge)->list_img, i);
  At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, r.a)->list_uvcv, r.b)->exact = value;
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
  OpsScope ops;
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
  ASSERT_EQ(ops.calls.splitT.size(), 1u);
  EXPECT_NEAR(ops.calls.splitT[0], forward ? 0.25 : 0.75, 1e-9);
  EXPECT_EQ(ops.calls.splitVtx[0], newVtx);
  EXPECT_EQ(ops.calls.edgesUnshare, (std::vector<std::vector<int>>{{edge, newEdge, newVtx, 1}}));
  // The bottom maps (u, v) to (v, u, 0), the front (u, v) to (u, 0, v).
  ASSERT_EQ(ops.calls.uv.size(), 2u);
  EXPECT_EQ(ops.calls.peA[0].a, c.loop[kBottom]);
  EXPECT_NEAR(ops.calls.uv[0].u, 0.0, 1e-7);
  EXPECT_NEAR(ops.calls.uv[0].v, 0.25, 1e-7);
  EXPECT_EQ(ops.calls.peA[1].a, c.loop[kFront]);
  EXPECT_NEAR(ops.calls.uv[1].u, 0.25, 1e-7);
  EXPECT_NEAR(ops.calls.uv[1].v, 0.0, 1e-7);
  EXPECT_EQ(ops.calls.peB, ops.calls.peA);
}

TEST_F(EdgSpltBend, ExactEdgesAndPreEdgesKeepTheirCurves) {
  Cube c = MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  ASSERT_GE(edge, 0);
  At<JsEdge>(t->tbl_edge, edge)->exact = 1;
  SetPEdgExact(t.get(), edge, 0, 1);
  SetPEdgExact(t.get(), edge, 1, 0);
  OpsScope ops;
  JsPoint bend{0.5, -1.0, 0.0};
  int newEdge = -1, newVtx = -1;
  ASSERT_EQ(JkEdgSpltBend(t.get(), edge, &bend, 0.01, &newEdge, &newVtx), 0);
  EXPECT_TRUE(ops.calls.edgesUnshare.empty());
  ASSERT_EQ(ops.calls.peA.size(), 1u);
  EXPECT_EQ(ops.calls.peA[0].a, c.loop[kFront]);
}

TEST_F(EdgSpltBend, ASplitPointAtAnEndMakesNothing) {
  MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  ASSERT_GE(edge, 0);
  OpsScope ops;
  const int nVtx = JkTtCount(t->tbl_vrtx), nEdg = JkTtCount(t->tbl_edge);
  for (JsPoint bend : {JsPoint{0.005, -1.0, 0.0}, JsPoint{-2.0, 0.0, 0.0}, JsPoint{0.998, 0.0, 3.0}}) {
    int newEdge = -2, newVtx = -2;
    EXPECT_EQ(JkEdgSpltBend(t.get(), edge, &bend, 0.01, &newEdge, &newVtx), 1) << bend.x;
    EXPECT_EQ(newEdge, -1);
    EXPECT_EQ(newVtx, -1);
  }
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), nVtx);
  EXPECT_EQ(JkTtCount(t->tbl_edge), nEdg);
  EXPECT_TRUE(ops.calls.splitT.empty());
}

TEST_F(EdgSpltBend, MissingStepsAndBadArgumentsFail) {
  MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  const int nVtx = JkTtCount(t->tbl_vrtx);
  JsPoint bend{0.5, -1.0, 0.0};
  int newEdge = -2, newVtx = -2;
  {
    OpsScope ops(false);
    JgEdgSpltBendOps = {};
    EXPECT_EQ(JkEdgSpltBend(t.get(), edge, &bend, 0.01, &newEdge, &newVtx), 1);
    JgEdgSpltBendOps.edgeMkRefine = FakeRefine;
    EXPECT_EQ(JkEdgSpltBend(t.get(), edge, &bend, 0.01, &newEdge, &newVtx), 1);
    EXPECT_EQ(JkTtCount(t->tbl_vrtx), nVtx);
  }
  {
    OpsScope ops;
    ops.calls.splitStatus = 6;
    EXPECT_EQ(JkEdgSpltBend(t.get(), edge, &bend, 0.01, &newEdge, &newVtx), 6);
    EXPECT_EQ(newEdge, -1);
    EXPECT_EQ(newVtx, -1);
    // The vertex made for the failed split is deleted again.
    ASSERT_EQ(JkTtCount(t->tbl_vrtx), nVtx + 1);
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, nVtx)->mod, JK_TT_DELETED);
    EXPECT_NE(JkEdgSpltBend(t.get(), 999, &bend, 0.01, &newEdge, &newVtx), 0);
    EXPECT_NE(JkEdgSpltBend(t.get(), edge, nullptr, 0.01, &newEdge, &newVtx), 0);
    EXPECT_NE(JkEdgSpltBend(t.get(), edge, &bend, 0.01, nullptr, &newVtx), 0);
  }
}
