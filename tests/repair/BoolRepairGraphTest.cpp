// The cut-edge graph repair after a Boolean operation: loose ends of cut
// edges on one face are joined through the face that runs through both
// vertices, and that face's pre-edges are relinked at the merged vertex.
#include "repair/BoolRepairGraph.h"

#include "core/JkMem.h"
#include "isect/IsectFixture.h"

using namespace tttest;
using isecttest::LineCutEdge;
using isecttest::UvLinePre;

namespace {

// Two squares of one shell (face 0 [0, 1]^2, face 1 [1, 2] x [0, 1]) and an
// intersection table whose cut edges lie on face 1. The vertex (0, 0) of
// face 0 is v00, (1, 1) is v11 and (1, 0) is v10; face 0's pre-edges run
// 0: v00 -> v10, 1: v10 -> v11, 2: v11 -> (0, 1), 3: (0, 1) -> v00.
struct Graph {
  JsApplTopTable* tt;
  TwoSquares sq;
  JsShapeIsectTable it{};
  JsListObj* out = nullptr;
  int v00 = -1, v10 = -1, v11 = -1;

  explicit Graph(JsApplTopTable* table) : tt(table), sq(MakeTwoSquares(table)) {
    EXPECT_EQ(IsectTabInit(&it), 0);
    EXPECT_EQ(JkListMk(3, static_cast<int>(sizeof(JsXRef2)), 4, 4, 0, &out), 0);
    v00 = StartVtx(0);
    v10 = StartVtx(1);
    v11 = StartVtx(2);
  }
  ~Graph() {
    IsectTabDelete(&it);
    JkListDel(&out);
  }
  JsPreEdge* Pe(int k) const { return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, sq.loop[0])->list_uvcv, k); }
  int StartVtx(int k) const {
    const JsPreEdge* pe = Pe(k);
    return At<JsEdge>(tt->tbl_edge, pe->edg_indx)->vertices[pe->edge_dir > 0 ? 0 : 1];
  }
  JsXRef2 Face(int k) const { return {sq.shell, sq.face[k]}; }
  // A cut edge from a to b (plane z = 0) with a pre-image on each face given,
  // vertices {va, vb} and joins {ja, jb}; its index.
  int Cut(JsPoint2 a, JsPoint2 b, int va, int vb, int ja, int jb, std::initializer_list<JsXRef2> faces) {
    YeShapeIsectWrapper w(&it);
    const int idx = w.cutEdges().size();
    JsCutEdge e = LineCutEdge(a, b);
    std::vector<JsCutPreImg> pres;
    for (const JsXRef2& f : faces) pres.push_back(UvLinePre(a, b, f));
    if (pres.size() == 1)
      w.AddIsect(e, pres[0]);
    else
      w.AddIsect(e, pres[0], pres[1]);
    JsCutEdge& ce = w.CutEdgeAt(idx);
    ce.vtx_indx[0] = va;
    ce.vtx_indx[1] = vb;
    ce.join_edge[0] = ja;
    ce.join_edge[1] = jb;
    return idx;
  }
  JsCutEdge& CutAt(int i) { return YeShapeIsectWrapper(&it).CutEdgeAt(i); }
  int Mod(int v) const { return At<JsVertex>(tt->tbl_vrtx, v)->mod; }
  JsXRef2 Out(int k) const { return *At<JsXRef2>(out, k); }
  // Cut edge 0 ends at v00 at (0.5, 0.5), cut edge 1 starts at v11 at p;
  // the other ends are joined.
  void TwoEnds(JsPoint2 p, JsXRef2 face0, JsXRef2 face1) {
    Cut({0.5, -0.5}, {0.5, 0.5}, -1, v00, 1, -1, {face0});
    Cut(p, {2.0, 2.0}, v11, -1, -1, 0, {face1});
  }
  // Face 0 is as it was made and no join was recorded.
  void ExpectUnchanged() const {
    EXPECT_EQ(JkTtCount(out), 0);
    EXPECT_EQ(Mod(v11), JK_TT_UN_MODIFIED);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(Pe(k)->next, (k + 1) % 4) << k;
      EXPECT_EQ(Pe(k)->mod, JK_TT_UN_MODIFIED) << k;
    }
  }
  // v11 merged into v00 and face 0's loop relinked into two rings there.
  void ExpectJoined() {
    ASSERT_EQ(JkTtCount(out), 1);
    EXPECT_EQ(Out(0), Face(0));
    EXPECT_EQ(Mod(v11), JK_TT_DELETED);
    EXPECT_EQ(Pe(3)->next, 2);
    EXPECT_EQ(Pe(1)->next, 0);
    EXPECT_EQ(Pe(3)->mod, JK_TT_MODIFIED);
    EXPECT_EQ(Pe(1)->mod, JK_TT_MODIFIED);
    EXPECT_EQ(Pe(0)->next, 1);
    EXPECT_EQ(Pe(2)->next, 3);
  }
};

