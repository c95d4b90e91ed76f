// The older segment classification: the interval location table of one cut
// edge (rows, snapping, twins of closed pre-images, the dump), the pieces
// written at its classified rows, and the driver's choice of the newer form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "IsectFixture.h"
#include "core/TestFailingNew.h"
#include "isect/IsectTabClsfySg.h"
#include "isect/IsectTabPrint.h"
#include "table/TopoErr.h"

using namespace isecttest;

namespace {

constexpr double kTol = 1e-6;

// The square cut with its interval location table.
struct Cut : SquareCut {
  JsIntvLocTab lt{};
  explicit Cut(JsPoint2 a = {-0.5, 0.5}, JsPoint2 b = {1.5, 0.5}) : SquareCut(false, a, b) {}
  ~Cut() { IsectTabSgDataFree(&lt); }
  int Record(double t, JsXRef2 xref, JsPoint2 uv) { return SquareCut::Record(0, t, xref, uv); }
  int Record(double t, JsXRef2 xref) { return SquareCut::Record(0, t, xref); }
  // The result made with the source's records, as the driver makes it.
  void Result() {
    ASSERT_EQ(IsectTabInit(&res), 0);
    for (int r = 0; r < tab.list_isect->count; ++r)
      ASSERT_EQ(JkListSet(res.list_isect, r, At<JsCutUvIsect>(tab.list_isect, r)), 0);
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

// Every allocation of the C++ library failing in turn: each run fails with
// 1, logged as out of memory, the table left empty; the walk ends in the
// table the plain run makes.
TEST(IntvLocTab, OutOfMemoryFailsLoggedWithTheTableEmpty) {
  Isect f;
  int st = 1, failures = 0;
  for (long n = 1; n < 100 && st != 0; ++n) {
    JsIntvLocTab lt{};
    const int before = TopoAlertCount(TOPO_ERR_NO_MEMORY);
    TestFailNewAt(n);
    st = IsectTabSgDataMk(&f.tab, 0, &lt);
    const bool failed = TestFailNewPending() == 0;
    TestFailNewAt(0);
    if (failed) {
      ++failures;
      EXPECT_EQ(st, 1) << n;
      EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_MEMORY), before + 1) << n;
      EXPECT_EQ(lt.rows, nullptr) << n;
      EXPECT_EQ(lt.pre_img, nullptr) << n;
    } else {
      ASSERT_EQ(st, 0) << n;
      EXPECT_EQ(lt.n_rows, 4);
    }
    IsectTabSgDataFree(&lt);
  }
  EXPECT_EQ(st, 0);
  EXPECT_EQ(failures, 1);  // the pre-image list is its one C++ allocation
}

// The classification of an entry refuses what it cannot read, logged.
TEST(IntvLocTab, ClassifyingAnEntryTheTableLacksIsABadArgument) {
  Isect f;
  JsIntvLocTab lt{};
  ASSERT_EQ(IsectTabSgDataMk(&f.tab, 0, &lt), 0);
  const struct {
    const char* what;
    JsIntvLocTab* table;
    int j;
  } cases[] = {{"no table", nullptr, 0}, {"negative entry", &lt, -1}, {"entry past the last", &lt, lt.n_pre_img}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = TopoAlertCount(TOPO_ERR_BAD_ARG);
    EXPECT_EQ(IsectTabSgClsfyPreImg(f.t.get(), &f.tab, c.table, c.j, kTol, nullptr), 1);
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), before + 1);
  }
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
  EXPECT_NE(text.find("\n Pre-image[0]:\n . row[0]: t=0.000000, uv=<-0.500000, 0.500000>  UNKNOWN\n"),
            std::string::npos);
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

