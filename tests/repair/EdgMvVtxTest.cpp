// Moving an end of an open boundary edge onto another vertex
// (Edg1FacMvVtx) on the square [0, 2]^2 of the plane z = 0, whose first
// edge is turned to run against its pre-edge.
#include <vector>

#include "core/JkGlobals.h"
#include "geom/GeomKnots.h"
#include "repair/EdgMvVtx.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

struct Square {
  int shell = -1, face = -1, loop = -1, edge = -1;
  int v00 = -1, v20 = -1, n = -1;  // the edge's ends and a free vertex at (-0.5, 0, 0)
};

// The square's first pre-edge runs (0, 0) -> (2, 0); its edge is turned to
// run from (2, 0, 0) to (0, 0, 0), so the pre-edge has edge_dir -1.
Square MakeSquare(JsApplTopTable* tt) {
  Builder b(tt);
  Square s;
  s.shell = b.SquareFace(2, &s.face, &s.loop);
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, s.loop)->list_uvcv, 0);
  s.edge = pe->edg_indx;
  pe->edge_dir = -1;
  JsEdge* e = At<JsEdge>(tt->tbl_edge, s.edge);
  s.v00 = e->vertices[0];
  s.v20 = e->vertices[1];
  e->vertices[0] = s.v20;
  e->vertices[1] = s.v00;
  auto* crv = static_cast<JsNurbCurv*>(At<JsLocGeomDat>(tt->list_geom, e->geom_idx)->geom_ent.blk);
  EXPECT_EQ(JkCrvRvrsDir(crv), 0);
  e->interval[0] = crv->kv.t0;
  e->interval[1] = crv->kv.t1;
  s.n = AppendVertex(tt, {-0.5, 0, 0});
  EXPECT_EQ(JkListMk(2, 4, 4, 4, 0, &At<JsVertex>(tt->tbl_vrtx, s.n)->edges), 0);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return s;
}

const JsNurbCurv* EdgeCrv(JsApplTopTable* tt, int edge) {
  return static_cast<const JsNurbCurv*>(
      At<JsLocGeomDat>(tt->list_geom, At<JsEdge>(tt->tbl_edge, edge)->geom_idx)->geom_ent.blk);
}
const JsPreEdge* FirstPEdg(JsApplTopTable* tt, const Square& s) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, s.loop)->list_uvcv, 0);
}
const JsNurbCurv* UvCrv(JsApplTopTable* tt, const Square& s) {
  return static_cast<const JsNurbCurv*>(At<JsLocGeomDat>(tt->list_geom, FirstPEdg(tt, s)->uvcv)->geom_ent.blk);
}
std::vector<double> Cps(const JsNurbCurv* c) {
  return std::vector<double>(c->cps, c->cps + static_cast<size_t>(c->ncp) * c->stride);
}
bool Lists(JsApplTopTable* tt, int vtx, int edge) {
  for (int e : Ints(At<JsVertex>(tt->tbl_vrtx, vtx)->edges))
    if (e == edge) return true;
  return false;
}

using EdgMvVtxTest = TableTest;

// The edge's second vertex moves: its curve's last control point lands on
// the new vertex and, the pre-edge running against the edge, the uv curve's
// first one on uv; the old vertex, still used by the square's last edge,
// stays. Moving back onto the old vertex leaves the free vertex unused, and
// it is deleted.
TEST_F(EdgMvVtxTest, SecondVertexAgainstThePreEdgeMovesTheFirstUvPoint) {
  const Square s = MakeSquare(t.get());
  const double uv[2] = {-0.5, 0};
  ASSERT_EQ(Edg1FacMvVtx(t.get(), s.edge, s.v00, s.n, uv), 0);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, s.edge);
  EXPECT_EQ(e->vertices[0], s.v20);
  EXPECT_EQ(e->vertices[1], s.n);
  EXPECT_EQ(e->mod, JK_TT_MODIFIED);
  const JsNurbCurv* c = EdgeCrv(t.get(), s.edge);
  const std::vector<double> cps = Cps(c);
  EXPECT_EQ(cps, (std::vector<double>{2, 0, 0, -0.5, 0, 0}));
  EXPECT_EQ(Cps(UvCrv(t.get(), s)), (std::vector<double>{-0.5, 0, 2, 0}));
  EXPECT_TRUE(Lists(t.get(), s.n, s.edge));
  EXPECT_FALSE(Lists(t.get(), s.v00, s.edge));
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, s.v00)->mod, JK_TT_MODIFIED);

  const double back[2] = {0, 0};
  ASSERT_EQ(Edg1FacMvVtx(t.get(), s.edge, s.n, s.v00, back), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, s.edge)->vertices[1], s.v00);
  EXPECT_EQ(Cps(EdgeCrv(t.get(), s.edge)), (std::vector<double>{2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Cps(UvCrv(t.get(), s)), (std::vector<double>{0, 0, 2, 0}));
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, s.n)->mod, JK_TT_DELETED);
  EXPECT_TRUE(Lists(t.get(), s.v00, s.edge));
}

