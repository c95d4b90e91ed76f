// The vertex merge and the edge merge: directions, hand-overs, the vertex
// lists, the seam decision, and what a failure leaves (nothing changed).
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EdgMerge.h"
#include "edit/EdgRepair.h"
#include "edit/TrmFaceMk.h"
#include "edit/VtxMerge.h"
#include "geom/GeomCopy.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

class EdgMergeTest : public TableTest {
 protected:
  // The table the helpers read: the fixture's, or a case's own.
  JsApplTopTable* cur = t.get();
  JsEdge* Edg(int e) { return At<JsEdge>(cur->tbl_edge, e); }
  JsVertex* Vtx(int v) { return At<JsVertex>(cur->tbl_vrtx, v); }
  JsPreEdge* PEdg(int loop, int pe) { return At<JsPreEdge>(At<JsLoop>(cur->tbl_loop, loop)->list_uvcv, pe); }
  // A vertex of the lens's shape at p, listing edge.
  int ExtraVtx(const JsPoint& p, int edge) {
    JsVertex v{};
    JkTopTabObjInit(7, 3, &v);
    v.pnt = p;
    v.shape_indx = lens.shape;
    const int idx = Append<JsVertex>(cur->tbl_vrtx, 7, &v);
    AppendInt(Vtx(idx)->edges, edge);
    return idx;
  }
  Lens lens;
};

std::vector<JsXRef2> Refs(JsListObj* list) {
  std::vector<JsXRef2> out;
  for (int i = 0; i < JkTtCount(list); ++i) out.push_back(*At<JsXRef2>(list, i));
  return out;
}

// How the merged edge meets the kept one, and the direction its pre-edge
// takes on the kept edge.
TEST_F(EdgMergeTest, TheDirectionFollowsTheEnds) {
  struct Case {
    const char* what;
    bool swapEnds;  // gone runs from the lens's second vertex to its first
    bool apart;     // gone ends on a vertex of its own at (1 + off, 0, 0)
    double off;
    int status;
    int edgeDir;  // of gone's pre-edge afterwards
    bool vtxMerged;
  };
  const Case cases[] = {
      {"same vertices", false, false, 0.0, 0, 1, false},  {"crosswise vertices", true, false, 0.0, 0, -1, false},
      {"ends within tol", false, true, 1e-4, 0, 1, true}, {"crosswise ends within tol", true, true, 1e-4, 0, -1, true},
      {"ends apart", false, true, 0.1, 1, 1, false},
  };
  for (const Case& k : cases) {
    Table tb;
    cur = tb.get();
    lens = MakeLens(cur);
    const int keep = lens.edge[0], gone = lens.edge[1];
    PEdg(lens.loop, 1)->edge_dir = 1;
    if (k.swapEnds) std::swap(Edg(gone)->vertices[0], Edg(gone)->vertices[1]);
    int extra = -1;
    if (k.apart) {
      // gone's end at the lens's second vertex moves to a vertex of its own.
      const int end = k.swapEnds ? 0 : 1;
      extra = ExtraVtx({1.0 + k.off, 0, 0}, gone);
      Edg(gone)->vertices[end] = extra;
      std::vector<int> rest;
      for (int e : Ints(Vtx(lens.vtx[1])->edges))
        if (e != gone) rest.push_back(e);
      JkListDel(&Vtx(lens.vtx[1])->edges);
      for (int e : rest) AppendInt(Vtx(lens.vtx[1])->edges, e);
    }
    JgTopoVtxMerged = 0;
    EXPECT_EQ(JkEdgMerge(1e-3, cur, keep, gone), k.status) << k.what;
    EXPECT_EQ(PEdg(lens.loop, 1)->edge_dir, k.edgeDir) << k.what;
    EXPECT_EQ(JgTopoVtxMerged, k.vtxMerged ? 1 : 0) << k.what;
    if (k.status != 0) {
      EXPECT_EQ(Edg(gone)->mod, JK_TT_ADDED) << k.what;
      EXPECT_EQ(PEdg(lens.loop, 1)->edg_indx, gone) << k.what;
      EXPECT_EQ(Refs(Edg(keep)->list_img), (std::vector<JsXRef2>{{lens.loop, 0}})) << k.what;
      if (extra >= 0) {
        EXPECT_EQ(Vtx(extra)->mod, JK_TT_ADDED) << k.what;
      }
    } else {
      EXPECT_EQ(Edg(gone)->mod, JK_TT_DELETED) << k.what;
      EXPECT_EQ(PEdg(lens.loop, 1)->edg_indx, keep) << k.what;
      EXPECT_EQ(Refs(Edg(keep)->list_img), (std::vector<JsXRef2>{{lens.loop, 0}, {lens.loop, 1}})) << k.what;
      for (int v : lens.vtx) EXPECT_EQ(Ints(Vtx(v)->edges), (std::vector<int>{keep})) << k.what;
      if (extra >= 0) {
        EXPECT_EQ(Vtx(extra)->mod, JK_TT_DELETED) << k.what;
      }
      EXPECT_EQ(Edg(keep)->vertices[0], lens.vtx[0]) << k.what;
      EXPECT_EQ(Edg(keep)->vertices[1], lens.vtx[1]) << k.what;
    }
  }
}

