// Curve polylines within a chordal tolerance, the parameter span search and
// the debug display of a point chain.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTestUtil.h"
#include "geom/GeomTol.h"
#include "tess/CrvPoly.h"

using geomtest::OwnedCrv;

namespace {

// A degree-1 curve through 3D points at the given parameters.
OwnedCrv Poly(const std::vector<JsPoint>& p, const std::vector<double>& t) {
  std::vector<double> k = {t.front()};
  std::vector<double> c;
  for (size_t i = 0; i < p.size(); ++i) {
    k.push_back(t[i]);
    c.insert(c.end(), {p[i].x, p[i].y, p[i].z});
  }
  k.push_back(t.back());
  return OwnedCrv(1, k, c, 3);
}

// The collinear points 0..n-1 on the x axis at parameters 0..n-1.
OwnedCrv StraightRun(int n) {
  std::vector<JsPoint> p;
  std::vector<double> t;
  for (int i = 0; i < n; ++i) {
    p.push_back({static_cast<double>(i), 0, 0});
    t.push_back(i);
  }
  return Poly(p, t);
}

struct Pieces {
  int n = 0;
  int* counts = nullptr;
  JsCrvPolyPnt** arrays = nullptr;
  ~Pieces() {
    for (int i = 0; i < n; ++i) JkMemFree(&arrays[i]);
    if (arrays) JkMemFree(&arrays);
    if (counts) JkMemFree(&counts);
  }
  std::vector<double> Ts(int i) const {
    std::vector<double> v;
    for (int k = 0; k < counts[i]; ++k) v.push_back(arrays[i][k].t);
    return v;
  }
};

std::vector<double> PieceTs(const JsNurbCurv* c, double tol, double a, double b) {
  int n = -1;
  JsCrvPolyPnt* p = nullptr;
  EXPECT_EQ(CrvPolyPiece(c, tol, a, b, &n, &p), 0);
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(p[i].t);
  if (p) JkMemFree(&p);
  return v;
}

}  // namespace

TEST(CrvPoly, StraightCurvesKeepTheirSeeds) {
  // A line: its ends. A straight cubic Bezier: 0, 1/3, 2/3, 1. A straight run
  // of many knots: the five fixed seeds.
  OwnedCrv line = StraightRun(2);
  EXPECT_EQ(PieceTs(&line.c, 1e-3, 0.0, 1.0), (std::vector<double>{0.0, 1.0}));
  OwnedCrv bez(3, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0}, 3);
  EXPECT_EQ(PieceTs(&bez.c, 1e-3, 0.0, 1.0), (std::vector<double>{0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0}));
  OwnedCrv many = StraightRun(10);
  const double a = 0.0, b = 9.0;
  EXPECT_EQ(PieceTs(&many.c, 1e-3, a, b), (std::vector<double>{a, 0.888000001 * a + 0.111999999 * b, 0.5 * (a + b),
                                                               0.888811111 * b + 0.111188889 * a, b}));
  // Ends in either order give the same polyline.
  EXPECT_EQ(PieceTs(&bez.c, 1e-3, 1.0, 0.0), (std::vector<double>{0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0}));
}

TEST(CrvPoly, ACircleIsRefinedWithinTheTolerance) {
  JsNurbCurv* circ = geomtest::Circle3(2.0);
  ASSERT_NE(circ, nullptr);
  for (double tol : {0.05, 1e-3}) {
    SCOPED_TRACE(tol);
    Pieces p;
    ASSERT_EQ(CrvPolySplitCusps(circ, tol, circ->kv.t0, circ->kv.t1, &p.n, &p.counts, &p.arrays), 0);
    ASSERT_EQ(p.n, 1);
    const JsCrvPolyPnt* q = p.arrays[0];
    const int n = p.counts[0];
    ASSERT_GE(n, 8);
    EXPECT_EQ(q[0].t, circ->kv.t0);
    EXPECT_EQ(q[n - 1].t, circ->kv.t1);
    double worst = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
      EXPECT_LT(q[i].t, q[i + 1].t);
      EXPECT_EQ(q[i].w, 0.0);
      const JsPoint a{q[i].x, q[i].y, q[i].z}, b{q[i + 1].x, q[i + 1].y, q[i + 1].z};
      const JsPoint m = geomtest::Pt(circ, 0.5 * (q[i].t + q[i + 1].t));
      worst = std::max(worst, JkDistPntLin(&m, &a, &b));
    }
    EXPECT_LE(worst, tol);
  }
  JkCrvFree(&circ);
}

