// Splitting a shell at a shared edge and at vertices where fans of faces
// meet, and detaching a shell from the others at its vertices.
#include <cmath>
#include <set>
#include <string>

#include "TtBuild.h"
#include "query/LocGeomCnt.h"
#include "query/ShlVrtxs.h"
#include "sew/ShlSplit.h"

namespace {
using namespace tttest;

// n square faces of one shell around the edge from (0, 0, 0) to (0, 0, 1),
// each in its own half-plane, the half-planes evenly spread.
struct Fin {
  int shell = -1, edge = -1, v0 = -1, v1 = -1;
  std::vector<int> faces, loops, surfs;
};

Fin MakeFin(JsApplTopTable* tt, int n) {
  Builder b(tt);
  Fin f;
  const double box[6] = {-1, 1, -1, 1, 0, 1};
  f.shell = b.Shell(0, box);
  const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k = 0; k < n; ++k) {
    const double a = 2.0 * M_PI * k / n;
    int surf = -1;
    const int face = b.Face(f.shell, MakePlane({0, 0, 0}, {std::cos(a), std::sin(a), 0}, {0, 0, 1}, 0, 1, 0, 1),
                            nullptr, box, &surf);
    f.faces.push_back(face);
    f.surfs.push_back(surf);
    f.loops.push_back(b.Loop(f.shell, face, sq, 4));
  }
  f.v0 = b.Vertex({0, 0, 0});
  f.v1 = b.Vertex({0, 0, 1});
  int dir = 0;
  f.edge = b.Edge(f.v0, f.v1, &dir);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return f;
}

// Every live vertex lists only edges that end at it, every live edge is
// listed by both its vertices, and every image of an edge names it back.
void ExpectLinksAgree(JsApplTopTable* tt) {
  for (int v = 0; v < JkTtCount(tt->tbl_vrtx); ++v) {
    JsVertex* vx = At<JsVertex>(tt->tbl_vrtx, v);
    if (vx->mod == JK_TT_DELETED) continue;
    std::set<int> listed, ending;
    for (int e : Ints(vx->edges))
      if (At<JsEdge>(tt->tbl_edge, e)->mod != JK_TT_DELETED) listed.insert(e);
    for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
      const JsEdge* ed = At<JsEdge>(tt->tbl_edge, e);
      if (ed->mod != JK_TT_DELETED && (ed->vertices[0] == v || ed->vertices[1] == v)) ending.insert(e);
    }
    EXPECT_EQ(listed, ending) << "vertex " << v;
  }
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
    JsEdge* ed = At<JsEdge>(tt->tbl_edge, e);
    if (ed->mod == JK_TT_DELETED) continue;
    for (int k = 0; k < 2; ++k) {
      const std::vector<int> at = Ints(At<JsVertex>(tt->tbl_vrtx, ed->vertices[k])->edges);
      EXPECT_NE(std::find(at.begin(), at.end(), e), at.end()) << "edge " << e << " end " << k;
    }
    for (int i = 0; i < JkTtCount(ed->list_img); ++i) {
      const JsXRef2 img = *At<JsXRef2>(ed->list_img, i);
      EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, img.a)->list_uvcv, img.b)->edg_indx, e);
    }
  }
}

// The vertex of the loop at the point of the fin's axis base.
int LoopVertexAt(JsApplTopTable* tt, int loop, const JsPoint& p) {
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsEdge* ed = At<JsEdge>(tt->tbl_edge, At<JsPreEdge>(lp->list_uvcv, i)->edg_indx);
    for (int k = 0; k < 2; ++k) {
      const JsPoint q = At<JsVertex>(tt->tbl_vrtx, ed->vertices[k])->pnt;
      if (std::fabs(q.x - p.x) + std::fabs(q.y - p.y) + std::fabs(q.z - p.z) < 1e-9) return ed->vertices[k];
    }
  }
  return -1;
}

class ShlSpltAtEdgeFaces : public TableTest, public ::testing::WithParamInterface<int> {};

