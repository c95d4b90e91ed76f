// The natural boundary of a face from its surface's parameter rectangle
// (JkUnTrmSrfToLp) and the loops of a trim-boundary tree (JkTrmBndToLp).
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/EntMkGeom.h"
#include "edit/SrfToFace.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

class SrfToLoop : public TableTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
    ASSERT_EQ(JkShlMk(t.get(), 3, 1, shape, &shell), 0);
  }
  void TearDown() override {
    for (JsNurbSurf*& s : srfs) JkSrfFree(&s);
    for (JsNurbCurv*& c : crvs) JkCrvFree(&c);
    TableTest::TearDown();
  }
  // A face on the surface (kept until the test ends) with its empty loop.
  int Face(JsNurbSurf* srf, int* loop = nullptr) {
    srfs.push_back(srf);
    int f = -1;
    EXPECT_EQ(JkFaceMk(t.get(), shell, srf, &f, loop), 0);
    return f;
  }
  JsFace* Fc(int f) { return At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, f); }
  JsLoop* Lp(int l) { return At<JsLoop>(t->tbl_loop, l); }
  JsPreEdge* Pe(int l, int i) { return At<JsPreEdge>(Lp(l)->list_uvcv, i); }
  JsEdge* Ed(int e) { return At<JsEdge>(t->tbl_edge, e); }
  JsPoint2 UvEnd(int l, int i, int end) {
    JsNurbCurv* c = nullptr;
    EXPECT_EQ(JkPEdgGetCrv2d(t.get(), i, l, &c), 0);
    JsPoint2 p{-9, -9};
    if (c) {
      EXPECT_EQ(JkCrvEvalEndPnt(c, end, &p), 0);
    }
    JkCrvFree(&c);
    return p;
  }
  std::vector<JsXRef2> Imgs(int e) {
    std::vector<JsXRef2> out;
    for (int i = 0; i < JkTtCount(Ed(e)->list_img); ++i) out.push_back(*At<JsXRef2>(Ed(e)->list_img, i));
    return out;
  }
  // A face on a cylinder closed in u in a new shape's shell of tt, with its
  // empty loop.
  static int CylFace(JsApplTopTable* tt, int* shl, int* lp) {
    *shl = ShapeShell(tt);
    JsNurbSurf* cyl = MakeCylSrf(1.0, 2.0);
    int f = -1;
    EXPECT_EQ(JkFaceMk(tt, *shl, cyl, &f, lp), 0);
    JkSrfFree(&cyl);
    return f;
  }
  // The square [lo, hi]^2 of (u, v) as four line curves, kept here.
  std::vector<JsNurbCurv> Square(double lo, double hi) {
    const JsPoint2 p[4] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    std::vector<JsNurbCurv> out;
    for (int i = 0; i < 4; ++i) {
      crvs.push_back(MakeLine2(p[i], p[(i + 1) % 4]));
      out.push_back(*crvs.back());
    }
    return out;
  }
  // A plane [0, 30] x [0, 10] (kept) whose trim boundary is the three nodes
  // of squares: 0 the root [0, 10]^2, 1 its next sibling [20, 25]^2, 2 its
  // inner node [2, 4]^2, with node 1's curve count and node 2's next link
  // as given; the surface's trim is cleared again by Untrim.
  struct Tree {
    JsNurbSurf* pl;
    std::vector<JsNurbCurv> sq[3];
    JsTrmBndNode nodes[3];
  };
  void MakeTree(Tree& tr, int node1Curves, int node2Next) {
    tr.pl = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 30, 0, 10);
    srfs.push_back(tr.pl);
    tr.sq[0] = Square(0, 10);
    tr.sq[1] = Square(20, 25);
    tr.sq[2] = Square(2, 4);
    tr.nodes[0] = {4, 1, 2, tr.sq[0].data()};
    tr.nodes[1] = {node1Curves, -1, -1, tr.sq[1].data()};
    tr.nodes[2] = {4, node2Next, -1, tr.sq[2].data()};
    tr.pl->ntrim = 3;
    tr.pl->trim = tr.nodes;
  }
  static void Untrim(Tree& tr) {
    tr.pl->ntrim = 0;
    tr.pl->trim = nullptr;
  }
  int shape = -1, shell = -1;
  std::vector<JsNurbSurf*> srfs;
  std::vector<JsNurbCurv*> crvs;
};

// ---- the natural boundary ---------------------------------------------------