// An intersection table of two short cut edges on face, far from any
// vertex's point, whose loose ends (cut edge 0's start at va, cut edge 1's
// end at vb) lie 0.01 apart; va == vb makes one cut edge loose at both ends.
struct LooseTab {
  JsShapeIsectTable it{};
  JsListObj* out = nullptr;
  LooseTab(int va, int vb, JsXRef2 face) {
    EXPECT_EQ(IsectTabInit(&it), 0);
    EXPECT_EQ(JkListMk(3, static_cast<int>(sizeof(JsXRef2)), 4, 4, 0, &out), 0);
    YeShapeIsectWrapper w(&it);
    const int n = va == vb ? 1 : 2;
    for (int k = 0; k < n; ++k) {
      JsCutEdge e = LineCutEdge({5, 5}, {5, 5.01});
      JsCutPreImg p = UvLinePre({5, 5}, {5, 5.01}, face);
      w.AddIsect(e, p);
      JsCutEdge& ce = w.CutEdgeAt(k);
      ce.vtx_indx[0] = ce.vtx_indx[1] = k == 0 ? va : vb;
      if (n == 2) {
        ce.join_edge[0] = k == 0 ? -1 : 1;
        ce.join_edge[1] = k == 0 ? 0 : -1;
      }
    }
  }
  ~LooseTab() {
    IsectTabDelete(&it);
    JkListDel(&out);
  }
};

}  // namespace

class BoolRepairGraphTest : public TableTest {};

TEST_F(BoolRepairGraphTest, LooseEndsCloserThanTheToleranceAreJoined) {
  struct Case {
    double v;  // the second end's y; the first end lies at y 0.5
    double tol;
    bool joined;
  };
  // 0.25 apart: joined only when strictly closer than tol.
  const Case cases[] = {{0.75, 0.3, true}, {0.75, 0.25, false}, {0.75, 0.2, false}, {0.5, 1e-9, true}};
  for (const Case& c : cases) {
    Table tab;
    Graph g(tab.get());
    g.TwoEnds({0.5, c.v}, g.Face(1), g.Face(1));
    ASSERT_EQ(BoolRepairGraph(tab.get(), c.tol, &g.it, g.out), 0);
    if (c.joined) {
      g.ExpectJoined();
      EXPECT_EQ(g.CutAt(1).vtx_indx[0], g.v00);
    } else {
      g.ExpectUnchanged();
      EXPECT_EQ(g.CutAt(1).vtx_indx[0], g.v11);
    }
    EXPECT_EQ(g.CutAt(0).vtx_indx[1], g.v00);
  }
}

TEST_F(BoolRepairGraphTest, EndsWithoutAFreeEndOnOneFaceStayApart) {
  // Different faces; ends joined to other cut edges; pre-images joined at
  // the loose ends; a closed cut edge.
  for (int variant = 0; variant < 4; ++variant) {
    Table tab;
    Graph g(tab.get());
    if (variant == 0) {
      g.TwoEnds({0.5, 0.5}, g.Face(1), JsXRef2{g.sq.shell, 7});
    } else if (variant == 1) {
      g.TwoEnds({0.5, 0.5}, g.Face(1), g.Face(1));
      g.CutAt(0).join_edge[1] = 1;
      g.CutAt(1).join_edge[0] = 0;
    } else if (variant == 2) {
      g.TwoEnds({0.5, 0.5}, g.Face(1), g.Face(1));
      YeShapeIsectWrapper w(&g.it);
      w.CutPreEdge(0, 0).join_preimg[1] = 1;
      w.CutPreEdge(1, 0).join_preimg[0] = 0;
    } else {
      g.Cut({0.5, 0.5}, {0.5, 0.52}, g.v00, g.v00, 0, 0, {g.Face(1)});
    }
    ASSERT_EQ(BoolRepairGraph(tab.get(), 0.1, &g.it, g.out), 0) << variant;
    g.ExpectUnchanged();
  }
}

