// The end treatment of a weld: the triangle of two lines, the region of
// general wires, the corner search and the intersections.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "SymGeomFixture.h"
#include "access/CdNrb.h"
#include "common/DbMsg.h"
#include "display/CdDispAttr.h"
#include "geom/GeomMake.h"
#include "tablesym/CdSymEndTt.h"

namespace {

constexpr double kPi = std::numbers::pi;

class EndTtTest : public SymGeomTest {
 protected:
  // A fresh end treatment record (what the last one made released).
  void EndTt(int w1, int w2, double l1, double l2, int corner = 3, int solid = 1) {
    CdSymFree(&sym);
    std::memset(&sym, 0, sizeof sym);
    sym.kind = kCdSymEndTt;
    JsCdSymEndTt& f = sym.u.endTt;
    f.wires[0] = w1;
    f.wires[1] = w2;
    f.legs[0] = l1;
    f.legs[1] = l2;
    f.corner = corner;
    f.solid = solid;
  }
  // The points of the only element, a polygon.
  std::vector<std::pair<double, double>> Triangle() {
    std::vector<std::pair<double, double>> v;
    const std::vector<JsCdSymEnt> e = Elements();
    EXPECT_EQ(e.size(), 1u);
    if (e.size() != 1 || e[0].type != kCdSymEntPoly) return v;
    for (int k = 0; k < e[0].u.poly.count; ++k) v.emplace_back(e[0].u.poly.pts[k][0], e[0].u.poly.pts[k][1]);
    return v;
  }
  static void ExpectPts(const std::vector<std::pair<double, double>>& got,
                        const std::vector<std::pair<double, double>>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_NEAR(got[k].first, want[k].first, 1e-9) << what << " " << k;
      EXPECT_NEAR(got[k].second, want[k].second, 1e-9) << what << " " << k;
    }
  }
};

TEST_F(EndTtTest, TwoLinesMakeATriangleWithTheLegsTheSelectorTurns) {
  const int a = Line2(0, 0, 10, 0), b = Line2(0, 0, 0, 10);
  struct Case {
    int corner;
    std::vector<std::pair<double, double>> pts;
  };
  const Case cases[] = {{3, {{0, 0}, {2, 0}, {0, 3}}},
                        {0, {{0, 0}, {-2, 0}, {0, -3}}},
                        {1, {{0, 0}, {-2, 0}, {0, 3}}},
                        {2, {{0, 0}, {2, 0}, {0, -3}}}};
  for (const Case& c : cases) {
    EndTt(a, b, 2, 3, c.corner);
    ASSERT_EQ(CdSymEval(&sym), 0) << c.corner;
    ExpectPts(Triangle(), c.pts, "selector");
    EXPECT_EQ(Elements()[0].u.poly.fill, 1);
    EXPECT_EQ(Elements()[0].u.poly.closed, 1);
    CdSymFree(&sym);
  }
  EndTt(a, b, 2, 3, 3, 0);
  ASSERT_EQ(CdSymEval(&sym), 0);
  EXPECT_EQ(Elements()[0].u.poly.fill, 0);
}

TEST_F(EndTtTest, SizeTypesAndTheViewScaleSetTheLegs) {
  const int a = Line2(0, 0, 10, 0), b = Line2(0, 0, 0, 10);
  EndTt(a, b, 2, 3);
  sym.u.endTt.sizeType = 1;
  ASSERT_EQ(CdSymEval(&sym), 0);
  ExpectPts(Triangle(), {{0, 0}, {2, 0}, {0, 2}}, "equal legs");
  EndTt(a, b, 1.0, 3);
  sym.u.endTt.sizeType = 2;
  ASSERT_EQ(CdSymEval(&sym), 0);
  const double t = 1.4142135623730951;
  ExpectPts(Triangle(), {{0, 0}, {t, 0}, {0, t}}, "thickness");
  EXPECT_EQ(Triangle()[1].first, t);
  CdSymFree(&sym);
  const int view = View(2.0);
  MadeBy(a, view);
  EndTt(a, b, 2, 3);
  ASSERT_EQ(CdSymEval(&sym), 0);
  ExpectPts(Triangle(), {{0, 0}, {4, 0}, {0, 6}}, "view scale 2");
}