TEST_F(SrfToLoop, PlaneGetsFourSidesCounterClockwiseFromTheFirstCorner) {
  FtrVersion fv(2300);
  int lp = -1;
  const int f = Face(MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 1), &lp);
  Lp(lp)->mod = JK_TT_UN_MODIFIED;
  At<JsShell>(t->tbl_shell, shell)->mod = JK_TT_UN_MODIFIED;
  Fc(f)->mod = JK_TT_UN_MODIFIED;
  Fc(f)->geom_mod = 0;
  ASSERT_EQ(JkUnTrmSrfToLp(t.get(), shell, f), 0);
  ASSERT_EQ(JkTtCount(t->tbl_edge), 4);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), 4);
  ASSERT_EQ(JkTtCount(Lp(lp)->list_uvcv), 4);
  const JsPoint2 corner[4] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  const JsPoint at[4] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
  for (int k = 0; k < 4; ++k) {
    const JsPreEdge* pe = Pe(lp, k);
    EXPECT_EQ(pe->next, (k + 1) % 4) << k;
    EXPECT_EQ(pe->edge_dir, 1) << k;
    EXPECT_EQ(pe->edg_indx, k) << k;
    EXPECT_EQ(pe->loop_index, lp) << k;
    EXPECT_EQ(pe->mod, JK_TT_ADDED) << k;
    EXPECT_EQ((std::pair{pe->interval[0], pe->interval[1]}), (std::pair{0.0, 1.0})) << k;
    const JsPoint2 s = UvEnd(lp, k, 0), e = UvEnd(lp, k, 1);
    EXPECT_EQ((std::pair{s.u, s.v}), (std::pair{corner[k].u, corner[k].v})) << k;
    EXPECT_EQ((std::pair{e.u, e.v}), (std::pair{corner[(k + 1) % 4].u, corner[(k + 1) % 4].v})) << k;
    EXPECT_EQ(Ed(k)->type, JK_EDG_STD) << k;
    EXPECT_EQ(Ed(k)->vertices[0], k) << k;
    EXPECT_EQ(Ed(k)->vertices[1], (k + 1) % 4) << k;
    EXPECT_EQ(Imgs(k), (std::vector<JsXRef2>{{lp, k}})) << k;
    const JsVertex* v = At<JsVertex>(t->tbl_vrtx, k);
    EXPECT_NEAR(v->pnt.x, at[k].x, 1e-12) << k;
    EXPECT_NEAR(v->pnt.y, at[k].y, 1e-12) << k;
    EXPECT_EQ(v->pnt.z, 0.0) << k;
    EXPECT_EQ(v->shape_indx, shape) << k;
  }
  EXPECT_EQ(Lp(lp)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Lp(lp)->face_indx, (JsXRef2{shell, f}));
  EXPECT_EQ((std::vector<double>(Lp(lp)->box, Lp(lp)->box + 4)), (std::vector<double>{0, 2, 0, 1}));
  EXPECT_EQ(At<JsShell>(t->tbl_shell, shell)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Fc(f)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Fc(f)->geom_mod, 1);
  // A loop that has pre-edges is left as it is.
  ASSERT_EQ(JkUnTrmSrfToLp(t.get(), shell, f), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 4);
  EXPECT_EQ(JkTtCount(Lp(lp)->list_uvcv), 4);
  EXPECT_EQ(JkTtCount(t->list_geom), 9);
}

TEST_F(SrfToLoop, AFaceWithoutALoopGetsANewOne) {
  int lp = -1;
  const int f = Face(MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), &lp);
  Fc(f)->lp_indx = -1;
  const int next = JkTtCount(t->tbl_loop);
  ASSERT_EQ(JkUnTrmSrfToLp(t.get(), shell, f), 0);
  EXPECT_EQ(Fc(f)->lp_indx, next);
  EXPECT_EQ(Lp(next)->mod, JK_TT_ADDED);
  EXPECT_EQ(Lp(next)->face_indx, (JsXRef2{shell, f}));
  EXPECT_EQ(JkTtCount(Lp(next)->list_uvcv), 4);
  EXPECT_EQ(JkTtCount(Lp(lp)->list_uvcv), 0);
}