// Refusals: nothing changes.
TEST_F(EdgMergeTest, BadMergesChangeNothing) {
  lens = MakeLens(t.get());
  const int keep = lens.edge[0], gone = lens.edge[1];
  // The same edge twice: nothing to merge.
  EXPECT_EQ(JkEdgMerge(1e-3, t.get(), keep, keep), 0);
  EXPECT_EQ(Edg(keep)->mod, JK_TT_ADDED);
  EXPECT_EQ(JkTtCount(Edg(keep)->list_img), 1);
  EXPECT_EQ(JkEdgMerge(1e-3, nullptr, keep, gone), 1);
  EXPECT_EQ(JkEdgMerge(1e-3, t.get(), keep, 99), 1);
  Edg(gone)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkEdgMerge(1e-3, t.get(), keep, gone), 1);
  Edg(gone)->mod = JK_TT_ADDED;
  JsListObj* img = Edg(keep)->list_img;
  Edg(keep)->list_img = nullptr;
  EXPECT_EQ(JkEdgMerge(1e-3, t.get(), keep, gone), 1);
  Edg(keep)->list_img = img;
  EXPECT_EQ(Edg(gone)->mod, JK_TT_ADDED);
  EXPECT_EQ(PEdg(lens.loop, 1)->edg_indx, gone);
  EXPECT_EQ(Ints(Vtx(lens.vtx[0])->edges), (std::vector<int>{keep, gone}));
}

// A closed merged edge has each pre-edge's direction worked out again from
// the geometry; without geometry that fails, at every version (the length
// of keep cannot be had either), and fails before anything moves.
TEST_F(EdgMergeTest, AClosedEdgeWhoseDirectionCannotBeWorkedOutFails) {
  for (int version : {2199, 2300}) {
    FtrVersion fv(version);
    Table tb;
    Lens l = MakeLens(tb.get());
    JsEdge* g = At<JsEdge>(tb->tbl_edge, l.edge[1]);
    g->vertices[1] = l.vtx[0];
    EXPECT_EQ(JkEdgMerge(1e-3, tb.get(), l.edge[0], l.edge[1]), 1) << version;
    EXPECT_EQ(At<JsEdge>(tb->tbl_edge, l.edge[1])->mod, JK_TT_ADDED) << version;
    EXPECT_EQ(JkTtCount(At<JsEdge>(tb->tbl_edge, l.edge[0])->list_img), 1) << version;
  }
}

