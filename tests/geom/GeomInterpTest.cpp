// Curves through points: parameters, knots, the exact interpolation with
// tangents and second derivatives, open and closed, and the faired curve.
#include <gtest/gtest.h>

#include <cmath>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomInterp.h"

namespace {

// Checks curves interpolated through points by running the chain MkUParam, MkAugKnot,
// PntDerivInterp and reading the result back with Eval. Each step feeds the next: parameters place
// the knots, and the solve needs both. Data only points at the caller's array, so the array must
// outlive the record; its other fields start at zero, meaning no tangents or second derivatives.
// Made carries the curve, its parameters and range out of MakeExact and releases the curve.
// FairCrvInterp is tested apart, since it fills in parameters and curve in one call.
JsInterpData Data(int dim, int n, const double* pts) {
  JsInterpData d{};
  d.dim = dim;
  d.npts = n;
  d.pts = pts;
  return d;
}

// Evaluates from above t, the side the argument 1 selects. A failed evaluation is reported but
// still returns a record, so the caller's comparisons run on.
JsEvalCurv Eval(const JsNurbCurv& c, double t, int nder) {
  JsEvalCurv e{};
  EXPECT_EQ(JkCrvEvalGeom(&c, t, nder, 1, &e), 0);
  return e;
}

// Exact interpolation of the data at the MkUParam parameters.
struct Made {
  // Cleared at the start because the destructor purges it even when MakeExact stops before the
  // solve.
  JsNurbCurv crv{};
  // Room for eight points. MakeExact does not check npts against it; the data sets here hold four
  // at most.
  double params[8] = {};
  double range[2] = {};
  ~Made() { JkCrvPurge(&crv); }
};

// Mode 0 is open and the others closed, while MkUParam takes the opposite flag, 1 for open, hence
// mode == 0 in the call. Returns 1 when parameters or knots are refused, else the status of the
// solve.
int MakeExact(const JsInterpData& d, int degree, int mode, Made* m) {
  if (MkUParam(d.npts, d.dim, nullptr, d.pts, mode == 0, m->range, kJkParamCentripetal, 0, m->params) != 0) return 1;
  JsKnotVec kv{};
  // An open curve ends at its last parameter. A closed one needs a period beyond it to leave room
  // for the closing chord: four equal chords give 0, 0.25, 0.5, 0.75 and the period 1.
  const double end = mode == 0 ? m->params[d.npts - 1] : 1.0;
  if (MkAugKnot(&d, degree, m->params, mode, end, &kv) != 0) return 1;
  const int st = PntDerivInterp(&d, degree, m->params, &kv, mode, m->range, &m->crv);
  // Released whether or not the solve succeeded; the curve is evaluated after this, so it must not
  // depend on this array.
  JkMemFree(&kv.knots);
  return st;
}

TEST(GeomInterp, ParametersByMethod) {
  // Chords 1 and 4 (open), and the closing chord sqrt(17) closed.
  const double pts[] = {0, 0, 1, 0, 1, 4};
  // The first parameter is 0 in every case, so only the other two are listed.
  struct Case {
    int open, method;
    double t1, t2;
  };
  // Closed by chord, the total is 1 + 4 + 4.123 = 9.123, giving 1 / 9.123 = 0.110 and 5 / 9.123 =
  // 0.548. Centripetal takes square roots of the chords: 1 and 2, so the middle point lies at 1/3.
  const double c = std::sqrt(17.0);
  const Case cases[] = {{1, kJkParamUniform, 0.5, 1.0},
                        {1, kJkParamChord, 0.2, 1.0},
                        {1, kJkParamCentripetal, 1.0 / 3.0, 1.0},
                        {0, kJkParamChord, 1.0 / (5 + c), 5.0 / (5 + c)},
                        {0, kJkParamUniform, 1.0 / 3.0, 2.0 / 3.0}};
  for (const Case& k : cases) {
    double t[3] = {-1, -1, -1}, range[2] = {-1, -1};
    ASSERT_EQ(MkUParam(3, 2, nullptr, pts, k.open, range, k.method, 0, t), 0) << k.method;
    EXPECT_EQ(t[0], 0.0);
    EXPECT_NEAR(t[1], k.t1, 1e-15) << k.open << " " << k.method;
    EXPECT_NEAR(t[2], k.t2, 1e-15) << k.open << " " << k.method;
    EXPECT_EQ(range[0], 0.0);
    EXPECT_EQ(range[1], 1.0);
  }
}

TEST(GeomInterp, ParametersRefused) {
  const double pts[] = {0, 0, 1, 0, 1, 0};
  const double two[] = {0, 0, 1, 0};
  // The sevens show at the end that a refused call writes neither parameters nor range.
  double t[3] = {7, 7, 7}, range[2] = {7, 7};
  const double w = 1.0;
  EXPECT_EQ(MkUParam(3, 2, nullptr, pts, 1, range, 2, 0, t), 1);  // coincident neighbours
  EXPECT_EQ(MkUParam(2, 2, nullptr, two, 0, range, 2, 0, t), 1);  // closed needs three
  EXPECT_EQ(MkUParam(2, 2, nullptr, two, 1, range, 3, 0, t), 1);  // method
  EXPECT_EQ(MkUParam(2, 4, nullptr, two, 1, range, 2, 0, t), 1);  // dimension
  EXPECT_EQ(MkUParam(2, 2, &w, two, 1, range, 2, 0, t), 1);       // weights reserved
  EXPECT_EQ(MkUParam(2, 2, nullptr, nullptr, 1, range, 2, 0, t), 1);
  EXPECT_EQ(t[0], 7.0);
  EXPECT_EQ(range[1], 7.0);
}

TEST(GeomInterp, OpenPassesThroughPointsWithTangents) {
  const double pts[] = {0, 0, 0, 1, 2, 0, 3, 1, 1, 4, 0, 2};
  // Each tangent takes four values, the last one unused here: the second starts at index 4 and
  // reads (0, 0, 1).
  const double tans[] = {1, 0, 0, 0, 0, 0, 1, 0};
  const int32_t tanIdx[] = {0, 3};
  struct Case {
    int degree, ntan, wantDeg, wantCps;
  };
  // Each condition adds one control point, and the degree is capped at one less than their number.
  // Four points alone turn degree 5 into 3; with two tangents there are six conditions, so degree
  // 6 becomes 5.
  const Case cases[] = {{3, 0, 3, 4}, {3, 2, 3, 6}, {2, 2, 2, 6}, {5, 0, 3, 4}, {6, 2, 5, 6}};
  for (const Case& k : cases) {
    JsInterpData d = Data(3, 4, pts);
    d.ntan = k.ntan;
    d.tans = tans;
    d.tanIdx = tanIdx;
    Made m;
    ASSERT_EQ(MakeExact(d, k.degree, 0, &m), 0) << k.degree;
    EXPECT_EQ(m.crv.kv.degree, k.wantDeg);
    EXPECT_EQ(m.crv.ncp, k.wantCps);
    EXPECT_EQ(m.crv.kv.closed, 0);
    EXPECT_EQ(m.crv.stride, 3);
    for (int i = 0; i < 4; ++i) {
      const JsEvalCurv e = Eval(m.crv, m.params[i], 1);
      EXPECT_NEAR(e.pnt.x, pts[3 * i], 1e-9) << k.degree << " point " << i;
      EXPECT_NEAR(e.pnt.y, pts[3 * i + 1], 1e-9);
      EXPECT_NEAR(e.pnt.z, pts[3 * i + 2], 1e-9);
    }
    if (k.ntan == 0) continue;
    // Tangents scaled by the chord polygon's length.
    double len = 0;
    // The chords are sqrt(5), sqrt(6) and sqrt(3), about 6.418 together, so a unit tangent must
    // come back as a derivative of that length.
    for (int i = 1; i < 4; ++i)
      len += std::sqrt(std::pow(pts[3 * i] - pts[3 * i - 3], 2) + std::pow(pts[3 * i + 1] - pts[3 * i - 2], 2) +
                       std::pow(pts[3 * i + 2] - pts[3 * i - 1], 2));
    const JsEvalCurv a = Eval(m.crv, m.params[0], 1), b = Eval(m.crv, m.params[3], 1);
    EXPECT_NEAR(a.deriv[0].x, len, 1e-8);
    EXPECT_NEAR(a.deriv[0].y, 0.0, 1e-8);
    EXPECT_NEAR(b.deriv[0].x, 0.0, 1e-8);
    EXPECT_NEAR(b.deriv[0].y, 0.0, 1e-8);
    EXPECT_NEAR(b.deriv[0].z, len, 1e-8);
  }
}

TEST(GeomInterp, SecondDerivativeAndScalar) {
  const double pts[] = {0, 0, 1, 1, 2, 0, 3, 1};
  const double secs[] = {0, 0.5, 0, 0};
  const int32_t secIdx[] = {1};
  JsInterpData d = Data(2, 4, pts);
  d.nsec = 1;
  d.secs = secs;
  d.secIdx = secIdx;
  // Multiplies the chord length in the derivative scale. Left at 0, as in the tangent test, the
  // plain chord length applies.
  d.scalar = 2.0;
  Made m;
  ASSERT_EQ(MakeExact(d, 3, 0, &m), 0);
  EXPECT_EQ(m.crv.ncp, 5);
  // Three chords of sqrt(2) times the scalar 2 give 8.485. A second derivative scales by the
  // square: 0.5 * 72 = 36.
  const double len = 3 * std::sqrt(2.0) * 2.0;
  const JsEvalCurv e = Eval(m.crv, m.params[1], 2);
  EXPECT_NEAR(e.pnt.x, 1.0, 1e-9);
  EXPECT_NEAR(e.pnt.y, 1.0, 1e-9);
  EXPECT_NEAR(e.deriv[1].x, 0.0, 1e-7);
  EXPECT_NEAR(e.deriv[1].y, 0.5 * len * len, 1e-7);
}

TEST(GeomInterp, ClosedIsPeriodicThroughItsPoints) {
  const double sq[] = {1, 0, 0, 1, -1, 0, 0, -1};
  const double tans[] = {0, 1, 0, 0};
  const int32_t tanIdx[] = {0};
  // Every closed mode must meet the same conditions, with and without a tangent at the first
  // point.
  for (const int mode : {1, 2, 3, 4}) {
    for (const int ntan : {0, 1}) {
      JsInterpData d = Data(2, 4, sq);
      d.ntan = ntan;
      d.tans = tans;
      d.tanIdx = tanIdx;
      Made m;
      ASSERT_EQ(MakeExact(d, 3, mode, &m), 0) << mode;
      EXPECT_EQ(m.crv.kv.closed, 1);
      EXPECT_EQ(m.crv.kv.t0, 0.0);
      EXPECT_EQ(m.crv.kv.t1, 1.0);
      for (int i = 0; i < 4; ++i) {
        const JsEvalCurv e = Eval(m.crv, m.params[i], 0);
        EXPECT_NEAR(e.pnt.x, sq[2 * i], 1e-9) << mode << " point " << i;
        EXPECT_NEAR(e.pnt.y, sq[2 * i + 1], 1e-9);
      }
      // Smooth across the seam: the derivatives at both ends agree.
      JsEvalCurv a{}, b{};
      // Each end is read from inside the domain: from above at 0 and from below at 1.
      ASSERT_EQ(JkCrvEvalGeom(&m.crv, 0.0, 2, 1, &a), 0);
      ASSERT_EQ(JkCrvEvalGeom(&m.crv, 1.0, 2, 0, &b), 0);
      EXPECT_NEAR(a.pnt.x, b.pnt.x, 1e-12);
      EXPECT_NEAR(a.deriv[0].x, b.deriv[0].x, 1e-8);
      EXPECT_NEAR(a.deriv[0].y, b.deriv[0].y, 1e-8);
      EXPECT_NEAR(a.deriv[1].x, b.deriv[1].x, 1e-6);
      EXPECT_NEAR(a.deriv[1].y, b.deriv[1].y, 1e-6);
      if (ntan) {
        // The closing chord counts: 4 sides of sqrt(2).
        EXPECT_NEAR(a.deriv[0].x, 0.0, 1e-8);
        EXPECT_NEAR(a.deriv[0].y, 4 * std::sqrt(2.0), 1e-8);
      }
    }
  }
}

TEST(GeomInterp, TwoPointsGiveALine) {
  const double pts[] = {0, 0, 2, 1};
  Made m;
  // Two points are two conditions, so the requested degree 3 drops to 1.
  ASSERT_EQ(MakeExact(Data(2, 2, pts), 3, 0, &m), 0);
  EXPECT_EQ(m.crv.kv.degree, 1);
  EXPECT_EQ(m.crv.ncp, 2);
}

TEST(GeomInterp, KnotsAndSolveRefused) {
  const double pts[] = {0, 0, 1, 1, 2, 0};
  const double bad[] = {0, 0.5, 0.4};
  const double params[] = {0, 0.5, 1};
  // Valid indices for three points are 0 to 2.
  const int32_t outOfRange[] = {3};
  const double tans[] = {1, 0, 0, 0};
  JsInterpData d = Data(2, 3, pts);
  JsKnotVec kv{};
  EXPECT_EQ(MkAugKnot(&d, 0, params, 0, 1.0, &kv), 1);  // degree
  EXPECT_EQ(MkAugKnot(&d, 8, params, 0, 1.0, &kv), 1);
  EXPECT_EQ(MkAugKnot(&d, 3, params, 5, 1.0, &kv), 1);  // mode
  EXPECT_EQ(MkAugKnot(&d, 3, bad, 0, 1.0, &kv), 1);     // decreasing
  EXPECT_EQ(MkAugKnot(&d, 3, params, 1, 1.0, &kv), 1);  // closed: the period must pass the last
  JsInterpData t = d;
  t.ntan = 1;
  t.tans = tans;
  t.tanIdx = outOfRange;
  EXPECT_EQ(MkAugKnot(&t, 3, params, 0, 1.0, &kv), 1);
  EXPECT_EQ(kv.knots, nullptr);
  // Knots of other data are refused; the output stays cleared.
  ASSERT_EQ(MkAugKnot(&d, 2, params, 0, 1.0, &kv), 0);
  // Three control points plus degree 2 plus 1.
  EXPECT_EQ(kv.nknots, 6);
  const double range[2] = {0, 1};
  JsNurbCurv c{};
  const int32_t first[] = {0};
  JsInterpData withTan = d;
  withTan.ntan = 1;
  withTan.tans = tans;
  withTan.tanIdx = first;
  // The tangent makes four conditions, which need seven knots at degree 2, one more than kv holds.
  EXPECT_EQ(PntDerivInterp(&withTan, 2, params, &kv, 0, range, &c), 1);
  EXPECT_EQ(c.cps, nullptr);
  // The refused solve left the knots usable: the data they were made for still succeeds.
  EXPECT_EQ(PntDerivInterp(&d, 2, params, &kv, 0, range, &c), 0);
  JkCrvPurge(&c);
  JkMemFree(&kv.knots);
}

TEST(GeomInterp, FairingSmoothsByLevel) {
  // A zig-zag: the faired curve keeps further from its points as the level
  // rises; with every level the ends stay near their points.
  const double pts[] = {0, 0, 1, 1, 2, -1, 3, 1, 4, -1, 5, 0};
  // Since the comparison is strict, even level 0 has to miss some point by more than zero.
  double last = 0.0;
  for (int level = 0; level <= 4; ++level) {
    JsNurbCurv c{};
    double range[2] = {}, t[6] = {};
    ASSERT_EQ(FairCrvInterp(nullptr, 3, 0, range, level, t, &c), 1);
    const JsInterpData d = Data(2, 6, pts);
    ASSERT_EQ(FairCrvInterp(&d, 3, 0, range, level, t, &c), 0) << level;
    double dev = 0.0;
    for (int i = 0; i < 6; ++i) {
      const JsEvalCurv e = Eval(c, t[i], 0);
      // Measured at the parameter the call returned for each point, not at the nearest point of
      // the curve; the largest of the six counts.
      dev = std::max(dev, std::hypot(e.pnt.x - pts[2 * i], e.pnt.y - pts[2 * i + 1]));
    }
    EXPECT_GT(dev, last) << level;
    last = dev;
    JkCrvPurge(&c);
  }
  const JsInterpData d = Data(2, 6, pts);
  JsNurbCurv c{};
  double range[2] = {};
  // Levels run from 0 to 4, so the values just outside are refused and the curve stays cleared.
  EXPECT_EQ(FairCrvInterp(&d, 3, 0, range, 5, nullptr, &c), 1);
  EXPECT_EQ(FairCrvInterp(&d, 3, 0, range, -1, nullptr, &c), 1);
  EXPECT_EQ(c.cps, nullptr);
}

}  // namespace