TEST_F(EndTtTest, LinesThatDoNotTouchMeetOnTheirCarriers) {
  EndTt(Line2(1, 0, 10, 0), Line2(0, 1, 0, 10), 2, 3);
  ASSERT_EQ(CdSymEval(&sym), 0);
  ExpectPts(Triangle(), {{0, 0}, {2, 0}, {0, 3}}, "apart");
}

TEST_F(EndTtTest, ALineAndAnArcMakeTheRegionOfTheirLegs) {
  // The arc r 10 about (10, 0) from pi/2 to pi meets the line y = 0 at the
  // origin; the first leg runs along the line, the second back up the arc.
  const int line = Line2(0, 0, 10, 0), arc = Arc2(10, 0, 10, kPi / 2, kPi);
  EndTt(line, arc, 2, 1, 2, 0);
  sym.u.endTt.refPoint[0] = 0.1;
  ASSERT_EQ(CdSymEval(&sym), 0);
  const std::vector<JsCdSymEnt> e = Elements();
  ASSERT_EQ(e.size(), 3u);
  ASSERT_EQ(e[0].type, kCdSymEntLine);
  EXPECT_NEAR(e[0].u.line.x2, 2.0, 1e-9);
  EXPECT_NEAR(e[0].u.line.y2, 0.0, 1e-9);
  ASSERT_EQ(e[1].type, kCdSymEntArc);
  EXPECT_NEAR(e[1].u.arc.radius, 10.0, 1e-9);
  // The leg runs against the arc's direction (clockwise from pi): 0.1 rad.
  EXPECT_NEAR(e[1].u.arc.end - e[1].u.arc.start, 0.1, 1e-9);
  ASSERT_EQ(e[2].type, kCdSymEntLine);  // the chord
  EXPECT_NEAR(e[2].u.line.x1, 2.0, 1e-9);
  EXPECT_NEAR(e[2].u.line.x2, 10 - 10 * std::cos(0.1), 1e-9);
  EXPECT_NEAR(e[2].u.line.y2, 10 * std::sin(0.1), 1e-9);
  CdSymFree(&sym);
  // Filled: triangles covering the outline, every one filled and closed.
  EndTt(line, arc, 2, 1, 2, 1);
  sym.u.endTt.refPoint[0] = 0.1;
  ASSERT_EQ(CdSymEval(&sym), 0);
  const std::vector<JsCdSymEnt> f = Elements();
  ASSERT_GE(f.size(), 2u);
  double area = 0.0;
  for (const JsCdSymEnt& t : f) {
    ASSERT_EQ(t.type, kCdSymEntPoly);
    EXPECT_EQ(t.u.poly.count, 3);
    EXPECT_EQ(t.u.poly.fill, 1);
    const auto& p = t.u.poly.pts;
    area += std::fabs((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[2][0] - p[0][0]) * (p[1][1] - p[0][1])) / 2;
  }
  // The region: the triangle of the corner and the two ends plus the
  // sliver between the arc and its chord.
  const double ex = 10 - 10 * std::cos(0.1), ey = 10 * std::sin(0.1);
  const double tri = std::fabs(2.0 * ey) / 2.0;
  (void)ex;
  const double sliver = 50.0 * (0.1 - std::sin(0.1));
  EXPECT_NEAR(area, tri + sliver, 1e-6);
}

TEST_F(EndTtTest, AChordThatCutsAWireAgainFails) {
  // A line from the origin and an arc through it: the chord from the line's
  // leg end to far round the arc's circle crosses that circle twice.
  const int line = Line2(0, 0, -10, 0), arc = Arc2(10, 0, 10, kPi / 2, 3 * kPi / 2);
  EndTt(line, arc, 1, 25, 2, 0);
  EXPECT_EQ(CdSymEval(&sym), 1);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->count, 2);  // both legs stay for the release
}