// Made anew in even parts: each quarter of the circle (its knot spans) in
// equal parameter steps, every chord's middle within the tolerance of the
// curve at the middle parameter (which the bisection's measure from the
// chord's line lets pass), the ends kept; a straight run keeps its points.
TEST(CrvPoly, EvenPartsHoldTheToleranceAtEveryChordsMiddle) {
  JsNurbCurv* circ = geomtest::Circle3(2.0);
  ASSERT_NE(circ, nullptr);
  for (double tol : {0.05, 1e-3}) {
    SCOPED_TRACE(tol);
    Pieces p;
    ASSERT_EQ(CrvPolySplitCusps(circ, tol, circ->kv.t0, circ->kv.t1, &p.n, &p.counts, &p.arrays), 0);
    ASSERT_EQ(p.n, 1);
    const JsCrvPolyPnt first = p.arrays[0][0], last = p.arrays[0][p.counts[0] - 1];
    ASSERT_EQ(CrvPolyEven(circ, tol, &p.counts[0], &p.arrays[0]), 0);
    const JsCrvPolyPnt* q = p.arrays[0];
    const int n = p.counts[0];
    ASSERT_EQ((n - 1) % 4, 0);
    EXPECT_EQ(q[0].x, first.x);
    EXPECT_EQ(q[n - 1].x, last.x);
    EXPECT_EQ(q[n - 1].t, last.t);
    double worst = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
      EXPECT_NEAR(q[i + 1].t - q[i].t, (circ->kv.t1 - circ->kv.t0) / (n - 1), 1e-12) << i;
      const JsPoint m = geomtest::Pt(circ, 0.5 * (q[i].t + q[i + 1].t));
      worst = std::max(worst, std::hypot(m.x - 0.5 * (q[i].x + q[i + 1].x), m.y - 0.5 * (q[i].y + q[i + 1].y),
                                         m.z - 0.5 * (q[i].z + q[i + 1].z)));
    }
    EXPECT_LE(worst, tol);
  }
  JkCrvFree(&circ);
  OwnedCrv run = StraightRun(4);
  Pieces p;
  ASSERT_EQ(CrvPolySplitCusps(&run.c, 0.01, 0, 3, &p.n, &p.counts, &p.arrays), 0);
  ASSERT_EQ(CrvPolyEven(&run.c, 0.01, &p.counts[0], &p.arrays[0]), 0);
  ASSERT_EQ(p.counts[0], 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.arrays[0][i].x, i);
  int one = 1;
  EXPECT_EQ(CrvPolyEven(&run.c, 0.01, &one, &p.arrays[0]), 1);
  EXPECT_EQ(CrvPolyEven(&run.c, 0.0, &p.counts[0], &p.arrays[0]), 1);
  EXPECT_EQ(CrvPolyEven(nullptr, 0.01, &p.counts[0], &p.arrays[0]), 1);
  EXPECT_EQ(p.counts[0], 4);
}

