// The boundary split at the ends of cut edges over two unit squares: split
// points merged into rows, edge ends moved, points ignored, the vertices the
// cut edges carry merged or kept apart, the split list and the callback,
// the cut edges running along a split edge moved to their piece, and the
// failures with what they release.
#include <gtest/gtest.h>

#include <vector>

#include "IsectFixture.h"
#include "core/JkGlobals.h"
#include "edit/EdgSplit.h"
#include "edit/EntMk.h"
#include "geom/GeomTol.h"
#include "isect/BoolEdgSplt.h"
#include "isect/BoolEdgSpltInt.h"
#include "query/EdgEval.h"
#include "table/TopoInit.h"

using namespace isecttest;

namespace {

constexpr double kTol = 1e-4;

// Two squares (MakeTwoSquares) and an intersection table of cut edges on
// square 0 whose ends meet pre-edges of its loop.
struct EdgeSplit {
  Table t;
  TwoSquares sq = MakeTwoSquares(t.get());
  JsShapeIsectTable tab{};
  EdgeSplit() { EXPECT_EQ(IsectTabInit(&tab), 0); }
  ~EdgeSplit() { EXPECT_EQ(IsectTabDelete(&tab), 0); }
  EdgeSplit(const EdgeSplit&) = delete;
  EdgeSplit& operator=(const EdgeSplit&) = delete;

  // A cut edge from a to b on square 0; its start's record lies on xref at
  // parameter s. The cut edge's index.
  int CutFrom(JsPoint2 a, JsPoint2 b, JsXRef2 xref, double s) {
    YeShapeIsectWrapper w(&tab);
    const int pre = AddLine(w, a, b, {sq.shell, sq.face[0]});
    const int r = AddRec(w, Rec(0.0, s, a, pre, xref));
    w.CutPreImgAt(pre).end_isect[0] = r;
    return w.cutEdges().size() - 1;
  }
  // A cut edge from (x, 0.5) down to the bottom side at (x, 0).
  int CutToBottom(double s) { return CutFrom({s, 0.0}, {s, 0.5}, Bottom(), s); }
  JsXRef2 Bottom() const { return {sq.loop[0], 0}; }
  int BottomEdge() { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, sq.loop[0])->list_uvcv, 0)->edg_indx; }
  JsCutEdge* cut(int k) { return At<JsCutEdge>(tab.list_cut_edge, k); }
  JsEdge* edge(int e) { return At<JsEdge>(t->tbl_edge, e); }
  JsVertex* vtx(int v) { return At<JsVertex>(t->tbl_vrtx, v); }
  int Edges() { return JkTtCount(t->tbl_edge); }
  int Split() { return BoolEdgSplt(kTol, t.get(), &tab, nullptr); }
};

// The split list for one scope.
struct SplitList {
  SplitList() { EXPECT_EQ(JkListMk(2, 8, 4, 4, 0, &JgTopoSplitList), 0); }
  ~SplitList() { JkListDel(&JgTopoSplitList); }
  std::vector<std::pair<int, int>> pairs() const {
    std::vector<std::pair<int, int>> p;
    for (int i = 0; i < JkTtCount(JgTopoSplitList); ++i) {
      int32_t pr[2] = {0, 0};
      EXPECT_EQ(JkListGet(JgTopoSplitList, i, pr), 0);
      p.emplace_back(pr[0], pr[1]);
    }
    return p;
  }
};

std::vector<std::pair<int, int>> gCalls;
int Record(int edge, int newEdge) {
  gCalls.emplace_back(edge, newEdge);
  return 7;
}