TEST_F(EndTtTest, DegenerateWiresFail) {
  const int a = Line2(0, 0, 10, 0);
  struct Case {
    const char* what;
    int w1, w2;
    double l1;
  };
  const Case cases[] = {
      {"parallel lines", a, Line2(0, 1, 10, 1), 2},
      {"a line of no length", a, Line2(5, 5, 5, 5), 2},
      {"no such wire", a, 9999, 2},
      {"leg 0", a, Line2(0, 0, 0, 10), 0},
      {"wires that never meet", Arc2(0, 0, 1, 0, kPi / 2), Arc2(10, 0, 1, 0, kPi / 2), 1},
  };
  for (const Case& c : cases) {
    EndTt(c.w1, c.w2, c.l1, 1);
    EXPECT_EQ(CdSymEval(&sym), 1) << c.what;
    ASSERT_NE(List(), nullptr) << c.what;
    EXPECT_EQ(List()->count, 0) << c.what;
    CdSymFree(&sym);
  }
  EXPECT_EQ(CdSymEndTtLines(&sym, a, a, 1, 1), 1);  // a line parallel to itself
  EndTt(a, a, 1, 1);
  ASSERT_EQ(CdSymEntListMk(&sym), 0);
  EXPECT_EQ(CdSymEndTtLines(&sym, a, Arc2(0, 0, 1, 0, 1), 1, 1), kCdSymEndTtNotLines);
}

TEST_F(EndTtTest, TheCornerNearestThePointAmongSeveral) {
  JsNurbCurv* line = nullptr;
  JsNurbCurv* circle = nullptr;
  const double p[2] = {-20, 0}, q[2] = {20, 0}, c[3] = {0, 0, 10};
  ASSERT_EQ(JkNrbMkCrv(1, 2, p, q, 0, &line), 0);
  ASSERT_EQ(JkNrbMkCrv(22, 2, c, 0, &circle), 0);
  double t1 = 0, t2 = 0, out[2] = {0, 0};
  for (double side : {1.0, -1.0}) {
    const double near[2] = {side * 9, 1};
    ASSERT_EQ(CdSymEndGetIsectPnt(line, circle, near, &t1, &t2, out), 0);
    EXPECT_NEAR(out[0], side * 10, 1e-9);
    EXPECT_NEAR(out[1], 0, 1e-9);
  }
  // A short line inside the circle meets it once extended.
  JsNurbCurv* inner = nullptr;
  const double a[2] = {-1, 0}, b[2] = {1, 0};
  ASSERT_EQ(JkNrbMkCrv(1, 2, a, b, 0, &inner), 0);
  const double near[2] = {9, 0};
  ASSERT_EQ(CdSymEndGetIsectPnt(inner, circle, near, &t1, &t2, out), 0);
  EXPECT_NEAR(out[0], 10, 1e-9);
  // Its parameter is carried on past the line's end: 10 lies 5.5 lengths on.
  EXPECT_NEAR(t1, inner->kv.t0 + 5.5 * (inner->kv.t1 - inner->kv.t0), 1e-9);
  int n = 0;
  JsGenIsect* recs = nullptr;
  ASSERT_EQ(CdSymWireIsect(inner, circle, 1, &n, &recs), 0);
  std::vector<double> xs;
  for (int i = 0; i < n; ++i)
    if (recs[i].kind == 0 && recs[i].side[0].type == 0 && recs[i].side[1].type == 0) xs.push_back(recs[i].res.pnt.x);
  // The circle's seam at (10, 0) may answer from both of its ends.
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return std::fabs(a - b) < 1e-9; }), xs.end());
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(xs[0], -10, 1e-9);
  EXPECT_NEAR(xs[1], 10, 1e-9);
  FreeGenIsecTbl(n, recs);
  EXPECT_EQ(CdSymEndGetIsectPnt(inner, nullptr, near, &t1, &t2, out), 1);
  JkCrvFree(&line);
  JkCrvFree(&circle);
  JkCrvFree(&inner);
}