namespace {

// A circle of radius 0.3 about (cx, cy) of the plane z = 0 (uv = xy), 3D or 2D.
JsNurbCurv* Circle(double cx, double cy, int dim) {
  JsCrvPrim prim{};
  prim.kind = JK_CPRIM_CIRCLE;
  prim.dim = dim;
  prim.centre = {cx, cy, 0};
  prim.normal = {0, 0, 1};
  prim.xdir = {1, 0, 0};
  prim.radius = 0.3;
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(JkNrbPrim2Crv(&prim, &crv), 0);
  return crv;
}

// Square 0 with a closed cut edge round (0.5, 0.5): the circle and its uv circle.
struct Ring : SquareCut {
  JsIntvLocTab lt{};
  Ring() : SquareCut(false, {5, 5}, {6, 5}) {
    YeShapeIsectWrapper w(&tab);
    JsCutEdge& e = w.CutEdgeAt(0);
    IsectTabCutEdgePurge(&e);
    CutEdgeInit(&e);
    e.geom.type = JK_ISECT_GEOM_CURVE;
    e.geom.crv = Take(Circle(0.5, 0.5, 3));
    e.t_range[0] = e.geom.crv.kv.t0;
    e.t_range[1] = e.geom.crv.kv.t1;
    AppendInt(e.list_preimg, 0);
    JsCutPreImg& p = w.CutPreImgAt(0);
    IsectTabCutPreImgPurge(&p);
    p.geom.type = JK_ISECT_GEOM_UVCRV;
    p.geom.sub = 1;
    p.geom.crv = Take(Circle(0.5, 0.5, 2));
    p.t_range[0] = p.geom.crv.kv.t0;
    p.t_range[1] = p.geom.crv.kv.t1;
    p.end_uv[0] = p.end_uv[1] = {0.8, 0.5};
  }
  ~Ring() { IsectTabSgDataFree(&lt); }
  double T1() { return tttest::At<JsCutPreImg>(tab.list_preimg, 0)->geom.crv.kv.t1; }
  // A record at angle a on the circle, against another pre-image.
  int AtAngle(double a) {
    const JsPoint2 uv{0.5 + 0.3 * std::cos(a), 0.5 + 0.3 * std::sin(a)};
    return SquareCut::Record(0, a, {-1, 7}, uv);
  }
};

}  // namespace

TEST(IntvLocTab, ARecordAtAClosedPreImagesStartGetsATwinAtItsEnd) {
  Ring r;
  ASSERT_TRUE(At<JsCutPreImg>(r.tab.list_preimg, 0)->geom.crv.kv.closed);
  const int rec = r.AtAngle(0.0);
  ASSERT_EQ(IsectTabInit(&r.res), 0);
  ASSERT_EQ(JkListSet(r.res.list_isect, rec, At<JsCutUvIsect>(r.tab.list_isect, rec)), 0);
  ASSERT_EQ(IsectTabSgDataMk(&r.tab, 0, &r.lt), 0);
  // The record lies on pre-image 7 at s: asked at its t on this one.
  At<JsCutUvIsect>(r.tab.list_isect, rec)->preimg_indx = 0;
  ASSERT_EQ(IsectTabSgAddIsect(r.t.get(), &r.tab, &r.lt, 0, rec, kTol, &r.res), 0);
  ASSERT_EQ(r.tab.list_isect->count, 2);
  ASSERT_EQ(r.res.list_isect->count, 2);
  EXPECT_EQ(r.lt.pre_img[0].rows[0].isect, rec);
  EXPECT_EQ(r.lt.pre_img[0].rows[1].isect, 1);
  EXPECT_DOUBLE_EQ(At<JsCutUvIsect>(r.tab.list_isect, 1)->t, r.T1());
  EXPECT_DOUBLE_EQ(At<JsCutUvIsect>(r.res.list_isect, 1)->t, r.T1());
  EXPECT_EQ(r.lt.pre_img[0].rows[0].match, 1);
}

TEST(IsectTabClsfySg, AClosedCutEdgeKeptAcrossItsSeamSharesOneVertex) {
  Ring r;
  FtrVersion v(1500);
  r.AtAngle(M_PI / 2);
  r.AtAngle(3 * M_PI / 2);
  const int vertices = JkTtCount(r.t.get()->tbl_vrtx);
  ASSERT_EQ(IsectTabClsfySg(kTol, r.t.get(), &r.tab, 0, &r.res, 0, 0, nullptr), 0);
  ASSERT_EQ(JkTtCount(r.res.list_cut_edge), 3);
  ASSERT_EQ(JkTtCount(r.t.get()->tbl_vrtx), vertices + 1);
  EXPECT_EQ(r.out(2)->vtx_indx[1], vertices);
  EXPECT_EQ(r.out(0)->vtx_indx[0], vertices);
  EXPECT_EQ(r.out(1)->vtx_indx[0], -1);
  EXPECT_NEAR(r.out(0)->t_range[1], M_PI / 2, 1e-9);
  // Without a shape no vertex is made.
  Ring r2;
  r2.AtAngle(M_PI / 2);
  ASSERT_EQ(IsectTabClsfySg(kTol, r2.t.get(), &r2.tab, -1, &r2.res, 0, 0, nullptr), 0);
  EXPECT_EQ(r2.out(0)->vtx_indx[0], -1);
}