TEST(BoolEdgSplt, TwoPointsWithinToleranceMakeOneRowAtTheirMean) {
  EdgeSplit x;
  SplitList list;
  const int e = x.BottomEdge(), edges = x.Edges(), vertices = JkTtCount(x.t->tbl_vrtx);
  const int a = x.CutToBottom(0.5), b = x.CutToBottom(0.5 + 0.2 * kTol);
  gCalls.clear();
  ASSERT_EQ(BoolEdgSplt(kTol, x.t.get(), &x.tab, Record), 0);
  ASSERT_EQ(x.Edges(), edges + 1);
  const int made = edges;
  EXPECT_EQ(list.pairs(), (std::vector<std::pair<int, int>>{{e, made}}));
  EXPECT_EQ(gCalls, (std::vector<std::pair<int, int>>{{e, made}}));
  ASSERT_EQ(JkTtCount(x.t->tbl_vrtx), vertices + 1);
  const int v = vertices;
  EXPECT_DOUBLE_EQ(x.vtx(v)->pnt.x, (0.5 + (0.5 + 0.2 * kTol)) / 2.0);
  EXPECT_EQ(x.vtx(v)->pnt.y, 0.0);
  EXPECT_EQ(x.cut(a)->vtx_indx[0], v);
  EXPECT_EQ(x.cut(b)->vtx_indx[0], v);
  EXPECT_EQ(x.cut(a)->vtx_indx[1], -1);
  EXPECT_EQ(x.edge(e)->vertices[1], v);
  EXPECT_EQ(x.edge(made)->vertices[0], v);
  EXPECT_NEAR(x.edge(e)->interval[1], x.vtx(v)->pnt.x, 1e-12);
}

