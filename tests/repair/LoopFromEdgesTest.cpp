// A loop from an ordered list of edges (JkLoopFromEdges) and the vertices of
// a new edge within one shell (VtxTabUpdtShl over JkVtxMkShl, JkGtVtxInShl).
#include "edit/EntMk.h"
#include "geom/GeomTol.h"
#include "repair/LoopFromEdges.h"
#include "edit/VtxInShl.h"
#include "edit/VtxTabUpdtShl.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// The pre-edges of a loop as {edge, next, edge_dir, loop_dir} rows.
std::vector<std::array<int, 4>> Rows(JsApplTopTable* tt, int loop) {
  std::vector<std::array<int, 4>> out;
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
    out.push_back({pe->edg_indx, pe->next, pe->edge_dir, pe->loop_dir});
  }
  return out;
}

// A bare edge between two vertices (no curve).
int Edge(JsApplTopTable* tt, int a, int b) {
  JsEdge e{};
  JkTopTabObjInit(6, 3, &e);
  e.vertices[0] = a;
  e.vertices[1] = b;
  return Append<JsEdge>(tt->tbl_edge, 6, &e);
}

int Vtx(JsApplTopTable* tt) { return Append<JsVertex>(tt->tbl_vrtx, 7); }

}  // namespace

class LoopFromEdges : public TableTest {};

TEST_F(LoopFromEdges, TheChainsDirections) {
  // Vertices 0..3; a triangle 0-1-2 with the middle edge reversed, a closed
  // edge on 3, and a lens of two edges 0-1.
  for (int i = 0; i < 4; ++i) Vtx(t.get());
  const int e01 = Edge(t.get(), 0, 1), e21 = Edge(t.get(), 2, 1), e20 = Edge(t.get(), 2, 0);
  const int e33 = Edge(t.get(), 3, 3), e01b = Edge(t.get(), 0, 1);
  struct Case {
    std::vector<int> edges;
    int reversed;
    std::vector<std::array<int, 4>> want;
  };
  const Case cases[] = {
      // 0 -> 1 along e01, 1 -> 2 against e21, 2 -> 0 along e20.
      {{e01, e21, e20}, 0, {{e01, 1, 1, 1}, {e21, 2, -1, 1}, {e20, 0, 1, 1}}},
      {{e33}, 0, {{e33, 0, 1, 1}}},
      {{e33}, 1, {{e33, 0, -1, 1}}},
      // Two edges: e01 ends at 1, e01b starts at 0: against.
      {{e01, e01b}, 0, {{e01, 1, -1, 1}, {e01b, 0, 1, 1}}},
      // Reversed: e01's start 0 is e01b's start.
      {{e01, e01b}, 1, {{e01, 1, 1, 1}, {e01b, 0, -1, 1}}},
  };
  for (const Case& c : cases) {
    int loop = -2;
    ASSERT_EQ(JkLoopFromEdges(t.get(), static_cast<int>(c.edges.size()), c.edges.data(), c.reversed, &loop), 0);
    EXPECT_EQ(loop, JkTtCount(t->tbl_loop) - 1);
    EXPECT_EQ(Rows(t.get(), loop), c.want);
    for (size_t i = 0; i < c.edges.size(); ++i) {
      JsListObj* imgs = At<JsEdge>(t->tbl_edge, c.edges[i])->list_img;
      EXPECT_EQ(*At<JsXRef2>(imgs, JkTtCount(imgs) - 1), (JsXRef2{loop, static_cast<int>(i)}));
    }
  }
}

TEST_F(LoopFromEdges, BadInputMakesNoLoop) {
  Vtx(t.get());
  const int e = Edge(t.get(), 0, 0);
  int loop = -2;
  EXPECT_EQ(JkLoopFromEdges(t.get(), 0, &e, 0, &loop), 1);
  EXPECT_EQ(loop, -1);
  EXPECT_EQ(JkLoopFromEdges(nullptr, 1, &e, 0, &loop), 1);
  EXPECT_EQ(JkLoopFromEdges(t.get(), 1, nullptr, 0, &loop), 1);
  EXPECT_EQ(JkTtCount(t->tbl_loop), 0);
  // An edge that does not exist: the loop made goes again.
  const int bad[2] = {e, 7};
  EXPECT_NE(JkLoopFromEdges(t.get(), 2, bad, 0, &loop), 0);
  EXPECT_EQ(loop, -1);
  ASSERT_EQ(JkTtCount(t->tbl_loop), 1);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, 0)->mod, JK_TT_DELETED);
}

class VtxInShl : public TableTest {};