TEST(CrvPoly, ThePlaneNormalIsTheLeftOfTheTangent) {
  OwnedCrv uv(1, {0, 0, 1, 1}, {0, 0, 0, 3}, 2);  // (0,0) to (0,3)
  int n = 0;
  JsCrvPolyPnt* p = nullptr;
  ASSERT_EQ(CrvPolyPiece(&uv.c, 1e-3, 0.0, 1.0, &n, &p), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(p[0].nx, -1.0);
  EXPECT_EQ(p[0].ny, 0.0);
  EXPECT_EQ(p[1].y, 3.0);
  EXPECT_EQ(p[1].z, 0.0);
  JkMemFree(&p);
}

TEST(CrvPoly, CuspsSplitInsideTheIntervalOnly) {
  // A corner at 0.5.
  OwnedCrv corner = Poly({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0.0, 0.5, 1.0});
  {
    Pieces p;
    ASSERT_EQ(CrvPolySplitCusps(&corner.c, 1e-3, 0.0, 1.0, &p.n, &p.counts, &p.arrays), 0);
    ASSERT_EQ(p.n, 2);
    EXPECT_EQ(p.Ts(0), (std::vector<double>{0.0, 0.5 - 2e-9}));
    EXPECT_EQ(p.Ts(1), (std::vector<double>{0.5 + 2e-9, 1.0}));
  }
  {
    // The corner within 1e-9 of the interval's end does not split it (and,
    // as a seed within 1e-9 of the end, stands for the end).
    Pieces p;
    ASSERT_EQ(CrvPolySplitCusps(&corner.c, 1e-3, 0.0, 0.5 + 5e-10, &p.n, &p.counts, &p.arrays), 0);
    ASSERT_EQ(p.n, 1);
    EXPECT_EQ(p.arrays[0][0].t, 0.0);
    EXPECT_EQ(p.arrays[0][p.counts[0] - 1].t, 0.5);
  }
}

TEST(CrvPoly, RefusalsMakeNothing) {
  OwnedCrv line = StraightRun(2);
  const struct {
    const char* what;
    double tol, t0, t1;
  } cases[] = {
      {"off the domain", 1e-3, 2.0, 3.0},
      {"before the domain", 1e-3, -3.0, -1.0},
      {"reversed", 1e-3, 1.0, 0.0},
      {"empty", 1e-3, 0.5, 0.5},
      {"zero tolerance", 0.0, 0.0, 1.0},
      {"negative tolerance", -1.0, 0.0, 1.0},
      {"NaN tolerance", std::nan(""), 0.0, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pieces p;
    p.n = 9;
    EXPECT_EQ(CrvPolySplitCusps(&line.c, c.tol, c.t0, c.t1, &p.n, &p.counts, &p.arrays), 1);
    EXPECT_EQ(p.n, 0);
    EXPECT_EQ(p.counts, nullptr);
    EXPECT_EQ(p.arrays, nullptr);
  }
  // One piece off the domain is no failure: no points.
  EXPECT_TRUE(PieceTs(&line.c, 1e-3, 2.0, 3.0).empty());
  int n = 4;
  JsCrvPolyPnt* pts = nullptr;
  EXPECT_EQ(CrvPolyPiece(&line.c, std::nan(""), 0.0, 1.0, &n, &pts), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(CrvPolyPiece(nullptr, 1e-3, 0.0, 1.0, &n, &pts), 1);
}

TEST(CrvPoly, ParamSpanFind) {
  // The scan returns hi as soon as it meets the end value, so only lo above
  // hi answers -1.
  const double arr[] = {0.0, 0.5, 1.0, 1.0};
  const struct {
    double x;
    int lo, hi, want;
  } cases[] = {
      {0.25, 0, 3, 0}, {0.5, 0, 3, 1},   {0.75, 0, 3, 1}, {1.0, 0, 3, 3},
      {-1.0, 0, 3, 3}, {0.75, 2, 1, -1}, {0.0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(ParamSpanFind(c.x, c.lo, c.hi, arr), c.want);
  }
}

namespace {
int gDisp = 0, gCol = 0, gType = 0;
double gWidth = 0.0;
int Disp(const JsNurbCurv*) { return ++gDisp == 3 ? 5 : 0; }
int SetCol(unsigned char c) { return gCol = c, 0; }
int SetType(unsigned char t) { return gType = t, 0; }
int SetWidth(double w) { return gWidth = w, 0; }
int GetCol() { return gCol; }
int GetType() { return gType; }
double GetWidth() { return gWidth; }
}  // namespace

TEST(CrvPoly, DebugDisplayDrawsEachSegmentAndRestoresTheSettings) {
  const auto disp = JkDbCrvDisp;
  const auto setCol = JkDbSetLineCol;
  const auto setType = JkDbSetLineType;
  const auto setWidth = JkDbSetLineWdth;
  const auto getCol = JkDbGetLineCol;
  const auto getType = JkDbGetLineType;
  const auto getWidth = JkDbGetLineWdth;
  const JsPoint pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 2, 0}};
  JkDbCrvDisp = nullptr;
  EXPECT_EQ(PolylineDebugDisp(3, pts, 4, 2, 3.0), 1);
  JkDbCrvDisp = Disp;
  JkDbSetLineCol = SetCol;
  JkDbSetLineType = SetType;
  JkDbSetLineWdth = SetWidth;
  JkDbGetLineCol = GetCol;
  JkDbGetLineType = GetType;
  JkDbGetLineWdth = GetWidth;
  gCol = 1;
  gType = 0;
  gWidth = 1.5;
  gDisp = 0;
  EXPECT_EQ(PolylineDebugDisp(3, pts, 4, 2, 3.0), 0);
  EXPECT_EQ(gDisp, 2);
  EXPECT_EQ(gCol, 1);
  EXPECT_EQ(gType, 0);
  EXPECT_EQ(gWidth, 1.5);
  // The third segment's display fails: the drawing stops there.
  gDisp = 0;
  EXPECT_EQ(PolylineDebugDisp(5, pts, 4, 2, 3.0), 5);
  EXPECT_EQ(gDisp, 3);
  EXPECT_EQ(gCol, 1);
  JkDbCrvDisp = disp;
  JkDbSetLineCol = setCol;
  JkDbSetLineType = setType;
  JkDbSetLineWdth = setWidth;
  JkDbGetLineCol = getCol;
  JkDbGetLineType = getType;
  JkDbGetLineWdth = getWidth;
}