// Without uv the pre-edge's curve record is not touched.
TEST_F(EdgMvVtxTest, NullUvLeavesThePreEdgeCurve) {
  const Square s = MakeSquare(t.get());
  const int uvIdx = FirstPEdg(t.get(), s)->uvcv;
  const std::vector<double> before = Cps(UvCrv(t.get(), s));
  ASSERT_EQ(Edg1FacMvVtx(t.get(), s.edge, s.v00, s.n, nullptr), 0);
  EXPECT_EQ(FirstPEdg(t.get(), s)->uvcv, uvIdx);
  EXPECT_EQ(FirstPEdg(t.get(), s)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Cps(UvCrv(t.get(), s)), before);
  EXPECT_EQ(Cps(EdgeCrv(t.get(), s.edge)), (std::vector<double>{2, 0, 0, -0.5, 0, 0}));
}

// An edge over the first half of its line only: the curve is cut to its
// interval before its end moves, so the moved point is the edge's end.
TEST_F(EdgMvVtxTest, CurveTrimmedInsideItsKnotsIsCutFirst) {
  const Square s = MakeSquare(t.get());
  JsEdge* e = At<JsEdge>(t->tbl_edge, s.edge);
  // The reversed line runs (2, 0, 0) -> (0, 0, 0); its second half starts
  // at (1, 0, 0), where the edge now starts.
  const double mid = 0.5 * (e->interval[0] + e->interval[1]);
  e->interval[0] = mid;
  At<JsVertex>(t->tbl_vrtx, s.v20)->pnt = {1, 0, 0};
  ASSERT_EQ(Edg1FacMvVtx(t.get(), s.edge, s.v00, s.n, nullptr), 0);
  const JsNurbCurv* c = EdgeCrv(t.get(), s.edge);
  JsPoint a{}, z{};
  ASSERT_EQ(JkCrvEvalEndPnt(c, 0, &a), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(c, 1, &z), 0);
  EXPECT_DOUBLE_EQ(a.x, 1.0);
  EXPECT_EQ(z.x, -0.5);
  EXPECT_EQ(c->cps[(c->ncp - 1) * c->stride], -0.5);
}

// Onto the edge's other vertex the curve collapses: no curve is stored (no
// geometry record added), the pre-edge leaves the loop and, its edge now
// unused, the edge goes too. The edge named the other vertex at both ends
// and stood in its list, so the deletion takes it out of that list again;
// both vertices, still used by the square's other edges, stay.
TEST_F(EdgMvVtxTest, OntoTheOtherVertexThePreEdgeLeavesTheLoop) {
  const Square s = MakeSquare(t.get());
  const int geoms = JkTtCount(t->list_geom);
  const double uv[2] = {2, 0};
  ASSERT_EQ(Edg1FacMvVtx(t.get(), s.edge, s.v00, s.v20, uv), 0);
  EXPECT_EQ(JkTtCount(t->list_geom), geoms);
  EXPECT_EQ(FirstPEdg(t.get(), s)->mod, JK_TT_DELETED);
  // The last pre-edge now links past the removed one.
  const JsLoop* lp = At<JsLoop>(t->tbl_loop, s.loop);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 3)->next, 1);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, s.edge);
  EXPECT_EQ(e->mod, JK_TT_DELETED);
  EXPECT_EQ(e->vertices[0], -1);
  EXPECT_EQ(e->vertices[1], -1);
  for (int v : {s.v00, s.v20}) {
    EXPECT_FALSE(Lists(t.get(), v, s.edge)) << v;
    EXPECT_NE(At<JsVertex>(t->tbl_vrtx, v)->mod, JK_TT_DELETED) << v;
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, v)->edges->count, 1) << v;
  }
}

// Bad input: an edge out of range, a vertex that is no end of the edge, an
// edge without pre-images: 1 with the table as it was.
TEST_F(EdgMvVtxTest, BadInputFailsWithNothingChanged) {
  const Square s = MakeSquare(t.get());
  const int noImg = AppendEdge(t.get(), s.v00, s.v20, nullptr, true);
  At<JsEdge>(t->tbl_edge, noImg)->mod = JK_TT_UN_MODIFIED;
  struct Case {
    int edge, from;
  } cases[] = {{-1, s.v00}, {99, s.v00}, {s.edge, s.n}, {noImg, s.v00}};
  for (const Case& c : cases) {
    EXPECT_EQ(Edg1FacMvVtx(t.get(), c.edge, c.from, s.n, nullptr), 1) << c.edge;
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, s.edge)->vertices[1], s.v00);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, s.edge)->mod, JK_TT_UN_MODIFIED);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, noImg)->mod, JK_TT_UN_MODIFIED);
    EXPECT_TRUE(Lists(t.get(), s.v00, s.edge));
  }
  EXPECT_EQ(Edg1FacMvVtx(nullptr, s.edge, s.v00, s.n, nullptr), 1);
}

}  // namespace
