// The vertices of an edge put at the ends of its curve (HealEdgVtxOrdr):
// swapped vertices, vertices off the ends of open and closed edges, the
// short open curve whose end vertex also sits near its start, the edges left
// alone, the refusals and an allocation-failure walk.
#include <gtest/gtest.h>

#include "core/JkMem.h"
#include "repair/HealEdgVtxOrdr.h"
#include "table/TtBuild.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

// Versions below the cached vertex gap: each vertex answers its stored
// tolerance.
constexpr int kNewVtxInShell = 1500;
constexpr int kNewVtxInShape = 1100;

class HealEdgVtxOrdrTest : public TableTest {
 protected:
  int Vertex(JsPoint p, double tol) {
    const int v = AppendVertex(t.get(), p);
    JsVertex* rec = At<JsVertex>(t->tbl_vrtx, v);
    rec->tol = tol;
    rec->shape_indx = 0;
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(int32_t)), 2, 2, 0, &rec->edges), 0);
    return v;
  }
  // An edge over crv from v0 to v1, UN_MODIFIED.
  int Edge(int v0, int v1, JsNurbCurv* crv) {
    const int e = AppendEdge(t.get(), v0, v1, crv, true);
    At<JsEdge>(t->tbl_edge, e)->mod = JK_TT_UN_MODIFIED;
    return e;
  }
  JsEdge* E(int e) { return At<JsEdge>(t->tbl_edge, e); }
  JsVertex* V(int v) { return At<JsVertex>(t->tbl_vrtx, v); }
  int Vertices() { return JkTtCount(t->tbl_vrtx); }
  FtrVersion version{kNewVtxInShell};
};

