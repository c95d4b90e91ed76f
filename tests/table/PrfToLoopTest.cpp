// Profiles made into oriented loops, the shared edge maker, and the loop
// trees of trim boundaries, also through the unique trimmed-face maker.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TtBuild.h"
#include "edit/PrfToLoop.h"
#include "edit/SrfToFace.h"
#include "edit/TrmFaceUnq.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "query/LoopArea.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

// Curves of profiles, owned here; nodes hold shallow copies of them.
struct Curves {
  std::vector<JsNurbCurv*> own;
  ~Curves() { Free(); }
  void Free() {
    for (JsNurbCurv*& c : own) JkCrvFree(&c);
    own.clear();
  }
  // The polygon through pts in order and back to the first; with backwards
  // each side is drawn from its end to its start.
  std::vector<JsNurbCurv> Polygon(std::vector<JsPoint2> pts, bool backwards = false) {
    std::vector<JsNurbCurv> out;
    for (size_t i = 0; i < pts.size(); ++i) {
      JsPoint2 a = pts[i], b = pts[(i + 1) % pts.size()];
      if (backwards) std::swap(a, b);
      own.push_back(MakeLine2(a, b));
      out.push_back(*own.back());
    }
    return out;
  }
  std::vector<JsNurbCurv> Square(double lo, double hi, bool ccw = true) {
    std::vector<JsPoint2> p{{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    if (!ccw) std::reverse(p.begin(), p.end());
    return Polygon(p);
  }
  std::vector<JsNurbCurv> Circle(double cx, double cy, double r) {
    const double d[3] = {cx, cy, r};
    JsNurbCurv* c = nullptr;
    EXPECT_EQ(JkNrbMkCrv(22, 2, d, 0.0, &c), 0);
    own.push_back(c);
    return {*c};
  }
};

class PrfToLoop : public PlaneShellTest {
 protected:
  void SetUp() override {
    MakeShell(10, 10);
    ASSERT_EQ(JkSrfToFace(t.get(), shell, srf, -1, 0, 0, &face), 0);
  }
  void TearDown() override {
    c.Free();
    PlaneShellTest::TearDown();
  }
  JsLoop* Loop(int l) { return At<JsLoop>(t->tbl_loop, l); }
  JsPreEdge* PEdge(int l, int i) { return At<JsPreEdge>(Loop(l)->list_uvcv, i); }
  double Area(int l) {
    double a = 0.0;
    EXPECT_EQ(JkLoopUvArea(t.get(), l, &a), 0);
    return a;
  }
  int Make(std::vector<JsNurbCurv>& crvs, int depth, int* loop) {
    node = {static_cast<int32_t>(crvs.size()), -1, -1, crvs.data()};
    const JsXRef2 ref{shell, face};
    return JkPrfToLoop(JgTolPoint, t.get(), shape, &ref, srf, &node, depth, loop);
  }
  // Every edge and vertex of the table DELETED.
  void ExpectNothingLive() {
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_DELETED) << e;
    for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, v)->mod, JK_TT_DELETED) << v;
    for (int l = 0; l < JkTtCount(t->tbl_loop); ++l) EXPECT_EQ(Loop(l)->mod, JK_TT_DELETED) << l;
  }
  int face = -1;
  JsTrmBndNode node{};
  Curves c;
};

TEST_F(PrfToLoop, OneClosedCurveIsOneEdgeOnOneVertex) {
  auto crvs = c.Circle(5, 5, 2);
  int lp = 7;
  ASSERT_EQ(Make(crvs, 0, &lp), 0);
  EXPECT_EQ(Face(face)->lp_indx, lp);
  ASSERT_EQ(JkTtCount(Loop(lp)->list_uvcv), 1);
  EXPECT_EQ(PEdge(lp, 0)->next, 0);
  JsEdge* e = At<JsEdge>(t->tbl_edge, PEdge(lp, 0)->edg_indx);
  EXPECT_EQ(e->vertices[0], e->vertices[1]);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 1);
  EXPECT_GT(Area(lp), 0.0);
}

TEST_F(PrfToLoop, SidesDrawnBackwardsRunAgainstTheLoop) {
  auto crvs = c.Polygon({{1, 1}, {4, 1}, {4, 4}, {1, 4}}, true);
  node = {4, -1, -1, crvs.data()};
  std::vector<int> dirs(4, 1);
  ASSERT_EQ(PrfLpCrvDirs(&node, dirs.data()), 0);
  EXPECT_EQ(dirs, (std::vector<int>{-1, -1, -1, -1}));
  int lp = -1;
  ASSERT_EQ(Make(crvs, 0, &lp), 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(PEdge(lp, i)->loop_dir, -1) << i;
    EXPECT_EQ(PEdge(lp, i)->next, (i + 1) % 4) << i;
  }
  EXPECT_GT(Area(lp), 0.0);
  // Consecutive sides share their vertex: four corners, four edges.
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 4);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 4);
  for (int i = 0; i < 4; ++i) {
    JsEdge* e = At<JsEdge>(t->tbl_edge, PEdge(lp, i)->edg_indx);
    JsEdge* n = At<JsEdge>(t->tbl_edge, PEdge(lp, (i + 1) % 4)->edg_indx);
    // Drawn backwards, each edge ends where the loop enters it.
    EXPECT_EQ(e->vertices[0], n->vertices[1]) << i;
    EXPECT_EQ(e->exact, 1);
    EXPECT_EQ(e->type, JK_EDG_STD);
  }
}

