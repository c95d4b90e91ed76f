// The older segment classification: the interval location table of one cut
// edge (rows, snapping, twins of closed pre-images, the dump), the pieces
// written at its classified rows, and the driver's choice of the newer form.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "IsectFixture.h"
#include "isect/IsectTabClsfySg.h"
#include "isect/IsectTabPrint.h"

using namespace isecttest;

namespace {

constexpr double kTol = 1e-6;

// Two squares, a cut line along v = 0.5 from u = -0.5 to 1.5 on square 0.
struct Cut {
  Table t;
  TwoSquares sq = MakeTwoSquares(t.get());
  JsShapeIsectTable tab{};
  JsShapeIsectTable res{};
  JsIntvLocTab lt{};
  explicit Cut(JsPoint2 a = {-0.5, 0.5}, JsPoint2 b = {1.5, 0.5}) {
    EXPECT_EQ(IsectTabInit(&tab), 0);
    YeShapeIsectWrapper w(&tab);
    AddLine(w, a, b, {sq.shell, sq.face[0]});
  }
  ~Cut() {
    IsectTabSgDataFree(&lt);
    EXPECT_EQ(IsectTabDelete(&tab), 0);
    EXPECT_EQ(IsectTabDelete(&res), 0);
  }
  int Record(double t, JsXRef2 xref, JsPoint2 uv) {
    YeShapeIsectWrapper w(&tab);
    return AddRec(w, Rec(t, 0.5, uv, 0, xref));
  }
  int Record(double t, JsXRef2 xref) { return Record(t, xref, {2 * t - 0.5, 0.5}); }
  // The result made with the source's records, as the driver makes it.
  void Result() {
    ASSERT_EQ(IsectTabInit(&res), 0);
    for (int r = 0; r < tab.list_isect->count; ++r) ASSERT_EQ(JkListSet(res.list_isect, r, At<JsCutUvIsect>(tab.list_isect, r)), 0);
  }
  std::vector<int> Chain(int j) const {
    std::vector<int> rows;
    for (int r = 0; r >= 0 && rows.size() < 20; r = lt.pre_img[j].rows[r].next) rows.push_back(r);
    return rows;
  }
};

}  // namespace

TEST(IntvLocTab, RowsOfCurveAndPointCutEdges) {
  Isect f;
  JsIntvLocTab lt{};
  ASSERT_EQ(IsectTabSgDataMk(&f.tab, 0, &lt), 0);
  EXPECT_EQ(lt.n_pre_img, 2);
  EXPECT_EQ(lt.n_rows, 4);
  EXPECT_EQ(lt.n_used, 2);
  EXPECT_EQ(lt.rows[1].pnt.y, 1.0);
  EXPECT_EQ(lt.rows[0].loc, JK_LOC_UNKNOWN);
  EXPECT_EQ(lt.rows[1].loc, JK_LOC_END);
  EXPECT_EQ(lt.pre_img[0].n_isect, 2);
  EXPECT_EQ(lt.pre_img[1].rows[0].uv.y, 1.0);
  IsectTabSgDataFree(&lt);
  // A point cut edge: both rows at its point, t 0 and 1.
  ASSERT_EQ(IsectTabSgDataMk(&f.tab, 1, &lt), 0);
  EXPECT_EQ(lt.crv, nullptr);
  EXPECT_EQ(lt.rows[0].pnt.x, 1.0);
  EXPECT_EQ(lt.rows[1].pnt.x, 1.0);
  EXPECT_EQ(lt.rows[0].t, 0.0);
  EXPECT_EQ(lt.rows[1].t, 1.0);
  IsectTabSgDataFree(&lt);
  // A pre-image that is no uv curve: no rows; a bad cut edge: 1.
  f.pre(2)->geom.type = JK_ISECT_GEOM_UVPNT;
  ASSERT_EQ(IsectTabSgDataMk(&f.tab, 1, &lt), 0);
  EXPECT_EQ(lt.rows, nullptr);
  f.pre(2)->geom.type = JK_ISECT_GEOM_UVCRV;
  f.edge(1)->geom.type = 9;
  EXPECT_EQ(IsectTabSgDataMk(&f.tab, 1, &lt), 1);
  EXPECT_EQ(lt.rows, nullptr);
  f.edge(1)->geom.type = JK_ISECT_GEOM_POINT;
  IsectTabSgDataFree(&lt);
}