// n faces on one edge: n edges of one image each, the edge keeping image 0,
// each face with vertices of its own at both ends, the shell open. Five
// faces make the edge list grow while records are being rewritten.
TEST_P(ShlSpltAtEdgeFaces, EveryUseGetsItsOwnEdgeAndVertices) {
  const int n = GetParam();
  const Fin f = MakeFin(t.get(), n);
  const JsXRef2 first = *At<JsXRef2>(At<JsEdge>(t->tbl_edge, f.edge)->list_img, 0);
  ASSERT_EQ(JkTtCount(t->tbl_edge), 1 + 3 * n);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), 2 + 2 * n);
  FtrVersion v(2110);
  ASSERT_EQ(ShlSpltAtEdge(t.get(), f.shell, f.edge), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 4 * n);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 4 * n);
  JsEdge* e = At<JsEdge>(t->tbl_edge, f.edge);
  ASSERT_EQ(JkTtCount(e->list_img), 1);
  EXPECT_EQ(*At<JsXRef2>(e->list_img, 0), first);
  EXPECT_EQ(e->mod, JK_TT_MODIFIED);
  std::set<int> curves{e->geom_idx};
  for (int k = 1; k < n; ++k) {
    JsEdge* ne = At<JsEdge>(t->tbl_edge, 3 * n + k);
    EXPECT_EQ(ne->mod, JK_TT_ADDED);
    EXPECT_EQ(ne->db_idx, -1);
    EXPECT_EQ(ne->type, JK_EDG_STD);
    ASSERT_EQ(JkTtCount(ne->list_img), 1);
    EXPECT_EQ(At<JsXRef2>(ne->list_img, 0)->a, f.loops[static_cast<size_t>(k)]);
    EXPECT_EQ(JkLocGeomCntGet(ne->geom_idx, t.get()), 1);
    curves.insert(ne->geom_idx);
  }
  EXPECT_EQ(static_cast<int>(curves.size()), n);
  std::set<int> base, top;
  for (int l : f.loops) {
    base.insert(LoopVertexAt(t.get(), l, {0, 0, 0}));
    top.insert(LoopVertexAt(t.get(), l, {0, 0, 1}));
  }
  EXPECT_EQ(static_cast<int>(base.size()), n);
  EXPECT_EQ(static_cast<int>(top.size()), n);
  JsShell* shl = At<JsShell>(t->tbl_shell, f.shell);
  EXPECT_EQ(shl->open_flag, 1);
  EXPECT_EQ(shl->mod, JK_TT_MODIFIED);
  ExpectLinksAgree(t.get());
}

INSTANTIATE_TEST_SUITE_P(Counts, ShlSpltAtEdgeFaces, ::testing::Values(2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Faces";
                         });

// Before feature version 2110 the new edges keep the edge's type; the edge
// itself becomes a standard edge either way.
TEST_F(TableTest, ShlSpltAtEdgeKeepsTheTypeBeforeVersion2110) {
  const Fin f = MakeFin(t.get(), 2);
  At<JsEdge>(t->tbl_edge, f.edge)->type = JK_EDG_SEAM;
  FtrVersion v(2100);
  ASSERT_EQ(ShlSpltAtEdge(t.get(), f.shell, f.edge), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, 6 + 1)->type, JK_EDG_SEAM);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, f.edge)->type, JK_EDG_STD);
}

// A face that takes a new edge on a shared surface gets its own surface, and
// its pre-edges at the ends their own 2D curves where those are shared; the
// face that keeps the edge is left alone.
TEST_F(TableTest, ShlSpltAtEdgeUnsharesTheSurfaceAndTheCurvesAtTheEnds) {
  const Fin f = MakeFin(t.get(), 2);
  const int shared = f.surfs[0];
  JsFace* f1 = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), f.shell, f.faces[1], nullptr, &f1), 0);
  f1->surf = shared;
  At<JsLocGeomDat>(t->list_geom, shared)->cnt = 2;
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, f.loops[1])->list_uvcv, 0);
  const int uv = pe->uvcv;
  At<JsLocGeomDat>(t->list_geom, uv)->cnt = 2;
  ASSERT_EQ(ShlSpltAtEdge(t.get(), f.shell, f.edge), 0);
  JsFace* f0 = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), f.shell, f.faces[0], nullptr, &f0), 0);
  ASSERT_EQ(JkFaceGet(t.get(), f.shell, f.faces[1], nullptr, &f1), 0);
  EXPECT_EQ(f0->surf, shared);
  EXPECT_EQ(f0->mod, JK_TT_UN_MODIFIED);
  EXPECT_NE(f1->surf, shared);
  EXPECT_EQ(f1->geom_mod, 1);
  EXPECT_EQ(JkLocGeomCntGet(shared, t.get()), 1);
  pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, f.loops[1])->list_uvcv, 0);
  EXPECT_NE(pe->uvcv, uv);
  EXPECT_EQ(pe->mod, JK_TT_MODIFIED);
  EXPECT_EQ(JkLocGeomCntGet(uv, t.get()), 1);
}

