// The cell boundary walk: the start nodes of a cell, the walk around a cell
// inside the face and one crossed by the boundary, the polygon limit, the
// turn test and bad input.
#include <gtest/gtest.h>

#include <vector>

#include "HoledRep.h"
#include "core/JkGlobals.h"
#include "tess/CellWalk.h"

using namespace tttest;
using namespace tesstest;

namespace {

class CellWalk : public HoledRepTest {
 protected:
  void SetUp() override {
    HoledRepTest::SetUp();
    JgFtrVersion = 2200;
  }
  void TearDown() override {
    if (starts) JkMemFree(&starts);
    HungRepTest::TearDown();
  }
  // The unit cell [0, 1]² with its four grid corners.
  void Square() {
    b.Isolines({0, 1}, {0, 1});
    n00 = b.Node(kNodeGrid, 0, 0);
    n10 = b.Node(kNodeGrid, 1, 0);
    n11 = b.Node(kNodeGrid, 1, 1);
    n01 = b.Node(kNodeGrid, 0, 1);
    b.U(0, {n00, n01});
    b.U(1, {n10, n11});
    b.V(0, {n00, n10});
    b.V(1, {n01, n11});
  }
  std::vector<int> Gather() {
    count = -1;
    EXPECT_EQ(CellStartsGather(face, nullptr, lo, hi, &cap, &count, &starts), 0);
    return std::vector<int>(starts, starts + (count > 0 ? count : 0));
  }
  int n00 = -1, n10 = -1, n11 = -1, n01 = -1;
  const int lo[2] = {0, 0}, hi[2] = {1, 1};
  int cap = 0, count = 0;
  int32_t* starts = nullptr;
};

}  // namespace

TEST_F(CellWalk, CellInsideTheFaceIsItsFourCornersCounterclockwise) {
  Square();
  // Each side's nodes in turn; a node equal to the start just taken is passed
  // over, so the corners come back from the next side.
  EXPECT_EQ(Gather(), (std::vector<int>{n00, n01, n10, n11, n00, n10, n01, n11}));
  EXPECT_EQ(cap, 500);
  for (int n : {n00, n10, n11, n01}) EXPECT_EQ(rep->nodes[n].visit, 0);
  OwnedPoly p;
  ASSERT_EQ(CellBoundaryWalk(&p.p, t.get(), face, n00, 0, lo, hi), 0);
  EXPECT_EQ(PolyNodes(p.p), (std::vector<int>{n00, n10, n11, n01}));
  EXPECT_EQ(p.p.mode, kCellModeV);
  EXPECT_EQ(p.p.orient, 1);
  EXPECT_EQ(p.p.capacity, 500);
  for (int n : {n00, n10, n11, n01}) EXPECT_EQ(rep->nodes[n].visit, 1);
  EXPECT_EQ(p.p.points[2].pnt.x, 1.0);
  EXPECT_EQ(p.p.points[2].node2, n11);
  EXPECT_EQ(p.p.points[2].bnd, -1);
  // A second walk from the lower-right corner (along a u-isoline first) ends
  // at the first node the first walk visited, handing it back (state 0).
  ASSERT_EQ(CellBoundaryWalk(&p.p, t.get(), face, n10, 0, lo, hi), 0);
  EXPECT_EQ(PolyNodes(p.p), (std::vector<int>{n10, n11}));
  EXPECT_EQ(p.p.mode, kCellModeU);
  EXPECT_EQ(rep->nodes[n11].visit, 0);
}

