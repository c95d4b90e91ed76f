// Valid records whose arithmetic overflows: control points near 1e300, or
// 1e155, whose squares overflow, and a knot span of 1e-300. Every exported
// operation that answers a number must answer a failure status and log it
// (alert 6) rather than report success with an infinity or a NaN; what it
// made for the caller is released.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "geom/GeomIsect.h"
#include "geom/GeomLength.h"
#include "geom/GeomProject.h"

using namespace hardtest;

namespace {

// A planar cubic over the unit square of size s; with span, the domain is
// [0, span] instead of [0, 1].
geomtest::OwnedCrv Cubic(double s, double span = 1.0, int dim = 3) {
  std::vector<double> p;
  const double xy[4][2] = {{0, 0}, {1, 2}, {2, -1}, {3, 1}};
  for (auto& q : xy) {
    p.push_back(s * q[0]);
    p.push_back(s * q[1]);
    if (dim == 3) p.push_back(0.0);
  }
  return geomtest::OwnedCrv(3, {0, 0, 0, 0, span, span, span, span}, p, dim);
}

// A bicubic patch of size s over [0, 1]^2 (4 x 4 control points, a bump).
struct Patch {
  std::vector<double> knots, cps;
  JsNurbSurf s{};
  explicit Patch(double size, double span = 1.0) : knots{0, 0, 0, 0, span, span, span, span} {
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) {
        cps.push_back(size * i);
        cps.push_back(size * j);
        cps.push_back(size * ((i == 1 || i == 2) && (j == 1 || j == 2) ? 1.0 : 0.0));
      }
    s.kind = 13;
    s.flags = JK_NRB_BORROWED;
    s.uk.degree = s.vk.degree = 3;
    s.uk.nknots = s.vk.nknots = 8;
    s.uk.knots = s.vk.knots = knots.data();
    s.uk.t1 = s.vk.t1 = span;
    s.stride = 3;
    s.ncp = 16;
    s.cps = cps.data();
    s.app.kind = -1;
    s.planar = -1;
  }
};

// The answer of one call: its status and the last alert it logged.
struct Answer {
  int status;
  int alert;
};
template <class F>
Answer Call(F&& f) {
  JkErrTestClear();
  int st = f();
  return Answer{st, geomtest::LastAlert()};
}

constexpr int kNonFinite = 6;

}  // namespace

// The point of a curve whose control points are near 1e300 over a short
// domain is finite and answered; its second derivative (beyond 1e308) is
// refused. So is that of a curve over a span of 1e-300, whose first
// derivative (3e300) is still answered.
TEST(GeomNonFinite, CurveDerivativesThatOverflowAreRefusedAndThePointsAnswered) {
  geomtest::OwnedCrv big = Cubic(1e300, 1e-4), thin = Cubic(1.0, 1e-300);
  JsEvalCurv e{};
  Answer a = Call([&] { return JkCrvEvalGeom(&big.c, 0.5e-4, 2, 1, &e); });
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(a.alert, kNonFinite);
  ASSERT_EQ(JkCrvEvalGeom(&big.c, 0.5e-4, 0, 1, &e), 0);
  EXPECT_NEAR(e.pnt.x / 1e300, 1.5, 1e-14);
  EXPECT_NEAR(e.pnt.y / 1e300, 0.5, 1e-14);
  a = Call([&] { return JkCrvEvalGeom(&thin.c, 0.5e-300, 2, 1, &e); });
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(a.alert, kNonFinite);
  ASSERT_EQ(JkCrvEvalGeom(&thin.c, 0.5e-300, 1, 1, &e), 0);
  EXPECT_NEAR(e.deriv[0].x / 1e300, 3.0, 1e-14);
  EXPECT_NEAR(e.deriv[0].y / 1e300, -1.5, 1e-14);
}