// A failure part way (the third use's face is DELETED) leaves the uses
// already split on their new edges and every use on exactly one edge.
TEST_F(TableTest, ShlSpltAtEdgeFailingPartWayLeavesEachUseOnOneEdge) {
  const Fin f = MakeFin(t.get(), 3);
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), f.shell, f.faces[2], nullptr, &fc), 0);
  fc->mod = JK_TT_DELETED;
  EXPECT_EQ(ShlSpltAtEdge(t.get(), f.shell, f.edge), 1);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, f.edge)->list_img), 1);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 12);
  ExpectLinksAgree(t.get());
}

// The vertices of a shell through its edges: each once, in edge order, one
// already in the list left where it is.
TEST_F(TableTest, JkShlGetVrtxsListsEachVertexOnce) {
  const Cube c = MakeCube(t.get());
  JsListObj* list = nullptr;
  ASSERT_EQ(JkShlGetVrtxs(t.get(), c.shell, 0, &list), 0);
  std::vector<int> got = Ints(list);
  EXPECT_EQ(got.size(), 8u);
  EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), 8u);
  ASSERT_EQ(JkListReset(list), 0);
  AppendInt(list, 5);
  ASSERT_EQ(JkShlGetVrtxs(t.get(), c.shell, 0, &list), 0);
  got = Ints(list);
  EXPECT_EQ(got.size(), 8u);
  EXPECT_EQ(got[0], 5);
  At<JsShell>(t->tbl_shell, c.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShlGetVrtxs(t.get(), c.shell, 0, &list), 1);
  EXPECT_EQ(JkShlGetVrtxs(t.get(), 42, 0, &list), 1);
  JkListDel(&list);
}

// Nothing to do: an edge of one use, a DELETED shell or edge.
TEST_F(TableTest, ShlSpltAtEdgeLeavesWhatNeedsNoSplit) {
  const Fin f = MakeFin(t.get(), 3);
  int outer = -1;
  for (int e = 0; e < JkTtCount(t->tbl_edge) && outer < 0; ++e)
    if (JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img) == 1) outer = e;
  ASSERT_GE(outer, 0);
  EXPECT_EQ(ShlSpltAtEdge(t.get(), f.shell, outer), 0);
  At<JsShell>(t->tbl_shell, f.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(ShlSpltAtEdge(t.get(), f.shell, f.edge), 0);
  At<JsShell>(t->tbl_shell, f.shell)->mod = JK_TT_UN_MODIFIED;
  At<JsEdge>(t->tbl_edge, f.edge)->mod = JK_TT_DELETED;
  EXPECT_EQ(ShlSpltAtEdge(t.get(), f.shell, f.edge), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 10);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 8);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, f.shell)->open_flag, 0);
}

// The first use in another shell, or an index past the table, fails with 1
// and changes nothing.
TEST_F(TableTest, ShlSpltAtEdgeRefusesAnEdgeOfAnotherShell) {
  const Fin f = MakeFin(t.get(), 3);
  int face = -1, loop = -1;
  Builder b(t.get());
  const int other = b.SquareFace(1.0, &face, &loop);
  EXPECT_EQ(ShlSpltAtEdge(t.get(), other, f.edge), 1);
  EXPECT_EQ(ShlSpltAtEdge(t.get(), f.shell, 999), 1);
  EXPECT_EQ(ShlSpltAtEdge(nullptr, f.shell, f.edge), 1);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, f.edge)->list_img), 3);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 14);
}