TEST(BoolEdgSplt, APointNearAnEdgeEndMovesThatVertex) {
  EdgeSplit x;
  const int e = x.BottomEdge(), edges = x.Edges();
  const int start = x.edge(e)->vertices[0];
  const int a = x.CutToBottom(0.3 * kTol);
  ASSERT_EQ(x.Split(), 0);
  EXPECT_EQ(x.Edges(), edges);
  EXPECT_NEAR(x.vtx(start)->pnt.x, 0.15 * kTol, 1e-15);
  EXPECT_EQ(x.vtx(start)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(x.cut(a)->vtx_indx[0], start);
}

TEST(BoolEdgSplt, PointsThatMakeNoRow) {
  struct Case {
    const char* name;
    int loop;  // the record's xref loop: 0 square 0's loop, -1 another pre-image
    double s;
  };
  const Case cases[] = {
      {"against another pre-image", -1, 0.5},
      {"before the pre-edge's domain", 0, -1e-7},
      {"past the pre-edge's domain", 0, 1.0 + 1e-7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EdgeSplit x;
    const int edges = x.Edges();
    const JsXRef2 xref = c.loop == -1 ? JsXRef2{-1, 0} : x.Bottom();
    const int a = x.CutFrom({0.5, 0.0}, {0.5, 0.5}, xref, c.s);
    EXPECT_EQ(x.Split(), 0);
    EXPECT_EQ(x.Edges(), edges);
    EXPECT_EQ(x.cut(a)->vtx_indx[0], -1);
    EXPECT_EQ(x.vtx(x.edge(x.BottomEdge())->vertices[0])->mod, JK_TT_UN_MODIFIED);
  }
}

TEST(BoolEdgSplt, AnEndWithoutARecordIsProjectedOntoItsPreEdge) {
  for (int version : {1799, 1800}) {
    SCOPED_TRACE(version);
    FtrVersion fv(version);
    EdgeSplit x;
    SplitList list;
    const int e = x.BottomEdge(), edges = x.Edges();
    YeShapeIsectWrapper w(&x.tab);
    // A stretch along the bottom side from (0.25, 0) to (0.75, 0): its
    // pre-image lies on the bottom pre-edge and the cut edge runs along it.
    const int pre = AddLine(w, {0.25, 0.0}, {0.75, 0.0}, {x.sq.shell, x.sq.face[0]});
    JsCutPreImg& p = w.CutPreImgAt(pre);
    p.on_pedge = 1;
    p.pedge[0] = x.Bottom();
    x.cut(0)->edg_indx = e;
    ASSERT_EQ(x.Split(), 0);
    if (version < 1800) {
      EXPECT_EQ(x.Edges(), edges);
      EXPECT_TRUE(list.pairs().empty());
      EXPECT_EQ(x.cut(0)->vtx_indx[0], -1);
      continue;
    }
    ASSERT_EQ(x.Edges(), edges + 2);
    // One pair per split, in order: the second split cuts the first's new edge.
    EXPECT_EQ(list.pairs(), (std::vector<std::pair<int, int>>{{e, edges}, {edges, edges + 1}}));
    EXPECT_NEAR(x.edge(e)->interval[1], 0.25, 1e-9);
    EXPECT_NEAR(x.edge(edges)->interval[1], 0.75, 1e-9);
    // The stretch's sample lies on the middle piece.
    EXPECT_EQ(x.cut(0)->edg_indx, edges);
    EXPECT_EQ(x.cut(0)->vtx_indx[0], x.edge(e)->vertices[1]);
    EXPECT_EQ(x.cut(0)->vtx_indx[1], x.edge(edges)->vertices[1]);
  }
}

TEST(BoolEdgSplt, AVertexTheCutEdgeCarriesIsMergedIntoTheEdgesOwn) {
  EdgeSplit x;
  const int e = x.BottomEdge(), edges = x.Edges();
  const int start = x.edge(e)->vertices[0];
  const int a = x.CutToBottom(0.0);
  int w = -1;
  const JsPoint near{0.5 * JgTolPoint, 0, 0};
  ASSERT_EQ(JkVtxMkUnique(x.t.get(), &near, 0, &w), 0);
  x.cut(a)->vtx_indx[0] = w;
  // Another cut edge ending at that vertex elsewhere is re-pointed too.
  const int other = x.CutFrom({0.2, 0.2}, {0.3, 0.3}, {-1, 0}, 0.0);
  x.cut(other)->vtx_indx[1] = w;
  ASSERT_EQ(x.Split(), 0);
  EXPECT_EQ(x.Edges(), edges);
  EXPECT_EQ(x.vtx(w)->mod, JK_TT_DELETED);
  EXPECT_EQ(x.cut(a)->vtx_indx[0], start);
  EXPECT_EQ(x.cut(other)->vtx_indx[1], start);
}

TEST(BoolEdgSplt, FarVerticesStayApartFromVersion2200) {
  struct Case {
    int version;
    int split;   // edges the split adds
    int merged;  // 1: the cut edge's vertex is merged away
  };
  for (const Case& c : {Case{2200, 0, 0}, Case{2199, 1, 1}}) {
    SCOPED_TRACE(c.version);
    FtrVersion fv(c.version);
    EdgeSplit x;
    const int edges = x.Edges(), vertices = JkTtCount(x.t->tbl_vrtx);
    const int a = x.CutToBottom(0.0);
    const int b = x.CutToBottom(0.5);
    int w = -1;
    const JsPoint far{10 * JgTolPoint, 0.0, 0.0};
    ASSERT_EQ(JkVtxMkUnique(x.t.get(), &far, 0, &w), 0);
    x.vtx(w)->mod = JK_TT_UN_MODIFIED;
    x.cut(a)->vtx_indx[0] = w;
    ASSERT_EQ(x.Split(), 0);
    EXPECT_EQ(x.Edges(), edges + c.split);
    EXPECT_EQ(x.vtx(w)->mod, c.merged ? JK_TT_DELETED : JK_TT_UN_MODIFIED);
    EXPECT_EQ(x.cut(b)->vtx_indx[0], c.split ? vertices + 1 : -1);
  }
}

TEST(BoolEdgSplt, AnInteriorRowNearTheEndVertexTakesItWithoutASplit) {
  EdgeSplit x;
  const int e = x.BottomEdge(), edges = x.Edges();
  const int end = x.edge(e)->vertices[1];
  const int a = x.CutToBottom(0.5);
  JsEdgSpltWork work{};
  ASSERT_EQ(BoolEdgWorkInit(x.t.get(), e, 3, &work), 0);
  // Row 2 between rows 0 and 1, half a tolerance before the end.
  JsEdgSpltRow& r = work.rows[2];
  r.pnt = {1.0 - 0.5 * kTol, 0, 0};
  r.t = 1.0 - 0.5 * kTol;
  r.split_pt = 0;
  r.count = 1;
  ASSERT_EQ(JkListMk(2, 8, 5, 5, 0, &r.pairs), 0);
  const int32_t pair[2] = {0, a};
  ASSERT_EQ(JkListSet(r.pairs, 0, pair), 0);
  r.prev = 0;
  r.next = 1;
  work.rows[0].next = 2;
  work.rows[1].prev = 2;
  JsEdgSpltUse& u = work.uses[0];
  u.rows[2] = {{1.0 - 0.5 * kTol, 0, 0}, 1.0 - 0.5 * kTol, -1, 1, 0, nullptr, 0};
  u.rows[0].next = 2;
  work.n_rows = 3;
  work.n_free = 0;
  JsListObj* pts = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 1, 1, 0, &pts), 0);
  EXPECT_EQ(BoolEdgSpltAtVtxs(kTol, x.t.get(), e, pts, nullptr, &x.tab, &work), 0);
  EXPECT_EQ(x.Edges(), edges);
  EXPECT_EQ(x.cut(a)->vtx_indx[0], end);
  JkListDel(&pts);
  BoolEdgWorkFree(&work);
  EXPECT_EQ(work.rows, nullptr);
}

