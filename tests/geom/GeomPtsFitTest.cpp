// Curves fitted to runs of points: the tangent of the circle through three
// points (JkGet3PtArcTan) and the cubic approximation of a run of points
// (JkAproxPtsCvDg3): its ends, its end directions, its tolerance, its
// refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomPtsFit.h"
#include "geom/GeomTol.h"

namespace {

JsPoint At(const JsNurbCurv* c, double t, int nder = 0, JsPoint* d1 = nullptr) {
  JsEvalCurv ev{};
  EXPECT_EQ(JkCrvEvalGeom(c, t, nder, 0, &ev), 0);
  if (d1) *d1 = ev.deriv[0];
  return ev.pnt;
}

TEST(GeomPtsFit, TheThreePointTangentFollowsTheCircleAndTheRunOfThePoints) {
  const double s = std::sqrt(0.5);
  struct Case {
    double p[3][2];
    int at;
    double want[2];
  };
  const Case cases[] = {
      // Counter-clockwise over the unit circle: (1,0), (0,1), (-1,0).
      {{{1, 0}, {0, 1}, {-1, 0}}, 0, {0, 1}},
      {{{1, 0}, {0, 1}, {-1, 0}}, 1, {-1, 0}},
      {{{1, 0}, {0, 1}, {-1, 0}}, 2, {0, -1}},
      // The same points run clockwise.
      {{{-1, 0}, {0, 1}, {1, 0}}, 0, {0, 1}},
      {{{-1, 0}, {0, 1}, {1, 0}}, 1, {1, 0}},
      // An arc of 315 degrees: the start tangent still points the way the
      // points run, though the chord to the middle point lies behind it.
      {{{1, 0}, {0, -1}, {s, -s}}, 0, {0, 1}},
      // Points on one line give its direction.
      {{{0, 0}, {1, 0}, {3, 0}}, 0, {1, 0}},
      {{{0, 0}, {1, 0}, {3, 0}}, 1, {1, 0}},
      {{{0, 0}, {1, 0}, {3, 0}}, 2, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p[1][0] << "," << c.p[1][1] << " at " << c.at);
    double t[2] = {9, 9};
    ASSERT_EQ(JkGet3PtArcTan(2, c.p[0], c.p[1], c.p[2], c.at, t), 0);
    EXPECT_NEAR(t[0], c.want[0], 1e-12);
    EXPECT_NEAR(t[1], c.want[1], 1e-12);
  }
  // In space: a circle of radius 2 about the origin in the plane x = 1.
  const double a[3] = {1, 2, 0}, b[3] = {1, 0, 2}, d[3] = {1, -2, 0};
  double t[3] = {9, 9, 9};
  ASSERT_EQ(JkGet3PtArcTan(3, a, b, d, 0, t), 0);
  EXPECT_NEAR(t[0], 0.0, 1e-12);
  EXPECT_NEAR(t[1], 0.0, 1e-12);
  EXPECT_NEAR(t[2], 1.0, 1e-12);
}

TEST(GeomPtsFit, TheThreePointTangentRefusesBadInputAndLeavesItsOutput) {
  const double a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {2, 1}, nan[2] = {NAN, 0};
  struct Case {
    int dim;
    const double* p1;
    int at;
  };
  const Case cases[] = {{1, b, 0}, {4, b, 0}, {2, b, 3}, {2, b, -1}, {2, a, 0}, {2, nan, 0}, {2, nullptr, 0}};
  for (const Case& k : cases) {
    double t[3] = {7, 7, 7};
    EXPECT_EQ(JkGet3PtArcTan(k.dim, a, k.p1, c, k.at, t), 1) << k.dim << " " << k.at;
    EXPECT_EQ(t[0], 7.0);
    EXPECT_EQ(t[1], 7.0);
  }
  EXPECT_EQ(JkGet3PtArcTan(2, a, b, c, 0, nullptr), 1);
}

TEST(GeomPtsFit, AQuarterCircleOfPointsBecomesOneCubicWithinTheTolerance) {
  // Nine points over a quarter of the unit circle.
  std::vector<double> p;
  for (int k = 0; k <= 8; ++k) {
    const double a = M_PI / 2 * k / 8;
    p.push_back(std::cos(a));
    p.push_back(std::sin(a));
  }
  const double tol = 1e-3;
  const double t0[2] = {0, 2}, t1[2] = {-1, 0};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkAproxPtsCvDg3(2, 9, p.data(), t0, t1, tol, &c), 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kv.degree, 3);
  EXPECT_EQ(c->stride, 2);
  EXPECT_LT(c->ncp, 9);  // an approximation, not the interpolation
  EXPECT_EQ(c->kv.t0, 0.0);
  EXPECT_EQ(c->kv.t1, 1.0);
  JsPoint d{};
  const JsPoint s = At(c, 0.0, 1, &d);
  EXPECT_EQ(s.x, 1.0);
  EXPECT_EQ(s.y, 0.0);
  EXPECT_NEAR(d.x, 0.0, 1e-12);  // leaves along +y
  EXPECT_GT(d.y, 0.0);
  const JsPoint e = At(c, 1.0, 1, &d);
  EXPECT_NEAR(e.x, 0.0, 1e-15);
  EXPECT_EQ(e.y, 1.0);
  EXPECT_LT(d.x, 0.0);  // arrives along -x
  EXPECT_NEAR(d.y, 0.0, 1e-12);
  // Every point within the tolerance of the curve at its chord parameter.
  double len = 0, run = 0;
  for (int k = 1; k <= 8; ++k) len += std::hypot(p[2 * k] - p[2 * k - 2], p[2 * k + 1] - p[2 * k - 1]);
  for (int k = 0; k <= 8; ++k) {
    if (k > 0) run += std::hypot(p[2 * k] - p[2 * k - 2], p[2 * k + 1] - p[2 * k - 1]);
    const JsPoint q = At(c, run / len);
    EXPECT_LE(std::hypot(q.x - p[2 * k], q.y - p[2 * k + 1]), tol) << k;
  }
  JkCrvFree(&c);
}

