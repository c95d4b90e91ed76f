// The division of a shape at embedded faces: the faces doubled, the edges
// and vertices where more than two faces meet split.
#include <gtest/gtest.h>

#include "TableImage.h"
#include "TtEmbed.h"
#include "edit/EntDel.h"
#include "table/FcXRef.h"
#include "table/TtAttr.h"

using namespace tttest;

namespace {

JsListObj* IntList(std::initializer_list<int> vs) {
  JsListObj* l = nullptr;
  for (int v : vs) AppendInt(l, v);
  return l;
}

struct Lists {
  JsListObj* shells = nullptr;
  JsListObj* caller = nullptr;
  ~Lists() {
    JkListDel(&shells);
    JkListDel(&caller);
  }
};

int Images(JsApplTopTable* tt, int edge) { return JkTtCount(At<JsEdge>(tt->tbl_edge, edge)->list_img); }

// The orientation product of pre-image k of the edge: edge_dir x loop_dir x
// its face's face_dir.
int Prod(JsApplTopTable* tt, int edge, int k) {
  const JsXRef2 r = *At<JsXRef2>(At<JsEdge>(tt->tbl_edge, edge)->list_img, k);
  const JsLoop* lp = At<JsLoop>(tt->tbl_loop, r.a);
  const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, r.b);
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc), 0);
  return pe->edge_dir * pe->loop_dir * fc->face_dir;
}

// The face {shell, face} of pre-image k of the edge.
JsXRef2 FaceOf(JsApplTopTable* tt, int edge, int k) {
  const JsXRef2 r = *At<JsXRef2>(At<JsEdge>(tt->tbl_edge, edge)->list_img, k);
  return At<JsLoop>(tt->tbl_loop, r.a)->face_indx;
}

}  // namespace

TEST_F(TableTest, DivisionDoublesTheEmbeddedFaceAndSplitsItsEdgesAndCorners) {
  FtrVersion fv(2300);
  const EmbedBox e = MakeEmbedBox(t.get());
  for (int c : e.cut) ASSERT_EQ(Images(t.get(), c), 3);
  const int faces = JkTtCount(At<JsShell>(t->tbl_shell, e.shell)->list_face);
  const int edges = JkTtCount(t->tbl_edge);
  const int vertices = JkTtCount(t->tbl_vrtx);
  Lists l;
  l.shells = IntList({e.shell});
  std::vector<int> split = {e.cut[2]};
  ASSERT_EQ(ShpDivAtEmbedSplitFcs(t.get(), e.shape, l.shells, &l.caller, &split), 0);
  // One copy of the embedded face, reversed and marked.
  ASSERT_EQ(JkTtCount(At<JsShell>(t->tbl_shell, e.shell)->list_face), faces + 1);
  JsFace* orig = nullptr;
  JsFace* copy = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), e.shell, e.embedded, nullptr, &orig), 0);
  ASSERT_EQ(JkFaceGet(t.get(), e.shell, faces, nullptr, &copy), 0);
  EXPECT_EQ(copy->face_dir, -orig->face_dir);
  EXPECT_EQ(copy->solid_side, JK_SOLID_SIDE_COPY);
  EXPECT_EQ(orig->solid_side, JK_SOLID_SIDE_EMBEDDED);
  JsXRef2 parent{};
  const JsXRef2 copyRef{e.shell, faces};
  ASSERT_EQ(JkFcXRefParent(t->fc_xref, &copyRef, &parent), 0);
  EXPECT_EQ(parent, (JsXRef2{e.shell, e.embedded}));
  // Each cut edge gives one new edge; every edge is left with two pre-images.
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges + 4);
  for (int k = 0; k < JkTtCount(t->tbl_edge); ++k) EXPECT_EQ(Images(t.get(), k), 2) << k;
  // Each pair is a proper one (its two uses run opposite ways), and at x = 1
  // one use is the embedded face or its copy, the other a face of the box.
  for (int k = 0; k < JkTtCount(t->tbl_edge); ++k) EXPECT_EQ(Prod(t.get(), k, 0), -Prod(t.get(), k, 1)) << k;
  std::vector<int> atCut(e.cut, e.cut + 4);
  for (int k = edges; k < edges + 4; ++k) atCut.push_back(k);
  int onEmbedded = 0, onCopy = 0;
  for (int k : atCut) {
    const JsXRef2 f0 = FaceOf(t.get(), k, 0), f1 = FaceOf(t.get(), k, 1);
    const int n5 = (f0.b == e.embedded) + (f1.b == e.embedded), n6 = (f0.b == faces) + (f1.b == faces);
    EXPECT_EQ(n5 + n6, 1) << k;
    onEmbedded += n5;
    onCopy += n6;
  }
  EXPECT_EQ(onEmbedded, 4);
  EXPECT_EQ(onCopy, 4);
  // The listed cut edge's new edge is in the vector.
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0], e.cut[2]);
  EXPECT_GE(split[1], edges);
  // Each corner at x = 1 is split into one vertex per side.
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), vertices + 4);
  for (int v = vertices; v < vertices + 4; ++v) {
    const JsVertex* nv = At<JsVertex>(t->tbl_vrtx, v);
    EXPECT_EQ(nv->mod, JK_TT_ADDED);
    EXPECT_EQ(nv->db_idx, -1);
    EXPECT_EQ(JkTtCount(nv->edges), 3) << v;
  }
  for (int c : e.corner) EXPECT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, c)->edges), 3) << c;
  // The caller's list is a fresh plain list holding the copy's first loop.
  ASSERT_NE(l.caller, nullptr);
  const std::vector<int> got = Ints(l.caller);
  ASSERT_EQ(got.size(), static_cast<size_t>(copy->lp_indx) + 1);
  EXPECT_EQ(got.back(), copy->lp_indx);
}

