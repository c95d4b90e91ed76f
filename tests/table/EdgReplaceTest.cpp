// Edge replacement: two open edges facing each other across a gap replaced
// by one edge on a new curve, the neighbours re-ended onto its vertices.
#include <gtest/gtest.h>

#include "TableImage.h"
#include "TtBuild.h"
#include "sew/EdgReplace.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// Faces on the plane z = 0 with (u, v) = (x, y), in one open shell.
struct Sheet {
  Builder b;
  int shell = -1;
  explicit Sheet(JsApplTopTable* tt) : b(tt) {
    const double box[6] = {-1, 3, -2, 2, 0, 0};
    shell = b.Shell(1, box);
  }
  int Face(std::vector<JsPoint2> uv) {
    const double box[6] = {-1, 3, -2, 2, 0, 0};
    int surf = -1;
    const int f = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -2, 2), nullptr, box, &surf);
    b.Loop(shell, f, uv.data(), static_cast<int>(uv.size()));
    return f;
  }
  int Edge(JsPoint2 p, JsPoint2 q) {
    int dir = 0;
    return b.Edge(b.Vertex({p.u, p.v, 0}), b.Vertex({q.u, q.v, 0}), &dir);
  }
  int Vtx(JsPoint2 p) { return b.Vertex({p.u, p.v, 0}); }
  // The unit square A and the square B 0.1 to its right: face[] = {A, B},
  // edge[] = their facing edges, A's running up, B's down.
  void Gap(int face[2], int edge[2]) {
    face[0] = Face({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    face[1] = Face({{1.1, 0}, {2.1, 0}, {2.1, 1}, {1.1, 1}});
    edge[0] = Edge({1, 0}, {1, 1});
    edge[1] = Edge({1.1, 1}, {1.1, 0});
  }
};

// The replacement inputs: the 3D line p-q and its uv line on both sides.
struct Inputs {
  JsNurbCurv* crv = nullptr;
  JsNurbCurv* uv[2] = {nullptr, nullptr};
  JsEdgRplcDat rec[2] = {};
  Inputs(JsPoint2 p, JsPoint2 q) {
    crv = MakeLine3({p.u, p.v, 0}, {q.u, q.v, 0});
    uv[0] = MakeLine2(p, q);
    uv[1] = MakeLine2(p, q);
  }
  ~Inputs() {
    YeFreeEdgRplc(&rec[0]);
    YeFreeEdgRplc(&rec[1]);
    JkCrvFree(&crv);
    JkCrvFree(&uv[0]);
    JkCrvFree(&uv[1]);
  }
  // Both records, with the faces' surfaces.
  void Fill(JsApplTopTable* tt, int shell, const int edge[2], const int face[2]) {
    for (int s = 0; s < 2; ++s) {
      ASSERT_EQ(JkGetEdgRplcDat(tt, edge[s], crv, &rec[s]), 0) << s;
      ASSERT_EQ(JkFaceGetSrf(tt, face[s], shell, &rec[s].srf), 0) << s;
    }
  }
};

// The point of the edge's curve at the end that lies at vertex v.
JsPoint EndAt(JsApplTopTable* tt, int edge, int v) {
  const JsEdge* e = At<JsEdge>(tt->tbl_edge, edge);
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(JkEdgGetCrv(tt, edge, &crv), 0);
  JsEvalCurv ev{};
  EXPECT_EQ(JkCrvEvalGeom(crv, e->vertices[0] == v ? crv->kv.t0 : crv->kv.t1, 0, 0, &ev), 0);
  JkCrvFree(&crv);
  return ev.pnt;
}

void ExpectNear(const JsPoint& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

// The pre-edge after pe in the loop.
int NextOf(JsApplTopTable* tt, int loop, int pe) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, pe)->next;
}

}  // namespace