// Lengths of curves whose speed's squares overflow are the unit curve's length
// scaled; a length beyond the largest double is refused.
TEST(GeomNonFinite, ArcLengthIsAnsweredUnlessTheLengthItselfOverflows) {
  geomtest::OwnedCrv unitCubic = Cubic(1.0), sq = Cubic(1e155), big = Cubic(1e300), thin = Cubic(1.0, 1e-300);
  double L1 = 0;
  ASSERT_EQ(JkCrvArcLen(&unitCubic.c, 0, 1, &L1), 0);
  const struct {
    const JsNurbCurv* c;
    double t1, scale;
  } cases[] = {{&sq.c, 1.0, 1e155}, {&big.c, 1.0, 1e300}, {&thin.c, 1e-300, 1.0}};
  for (const auto& k : cases) {
    double len = 0;
    ASSERT_EQ(JkCrvArcLen(k.c, 0, k.t1, &len), 0);
    EXPECT_NEAR(len / k.scale, L1, 1e-12 * L1);
  }
  geomtest::OwnedCrv over = Cubic(5e307);
  ASSERT_EQ(JkCrvValid(&over.c), 1);
  double len = 0;
  Answer a = Call([&] { return JkCrvArcLen(&over.c, 0, 1, &len); });
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(a.alert, kNonFinite);
  JkErrTestClear();
  EXPECT_EQ(JkCrvArcLenTot(&over.c), -1.0);
  EXPECT_EQ(geomtest::LastAlert(), kNonFinite);
}

// The polyline of a curve near 1e300 (or 1e155) within a tolerance of its
// size: every point of the curve lies within the tolerance of it.
TEST(GeomNonFinite, PolylineOfAHugeCurveStaysWithinItsTolerance) {
  for (double scale : {1e155, 1e300}) {
    geomtest::OwnedCrv c = Cubic(scale);
    const double tol = 1e-3 * scale;
    int dim = 0, n = 0;
    double* pts = nullptr;
    ASSERT_EQ(JkCrvAproxPoly(tol, &c.c, &dim, &n, &pts), 0);
    ASSERT_EQ(dim, 3);
    EXPECT_GT(n, 8);
    double worst = 0;  // in units of scale
    for (int i = 0; i <= 400; ++i) {
      const JsPoint q = geomtest::Pt(&c.c, i / 400.0);
      const JsPoint p{q.x / scale, q.y / scale, q.z / scale};
      double best = 1e300;
      for (int j = 0; j + 1 < n; ++j) {
        const JsPoint a{pts[3 * j] / scale, pts[3 * j + 1] / scale, pts[3 * j + 2] / scale};
        const JsPoint b{pts[3 * j + 3] / scale, pts[3 * j + 4] / scale, pts[3 * j + 5] / scale};
        const JsPoint d{b.x - a.x, b.y - a.y, b.z - a.z}, w{p.x - a.x, p.y - a.y, p.z - a.z};
        const double l2 = d.x * d.x + d.y * d.y + d.z * d.z;
        const double f = std::clamp((w.x * d.x + w.y * d.y + w.z * d.z) / l2, 0.0, 1.0);
        best = std::min(best, Dist(p, JsPoint{a.x + f * d.x, a.y + f * d.y, a.z + f * d.z}));
      }
      worst = std::max(worst, best);
    }
    EXPECT_LE(worst, 1e-3);
    JkMemFree(&pts);
  }
}

// A patch near 1e300: its normals are the unit normals of the same patch at
// size 1 (at a corner, with second partials, and inside); over a domain of
// 1e-4 its second partials pass 1e308 and are refused.
TEST(GeomNonFinite, NormalsOfAHugePatchAreUnitAndOverflowingPartialsRefused) {
  Patch unitPatch(1.0), huge(1e300);
  for (double uv : {0.0, 0.37}) {
    JsEvalSurf e{}, ref{};
    ASSERT_EQ(JkSrfEvalGeom(&unitPatch.s, uv, uv, 2, 1, 1, 1, &ref), 0);
    ASSERT_EQ(JkSrfEvalGeom(&huge.s, uv, uv, 2, 1, 1, 1, &e), 0) << uv;
    EXPECT_EQ(e.hasNorm, 1);
    EXPECT_LT(Dist(e.norm, ref.norm), 1e-14) << uv;
    EXPECT_NEAR(e.suv.z / 1e300, ref.suv.z, 1e-13) << uv;
  }
  Patch shortSide(1e300, 1e-4);
  JsEvalSurf e{};
  Answer a = Call([&] { return JkSrfEvalGeom(&shortSide.s, 0.0, 0.0, 2, 1, 1, 1, &e); });
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(a.alert, kNonFinite);
}