// Orientation follows the depth: a clockwise square is reversed at depth 0
// and kept at depth 1; a counter-clockwise one the other way round.
TEST_F(PrfToLoop, OrientationAlternatesWithDepth) {
  struct Case {
    bool ccw;
    int depth;
    int loopDir;
    bool positive;
  };
  const Case cases[] = {
      {false, 0, -1, true}, {false, 1, 1, false}, {true, 0, 1, true}, {true, 1, -1, false}, {false, 2, -1, true}};
  for (const Case& k : cases) {
    auto crvs = c.Square(1, 3, k.ccw);
    int lp = -1;
    ASSERT_EQ(Make(crvs, k.depth, &lp), 0) << k.depth;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PEdge(lp, i)->loop_dir, k.loopDir) << k.ccw << k.depth;
    EXPECT_EQ(Area(lp) > 0.0, k.positive) << k.ccw << k.depth;
  }
}

// More sides than the pre-edge and vertex lists first hold: records are
// fetched again after every append.
TEST_F(PrfToLoop, ManySidesGrowTheLists) {
  std::vector<JsPoint2> pts;
  for (int i = 0; i < 24; ++i) {
    const double a = 2.0 * 3.14159265358979 * i / 24;
    pts.push_back({5 + 4 * std::cos(a), 5 + 4 * std::sin(a)});
  }
  auto crvs = c.Polygon(pts);
  int lp = -1;
  ASSERT_EQ(Make(crvs, 0, &lp), 0);
  ASSERT_EQ(JkTtCount(Loop(lp)->list_uvcv), 24);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 24);
  for (int i = 0; i < 24; ++i) {
    JsEdge* e = At<JsEdge>(t->tbl_edge, PEdge(lp, i)->edg_indx);
    ASSERT_EQ(JkTtCount(e->list_img), 1);
    JsXRef2 img{};
    ASSERT_EQ(JkListGet(e->list_img, 0, &img), 0);
    EXPECT_EQ(img, (JsXRef2{lp, i}));
  }
}

// A side shorter than the point tolerance becomes a segment between its
// surface points, collapsed to a point and so degenerate, and its ends
// merge into one vertex.
TEST_F(PrfToLoop, TinySideIsASegmentAndItsEndsMerge) {
  auto crvs = c.Polygon({{1, 1}, {4, 1}, {4, 4}, {4, 4 + 1e-7}, {1, 4}});
  int lp = -1;
  ASSERT_EQ(Make(crvs, 0, &lp), 0);
  JsEdge* tiny = At<JsEdge>(t->tbl_edge, PEdge(lp, 2)->edg_indx);
  EXPECT_EQ(tiny->vertices[0], tiny->vertices[1]);
  EXPECT_EQ(tiny->type, JK_EDG_DEGEN);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, PEdge(lp, 1)->edg_indx)->type, JK_EDG_STD);
  int live = 0;
  for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) live += At<JsVertex>(t->tbl_vrtx, v)->mod != JK_TT_DELETED;
  EXPECT_EQ(live, 4);
}

TEST_F(PrfToLoop, EdgeOnAClosedCurveClosesOnlyOverItsWholeRange) {
  const double d[3] = {0, 0, 1};
  JsNurbCurv* circ = nullptr;
  ASSERT_EQ(JkNrbMkCrv(22, 2, d, 0.0, &circ), 0);
  std::unique_ptr<JsNurbCurv, void (*)(JsNurbCurv*)> hold(circ, [](JsNurbCurv* p) { JkCrvFree(&p); });
  int s = -1, e = -1, edge = -1;
  ASSERT_EQ(JkEdgMkUnique(t.get(), circ, shape, &s, &e, &edge), 0);
  EXPECT_EQ(s, e);
  const double t0 = circ->kv.t0, t1 = circ->kv.t1;
  circ->kv.t1 = t0 + 0.5 * (t1 - t0);
  s = e = -1;
  ASSERT_EQ(JkEdgMkUnique(t.get(), circ, shape, &s, &e, &edge), 0);
  circ->kv.t1 = t1;
  EXPECT_NE(s, e);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->vertices[0], s);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->vertices[1], e);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 3);
}

// A side along the apex of a cone: its image, which the geometry layer
// neither flags nor evaluates, is a degenerate edge.
TEST_F(PrfToLoop, SideAlongTheApexIsDegenerate) {
  JkSrfFree(&srf);
  srf = MakeConeSrf();
  const double u0 = srf->uk.t0, u1 = srf->uk.t1, v0 = srf->vk.t0, v1 = srf->vk.t1;
  auto crvs = c.Polygon({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
  int lp = -1;
  ASSERT_EQ(Make(crvs, 0, &lp), 0);
  const int type[4] = {JK_EDG_STD, JK_EDG_STD, JK_EDG_DEGEN, JK_EDG_STD};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, PEdge(lp, i)->edg_indx)->type, type[i]);
  }
  // The apex side's two ends are merged into one vertex.
  const JsEdge* apex = At<JsEdge>(t->tbl_edge, PEdge(lp, 2)->edg_indx);
  EXPECT_EQ(apex->vertices[0], apex->vertices[1]);
}

