// Loop directions of a face's loop tree: the chain's directions, the gap
// closed at a vertex with the curve ends snapped, the orientation by depth;
// the loop and face reversal and the vertex merge.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkList.h"
#include "edit/LoopDirs.h"
#include "table/TopoErr.h"
#include "edit/LoopLinks.h"
#include "edit/VtxMerge.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "table/TopoInit.h"
#include "TtBuild.h"

namespace {

using namespace tttest;

// Puts a new 2D line in place of the curve of pre-edge i of the loop.
void SetPEdgUv(JsApplTopTable* tt, int loop, int i, JsPoint2 a, JsPoint2 b) {
  JsLocGeomDat* g = At<JsLocGeomDat>(tt->list_geom, At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, i)->uvcv);
  JsNurbCurv* old = static_cast<JsNurbCurv*>(g->geom_ent.blk);
  JkCrvFree(&old);
  g->geom_ent.blk = MakeLine2(a, b);
}

// A sheet face on the plane z = 0 over [u0, u1] x [v0, v1] with one loop
// through the parameter points: the loop is answered.
int PlaneLoop(Builder& b, double u0, double u1, double v0, double v1, const JsPoint2* uv, int n) {
  const double box[6] = {u0, u1, v0, v1, 0, 0};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, u0, u1, v0, v1), nullptr, box, &surf);
  return b.Loop(shell, face, uv, n);
}

// The loop_dir and the next of every pre-edge of the loop, in list order.
std::vector<int> LoopDirs(JsApplTopTable* tt, int l) {
  std::vector<int> out;
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, l);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) out.push_back(At<JsPreEdge>(lp->list_uvcv, i)->loop_dir);
  return out;
}
std::vector<int> LoopNexts(JsApplTopTable* tt, int l) {
  std::vector<int> out;
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, l);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) out.push_back(At<JsPreEdge>(lp->list_uvcv, i)->next);
  return out;
}

class LoopDirsTest : public TableTest {
 protected:
  // The unit-square lines that stored 2D curves may become.
  static void SetUpTestSuite() { ASSERT_EQ(JkTopoGlobal(0, 0), 0); }
  JsLoop* Loop(int l) { return At<JsLoop>(t->tbl_loop, l); }
  JsPreEdge* PEdg(int l, int i) { return At<JsPreEdge>(Loop(l)->list_uvcv, i); }
  JsVertex* Vtx(int v) { return At<JsVertex>(t->tbl_vrtx, v); }
  JsEdge* Edg(int e) { return At<JsEdge>(t->tbl_edge, e); }
  std::vector<int> Dirs(int l) { return LoopDirs(t.get(), l); }
  std::vector<int> Nexts(int l) { return LoopNexts(t.get(), l); }
  void SetUv(int l, int i, JsPoint2 a, JsPoint2 b) { SetPEdgUv(t.get(), l, i, a, b); }
};

TEST_F(LoopDirsTest, FirstPreEdgeStoredBackwardsIsTurnedWithoutMerge) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  SetUv(loop, 0, {1, 0}, {0, 0});
  PEdg(loop, 0)->edge_dir = -1;
  const int vertices = JkTtCount(t->tbl_vrtx);
  EXPECT_EQ(JkLoopSetLpDirs(t.get(), loop, 0), 0);
  EXPECT_EQ(Dirs(loop), (std::vector<int>{-1, 1, 1, 1}));
  EXPECT_EQ(PEdg(loop, 0)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(PEdg(loop, 1)->mod, JK_TT_UN_MODIFIED);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), vertices);
  for (int v = 0; v < vertices; ++v) EXPECT_EQ(Vtx(v)->mod, JK_TT_UN_MODIFIED) << v;
}