// From 2200 a closed merged edge whose direction cannot be worked out is
// still merged when the kept edge is shorter than 2 tol, its pre-edge's
// direction kept (the direction is +1); before 2200 it fails, and fails
// before the vertices are merged.
TEST_F(EdgMergeTest, AShortKeptEdgeTakesAClosedEdgeFrom2200) {
  struct Case {
    int version, status;
  };
  for (const Case& k : {Case{2199, 1}, Case{2200, 0}}) {
    FtrVersion fv(k.version);
    Table tb;
    cur = tb.get();
    lens = MakeLens(cur);
    const int keep = lens.edge[0], gone = lens.edge[1];
    Vtx(lens.vtx[1])->pnt = {1e-4, 0, 0};
    Edg(keep)->geom_idx = AppendGeom(cur, JK_TTGEOM_CURVE, MakeLine3({0, 0, 0}, {1e-4, 0, 0}), 1);
    Edg(keep)->interval[0] = 0.0;
    Edg(keep)->interval[1] = 1.0;
    // gone runs from the first vertex round to itself.
    Edg(gone)->vertices[1] = lens.vtx[0];
    PEdg(lens.loop, 1)->edge_dir = -1;
    EXPECT_EQ(JkEdgMerge(1e-3, cur, keep, gone), k.status) << k.version;
    EXPECT_EQ(PEdg(lens.loop, 1)->edge_dir, -1) << k.version;
    EXPECT_EQ(PEdg(lens.loop, 1)->edg_indx, k.status == 0 ? keep : gone) << k.version;
    EXPECT_EQ(Edg(gone)->mod, k.status == 0 ? JK_TT_DELETED : JK_TT_ADDED) << k.version;
    // The vertices were merged only by the merge that went through.
    EXPECT_EQ(Vtx(lens.vtx[0])->mod, k.status == 0 ? JK_TT_DELETED : JK_TT_ADDED) << k.version;
  }
  cur = t.get();
}

// gone listed several times in a vertex's list: each hole is filled with the
// last entry, which is tested in its turn.
TEST_F(EdgMergeTest, EveryEntryOfTheMergedEdgeLeavesTheVertexLists) {
  lens = MakeLens(t.get());
  const int keep = lens.edge[0], gone = lens.edge[1];
  const int other = Append<JsEdge>(t->tbl_edge, 6);
  AppendInt(Vtx(lens.vtx[0])->edges, gone);
  AppendInt(Vtx(lens.vtx[0])->edges, other);
  AppendInt(Vtx(lens.vtx[0])->edges, gone);
  // {keep, gone, gone, other, gone}
  Vtx(lens.vtx[0])->mod = JK_TT_UN_MODIFIED;
  ASSERT_EQ(JkEdgMerge(1e-3, t.get(), keep, gone), 0);
  EXPECT_EQ(Ints(Vtx(lens.vtx[0])->edges), (std::vector<int>{keep, other}));
  EXPECT_EQ(Vtx(lens.vtx[0])->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Ints(Vtx(lens.vtx[1])->edges), (std::vector<int>{keep}));
}

// Types and flags: a SEAM keep turns STD unless gone was a SEAM too; the
// radial-order byte is cleared; from 2110 the exact flags of keep and its
// pre-edges go to 0 when the convexity cannot be had, below they stay.
TEST_F(EdgMergeTest, TypesAndFlagsOfTheKeptEdge) {
  struct Case {
    int version, keepType, goneType, type, exact;
  };
  const Case cases[] = {
      {2110, JK_EDG_SEAM, JK_EDG_STD, JK_EDG_STD, 0},
      {2110, JK_EDG_SEAM, JK_EDG_SEAM, JK_EDG_SEAM, 0},
      {2109, JK_EDG_STD, JK_EDG_STD, JK_EDG_STD, 1},
      {900, JK_EDG_STD, JK_EDG_STD, JK_EDG_STD, 1},
  };
  for (const Case& k : cases) {
    FtrVersion fv(k.version);
    Table tb;
    Lens l = MakeLens(tb.get());
    JsEdge* e0 = At<JsEdge>(tb->tbl_edge, l.edge[0]);
    e0->type = k.keepType;
    e0->exact = 1;
    e0->sorted = 1;
    At<JsEdge>(tb->tbl_edge, l.edge[1])->type = k.goneType;
    ASSERT_EQ(JkEdgMerge(1e-3, tb.get(), l.edge[0], l.edge[1]), 0) << k.version;
    e0 = At<JsEdge>(tb->tbl_edge, l.edge[0]);
    EXPECT_EQ(e0->type, k.type) << k.version;
    EXPECT_EQ(e0->exact, k.exact) << k.version;
    EXPECT_EQ(e0->sorted, 0) << k.version;
  }
}