TEST_F(TableTest, EdgReplaceJoinsTwoFacingEdgesAcrossAGap) {
  Sheet s(t.get());
  int face[2], edge[2];
  s.Gap(face, edge);
  const int fa = face[0], fb = face[1];
  const int bottomA = s.Edge({0, 0}, {1, 0}), topA = s.Edge({1, 1}, {0, 1});
  const int bottomB = s.Edge({1.1, 0}, {2.1, 0}), topB = s.Edge({2.1, 1}, {1.1, 1});
  const int loopA = At<JsFace>(At<JsShell>(t->tbl_shell, s.shell)->list_face, fa)->lp_indx;
  const int loopB = At<JsFace>(At<JsShell>(t->tbl_shell, s.shell)->list_face, fb)->lp_indx;
  Inputs in({1.05, 0}, {1.05, 1});
  in.Fill(t.get(), s.shell, edge, face);
  // Along A's edge: direction 1, the previous neighbour first; against B's:
  // -1, the neighbours swapped so that the first lies at the curve's start.
  EXPECT_EQ(in.rec[0].dir, 1);
  EXPECT_EQ(in.rec[0].adj0.he.edge, bottomA);
  EXPECT_EQ(in.rec[0].adj1.he.edge, topA);
  EXPECT_EQ(in.rec[1].dir, -1);
  EXPECT_EQ(in.rec[1].adj0.he.edge, bottomB);
  EXPECT_EQ(in.rec[1].adj1.he.edge, topB);
  EXPECT_EQ(in.rec[0].primary.edge, edge[0]);
  EXPECT_EQ(in.rec[0].primary.loop, loopA);
  EXPECT_EQ(JkTtCount(in.rec[0].edges), 0);
  const int edges = JkTtCount(t->tbl_edge);
  int ne = -5;
  ASSERT_EQ(JkEdgReplace(s.b.shape, t.get(), in.crv, in.uv, in.rec, &ne), 0);
  EXPECT_EQ(ne, edges);
  const JsEdge* n = At<JsEdge>(t->tbl_edge, ne);
  ASSERT_EQ(JkTtCount(n->list_img), 2);
  EXPECT_EQ(At<JsXRef2>(n->list_img, 0)->a, loopA);
  EXPECT_EQ(At<JsXRef2>(n->list_img, 1)->a, loopB);
  const int v0 = n->vertices[0], v1 = n->vertices[1];
  ExpectNear(At<JsVertex>(t->tbl_vrtx, v0)->pnt, 1.05, 0, 0);
  ExpectNear(At<JsVertex>(t->tbl_vrtx, v1)->pnt, 1.05, 1, 0);
  for (int e : edge) EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_DELETED) << e;
  // The neighbours end at the new vertices (at the end that met the
  // replaced edge), their curves too.
  struct Case {
    int edge, end, vtx;
    double x, y;
  };
  for (const Case& c : {Case{bottomA, 1, v0, 1.05, 0}, Case{bottomB, 0, v0, 1.05, 0}, Case{topA, 0, v1, 1.05, 1},
                        Case{topB, 1, v1, 1.05, 1}}) {
    const JsEdge* e = At<JsEdge>(t->tbl_edge, c.edge);
    EXPECT_EQ(e->vertices[c.end], c.vtx) << c.edge;
    ExpectNear(EndAt(t.get(), c.edge, c.vtx), c.x, c.y, 0);
  }
  std::vector<int> at0 = Ints(At<JsVertex>(t->tbl_vrtx, v0)->edges);
  std::sort(at0.begin(), at0.end());
  EXPECT_EQ(at0, (std::vector<int>{bottomA, bottomB, ne}));
  // Both loops run through the new pre-edge: bottom, new, top in A; top,
  // new, bottom in B.
  const JsXRef2 useA = *At<JsXRef2>(n->list_img, 0), useB = *At<JsXRef2>(n->list_img, 1);
  EXPECT_EQ(NextOf(t.get(), loopA, in.rec[0].adj0.he.pe), useA.b);
  EXPECT_EQ(NextOf(t.get(), loopA, useA.b), in.rec[0].adj1.he.pe);
  EXPECT_EQ(NextOf(t.get(), loopB, in.rec[1].adj1.he.pe), useB.b);
  EXPECT_EQ(NextOf(t.get(), loopB, useB.b), in.rec[1].adj0.he.pe);
  // The curves met the neighbours at their ends: nothing was cut off them.
  EXPECT_EQ(in.crv->kv.t0, 0.0);
  EXPECT_EQ(in.crv->kv.t1, 1.0);
  EXPECT_EQ(n->interval[0], 0.0);
  EXPECT_EQ(n->interval[1], 1.0);
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(in.uv[k]->kv.t0, 0.0, 1e-9) << k;
    EXPECT_NEAR(in.uv[k]->kv.t1, 1.0, 1e-9) << k;
  }
  // The two uses run opposite ways along the new edge.
  const JsPreEdge* pa = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loopA)->list_uvcv, useA.b);
  const JsPreEdge* pb = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loopB)->list_uvcv, useB.b);
  EXPECT_EQ(pa->edge_dir * pa->loop_dir, -pb->edge_dir * pb->loop_dir);
  // The old end vertices, left without edges, are gone.
  for (JsPoint2 p : {JsPoint2{1, 0}, JsPoint2{1, 1}, JsPoint2{1.1, 0}, JsPoint2{1.1, 1}})
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, s.Vtx(p))->mod, JK_TT_DELETED) << p.u << "," << p.v;
}