TEST_F(LoopDirsTest, TreeOrientedByDepthAtEveryVersion) {
  // The older documents' orientation (2200, 2000) comes from the table
  // check's probing.
  for (int version : {2300, 2200, 2000}) {
    FtrVersion fv(version);
    Table tt;
    const HoledFace h = MakeHoledFace(tt.get());
    const std::vector<int> outerNext = LoopNexts(tt.get(), h.outer), holeNext = LoopNexts(tt.get(), h.hole);
    // Oriented as the depths ask: nothing changes.
    EXPECT_EQ(JkLoopSetLpDirs(tt.get(), h.outer, 0), 0) << version;
    EXPECT_EQ(LoopDirs(tt.get(), h.outer), (std::vector<int>{1, 1, 1, 1})) << version;
    EXPECT_EQ(LoopDirs(tt.get(), h.hole), (std::vector<int>{1, 1, 1, 1})) << version;
    EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, h.hole)->list_uvcv, 0)->mod, JK_TT_UN_MODIFIED) << version;
    // The hole turned into an outer loop and the outer into a hole: both are
    // reversed back.
    ASSERT_EQ(JkLoopRvrsDir(tt.get(), h.hole), 0);
    ASSERT_EQ(JkLoopRvrsDir(tt.get(), h.outer), 0);
    EXPECT_EQ(JkLoopSetLpDirs(tt.get(), h.outer, 0), 0) << version;
    EXPECT_EQ(LoopNexts(tt.get(), h.outer), outerNext) << version;
    EXPECT_EQ(LoopNexts(tt.get(), h.hole), holeNext) << version;
    EXPECT_EQ(LoopDirs(tt.get(), h.hole), (std::vector<int>{1, 1, 1, 1})) << version;
    EXPECT_EQ(LoopDirs(tt.get(), h.outer), (std::vector<int>{1, 1, 1, 1})) << version;
    // At odd depth the counter-clockwise outer loop is taken for a hole.
    EXPECT_EQ(JkLpSetLpDrsTol(tt.get(), h.hole, 1, JgTolPoint), 0) << version;
    EXPECT_EQ(LoopNexts(tt.get(), h.hole), holeNext) << version;
    JsLoop* outer = At<JsLoop>(tt->tbl_loop, h.outer);
    outer->lp_in = -1;
    EXPECT_EQ(JkLpSetLpDrsTol(tt.get(), h.outer, 1, JgTolPoint), 0) << version;
    EXPECT_NE(LoopNexts(tt.get(), h.outer), outerNext) << version;
    EXPECT_EQ(LoopDirs(tt.get(), h.outer), (std::vector<int>{-1, -1, -1, -1})) << version;
  }
}

TEST_F(LoopDirsTest, TinyClosedPreEdgeTakesTheNearerEnd) {
  const double d = 1e-5;  // below the parameter tolerance 1e-4 of the plane
  struct Case {
    int version;
    JsPoint2 a, b;  // the tiny pre-edge's curve
    int dir;
  };
  const Case cases[] = {
      {2300, {1, 0}, {1 + d, 0}, 1},  {1520, {1, 0}, {1 + d, 0}, 1},
      {2300, {1 + d, 0}, {1, 0}, -1}, {1520, {1 + d, 0}, {1, 0}, -1},
      {1500, {1 + d, 0}, {1, 0}, 1},  {1520, {1, d}, {1, -d}, 1},  // equally near: forward
      {2300, {1, d}, {1, -d}, 1},
  };
  for (const Case& c : cases) {
    FtrVersion fv(c.version);
    Table tt;
    Builder b(tt.get());
    const JsPoint2 uv[5] = {{0, 0}, {1, 0}, {1 + d, 0}, {1, 1}, {0, 1}};
    const int loop = PlaneLoop(b, -1, 2, -1, 2, uv, 5);
    SetPEdgUv(tt.get(), loop, 1, c.a, c.b);
    EXPECT_EQ(JkLpSetLpDrsTol(tt.get(), loop, 0, 1e-4), 0) << c.version;
    EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 1)->loop_dir, c.dir) << c.version;
  }
}

TEST_F(LoopDirsTest, OnePreEdgeOfTwoDecidesFromTheNextStartAlone) {
  // p runs (0, 0) -> (1, 0); its neighbour starts at (1.5, 0), nearer p's
  // end, and ends on p's start.
  for (int version : {1900, 1800}) {
    FtrVersion fv(version);
    Table tt;
    Builder b(tt.get());
    const JsPoint2 uv[2] = {{0, 0}, {1, 0}};
    const int loop = PlaneLoop(b, 0, 2, 0, 1, uv, 2);
    SetPEdgUv(tt.get(), loop, 1, {1.5, 0}, {0, 0});
    EXPECT_EQ(JkPEdgSetLoopDir(tt.get(), 0, loop), 0) << version;
    EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 0)->loop_dir, version >= 1900 ? 1 : -1)
        << version;
  }
}