TEST_F(BoolRepairGraphTest, ACutEdgeJoinedToItselfWithTwoVerticesHasTwoLooseEnds) {
  struct Case {
    int version;
    bool joined;  // from 1900 the other pre-image's face (face 0) is passed over
  };
  for (const Case c : {Case{1800, true}, Case{1900, false}}) {
    FtrVersion fv(c.version);
    Table tab;
    Graph g(tab.get());
    g.Cut({0.5, 0.5}, {0.5, 0.52}, g.v00, g.v11, 0, 0, {g.Face(1), g.Face(0)});
    ASSERT_EQ(BoolRepairGraph(tab.get(), 0.1, &g.it, g.out), 0) << c.version;
    if (c.joined) {
      g.ExpectJoined();
      EXPECT_EQ(g.CutAt(0).vtx_indx[1], g.v00);
    } else {
      g.ExpectUnchanged();
    }
  }
}

TEST_F(BoolRepairGraphTest, AnEndTakesPartInOneJoinOnly) {
  Graph g(t.get());
  g.TwoEnds({0.5, 0.5}, g.Face(1), g.Face(1));
  g.Cut({0.5, 0.5}, {3.0, 3.0}, g.v10, -1, -1, 0, {g.Face(1)});
  ASSERT_EQ(BoolRepairGraph(t.get(), 0.1, &g.it, g.out), 0);
  g.ExpectJoined();
  EXPECT_EQ(g.Mod(g.v10), JK_TT_UN_MODIFIED);
  EXPECT_EQ(g.CutAt(2).vtx_indx[0], g.v10);
}

TEST_F(BoolRepairGraphTest, ADegenerateEdgeAtAVertexBlocksTheJoin) {
  Graph g(t.get());
  g.TwoEnds({0.5, 0.5}, g.Face(1), g.Face(1));
  At<JsEdge>(t->tbl_edge, g.Pe(3)->edg_indx)->type = JK_EDG_DEGEN;
  std::vector<JsXRef2> arriving{{9, 9}}, leaving{{9, 9}};
  const JsXRef2 f0 = g.Face(0);
  GetPedgesOnFaceAtVtx(t.get(), g.v00, &f0, arriving, leaving);
  EXPECT_TRUE(arriving.empty());
  EXPECT_TRUE(leaving.empty());
  ASSERT_EQ(BoolRepairGraph(t.get(), 0.1, &g.it, g.out), 0);
  g.ExpectUnchanged();
}

TEST_F(BoolRepairGraphTest, VerticesOnTwoLoopsOfTheFaceAreNotRelinked) {
  // The outer corner (0, 0) and the hole's corner (4, 4) of one face: their
  // pre-edges lie in two loops, whose positions cannot be linked.
  SquareHole s = MakeSquareHole(t.get(), false);
  auto startVtx = [&](int loop, int k) {
    const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, k);
    return At<JsEdge>(t->tbl_edge, pe->edg_indx)->vertices[pe->edge_dir > 0 ? 0 : 1];
  };
  const int va = startVtx(s.outer, 0), vb = startVtx(s.hole, 0);
  LooseTab lt(va, vb, JsXRef2{s.shell, 5});
  JsShapeIsectTable& it = lt.it;
  JsListObj* out = lt.out;
  EXPECT_EQ(BoolRepairGraph(t.get(), 0.1, &it, out), 0);
  EXPECT_EQ(JkTtCount(out), 0);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, vb)->mod, JK_TT_UN_MODIFIED);
  for (int loop : {s.outer, s.hole})
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, k)->next, (k + 1) % 4);
  EXPECT_EQ(YeShapeIsectWrapper(&it).CutEdgeAt(1).vtx_indx[1], vb);
}

