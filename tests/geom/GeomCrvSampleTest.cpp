// Cusps, chordal sampling, knot reduction, open interpolation and the
// distance of a point from a line.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomCrvReduce.h"
#include "geom/GeomCrvSample.h"
#include "geom/GeomFail.h"
#include "geom/GeomInterp.h"
#include "geom/GeomPoint.h"

using namespace geomtest;

namespace {

// A degree-1 polyline through the 3D points, one knot per point.
OwnedCrv Polyline(const std::vector<JsPoint>& p) {
  std::vector<double> k = {0.0};
  std::vector<double> c;
  for (size_t i = 0; i < p.size(); ++i) {
    k.push_back(static_cast<double>(i));
    c.insert(c.end(), {p[i].x, p[i].y, p[i].z});
  }
  k.push_back(static_cast<double>(p.size() - 1));
  return OwnedCrv(1, k, c, 3);
}

std::vector<double> Cusps(const JsNurbCurv* c) {
  int n = -1;
  double* a = nullptr;
  EXPECT_EQ(JkCrvGetCusps(c, &n, &a), 0);
  std::vector<double> v(a, a + n);
  JkMemFree(&a);
  return v;
}

}  // namespace

TEST(GeomCrvSample, CuspsAreTheCornersOfTheTangentOnly) {
  // A corner at 1, a straight run through 2 and a reversal at 3.
  OwnedCrv pl = Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 1.5, 0}});
  EXPECT_EQ(Cusps(&pl.c), (std::vector<double>{1.0, 3.0}));
  // The cubic's double knot at 0.5 is below its degree: smooth, no cusp.
  OwnedCrv cub = Cubic3();
  EXPECT_TRUE(Cusps(&cub.c).empty());
  int n = 7;
  double* a = reinterpret_cast<double*>(&n);
  EXPECT_EQ(JkCrvGetCusps(nullptr, &n, &a), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(a, nullptr);
}

TEST(GeomCrvSample, ChordalSamplesKeepWithinTheTolerance) {
  JsNurbCurv* circ = Circle3(2.0);
  ASSERT_NE(circ, nullptr);
  for (double tol : {1e-1, 1e-3}) {
    SCOPED_TRACE(tol);
    int n = 0;
    double* t = nullptr;
    JsPoint* p = nullptr;
    ASSERT_EQ(CrvDiscretizeII(circ, kJkDiscrChordal, tol, &n, &t, &p), 0);
    ASSERT_GE(n, 3);
    EXPECT_EQ(t[0], circ->kv.t0);
    EXPECT_EQ(t[n - 1], circ->kv.t1);
    double worst = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
      EXPECT_LT(t[i], t[i + 1]);
      for (int k = 1; k < 8; ++k) {
        const JsPoint q = Pt(circ, t[i] + (t[i + 1] - t[i]) * k / 8.0);
        worst = std::max(worst, JkDistPntLin(&q, &p[i], &p[i + 1]));
      }
    }
    EXPECT_LE(worst, tol);
    JkMemFree(&t);
    JkMemFree(&p);
  }
  // A straight line needs its ends only.
  OwnedCrv line = Polyline({{0, 0, 0}, {3, 0, 0}});
  int n = 0;
  JsPoint* p = nullptr;
  ASSERT_EQ(CrvDiscretizeII(&line.c, kJkDiscrChordal, 1e-6, &n, nullptr, &p), 0);
  EXPECT_EQ(n, 2);
  JkMemFree(&p);
  const struct {
    int mode;
    double tol;
  } bad[] = {{6, 0.1}, {kJkDiscrChordal, 0.0}, {kJkDiscrChordal, -1.0}, {kJkDiscrChordal, std::nan("")}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.mode);
    n = 5;
    EXPECT_EQ(CrvDiscretizeII(circ, b.mode, b.tol, &n, nullptr, &p), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(p, nullptr);
  }
  JkCrvFree(&circ);
}

TEST(GeomCrvSample, DistanceFromALine) {
  const JsPoint a{0, 0, 0}, b{2, 0, 0}, p{5, 3, 4}, q{1, 1, 1};
  EXPECT_DOUBLE_EQ(JkDistPntLin(&p, &a, &b), 5.0);
  EXPECT_DOUBLE_EQ(JkDistPntLin(&q, &a, &a), std::sqrt(3.0));
  EXPECT_EQ(JkDistPntLin(nullptr, &a, &b), 0.0);
}