// The curve and index of the merged edge lose one use; a curve left with
// none is DELETED.
TEST_F(EdgMergeTest, TheMergedEdgesCurveAndIndexAreReleased) {
  lens = MakeLens(t.get());
  const int keep = lens.edge[0], gone = lens.edge[1];
  const int geom = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine3({0, 0, 0}, {1, 0, 0}), 1);
  const int idx = AppendDbIdx(t.get(), 2, 7);
  Edg(gone)->geom_idx = geom;
  Edg(gone)->db_idx = idx;
  ASSERT_EQ(JkEdgMerge(1e-3, t.get(), keep, gone), 0);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, geom)->cnt, 0);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, geom)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, idx)->cnt, 1);
}

// Every allocation of a merge that must merge a vertex first fails in turn:
// the merge answers 1 and leaves the table as it was, with nothing leaked.
TEST_F(EdgMergeTest, AFailedAllocationChangesNothing) {
  bool done = false;
  for (long n = 1; n < 40 && !done; ++n) {
    Table tb;
    Lens l = MakeLens(tb.get());
    JsVertex v{};
    JkTopTabObjInit(7, 3, &v);
    v.pnt = {1.0 + 1e-4, 0, 0};
    const int extra = Append<JsVertex>(tb->tbl_vrtx, 7, &v);
    AppendInt(At<JsVertex>(tb->tbl_vrtx, extra)->edges, l.edge[1]);
    At<JsEdge>(tb->tbl_edge, l.edge[1])->vertices[1] = extra;
    JsListObj*& ends = At<JsVertex>(tb->tbl_vrtx, l.vtx[1])->edges;
    JkListDel(&ends);
    AppendInt(ends, l.edge[0]);
    const long live = JkMemTestLiveBlocks();
    JkMemTestFailAt(n);
    const int st = JkEdgMerge(1e-3, tb.get(), l.edge[0], l.edge[1]);
    JkMemTestFailAt(0);
    if (st == 0) {
      done = true;
      EXPECT_EQ(At<JsEdge>(tb->tbl_edge, l.edge[1])->mod, JK_TT_DELETED);
      continue;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
    EXPECT_EQ(At<JsEdge>(tb->tbl_edge, l.edge[1])->mod, JK_TT_ADDED) << n;
    EXPECT_EQ(At<JsEdge>(tb->tbl_edge, l.edge[1])->vertices[1], extra) << n;
    EXPECT_EQ(At<JsVertex>(tb->tbl_vrtx, extra)->mod, JK_TT_ADDED) << n;
    EXPECT_EQ(JkTtCount(At<JsEdge>(tb->tbl_edge, l.edge[0])->list_img), 1) << n;
    EXPECT_EQ(Ints(At<JsVertex>(tb->tbl_vrtx, l.vtx[1])->edges), (std::vector<int>{l.edge[0]})) << n;
  }
  EXPECT_TRUE(done);
}

// The seam edges of an untrimmed cylinder before 1900 go through the merge:
// the kept edge 1 carries both pre-images of the one loop (pre-edges 1 and
// 3), running opposite ways, and edge 3 is DELETED. The seam test, on the
// parameter-square lines the module's start-up makes, finds the two uv
// curves apart: the edge is a seam.
TEST_F(EdgMergeTest, TheTwoSeamEdgesOfACylinderBecomeOneSeam) {
  FtrVersion fv(1899);
  JkTopoGlobal(0, 0);
  const int shl = ShapeShell(t.get());
  JsNurbSurf* cyl = MakeCylSrf(1.0, 2.0);
  int face = -1;
  const int st = JkTrmFaceMk(t.get(), shl, cyl, &face);
  JkSrfFree(&cyl);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(JkTtCount(t->tbl_edge), 4);
  EXPECT_EQ(Edg(3)->mod, JK_TT_DELETED);
  EXPECT_EQ(Edg(1)->mod, JK_TT_ADDED);
  const std::vector<JsXRef2> imgs = Refs(Edg(1)->list_img);
  ASSERT_EQ(imgs, (std::vector<JsXRef2>{{0, 1}, {0, 3}}));
  for (const JsXRef2& r : imgs) EXPECT_EQ(PEdg(r.a, r.b)->edg_indx, 1) << r.b;
  int answer = -7;
  EXPECT_EQ(JkEdgCkSeamSpur(t.get(), Edg(1), 0, &answer), 0);
  EXPECT_EQ(answer, JK_SEAM_SEAM);
  EXPECT_EQ(Edg(1)->type, JK_EDG_SEAM);
  EXPECT_EQ(PEdg(imgs[0].a, imgs[0].b)->edge_dir * PEdg(imgs[1].a, imgs[1].b)->edge_dir, -1);
}

// The vertex merge hands over the application block, releases the merged
// vertex's index and sets the merged flag.
TEST_F(EdgMergeTest, AVertexMergeHandsOverItsBlockAndIndex) {
  lens = MakeLens(t.get());
  int block = 5;
  const int idx = AppendDbIdx(t.get(), 1, 3);
  Vtx(lens.vtx[1])->app = JsAppData{4, &block};
  Vtx(lens.vtx[1])->db_idx = idx;
  JgTopoVtxMerged = 0;
  ASSERT_EQ(JkVtxMerge(t.get(), lens.vtx[0], lens.vtx[1]), 0);
  EXPECT_EQ(Vtx(lens.vtx[0])->app.kind, 4);
  EXPECT_EQ(Vtx(lens.vtx[0])->app.data, &block);
  EXPECT_EQ(Vtx(lens.vtx[1])->app.data, nullptr);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, idx)->cnt, 0);
  EXPECT_EQ(JgTopoVtxMerged, 1);
  // Both edges run from the kept vertex to itself now, listed once.
  EXPECT_EQ(Ints(Vtx(lens.vtx[0])->edges), (std::vector<int>{lens.edge[0], lens.edge[1]}));
  // A kept vertex with a block of its own keeps it.
  int mine = 6;
  Table tb;
  Lens l = MakeLens(tb.get());
  At<JsVertex>(tb->tbl_vrtx, l.vtx[0])->app = JsAppData{1, &mine};
  At<JsVertex>(tb->tbl_vrtx, l.vtx[1])->app = JsAppData{4, &block};
  JgTopoVtxMerged = 0;
  ASSERT_EQ(JkVtxMerge(tb.get(), l.vtx[0], l.vtx[1]), 0);
  EXPECT_EQ(At<JsVertex>(tb->tbl_vrtx, l.vtx[0])->app.data, &mine);
  EXPECT_EQ(At<JsVertex>(tb->tbl_vrtx, l.vtx[1])->app.data, &block);
  // Refused and empty merges leave the flag alone.
  JgTopoVtxMerged = 0;
  EXPECT_EQ(JkVtxMerge(tb.get(), l.vtx[0], l.vtx[1]), 1);
  EXPECT_EQ(JkVtxMerge(tb.get(), l.vtx[0], l.vtx[0]), 0);
  EXPECT_EQ(JgTopoVtxMerged, 0);
}

// Every allocation of a vertex merge fails in turn: 1, nothing changed,
// nothing leaked.
TEST_F(EdgMergeTest, AFailedVertexMergeChangesNothing) {
  bool done = false;
  for (long n = 1; n < 20 && !done; ++n) {
    Table tb;
    Lens l = MakeLens(tb.get());
    const long live = JkMemTestLiveBlocks();
    JkMemTestFailAt(n);
    const int st = JkVtxMerge(tb.get(), l.vtx[0], l.vtx[1]);
    JkMemTestFailAt(0);
    if (st == 0) {
      done = true;
      continue;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
    for (int e : l.edge) {
      EXPECT_EQ(At<JsEdge>(tb->tbl_edge, e)->vertices[1], l.vtx[1]) << n;
    }
    EXPECT_EQ(At<JsVertex>(tb->tbl_vrtx, l.vtx[1])->mod, JK_TT_ADDED) << n;
    EXPECT_EQ(Ints(At<JsVertex>(tb->tbl_vrtx, l.vtx[0])->edges), (std::vector<int>{l.edge[0], l.edge[1]})) << n;
  }
  EXPECT_TRUE(done);
}

}  // namespace