TEST_F(TableTest, DivisionWithoutEmbeddedFacesChangesNothing) {
  int shape = -1;
  const int shell = MakeBox(t.get(), 0, 1, &shape);
  const std::string before = TableImage(t.get());
  Lists l;
  l.shells = IntList({shell});
  std::vector<int> split = {0, 1};
  ASSERT_EQ(ShpDivAtEmbedSplitFcs(t.get(), shape, l.shells, &l.caller, &split), 0);
  EXPECT_EQ(TableImage(t.get()), before);
  EXPECT_EQ(split, (std::vector<int>{0, 1}));
  EXPECT_EQ(Ints(l.caller), std::vector<int>{});
}

TEST_F(TableTest, DivisionSplitsADegenerateEdgeIntoOneEdgeAFace) {
  int shape = -1;
  const int shell = MakeBox(t.get(), 0, 1, &shape);
  // Edge 0 made degenerate and given a third pre-image in an extra loop of
  // its first face.
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  e->type = JK_EDG_DEGEN;
  const JsXRef2 use = *At<JsXRef2>(e->list_img, 0);
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = At<JsLoop>(t->tbl_loop, use.a)->face_indx;
  const int extra = Append<JsLoop>(t->tbl_loop, 4, &lp);
  At<JsLoop>(t->tbl_loop, use.a)->lp_in = extra;
  JsPreEdge pe{};
  JkTopTabObjInit(5, 3, &pe);
  pe.edg_indx = 0;
  pe.loop_index = extra;
  pe.next = 0;
  pe.edge_dir = 1;
  pe.loop_dir = 1;
  pe.uvcv = -1;
  const int idx = Append<JsPreEdge>(At<JsLoop>(t->tbl_loop, extra)->list_uvcv, 5, &pe);
  AppendRef(At<JsEdge>(t->tbl_edge, 0)->list_img, {extra, idx});
  ASSERT_EQ(Images(t.get(), 0), 3);
  const int edges = JkTtCount(t->tbl_edge);
  Lists l;
  l.shells = IntList({shell});
  std::vector<int> split;
  ASSERT_EQ(ShpDivAtEmbedSplitFcs(t.get(), shape, l.shells, &l.caller, &split), 0);
  ASSERT_EQ(JkTtCount(t->tbl_edge), edges + 2);
  for (int k : {0, edges, edges + 1}) {
    EXPECT_EQ(Images(t.get(), k), 1) << k;
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, k)->type, JK_EDG_DEGEN) << k;
    const JsXRef2 r = *At<JsXRef2>(At<JsEdge>(t->tbl_edge, k)->list_img, 0);
    EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, r.a)->list_uvcv, r.b)->edg_indx, k);
  }
  // Each new edge has a curve record of its own.
  EXPECT_NE(At<JsEdge>(t->tbl_edge, edges)->geom_idx, At<JsEdge>(t->tbl_edge, 0)->geom_idx);
  EXPECT_NE(At<JsEdge>(t->tbl_edge, edges + 1)->geom_idx, At<JsEdge>(t->tbl_edge, edges)->geom_idx);
}