TEST_F(BoolRepairGraphTest, ThePreEdgesAtAVertexInLoopOrder) {
  Graph g(t.get());
  const JsXRef2 f0 = g.Face(0), f1 = g.Face(1);
  for (int version : {1900, 2000}) {
    FtrVersion fv(version);
    std::vector<JsXRef2> arriving, leaving;
    GetPedgesOnFaceAtVtx(t.get(), g.v00, &f0, arriving, leaving);
    ASSERT_EQ(arriving.size(), 1u);
    ASSERT_EQ(leaving.size(), 1u);
    EXPECT_EQ(arriving[0], (JsXRef2{g.sq.loop[0], 3}));
    EXPECT_EQ(leaving[0], (JsXRef2{g.sq.loop[0], 0}));
  }
  // No pre-edge of face 1 meets (0, 0).
  std::vector<JsXRef2> arriving, leaving;
  const auto thrown = Thrown([&] { GetPedgesOnFaceAtVtx(t.get(), g.v00, &f1, arriving, leaving); });
  EXPECT_EQ(thrown.first, "src\\repair\\BoolRepairGraph");
  EXPECT_EQ(thrown.second, JK_BRG_LINE_NUMBER);
  // Pre-edge 3's edge taken off (0, 0) while the vertex still lists it: from
  // 2000 one pre-edge leaves and none arrives.
  FtrVersion fv(2000);
  JsEdge* e3 = At<JsEdge>(t->tbl_edge, g.Pe(3)->edg_indx);
  e3->vertices[0] = e3->vertices[1] = g.StartVtx(3);
  EXPECT_EQ(Thrown([&] { GetPedgesOnFaceAtVtx(t.get(), g.v00, &f0, arriving, leaving); }).second, JK_BRG_LINE_COUNTS);
}

TEST_F(BoolRepairGraphTest, BadArgumentsAreRefused) {
  Graph g(t.get());
  g.TwoEnds({0.5, 0.5}, g.Face(1), g.Face(1));
  JsListObj* ints = nullptr;
  ASSERT_EQ(JkListMk(3, 4, 4, 4, 0, &ints), 0);
  EXPECT_EQ(BoolRepairGraph(nullptr, 0.1, &g.it, g.out), 1);
  EXPECT_EQ(BoolRepairGraph(t.get(), 0.1, nullptr, g.out), 1);
  EXPECT_EQ(BoolRepairGraph(t.get(), 0.1, &g.it, nullptr), 1);
  EXPECT_EQ(BoolRepairGraph(t.get(), -0.1, &g.it, g.out), 1);
  EXPECT_EQ(BoolRepairGraph(t.get(), 0.1, &g.it, ints), 1);
  JkListDel(&ints);
  g.ExpectUnchanged();
}

TEST_F(BoolRepairGraphTest, AnAllocationFailureLeavesThePairAsItWas) {
  const long failures = AllocFailureWalk([&](long n) {
    Table tab;
    Graph g(tab.get());
    g.TwoEnds({0.5, 0.5}, g.Face(1), g.Face(1));
    JkMemTestFailAt(n);
    const int st = BoolRepairGraph(tab.get(), 0.1, &g.it, g.out);
    JkMemTestFailAt(0);
    if (st == 0) {
      g.ExpectJoined();
    } else {
      EXPECT_EQ(st, 1);
      g.ExpectUnchanged();
    }
    return st;
  });
  EXPECT_GT(failures, 0);
}

