// The newer segment classification: segmented cut edges built over their
// cut pre-edges, merged break points, and the pieces written to the result.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "IsectFixture.h"
#include "isect/SegmentedCutEdge.h"

using namespace isecttest;

namespace {

constexpr double kTol = 1e-6;

using Cut = SquareCut;

std::vector<std::pair<int, int>> gCalls;
void Collect(int src, int res) { gCalls.emplace_back(src, res); }

}  // namespace

TEST(SegmentedCutEdge, OnePreImageKeepsTheStretchInsideItsFace) {
  Cut c(false);
  FtrVersion v(2300);
  const int left = c.Record(0, 0.25, {c.sq.loop[0], 3});
  const int right = c.Record(0, 0.75, {c.sq.loop[0], 1});
  gCalls.clear();
  ASSERT_EQ(IsectTabClsfySg2(kTol, c.t.get(), &c.tab, &c.res, 1, 0, 1, Collect), 0);
  ASSERT_EQ(c.res.list_cut_edge->count, 1);
  ASSERT_EQ(c.res.list_preimg->count, 1);
  EXPECT_EQ(c.res.list_isect->count, 2);
  EXPECT_EQ(gCalls, (std::vector<std::pair<int, int>>{{0, 0}}));
  const JsCutEdge* e = c.out(0);
  EXPECT_NEAR(e->t_range[0], 0.25, 1e-9);
  EXPECT_NEAR(e->t_range[1], 0.75, 1e-9);
  EXPECT_NEAR(e->end_pnt[0].x, 0.0, 1e-9);
  EXPECT_NEAR(e->end_pnt[1].x, 1.0, 1e-9);
  EXPECT_EQ(e->vtx_indx[0], -1);
  EXPECT_EQ(Ints(e->list_preimg), (std::vector<int>{0}));
  const JsCutPreImg* p = c.outPre(0);
  EXPECT_EQ(p->cut_edge_indx, 0);
  EXPECT_EQ(p->end_isect[0], left);
  EXPECT_EQ(p->end_isect[1], right);
  EXPECT_EQ(p->loc, JK_LOC_IN);
  EXPECT_EQ(p->list_isect, nullptr);
  EXPECT_NEAR(p->end_uv[0].u, 0.0, 1e-9);
  EXPECT_NEAR(p->end_uv[1].u, 1.0, 1e-9);
  // The records at the ends now name the written pre-image.
  EXPECT_EQ(At<JsCutUvIsect>(c.res.list_isect, left)->preimg_indx, 0);
  EXPECT_EQ(At<JsCutUvIsect>(c.res.list_isect, left)->located, 0);
}

TEST(SegmentedCutEdge, TwoPreImagesCutAtEveryRecordWithTrimClear) {
  struct Case {
    int keepOut;
    int pieces;
  };
  // Square 0 holds the line from u 0 to 1, square 1 from u 1 on: IN on both
  // nowhere, so with keepOut nothing stays.
  const Case cases[] = {{0, 3}, {1, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keepOut);
    Cut c(true);
    FtrVersion v(2300);
    c.Record(0, 0.25, {c.sq.loop[0], 3});
    const int r0 = c.Record(0, 0.75, {c.sq.loop[0], 1});
    const int r1 = c.Record(1, 0.75, {c.sq.loop[1], 3});
    ASSERT_EQ(IsectTabClsfySg2(kTol, c.t.get(), &c.tab, &c.res, k.keepOut, 0, 1, nullptr), 0);
    ASSERT_EQ(c.res.list_cut_edge->count, k.pieces);
    ASSERT_EQ(c.res.list_preimg->count, 2 * k.pieces);
    for (int i = 0; i < k.pieces; ++i) {
      // One pre-image per cut pre-edge, in the cut edge's order.
      EXPECT_EQ(Ints(c.out(i)->list_preimg), (std::vector<int>{2 * i, 2 * i + 1}));
      EXPECT_EQ(c.outPre(2 * i)->face.b, c.sq.face[0]);
      EXPECT_EQ(c.outPre(2 * i + 1)->face.b, c.sq.face[1]);
      EXPECT_EQ(c.outPre(2 * i + 1)->cut_edge_indx, i);
    }
    if (k.pieces == 3) {
      EXPECT_NEAR(c.out(1)->t_range[1], 0.75, 1e-9);
      EXPECT_NEAR(c.out(2)->t_range[0], 0.75, 1e-9);
      // The two records at u = 1 merged into one point: each pre-edge keeps its own.
      EXPECT_EQ(c.outPre(2)->end_isect[1], r0);
      EXPECT_EQ(c.outPre(3)->end_isect[1], r1);
      EXPECT_EQ(At<JsCutUvIsect>(c.res.list_isect, r0)->located, 1);
      // A record between two pieces names the first piece written there.
      EXPECT_EQ(At<JsCutUvIsect>(c.res.list_isect, r0)->preimg_indx, 2);
      EXPECT_EQ(At<JsCutUvIsect>(c.res.list_isect, r1)->preimg_indx, 3);
    }
  }
}