TEST(GeomPtsFit, ATightToleranceEndsInTheInterpolationThroughEveryPoint) {
  // A wavy run that no cubic of fewer control points holds to 1e-12.
  std::vector<double> p;
  for (int k = 0; k < 6; ++k) {
    p.push_back(k);
    p.push_back(k % 2 ? 1.0 : 0.0);
    p.push_back(0.5 * k);
  }
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkAproxPtsCvDg3(3, 6, p.data(), nullptr, nullptr, 1e-12, &c), 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ncp, 6);
  EXPECT_EQ(c->stride, 3);
  // Chord parameters: the neighbours lie sqrt(2.25) apart, evenly.
  for (int k = 0; k < 6; ++k) {
    const JsPoint q = At(c, k / 5.0);
    EXPECT_NEAR(q.x, p[3 * k], 1e-9) << k;
    EXPECT_NEAR(q.y, p[3 * k + 1], 1e-9) << k;
    EXPECT_NEAR(q.z, p[3 * k + 2], 1e-9) << k;
  }
  JkCrvFree(&c);
}

TEST(GeomPtsFit, TwoPointsWithTheirDirectionsMakeTheHermiteCubic) {
  const double p[4] = {0, 0, 4, 0};
  const double t0[2] = {0, 1}, t1[2] = {0, -1};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkAproxPtsCvDg3(2, 2, p, t0, t1, 1e-6, &c), 0);
  ASSERT_EQ(c->ncp, 4);
  // The inner control points lie a third of the chord along the directions.
  const double want[8] = {0, 0, 0, 4.0 / 3, 4, 4.0 / 3, 4, 0};
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(c->cps[k], want[k], 1e-12) << k;
  JkCrvFree(&c);
}

TEST(GeomPtsFit, TheApproximationRefusesBadInputWithNothingMade) {
  const double p[6] = {0, 0, 1, 0, 2, 1}, dup[6] = {0, 0, 0, 0, 2, 1}, zero[2] = {0, 0}, nan[6] = {0, 0, NAN, 0, 2, 1};
  struct Case {
    int dim;
    int n;
    const double* pts;
    const double* tan0;
    double tol;
  };
  const Case cases[] = {{2, 1, p, nullptr, 1e-3}, {4, 3, p, nullptr, 1e-3},  {2, 3, nullptr, nullptr, 1e-3},
                        {2, 3, p, nullptr, 0.0},  {2, 3, p, nullptr, -1.0},  {2, 3, dup, nullptr, 1e-3},
                        {2, 3, p, zero, 1e-3},    {2, 3, nan, nullptr, 1e-3}};
  for (const Case& k : cases) {
    static JsNurbCurv sentinel{};
    JsNurbCurv* c = &sentinel;
    EXPECT_EQ(JkAproxPtsCvDg3(k.dim, k.n, k.pts, k.tan0, nullptr, k.tol, &c), 1) << k.dim << " " << k.n;
    EXPECT_EQ(c, nullptr);
  }
  EXPECT_EQ(JkAproxPtsCvDg3(2, 3, p, nullptr, nullptr, 1e-3, nullptr), 1);
}

}  // namespace