TEST_F(HealEdgVtxOrdrTest, SwappedVerticesAreSwappedBack) {
  const int a = Vertex({1, 0, 0}, 1e-6), b = Vertex({0, 0, 0}, 1e-6);
  const int e = Edge(a, b, MakeLine3({0, 0, 0}, {1, 0, 0}));
  int changed = -1;
  ASSERT_EQ(HealEdgVtxOrdr(1e-3, t.get(), e, &changed), 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(E(e)->vertices[0], b);
  EXPECT_EQ(E(e)->vertices[1], a);
  EXPECT_EQ(E(e)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Vertices(), 2);
  EXPECT_EQ(V(a)->mod, JK_TT_ADDED);
  EXPECT_EQ(V(b)->mod, JK_TT_ADDED);
  // Once in order, a second run changes nothing.
  ASSERT_EQ(HealEdgVtxOrdr(1e-3, t.get(), e, &changed), 0);
  EXPECT_EQ(changed, 0);
}

TEST_F(HealEdgVtxOrdrTest, VertexOffItsEndIsReplacedByOneAtTheEnd) {
  const int a = Vertex({0.5, 0.5, 0}, 1e-6), b = Vertex({1, 0, 0}, 1e-6);
  const int e = Edge(a, b, MakeLine3({0, 0, 0}, {1, 0, 0}));
  int changed = 0;
  ASSERT_EQ(HealEdgVtxOrdr(1e-3, t.get(), e, &changed), 0);
  EXPECT_EQ(changed, 1);
  ASSERT_EQ(Vertices(), 3);
  const int made = E(e)->vertices[0];
  EXPECT_EQ(made, 2);
  EXPECT_EQ(E(e)->vertices[1], b);
  EXPECT_DOUBLE_EQ(V(made)->pnt.x, 0.0);
  EXPECT_DOUBLE_EQ(V(made)->pnt.y, 0.0);
  EXPECT_EQ(Ints(V(made)->edges), std::vector<int>{e});
  // The dropped vertex had no other edge: it is deleted.
  EXPECT_EQ(V(a)->mod, JK_TT_DELETED);
}

// The end vertex sits at the curve's end within its own tolerance and near
// the start within the start vertex's: it stays at the end, and the start
// slot gets a vertex of its own at the start, never the end vertex again.
TEST_F(HealEdgVtxOrdrTest, ShortOpenEdgeNeverHoldsOneVertexTwice) {
  const int a = Vertex({0.05, 0.5, 0}, 0.01), b = Vertex({0.005, 0, 0}, 0.1);
  const int e = Edge(a, b, MakeLine3({0, 0, 0}, {0.1, 0, 0}));
  int changed = 0;
  ASSERT_EQ(HealEdgVtxOrdr(0.1, t.get(), e, &changed), 0);
  EXPECT_EQ(changed, 1);
  ASSERT_EQ(Vertices(), 3);
  EXPECT_EQ(E(e)->vertices[0], 2);
  EXPECT_EQ(E(e)->vertices[1], b);
  EXPECT_DOUBLE_EQ(V(2)->pnt.x, 0.0);
  EXPECT_EQ(V(a)->mod, JK_TT_DELETED);
}

// The lookup of a vertex at a curve end: below feature version 1200 any live
// vertex of the shape within the tolerance is taken.
TEST_F(HealEdgVtxOrdrTest, OlderDocumentsReuseANearVertexOfTheShape) {
  FtrVersion older{kNewVtxInShape};
  const int a = Vertex({0.5, 0.5, 0}, 1e-6), b = Vertex({1, 0, 0}, 1e-6);
  const int near = Vertex({1e-7, 0, 0}, 1e-6);
  const int e = Edge(a, b, MakeLine3({0, 0, 0}, {1, 0, 0}));
  int changed = 0;
  ASSERT_EQ(HealEdgVtxOrdr(1e-3, t.get(), e, &changed), 0);
  EXPECT_EQ(E(e)->vertices[0], near);
  EXPECT_EQ(Vertices(), 3);
  EXPECT_EQ(Ints(V(near)->edges), std::vector<int>{e});
}

// A closed edge whose two vertices both sit at its closing point keeps the
// closer one in both slots and deletes the other; with both away, one new
// vertex at the midpoint of the curve's ends takes both slots.
TEST_F(HealEdgVtxOrdrTest, ClosedEdgeGetsOneVertex) {
  struct Case {
    JsPoint p0, p1;
    int kept;  // 0, 1, or -1 a new vertex
  } cases[] = {
      {{1 + 1e-4, 0, 0}, {1 + 1e-5, 0, 0}, 1},
      {{1 + 1e-5, 0, 0}, {1 - 1e-4, 0, 0}, 0},
      {{1 + 1e-4, 0, 0}, {1 - 1e-4, 0, 0}, 1},  // a tie goes to the end vertex
      {{0, 1, 0}, {-1, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    Table tab;
    JsApplTopTable* tt = tab.get();
    const int v0 = AppendVertex(tt, c.p0), v1 = AppendVertex(tt, c.p1);
    for (int v : {v0, v1}) {
      JsVertex* r = At<JsVertex>(tt->tbl_vrtx, v);
      r->tol = 1e-3;
      EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(int32_t)), 2, 2, 0, &r->edges), 0);
    }
    const int e = AppendEdge(tt, v0, v1, BareCircle(0, 1), true);
    int changed = 0;
    ASSERT_EQ(HealEdgVtxOrdr(1e-3, tt, e, &changed), 0);
    EXPECT_EQ(changed, 1);
    const JsEdge* er = At<JsEdge>(tt->tbl_edge, e);
    EXPECT_EQ(er->vertices[0], er->vertices[1]);
    if (c.kept >= 0) {
      const int kept = c.kept == 0 ? v0 : v1, other = c.kept == 0 ? v1 : v0;
      EXPECT_EQ(er->vertices[0], kept) << c.p0.x;
      EXPECT_EQ(At<JsVertex>(tt->tbl_vrtx, other)->mod, JK_TT_DELETED);
      EXPECT_EQ(JkTtCount(tt->tbl_vrtx), 2);
    } else {
      ASSERT_EQ(JkTtCount(tt->tbl_vrtx), 3);
      EXPECT_EQ(er->vertices[0], 2);
      const JsVertex* m = At<JsVertex>(tt->tbl_vrtx, 2);
      EXPECT_NEAR(m->pnt.x, 1.0, 1e-12);
      EXPECT_NEAR(m->pnt.y, 0.0, 1e-12);
      EXPECT_EQ(At<JsVertex>(tt->tbl_vrtx, v0)->mod, JK_TT_DELETED);
      EXPECT_EQ(At<JsVertex>(tt->tbl_vrtx, v1)->mod, JK_TT_DELETED);
    }
  }
}