// Every allocation of both classifications failing in turn: a failure
// deletes the result and leaks nothing (the table counts the blocks); a
// success leaves a result whose references hold.
TEST(IsectTabClsfySg, AllocationFailureWalk) {
  for (int version : {1500, 2300}) {
    SCOPED_TRACE(version);
    const long failures = AllocFailureWalk([&](long n) {
      Cut c;
      FtrVersion v(version);
      c.Record(0.25, {c.sq.loop[0], 3});
      c.Record(0.75, {c.sq.loop[0], 1});
      JkMemTestFailAt(n);
      const int st = IsectTabClsfySg(kTol, c.t.get(), &c.tab, -1, &c.res, 1, 0, nullptr);
      JkMemTestFailAt(0);
      if (st != 0) {
        EXPECT_EQ(c.res.list_cut_edge, nullptr) << n;
        EXPECT_EQ(c.res.list_preimg, nullptr) << n;
        EXPECT_EQ(c.res.list_isect, nullptr) << n;
        return st;
      }
      for (int i = 0; i < JkTtCount(c.res.list_cut_edge); ++i)
        for (int p : Ints(c.out(i)->list_preimg)) {
          EXPECT_LT(p, JkTtCount(c.res.list_preimg)) << n;
          EXPECT_EQ(p < JkTtCount(c.res.list_preimg) ? c.outPre(p)->cut_edge_indx : -1, i) << n;
        }
      return st;
    });
    EXPECT_GT(failures, 0);
  }
}

TEST(IsectTabClsfySg, AStretchSharedWithAnEarlierCutEdgeIsWrittenWithIt) {
  struct Case {
    int version, trim;
    int pieces;  // of both cut edges
  };
  // Cut edge 0 inside square 0 from u 0 to 1 whole; cut edge 1 along it,
  // overlapping its pre-image from u 0.25 to 0.75.
  const Case cases[] = {{1500, 1, 3}, {1400, 0, 3}, {1600, 0, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.version << " trim " << k.trim);
    SquareCut c(false, {0.05, 0.5}, {0.95, 0.5});
    YeShapeIsectWrapper w(&c.tab);
    const int p1 = AddLine(w, {0.0, 0.5}, {1.0, 0.5}, {c.sq.shell, c.sq.face[0]});
    for (double t : {0.25, 0.75}) {
      JsCutUvIsect r = Rec(t, t, {t, 0.5}, p1, {-1, 0});
      r.overlap = 1;
      AddRec(w, r);
    }
    FtrVersion v(k.version);
    ASSERT_EQ(IsectTabClsfySg(kTol, c.t.get(), &c.tab, -1, &c.res, k.trim, 0, nullptr), 0);
    ASSERT_EQ(JkTtCount(c.res.list_cut_edge), k.pieces);
    if (k.pieces == 3) {
      EXPECT_NEAR(c.out(1)->t_range[1], 0.25, 1e-9);
      EXPECT_NEAR(c.out(2)->t_range[0], 0.75, 1e-9);
      EXPECT_EQ(c.out(1)->coin_cut_edge, -1);
      EXPECT_EQ(c.out(2)->coin_cut_edge, 0);
    }
  }
}

TEST(IntvLocTab, ABoundaryRecordAtTheStartInsideAVertexToleranceIsKept) {
  struct Case {
    int version, expected;
  };
  const Case cases[] = {{1900, 1}, {2000, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    // The diagonal of square 0 from its corner (0, 0), whose vertex has a
    // tolerance of 1e-5; a record on the left side 5e-6 from the corner.
    Cut c({0, 0}, {1, 1});
    FtrVersion v(k.version);
    for (int i = 0; i < JkTtCount(c.t.get()->tbl_vrtx); ++i) {
      JsVertex* vx = At<JsVertex>(c.t.get()->tbl_vrtx, i);
      if (vx->pnt.x == 0.0 && vx->pnt.y == 0.0) vx->tol = 1e-5;
    }
    const int rec = c.Record(0.0, {c.sq.loop[0], 3}, {0.0, 5e-6});
    c.Result();
    ASSERT_EQ(IsectTabSgDataMk(&c.tab, 0, &c.lt), 0);
    EXPECT_EQ(IsectTabSgAddIsect(c.t.get(), &c.tab, &c.lt, 0, rec, kTol, &c.res), k.expected);
  }
}