TEST_F(CellWalk, StartsOfGridNodesFollowTheToleranceOfTheVersion) {
  // A grid node 5e-10 below the cell on its left side: within 1e-9, not
  // within 1e-12 (documents below 1900). A node of visit state -2, and one not
  // live, are never starts.
  Square();
  const int below = b.Node(kNodeGrid, 0, -5e-10);
  const int dead = b.Node(kNodeGrid, 0, 0.25);
  const int done = b.Node(kNodeGrid, 0, 0.5);
  rep->nodes[dead].live = 0;
  rep->nodes[done].visit = -2;
  b.U(0, {below, n00, dead, done, n01});
  struct Case {
    int version;
    std::vector<int> want;
  };
  const Case cases[] = {
      {2200, {below, n00, n01, n10, n11, n00, n10, n01, n11}},
      {1800, {n00, n01, n10, n11, n00, n10, n01, n11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    JgFtrVersion = c.version;
    EXPECT_EQ(Gather(), c.want);
  }
}

TEST_F(CellWalk, GridStartGivesWayToACrossingBesideIt) {
  // A crossing node 5e-9 below the upper-right corner, on no side's list as
  // an entering node: it replaces the corner taken last.
  Square();
  const int x = b.Crossing(1, 1 - 5e-9, 6);
  const std::vector<int> got = Gather();
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got.back(), x);
  EXPECT_EQ(rep->nodes[x].visit, 0);
}

TEST_F(CellWalk, CellCrossedByTheBoundaryFollowsIt) {
  // The boundary runs up along u = 0.5 (the face lies to its left): it enters
  // at the bottom at X0 (code 4), passes a polyline point P and leaves at the
  // top at X1 (code 4). The polygon runs along the bottom to X0, up the
  // boundary to X1, and back along the top and the left side.
  b.Isolines({0, 1}, {0, 1});
  n00 = b.Node(kNodeGrid, 0, 0);
  n01 = b.Node(kNodeGrid, 0, 1);
  const int va = b.Vertex(0.5, -0.5, -1, -1), x0 = b.Crossing(0.5, 0, 4), pm = b.Node(kNodeBndPnt, 0.5, 0.5);
  const int x1 = b.Crossing(0.5, 1, 4), vb = b.Vertex(0.5, 1.5, -1, -1);
  const JsXRef2 pe{h.outer, 0};
  const int ba = b.Bnd(pe, va), b0 = b.Bnd(pe, x0), bp = b.Bnd(pe, pm), b1 = b.Bnd(pe, x1), bb = b.Bnd(pe, vb);
  CrossBndPnt(rep->nodes[x0]) = b0;
  CrossBndPnt(rep->nodes[x1]) = b1;
  rep->nodes[pm].prevB = bp;
  rep->nodes[va].nextB = ba;
  HangBndList(t.get(), pe, {ba, b0, bp, b1, bb});
  b.U(0, {n00, n01});
  b.V(0, {n00, x0});
  b.V(1, {n01, x1});
  // Starts: the left side's corners, then the bottom's with X0 (entering);
  // X1 leaves the cell and is no start.
  EXPECT_EQ(Gather(), (std::vector<int>{n00, n01, n00, x0, n01}));
  OwnedPoly p;
  ASSERT_EQ(CellBoundaryWalk(&p.p, t.get(), face, n00, 0, lo, hi), 0);
  EXPECT_EQ(PolyNodes(p.p), (std::vector<int>{n00, x0, pm, x1, n01}));
  EXPECT_EQ(p.p.mode, kCellModeBoundary);
  EXPECT_EQ(rep->bnd[bp].flag, 1);
  // Each point names the boundary point it came through (or the one before).
  EXPECT_EQ(p.p.points[1].bnd, b0);
  EXPECT_EQ(p.p.points[2].bnd, bp);
  EXPECT_EQ(p.p.points[4].bnd, b1);
  // From X0 itself the first run is along the boundary.
  for (int n : {n00, x0, x1, n01}) rep->nodes[n].visit = 0;
  ASSERT_EQ(CellBoundaryWalk(&p.p, t.get(), face, x0, 0, lo, hi), 0);
  EXPECT_EQ(PolyNodes(p.p), (std::vector<int>{x0, pm, x1, n01, n00}));
  EXPECT_EQ(p.p.mode, kCellModeBoundary);
}

TEST_F(CellWalk, LongBoundaryStopsPastTheLimit) {
  // 25000 polyline points inside the cell after X0: the polygon stops at the
  // first growth above 20000 points.
  b.Isolines({0, 1}, {0, 1});
  const int x0 = b.Crossing(0.5, 0, 4);
  const JsXRef2 pe{h.outer, 0};
  std::vector<int> list{b.Bnd(pe, x0)};
  CrossBndPnt(rep->nodes[x0]) = list[0];
  for (int k = 0; k < 25000; ++k) {
    const int n = b.Node(kNodeBndPnt, 0.5, 0.5 * (k + 1) / 25001.0);
    list.push_back(b.Bnd(pe, n));
    rep->nodes[n].prevB = list.back();
  }
  HangBndList(t.get(), pe, list);
  b.V(0, {x0});
  OwnedPoly p;
  ASSERT_EQ(CellBoundaryWalk(&p.p, t.get(), face, x0, 0, lo, hi), 0);
  EXPECT_EQ(p.p.count, 20500);
  EXPECT_EQ(p.p.capacity, 20500);
}

TEST_F(CellWalk, TurnAndOrientation) {
  const JsPreEdgPolyPnt o = Uv(0, 0), x = Uv(1, 0), y = Uv(0, 1), tiny = Uv(1, 5e-13);
  struct Case {
    JsPreEdgPolyPnt p, q, r;
    int want;
  };
  const Case cases[] = {{x, y, o, 1}, {y, x, o, -1}, {x, x, o, 0}, {tiny, x, o, 0}};
  for (const Case& c : cases) EXPECT_EQ(Orient2d(&c.p, &c.q, &c.r), c.want);
  // A vertex whose outgoing list runs on to the left of the polygon's last
  // point: a left turn; the last of its list has no turn.
  b.Isolines({0, 1}, {0, 1});
  const int v = b.Vertex(1, 0, -1, -1), w = b.Vertex(1, 1, -1, -1);
  const JsXRef2 pe{h.outer, 0};
  const int bv = b.Bnd(pe, v), bw = b.Bnd(pe, w);
  rep->nodes[v].nextB = bv;
  rep->nodes[w].nextB = bw;
  HangBndList(t.get(), pe, {bv, bw});
  OwnedPoly p;
  ASSERT_EQ(JkMemAlloc(sizeof(JsCellPnt) * 2, &p.p.points), 0);
  p.p.capacity = 2;
  int turn = 7;
  EXPECT_EQ(BndTurnAtNode(v, rep, t.get(), &p.p, &turn), 1);  // no polygon point yet
  EXPECT_EQ(turn, 0);
  p.p.points[0].pnt = Uv(0, 0);
  p.p.count = 1;
  EXPECT_EQ(BndTurnAtNode(v, rep, t.get(), &p.p, &turn), 0);
  EXPECT_EQ(turn, 1);
  EXPECT_EQ(BndTurnAtNode(w, rep, t.get(), &p.p, &turn), 1);
  EXPECT_EQ(turn, 0);
}

TEST_F(CellWalk, BadInputIsRefused) {
  Square();
  OwnedPoly p;
  const int far[2] = {1, 2};
  EXPECT_EQ(CellBoundaryWalk(&p.p, t.get(), face, n00, 1, lo, hi), 1);
  EXPECT_EQ(CellBoundaryWalk(&p.p, t.get(), face, rep->nNodes, 0, lo, hi), 1);
  EXPECT_EQ(CellBoundaryWalk(&p.p, t.get(), face, n00, 0, lo, far), 1);
  EXPECT_EQ(CellBoundaryWalk(nullptr, t.get(), face, n00, 0, lo, hi), 1);
  EXPECT_EQ(CellStartsGather(face, nullptr, lo, far, &cap, &count, &starts), 1);
  EXPECT_EQ(CellStartsGather(nullptr, nullptr, lo, hi, &cap, &count, &starts), 1);
  // The side chosen has an empty list.
  b.V(0, {});
  EXPECT_EQ(CellBoundaryWalk(&p.p, t.get(), face, n00, 0, lo, hi), 1);
  // A grid node inside the cell starts nothing.
  const int mid = b.Node(kNodeGrid, 0.5, 0.5);
  EXPECT_EQ(CellBoundaryWalk(&p.p, t.get(), face, mid, 0, lo, hi), 0);
  EXPECT_EQ(p.p.count, 0);
}

TEST_F(CellWalk, FaceInsideTheCellIsWalkedAlongItsBoundary) {
  // The face [0, 0.5] x [0, 1] inside the cell [0, 1]²: its loop runs on the
  // cell's left, bottom and top sides and up u = 0.5; its vertices carry the
  // crossing codes of their next neighbours (0/1 right/left, 2/3 up/down
  // along a u-isoline; 4/5 up/down, 6/7 right/left along a v-isoline).
  b.Isolines({0, 1}, {0, 1});
  const int v0 = b.Vertex(0, 0, 0, 6), v1 = b.Vertex(0.5, 0, -1, 4), v2 = b.Vertex(0.5, 1, -1, 7),
            v3 = b.Vertex(0, 1, 3, 5);
  const int vs[4] = {v0, v1, v2, v3};
  int first[4], last[4];
  for (int k = 0; k < 4; ++k) {
    const JsXRef2 pe{h.outer, k};
    first[k] = b.Bnd(pe, vs[k]);
    last[k] = b.Bnd(pe, vs[(k + 1) % 4]);
    HangBndList(t.get(), pe, {first[k], last[k]});
  }
  for (int k = 0; k < 4; ++k) {
    rep->nodes[vs[k]].nextB = first[k];
    rep->nodes[vs[k]].prevB = last[(k + 3) % 4];
  }
  b.U(0, {v0, v3});
  b.V(0, {v0, v1});
  b.V(1, {v3, v2});
  // Boundary nodes are starts unless a walk closed at them (state 2).
  EXPECT_EQ(Gather(), (std::vector<int>{v0, v3, v0, v1, v3, v2}));
  OwnedPoly p;
  ASSERT_EQ(CellBoundaryWalk(&p.p, t.get(), face, v2, 0, lo, hi), 0);
  EXPECT_EQ(PolyNodes(p.p), (std::vector<int>{v2, v3, v0, v1}));
  EXPECT_EQ(p.p.mode, kCellModeBoundary);
  // From the lower-left corner the face's boundary leaves along the bottom.
  for (int v : vs) rep->nodes[v].visit = 0;
  ASSERT_EQ(CellBoundaryWalk(&p.p, t.get(), face, v0, 0, lo, hi), 0);
  EXPECT_EQ(PolyNodes(p.p), (std::vector<int>{v0, v1, v2, v3}));
  EXPECT_EQ(p.p.points[1].bnd, first[1]);
}

TEST_F(CellWalk, GrowthFailuresKeepWhatWasCollected) {
  Square();
  // The start list cannot be made: nothing taken.
  JkMemTestFailAt(1);
  const int st = CellStartsGather(face, nullptr, lo, hi, &cap, &count, &starts);
  JkMemTestFailAt(0);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(starts, nullptr);
  // The polygon cannot grow: the walk fails with nothing collected.
  OwnedPoly p;
  JkMemTestFailAt(1);
  const int walk = CellBoundaryWalk(&p.p, t.get(), face, n00, 0, lo, hi);
  JkMemTestFailAt(0);
  EXPECT_EQ(walk, 1);
  EXPECT_EQ(p.p.count, 0);
  EXPECT_EQ(p.p.points, nullptr);
}

TEST_F(CellWalk, BoundaryTouchingTheBottomSplitsTheCell) {
  // The boundary comes down through the top at X1 (code 5), touches the
  // bottom at the vertex V (its next neighbour above: v-code 4) and leaves
  // through the top at X2 (code 4); the face lies outside the wedge. From
  // the lower-left corner the walk turns up the boundary at V; from X1 it
  // reaches V along the boundary turning right (a negative turn) and goes on
  // along the bottom, through V although the first walk visited it.
  Square();
  const int x1 = b.Crossing(0.9, 1, 5), c = b.Node(kNodeBndPnt, 0.75, 0.5), v = b.Vertex(0.5, 0, -1, 4);
  const int a = b.Node(kNodeBndPnt, 0.25, 0.5), x2 = b.Crossing(0.1, 1, 4);
  const JsXRef2 in{h.outer, 0}, out{h.outer, 1};
  const int bx1 = b.Bnd(in, x1), bc = b.Bnd(in, c), bv0 = b.Bnd(in, v);
  const int bv1 = b.Bnd(out, v), ba = b.Bnd(out, a), bx2 = b.Bnd(out, x2);
  HangBndList(t.get(), in, {bx1, bc, bv0});
  HangBndList(t.get(), out, {bv1, ba, bx2});
  CrossBndPnt(rep->nodes[x1]) = bx1;
  CrossBndPnt(rep->nodes[x2]) = bx2;
  rep->nodes[c].prevB = bc;
  rep->nodes[a].prevB = ba;
  rep->nodes[v].prevB = bv0;
  rep->nodes[v].nextB = bv1;
  b.V(0, {n00, v, n10});
  b.V(1, {n01, x2, x1, n11});
  for (int n : {n00, n10, n11, n01, v}) rep->nodes[n].visit = 0;  // as gathered
  OwnedPoly p;
  ASSERT_EQ(CellBoundaryWalk(&p.p, t.get(), face, n00, 0, lo, hi), 0);
  EXPECT_EQ(PolyNodes(p.p), (std::vector<int>{n00, v, a, x2, n01}));
  EXPECT_EQ(p.p.mode, kCellModeBoundary);
  EXPECT_EQ(rep->nodes[v].visit, 1);
  ASSERT_EQ(CellBoundaryWalk(&p.p, t.get(), face, x1, 0, lo, hi), 0);
  EXPECT_EQ(PolyNodes(p.p), (std::vector<int>{x1, c, v, n10, n11}));
  int turn = 0;
  EXPECT_EQ(BndTurnAtNode(v, rep, t.get(), &p.p, &turn), 0);
  EXPECT_EQ(turn, -1);  // from n11 through V to A: a right turn
  EXPECT_EQ(rep->nodes[v].visit, 1);
}