TEST_F(LoopDirsTest, StaleBoxIsRebuiltFromTheCurves) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(2.0, &face, &loop);
  double* box = Loop(loop)->box;
  box[0] = box[2] = 1e20;
  box[1] = box[3] = -1e20;
  EXPECT_EQ(JkLoopSetLpDirs(t.get(), loop, 0), 0);
  EXPECT_DOUBLE_EQ(Loop(loop)->box[0], 0.0);
  EXPECT_DOUBLE_EQ(Loop(loop)->box[1], 2.0);
  EXPECT_DOUBLE_EQ(Loop(loop)->box[2], 0.0);
  EXPECT_DOUBLE_EQ(Loop(loop)->box[3], 2.0);
}

TEST_F(LoopDirsTest, ChainThatDoesNotCloseWritesNoDirection) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  // The last pre-edge stops half way and its edge ends at a vertex of its own.
  SetUv(loop, 3, {0, 1}, {0, 0.5});
  JsVertex v{};
  JkTopTabObjInit(7, 3, &v);
  v.pnt = {0, 0.5, 0};
  const int loose = Append<JsVertex>(t->tbl_vrtx, 7, &v);
  Edg(PEdg(loop, 3)->edg_indx)->vertices[1] = loose;
  PEdg(loop, 0)->loop_dir = -1;
  EXPECT_EQ(JkLoopSetLpDirs(t.get(), loop, 0), 1);
  EXPECT_EQ(Dirs(loop), (std::vector<int>{-1, 1, 1, 1}));
}

TEST_F(LoopDirsTest, GapIsClosedAtTheEarlierVertex) {
  struct Case {
    double gap;            // in units of JgTolPoint
    bool pedgEndsSnapped;  // the mean lies within 10 tol of both curve ends
  };
  for (const Case& c : {Case{5, true}, Case{30, false}}) {
    Table tt;
    Builder b(tt.get());
    // The unit square on a plane that reaches beyond it, so that a vertex
    // moved off the square still projects into the plane's range.
    const JsPoint2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int loop = PlaneLoop(b, -1, 2, -1, 2, square, 4);
    const double g = c.gap * JgTolPoint;
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
    JsPreEdge* pe1 = At<JsPreEdge>(lp->list_uvcv, 1);
    const int e1 = pe1->edg_indx;
    JsEdge* edge1 = At<JsEdge>(tt->tbl_edge, e1);
    const int kept = edge1->vertices[0];
    // Pre-edge 1 and its edge start at a vertex of their own, g away.
    JsVertex v{};
    JkTopTabObjInit(7, 3, &v);
    v.pnt = {1 + g, 0, 0};
    const int merged = Append<JsVertex>(tt->tbl_vrtx, 7, &v);
    AppendInt(At<JsVertex>(tt->tbl_vrtx, merged)->edges, e1);
    edge1 = At<JsEdge>(tt->tbl_edge, e1);
    edge1->vertices[0] = merged;
    JsLocGeomDat* g3 = At<JsLocGeomDat>(tt->list_geom, edge1->geom_idx);
    JsNurbCurv* old3 = static_cast<JsNurbCurv*>(g3->geom_ent.blk);
    JkCrvFree(&old3);
    g3->geom_ent.blk = MakeLine3({1 + g, 0, 0}, {1, 1, 0});
    SetPEdgUv(tt.get(), loop, 1, {1 + g, 0}, {1, 1});
    EXPECT_EQ(JkLoopSetLpDirs(tt.get(), loop, 0), 0) << c.gap;
    JsVertex* k = At<JsVertex>(tt->tbl_vrtx, kept);
    EXPECT_EQ(At<JsVertex>(tt->tbl_vrtx, merged)->mod, JK_TT_DELETED) << c.gap;
    EXPECT_DOUBLE_EQ(k->pnt.x, 1 + g / 2) << c.gap;
    EXPECT_EQ(At<JsEdge>(tt->tbl_edge, e1)->vertices[0], kept) << c.gap;
    EXPECT_EQ(Ints(k->edges), (std::vector<int>{0, e1})) << c.gap;
    // The edge curves end on the vertex.
    const int e0 = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 0)->edg_indx;
    JsNurbCurv* c0 = nullptr;
    JsNurbCurv* c1 = nullptr;
    ASSERT_EQ(JkEdgGetCrv(tt.get(), e0, &c0), 0);
    ASSERT_EQ(JkEdgGetCrv(tt.get(), e1, &c1), 0);
    JsPoint p0{}, p1{};
    EXPECT_EQ(JkCrvEvalEndPnt(c0, 1, &p0), 0);
    EXPECT_EQ(JkCrvEvalEndPnt(c1, 0, &p1), 0);
    JkCrvFree(&c0);
    JkCrvFree(&c1);
    EXPECT_DOUBLE_EQ(p0.x, 1 + g / 2) << c.gap;
    EXPECT_DOUBLE_EQ(p1.x, 1 + g / 2) << c.gap;
    // The pre-edge curves only when the vertex lies within 10 tol.
    JsPoint2 a[2], bb[2];
    lp = At<JsLoop>(tt->tbl_loop, loop);
    EXPECT_EQ(JkPEdgGetUvEnds(tt.get(), At<JsPreEdge>(lp->list_uvcv, 0), nullptr, a), 0);
    EXPECT_EQ(JkPEdgGetUvEnds(tt.get(), At<JsPreEdge>(lp->list_uvcv, 1), nullptr, bb), 0);
    EXPECT_DOUBLE_EQ(a[1].u, c.pedgEndsSnapped ? 1 + g / 2 : 1.0) << c.gap;
    EXPECT_DOUBLE_EQ(bb[0].u, c.pedgEndsSnapped ? 1 + g / 2 : 1 + g) << c.gap;
  }
}