TEST_F(TableTest, EdgReplaceMergesASharedOldVertexOnlyWhenItLiesOnTheNewOne) {
  struct Case {
    double x0;  // where the new curve starts on y = 0
    bool merged;
  };
  for (const Case& c : {Case{1.0, true}, Case{1.02, false}}) {
    Table tt;
    Sheet s(tt.get());
    // A and B share the vertex (1, 0); a third face C holds it too.
    const int fa = s.Face({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const int fb = s.Face({{1, 0}, {2, 0}, {2, 1}, {1.1, 1}});
    s.Face({{0.5, -1}, {1.5, -1}, {1, 0}});
    const int shared = s.Vtx({1, 0});
    const int edge[2] = {s.Edge({1, 0}, {1, 1}), s.Edge({1.1, 1}, {1, 0})};
    const int face[2] = {fa, fb};
    Inputs in({c.x0, 0}, {1.05, 1});
    in.Fill(tt.get(), s.shell, edge, face);
    int ne = -1;
    ASSERT_EQ(JkEdgReplace(s.b.shape, tt.get(), in.crv, in.uv, in.rec, &ne), 0) << c.x0;
    const int v0 = At<JsEdge>(tt->tbl_edge, ne)->vertices[0];
    const JsVertex* old = At<JsVertex>(tt->tbl_vrtx, shared);
    EXPECT_EQ(old->mod == JK_TT_DELETED, c.merged) << c.x0;
    // C's two edges at (1, 0) end at the new vertex only when merged.
    const int cEdges = JkTtCount(At<JsVertex>(tt->tbl_vrtx, v0)->edges);
    EXPECT_EQ(cEdges, c.merged ? 5 : 3) << c.x0;
    if (!c.merged) {
      EXPECT_EQ(Ints(old->edges).size(), 2u) << c.x0;  // C's two edges stay on it
    }
  }
}

TEST_F(TableTest, EdgReplaceMakesASharedNeighbourPrivate) {
  Sheet s(t.get());
  int face[2], edge[2];
  s.Gap(face, edge);
  s.Face({{0, -1}, {1, -1}, {1, 0}, {0, 0}});  // D, below A: shares A's bottom edge
  const int bottomA = s.Edge({0, 0}, {1, 0});
  ASSERT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, bottomA)->list_img), 2);
  const JsXRef2 useD = *At<JsXRef2>(At<JsEdge>(t->tbl_edge, bottomA)->list_img, 1);
  Inputs in({1.05, 0}, {1.05, 1});
  const int edges = JkTtCount(t->tbl_edge);
  in.Fill(t.get(), s.shell, edge, face);
  // D's use now has an edge of its own on a copy of the curve.
  EXPECT_EQ(Ints(in.rec[0].edges), (std::vector<int>{bottomA, edges}));
  EXPECT_EQ(JkTtCount(in.rec[1].edges), 0);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, bottomA)->list_img), 1);
  EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, useD.a)->list_uvcv, useD.b)->edg_indx, edges);
  EXPECT_NE(At<JsEdge>(t->tbl_edge, edges)->geom_idx, At<JsEdge>(t->tbl_edge, bottomA)->geom_idx);
  int ne = -1;
  ASSERT_EQ(JkEdgReplace(s.b.shape, t.get(), in.crv, in.uv, in.rec, &ne), 0);
  // A's bottom edge now runs on to the new vertex at x 1.05, so the
  // coincident-edge merge finds the private copy no longer along it: the
  // copy stays D's own.
  const JsEdge* a = At<JsEdge>(t->tbl_edge, bottomA);
  const JsEdge* d = At<JsEdge>(t->tbl_edge, edges);
  EXPECT_EQ(d->mod, JK_TT_ADDED);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, a->vertices[1])->pnt.x, 1.05);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, d->vertices[1])->pnt.x, 1.0);
  EXPECT_EQ(JkTtCount(a->list_img), 1);
  EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, useD.a)->list_uvcv, useD.b)->edg_indx, edges);
}

