// Curves against straight lines: the closest approach (JkLnCrvClsPnt) and
// the places where a ray passes near a curve (JkPntOnCrvAll), on a circle
// crossed by a line, skew lines and lines parallel to a segment.
#include <gtest/gtest.h>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomProject.h"

using namespace geomtest;

namespace {

constexpr double kEps = 1e-9;

JsNurbCurv* Segment(JsPoint a, JsPoint b) {
  const double p[3] = {a.x, a.y, a.z}, q[3] = {b.x, b.y, b.z};
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkNrbMkCrv(1, 3, p, q, 0.0, &c), 0);
  return c;
}

void ExpectPnt(const JsPoint& got, JsPoint want, const char* what) {
  EXPECT_NEAR(got.x, want.x, kEps) << what;
  EXPECT_NEAR(got.y, want.y, kEps) << what;
  EXPECT_NEAR(got.z, want.z, kEps) << what;
}

// The hits of the ray, as a vector (the array freed).
std::vector<JsCrvLnPnt> Hits(const JsNurbCurv* c, JsPoint p, JsPoint d, double tol) {
  int n = -1;
  JsCrvLnPnt* hits = nullptr;
  EXPECT_EQ(JkPntOnCrvAll(c, &p, &d, tol, &n, &hits), 0);
  std::vector<JsCrvLnPnt> out(hits, hits + std::max(n, 0));
  EXPECT_EQ(hits == nullptr, n == 0);
  JkMemFree(&hits);
  return out;
}

TEST(GeomPntOnCrv, ALineCrossingACircleMeetsItTwiceNearestFirst) {
  JsNurbCurv* c = Circle3(2.0, {0, 0, 0}, {0, 0, 1});
  ASSERT_NE(c, nullptr);
  // In the circle's plane along x: through (-2, 0, 0) and (2, 0, 0).
  std::vector<JsCrvLnPnt> h = Hits(c, {-5, 0, 0}, {3, 0, 0}, 1e-9);
  ASSERT_EQ(h.size(), 2u);
  ExpectPnt(h[0].pnt, {-2, 0, 0}, "near");
  EXPECT_NEAR(h[0].s, 3.0, kEps);
  EXPECT_NEAR(h[0].d, 0.0, kEps);
  ExpectPnt(Pt(c, h[0].t), {-2, 0, 0}, "near parameter");
  ExpectPnt(h[1].pnt, {2, 0, 0}, "far");
  EXPECT_NEAR(h[1].s, 7.0, kEps);
  ExpectPnt(Pt(c, h[1].t), {2, 0, 0}, "far parameter");
  // A ray from the centre meets only the crossing ahead of it.
  h = Hits(c, {0, 0, 0}, {1, 0, 0}, 1e-9);
  ASSERT_EQ(h.size(), 1u);
  ExpectPnt(h[0].pnt, {2, 0, 0}, "ahead");
  EXPECT_NEAR(h[0].s, 2.0, kEps);
  // Across the plane: one crossing, at the curve's point.
  h = Hits(c, {0, 2, -3}, {0, 0, 1}, 1e-9);
  ASSERT_EQ(h.size(), 1u);
  ExpectPnt(h[0].pnt, {0, 2, 0}, "across");
  EXPECT_NEAR(h[0].s, 3.0, kEps);
  // The closest approach of the crossing line: either crossing is as close;
  // the first along the line wins.
  JsCrvLnPnt best{};
  const JsPoint p{-5, 0, 0}, d{1, 0, 0};
  ASSERT_EQ(JkLnCrvClsPnt(c, &p, &d, &best), 0);
  ExpectPnt(best.pnt, {-2, 0, 0}, "closest");
  EXPECT_NEAR(best.d, 0.0, kEps);
  // The axis keeps 2 from every point: the whole circle, found once.
  h = Hits(c, {0, 0, -5}, {0, 0, 1}, 2.5);
  ASSERT_EQ(h.size(), 1u);
  EXPECT_NEAR(h[0].d, 2.0, kEps);
  EXPECT_NEAR(h[0].s, 5.0, kEps);
  EXPECT_NEAR(h[0].pnt.z, 0.0, kEps);
  EXPECT_TRUE(Hits(c, {0, 0, -5}, {0, 0, 1}, 1.5).empty());
  JkCrvFree(&c);
}

