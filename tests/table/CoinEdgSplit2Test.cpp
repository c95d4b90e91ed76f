// The validated coincident-edge split: two overlapping edges cut at each
// other's inner vertex with their middle intervals matched both ways, split
// points that bring no better match dropped, one vertex near two edges, a
// tiny unmatched interval absorbed, and the interval records' bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SewFixtures.h"
#include "sew/CoinEdgMerge2.h"
#include "sew/CoinEdgSplit2.h"

namespace {

using namespace tttest;

class CoinEdgSplit2Test : public TableTest {
 protected:
  void TearDown() override {
    JkHierBndVolDel(&vol);
    JkListDel(&leftover);
    JkListDel(&pairs);
    TableTest::TearDown();
  }
  void Fresh() {
    JkHierBndVolDel(&vol);
    JkListDel(&leftover);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
  }
  // The live edges of the shell running along y = 0 (both ends within
  // 1e-3 of it), as {start x, end x} pairs in edge order, x rounded to 1e-9.
  std::vector<std::pair<double, double>> Along(int shell) {
    std::vector<std::pair<double, double>> out;
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
      const JsEdge* r = At<JsEdge>(t->tbl_edge, e);
      if (r->mod == JK_TT_DELETED || JkTtCount(r->list_img) != 1) continue;
      const JsXRef2 img = *At<JsXRef2>(r->list_img, 0);
      if (At<JsLoop>(t->tbl_loop, img.a)->face_indx.a != shell) continue;
      const JsPoint p = At<JsVertex>(t->tbl_vrtx, r->vertices[0])->pnt;
      const JsPoint q = At<JsVertex>(t->tbl_vrtx, r->vertices[1])->pnt;
      auto round = [](double x) { return std::llround(x * 1e9) / 1e9; };
      if (std::fabs(p.y) < 1e-3 && std::fabs(q.y) < 1e-3 && p.x != q.x) out.emplace_back(round(p.x), round(q.x));
    }
    return out;
  }
  JsHierBndVol* vol = nullptr;
  JsListObj* leftover = nullptr;
  JsListObj* pairs = nullptr;
};

using Pieces = std::vector<std::pair<double, double>>;

TEST_F(CoinEdgSplit2Test, TwoOverlappingEdgesAreCutAtEachOthersVertexAndMatchBothWays) {
  FtrVersion fv(2300);
  Builder b(t.get());
  const int shellA = Rect(b, 0, 2, -1, 0);  // its top edge runs from (2, 0) to (0, 0)
  const int shellB = Rect(b, 1, 3, 0, 1);   // its bottom edge from (1, 0) to (3, 0)
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  vol = AllVtxVol(t.get());
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &leftover), 0);
  const int before = JkTtCount(t->tbl_edge);
  ASSERT_EQ(JkCoinEdgSplit2(1e-6, 1e-6, t.get(), nullptr, vol, 0, leftover), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), before + 2);
  EXPECT_EQ(Along(shellA), (Pieces{{2, 1}, {1, 0}}));
  EXPECT_EQ(Along(shellB), (Pieces{{1, 2}, {2, 3}}));
  EXPECT_EQ(Ints(leftover).size(), 4u);
  // The matching pieces between x 1 and 2 now merge.
  int unmatched = -1;
  double dev = -1;
  ASSERT_EQ(JkCoinEdgMerge2(t.get(), nullptr, 1e-6, 0, -1, 0, &pairs, &unmatched, &dev), 0);
  ASSERT_NE(pairs, nullptr);
  ASSERT_EQ(pairs->count, 1);
  EXPECT_EQ(At<JsXRef2>(pairs, 0)->a, shellA);
  EXPECT_EQ(At<JsXRef2>(pairs, 0)->b, shellB);
}

TEST_F(CoinEdgSplit2Test, OneVertexNearTwoEdgesAndSplitsThatBringNoMatch) {
  struct Case {
    const char* what;
    int version, perShell;
    size_t piecesA, piecesB;  // the pieces of the edges along y = 0 and y = 5e-5
  };
  const Case cases[] = {
      {"the closer edge only", 1500, 0, 2, 1},
      {"per shell from 1255", 1500, 1, 2, 2},
      {"per shell below 1255", 1200, 1, 2, 1},
      {"from 1600 no better match", 1700, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    FtrVersion fv(c.version);
    Builder b(t.get());
    const int shellA = Rect(b, 0, 2, -1, 0);
    Rect(b, 0, 2, 5e-5, 1);
    const int shellB = JkTtCount(t->tbl_shell) - 1;
    const int lone = AppendVertex(t.get(), {1, 1e-5, 0});
    At<JsVertex>(t->tbl_vrtx, lone)->shape_indx = b.shape;
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    vol = AllVtxVol(t.get());
    ASSERT_EQ(JkCoinEdgSplit2(1e-4, 1e-4, t.get(), nullptr, vol, c.perShell, nullptr), 0);
    EXPECT_EQ(Along(shellA).size(), c.piecesA);
    size_t nb = 0;
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
      const JsEdge* r = At<JsEdge>(t->tbl_edge, e);
      if (r->mod == JK_TT_DELETED) continue;
      const JsPoint p = At<JsVertex>(t->tbl_vrtx, r->vertices[0])->pnt;
      const JsPoint q = At<JsVertex>(t->tbl_vrtx, r->vertices[1])->pnt;
      const JsXRef2 img = *At<JsXRef2>(r->list_img, 0);
      if (At<JsLoop>(t->tbl_loop, img.a)->face_indx.a == shellB && p.y < 1 && q.y < 1 && p.x != q.x) ++nb;
    }
    EXPECT_EQ(nb, c.piecesB);
  }
}