TEST(GeomCrvSample, DistanceFromASegment) {
  const JsPoint a{0, 0, 0}, b{4, 0, 0};
  const struct {
    JsPoint p;
    double dist, t;
    JsPoint foot;
  } cases[] = {
      {{1, 3, 0}, 3.0, 0.25, {1, 0, 0}},  // over the inside
      {{-3, 4, 0}, 5.0, 0.0, {0, 0, 0}},  // before a: the start
      {{7, 0, 4}, 5.0, 1.0, {4, 0, 0}},   // past b: the end
      {{4, 0, 0}, 0.0, 1.0, {4, 0, 0}},   // on the end itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p.x);
    double t = -1.0;
    JsPoint f{9, 9, 9};
    EXPECT_DOUBLE_EQ(JkDistPntSeg(&c.p, &a, &b, &t, &f), c.dist);
    EXPECT_DOUBLE_EQ(t, c.t);
    EXPECT_DOUBLE_EQ(f.x, c.foot.x);
    EXPECT_DOUBLE_EQ(f.y, c.foot.y);
    EXPECT_DOUBLE_EQ(f.z, c.foot.z);
  }
  // A segment of one point is that point; no outputs asked is fine.
  const JsPoint p{0, 3, 4};
  double t = -1.0;
  EXPECT_DOUBLE_EQ(JkDistPntSeg(&p, &a, &a, &t, nullptr), 5.0);
  EXPECT_EQ(t, 0.0);
  EXPECT_DOUBLE_EQ(JkDistPntSeg(&p, &a, &b, nullptr, nullptr), 5.0);
  t = 7.0;
  EXPECT_EQ(JkDistPntSeg(nullptr, &a, &b, &t, nullptr), 0.0);
  EXPECT_EQ(t, 7.0);
}

TEST(GeomCrvSample, ReductionDropsTheKnotsAStraightCurveDoesNotNeed) {
  // A straight polyline of five points in line reduces to its two ends.
  OwnedCrv pl = Polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  JsNurbCurv* r = nullptr;
  ASSERT_EQ(JkCrvDatReduce(&pl.c, 1e-6, &r), 0);
  EXPECT_EQ(r->ncp, 2);
  EXPECT_EQ(r->kv.t0, 0.0);
  EXPECT_EQ(r->kv.t1, 4.0);
  EXPECT_LE(MaxDev(&pl.c, r), 1e-9);
  JkCrvFree(&r);
  // A real corner stays at a small tolerance and goes at a large one.
  OwnedCrv corner = Polyline({{0, 0, 0}, {1, 0.5, 0}, {2, 0, 0}});
  ASSERT_EQ(JkCrvDatReduce(&corner.c, 1e-3, &r), 0);
  EXPECT_EQ(r->ncp, 3);
  JkCrvFree(&r);
  ASSERT_EQ(JkCrvDatReduce(&corner.c, 1.0, &r), 0);
  EXPECT_EQ(r->ncp, 2);
  JkCrvFree(&r);
  EXPECT_EQ(JkCrvDatReduce(&corner.c, 0.0, &r), 1);
  EXPECT_EQ(r, nullptr);
}

TEST(GeomCrvSample, OpenInterpolationPassesThroughTheDistinctPoints) {
  // Five 2D points, the third given twice: four distinct, so a cubic at most.
  const double pts[] = {0, 0, 1, 1, 2, 0, 2, 0, 3, 1};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(PntDerivInterpOpen(5, 2, pts, 5, nullptr, &c), 0);
  EXPECT_EQ(c->kv.degree, 3);
  EXPECT_EQ(c->stride, 2);
  EXPECT_EQ(c->kv.t0, 0.0);
  EXPECT_EQ(c->kv.t1, 1.0);
  const JsPoint s = Pt(c, 0.0), e = Pt(c, 1.0);
  EXPECT_NEAR(s.x, 0.0, 1e-12);
  EXPECT_NEAR(e.x, 3.0, 1e-12);
  EXPECT_NEAR(e.y, 1.0, 1e-12);
  JkCrvFree(&c);
  // Two points give a line; one distinct point is refused.
  ASSERT_EQ(PntDerivInterpOpen(2, 2, pts, 3, nullptr, &c), 0);
  EXPECT_EQ(c->kv.degree, 1);
  JkCrvFree(&c);
  const double same[] = {1, 1, 1, 1};
  EXPECT_EQ(PntDerivInterpOpen(2, 2, same, 3, nullptr, &c), 1);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(PntDerivInterpOpen(2, 4, same, 3, nullptr, &c), 1);
  // A tolerance record merges points nearer than its default steps.
  JsTol2 tol{};
  tol.du0 = tol.dv0 = 0.5;
  const double close[] = {0, 0, 0.2, 0.1, 2, 0};
  ASSERT_EQ(PntDerivInterpOpen(3, 2, close, 3, &tol, &c), 0);
  EXPECT_EQ(c->kv.degree, 1);
  JkCrvFree(&c);
}