TEST_F(LoopDirsTest, SnapRefusesVerticesItCannotPlace) {
  struct Case {
    const char* what;
    int status;
  };
  for (const Case& c : {Case{"one pre-edge on the face", JK_VTXSNAP_NO_PAIR},
                        Case{"an edge not ending there", JK_VTXSNAP_EDG_NOT_AT_END}}) {
    Table tt;
    Builder b(tt.get());
    const JsPoint2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int loop = PlaneLoop(b, -1, 2, -1, 2, square, 4);
    const int e1 = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 1)->edg_indx;
    const int e2 = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 2)->edg_indx;
    const int v = At<JsEdge>(tt->tbl_edge, e1)->vertices[0];
    if (c.status == JK_VTXSNAP_NO_PAIR) {
      JkListDel(&At<JsEdge>(tt->tbl_edge, e1)->list_img);
    } else {
      AppendInt(At<JsVertex>(tt->tbl_vrtx, v)->edges, e2);
    }
    JkErrTestClear();
    EXPECT_EQ(JkVtxSnapCrvEnds(tt.get(), v, JgTolPoint), c.status) << c.what;
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_SNAP), 1) << c.what;
  }
}

TEST_F(LoopDirsTest, BadLoopsFail) {
  EXPECT_EQ(JkLoopSetLpDirs(t.get(), 0, 0), 1);
  const int empty = Append<JsLoop>(t->tbl_loop, 4);
  EXPECT_EQ(JkLoopSetLpDirs(t.get(), empty, 0), 1);
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  Loop(loop)->lp_nxt = loop;
  EXPECT_EQ(JkLoopSetLpDirs(t.get(), loop, 0), 1);
  EXPECT_EQ(JkLoopSetLpDirs(nullptr, loop, 0), 1);
}