namespace {

// A bow-tie face of the plane z = 0 whose loop passes c = (1, 0.5) twice:
// (0, 0) -> c -> (2, 0) -> (2, 1) -> c -> (0, 1) -> back, pre-edges 0 to 5.
struct BowTie {
  int shell = -1, face = -1, loop = -1;
};

BowTie MakeBowTie(JsApplTopTable* tt) {
  Builder b(tt);
  BowTie w;
  const double box[6] = {0, 2, 0, 1, 0, 0};
  w.shell = b.Shell(1, box);
  int surf = -1;
  w.face = b.Face(w.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 2), nullptr, box, &surf);
  const JsPoint2 pts[6] = {{0, 0}, {1, 0.5}, {2, 0}, {2, 1}, {1, 0.5}, {0, 1}};
  w.loop = b.Loop(w.shell, w.face, pts, 6);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return w;
}

}  // namespace

TEST_F(BoolRepairGraphTest, AVertexPassedTwiceTakesThePairFacingTheOtherVertex) {
  struct Case {
    int otherStart;   // the pre-edge leaving the other vertex
    int arrA, nextA;  // the pair taken at the vertex passed twice
    int arrB, nextB;  // the other vertex's arriving pre-edge and its new next
  };
  // The other vertex (2, 0) lies on the left of pre-edge 0's end: the second
  // pair; (0, 1) lies on its right: the first.
  const Case cases[] = {{2, 3, 2, 1, 4}, {5, 0, 5, 4, 1}};
  FtrVersion fv(2000);
  for (const Case& c : cases) {
    Table tab;
    const BowTie w = MakeBowTie(tab.get());
    auto pe = [&](int k) { return At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, w.loop)->list_uvcv, k); };
    auto startVtx = [&](int k) {
      return At<JsEdge>(tab->tbl_edge, pe(k)->edg_indx)->vertices[pe(k)->edge_dir > 0 ? 0 : 1];
    };
    const int va = startVtx(1), vb = startVtx(c.otherStart);
    const JsXRef2 f{w.shell, w.face};
    std::vector<JsXRef2> arriving, leaving;
    GetPedgesOnFaceAtVtx(tab.get(), va, &f, arriving, leaving);
    ASSERT_EQ(arriving.size(), 2u);
    {
      // Below 1810 a face passes a vertex once at most.
      FtrVersion older(1800);
      std::vector<JsXRef2> a2, l2;
      const auto thrown = Thrown([&] { GetPedgesOnFaceAtVtx(tab.get(), va, &f, a2, l2); });
      EXPECT_EQ(thrown.second, JK_BRG_LINE_NUMBER);
    }
    EXPECT_EQ(arriving[0], (JsXRef2{w.loop, 0}));
    EXPECT_EQ(arriving[1], (JsXRef2{w.loop, 3}));
    EXPECT_EQ(leaving[0], (JsXRef2{w.loop, 1}));
    EXPECT_EQ(leaving[1], (JsXRef2{w.loop, 4}));
    LooseTab lt(va, vb, JsXRef2{w.shell, 9});
    JsShapeIsectTable& it = lt.it;
    JsListObj* out = lt.out;
    ASSERT_EQ(BoolRepairGraph(tab.get(), 0.1, &it, out), 0);
    ASSERT_EQ(JkTtCount(out), 1);
    EXPECT_EQ(*At<JsXRef2>(out, 0), f);
    EXPECT_EQ(At<JsVertex>(tab->tbl_vrtx, vb)->mod, JK_TT_DELETED);
    EXPECT_EQ(pe(c.arrA)->next, c.nextA);
    EXPECT_EQ(pe(c.arrB)->next, c.nextB);
  }
}

TEST_F(BoolRepairGraphTest, TwoVerticesBothPassedTwiceFailTheRepair) {
  FtrVersion fv(2000);
  const BowTie w = MakeBowTie(t.get());
  const JsPreEdge* pe1 = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, w.loop)->list_uvcv, 1);
  const int c = At<JsEdge>(t->tbl_edge, pe1->edg_indx)->vertices[pe1->edge_dir > 0 ? 0 : 1];
  LooseTab lt(c, c, JsXRef2{w.shell, 9});
  JsShapeIsectTable& it = lt.it;
  JsListObj* out = lt.out;
  EXPECT_EQ(BoolRepairGraph(t.get(), 0.1, &it, out), 1);
  EXPECT_EQ(JkTtCount(out), 0);
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, w.loop)->list_uvcv, k)->next, (k + 1) % 6) << k;
}