TEST_F(EndTtTest, ALongRunOfPointsMakesPolylinesJoinedEndToStart) {
  std::vector<JsPoint> pts;
  for (int k = 0; k < 40; ++k) pts.push_back(JsPoint{static_cast<double>(k), 0.0, 0.0});
  std::memset(&sym, 0, sizeof sym);
  sym.kind = kCdSymEndTt;
  ASSERT_EQ(CdSymEntListMk(&sym), 0);
  ASSERT_EQ(CdSymPolyRun(pts, List()), 0);
  const std::vector<JsCdSymEnt> e = Elements();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].u.poly.count, 18);
  EXPECT_EQ(e[1].u.poly.count, 18);
  EXPECT_EQ(e[2].u.poly.count, 6);
  EXPECT_EQ(e[1].u.poly.pts[0][0], 17.0);
  EXPECT_EQ(e[2].u.poly.pts[0][0], 34.0);
  EXPECT_EQ(e[2].u.poly.pts[5][0], 39.0);
  for (const JsCdSymEnt& x : e) EXPECT_EQ(x.u.poly.closed + x.u.poly.fill, 0);
  pts.resize(20);
  ASSERT_EQ(CdSymPolyRun(pts, List()), 0);
  EXPECT_EQ(Elements().back().u.poly.count, 20);
  pts.resize(1);
  EXPECT_EQ(CdSymPolyRun(pts, List()), 1);
}

TEST_F(EndTtTest, AFreeFormWireGivesPolylineLegs) {
  // The display tolerance start-up sets (a tenth of it for the leg).
  const double savedTol = JgTolCrvDsp;
  JgTolCrvDsp = 0.01;
  const int line = Line2(0, 0, 10, 0);
  const int cubic = Cubic({0, 0, 0, 3, 2, 6, 5, 8});
  EndTt(line, cubic, 2, 4, 3, 0);
  ASSERT_EQ(CdSymEval(&sym), 0);
  const std::vector<JsCdSymEnt> e = Elements();
  ASSERT_GE(e.size(), 3u);
  EXPECT_EQ(e.front().type, kCdSymEntLine);
  EXPECT_EQ(e.back().type, kCdSymEntLine);
  const JsCdSymPoly& p = e[1].u.poly;
  ASSERT_EQ(e[1].type, kCdSymEntPoly);
  EXPECT_NEAR(p.pts[0][0], 0.0, 1e-9);
  EXPECT_NEAR(p.pts[0][1], 0.0, 1e-9);
  // The chord ends where the leg of length 4 ends.
  const JsCdSymPoly& last = e[e.size() - 2].u.poly;
  EXPECT_NEAR(e.back().u.line.x2, last.pts[last.count - 1][0], 1e-9);
  EXPECT_NEAR(e.back().u.line.y2, last.pts[last.count - 1][1], 1e-9);
  double len = 0;
  for (size_t k = 1; k + 1 < e.size(); ++k)
    for (int j = 1; j < e[k].u.poly.count; ++j)
      len += std::hypot(e[k].u.poly.pts[j][0] - e[k].u.poly.pts[j - 1][0],
                        e[k].u.poly.pts[j][1] - e[k].u.poly.pts[j - 1][1]);
  EXPECT_NEAR(len, 4.0, 1e-3);
  JgTolCrvDsp = savedTol;
}

TEST_F(EndTtTest, EachFailingAllocationAnswersOneAndLeavesNothing) {
  EndTt(Line2(0, 0, 10, 0), Arc2(10, 0, 10, kPi / 2, kPi), 2, 1, 2, 1);
  sym.u.endTt.refPoint[0] = 0.1;
  EvalFailingEachAllocation();
}

}  // namespace