TEST_F(PrfToLoop, BadProfilesMakeNothing) {
  std::vector<JsNurbCurv> none;
  int lp = 3;
  EXPECT_EQ(Make(none, 0, &lp), 1);
  EXPECT_EQ(lp, -1);
  EXPECT_EQ(JkTtCount(t->tbl_loop), 0);
  // A deleted face refuses the loop, which goes again.
  auto crvs = c.Square(1, 3);
  Face(face)->mod = JK_TT_DELETED;
  EXPECT_EQ(Make(crvs, 0, &lp), 1);
  EXPECT_EQ(lp, -1);
  ExpectNothingLive();
}

// The trim tree: node 0 the outer square, nodes 1 and 2 its holes, node 3
// an island in hole 2.
struct Tree {
  std::vector<JsNurbCurv> sq[4];
  JsTrmBndNode nodes[4];
  explicit Tree(Curves& c) {
    sq[0] = c.Square(0, 10);
    sq[1] = c.Square(1, 3);
    sq[2] = c.Square(4, 9);
    sq[3] = c.Square(5, 8);
    nodes[0] = {4, -1, 1, sq[0].data()};
    nodes[1] = {4, 2, -1, sq[1].data()};
    nodes[2] = {4, -1, 3, sq[2].data()};
    nodes[3] = {4, -1, -1, sq[3].data()};
  }
};

TEST_F(PrfToLoop, TrimTreeAlternatesByLevel) {
  Tree tr(c);
  srf->trim = tr.nodes;
  srf->ntrim = 4;
  const JsXRef2 ref{shell, face};
  int root = -1;
  ASSERT_EQ(JkSrfBndToLoop(JgTolPoint, t.get(), shape, &ref, srf, tr.nodes, 0, 0, &root), 0);
  EXPECT_EQ(Face(face)->lp_indx, root);
  const int h1 = Loop(root)->lp_in;
  ASSERT_GE(h1, 0);
  const int h2 = Loop(h1)->lp_nxt;
  ASSERT_GE(h2, 0);
  const int isl = Loop(h2)->lp_in;
  ASSERT_GE(isl, 0);
  EXPECT_EQ(Loop(root)->lp_nxt, -1);
  EXPECT_EQ(Loop(h1)->lp_in, -1);
  EXPECT_EQ(Loop(h2)->lp_nxt, -1);
  EXPECT_EQ((std::pair{Loop(isl)->lp_in, Loop(isl)->lp_nxt}), (std::pair{-1, -1}));
  EXPECT_GT(Area(root), 0.0);
  EXPECT_LT(Area(h1), 0.0);
  EXPECT_LT(Area(h2), 0.0);
  EXPECT_GT(Area(isl), 0.0);
  for (int l : {root, h1, h2, isl}) EXPECT_EQ(Loop(l)->face_indx, ref) << l;
}

// A link back to a node already reached, a link out of range and a node
// without curves: 1, with every loop, edge and vertex made deleted and the
// face without a first loop again.
TEST_F(PrfToLoop, BrokenTreesLeaveNothing) {
  struct Case {
    int node1Next, node2Inner, node3Count;
  };
  const Case cases[] = {{1, -1, 4}, {-1, 1, 4}, {-1, 9, 4}, {-1, 3, 0}};
  for (const Case& k : cases) {
    Tree tr(c);
    tr.nodes[1].next = k.node1Next == 1 ? 1 : 2;
    tr.nodes[2].inner = k.node2Inner;
    tr.nodes[3].ncrv = k.node3Count;
    srf->trim = tr.nodes;
    srf->ntrim = 4;
    const JsXRef2 ref{shell, face};
    int root = 5;
    EXPECT_EQ(JkSrfBndToLoop(JgTolPoint, t.get(), shape, &ref, srf, tr.nodes, 0, 0, &root), 1);
    EXPECT_EQ(root, -1);
    EXPECT_EQ(Face(face)->lp_indx, -1);
    ExpectNothingLive();
  }
}

// The unique trimmed-face maker gives a trimmed surface its loop tree.
TEST_F(PrfToLoop, TrimmedFaceGetsItsLoopTree) {
  Tree tr(c);
  srf->trim = tr.nodes;
  srf->ntrim = 4;
  int made = -1;
  ASSERT_EQ(TrmFaceMkUnique(JgTolPoint, t.get(), shell, srf, &made), 0);
  ASSERT_EQ(made, 1);
  const int root = Face(made)->lp_indx;
  ASSERT_GE(root, 0);
  EXPECT_EQ(Loop(root)->face_indx, (JsXRef2{shell, made}));
  EXPECT_GT(Area(root), 0.0);
  EXPECT_LT(Area(Loop(root)->lp_in), 0.0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 16);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 16);
}

}  // namespace