TEST(BoolEdgSplt, OnAClosedEdgeWithoutInteriorRowsAPointByTheSeamJoinsTheNearerEnd) {
  // The cylinder's bottom circle, closed at its seam vertex, used by the
  // side's pre-edge 0 ((0, 0)-(0, 2 pi) in the side's parameters) alone.
  Table t;
  const Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  JsEdge* e = At<JsEdge>(t->tbl_edge, c.bottomCircle);
  ASSERT_EQ(JkListDelElem(e->list_img, 1, 1), 0);
  JsEdgSpltWork work{};
  ASSERT_EQ(BoolEdgWorkInit(t.get(), c.bottomCircle, 3, &work), 0);
  ASSERT_EQ(work.n_uses, 1);
  const double t0 = work.crv->kv.t0, t1 = work.crv->kv.t1;
  struct Case {
    double s;
    int row;
    bool found;
  };
  const Case cases[] = {
      {1.0 - 1e-6, 1, true},  // just before the seam at the end
      {1e-6, 0, true},        // just after it at the start
      {0.5, 0, false},        // half way round: a new row after row 0
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.s);
    double xyz[3] = {0, 0, 0};
    ASSERT_EQ(JkPEdgEvalPt3D(t.get(), 0, c.sideLoop, k.s, 0, xyz, nullptr, nullptr), 0);
    const JsPoint p{xyz[0], xyz[1], xyz[2]};
    int row = -9;
    bool found = !k.found;
    ASSERT_EQ(BoolEdgLocateRow(t.get(), kTol, k.s, p, t0 + k.s * (t1 - t0), work.uses[0], work, false, true,
                               c.bottomCircle, &row, &found),
              0);
    EXPECT_EQ(row, k.row);
    EXPECT_EQ(found, k.found);
  }
  BoolEdgWorkFree(&work);
}

TEST(BoolEdgSplt, ACutEdgeAlongTheSplitEdgeMovesToItsPiece) {
  EdgeSplit x;
  const int e = x.BottomEdge(), edges = x.Edges();
  YeShapeIsectWrapper w(&x.tab);
  AddLine(w, {0.6, 0.0}, {0.9, 0.0}, {x.sq.shell, x.sq.face[0]});
  AddLine(w, {0.1, 0.0}, {0.4, 0.0}, {x.sq.shell, x.sq.face[0]});
  x.cut(0)->edg_indx = e;
  x.cut(1)->edg_indx2 = e;
  x.CutToBottom(0.5);
  ASSERT_EQ(x.Split(), 0);
  ASSERT_EQ(x.Edges(), edges + 1);
  EXPECT_EQ(x.cut(0)->edg_indx, edges);
  EXPECT_EQ(x.cut(1)->edg_indx2, e);
  EXPECT_EQ(x.cut(1)->edg_indx, -1);
}