TEST_F(HealEdgVtxOrdrTest, ClosedEdgeWithItsVertexInBothSlotsIsLeft) {
  const int a = Vertex({1, 0, 0}, 1e-6);
  const int e = Edge(a, a, BareCircle(0, 1));
  int changed = -1;
  ASSERT_EQ(HealEdgVtxOrdr(1e-3, t.get(), e, &changed), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(E(e)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(HealEdgVtxOrdrTest, DegenerateDeletedAndBadEdges) {
  const int a = Vertex({1, 0, 0}, 1e-6), b = Vertex({0, 0, 0}, 1e-6);
  const int degen = Edge(a, b, MakeLine3({0, 0, 0}, {1, 0, 0}));
  E(degen)->type = JK_EDG_DEGEN;
  const int gone = Edge(a, b, MakeLine3({0, 0, 0}, {1, 0, 0}));
  E(gone)->mod = JK_TT_DELETED;
  const int bare = Edge(a, b, nullptr);
  int changed = -1;
  for (int e : {degen, gone}) {
    ASSERT_EQ(HealEdgVtxOrdr(1e-3, t.get(), e, &changed), 0);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(E(e)->vertices[0], a);
  }
  EXPECT_EQ(E(degen)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(HealEdgVtxOrdr(1e-3, t.get(), bare, &changed), 1);
  EXPECT_EQ(E(bare)->vertices[0], a);
  EXPECT_EQ(HealEdgVtxOrdr(1e-3, t.get(), 99, &changed), 1);
  EXPECT_EQ(HealEdgVtxOrdr(1e-3, nullptr, degen, &changed), 1);
  EXPECT_EQ(HealEdgVtxOrdr(1e-3, t.get(), degen, nullptr), 1);
  EXPECT_EQ(Vertices(), 2);
}

// Every allocation failing in turn: a failure answers its status with the
// edge's slots holding vertices of the table, and no block leaks.
TEST_F(HealEdgVtxOrdrTest, AllocationFailuresLeaveValidSlots) {
  const long failures = AllocFailureWalk([&](long n) {
    Table tab;
    JsApplTopTable* tt = tab.get();
    const int v0 = AppendVertex(tt, {0.5, 0.5, 0}), v1 = AppendVertex(tt, {1, 0.5, 0});
    for (int v : {v0, v1}) {
      JsVertex* r = At<JsVertex>(tt->tbl_vrtx, v);
      r->tol = 1e-6;
      EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(int32_t)), 2, 2, 0, &r->edges), 0);
    }
    const int e = AppendEdge(tt, v0, v1, MakeLine3({0, 0, 0}, {1, 0, 0}), true);
    int changed = 0;
    JkMemTestFailAt(n);
    const int st = HealEdgVtxOrdr(1e-3, tt, e, &changed);
    JkMemTestFailAt(0);
    const JsEdge* er = At<JsEdge>(tt->tbl_edge, e);
    for (int k = 0; k < 2; ++k) {
      EXPECT_GE(er->vertices[k], 0);
      EXPECT_LT(er->vertices[k], JkTtCount(tt->tbl_vrtx));
    }
    if (st == 0) {
      EXPECT_EQ(changed, 1);
      EXPECT_EQ(JkTtCount(tt->tbl_vrtx), 4);
      EXPECT_NE(er->vertices[0], er->vertices[1]);
    }
    return st;
  });
  EXPECT_GT(failures, 0);
}

}  // namespace