TEST(IntvLocTab, RecordsMakeRowsSnapAndMatch) {
  Cut c;
  const int left = c.Record(0.25, {c.sq.loop[0], 3});
  const int right = c.Record(0.75, {c.sq.loop[0], 1});
  // A second record within 1e-9 of the left one, its point a little off.
  const int near = c.Record(0.25 + 5e-10, {-1, 0}, {0.0, 0.5 + 1e-7});
  c.Result();
  ASSERT_EQ(IsectTabSgDataMk(&c.tab, 0, &c.lt), 0);
  for (int k : {left, right, near}) ASSERT_EQ(IsectTabSgAddIsect(c.t.get(), &c.tab, &c.lt, 0, k, kTol, &c.res), 0);
  EXPECT_EQ(c.lt.n_used, 4);
  EXPECT_EQ(c.Chain(0), (std::vector<int>{0, 2, 3, 1}));
  EXPECT_NEAR(c.lt.rows[2].t, 0.25, 1e-9);
  EXPECT_NEAR(c.lt.rows[3].t, 0.75, 1e-9);
  const JsIntvLocUvRow& r2 = c.lt.pre_img[0].rows[2];
  EXPECT_EQ(r2.match, 2);
  EXPECT_EQ(r2.isect, left);  // the boundary record stays
  // Both records took the mean point, in the source and the result.
  EXPECT_NEAR(At<JsCutUvIsect>(c.tab.list_isect, left)->pnt.y, 0.5 + 5e-8, 1e-15);
  EXPECT_NEAR(At<JsCutUvIsect>(c.res.list_isect, near)->pnt.y, 0.5 + 5e-8, 1e-15);
  EXPECT_EQ(At<JsCutUvIsect>(c.res.list_isect, near)->located, 1);
  EXPECT_EQ(At<JsCutUvIsect>(c.res.list_isect, near)->preimg_indx, 0);
  // A record at the start row far from its point gives the cut edge up.
  const int far = c.Record(0.0, {-1, 0}, {-0.5, 0.6});
  ASSERT_EQ(JkListSet(c.res.list_isect, far, At<JsCutUvIsect>(c.tab.list_isect, far)), 0);
  EXPECT_EQ(IsectTabSgAddIsect(c.t.get(), &c.tab, &c.lt, 0, far, kTol, &c.res), 1);

  const std::string text = Written([&](std::FILE* f) { IsectTabSgDataPrint(f, &c.lt); });
  EXPECT_EQ(text.rfind("\n\nINTERVAL LOCATION TABLE: 1 pre-images, used 4 rows out of 6 \n\n 3D Edge:\n", 0), 0u);
  EXPECT_NE(text.find(" . row[1]: t=1.000000, xyz=<1.500000, 0.500000, 0.000000>  END\n"), std::string::npos);
  EXPECT_NE(text.find("\n Pre-image[0]:\n . row[0]: t=0.000000, uv=<-0.500000, 0.500000>  UNKNOWN\n"), std::string::npos);
}

TEST(IntvLocTab, ASelfIntersectionIsLocatedAtBothParameters) {
  Cut c;
  const int self = c.Record(0.25, {-1, 0}, {0.0, 0.5});
  At<JsCutUvIsect>(c.tab.list_isect, self)->s = 0.75;
  c.Result();
  ASSERT_EQ(IsectTabSgDataMk(&c.tab, 0, &c.lt), 0);
  ASSERT_EQ(IsectTabSgAddIsect(c.t.get(), &c.tab, &c.lt, 0, self, kTol, &c.res), 0);
  At<JsCutUvIsect>(c.tab.list_isect, self)->pnt = {1.0, 0.5, 0.0};
  ASSERT_EQ(IsectTabSgAddIsect(c.t.get(), &c.tab, &c.lt, 0, -self - 1, kTol, &c.res), 0);
  EXPECT_EQ(c.lt.n_used, 4);
  EXPECT_NEAR(c.lt.pre_img[0].rows[2].t, 0.25, 1e-12);
  EXPECT_NEAR(c.lt.pre_img[0].rows[3].t, 0.75, 1e-12);
  EXPECT_EQ(c.lt.pre_img[0].rows[3].isect, self);
}

TEST(IsectTabClsfySg, TrimDecidesWhatIsWrittenOnTheOlderPath) {
  struct Case {
    int version, trim;
    std::vector<std::pair<double, double>> pieces;
  };
  const Case cases[] = {
      {1500, 1, {{0.25, 0.75}}},
      {2000, 0, {{0.0, 0.25}, {0.25, 0.75}, {0.75, 1.0}}},
      {2100, 1, {{0.25, 0.75}}},  // the newer form
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    Cut c;
    FtrVersion v(k.version);
    const int left = c.Record(0.25, {c.sq.loop[0], 3});
    c.Record(0.75, {c.sq.loop[0], 1});
    ASSERT_EQ(IsectTabClsfySg(kTol, c.t.get(), &c.tab, -1, &c.res, k.trim, 0, nullptr), 0);
    ASSERT_EQ(JkTtCount(c.res.list_cut_edge), static_cast<int>(k.pieces.size()));
    ASSERT_EQ(JkTtCount(c.res.list_preimg), static_cast<int>(k.pieces.size()));
    for (size_t i = 0; i < k.pieces.size(); ++i) {
      const JsCutEdge* e = At<JsCutEdge>(c.res.list_cut_edge, static_cast<int>(i));
      EXPECT_NEAR(e->t_range[0], k.pieces[i].first, 1e-9);
      EXPECT_NEAR(e->t_range[1], k.pieces[i].second, 1e-9);
      EXPECT_EQ(Ints(e->list_preimg), (std::vector<int>{static_cast<int>(i)}));
      EXPECT_EQ(At<JsCutPreImg>(c.res.list_preimg, static_cast<int>(i))->cut_edge_indx, static_cast<int>(i));
    }
    const JsCutPreImg* piece = At<JsCutPreImg>(c.res.list_preimg, k.pieces.size() == 1 ? 0 : 1);
    EXPECT_EQ(piece->end_isect[0], left);
    EXPECT_EQ(piece->loc, JK_LOC_IN);
  }
}

TEST(IsectTabClsfySg, AllOutWritesNothingAndNoCutEdgesFail) {
  // A line off the square with no records: OUT, nothing written.
  Cut c({-0.5, 5.0}, {1.5, 5.0});
  FtrVersion v(1500);
  ASSERT_EQ(IsectTabClsfySg(kTol, c.t.get(), &c.tab, -1, &c.res, 1, 0, nullptr), 0);
  EXPECT_EQ(JkTtCount(c.res.list_cut_edge), 0);
  JsShapeIsectTable empty{};
  JsShapeIsectTable res{};
  ASSERT_EQ(IsectTabInit2(&empty), 0);
  EXPECT_EQ(IsectTabClsfySg(kTol, c.t.get(), &empty, -1, &res, 1, 0, nullptr), 1);
  EXPECT_EQ(res.list_cut_edge, nullptr);
  EXPECT_EQ(res.list_isect, nullptr);
}