TEST(BoolEdgSplt, FixupCountsAFootAtAPieceEndAsFar) {
  // The bottom edge split at 0.5 by hand; cut edges: a point at the split
  // (its feet lie at the ends of both pieces), a point just past it on the
  // new piece, a stretch sampled on the old piece, and a point two
  // tolerances off the new piece (nearer, but not within tol).
  struct Case {
    int version;
    std::vector<int> moved;  // 1 where a cut edge moves to the new piece
  };
  for (const Case& c : {Case{2200, {0, 1, 0, 1}}, Case{1899, {0, 1, 0, 0}}}) {
    SCOPED_TRACE(c.version);
    FtrVersion fv(c.version);
    EdgeSplit x;
    const int e = x.BottomEdge();
    int made = -1, v = -1;
    const double half = 0.5;
    ASSERT_EQ(JkEdgSpltAtT(x.t.get(), e, &half, &made, &v), 0);
    YeShapeIsectWrapper w(&x.tab);
    const JsPoint pts[3] = {{0.5, 0, 0}, {0.5 + 0.5 * kTol, 0, 0}, {0.6, 2 * kTol, 0}};
    for (int k = 0; k < 3; ++k) {
      JsCutEdge pt{};
      CutEdgeInit(&pt);
      pt.geom.type = JK_ISECT_GEOM_POINT;
      pt.geom.pnt = pts[k];
      pt.t_range[1] = 1.0;
      pt.edg_indx = e;
      w.CutEdgeAppend(pt);
    }
    AddLine(w, {0.1, 0.0}, {0.6, 0.0}, {x.sq.shell, x.sq.face[0]});
    std::swap(*x.cut(2), *x.cut(3));  // the stretch third, the far point last
    x.cut(2)->edg_indx = e;
    JsListObj* list = nullptr;
    for (int k = 0; k < 4; ++k) AppendInt(list, k);
    ASSERT_EQ(FixupCoinEdges(x.t.get(), &x.tab, list, e, made, kTol), 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(x.cut(k)->edg_indx, c.moved[k] ? made : e) << k;
    EXPECT_EQ(FixupCoinEdges(x.t.get(), &x.tab, nullptr, e, made, kTol), 1);
    JkListDel(&list);
  }
}

TEST(BoolEdgSplt, BadInputAndFailedReads) {
  EdgeSplit x;
  EXPECT_EQ(BoolEdgSplt(kTol, nullptr, &x.tab, nullptr), 1);
  EXPECT_EQ(BoolEdgSplt(kTol, x.t.get(), nullptr, nullptr), 1);
  // A record on a pre-edge that does not exist: the filing throws inside
  // and the call answers 1, releasing what it gathered.
  const int edges = x.Edges();
  x.CutFrom({0.5, 0.0}, {0.5, 0.5}, {x.sq.loop[0], 9}, 0.5);
  const long live = JkMemTestLiveBlocks();
  EXPECT_EQ(x.Split(), 1);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(x.Edges(), edges);
}

TEST(BoolEdgSplt, EveryFailedAllocationAnswersOneAndLeaksNothing) {
  bool done = false;
  for (long n = 1; n < 400 && !done; ++n) {
    const long live = JkMemTestLiveBlocks();
    int st = -1;
    {
      EdgeSplit x;
      x.CutToBottom(0.5);
      x.CutToBottom(0.25);
      JkMemTestFailAt(n);
      st = x.Split();
      JkMemTestFailAt(0);
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
    done = st == 0;
    if (!done) {
      EXPECT_EQ(st, 1) << n;
    }
  }
  EXPECT_TRUE(done);
}

}  // namespace