// A cylinder closed in u: from 1900 side 3 runs back along side 1's edge,
// which becomes a seam; before, every side has an edge of its own.
TEST_F(SrfToLoop, ClosedSurfacesShareTheirSeamFrom1900) {
  struct Case {
    int version;
    int edges;
    int side3Edge;
    int side3Dir;
    int side1Type;
  };
  const Case cases[] = {{1900, 3, 1, -1, JK_EDG_SEAM}, {2300, 3, 1, -1, JK_EDG_SEAM}, {1899, 4, 3, 1, JK_EDG_STD}};
  for (const Case& k : cases) {
    Table tb;
    JsApplTopTable* tt = tb.get();
    FtrVersion fv(k.version);
    int shl = -1, lp = -1;
    const int f = CylFace(tt, &shl, &lp);
    ASSERT_EQ(JkUnTrmSrfToLp(tt, shl, f), 0) << k.version;
    EXPECT_EQ(JkTtCount(tt->tbl_edge), k.edges) << k.version;
    EXPECT_EQ(JkTtCount(tt->tbl_vrtx), 2) << k.version;
    JsLoop* l = At<JsLoop>(tt->tbl_loop, lp);
    const JsPreEdge* p3 = At<JsPreEdge>(l->list_uvcv, 3);
    EXPECT_EQ(p3->edg_indx, k.side3Edge) << k.version;
    EXPECT_EQ(p3->edge_dir, k.side3Dir) << k.version;
    const JsEdge* e1 = At<JsEdge>(tt->tbl_edge, 1);
    EXPECT_EQ(e1->type, k.side1Type) << k.version;
    std::vector<JsXRef2> img;
    for (int i = 0; i < JkTtCount(e1->list_img); ++i) img.push_back(*At<JsXRef2>(e1->list_img, i));
    if (k.edges == 3) {
      EXPECT_EQ(img, (std::vector<JsXRef2>{{lp, 1}, {lp, 3}})) << k.version;
    } else {
      EXPECT_EQ(img, (std::vector<JsXRef2>{{lp, 1}})) << k.version;
    }
    // The circles at v = vmin and vmax close on one vertex each and stay
    // standard edges.
    for (int e : {0, 2}) {
      const JsEdge* c = At<JsEdge>(tt->tbl_edge, e);
      EXPECT_EQ(c->vertices[0], c->vertices[1]) << e;
      EXPECT_EQ(c->type, JK_EDG_STD) << e;
    }
  }
}

TEST_F(SrfToLoop, ConeApexSideIsDegenerate) {
  FtrVersion fv(2300);
  int lp = -1;
  const int f = Face(MakeConeSrf(1.0, 2.0), &lp);
  ASSERT_EQ(JkUnTrmSrfToLp(t.get(), shell, f), 0);
  ASSERT_EQ(JkTtCount(t->tbl_edge), 3);
  const JsEdge* apex = Ed(Pe(lp, 2)->edg_indx);
  EXPECT_EQ(apex->vertices[0], apex->vertices[1]);
  EXPECT_EQ(apex->type, JK_EDG_DEGEN);
  const JsVertex* v = At<JsVertex>(t->tbl_vrtx, apex->vertices[0]);
  EXPECT_NEAR(v->pnt.x, 0.0, 1e-9);
  EXPECT_NEAR(v->pnt.y, 0.0, 1e-9);
  EXPECT_NEAR(v->pnt.z, 2.0, 1e-9);
  EXPECT_EQ(Ed(0)->type, JK_EDG_STD);
  EXPECT_EQ(Ed(1)->type, JK_EDG_SEAM);
}

// A corner within JgTolPoint of a vertex of the shell's edges takes that
// vertex; a vertex of the shape that no edge of the shell reaches is no
// candidate, nor is a DELETED one.
TEST_F(SrfToLoop, CornersReuseTheShellsVertices) {
  const int f0 = Face(MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1));
  ASSERT_EQ(JkUnTrmSrfToLp(t.get(), shell, f0), 0);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), 4);
  // Vertex 2 sits at (1, 1, 0); move it by half the tolerance.
  At<JsVertex>(t->tbl_vrtx, 2)->pnt.y += 0.5 * JgTolPoint;
  At<JsVertex>(t->tbl_vrtx, 1)->mod = JK_TT_DELETED;
  int lone = -1;
  const JsPoint p{2, 1, 0};
  ASSERT_EQ(JkVtxMkUnique(t.get(), &p, shape, &lone), 0);
  int lp = -1;
  const int f1 = Face(MakePlane({1, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), &lp);
  ASSERT_EQ(JkUnTrmSrfToLp(t.get(), shell, f1), 0);
  // Corners (1,0) new (vertex 1 is DELETED), (2,0) new, (2,1) new (lone is
  // no candidate), (1,1) vertex 2.
  const int e0 = Pe(lp, 0)->edg_indx, e2 = Pe(lp, 2)->edg_indx;
  EXPECT_EQ(Ed(e0)->vertices[0], 5);
  EXPECT_EQ(Ed(e0)->vertices[1], 6);
  EXPECT_EQ(Ed(e2)->vertices[0], 7);
  EXPECT_EQ(Ed(e2)->vertices[1], 2);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 8);
}

