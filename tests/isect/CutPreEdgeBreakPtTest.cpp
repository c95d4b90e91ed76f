// Cut pre-edge break points at the ends and at intersection records, the
// map of pre-edge parameters onto the cut edge, boundary crossings, and
// whether two boundary records lie far apart along the boundary.
#include <gtest/gtest.h>

#include <cmath>

#include "IsectFixture.h"
#include "isect/CutPreEdgeBreakPt.h"

using namespace isecttest;

namespace {

const std::string kBp = "src/isect_tab/cut_edge_split/CutPreEdgeBreakPt";

}  // namespace

TEST(CutPreEdgeBreakPt, EndsFollowTheDirectionOfThePreImage) {
  Isect f;
  YeShapeIsectWrapper w(&f.tab);
  struct Case {
    int pre, atEnd;
    double t, s, y;
  };
  // Pre-image 1 runs against cut edge 0: its start lies at the cut edge's end.
  const Case cases[] = {{0, 0, 0.0, 0.0, 0.0},
                        {0, 1, 1.0, 1.0, 1.0},
                        {1, 0, 0.0, 1.0, 1.0},
                        {1, 1, 1.0, 0.0, 0.0},
                        {2, 1, 1.0, 1.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pre " << c.pre << " end " << c.atEnd);
    CutPreEdgeBreakPt bp(f.t.get(), &w, c.pre, c.atEnd);
    EXPECT_EQ(bp.kind, c.atEnd);
    EXPECT_EQ(bp.isect, -1);
    EXPECT_EQ(bp.crossing, 0);
    EXPECT_EQ(bp.t, c.t);
    EXPECT_EQ(bp.s, c.s);
    EXPECT_EQ(bp.pnt.y, c.y);
    EXPECT_FALSE(bp.IsCrossing(1e-6));
  }
  f.pre(0)->geom.type = JK_ISECT_GEOM_POINT;
  EXPECT_EQ(Thrown([&] { CutPreEdgeBreakPt(f.t.get(), &w, 0, 0); }), std::make_pair(kBp, 87));
  EXPECT_EQ(Message([&] { CutPreEdgeBreakPt(f.t.get(), &w, 0, 0); }), "Bad CutPreImage geometry");
  f.pre(0)->geom.type = JK_ISECT_GEOM_UVCRV;
  f.edge(0)->geom.type = 7;
  EXPECT_EQ(Thrown([&] { CutPreEdgeBreakPt(f.t.get(), &w, 0, 1); }), std::make_pair(kBp, 104));
  EXPECT_EQ(Message([&] { CutPreEdgeBreakPt(f.t.get(), &w, 0, 1); }), "Bad CutEdge geometry");
  f.edge(0)->geom.type = JK_ISECT_GEOM_CURVE;
}

TEST(CutPreEdgeBreakPt, PreEdgeParametersMapOntoTheCutEdge) {
  Isect f;
  YeShapeIsectWrapper w(&f.tab);
  const JsPoint p{1, 0.3, 0};
  // Linear: pre-image 1 (against the cut edge) at u 0.25 lies at 0.75.
  EXPECT_DOUBLE_EQ(PntProjCutEdge(w, 1e-6, p, 1, 0.25, 1), 0.75);
  // Projected: the point itself decides.
  EXPECT_NEAR(PntProjCutEdge(w, 1e-6, p, 1, 0.25, 0), 0.3, 1e-9);
  // A point cut edge maps linearly whatever the flag.
  EXPECT_DOUBLE_EQ(PntProjCutEdge(w, 1e-6, p, 2, 0.25, 0), 0.25);
  // An empty interval of the pre-image maps to the cut edge's start.
  f.pre(2)->geom.crv.kv.t1 = f.pre(2)->geom.crv.kv.t0;
  EXPECT_EQ(PntProjCutEdge(w, 1e-6, p, 2, 0.5, 1), 0.0);
  f.pre(2)->geom.crv.kv.t1 = 1.0;
  f.pre(1)->geom.type = JK_ISECT_GEOM_UVPNT;
  EXPECT_EQ(Thrown([&] { PntProjCutEdge(w, 1e-6, p, 1, 0.25, 0); }), std::make_pair(kBp, 376));
  EXPECT_EQ(Message([&] { PntProjCutEdge(w, 1e-6, p, 1, 0.25, 0); }), "CutPreEdge geometry is not a curve");
  f.pre(1)->geom.type = JK_ISECT_GEOM_UVCRV;
}

TEST(CutPreEdgeBreakPt, ASelfIntersectionGivesItsTwoParameters) {
  Isect f;
  YeShapeIsectWrapper w(&f.tab);
  const int r = AddRec(w, Rec(0.25, 0.75, {1, 0.5}, 0, {-1, 0}));
  w.IsectRecAt(r).no_proj = 1;
  CutPreEdgeBreakPt first(f.t.get(), &w, 0, 1e-6, r, JK_BP_PREIMG, true);
  CutPreEdgeBreakPt second(f.t.get(), &w, 0, 1e-6, r, JK_BP_PREIMG, false);
  EXPECT_EQ(first.t, 0.25);
  EXPECT_EQ(first.s, 0.25);
  EXPECT_EQ(second.t, 0.75);
  EXPECT_EQ(second.s, 0.75);
  EXPECT_EQ(first.crossing, -1);
  EXPECT_FALSE(first.IsCrossing(1e-6));
  EXPECT_EQ(first.crossing, 0);
}

TEST(CutPreEdgeBreakPt, CrossingsOfTheBoundary) {
  const double c = 0.99, sn = std::sqrt(1.0 - 0.99 * 0.99);
  struct Case {
    const char* name;
    JsPoint2 a, b;  // the cut line
    double t, s;    // the record on the left side (pre-edge 3, v = 1 - s)
    int overlap, version;
    bool crossing, meet;
  };
  const Case cases[] = {
      {"across", {-0.5, 0.5}, {1.5, 0.5}, 0.25, 0.5, 0, 1950, true, true},
      {"across, points meet", {-0.5, 0.5}, {1.5, 0.5}, 0.25, 0.5, 0, 2000, true, true},
      {"points apart, old", {-0.5, 0.5}, {1.5, 0.5}, 0.25, 0.1, 0, 1950, true, false},
      {"points apart", {-0.5, 0.5}, {1.5, 0.5}, 0.25, 0.1, 0, 2000, false, false},
      {"overlap end", {-0.5, 0.5}, {1.5, 0.5}, 0.25, 0.5, 1, 1950, false, true},
      {"at a vertex", {-0.5, 1.5}, {0.5, 0.5}, 0.5, 0.0, 0, 1950, false, true},
      {"steep, old limit", {-0.3 * sn, 0.5 - 0.3 * c}, {0.3 * sn, 0.5 + 0.3 * c}, 0.5, 0.5, 0, 1850, true, true},
      {"steep, new limit", {-0.3 * sn, 0.5 - 0.3 * c}, {0.3 * sn, 0.5 + 0.3 * c}, 0.5, 0.5, 0, 1900, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Isect f;
    FtrVersion v(k.version);
    YeShapeIsectWrapper w(&f.tab);
    const int p = AddLine(w, k.a, k.b, {f.sq.shell, f.sq.face[0]});
    JsCutUvIsect rec = Rec(k.t, k.s, {0, 1 - k.s}, p, {f.sq.loop[0], 3});
    rec.overlap = k.overlap;
    const int r = AddRec(w, rec);
    CutPreEdgeBreakPt bp(f.t.get(), &w, p, 1e-6, r, JK_BP_BOUNDARY, false);
    EXPECT_NEAR(bp.s, k.t, 1e-9);
    EXPECT_EQ(bp.IsCrossing(1e-6), k.crossing);
    EXPECT_EQ(bp.crossing, k.crossing ? 1 : 0);
    EXPECT_EQ(bp.SurfacePointsMeet(1e-6), k.meet);
  }
}

TEST(CutPreEdgeBreakPt, RecordsApartOnTheBoundary) {
  Table t;
  const SquareHole sq = MakeSquareHole(t.get(), false);
  JsShapeIsectTable tab{};
  ASSERT_EQ(IsectTabInit(&tab), 0);
  YeShapeIsectWrapper w(&tab);
  const int p = AddLine(w, {5, -1}, {5, 5}, {sq.shell, sq.face});
  // Outer pre-edge 0 runs (0, 0)-(10, 0); the hole's pre-edge 0 (4, 4)-(4, 6).
  const int onOuter = AddRec(w, Rec(1.0 / 6, 0.5, {5, 0}, p, {sq.outer, 0}));
  const int onHole = AddRec(w, Rec(5.0 / 6, 0.5, {4, 5}, p, {sq.hole, 0}));
  const int inside = AddRec(w, Rec(0.5, 0.5, {5, 2}, p, {-1, p}));
  const double s0 = 0.2, s1 = 0.8;
  EXPECT_TRUE(IsectsApartOnBoundary(t.get(), &w, 1e-6, onOuter, onHole, &s0, &s1));
  EXPECT_FALSE(IsectsApartOnBoundary(t.get(), &w, 1e-6, onOuter, inside, &s0, &s1));
  EXPECT_FALSE(IsectsApartOnBoundary(t.get(), &w, 1e-6, -1, onHole, &s0, &s1));
  w.CutEdgeAt(0).apart_block = 1;
  EXPECT_FALSE(IsectsApartOnBoundary(t.get(), &w, 1e-6, onOuter, onHole, &s0, &s1));
  EXPECT_EQ(IsectTabDelete(&tab), 0);
}

TEST(CutPreEdgeBreakPt, BoundaryLengthStopsAtTheFirstSumPastTheLimit) {
  Table t;
  const SquareHole sq = MakeSquareHole(t.get(), false);
  // Outer loop of four sides of length 10: a at the bottom's middle, b at
  // the top's middle (pre-edge 2 runs (10, 10)-(0, 10)).
  JsCutUvIsect a = Rec(0, 0.5, {5, 0}, 0, {sq.outer, 0});
  JsCutUvIsect b = Rec(0, 0.5, {5, 10}, 0, {sq.outer, 2});
  struct Case {
    double limit, length;
  };
  const Case cases[] = {{100.0, 20.0}, {12.0, 15.0}, {3.0, 5.0}};
  for (const Case& c : cases) EXPECT_NEAR(BoundaryLengthBetween(t.get(), a, b, c.limit), c.length, 1e-9) << c.limit;
  // On one pre-edge, b ahead of a: the stretch between them.
  JsCutUvIsect a2 = Rec(0, 0.2, {2, 0}, 0, {sq.outer, 0});
  JsCutUvIsect b2 = Rec(0, 0.7, {7, 0}, 0, {sq.outer, 0});
  EXPECT_NEAR(BoundaryLengthBetween(t.get(), a2, b2, 100.0), 5.0, 1e-9);
  // Behind it: round the whole loop.
  EXPECT_NEAR(BoundaryLengthBetween(t.get(), b2, a2, 100.0), 35.0, 1e-9);
  JsCutUvIsect h = Rec(0, 0.5, {4, 5}, 0, {sq.hole, 0});
  EXPECT_EQ(Thrown([&] { BoundaryLengthBetween(t.get(), a, h, 100.0); }), std::make_pair(kBp, 616));
  // A next chain that never reaches b's pre-edge is refused, not walked for ever.
  At<JsPreEdge>(At<JsLoop>(t.get()->tbl_loop, sq.outer)->list_uvcv, 1)->next = 0;
  EXPECT_EQ(Thrown([&] { BoundaryLengthBetween(t.get(), a, b, 1000.0); }), std::make_pair(kBp, 616));
}