TEST_F(TableTest, EdgReplaceRefusesWhatItCannotReplace) {
  Sheet s(t.get());
  const int fa = s.Face({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  s.Face({{0, -1}, {1, -1}, {1, 0}, {0, 0}});  // shares A's bottom edge
  const int shared = s.Edge({0, 0}, {1, 0});
  const int loopA = At<JsFace>(At<JsShell>(t->tbl_shell, s.shell)->list_face, fa)->lp_indx;
  // An edge without vertices used once, and a face whose neighbour edge has
  // seven uses.
  JsEdge wire{};
  JkTopTabObjInit(6, 3, &wire);
  const int noVtx = Append<JsEdge>(t->tbl_edge, 6, &wire);
  AppendRef(At<JsEdge>(t->tbl_edge, noVtx)->list_img, {loopA, 0});
  s.Face({{2, 1.2}, {3, 1.2}, {3, 2}, {2, 2}});
  const int crowdedNbr = s.Edge({2, 1.2}, {3, 1.2});
  for (int k = 0; k < 6; ++k) AppendRef(At<JsEdge>(t->tbl_edge, crowdedNbr)->list_img, {loopA, 0});
  ASSERT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, crowdedNbr)->list_img), 7);
  // A loop of two pre-edges, each edge used once.
  Table t2;
  const Lens lens = MakeLens(t2.get());
  struct Case {
    const char* what;
    JsApplTopTable* tt;
    int edge;
  };
  for (const Case& c :
       {Case{"two pre-images", t.get(), shared}, Case{"a loop of two", t2.get(), lens.edge[0]},
        Case{"no vertices", t.get(), noVtx}, Case{"a neighbour of seven uses", t.get(), s.Edge({3, 1.2}, {3, 2})},
        Case{"no such edge", t.get(), 999}}) {
    const std::string before = TableImage(c.tt);
    Inputs in({1.05, 0}, {1.05, 1});
    EXPECT_EQ(JkGetEdgRplcDat(c.tt, c.edge, in.crv, &in.rec[0]), 1) << c.what;
    EXPECT_EQ(in.rec[0].primary.crv, nullptr) << c.what;
    EXPECT_EQ(in.rec[0].edges, nullptr) << c.what;
    EXPECT_EQ(TableImage(c.tt), before) << c.what;
  }
  Inputs in({1.05, 0}, {1.05, 1});
  EXPECT_EQ(JkGetEdgRplcDat(nullptr, 0, in.crv, &in.rec[0]), 1);
  EXPECT_EQ(JkGetEdgRplcDat(t.get(), 0, nullptr, &in.rec[0]), 1);
  EXPECT_EQ(JkGetEdgRplcDat(t.get(), 0, in.crv, nullptr), 1);
}

TEST_F(TableTest, EdgReplaceRefusesRecordsWithoutSurfaces) {
  Sheet s(t.get());
  int face[2], edge[2];
  s.Gap(face, edge);
  Inputs in({1.05, 0}, {1.05, 1});
  in.Fill(t.get(), s.shell, edge, face);
  JkSrfFree(&in.rec[1].srf);
  const std::string before = TableImage(t.get());
  int ne = -5;
  EXPECT_EQ(JkEdgReplace(s.b.shape, t.get(), in.crv, in.uv, in.rec, &ne), 1);
  EXPECT_EQ(ne, -1);
  EXPECT_EQ(TableImage(t.get()), before);
  EXPECT_EQ(JkEdgReplace(s.b.shape, nullptr, in.crv, in.uv, in.rec, &ne), 1);
}

TEST(EdgReplaceFree, ReleasingAZeroedOrFilledHalfEdgeLeavesItZeroed) {
  JsHalfEdg he{};
  YeFreeHalfEdg(&he);
  he.crv = MakeLine3({0, 0, 0}, {1, 0, 0});
  he.edge = 4;
  YeFreeHalfEdg(&he);
  EXPECT_EQ(he.crv, nullptr);
  EXPECT_EQ(he.edge, 0);
  YeFreeHalfEdg(nullptr);
  JsEdgRplcDat rec{};
  EXPECT_EQ(YeFreeEdgRplc(&rec), 0);
  EXPECT_EQ(YeFreeEdgRplc(nullptr), 0);
}

TEST(EdgReplaceAllocWalk, EachFailingAllocationGivesOneAndLeaksNothing) {
  const long live = JkMemTestLiveBlocks();
  for (long n = 1;; ++n) {
    int st = 0;
    int ne = -5;
    {
      Table t;
      Sheet s(t.get());
      int face[2], edge[2];
      s.Gap(face, edge);
      Inputs in({1.05, 0}, {1.05, 1});
      JkMemTestFailAt(n);
      for (int k = 0; st == 0 && k < 2; ++k) {
        st = JkGetEdgRplcDat(t.get(), edge[k], in.crv, &in.rec[k]);
        if (st == 0) st = JkFaceGetSrf(t.get(), face[k], s.shell, &in.rec[k].srf);
      }
      if (st == 0) st = JkEdgReplace(s.b.shape, t.get(), in.crv, in.uv, in.rec, &ne);
      JkMemTestFailAt(0);
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
    if (st == 0) {
      EXPECT_GT(n, 1);
      break;
    }
    EXPECT_EQ(st, 1) << n;
  }
}