TEST_F(SrfToLoop, BadFacesChangeNothing) {
  const int f = Face(MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1));
  struct Case {
    int shell, face;
  };
  const Case cases[] = {{shell, 5}, {7, f}, {-1, f}};
  for (const Case& k : cases) {
    EXPECT_EQ(JkUnTrmSrfToLp(t.get(), k.shell, k.face), 1) << k.shell << " " << k.face;
  }
  Fc(f)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkUnTrmSrfToLp(t.get(), shell, f), 1);
  Fc(f)->mod = JK_TT_ADDED;
  EXPECT_EQ(JkUnTrmSrfToLp(nullptr, shell, f), 1);
  // A shell in no shape's tree.
  int loose = -1;
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &loose), 0);
  int lf = -1;
  JsNurbSurf* pl = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  srfs.push_back(pl);
  ASSERT_EQ(JkFaceMk(t.get(), loose, pl, &lf, nullptr), 0);
  EXPECT_EQ(JkUnTrmSrfToLp(t.get(), loose, lf), JK_SHL_NOT_IN_TREE);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 0);
}

// Every allocation the operation makes fails once in turn: the status is
// non-zero and no pre-edge names an edge that was not made or that does not
// list it.
TEST_F(SrfToLoop, FailedAllocationsLeaveNoDanglingPreEdge) {
  FtrVersion fv(2300);
  bool done = false;
  for (long n = 1; n < 2000 && !done; ++n) {
    Table tb;
    JsApplTopTable* tt = tb.get();
    int shl = -1, lp = -1;
    const int f = CylFace(tt, &shl, &lp);
    JkMemTestFailAt(n);
    const int st = JkUnTrmSrfToLp(tt, shl, f);
    JkMemTestFailAt(0);
    done = st == 0;
    JsLoop* l = At<JsLoop>(tt->tbl_loop, lp);
    for (int i = 0; i < JkTtCount(l->list_uvcv); ++i) {
      const JsPreEdge* pe = At<JsPreEdge>(l->list_uvcv, i);
      ASSERT_GE(pe->edg_indx, 0) << n;
      ASSERT_LT(pe->edg_indx, JkTtCount(tt->tbl_edge)) << n;
    }
    if (done) {
      EXPECT_EQ(JkTtCount(l->list_uvcv), 4) << n;
    }
  }
  EXPECT_TRUE(done);
}

// ---- trim-boundary trees ------------------------------------------------------

TEST_F(SrfToLoop, NoBoundaryIsNoLoop) {
  JsNurbSurf* pl = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 10);
  srfs.push_back(pl);
  const JsXRef2 ref{shell, 0};
  int lp = 4;
  EXPECT_EQ(JkTrmBndToLp(t.get(), nullptr, pl, shape, 0, &ref, &lp), 0);
  EXPECT_EQ(lp, -1);
  EXPECT_EQ(JkTtCount(t->tbl_loop), 0);
  EXPECT_EQ(JkTrmBndToLp(t.get(), nullptr, nullptr, shape, 0, &ref, &lp), 1);
}

TEST_F(SrfToLoop, OneNodeIsOneLoopOfTheFace) {
  FtrVersion fv(1199);
  JsNurbSurf* pl = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 10);
  srfs.push_back(pl);
  std::vector<JsNurbCurv> sq = Square(1, 3);
  JsTrmBndNode node{4, -1, -1, sq.data()};
  pl->ntrim = 1;
  const JsXRef2 ref{shell, 3};
  int lp = -1;
  pl->trim = &node;
  const int st = JkTrmBndToLp(t.get(), &node, pl, shape, 0, &ref, &lp);
  pl->trim = nullptr;
  pl->ntrim = 0;
  ASSERT_EQ(st, 0);
  ASSERT_EQ(lp, 0);
  EXPECT_EQ(Lp(lp)->lp_nxt, -1);
  EXPECT_EQ(Lp(lp)->lp_in, -1);
  EXPECT_EQ(Lp(lp)->face_indx, ref);
  EXPECT_EQ(JkTtCount(Lp(lp)->list_uvcv), 4);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 4);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 4);
}