TEST(GeomPntOnCrv, ASkewLinePassesTheSegmentAtItsClosestApproach) {
  JsNurbCurv* c = Segment({0, 0, 0}, {4, 0, 0});
  struct Case {
    JsPoint p, d;
    double t, s, dist;
    JsPoint on;  // the segment's point
  };
  const Case cases[] = {
      {{1, -3, 2}, {0, 1, 0}, 0.25, 3.0, 2.0, {1, 0, 0}},             // above its inside
      {{1, -3, 2}, {0, -2, 0}, 0.25, -3.0, 2.0, {1, 0, 0}},           // the other way along the line
      {{6, -3, 1}, {0, 1, 0}, 1.0, 3.0, std::sqrt(5.0), {4, 0, 0}},   // beyond its end: the end
      {{2, 1, -1}, {0, -1, 1}, 0.5, std::sqrt(2.0), 0.0, {2, 0, 0}},  // through it
  };
  for (const Case& k : cases) {
    JsCrvLnPnt r{};
    ASSERT_EQ(JkLnCrvClsPnt(c, &k.p, &k.d, &r), 0) << k.p.x;
    EXPECT_NEAR(r.t, k.t, kEps) << k.p.x;
    EXPECT_NEAR(r.s, k.s, kEps) << k.p.x;
    EXPECT_NEAR(r.d, k.dist, kEps) << k.p.x;
    ExpectPnt(r.pnt, k.on, "skew");
    // Within tol the ray finds the same point (when it lies ahead); a tol
    // below the distance finds nothing.
    const std::vector<JsCrvLnPnt> near = Hits(c, k.p, k.d, k.dist + 0.1);
    ASSERT_EQ(near.size(), k.s >= 0 ? 1u : 0u) << k.p.x;
    if (!near.empty()) {
      EXPECT_NEAR(near[0].t, k.t, kEps) << k.p.x;
    }
    if (k.dist > 0) {
      EXPECT_TRUE(Hits(c, k.p, k.d, k.dist - 0.1).empty()) << k.p.x;
    }
  }
  JkCrvFree(&c);
}

TEST(GeomPntOnCrv, ALineParallelToASegmentKeepsItsFirstEndAlongTheLine) {
  JsNurbCurv* c = Segment({0, 0, 0}, {4, 0, 0});
  struct Case {
    JsPoint p, d;
    double t, s, dist;
  };
  const Case cases[] = {
      {{-1, 0.5, 0}, {1, 0, 0}, 0.0, 1.0, 0.5},    // beside it: its start comes first
      {{-1, 0.5, 0}, {-1, 0, 0}, 1.0, -5.0, 0.5},  // the other way: its end
      {{-1, 0, 0}, {2, 0, 0}, 0.0, 1.0, 0.0},      // along it
  };
  for (const Case& k : cases) {
    JsCrvLnPnt r{};
    ASSERT_EQ(JkLnCrvClsPnt(c, &k.p, &k.d, &r), 0) << k.d.x << k.p.y;
    EXPECT_NEAR(r.t, k.t, kEps) << k.d.x << k.p.y;
    EXPECT_NEAR(r.s, k.s, kEps) << k.d.x << k.p.y;
    EXPECT_NEAR(r.d, k.dist, kEps) << k.d.x << k.p.y;
  }
  // The ray along the segment meets it from one end to the other.
  std::vector<JsCrvLnPnt> h = Hits(c, {-1, 0, 0}, {1, 0, 0}, 1e-9);
  ASSERT_EQ(h.size(), 2u);
  ExpectPnt(h[0].pnt, {0, 0, 0}, "entry");
  EXPECT_NEAR(h[0].s, 1.0, kEps);
  ExpectPnt(h[1].pnt, {4, 0, 0}, "exit");
  EXPECT_NEAR(h[1].s, 5.0, kEps);
  EXPECT_TRUE(Hits(c, {-1, 0.5, 0}, {1, 0, 0}, 0.4).empty());
  JkCrvFree(&c);
}