// The frame at the foot of a point on a patch near 1e150 over a domain of
// 1e-5, whose partials (3e155) overflow in their cross product: a finite,
// orthonormal frame.
TEST(GeomNonFinite, FrameOnAPatchWithHugePartialsIsFiniteAndOrthonormal) {
  Patch huge(1e150, 1e-5);
  JsEvalSurf at{};
  ASSERT_EQ(JkSrfEvalGeom(&huge.s, 0.3e-5, 0.6e-5, 1, 1, 1, 1, &at), 0);
  const JsPoint p{at.pnt.x + 1e149 * at.norm.x, at.pnt.y + 1e149 * at.norm.y, at.pnt.z + 1e149 * at.norm.z};
  JsMat3 frame{};
  ASSERT_EQ(JkSrfPtGetDtm(&huge.s, &p, &frame), 0);
  JsPoint axis[4];
  for (int c = 0; c < 4; ++c) {
    axis[c] = JsPoint{frame.m[0][c], frame.m[1][c], frame.m[2][c]};
    ASSERT_TRUE(std::isfinite(axis[c].x) && std::isfinite(axis[c].y) && std::isfinite(axis[c].z)) << c;
  }
  auto dot = [](const JsPoint& a, const JsPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) EXPECT_NEAR(dot(axis[a], axis[b]), a == b ? 1.0 : 0.0, 1e-12) << a << b;
}

// Crossings of a curve near 1e155, whose squared distances overflow, with a
// line: refused, and the list keeps nothing of the call.
TEST(GeomNonFinite, IntersectionsOfAnOverflowingCurveAreRefusedAndRemoved) {
  geomtest::OwnedCrv sq = Cubic(1e155, 1.0, 2);
  JsNurbCurv* line = Line(P(-1e155, 0.3e155), P(4e155, 0.3e155), 2);
  ASSERT_NE(line, nullptr);
  JsGeomEnt ec = CurveEnt(&sq.c), el = CurveEnt(line);
  IsectList l;
  Answer a = Call([&] { return JkIsectGeomEnts(1, &ec, 1, &el, 1, nullptr, l.l); });
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(a.alert, kNonFinite);
  EXPECT_EQ(l.count(), 0);
  JkCrvFree(line);
}

// The same curve against itself: one curve in one parameter, whose answer
// needs no squared distance (the points at each parameter are the same), is
// the stretch over its whole interval on both sides, at a gap of 0.
TEST(GeomNonFinite, AnOverflowingCurveAgainstItselfIsOneStretch) {
  geomtest::OwnedCrv sq = Cubic(1e155, 1.0, 2);
  JsGeomEnt ec = CurveEnt(&sq.c);
  IsectList l;
  Answer a = Call([&] { return JkIsectGeomEnts(1, &ec, 1, &ec, 1, nullptr, l.l); });
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.alert, -1);
  ASSERT_EQ(l.count(), 1);
  const JsGenIsect& g = l.at(0);
  EXPECT_EQ(g.kind, 1);
  EXPECT_EQ(g.side[0].par[0], 0.0);
  EXPECT_EQ(g.side[0].par[1], 1.0);
  EXPECT_EQ(g.side[1].par[0], 0.0);
  EXPECT_EQ(g.side[1].par[1], 1.0);
  EXPECT_EQ(g.dist, 0.0);
}

// A circle whose radius is finite but whose rational control points (the
// radius over the cosine of the half angle) are not: refused, and the record
// made for the caller released, not handed out.
TEST(GeomNonFinite, AMadeRecordThatOverflowsIsReleasedNotReturned) {
  const JsCircle3Form d = geomtest::CircleForm(P(0, 0, 0), P(0, 0, 1), 1.5e308);
  JsNurbCurv* c = nullptr;
  Answer a = Call([&] { return JkNrbMkCrv(20, 3, &d, 0.0, &c); });
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(a.alert, kNonFinite);
  EXPECT_EQ(c, nullptr);
  const JsCircle3Form fine = geomtest::CircleForm(P(0, 0, 0), P(0, 0, 1), 1e307);
  ASSERT_EQ(JkNrbMkCrv(20, 3, &fine, 0.0, &c), 0);
  EXPECT_EQ(JkCrvValid(c), 1);
  JkCrvFree(c);
}