TEST_F(TableTest, DivisionSplitsAnEdgeTheTwoCopiesShareAlone) {
  // An open shell of one embedded face: after the doubling each of its edges
  // has the face and its copy, and splits into one edge a copy.
  Builder b(t.get());
  // Not the unit square, whose sides the copy would store as the shared
  // unit-square lines.
  const double box[6] = {0, 2, 0, 2, 0, 0};
  const int shell = b.Shell(1, box);
  const int face = PolyFace(b, shell, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), shell, face, nullptr, &fc), 0);
  fc->solid_side = JK_SOLID_SIDE_EMBEDDED;
  const int edges = JkTtCount(t->tbl_edge);
  Lists l;
  l.shells = IntList({shell});
  std::vector<int> split = {0};
  ASSERT_EQ(ShpDivAtEmbedSplitFcs(t.get(), b.shape, l.shells, &l.caller, &split), 0);
  ASSERT_EQ(JkTtCount(t->tbl_edge), 2 * edges);
  for (int k = 0; k < 2 * edges; ++k) EXPECT_EQ(Images(t.get(), k), 1) << k;
  EXPECT_EQ(split, (std::vector<int>{0, edges}));
}

TEST_F(TableTest, JkShpDivAtEmbedClearsTheMarks) {
  FtrVersion fv(2300);
  const EmbedBox e = MakeEmbedBox(t.get());
  JsListObj* caller = nullptr;
  std::vector<int> split;
  ASSERT_EQ(JkShpDivAtEmbed(t.get(), e.shape, &caller, &split), 0);
  JkListDel(&caller);
  JsShell* shl = At<JsShell>(t->tbl_shell, e.shell);
  ASSERT_EQ(JkTtCount(shl->list_face), 12);
  for (int f = 0; f < 12; ++f) EXPECT_EQ(At<JsFace>(shl->list_face, f)->solid_side, JK_SOLID_SIDE_PLAIN) << f;
  EXPECT_EQ(JkShpDivAtEmbed(nullptr, e.shape, &caller, &split), 1);
  EXPECT_EQ(JkShpDivAtEmbed(t.get(), 99, &caller, &split), 1);
}

// The clean-up pass reaches the faces of a shell nested in the shape's
// shell; a live face marked 5 or 6 becomes 1, touched with its geometry; a
// DELETED face and other marks are left as they were.
TEST_F(TableTest, JkShpDivAtEmbedCleansNestedShellsAndSkipsDeletedFaces) {
  FtrVersion fv(2300);
  const EmbedBox e = MakeEmbedBox(t.get());
  // A shell nested in the box's shell, outside the shape's sibling chain.
  Builder b(t.get());
  int inner = -1;
  ASSERT_EQ(JkShlMk(t.get(), 3, 4, -1, &inner), 0);
  At<JsShell>(t->tbl_shell, e.shell)->shl_in = inner;
  const double box[6] = {0.5, 0.6, 0.5, 0.6, 0.5, 0.5};
  int surf = -1;
  struct Mark {
    int solid, mod;
  } marks[] = {{JK_SOLID_SIDE_COPY, JK_TT_UN_MODIFIED},
               {JK_SOLID_SIDE_EMBEDDED, JK_TT_DELETED},
               {2, JK_TT_UN_MODIFIED},
               {JK_SOLID_SIDE_EMBEDDED, JK_TT_UN_MODIFIED}};
  for (const Mark& m : marks) {
    const int f = b.Face(inner, MakePlane({0.5, 0.5, 0.5}, {1, 0, 0}, {0, 1, 0}, 0, 0.1, 0, 0.1), nullptr, box, &surf);
    JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, inner)->list_face, f);
    fc->solid_side = m.solid;
    fc->mod = m.mod;
    fc->geom_mod = 0;
  }
  JsListObj* caller = nullptr;
  std::vector<int> split;
  ASSERT_EQ(JkShpDivAtEmbed(t.get(), e.shape, &caller, &split), 0);
  JkListDel(&caller);
  // The faces marked 5 in a nested shell have no loops, so the division
  // itself only copies the live one; its copy comes last.
  JsShell* shl = At<JsShell>(t->tbl_shell, inner);
  const struct {
    int solid, mod, geomMod;
  } want[] = {{JK_SOLID_SIDE_PLAIN, JK_TT_MODIFIED, 1},
              {JK_SOLID_SIDE_EMBEDDED, JK_TT_DELETED, 0},
              {2, JK_TT_UN_MODIFIED, 0},
              {JK_SOLID_SIDE_PLAIN, JK_TT_MODIFIED, 1}};
  for (int f = 0; f < 4; ++f) {
    const JsFace* fc = At<JsFace>(shl->list_face, f);
    EXPECT_EQ(fc->solid_side, want[f].solid) << f;
    EXPECT_EQ(fc->mod, want[f].mod) << f;
    EXPECT_EQ(fc->geom_mod, want[f].geomMod) << f;
  }
  for (int f = 4; f < JkTtCount(shl->list_face); ++f)
    EXPECT_EQ(At<JsFace>(shl->list_face, f)->solid_side, JK_SOLID_SIDE_PLAIN) << f;
}

