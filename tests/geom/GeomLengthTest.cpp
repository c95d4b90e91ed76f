// Length and polylines: JkCrvArcLen, JkCrvArcLenTot, JkCrvAproxPoly, VecsToConeF.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "GeomLengthCases.h"
#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomLength.h"

using namespace geomtest;

TEST(GeomLength, JkCrvArcLenTotOfACircleIsTwoPiR) {
  for (double r : {0.01, 1.0, 37.5}) {
    JsNurbCurv* c = Circle3(r);
    EXPECT_NEAR(JkCrvArcLenTot(c), 2 * kPi * r, 1e-12 * r * 10);
    double half = 0;
    ASSERT_EQ(JkCrvArcLen(c, 0.0, kPi, &half), 0);
    EXPECT_NEAR(half, kPi * r, 1e-12 * r * 10);
    JkCrvFree(c);
  }
  double a[3] = {0, 0, 0}, b[3] = {3, 4, 12};
  JsNurbCurv* l = nullptr;
  JkNrbMkCrv(1, 3, a, b, 0.0, &l);
  EXPECT_NEAR(JkCrvArcLenTot(l), 13.0, 1e-13);
  double back = 0;
  ASSERT_EQ(JkCrvArcLen(l, 1.0, 0.5, &back), 0);
  EXPECT_NEAR(back, -6.5, 1e-13);
  JkCrvFree(l);
  EXPECT_EQ(JkCrvArcLenTot(nullptr), -1.0);
}

// Lengths with closed forms, among them curves whose speed varies fast or
// vanishes: exact to a relative 1e-13 over the whole curve and over pieces.
TEST(GeomLength, JkCrvArcLenMatchesClosedForms) {
  // The parabola (x, x^2), x in [0, 2], as a quadratic Bezier piece.
  auto parabola = [](double x) { return 0.5 * x * std::sqrt(1 + 4 * x * x) + 0.25 * std::asinh(2 * x); };
  // The semicubical parabola (t^2, t^3), t in [-1, 1], which stops at t = 0
  // (a cusp): length 2 (13^1.5 - 8) / 27; from 0 to t: ((4 + 9t^2)^1.5 - 8) / 27.
  auto cusp = [](double t) { return (std::pow(4 + 9 * t * t, 1.5) - 8) / 27; };
  const struct {
    const char* what;
    OwnedCrv crv;
    double t0, t1, len;
  } cases[] = {
      {"parabola", OwnedCrv(2, {0, 0, 0, 2, 2, 2}, {0, 0, 1, 0, 2, 4}, 2), 0.0, 2.0, parabola(2)},
      {"parabola piece", OwnedCrv(2, {0, 0, 0, 2, 2, 2}, {0, 0, 1, 0, 2, 4}, 2), 0.3, 1.7,
       parabola(1.7) - parabola(0.3)},
      {"cusp", OwnedCrv(3, {-1, -1, -1, -1, 1, 1, 1, 1}, {1, -1, -1.0 / 3, 1, -1.0 / 3, -1, 1, 1}, 2), -1.0, 1.0,
       2 * cusp(1)},
      {"cusp, from the stop", OwnedCrv(3, {-1, -1, -1, -1, 1, 1, 1, 1}, {1, -1, -1.0 / 3, 1, -1.0 / 3, -1, 1, 1}, 2),
       0.0, 0.6, cusp(0.6)},
      // A straight cubic whose control points crowd at the start: the speed
      // runs from 0.03 to 2.9 along a segment of length 1.
      {"crowded line", OwnedCrv(3, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 0.01, 0, 0, 0.02, 0, 0, 1, 0, 0}, 3), 0.0, 1.0,
       1.0},
      // A polyline: the sum of its segments, 5 + 13.
      {"polyline", OwnedCrv(1, {0, 0, 1, 2, 2}, {0, 0, 0, 3, 4, 0, 3, 16, 5}, 3), 0.0, 2.0, 18.0},
  };
  for (const auto& k : cases) {
    double len = 0;
    ASSERT_EQ(JkCrvArcLen(&k.crv.c, k.t0, k.t1, &len), 0) << k.what;
    EXPECT_NEAR(len, k.len, 1e-13 * k.len) << k.what;
  }
}

