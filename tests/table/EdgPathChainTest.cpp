// The minimal edge path between two vertices, edge chains between two edges
// and the edge selections of loop trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "DbLogged.h"
#include "TtBuild.h"
#include "core/JkEsc.h"
#include "core/JkIntSet.h"
#include "query/EdgChainLoop.h"
#include "query/EdgMinPath.h"

namespace {

using namespace tttest;

// An integer set purged when the test ends.
struct IntSet {
  // Must be set up by the constructor before use. Tests pass &s both as a skip set, which is read,
  // and as a blocking set, which the calls add to.
  JsIntSet s{};
  IntSet() { JkIntSetInit(&s); }
  ~IntSet() { JkIntSetPurge(&s); }
  // The tests compare the result with ascending lists, so the order of the keys matters here. The
  // key list is a temporary owned by this function.
  std::vector<int> Values() {
    JsListObj* keys = nullptr;
    EXPECT_EQ(JkIntSetKeyList(&s, &keys), 0);
    std::vector<int> v = Ints(keys);
    JkListDel(&keys);
    return v;
  }
};

// A list deleted when the test ends.
struct List {
  // Starts as null, so a test can tell "no list was made" from "an empty list was made".
  JsListObj* l = nullptr;
  ~List() { JkListDel(&l); }
};

// The vertex of the table at p (-1 when none).
int VtxAt(JsApplTopTable* tt, JsPoint p) {
  for (int i = 0; i < JkTtCount(tt->tbl_vrtx); ++i) {
    const JsPoint q = At<JsVertex>(tt->tbl_vrtx, i)->pnt;
    // Exact comparison is enough because the tests ask for the very coordinates the shapes were
    // built from.
    if (q.x == p.x && q.y == p.y && q.z == p.z) return i;
  }
  return -1;
}

// The edge joining two vertices (-1 when none).
int EdgBtwn(JsApplTopTable* tt, int a, int b) {
  for (int i = 0; i < JkTtCount(tt->tbl_edge); ++i) {
    const JsEdge* e = At<JsEdge>(tt->tbl_edge, i);
    // Matches in either direction, since the builder decides which end of an edge comes first; the
    // first match wins.
    if ((e->vertices[0] == a && e->vertices[1] == b) || (e->vertices[0] == b && e->vertices[1] == a)) return i;
  }
  return -1;
}

// Whether edges run as a chain from vertex from to vertex to.
bool IsChain(JsApplTopTable* tt, const std::vector<int>& edges, int from, int to) {
  // x is the vertex reached so far. An edge may be walked either way: at x = 2 an edge stored as
  // (5, 2) leads on to 5. An edge that does not touch x breaks the chain, and an empty list is a
  // chain only if from equals to.
  int x = from;
  for (int e : edges) {
    const JsEdge* r = At<JsEdge>(tt->tbl_edge, e);
    if (r->vertices[0] == x) {
      x = r->vertices[1];
    } else if (r->vertices[1] == x) {
      x = r->vertices[0];
    } else {
      return false;
    }
  }
  return x == to;
}

// Vertices at points joined by line edges of a shape without faces.
struct Graph {
  // v[i] is the table index of the i-th point and e[k] that of the k-th link, so tests can name
  // vertices and edges by their position in the arguments.
  std::vector<int> v;
  std::vector<int> e;
};

Graph MakeGraph(JsApplTopTable* tt, const std::vector<JsPoint>& pts, const std::vector<std::pair<int, int>>& links) {
  Builder b(tt);
  Graph g;
  for (const JsPoint& p : pts) g.v.push_back(b.Vertex(p));
  for (auto [i, j] : links) {
    // Edge wants a direction argument, but the graph has no loops that would need the result.
    int dir = 1;
    g.e.push_back(b.Edge(g.v[i], g.v[j], &dir));
  }
  return g;
}

// ---- the minimal edge path -------------------------------------------------

using EdgMinPath = TableTest;

// Calls that add no edge: {start, end, escape, status, found}; 99 is no
// vertex of the cube.
TEST_F(EdgMinPath, CallsThatAddNoEdge) {
  MakeCube(t.get());
  const int a = VtxAt(t.get(), {0, 0, 0}), b = VtxAt(t.get(), {1, 1, 1});
  struct Case {
    int start, end, escape, status, found;
  };
  // A vertex is joined to itself with found = 1 and no list. A missing end (-1) is an ordinary
  // "not found" with status 0, while the escape flag and an index outside the table are failures
  // with status 1.
  const Case cases[] = {
      {2, 2, 0, 0, 1}, {-1, 2, 0, 0, 0}, {2, -1, 0, 0, 0}, {a, b, 1, 1, 0}, {0, 99, 0, 1, 0},
  };
  for (const Case& c : cases) {
    List r;
    // Starts as the opposite of the expected answer, so a call that leaves it alone is noticed.
    int found = 1 - c.found;
    JgEscapeFlag = c.escape;
    EXPECT_EQ(JkEdgMinPath(t.get(), c.start, c.end, nullptr, nullptr, &r.l, &found), c.status) << c.start;
    // The flag is global, so it is cleared before the checks and cannot disturb the next case.
    JgEscapeFlag = 0;
    EXPECT_EQ(found, c.found) << c.start;
    EXPECT_EQ(r.l, nullptr) << c.start;
  }
  int found = 1;
  // The list pointer is required here, unlike in JkEdgChainBtwn, which accepts null. found is
  // cleared even though the call fails.
  EXPECT_EQ(JkEdgMinPath(t.get(), 0, 1, nullptr, nullptr, nullptr, &found), 1);
  EXPECT_EQ(found, 0);
}

TEST_F(EdgMinPath, NeighboursAreJoinedByTheirEdge) {
  const Graph g = MakeGraph(t.get(), {{0, 0, 0}, {1, 0, 0}}, {{0, 1}});
  List r;
  int found = 0;
  EXPECT_EQ(JkEdgMinPath(t.get(), g.v[0], g.v[1], nullptr, nullptr, &r.l, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Ints(r.l), std::vector<int>{g.e[0]});
}

TEST_F(EdgMinPath, OppositeCornersOfTheCubeTakeThreeEdges) {
  MakeCube(t.get());
  const int a = VtxAt(t.get(), {0, 0, 0}), b = VtxAt(t.get(), {1, 1, 1});
  List r;
  int found = 0;
  EXPECT_EQ(JkEdgMinPath(t.get(), a, b, nullptr, nullptr, &r.l, &found), 0);
  EXPECT_EQ(found, 1);
  // Several routes of three edges are equally short, so only the length of the path and its
  // connection are checked, not which edges it takes.
  EXPECT_EQ(Ints(r.l).size(), 3u);
  EXPECT_TRUE(IsChain(t.get(), Ints(r.l), a, b));
}

TEST_F(EdgMinPath, TheShorterOfTwoRoutesIsTaken) {
  // 0 -> 1 -> 3 is 2 long, 0 -> 2 -> 3 about 4.5.
  const Graph g = MakeGraph(t.get(), {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {2, 0, 0}}, {{0, 2}, {2, 3}, {0, 1}, {1, 3}});
  List r;
  int found = 0;
  EXPECT_EQ(JkEdgMinPath(t.get(), g.v[0], g.v[3], nullptr, nullptr, &r.l, &found), 0);
  EXPECT_EQ(found, 1);
  // Both routes have two edges, so length decides and not the number of edges. The longer route is
  // listed first, so plain table order would pick the wrong one.
  EXPECT_EQ(Ints(r.l), (std::vector<int>{g.e[2], g.e[3]}));
}

TEST_F(EdgMinPath, AClosedEdgeIsNeverUsed) {
  const Graph g = MakeGraph(t.get(), {{0, 0, 0}, {1, 0, 0}}, {});
  JsEdge e{};
  JkTopTabObjInit(6, 3, &e);
  e.geom_idx = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine3({0, 0, 0}, {1, 0, 0}), 1);
  e.interval[1] = 1.0;
  // Both ends are vertex 0, yet the edge is entered at both vertices below. A search from either
  // side meets it and must pass over it, although its curve reaches the other point.
  e.vertices[0] = e.vertices[1] = g.v[0];
  const int idx = Append<JsEdge>(t->tbl_edge, 6, &e);
  AppendInt(At<JsVertex>(t->tbl_vrtx, g.v[0])->edges, idx);
  AppendInt(At<JsVertex>(t->tbl_vrtx, g.v[1])->edges, idx);
  List r;
  int found = 1;
  EXPECT_EQ(JkEdgMinPath(t.get(), g.v[0], g.v[1], nullptr, nullptr, &r.l, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(r.l, nullptr);
}

TEST_F(EdgMinPath, ABlockedEdgeLeavesNoPath) {
  const Graph g = MakeGraph(t.get(), {{0, 0, 0}, {1, 0, 0}}, {{0, 1}});
  // Edges in this set may not be walked, and the graph has no other route. That is no error:
  // status 0 with found = 0.
  IntSet block;
  ASSERT_EQ(JkIntSetAdd(&block.s, g.e[0]), 0);
  List r;
  int found = 1;
  EXPECT_EQ(JkEdgMinPath(t.get(), g.v[0], g.v[1], nullptr, &block.s, &r.l, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(r.l, nullptr);
}

TEST_F(EdgMinPath, RepeatedCallsWithOneBlockingSetGiveDisjointPaths) {
  MakeCube(t.get());
  const int a = VtxAt(t.get(), {0, 0, 0}), b = VtxAt(t.get(), {1, 1, 1});
  // Lives across both calls: each path found is added to it, so the second search has to go round
  // the first path.
  IntSet block;
  std::set<int> used;
  for (int call = 0; call < 2; ++call) {
    List r;
    int found = 0;
    EXPECT_EQ(JkEdgMinPath(t.get(), a, b, nullptr, &block.s, &r.l, &found), 0);
    ASSERT_EQ(found, 1) << call;
    const std::vector<int> path = Ints(r.l);
    EXPECT_TRUE(IsChain(t.get(), path, a, b));
    // insert reports false for an edge that is already in the set, which would mean that the two
    // paths overlap.
    for (int e : path) EXPECT_TRUE(used.insert(e).second) << e;
  }
  // Exactly the edges of the two paths are blocked, with nothing left over from branches the
  // search tried and dropped.
  EXPECT_EQ(block.Values(), std::vector<int>(used.begin(), used.end()));
}

TEST_F(EdgMinPath, ASkippedEdgeIsWalkedButNotListed) {
  const Graph g = MakeGraph(t.get(), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1}, {1, 2}});
  IntSet skip, block;
  ASSERT_EQ(JkIntSetAdd(&skip.s, g.e[0]), 0);
  List r;
  int found = 0;
  EXPECT_EQ(JkEdgMinPath(t.get(), g.v[0], g.v[2], &skip.s, &block.s, &r.l, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Ints(r.l), std::vector<int>{g.e[1]});
  // Skipping affects only the list handed out: the skipped edge was walked, so it is blocked along
  // with the listed one.
  EXPECT_EQ(block.Values(), (std::vector<int>{g.e[0], g.e[1]}));
}

TEST_F(EdgMinPath, APathIsAppendedFromStartToEndWhicheverSideFindsIt) {
  const Graph g =
      MakeGraph(t.get(), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
  for (bool forward : {true, false}) {
    List r;
    // An entry already in the list must stay in front, which shows that the path is appended and
    // does not replace the content.
    AppendInt(r.l, 99);
    int found = 0;
    const int from = forward ? g.v[0] : g.v[4], to = forward ? g.v[4] : g.v[0];
    EXPECT_EQ(JkEdgMinPath(t.get(), from, to, nullptr, nullptr, &r.l, &found), 0);
    EXPECT_EQ(found, 1);
    const std::vector<int> want = forward ? std::vector<int>{99, g.e[0], g.e[1], g.e[2], g.e[3]}
                                          : std::vector<int>{99, g.e[3], g.e[2], g.e[1], g.e[0]};
    EXPECT_EQ(Ints(r.l), want);
  }
}

// A loop of edges through each end lets a search come back to its own
// origin: the origin stays where its chain ends.
TEST_F(EdgMinPath, ACycleThroughAnOriginDoesNotResettleIt) {
  // Vertices 0, 1, 2 and 5, 6, 7 form two triangles, joined by the links 3, 4 and 5 alone. A
  // triangle is about 3.24 round and the route between them 9 long, so a search can be back at its
  // origin well before the path is complete.
  const Graph g = MakeGraph(
      t.get(), {{0, 0, 0}, {1, 0.5, 0}, {1, -0.5, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}, {2, 0.5, 0}, {2, -0.5, 0}},
      {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 5}});
  for (bool forward : {true, false}) {
    List r;
    int found = 0;
    const int from = forward ? g.v[0] : g.v[5], to = forward ? g.v[5] : g.v[0];
    EXPECT_EQ(JkEdgMinPath(t.get(), from, to, nullptr, nullptr, &r.l, &found), 0);
    EXPECT_EQ(found, 1);
    // No triangle edge may appear: the path is just the three joining links, in the order of
    // travel.
    const std::vector<int> want =
        forward ? std::vector<int>{g.e[3], g.e[4], g.e[5]} : std::vector<int>{g.e[5], g.e[4], g.e[3]};
    EXPECT_EQ(Ints(r.l), want);
  }
}

// ---- edge chains -----------------------------------------------------------

using EdgChainBtwn = TableTest;

TEST_F(EdgChainBtwn, TwoEdgesOfAShellAreJoinedByAChain) {
  MakeCube(t.get());
  const int v000 = VtxAt(t.get(), {0, 0, 0}), v100 = VtxAt(t.get(), {1, 0, 0});
  const int v011 = VtxAt(t.get(), {0, 1, 1}), v111 = VtxAt(t.get(), {1, 1, 1});
  // Opposite edges of the cube, which share no vertex, so at least one edge must lie between them.
  const int a = EdgBtwn(t.get(), v000, v100), b = EdgBtwn(t.get(), v011, v111);
  const JsEdge* ea = At<JsEdge>(t->tbl_edge, a);
  const JsEdge* eb = At<JsEdge>(t->tbl_edge, b);
  List chain;
  int found = 0;
  EXPECT_EQ(JkEdgChainBtwn(t.get(), 0, a, 0, b, nullptr, nullptr, &chain.l, &found), 0);
  EXPECT_EQ(found, 1);
  const std::vector<int> c = Ints(chain.l);
  // The first edge, at least one edge of the path, and the second edge.
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c.front(), a);
  EXPECT_EQ(c.back(), b);
  // The path runs from a's end vertex to b's start vertex.
  EXPECT_TRUE(IsChain(t.get(), std::vector<int>(c.begin() + 1, c.end() - 1), ea->vertices[1], eb->vertices[0]));
}

TEST_F(EdgChainBtwn, EdgesOfOtherShellsGiveOnlyTheFirstEdge) {
  MakeCube(t.get());
  int shape = -1;
  // A separate box from 2 to 3 touches the unit cube nowhere, so no path of edges can exist.
  MakeBox(t.get(), 2, 3, &shape);
  const int a = EdgBtwn(t.get(), VtxAt(t.get(), {0, 0, 0}), VtxAt(t.get(), {1, 0, 0}));
  const int b = EdgBtwn(t.get(), VtxAt(t.get(), {2, 2, 2}), VtxAt(t.get(), {3, 2, 2}));
  ASSERT_GE(b, 0);
  IntSet block;
  List chain;
  int found = 1;
  EXPECT_EQ(JkEdgChainBtwn(t.get(), 0, a, 0, b, nullptr, &block.s, &chain.l, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(Ints(chain.l), std::vector<int>{a});
  // b is not in the chain and is not left blocked. When an escape ends the search, both edges stay
  // in the set.
  EXPECT_EQ(block.Values(), std::vector<int>{a});
}

TEST_F(EdgChainBtwn, RepeatedCallsWithOneBlockingSetShareNoEdge) {
  MakeCube(t.get());
  const int a = EdgBtwn(t.get(), VtxAt(t.get(), {0, 0, 0}), VtxAt(t.get(), {1, 0, 0}));
  const int b = EdgBtwn(t.get(), VtxAt(t.get(), {0, 1, 1}), VtxAt(t.get(), {1, 1, 1}));
  const int c = EdgBtwn(t.get(), VtxAt(t.get(), {0, 0, 0}), VtxAt(t.get(), {0, 1, 0}));
  const int d = EdgBtwn(t.get(), VtxAt(t.get(), {1, 0, 1}), VtxAt(t.get(), {1, 1, 1}));
  IntSet block;
  List first, second;
  int found1 = 0, found2 = 0;
  EXPECT_EQ(JkEdgChainBtwn(t.get(), 0, a, 0, b, nullptr, &block.s, &first.l, &found1), 0);
  EXPECT_EQ(JkEdgChainBtwn(t.get(), 1, c, 1, d, nullptr, &block.s, &second.l, &found2), 0);
  EXPECT_EQ(found1, 1);
  std::set<int> one;
  for (int e : Ints(first.l)) one.insert(e);
  // found2 is not checked: whether the second chain is complete or holds only its first edge, it
  // may not reuse an edge of the first.
  for (int e : Ints(second.l)) EXPECT_EQ(one.count(e), 0u) << e;
}

TEST_F(EdgChainBtwn, ASkippedFirstEdgeIsLeftOutAndANullChainIsThrownAway) {
  MakeCube(t.get());
  const int a = EdgBtwn(t.get(), VtxAt(t.get(), {0, 0, 0}), VtxAt(t.get(), {1, 0, 0}));
  const int b = EdgBtwn(t.get(), VtxAt(t.get(), {1, 0, 0}), VtxAt(t.get(), {1, 1, 0}));
  IntSet skip;
  ASSERT_EQ(JkIntSetAdd(&skip.s, a), 0);
  List chain;
  int found = 0;
  // a ends where b starts or ends: the path between them is empty.
  const JsEdge* eb = At<JsEdge>(t->tbl_edge, b);
  // For the second edge, 0 means that the chain enters at vertices[0] and 1 at vertices[1]. For
  // the first edge it is the reverse: 0 leaves at vertices[1] and 1 at vertices[0]. The choice
  // here makes both name the shared corner (1, 0, 0).
  const int endB = eb->vertices[0] == VtxAt(t.get(), {1, 0, 0}) ? 0 : 1;
  const int endA = At<JsEdge>(t->tbl_edge, a)->vertices[1] == VtxAt(t.get(), {1, 0, 0}) ? 0 : 1;
  EXPECT_EQ(JkEdgChainBtwn(t.get(), endA, a, endB, b, &skip.s, nullptr, &chain.l, &found), 0);
  EXPECT_EQ(found, 1);
  // a is in the skip set and the path adds nothing, so b alone is listed. The chain still counts
  // as found.
  EXPECT_EQ(Ints(chain.l), std::vector<int>{b});
  // Without a chain pointer the call can still be used to ask whether the edges connect.
  EXPECT_EQ(JkEdgChainBtwn(t.get(), endA, a, endB, b, &skip.s, nullptr, nullptr, &found), 0);
  EXPECT_EQ(found, 1);
}

// An escape during the path search fails the call: a list made for it is
// not handed out, and what entered the caller's blocking set stays there.
TEST_F(EdgChainBtwn, AnEscapeFailsAndKeepsTheBlockingSet) {
  MakeCube(t.get());
  const int a = EdgBtwn(t.get(), VtxAt(t.get(), {0, 0, 0}), VtxAt(t.get(), {1, 0, 0}));
  const int b = EdgBtwn(t.get(), VtxAt(t.get(), {0, 1, 1}), VtxAt(t.get(), {1, 1, 1}));
  IntSet block;
  List chain;
  int found = 1;
  // Set only after the cube and its edges have been looked up, and cleared right after the call,
  // so that nothing but the call sees it.
  JgEscapeFlag = 1;
  EXPECT_EQ(JkEdgChainBtwn(t.get(), 0, a, 0, b, nullptr, &block.s, &chain.l, &found), 1);
  JgEscapeFlag = 0;
  EXPECT_EQ(found, 0);
  EXPECT_EQ(chain.l, nullptr);
  // Both edges were blocked before the search began and remain so. They are sorted here because
  // the keys come back in ascending order.
  EXPECT_EQ(block.Values(), (std::vector<int>{std::min(a, b), std::max(a, b)}));
}

TEST_F(EdgChainBtwn, NoSecondEdgeGivesTheFirstAlone) {
  MakeCube(t.get());
  IntSet block;
  List chain;
  int found = 1;
  // With -1 as the second edge there is nothing to search for: status 0, found = 0, and the first
  // edge is listed and blocked.
  EXPECT_EQ(JkEdgChainBtwn(t.get(), 0, 3, 0, -1, nullptr, &block.s, &chain.l, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(Ints(chain.l), std::vector<int>{3});
  EXPECT_EQ(block.Values(), std::vector<int>{3});
}

// ---- edge loops --------------------------------------------------------------

using EdgLoop = TableTest;

// The edges of a loop in pre-edge order.
std::vector<int> LoopEdgs(JsApplTopTable* tt, int loop) {
  std::vector<int> out;
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  // Goes by position in the list, not by the next links, so it gives the stored order even where a
  // test has altered a link.
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) out.push_back(At<JsPreEdge>(lp->list_uvcv, i)->edg_indx);
  return out;
}

// a is taken by value, so the caller's vector is left unchanged.
std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(EdgLoop, ModesOfAHoledFace) {
  const HoledFace h = MakeHoledFace(t.get());
  const std::vector<int> outer = LoopEdgs(t.get(), h.outer), hole = LoopEdgs(t.get(), h.hole);
  List refs;
  AppendRef(refs.l, {h.shell, h.face});
  struct Case {
    int mode;
    std::vector<int> want;
  };
  // On a lone face with a hole, mode 3 gives only the hole and mode 4 only the outer loop. Modes 2
  // and 6 find nothing, as no edge here has a second face. Where both loops are taken, the outer
  // one comes first.
  const Case cases[] = {
      {0, Concat(outer, hole)},
      {1, Concat(outer, hole)},
      {2, {}},
      {3, hole},
      {4, outer},
      {5, Concat(outer, hole)},
      {6, {}},
  };
  for (const Case& c : cases) {
    List out;
    EXPECT_EQ(JkEdgLoop(t.get(), c.mode, refs.l, nullptr, nullptr, &out.l), 0) << c.mode;
    EXPECT_EQ(Ints(out.l), c.want) << c.mode;
    if (c.want.empty()) {
      // An empty selection hands out no list at all, so callers must expect null together with
      // status 0.
      EXPECT_EQ(out.l, nullptr) << c.mode;
    }
  }
}

TEST_F(EdgLoop, TwoAdjacentFacesOfTheCube) {
  const Cube c = MakeCube(t.get());
  const std::vector<int> bottom = LoopEdgs(t.get(), c.loop[0]), front = LoopEdgs(t.get(), c.loop[2]);
  int shared = -1;
  for (int e : bottom)
    for (int f : front)
      if (e == f) shared = e;
  ASSERT_GE(shared, 0);
  List refs;
  AppendRef(refs.l, {c.shell, c.face[0]});
  AppendRef(refs.l, {c.shell, c.face[2]});
  std::vector<int> boundary;
  // The order is part of what is checked: the first face's edges, then the second's, without the
  // shared one.
  for (int e : Concat(bottom, front))
    if (e != shared) boundary.push_back(e);
  struct Case {
    int mode;
    std::vector<int> want;
  };
  // Mode 2 gives the edge used by both listed faces and mode 1 those used by one of them. Mode 5
  // finds nothing, as the cube has no open edge, whereas it took every edge of the lone face. Mode
  // 6 gives the edges whose other face is not listed.
  const Case cases[] = {{1, boundary}, {2, {shared}}, {5, {}}, {6, boundary}};
  for (const Case& k : cases) {
    List out;
    EXPECT_EQ(JkEdgLoop(t.get(), k.mode, refs.l, nullptr, nullptr, &out.l), 0) << k.mode;
    EXPECT_EQ(Ints(out.l), k.want) << k.mode;
  }
}

TEST_F(EdgLoop, ExtraEdgesComeFirstAndExcludedEdgesNever) {
  const HoledFace h = MakeHoledFace(t.get());
  const std::vector<int> outer = LoopEdgs(t.get(), h.outer), hole = LoopEdgs(t.get(), h.hole);
  List refs, extra, excluded, out;
  AppendRef(refs.l, {h.shell, h.face});
  AppendInt(extra.l, hole[1]);
  AppendInt(extra.l, outer[0]);
  AppendInt(excluded.l, outer[0]);
  AppendInt(excluded.l, hole[2]);
  EXPECT_EQ(JkEdgLoop(t.get(), 0, refs.l, extra.l, excluded.l, &out.l), 0);
  // Exclusion beats the extra list, so outer[0] is missing although it was asked for. hole[1]
  // comes first as an extra and is not repeated when its loop is walked; hole[2] is excluded.
  EXPECT_EQ(Ints(out.l), (std::vector<int>{hole[1], outer[1], outer[2], outer[3], hole[0], hole[3]}));
}

TEST_F(EdgLoop, ExtraEdgesAloneAreTakenInAnyMode) {
  MakeHoledFace(t.get());
  List extra, out;
  // Given twice but listed once. With no faces the mode plays no part: mode 3 would otherwise ask
  // for hole edges.
  AppendInt(extra.l, 2);
  AppendInt(extra.l, 2);
  EXPECT_EQ(JkEdgLoop(t.get(), 3, nullptr, extra.l, nullptr, &out.l), 0);
  EXPECT_EQ(Ints(out.l), std::vector<int>{2});
}

TEST_F(EdgLoop, NothingToWalkAndBadModesAndEscapes) {
  const HoledFace h = MakeHoledFace(t.get());
  List refs;
  AppendRef(refs.l, {h.shell, h.face});
  // A non-null start value that is never dereferenced; it only shows that the call resets the
  // output to null.
  JsListObj* out = reinterpret_cast<JsListObj*>(&refs);
  EXPECT_EQ(JkEdgLoop(t.get(), 0, nullptr, nullptr, nullptr, &out), 0);
  EXPECT_EQ(out, nullptr);
  struct Case {
    const char* what;
    JsApplTopTable* tt;
    int mode;
    bool withOut;
    int alert;
  } cases[] = {
      {"mode 7", t.get(), 7, true, kDbErrBadArg},
      {"mode -1", t.get(), -1, true, kDbErrBadArg},
      {"no table", nullptr, 0, true, kDbErrNullArg},
      {"no out", t.get(), 0, false, kDbErrNullArg},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the count below belongs to this call alone: one fault must be
    // logged exactly once.
    JkErrTestClear();
    out = reinterpret_cast<JsListObj*>(&refs);
    EXPECT_EQ(JkEdgLoop(c.tt, c.mode, refs.l, nullptr, nullptr, c.withOut ? &out : nullptr), 1) << c.what;
    EXPECT_EQ(DbLoggedCount(c.alert), 1) << c.what;
    if (c.withOut) {
      EXPECT_EQ(out, nullptr) << c.what;
    }
  }
  // The user's interrupt is not a fault: 1 and nothing logged.
  JkErrTestClear();
  JgEscapeFlag = 1;
  EXPECT_EQ(JkEdgLoop(t.get(), 0, refs.l, nullptr, nullptr, &out), 1);
  JgEscapeFlag = 0;
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(EdgLoop, ACyclicLoopTreeFails) {
  const HoledFace h = MakeHoledFace(t.get());
  // The hole now leads back to the outer loop. The walk has to notice the repetition and fail, as
  // it would otherwise never end.
  At<JsLoop>(t->tbl_loop, h.hole)->lp_nxt = h.outer;
  List refs, out;
  AppendRef(refs.l, {h.shell, h.face});
  JkErrTestClear();
  EXPECT_EQ(JkEdgLoop(t.get(), 0, refs.l, nullptr, nullptr, &out.l), 1);
  EXPECT_EQ(out.l, nullptr);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

TEST_F(EdgLoop, APreEdgeChainMissingItsStartFails) {
  const HoledFace h = MakeHoledFace(t.get());
  // The last pre-edge now leads to 1 instead of 0, so the chain runs 0, 1, 2, 3, 1 and never gets
  // back to its start.
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.outer)->list_uvcv, 3)->next = 1;
  IntSet seen;
  List result;
  ASSERT_EQ(JkListMk(2, 4, 10, 10, 0, &result.l), 0);
  EXPECT_EQ(JkLoopTreeGetEdgs(t.get(), 4, h.outer, nullptr, &seen.s, result.l), 1);
  // A loop index of -1 is an empty tree and therefore succeeds with nothing to add.
  EXPECT_EQ(JkLoopTreeGetEdgs(t.get(), 0, -1, nullptr, &seen.s, result.l), 0);
}

TEST_F(EdgLoop, AnotherUseOnTheFaceSetIsFound) {
  const Cube c = MakeCube(t.get());
  IntSet faces;
  ASSERT_EQ(JkIntSetAdd(&faces.s, c.face[2]), 0);
  const std::vector<int> front = LoopEdgs(t.get(), c.loop[2]);
  int hits = 0;
  for (int p = 0; p < 4; ++p) {
    int on = -1;
    EXPECT_EQ(JkPEdgOnFcSet(t.get(), c.loop[0], p, &faces.s, &on), 0);
    // on is 0 or 1, so the sum counts the bottom edges that are also used by the front face; two
    // neighbouring faces of a cube share one.
    hits += on;
  }
  EXPECT_EQ(hits, 1);
  int on = -1;
  // The pre-edge's own face is in the set, but only a different use of the edge counts, and that
  // one lies on a face outside the set.
  EXPECT_EQ(JkPEdgOnFcSet(t.get(), c.loop[2], 0, &faces.s, &on), 0);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(JkPEdgOnFcSet(t.get(), c.loop[2], 9, &faces.s, &on), 1);
}

}  // namespace