TEST_F(TableTest, VtxSplitByGroupsNewVertexOwnsNothing) {
  FtrVersion fv(2300);
  const EmbedBox e = MakeEmbedBox(t.get());
  Lists l;
  l.shells = IntList({e.shell});
  std::vector<int> split;
  JsVertex* c = At<JsVertex>(t->tbl_vrtx, e.corner[0]);
  int marker = 0;
  c->app = {7, &marker};
  ASSERT_EQ(TtBaseAddAttr(c, JkTtAttr(3, 1, 11)), 0);
  const int vertices = JkTtCount(t->tbl_vrtx);
  ASSERT_EQ(ShpDivAtEmbedSplitFcs(t.get(), e.shape, l.shells, &l.caller, &split), 0);
  ASSERT_GT(JkTtCount(t->tbl_vrtx), vertices);
  c = At<JsVertex>(t->tbl_vrtx, e.corner[0]);
  for (int v = vertices; v < JkTtCount(t->tbl_vrtx); ++v) {
    const JsVertex* nv = At<JsVertex>(t->tbl_vrtx, v);
    EXPECT_EQ(nv->attrs, nullptr) << v;
    EXPECT_EQ(nv->app.kind, 0) << v;
    EXPECT_NE(nv->edges, c->edges) << v;
  }
  EXPECT_NE(c->attrs, nullptr);
  c->app = {0, nullptr};
}

TEST_F(TableTest, VtxSplitByGroupsMakesNoVertexWithoutEdges) {
  FtrVersion fv(2300);
  int shape = -1;
  MakeBox(t.get(), 0, 1, &shape);
  // Vertex 0's list starts with an edge that does not end at it: its group
  // holds no edge ending at the vertex.
  JsVertex* v = At<JsVertex>(t->tbl_vrtx, 0);
  int far = -1;
  for (int k = 0; k < JkTtCount(t->tbl_edge) && far < 0; ++k) {
    const JsEdge* ed = At<JsEdge>(t->tbl_edge, k);
    if (ed->vertices[0] != 0 && ed->vertices[1] != 0) far = k;
  }
  ASSERT_GE(far, 0);
  ASSERT_EQ(JkListIns(v->edges, 0, &far), 0);
  const int vertices = JkTtCount(t->tbl_vrtx);
  EXPECT_EQ(VtxSplitByGroups(t.get(), 0), 0);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), vertices);
  EXPECT_EQ(VtxSplitByGroups(nullptr, 0), 1);
  EXPECT_EQ(VtxSplitByGroups(t.get(), 999), 1);
}

TEST_F(TableTest, DivisionFailsWithOneOnABadShell) {
  int shape = -1;
  MakeBox(t.get(), 0, 1, &shape);
  Lists l;
  l.shells = IntList({42});
  std::vector<int> split;
  EXPECT_EQ(ShpDivAtEmbedSplitFcs(t.get(), shape, l.shells, &l.caller, &split), 1);
  EXPECT_EQ(ShpDivAtEmbedSplitFcs(t.get(), shape, nullptr, &l.caller, &split), 1);
  EXPECT_EQ(ShpDivAtEmbedSplitFcs(t.get(), shape, l.shells, nullptr, &split), 1);
  EXPECT_EQ(ShpDivAtEmbedSplitFcs(t.get(), shape, l.shells, &l.caller, nullptr), 1);
}

TEST(DivisionAllocWalk, EachFailingAllocationGivesOneAndLeaksNothing) {
  FtrVersion fv(2300);
  const long live = JkMemTestLiveBlocks();
  for (long n = 1;; ++n) {
    int st = 0;
    {
      Table t;
      const EmbedBox e = MakeEmbedBox(t.get());
      Lists l;
      l.shells = IntList({e.shell});
      std::vector<int> split = {e.cut[0]};
      JkMemTestFailAt(n);
      st = ShpDivAtEmbedSplitFcs(t.get(), e.shape, l.shells, &l.caller, &split);
      JkMemTestFailAt(0);
      if (st == 0) {
        EXPECT_EQ(JkTtCount(t->tbl_vrtx), 16);  // the box's 12 vertices and the 4 made
        EXPECT_GT(n, 1);
      }
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
    if (st == 0) break;
    ASSERT_EQ(st, 1) << n;
  }
}