TEST(GeomLength, JkCrvAproxPolyStaysWithinTheTolerance) {
  JsNurbCurv* c = Circle3(5.0);
  for (double tol : {1e-1, 1e-3, 1e-5}) {
    int dim = 0, n = 0;
    double* pts = nullptr;
    ASSERT_EQ(JkCrvAproxPoly(tol, c, &dim, &n, &pts), 0);
    EXPECT_EQ(dim, 3);
    // Chord sag of a circle: r (1 - cos(angle / 2)) per chord.
    for (int i = 0; i + 1 < n; ++i) {
      JsPoint p{pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]}, q{pts[3 * i + 3], pts[3 * i + 4], pts[3 * i + 5]};
      double chord = Dist(p, q);
      double sag = 5.0 - std::sqrt(25.0 - chord * chord / 4);
      EXPECT_LE(sag, tol * 1.0001);
    }
    JsPoint first{pts[0], pts[1], pts[2]}, last{pts[3 * n - 3], pts[3 * n - 2], pts[3 * n - 1]};
    EXPECT_LT(Dist(first, last), 1e-12);
    JkMemFree(&pts);
  }
  JkCrvFree(c);
}

TEST(GeomLength, VecsToConeFGivesTheNormalCone) {
  const float v[9] = {0, 0, 1, 0.1f, 0, 0.995f, 0, 0.1f, 0.995f};
  float axis[3], c = 0;
  ASSERT_EQ(VecsToConeF(3, v, axis, &c), 0);
  EXPECT_GT(axis[2], 0.99f);
  EXPECT_GT(c, 0.99f);
  const float opp[6] = {0, 0, 1, 0, 0, -1};
  ASSERT_EQ(VecsToConeF(2, opp, axis, &c), 0);
  EXPECT_EQ(c, -1.0f);
}

TEST(GeomLength, JkCrvAproxHPolyGivesTwoLevelsAndJkCrvUpdHPolyRefills) {
  JsNurbCurv* c = Circle3(5.0);
  int na = 0, nb = 0;
  float *a1 = nullptr, *a2 = nullptr;
  float bmin[3] = {1e20f, 1e20f, 1e20f}, bmax[3] = {-1e20f, -1e20f, -1e20f};
  ASSERT_EQ(JkCrvAproxHPoly(1e-3f, 4, c, &na, &a1, &nb, &a2, bmin, bmax), 0);
  EXPECT_GT(na, nb);
  EXPECT_GE(nb, 8);
  for (int i = 0; i < na; ++i) {
    JsPoint p = Pt(c, std::min(static_cast<double>(a1[4 * i + 3]), c->kv.t1));  // a float parameter
    EXPECT_NEAR(p.x, a1[4 * i], 1e-5);
    EXPECT_LE(bmin[2], a1[4 * i + 2]);
    EXPECT_GE(bmax[2], a1[4 * i + 2]);
  }
  std::vector<float> b1(4 * (na + 50)), b2(4 * (nb + 50));
  int ma = 0, mb = 0;
  ASSERT_EQ(JkCrvUpdHPoly(1e-3f, 4, c, &ma, na + 50, b1.data(), &mb, nb + 50, b2.data(), bmin, bmax), 0);
  EXPECT_EQ(ma, na);
  EXPECT_EQ(mb, nb);
  EXPECT_EQ(JkCrvUpdHPoly(1e-3f, 4, c, &ma, 2, b1.data(), &mb, 2, b2.data(), bmin, bmax), 1);
  JkMemFree(&a1);
  JkMemFree(&a2);
  JkCrvFree(c);
}

TEST(GeomLength, NmPrCrvSamplSamplesEverySpanInOrder) {
  JsNurbCurv* c = Circle3(1.0);
  int n = 0;
  JsPoint* p = nullptr;
  ASSERT_EQ(NmPrCrvSampl(c, &n, &p), 0);
  EXPECT_EQ(n, 1 + 4 * 4);  // four spans of a degree-2 circle, four samples each
  EXPECT_LT(Dist(p[0], p[n - 1]), 1e-12);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(Dist(p[i], JsPoint{1, 2, 3}), 1.0, 1e-12);
  JkMemFree(&p);
  JkCrvFree(c);
}