TEST(SegmentedCutEdge, ARunOfTinyIntervalsIsOneMergedPoint) {
  Cut c(false);
  FtrVersion v(2300);
  const int a = c.Record(0, 0.25, {c.sq.loop[0], 3});
  const int b = c.Record(0, 0.25 + 1e-9, {c.sq.loop[0], 3});
  c.Record(0, 0.75, {c.sq.loop[0], 1});
  ASSERT_EQ(IsectTabClsfySg2(kTol, c.t.get(), &c.tab, &c.res, 0, 0, 1, nullptr), 0);
  // [0, 0.25], [0.25, 0.75], [0.75, 1]: the tiny interval is not written.
  ASSERT_EQ(c.res.list_cut_edge->count, 3);
  const JsCutPreImg* first = c.outPre(0);
  const JsCutPreImg* second = c.outPre(1);
  EXPECT_EQ(first->end_isect[1], a);
  EXPECT_EQ(first->more_isect_cnt[1], 1);
  EXPECT_EQ(first->more_isect[1][0], b);
  EXPECT_EQ(second->end_isect[0], a);
  EXPECT_NEAR(c.out(0)->t_range[1], c.out(1)->t_range[0], 1e-15);
  // The merged record's t is its parameter on its own pre-image.
  EXPECT_NEAR(At<JsCutUvIsect>(c.res.list_isect, a)->t, 0.25, 1e-6);
}

TEST(SegmentedCutEdge, ATableWithoutCutEdgesFailsAndDeletesTheResult) {
  Table t;
  JsShapeIsectTable src{};
  JsShapeIsectTable res{};
  ASSERT_EQ(IsectTabInit2(&src), 0);
  EXPECT_EQ(IsectTabClsfySg2(kTol, t.get(), &src, &res, 1, 0, 1, nullptr), 1);
  EXPECT_EQ(res.list_cut_edge, nullptr);
  EXPECT_EQ(res.list_preimg, nullptr);
  EXPECT_EQ(res.list_isect, nullptr);
  // The exception carries the text.
  Isect f;
  YeShapeIsectWrapper w(&f.tab);
  f.pre(0)->geom.type = 6;
  EXPECT_EQ(Message([&] { SegmentedCutEdge(f.t.get(), &w, 0, kTol, 1, 1); }), "Bad CutPreImage geometry");
  f.pre(0)->geom.type = JK_ISECT_GEOM_UVCRV;
}

namespace {
int gThrowAt = -1;
void ThrowOnce(int /*src*/, int res) {
  if (gThrowAt-- == 0) throw std::runtime_error("piece refused");
  gCalls.emplace_back(0, res);
}
}  // namespace

TEST(SegmentedCutEdge, AFailedPieceLosesOnlyWhatItAppended) {
  Cut c(true);
  FtrVersion v(2300);
  const int left = c.Record(0, 0.25, {c.sq.loop[0], 3});
  c.Record(0, 0.75, {c.sq.loop[0], 1});
  c.Record(1, 0.75, {c.sq.loop[1], 3});
  gCalls.clear();
  gThrowAt = 0;
  ASSERT_EQ(IsectTabClsfySg2(kTol, c.t.get(), &c.tab, &c.res, 0, 0, 1, ThrowOnce), 0);
  // The first piece went with both its pre-images; the other two stay whole.
  ASSERT_EQ(c.res.list_cut_edge->count, 2);
  ASSERT_EQ(c.res.list_preimg->count, 4);
  EXPECT_EQ(gCalls, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Ints(c.out(i)->list_preimg), (std::vector<int>{2 * i, 2 * i + 1}));
    EXPECT_EQ(c.outPre(2 * i)->cut_edge_indx, i);
  }
  EXPECT_NEAR(c.out(0)->t_range[0], 0.25, 1e-9);
  // The record the lost piece ended at names the piece that starts there.
  EXPECT_EQ(c.outPre(0)->end_isect[0], left);
  EXPECT_EQ(At<JsCutUvIsect>(c.res.list_isect, left)->preimg_indx, 0);
}

TEST(SegmentedCutEdge, APieceAlongTheBoundaryIsWrittenOnItsPreEdge) {
  struct Case {
    int version, keepOut;
  };
  // From 1800 to 2099 the written piece is also intersected with the
  // boundary; a pre-edge it records already is not recorded twice.
  const Case cases[] = {{2000, 0}, {2000, 1}, {2100, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.version << " keepOut " << k.keepOut);
    Table t;
    const TwoSquares sq = MakeTwoSquares(t.get());
    JsShapeIsectTable tab{}, res{};
    ASSERT_EQ(IsectTabInit(&tab), 0);
    YeShapeIsectWrapper w(&tab);
    AddLine(w, {0.2, 0.0}, {0.8, 0.0}, {sq.shell, sq.face[0]});
    FtrVersion v(k.version);
    ASSERT_EQ(IsectTabClsfySg2(kTol, t.get(), &tab, &res, k.keepOut, 0, 1, nullptr), 0);
    ASSERT_EQ(JkTtCount(res.list_cut_edge), 1);
    const JsCutPreImg* p = At<JsCutPreImg>(res.list_preimg, 0);
    EXPECT_EQ(p->loc, JK_LOC_ON);
    EXPECT_EQ(p->on_pedge, 1);
    EXPECT_EQ(p->pedge[0].a, sq.loop[0]);
    EXPECT_EQ(p->pedge[0].b, 0);
    const int bottom = At<JsPreEdge>(At<JsLoop>(t.get()->tbl_loop, sq.loop[0])->list_uvcv, 0)->edg_indx;
    EXPECT_EQ(At<JsCutEdge>(res.list_cut_edge, 0)->edg_indx, bottom);
    EXPECT_EQ(At<JsCutEdge>(res.list_cut_edge, 0)->edg_indx2, -1);
    EXPECT_EQ(IsectTabDelete(&tab), 0);
    EXPECT_EQ(IsectTabDelete(&res), 0);
  }
}