// A loop whose next ring runs into a cycle that misses its first pre-edge:
// the split still ends.
TEST_F(TableTest, ShlSpltAtEdgeEndsOnACyclicNextRing) {
  const Fin f = MakeFin(t.get(), 2);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, f.loops[1]);
  At<JsPreEdge>(lp->list_uvcv, 3)->next = 2;
  EXPECT_EQ(ShlSpltAtEdge(t.get(), f.shell, f.edge), 0);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, f.edge)->list_img), 1);
}

// Two boxes of one shell touching only at the corner (1, 1, 1).
struct Corner {
  int shell = -1, vtx = -1;
};

Corner MakeCorner(JsApplTopTable* tt) {
  Builder b(tt);
  const double box[6] = {0, 2, 0, 2, 0, 2};
  Corner c;
  c.shell = b.Shell(0, box);
  AddBoxFaces(b, c.shell, 0, 1, {0, 1, 2, 3, 4, 5});
  AddBoxFaces(b, c.shell, 1, 2, {0, 1, 2, 3, 4, 5});
  c.vtx = b.Vertex({1, 1, 1});
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return c;
}

// The corner vertex splits in two: the first box keeps the vertex, the
// second's three edges move to a new ADDED vertex at the same point.
TEST_F(TableTest, ShlSpltAtVrtxGivesEachFanItsVertex) {
  const Corner c = MakeCorner(t.get());
  const int nv = JkTtCount(t->tbl_vrtx);
  ASSERT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, c.vtx)->edges), 6);
  ASSERT_EQ(ShlSpltAtVrtx(t.get(), c.shell, c.vtx), 0);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), nv + 1);
  JsVertex* old = At<JsVertex>(t->tbl_vrtx, c.vtx);
  JsVertex* nw = At<JsVertex>(t->tbl_vrtx, nv);
  EXPECT_EQ(JkTtCount(old->edges), 3);
  EXPECT_EQ(JkTtCount(nw->edges), 3);
  EXPECT_EQ(old->mod, JK_TT_MODIFIED);
  EXPECT_EQ(nw->mod, JK_TT_ADDED);
  EXPECT_EQ(nw->db_idx, -1);
  EXPECT_DOUBLE_EQ(nw->pnt.x, 1.0);
  for (int e : Ints(nw->edges)) {
    // The second box's edges all lie in [1, 2]^3.
    JsEdge* ed = At<JsEdge>(t->tbl_edge, e);
    const int far = ed->vertices[0] == nv ? ed->vertices[1] : ed->vertices[0];
    const JsPoint p = At<JsVertex>(t->tbl_vrtx, far)->pnt;
    EXPECT_GE(p.x + p.y + p.z, 4.0);
  }
  ExpectLinksAgree(t.get());
  // A vertex of one fan stays as it is.
  const int corner0 = 0;
  ASSERT_EQ(ShlSpltAtVrtx(t.get(), c.shell, corner0), 0);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), nv + 1);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, corner0)->mod, JK_TT_UN_MODIFIED);
}