// The point at a fraction of a line's length, the ends included; a
// fraction outside 0 to 1 or a tolerance of 0 is refused.
TEST(GeomLength, MkPntOnCvAtFracFollowsLengthNotParameter) {
  const double pts[3][3] = {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(MakeLine(pts[0], pts[1], 3, &c), 0);
  JsNurbCurv* d = nullptr;
  ASSERT_EQ(MakeLine(pts[1], pts[2], 3, &d), 0);
  struct Case {
    const JsNurbCurv* crv;
    double f, x, y;
  };
  for (const Case& k :
       {Case{d, 0.5, 1.0, 1.5}, Case{d, 0.0, 1.0, 0.0}, Case{d, 1.0, 1.0, 3.0}, Case{c, 0.25, 0.25, 0.0}}) {
    JsPoint p{};
    ASSERT_EQ(MkPntOnCvAtFrac(k.crv, 1e-9, k.f, &p), 0) << k.f;
    EXPECT_NEAR(p.x, k.x, 1e-8) << k.f;
    EXPECT_NEAR(p.y, k.y, 1e-8) << k.f;
  }
  JsPoint p{};
  EXPECT_EQ(MkPntOnCvAtFrac(d, 1e-9, 1.5, &p), 1);
  EXPECT_EQ(MkPntOnCvAtFrac(d, 0.0, 0.5, &p), 1);
  EXPECT_EQ(MkPntOnCvAtFrac(nullptr, 1e-9, 0.5, &p), 1);
  JkCrvFree(&c);
  JkCrvFree(&d);
}

namespace {
OwnedCrv Owned(const geomlen::LenCurve& c) { return OwnedCrv(c.deg, c.knots, c.cps, c.stride(), c.rat); }

// 1 (the case written to bad) when the length of g over its domain is
// refused or off the careful quadrature by more than a relative 1e-12.
int OffTheReference(const geomlen::LenCurve& g, const std::string& what, std::ostringstream& bad) {
  const OwnedCrv c = Owned(g);
  const double ref = geomlen::ReferenceLength(g);
  double len = -1;
  const int st = JkCrvArcLen(&c.c, c.c.kv.t0, c.c.kv.t1, &len);
  if (st == 0 && std::fabs(len - ref) <= 1e-12 * ref) return 0;
  bad << " [" << what << ": status " << st << " length " << len << " reference " << ref << "]";
  return 1;
}
}  // namespace

// The reference quadrature itself, on lengths with closed forms: a line, a
// circle as a rational record, and the parabola of the test above.
TEST(GeomLength, ReferenceQuadratureMatchesClosedForms) {
  const double s = std::sqrt(0.5);
  const struct {
    const char* what;
    geomlen::LenCurve c;
    double len;
  } cases[] = {
      {"line", {1, 3, 0, {0, 0, 1, 1}, {1, 2, 3, 4, 6, 15}}, 13.0},
      {"quarter circle", {2, 3, 1, {0, 0, 0, 1, 1, 1}, {1, 0, 0, 1, s, s, 0, s, 0, 1, 0, 1}}, kPi / 2},
      {"parabola",
       {2, 3, 0, {0, 0, 0, 2, 2, 2}, {0, 0, 0, 1, 0, 0, 2, 4, 0}},
       0.5 * 2 * std::sqrt(17.0) + 0.25 * std::asinh(4.0)},
  };
  for (const auto& k : cases) EXPECT_NEAR(geomlen::ReferenceLength(k.c), k.len, 1e-15 * k.len) << k.what;
}

// Curves whose length once took unbounded work: a small degree-1 rational
// curve 1,000 units out, and the like from the seeded search below.
TEST(GeomLength, JkCrvArcLenOfFarSmallCurvesIsBoundedAndExact) {
  const geomlen::LenCurve far{1, 3, 1, geomlen::FarPolylineKnots(), geomlen::FarPolylineCps()};
  const double ref = geomlen::ReferenceLength(far);
  EXPECT_NEAR(ref, geomlen::kFarPolylineLength, 2e-14 * ref);
  const OwnedCrv c = Owned(far);
  double len = 0;
  ASSERT_EQ(JkCrvArcLen(&c.c, 0.0, 1.0, &len), 0);
  EXPECT_NEAR(len, ref, 1e-12 * ref);
}

// A seeded search over degrees 1 to 7, rational and not, near the origin and
// far from it, over domains at the origin and up to 100 away: every length
// within a relative 1e-12 of the careful quadrature.
TEST(GeomLength, JkCrvArcLenMatchesTheReferenceOnSeededCurves) {
  std::ostringstream bad;
  int wrong = 0;
  for (int deg = 1; deg <= 7; ++deg)
    for (bool rat : {false, true})
      for (bool far : {false, true})
        for (std::uint64_t seed = 0; seed < 12; ++seed) {
          std::ostringstream what;
          what << "deg " << deg << " rat " << rat << " far " << far << " seed " << seed;
          wrong += OffTheReference(geomlen::SeededCurve(seed, deg, rat, far), what.str(), bad);
        }
  EXPECT_EQ(wrong, 0) << bad.str();
}

// Seeded curves of the shape of the one whose length once took 14.4 s
// (degree 6, rational, 43 control points over [-34.8482756, -33.8482756]),
// near the origin and far from it: each within a relative 1e-12 of the
// careful quadrature.
TEST(GeomLength, JkCrvArcLenOfTheSlowDegree6ShapeMatchesTheReference) {
  std::ostringstream bad;
  int wrong = 0;
  for (bool far : {false, true})
    for (std::uint64_t seed = 0; seed < 16; ++seed) {
      const geomlen::LenCurve g =
          geomlen::SeededCurve(seed, geomlen::kSlowDeg, true, far, geomlen::kSlowNcp, geomlen::kSlowFrom);
      ASSERT_EQ(g.ncp(), 43);
      ASSERT_EQ(g.knots.front(), geomlen::kSlowFrom);
      ASSERT_EQ(g.knots.back(), geomlen::kSlowFrom + 1);
      wrong += OffTheReference(g, std::string("far ") + (far ? "1" : "0") + " seed " + std::to_string(seed), bad);
    }
  EXPECT_EQ(wrong, 0) << bad.str();
}

// A straight segment as a rational record whose weights are those given:
// whatever the weights, its length is the distance of its ends; weights so
// far apart that the curve moves over a sliver of its span no parameter
// can resolve are refused (alert 31) in bounded work, *len left alone.
TEST(GeomLength, JkCrvArcLenOfFarApartWeightsIsExactOrRefused) {
  constexpr int kUnsettled = 31;
  const struct {
    int deg;
    std::vector<double> w;
    int status;
  } cases[] = {
      {1, {1, 1}, 0},
      {1, {1e3, 1}, 0},
      {1, {1, 1e6}, 0},
      // The curve moves over the last 1e-9 of its span, where the rounding
      // of the parameter alone is 2e-7 of the speed: not to be settled.
      {1, {1e9, 1}, 1},
      {1, {1e300, 1}, 1},
      {1, {1, 1e300}, 1},
      {3, {1, 1e300, 1, 1}, 1},
      // Weights far apart at both ends only: the curve runs along the segment at an ordinary pace.
      {2, {1e300, 1, 1e300}, 0},
  };
  const double a[3] = {1, 2, 3}, b[3] = {4, -2, 15};
  for (const auto& k : cases) {
    const OwnedCrv c = Owned(geomlen::WeightedSegment(k.deg, k.w, a, b));
    double len = -7.0;
    JkErrTestClear();
    EXPECT_EQ(JkCrvArcLen(&c.c, 0.0, 1.0, &len), k.status) << k.deg << " " << k.w[0] << " " << k.w[1];
    if (k.status == 0) {
      EXPECT_NEAR(len, 13.0, 1e-12 * 13.0) << k.deg << " " << k.w[0] << " " << k.w[1];
    } else {
      EXPECT_EQ(len, -7.0);
      EXPECT_EQ(LastAlert(), kUnsettled);
    }
  }
}

// Polylines of curves near 1e300 and 1e155 (whose squares overflow) at a
// tolerance of 1e-3, below the rounding of their coordinates, are refused
// (alert 30) at once; a polyline that would need more than the cap of
// vertices is refused (alert 18); nothing is made either way.
TEST(GeomLength, JkCrvAproxPolyRefusesWhatItsCapOrRoundingCannotHold) {
  constexpr int kBelowRounding = 30, kCount = 18;
  const OwnedCrv near300 = Owned(geomlen::NearHugeCubic(1e300)), near155 = Owned(geomlen::NearHugeCubic(1e155));
  JsNurbCurv* unit = Circle3(1.0);
  const struct {
    const char* what;
    const JsNurbCurv* crv;
    double tol;
    int alert;
  } cases[] = {
      {"near 1e300", &near300.c, 1e-3, kBelowRounding},
      {"near 1e155", &near155.c, 1e-3, kBelowRounding},
      {"unit circle at 1e-15", unit, 1e-15, kBelowRounding},
      {"unit circle at 2e-12", unit, 2e-12, kCount},
  };
  for (const auto& k : cases) {
    int dim = -1, n = -1;
    double* pts = nullptr;
    JkErrTestClear();
    EXPECT_EQ(JkCrvAproxPoly(k.tol, k.crv, &dim, &n, &pts), 1) << k.what;
    EXPECT_EQ(LastAlert(), k.alert) << k.what;
    EXPECT_EQ(n, 0) << k.what;
    EXPECT_EQ(pts, nullptr) << k.what;
  }
  JkCrvFree(unit);
}
