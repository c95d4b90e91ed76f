// Loops of a face built from a profile loop tree: the curve items of each
// loop node become edges and pre-edges in a closed chain, from mapped uv
// curves, a curve array or curve records; a failing node takes back its own
// loop and edges, and the loop-only mode stops at the root.
#include <gtest/gtest.h>

#include <vector>

#include "repair/LoopFromPrfAp.h"
#include "table/LoopPolys.h"

using namespace tttest;

namespace {

class LoopFromPrfAp : public TableTest {};

constexpr int kShape = 0;  // the shape the fixture makes first

JsLoop* Lp(JsApplTopTable* tt, int loop) { return At<JsLoop>(tt->tbl_loop, loop); }
JsPreEdge* Pe(JsApplTopTable* tt, int loop, int i) { return At<JsPreEdge>(Lp(tt, loop)->list_uvcv, i); }

// A square of side s at (x, y) in the plane z = 0: its uv sides and their 3D
// images (the plane maps (u, v) to (u, v, 0)), owned here; items index the
// curve array from `first` on.
struct Square {
  std::vector<JsNurbCurv*> uv, c3;
  std::vector<JsPrfApItem> items;
  Square(double x, double y, double s, int first, bool reverseFirst3d = false) {
    const JsPoint2 p[4] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
    for (int k = 0; k < 4; ++k) {
      const JsPoint2 a = p[k], b = p[(k + 1) % 4];
      uv.push_back(MakeLine2(a, b));
      const bool rev = reverseFirst3d && k == 0;
      c3.push_back(rev ? MakeLine3({b.u, b.v, 0}, {a.u, a.v, 0}) : MakeLine3({a.u, a.v, 0}, {b.u, b.v, 0}));
      items.push_back({uv.back(), first + k, -7, -7});
    }
  }
  ~Square() {
    for (JsNurbCurv* c : uv) JkCrvFree(&c);
    for (JsNurbCurv* c : c3) JkCrvFree(&c);
  }
};

JsPrfApNode Node(Square* sq, bool isLoop = true) {
  return {nullptr, nullptr, sq ? 4 : 0, sq ? sq->items.data() : nullptr, isLoop ? 1 : 0, -7};
}

// The pre-edges of a loop following next from 0, at most 10.
std::vector<int> Chain(JsApplTopTable* tt, int loop) {
  std::vector<int> out;
  for (int pe = 0, k = 0; k < 10; ++k) {
    out.push_back(pe);
    pe = Pe(tt, loop, pe)->next;
    if (pe == 0) break;
  }
  return out;
}

TEST_F(LoopFromPrfAp, EveryModeBuildsAClosedChainOfEdges) {
  for (const int mode : {JK_PRFAP_MAP, JK_PRFAP_CURVES, JK_PRFAP_RECORDS}) {
    SCOPED_TRACE(mode);
    Table tab;
    const Polys p = MakePolys(tab.get(), {});
    Square sq(1, 1, 2, 0, mode != JK_PRFAP_MAP);
    JsPrfApNode root = Node(&sq);
    JsPrfApArea area{&root, {}, {p.shell, p.face}, 0};
    std::vector<JsPrfApCrvRec> recs;
    for (JsNurbCurv* c : sq.c3) recs.push_back({{}, c, {}});
    JsNurbSurf* plane = static_cast<JsNurbSurf*>(At<JsLocGeomDat>(tab->list_geom, p.surf)->geom_ent.blk);
    void* curves = mode == JK_PRFAP_MAP      ? static_cast<void*>(plane)
                   : mode == JK_PRFAP_CURVES ? static_cast<void*>(sq.c3.data())
                                             : static_cast<void*>(recs.data());
    const int edges = JkTtCount(tab->tbl_edge);
    int n = 0;
    EXPECT_EQ(JkLoopFromPrfAp(1e-6, tab.get(), kShape, &area, mode, curves, &n), 0);
    EXPECT_EQ(n, 1);
    ASSERT_GE(root.loop, 0);
    EXPECT_EQ(Lp(tab.get(), root.loop)->face_indx, (JsXRef2{p.shell, p.face}));
    EXPECT_EQ(JkTtCount(Lp(tab.get(), root.loop)->list_uvcv), 4);
    EXPECT_EQ(Chain(tab.get(), root.loop), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(JkTtCount(tab->tbl_edge), edges + 4);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(sq.items[k].pe, k);
      EXPECT_EQ(sq.items[k].edge, edges + k);
      EXPECT_EQ(Pe(tab.get(), root.loop, k)->edg_indx, edges + k);
      // The reversed 3D curve of the first side runs against its pre-edge.
      EXPECT_EQ(Pe(tab.get(), root.loop, k)->edge_dir, k == 0 && mode != JK_PRFAP_MAP ? -1 : 1);
    }
  }
}

TEST_F(LoopFromPrfAp, ChildrenAreBuiltAfterTheirParent) {
  const Polys p = MakePolys(t.get(), {});
  Square outer(0, 0, 8, 0), hole(2, 2, 2, 4);
  std::vector<JsNurbCurv*> crvs = outer.c3;
  crvs.insert(crvs.end(), hole.c3.begin(), hole.c3.end());
  JsPrfApNode in = Node(&hole);
  JsPrfApNode top = Node(&outer);
  JsPrfApNode root = Node(nullptr, false);
  root.child1 = &top;
  top.child2 = &in;
  JsPrfApArea area{&root, {}, {p.shell, p.face}, 0};
  int n = 0;
  EXPECT_EQ(JkLoopFromPrfAp(1e-6, t.get(), kShape, &area, JK_PRFAP_CURVES, crvs.data(), &n), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(root.loop, -7);
  EXPECT_EQ(in.loop, top.loop + 1);
  EXPECT_EQ(JkTtCount(Lp(t.get(), in.loop)->list_uvcv), 4);
  EXPECT_EQ(hole.items[0].edge, outer.items[3].edge + 1);
}

TEST_F(LoopFromPrfAp, TheLoopOnlyModeStopsAtTheRoot) {
  const Polys p = MakePolys(t.get(), {});
  Square sq(1, 1, 2, 0);
  JsPrfApNode child = Node(&sq);
  JsPrfApNode root = Node(&sq);
  root.child1 = &child;
  JsPrfApArea area{&root, {}, {p.shell, p.face}, 0};
  const int loops = JkTtCount(t->tbl_loop), edges = JkTtCount(t->tbl_edge);
  int n = 0;
  EXPECT_EQ(JkLoopFromPrfAp(1e-6, t.get(), kShape, &area, JK_PRFAP_LOOPS, sq.c3.data(), &n), 1);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(root.loop, loops);
  EXPECT_EQ(Lp(t.get(), root.loop)->mod, JK_TT_ADDED);
  EXPECT_EQ(JkTtCount(Lp(t.get(), root.loop)->list_uvcv), 0);
  EXPECT_EQ(child.loop, -7);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
}

TEST_F(LoopFromPrfAp, AFailingNodeTakesBackItsOwnWork) {
  // The root's first child builds; the second has a side without a curve.
  const Polys p = MakePolys(t.get(), {});
  Square a(0, 0, 2, 0), b(4, 4, 2, 4), c(8, 8, 2, 8);
  std::vector<JsNurbCurv*> crvs = a.c3;
  crvs.insert(crvs.end(), b.c3.begin(), b.c3.end());
  crvs.insert(crvs.end(), c.c3.begin(), c.c3.end());
  crvs[10] = nullptr;
  JsPrfApNode first = Node(&b), second = Node(&c), root = Node(&a);
  root.child1 = &first;
  root.child2 = &second;
  JsPrfApArea area{&root, {}, {p.shell, p.face}, 0};
  const int loops = JkTtCount(t->tbl_loop), edges = JkTtCount(t->tbl_edge);
  int n = 0;
  EXPECT_EQ(JkLoopFromPrfAp(1e-6, t.get(), kShape, &area, JK_PRFAP_CURVES, crvs.data(), &n), 1);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(root.loop, -1);
  EXPECT_EQ(second.loop, -1);
  EXPECT_EQ(first.loop, loops + 1);
  EXPECT_EQ(Lp(t.get(), loops)->mod, JK_TT_DELETED);
  EXPECT_EQ(Lp(t.get(), loops + 2)->mod, JK_TT_DELETED);
  EXPECT_EQ(Lp(t.get(), first.loop)->mod, JK_TT_ADDED);
  for (const JsPrfApItem& it : a.items) EXPECT_EQ(it.edge, -1);
  for (const JsPrfApItem& it : c.items) EXPECT_EQ(it.pe, -1);
  // The root's four edges and the second child's two are deleted; the
  // first child's four stay.
  ASSERT_EQ(JkTtCount(t->tbl_edge), edges + 10);
  int live = 0;
  for (int e = edges; e < edges + 10; ++e) live += At<JsEdge>(t->tbl_edge, e)->mod != JK_TT_DELETED;
  EXPECT_EQ(live, 4);
}

TEST_F(LoopFromPrfAp, BadInputIsRefused) {
  const Polys p = MakePolys(t.get(), {});
  Square sq(1, 1, 2, 0);
  JsPrfApNode root = Node(&sq);
  JsPrfApArea area{&root, {}, {p.shell, p.face}, 0};
  JsPrfApArea none{nullptr, {}, {p.shell, p.face}, 0};
  int n = 0;
  EXPECT_EQ(JkLoopFromPrfAp(1e-6, nullptr, 0, &area, 1, sq.c3.data(), &n), 1);
  EXPECT_EQ(JkLoopFromPrfAp(1e-6, t.get(), 0, nullptr, 1, sq.c3.data(), &n), 1);
  EXPECT_EQ(JkLoopFromPrfAp(1e-6, t.get(), 0, &none, 1, sq.c3.data(), &n), 1);
  EXPECT_EQ(JkLoopFromPrfAp(1e-6, t.get(), 0, &area, 4, sq.c3.data(), &n), 1);
  EXPECT_EQ(JkLoopFromPrfAp(1e-6, t.get(), 0, &area, 1, sq.c3.data(), nullptr), 1);
  EXPECT_EQ(n, 0);
  // A tree that leads back to its root fails; the root takes back its loop.
  root.child1 = &root;
  const int loops = JkTtCount(t->tbl_loop);
  EXPECT_EQ(JkLoopFromPrfAp(1e-6, t.get(), kShape, &area, 1, sq.c3.data(), &n), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(root.loop, -1);
  EXPECT_EQ(Lp(t.get(), loops)->mod, JK_TT_DELETED);
}

}  // namespace