// Nodes: 0 the root, 1 its next sibling, 2 its first inner node. The next
// subtree is made first, then the inner one, then the root; before 1200 with
// plain edges, from 1200 with edges of the shell: the same tree either way.
TEST_F(SrfToLoop, TreesAreMadeNextInnerThenOwn) {
  struct Case {
    int version;
    int status;
  };
  const Case cases[] = {{1199, 0}, {1200, 0}};
  for (const Case& k : cases) {
    Table tb;
    JsApplTopTable* tt = tb.get();
    FtrVersion fv(k.version);
    Tree tr;
    MakeTree(tr, 4, -1);
    const JsXRef2 ref{0, 0};
    int root = -1;
    ASSERT_EQ(JkTrmBndToLp(tt, tr.nodes, tr.pl, 0, 0, &ref, &root), k.status) << k.version;
    Untrim(tr);
    // Loop 0 node 1's, loop 1 node 2's, loop 2 the root's.
    ASSERT_EQ(root, 2) << k.version;
    JsLoop* r = At<JsLoop>(tt->tbl_loop, root);
    EXPECT_EQ(r->lp_nxt, 0);
    EXPECT_EQ(r->lp_in, 1);
    EXPECT_EQ(r->face_indx, ref);
    EXPECT_EQ(At<JsLoop>(tt->tbl_loop, 0)->box[0], 20.0);
    EXPECT_EQ(At<JsLoop>(tt->tbl_loop, 1)->box[0], 2.0);
    EXPECT_EQ(JkTtCount(tt->tbl_edge), 12);
  }
}

// A failing node deletes every loop made before it; links out of range and
// back to a node already reached fail with 1.
TEST_F(SrfToLoop, BrokenTreesDeleteEveryLoop) {
  struct Case {
    int version, node1Curves, node2Next;
  };
  const Case cases[] = {
      {1200, 4, 3},  // a link past the last node, the edges made for the shell
      {1199, 4, 3},  // a link past the last node
      {1199, 4, 2},  // node 2 links to itself
      {1199, 4, 1},  // node 2 links back to node 1, reached already
  };
  for (const Case& k : cases) {
    Table tb;
    JsApplTopTable* tt = tb.get();
    FtrVersion fv(k.version);
    Tree tr;
    MakeTree(tr, k.node1Curves, k.node2Next);
    const JsXRef2 ref{0, 0};
    int root = 7;
    EXPECT_EQ(JkTrmBndToLp(tt, tr.nodes, tr.pl, 0, 0, &ref, &root), 1) << k.node2Next;
    Untrim(tr);
    EXPECT_EQ(root, -1);
    EXPECT_GE(JkTtCount(tt->tbl_loop), 1) << k.node2Next;
    for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l)
      EXPECT_EQ(At<JsLoop>(tt->tbl_loop, l)->mod, JK_TT_DELETED) << k.node2Next << " " << l;
    for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e)
      EXPECT_EQ(At<JsEdge>(tt->tbl_edge, e)->mod, JK_TT_DELETED) << k.node2Next << " " << e;
  }
}

// A long chain of siblings is walked without the thread's stack.
TEST_F(SrfToLoop, LongSiblingChainsAreWalked) {
  FtrVersion fv(1199);
  constexpr int kNodes = 100000;
  JsNurbSurf* pl = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  srfs.push_back(pl);
  std::vector<JsTrmBndNode> nodes(kNodes);
  for (int i = 0; i < kNodes; ++i) nodes[i] = {0, i + 1 < kNodes ? i + 1 : -1, -1, nullptr};
  pl->ntrim = kNodes;
  const JsXRef2 ref{shell, 0};
  int root = -1;
  ASSERT_EQ(JkTrmBndToLp(t.get(), nodes.data(), pl, shape, 0, &ref, &root), 0);
  pl->ntrim = 0;
  // The last sibling's loop is made first, the root's last.
  EXPECT_EQ(root, kNodes - 1);
  EXPECT_EQ(Lp(root)->lp_nxt, kNodes - 2);
  EXPECT_EQ(Lp(0)->lp_nxt, -1);
}

}  // namespace