// A cubic with an interior double knot and a rational quadratic against a
// few lines: the closest approach agrees with a dense search of the curve
// and with its own point, parameter and foot.
TEST(GeomPntOnCrv, TheClosestApproachOfFreeFormCurvesAgreesWithADenseSearch) {
  const OwnedCrv cubic = Cubic3(), conic = Rational2();
  struct Case {
    const JsNurbCurv* c;
    JsPoint p, d;
  };
  const Case cases[] = {
      {&cubic.c, {2, 4, -3}, {0.2, -0.3, 1}}, {&cubic.c, {-1, -1, 5}, {1, 0.5, 0}},  {&cubic.c, {3, 0, 0}, {0, 0, 1}},
      {&conic.c, {1, 2, 1}, {0, 0.4, -1}},    {&conic.c, {-2, 0.5, 0}, {1, 0, 0.1}},
  };
  for (const Case& k : cases) {
    JsCrvLnPnt r{};
    ASSERT_EQ(JkLnCrvClsPnt(k.c, &k.p, &k.d, &r), 0) << k.p.x;
    const double len = std::sqrt(k.d.x * k.d.x + k.d.y * k.d.y + k.d.z * k.d.z);
    const JsPoint u{k.d.x / len, k.d.y / len, k.d.z / len};
    auto off = [&](const JsPoint& q, double* s) {
      const JsPoint v{q.x - k.p.x, q.y - k.p.y, q.z - k.p.z};
      *s = v.x * u.x + v.y * u.y + v.z * u.z;
      const JsPoint w{v.x - *s * u.x, v.y - *s * u.y, v.z - *s * u.z};
      return std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    };
    double best = 1e300;
    const int n = 200000;
    for (int i = 0; i <= n; ++i) {
      const double t = k.c->kv.t0 + (k.c->kv.t1 - k.c->kv.t0) * i / n;
      double s = 0;
      best = std::min(best, off(Pt(k.c, t), &s));
    }
    EXPECT_LE(r.d, best + 1e-12) << k.p.x;
    EXPECT_NEAR(r.d, best, 1e-7) << k.p.x;
    ExpectPnt(r.pnt, Pt(k.c, r.t), "its point");
    double s = 0;
    EXPECT_NEAR(off(r.pnt, &s), r.d, 1e-12) << k.p.x;
    EXPECT_NEAR(s, r.s, 1e-12) << k.p.x;
  }
}

TEST(GeomPntOnCrv, BadInputIsRefusedAndLeavesNothing) {
  JsNurbCurv* c = Segment({0, 0, 0}, {4, 0, 0});
  const JsPoint p{0, 1, 0}, d{0, -1, 0}, zero{0, 0, 0}, bad{NAN, 0, 0};
  int n = 5;
  JsCrvLnPnt* hits = reinterpret_cast<JsCrvLnPnt*>(&n);
  JsCrvLnPnt r{};
  JkErrTestClear();
  EXPECT_EQ(JkPntOnCrvAll(nullptr, &p, &d, 1e-9, &n, &hits), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(hits, nullptr);
  EXPECT_EQ(JkPntOnCrvAll(c, &p, &zero, 1e-9, &n, &hits), 1);
  EXPECT_EQ(JkPntOnCrvAll(c, &bad, &d, 1e-9, &n, &hits), 1);
  EXPECT_EQ(JkPntOnCrvAll(c, &p, &d, 1e-9, nullptr, &hits), 1);
  EXPECT_EQ(JkLnCrvClsPnt(c, &p, &zero, &r), 1);
  EXPECT_EQ(JkLnCrvClsPnt(nullptr, &p, &d, &r), 1);
  EXPECT_EQ(JkLnCrvClsPnt(c, &p, &d, nullptr), 1);
  // Memory running out: a failure and nothing handed out.
  JkMemTestFailAt(1);
  EXPECT_EQ(JkPntOnCrvAll(c, &p, &d, 1e-9, &n, &hits), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(hits, nullptr);
  JkErrTestClear();
  JkCrvFree(&c);
}

}  // namespace