TEST_F(LoopDirsTest, LoopReversalTurnsTheChain) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkLoopRvrsDir(t.get(), loop), 0);
  EXPECT_EQ(Nexts(loop), (std::vector<int>{3, 0, 1, 2}));
  EXPECT_EQ(Dirs(loop), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(PEdg(loop, 2)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(JkLoopRvrsDir(t.get(), loop), 0);
  EXPECT_EQ(Nexts(loop), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(Dirs(loop), (std::vector<int>{1, 1, 1, 1}));
  // A DELETED pre-edge inside the chain; every pre-edge DELETED.
  PEdg(loop, 2)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkLoopRvrsDir(t.get(), loop), 1);
  for (int i = 0; i < 4; ++i) PEdg(loop, i)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkLoopRvrsDir(t.get(), loop), 0);
  EXPECT_EQ(Dirs(loop), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(JkLoopRvrsDir(t.get(), 99), 1);
}

TEST_F(LoopDirsTest, FaceReversalTurnsItsLoops) {
  const HoledFace h = MakeHoledFace(t.get());
  EXPECT_EQ(JkFaceRvrsLpDir(t.get(), h.shell, h.face), 0);
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), h.shell, h.face, nullptr, &fc), 0);
  EXPECT_EQ(fc->face_dir, -1);
  EXPECT_EQ(fc->mod, JK_TT_MODIFIED);
  EXPECT_EQ(fc->geom_mod, 1);
  EXPECT_EQ(Dirs(h.outer), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(Dirs(h.hole), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(JkFaceRvrsLpDir(t.get(), h.shell, 7), 1);
}

TEST_F(LoopDirsTest, FaceEdgesAreMarked) {
  const Cube c = MakeCube(t.get());
  EXPECT_EQ(JkFaceMarkEdgsMod(t.get(), c.shell, c.face[kTop]), 0);
  int marked = 0;
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) marked += Edg(e)->mod == JK_TT_MODIFIED;
  EXPECT_EQ(marked, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Edg(PEdg(c.loop[kTop], i)->edg_indx)->mod, JK_TT_MODIFIED);
}

TEST_F(LoopDirsTest, VertexMerge) {
  const Lens l = MakeLens(t.get());
  JsVertex v{};
  JkTopTabObjInit(7, 3, &v);
  v.pnt = {4, 2, 0};
  const int extra = Append<JsVertex>(t->tbl_vrtx, 7, &v);
  AppendInt(Vtx(extra)->edges, l.edge[0]);
  Edg(l.edge[0])->vertices[1] = extra;
  Vtx(l.vtx[0])->mod = JK_TT_UN_MODIFIED;
  Edg(l.edge[0])->mod = JK_TT_UN_MODIFIED;
  EXPECT_EQ(JkVtxMerge(t.get(), l.vtx[0], extra), 0);
  EXPECT_EQ(Vtx(extra)->mod, JK_TT_DELETED);
  EXPECT_EQ(Vtx(l.vtx[0])->mod, JK_TT_MODIFIED);
  EXPECT_DOUBLE_EQ(Vtx(l.vtx[0])->pnt.x, 2.0);
  EXPECT_DOUBLE_EQ(Vtx(l.vtx[0])->pnt.y, 1.0);
  EXPECT_EQ(Edg(l.edge[0])->vertices[1], l.vtx[0]);
  EXPECT_EQ(Edg(l.edge[0])->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Ints(Vtx(l.vtx[0])->edges), (std::vector<int>{l.edge[0], l.edge[1]}));
  // A DELETED vertex, a missing one, and a vertex with itself.
  EXPECT_EQ(JkVtxMerge(t.get(), l.vtx[0], extra), 1);
  EXPECT_EQ(JkVtxMerge(t.get(), l.vtx[0], 99), 1);
  EXPECT_EQ(JkVtxMerge(t.get(), l.vtx[1], l.vtx[1]), 0);
  EXPECT_EQ(Vtx(l.vtx[1])->mod, JK_TT_ADDED);
}

TEST_F(LoopDirsTest, VertexMergeOfTwoAddedVertices) {
  for (int version : {1450, 1400}) {
    FtrVersion fv(version);
    Table tt;
    const Lens l = MakeLens(tt.get());
    EXPECT_EQ(JkVtxMerge(tt.get(), l.vtx[0], l.vtx[1]), 0);
    EXPECT_EQ(At<JsVertex>(tt->tbl_vrtx, l.vtx[0])->mod, version >= 1450 ? JK_TT_ADDED : JK_TT_MODIFIED);
    EXPECT_EQ(At<JsVertex>(tt->tbl_vrtx, l.vtx[1])->mod, JK_TT_DELETED);
    // With itself a vertex is never deleted, at any version.
    EXPECT_EQ(JkVtxMerge(tt.get(), l.vtx[0], l.vtx[0]), 0);
    EXPECT_NE(At<JsVertex>(tt->tbl_vrtx, l.vtx[0])->mod, JK_TT_DELETED);
  }
}

}  // namespace