TEST_F(CoinEdgSplit2Test, ATinyUnmatchedIntervalIsAbsorbedFrom1910) {
  // The strip's top edge runs along the bottom edges of two faces of
  // another shell that leave a gap of half the working tolerance at x 1:
  // from 1910 the unmatched sliver between the two cuts joins the piece
  // after it (in the edge's direction, from x 2 down), so only the cut at
  // x 1 + eps is made.
  struct Case {
    int version;
    Pieces pieces;
  };
  const double eps = 5e-5;
  for (const Case& c : {Case{2300, {{2, 1 + eps}, {1 + eps, 0}}}, Case{1800, {{2, 1 + eps}, {1 + eps, 1}, {1, 0}}}}) {
    SCOPED_TRACE(c.version);
    Fresh();
    FtrVersion fv(c.version);
    Builder b(t.get());
    const int shellA = Rect(b, 0, 2, -1, 0);
    b.edgeAt.clear();
    const double box[6] = {0, 2, 0, 1, 0, 0};
    const int shellB = b.Shell(1, box);
    for (const std::pair<double, double>& x : {std::pair<double, double>{0, 1}, {1 + eps, 2}}) {
      int surf = -1;
      const int f = b.Face(shellB, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 2), nullptr, box, &surf);
      const JsPoint2 uv[4] = {{x.first, 0}, {x.second, 0}, {x.second, 1}, {x.first, 1}};
      b.Loop(shellB, f, uv, 4);
    }
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    vol = AllVtxVol(t.get());
    ASSERT_EQ(JkCoinEdgSplit2(1e-4, 1e-4, t.get(), nullptr, vol, 0, nullptr), 0);
    Pieces got = Along(shellA);
    std::sort(got.begin(), got.end(), [](auto& x, auto& y) { return x.first > y.first; });
    EXPECT_EQ(got, c.pieces);
  }
}

TEST_F(TableTest, SplitRecordsKeepTheirBoundsAndIgnoreCoincidentPoints) {
  Builder b(t.get());
  Rect(b, 0, 2, -1, 0);
  const int top = EdgeBetween(b, {2, 0, 0}, {0, 0, 0});
  JsCoinSplitEdg rec{};
  struct Pt {
    double t;
    int vertex, status, count;
  };
  const JsCoinSplitPt first{top, {0, 0}, 7, 0.0, 0.5, 1};
  ASSERT_EQ(CoinEdgSplitRecMk(t.get(), &rec, &first), 0);
  EXPECT_EQ(rec.count, 2);
  const Pt pts[] = {{0.5 + 5e-10, 8, 0, 2}, {0.25, 9, 0, 3}, {1.0 + 2e-9, 10, 1, 3},
                    {-2e-9, 11, 1, 3},      {1.0, 12, 0, 3}, {0.75, 13, 0, 4}};
  for (const Pt& p : pts) {
    const JsCoinSplitPt sp{top, {0, 0}, p.vertex, 0.0, p.t, 1};
    EXPECT_EQ(CoinEdgSplitRecAddPt(&rec, &sp), p.status) << p.t;
    EXPECT_EQ(rec.count, p.count) << p.t;
  }
  std::vector<int> vtx;
  std::vector<double> cuts;
  for (const JsCoinSplitInt* i = rec.first; i; i = i->next) {
    vtx.push_back(i->vtx1);
    cuts.push_back(i->t1);
  }
  EXPECT_EQ(cuts, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
  EXPECT_EQ(vtx[0], 9);
  EXPECT_EQ(vtx[1], 7);
  EXPECT_EQ(vtx[2], 13);
  CoinEdgSplitFree(1, nullptr);
  JsCoinSplitEdg* arr = new JsCoinSplitEdg[1];
  arr[0] = rec;
  CoinEdgSplitFree(1, &arr);
  EXPECT_EQ(arr, nullptr);
  JsCoinSplitEdg bad{};
  const JsCoinSplitPt outside{top, {0, 0}, 7, 0.0, 1.5, 1};
  EXPECT_EQ(CoinEdgSplitRecMk(t.get(), &bad, &outside), 1);
  EXPECT_EQ(bad.first, nullptr);
}

TEST_F(TableTest, EdgPairDevAddsTheEndGapsAndTheMiddleDistance) {
  Builder b(t.get());
  Rect(b, 0, 2, -1, 0);
  const int top = EdgeBetween(b, {2, 0, 0}, {0, 0, 0});  // (2, 0) at 0, (0, 0) at 1
  Rect(b, 0, 2, 0.5, 1);
  const int low = EdgeBetween(b, {0, 0.5, 0}, {2, 0.5, 0});  // (0, 0.5) at 0
  double dev = 0;
  ASSERT_EQ(EdgPairDev(t.get(), top, 0, 1, low, 1, 0, &dev), 0);
  EXPECT_DOUBLE_EQ(dev, 1.5);
  EXPECT_EQ(EdgPairDev(t.get(), top, 0, 1, 999, 1, 0, &dev), 1);
  EXPECT_EQ(dev, 1e20);
  JsListObj* a = nullptr;
  JsListObj* c = nullptr;
  for (int v : {1, 2, 3}) AppendInt(a, v);
  for (int v : {5, 3}) AppendInt(c, v);
  EXPECT_EQ(IntLstsShare(a, c), 1);
  JkListDel(&c);
  AppendInt(c, 4);
  EXPECT_EQ(IntLstsShare(a, c), 0);
  EXPECT_EQ(IntLstsShare(nullptr, c), 0);
  JkListDel(&a);
  JkListDel(&c);
}

}  // namespace