// A degenerate edge at the corner used by a loop of each box becomes two
// degenerate edges sharing one curve and one database index.
TEST_F(TableTest, ShlSpltAtVrtxSplitsADegenerateEdgeByFan) {
  const Corner c = MakeCorner(t.get());
  const int top = 1, otherBottom = 6;  // loops at the corner in each box
  JsEdge d{};
  JkTopTabObjInit(JK_TT_EDGE, JK_TT_UN_MODIFIED, &d);
  d.type = JK_EDG_DEGEN;
  d.vertices[0] = d.vertices[1] = c.vtx;
  d.geom_idx = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine3({1, 1, 1}, {1, 1, 1.5}), 1);
  d.db_idx = AppendDbIdx(t.get(), 1, 77);
  const int deg = Append<JsEdge>(t->tbl_edge, 6, &d);
  for (int l : {top, otherBottom}) {
    JsPreEdge pe{};
    JkTopTabObjInit(5, JK_TT_UN_MODIFIED, &pe);
    pe.edg_indx = deg;
    pe.loop_index = l;
    pe.next = -1;
    const int idx = Append<JsPreEdge>(At<JsLoop>(t->tbl_loop, l)->list_uvcv, 5, &pe);
    AppendRef(At<JsEdge>(t->tbl_edge, deg)->list_img, {l, idx});
  }
  AppendInt(At<JsVertex>(t->tbl_vrtx, c.vtx)->edges, deg);
  At<JsEdge>(t->tbl_edge, deg)->mod = JK_TT_UN_MODIFIED;
  const int ne = JkTtCount(t->tbl_edge);
  ASSERT_EQ(ShlSpltAtVrtx(t.get(), c.shell, c.vtx), 0);
  ASSERT_EQ(JkTtCount(t->tbl_edge), ne + 1);
  JsEdge* kept = At<JsEdge>(t->tbl_edge, deg);
  JsEdge* copy = At<JsEdge>(t->tbl_edge, ne);
  EXPECT_EQ(kept->type, JK_EDG_DEGEN);
  EXPECT_EQ(copy->type, JK_EDG_DEGEN);
  EXPECT_EQ(kept->mod, JK_TT_MODIFIED);
  EXPECT_EQ(copy->mod, JK_TT_ADDED);
  ASSERT_EQ(JkTtCount(kept->list_img), 1);
  ASSERT_EQ(JkTtCount(copy->list_img), 1);
  EXPECT_EQ(At<JsXRef2>(kept->list_img, 0)->a, top);
  EXPECT_EQ(At<JsXRef2>(copy->list_img, 0)->a, otherBottom);
  EXPECT_EQ(copy->geom_idx, kept->geom_idx);
  EXPECT_EQ(JkLocGeomCntGet(kept->geom_idx, t.get()), 2);
  EXPECT_EQ(copy->db_idx, kept->db_idx);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, kept->db_idx)->cnt, 2);
  EXPECT_EQ(kept->vertices[0], c.vtx);
  EXPECT_EQ(copy->vertices[0], JkTtCount(t->tbl_vrtx) - 1);
  EXPECT_EQ(copy->vertices[1], JkTtCount(t->tbl_vrtx) - 1);
  ExpectLinksAgree(t.get());
}

TEST_F(TableTest, ShlSpltAtVrtxLeavesADeletedVertex) {
  const Corner c = MakeCorner(t.get());
  At<JsVertex>(t->tbl_vrtx, c.vtx)->mod = JK_TT_DELETED;
  const int nv = JkTtCount(t->tbl_vrtx);
  EXPECT_EQ(ShlSpltAtVrtx(t.get(), c.shell, c.vtx), 0);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), nv);
  EXPECT_EQ(ShlSpltAtVrtx(t.get(), c.shell, 9999), 1);
}

// Two box shells of one shape sharing the corner vertex (1, 1, 1): the
// detach gives the second its own vertex there.
TEST_F(TableTest, ShlDtchAtVrtxGivesTheShellsVerticesOfTheirOwn) {
  Builder b(t.get());
  const double box1[6] = {0, 1, 0, 1, 0, 1};
  const double box2[6] = {1, 2, 1, 2, 1, 2};
  const int s1 = b.Shell(0, box1);
  AddBoxFaces(b, s1, 0, 1, {0, 1, 2, 3, 4, 5});
  const int s2 = b.Shell(0, box2);
  AddBoxFaces(b, s2, 1, 2, {0, 1, 2, 3, 4, 5});
  const int corner = b.Vertex({1, 1, 1});
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  const int nv = JkTtCount(t->tbl_vrtx);
  ASSERT_EQ(nv, 15);
  ASSERT_EQ(ShlDtchAtVrtx(t.get(), s2, 0), 0);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), nv + 1);
  EXPECT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, corner)->edges), 3);
  EXPECT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, nv)->edges), 3);
  ExpectLinksAgree(t.get());
  At<JsShell>(t->tbl_shell, s2)->mod = JK_TT_DELETED;
  EXPECT_EQ(ShlDtchAtVrtx(t.get(), s2, 0), 1);
}

}  // namespace