TEST_F(VtxInShl, TheVertexOfTheShellIsFoundElseMade) {
  Cube c = MakeCube(t.get());
  const JsPoint origin{0, 0, 0};
  int v = -2;
  ASSERT_EQ(JkGtVtxInShl(t.get(), &origin, 1e-6, c.shape, c.shell, nullptr, &v), 0);
  ASSERT_GE(v, 0);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, v)->pnt.x, 0.0);
  // Another shape has none there.
  ASSERT_EQ(JkGtVtxInShl(t.get(), &origin, 1e-6, c.shape + 1, c.shell, nullptr, &v), 0);
  EXPECT_EQ(v, -1);
  // With a shell list: only a vertex the list puts in the shell counts.
  JsListObj* shells = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &shells), 0);
  const int nV = JkTtCount(t->tbl_vrtx);
  ASSERT_EQ(JkGtVtxInShl(t.get(), &origin, 1e-6, c.shape, 5, shells, &v), 0);
  EXPECT_EQ(v, -1);
  ASSERT_EQ(JkVtxMkShl(t.get(), &origin, 1e-6, c.shape, 5, shells, &v), 0);
  EXPECT_EQ(v, nV);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), nV + 1);
  EXPECT_EQ(JkTtCount(shells), nV + 1);
  int32_t s = 0;
  ASSERT_EQ(JkListGet(shells, nV, &s), 0);
  EXPECT_EQ(s, 5);
  ASSERT_EQ(JkListGet(shells, 0, &s), 0);
  EXPECT_EQ(s, -1);
  // Found again, not made twice.
  int again = -2;
  ASSERT_EQ(JkVtxMkShl(t.get(), &origin, 1e-6, c.shape, 5, shells, &again), 0);
  EXPECT_EQ(again, nV);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), nV + 1);
  JkListDel(&shells);
}

TEST_F(VtxInShl, TheNewEdgeGetsTheShellsVertices) {
  Cube c = MakeCube(t.get());
  // A new edge on a line from the cube's corner (1, 1, 1) to (2, 2, 2).
  JsEdge e{};
  JkTopTabObjInit(6, 3, &e);
  e.geom_idx = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine3({1, 1, 1}, {2, 2, 2}), 1);
  e.interval[0] = 0.0;
  e.interval[1] = 1.0;
  const int edge = Append<JsEdge>(t->tbl_edge, 6, &e);
  const int nV = JkTtCount(t->tbl_vrtx);
  ASSERT_EQ(VtxTabUpdtShl(t.get(), c.shape, c.shell, nullptr, edge), 0);
  const JsEdge* made = At<JsEdge>(t->tbl_edge, edge);
  // The corner is the cube's own vertex, the far end a new one.
  ASSERT_LT(made->vertices[0], nV);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, made->vertices[0])->pnt.z, 1.0);
  EXPECT_EQ(made->vertices[1], nV);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), nV + 1);
  for (int end = 0; end < 2; ++end) {
    const std::vector<int> edges = Ints(At<JsVertex>(t->tbl_vrtx, made->vertices[end])->edges);
    EXPECT_EQ(edges.back(), edge);
  }
  EXPECT_EQ(VtxTabUpdtShl(nullptr, c.shape, c.shell, nullptr, edge), 1);
  EXPECT_EQ(VtxTabUpdtShl(t.get(), c.shape, c.shell, nullptr, 999), 1);
}

TEST_F(VtxInShl, TheWantedShellWinsAndAVertexsOwnToleranceWidensTheSearch) {
  // Two boxes of one shape whose corners (1, 1, 1) and (1 + 4e-6, ...) lie
  // in different shells, the second made later.
  Builder b(t.get());
  const double box[6] = {0, 2, 0, 2, 0, 2};
  const int s1 = b.Shell(0, box), s2 = b.Shell(0, box);
  AddBoxFaces(b, s1, 0.0, 1.0, {0, 1, 2, 3, 4, 5});
  const double lo = 1 + 4e-6;
  AddBoxFaces(b, s2, lo, 2.0, {0, 1, 2, 3, 4, 5});
  const int a = b.Vertex({1, 1, 1}), c = b.Vertex({lo, lo, lo});
  ASSERT_LT(a, c);
  const JsPoint between{1 + 2e-6, 1 + 2e-6, 1 + 2e-6};
  int v = -2;
  ASSERT_EQ(JkGtVtxInShl(t.get(), &between, 1e-5, b.shape, s2, nullptr, &v), 0);
  EXPECT_EQ(v, c);
  ASSERT_EQ(JkGtVtxInShl(t.get(), &between, 1e-5, b.shape, s1, nullptr, &v), 0);
  EXPECT_EQ(v, a);
  // A's own tolerance 1e-4 reaches 1.25e-4 from feature version 2000 on.
  At<JsVertex>(t->tbl_vrtx, a)->tol = 1e-4;
  const JsPoint off{1 - 1.2e-4, 1, 1};
  struct Case {
    int version, want;
  };
  for (const Case& k : {Case{2000, a}, Case{1999, -1}}) {
    FtrVersion fv(k.version);
    ASSERT_EQ(JkGtVtxInShl(t.get(), &off, 1e-6, b.shape, s1, nullptr, &v), 0);
    EXPECT_EQ(v, k.want) << k.version;
  }
}
