// The evaluators keep a per-thread verdict on records they checked in full;
// values edited in place afterwards must still be refused, and the span
// search must find the right span on knot vectors far from uniform.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GeomTestUtil.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"

using namespace geomtest;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A point of a polynomial curve by de Boor's algorithm, as plainly as it is
// written in the textbooks: the reference the evaluators are held to.
JsPoint DeBoor(const OwnedCrv& o, double t) {
  const int p = o.c.kv.degree, n = o.c.ncp - 1, st = o.c.stride;
  const std::vector<double>& U = o.knots;
  int k = p;
  while (k < n && t >= U[k + 1]) ++k;
  std::vector<JsPoint> d(p + 1);
  for (int j = 0; j <= p; ++j) {
    const double* q = &o.cps[(k - p + j) * st];
    d[j] = {q[0], q[1], st > 2 ? q[2] : 0.0};
  }
  for (int r = 1; r <= p; ++r)
    for (int j = p; j >= r; --j) {
      const int i = k - p + j;
      const double a = (t - U[i]) / (U[i + p - r + 1] - U[i]);
      d[j] = {(1 - a) * d[j - 1].x + a * d[j].x, (1 - a) * d[j - 1].y + a * d[j].y, (1 - a) * d[j - 1].z + a * d[j].z};
    }
  return d[p];
}

struct CrvEdit {
  const char* what;
  bool rational;  // on Rational2 (t = 0.5), else on Cubic3 (t = 0.4)
  bool knot;      // edit a knot, else a control point value
  int index;
  double value;
};

}  // namespace

TEST(GeomEvalEdit, ValuesEditedInPlaceAfterAGoodEvaluationAreRefused) {
  // Cubic3 at t = 0.4 uses span 4 (knots 1..8, control points 1..4);
  // Rational2 at t = 0.5 uses span 2 (control points 0..2, weight at [2]).
  const CrvEdit edits[] = {
      {"NaN knot inside the span's window", false, true, 5, kNaN},
      {"knot that runs backwards in the window", false, true, 3, 0.45},
      {"infinite knot at the window's edge", false, true, 2, -std::numeric_limits<double>::infinity()},
      {"NaN control point of the span", false, false, 2 * 3 + 1, kNaN},
      {"zero weight of the span", true, false, 1 * 3 + 2, 0.0},
      {"negative weight of the span", true, false, 0 * 3 + 2, -1.0},
  };
  for (const CrvEdit& e : edits) {
    SCOPED_TRACE(e.what);
    OwnedCrv o = e.rational ? Rational2() : Cubic3();
    const double t = e.rational ? 0.5 : 0.4;
    JsEvalCurv good{}, out{};
    ASSERT_EQ(JkCrvEvalGeom(&o.c, t, 2, 1, &good), 0);
    // Evaluate the same span again so that any per-span form is in use.
    ASSERT_EQ(JkCrvEvalGeom(&o.c, t + 1e-3, 2, 1, &out), 0);
    double& slot = e.knot ? o.knots[e.index] : o.cps[e.index];
    const double saved = slot;
    slot = e.value;
    EXPECT_EQ(JkCrvEvalGeom(&o.c, t, 2, 1, &out), 1);
    EXPECT_EQ(JkCrvValid(&o.c), 0);
    slot = saved;
    ASSERT_EQ(JkCrvEvalGeom(&o.c, t, 2, 1, &out), 0);
    EXPECT_EQ(out.pnt.x, good.pnt.x);
    EXPECT_EQ(out.deriv[1].y, good.deriv[1].y);
  }
}

TEST(GeomEvalEdit, SurfaceWeightsAndPointsEditedInPlaceAreRefused) {
  JsNurbSurf* s = Sphere(2.0);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->rational, 1);
  const double u = 0.3 * s->uk.t0 + 0.7 * s->uk.t1, v = 0.6 * s->vk.t0 + 0.4 * s->vk.t1;
  JsEvalSurf good{}, out{};
  ASSERT_EQ(JkSrfEvalGeom(s, u, v, 1, 1, 1, 0, &good), 0);
  // Every weight and every x the evaluation at (u, v) reads, spoiled in turn.
  const int n = s->ncp, st = s->stride;
  int refused = 0, tried = 0;
  for (int k = 0; k < n; ++k) {
    for (int field : {0, 3}) {
      double& slot = s->cps[k * st + field];
      const double saved = slot;
      slot = field == 3 ? 0.0 : kNaN;
      JsEvalSurf probe{};
      const int rc = JkSrfEvalGeom(s, u, v, 1, 1, 1, 0, &probe);
      slot = saved;
      ++tried;
      if (rc != 0) {
        ++refused;
      } else {
        // Accepted: then the value was not one the answer depends on.
        EXPECT_EQ(probe.pnt.x, good.pnt.x) << "point " << k << " field " << field;
        EXPECT_EQ(probe.su.z, good.su.z) << "point " << k << " field " << field;
      }
    }
  }
  // The point (u, v) depends on (p + 1)(q + 1) control points, each spoiled twice.
  EXPECT_GE(refused, 2 * (s->uk.degree + 1) * (s->vk.degree + 1));
  EXPECT_LT(refused, tried);
  ASSERT_EQ(JkSrfEvalGeom(s, u, v, 1, 1, 1, 0, &out), 0);
  EXPECT_EQ(out.pnt.y, good.pnt.y);
  JkSrfFree(s);
}

TEST(GeomEvalEdit, SpansAreFoundOnClusteredAndRepeatedKnots) {
  // Knots bunched near 0 and near 1, a triple knot in the middle and one
  // long span: a guess from even spacing is wrong almost everywhere.
  std::vector<double> U = {0, 0, 0, 0, 1e-6, 2e-6, 1e-4, 0.01, 0.5, 0.5, 0.5, 0.9999, 0.999999, 1, 1, 1, 1};
  const int p = 3, ncp = static_cast<int>(U.size()) - p - 1;
  std::vector<double> P;
  for (int i = 0; i < ncp; ++i) {
    P.push_back(i);
    P.push_back(std::sin(1.7 * i));
    P.push_back(0.1 * i * i);
  }
  OwnedCrv o(p, U, P, 3);
  ASSERT_EQ(JkCrvValid(&o.c), 1);
  std::vector<double> ts;
  for (int i = 0; i <= 2000; ++i) ts.push_back(std::pow(i / 2000.0, 3.0));
  for (double k : U) ts.push_back(k);
  for (double k : U) ts.push_back(std::nextafter(k, 1.0));
  for (double t : ts) {
    if (t > 1.0) continue;
    JsEvalCurv e{};
    ASSERT_EQ(JkCrvEvalGeom(&o.c, t, 0, 1, &e), 0) << t;
    const JsPoint r = DeBoor(o, t);
    EXPECT_NEAR(e.pnt.x, r.x, 1e-9) << t;
    EXPECT_NEAR(e.pnt.y, r.y, 1e-9) << t;
    EXPECT_NEAR(e.pnt.z, r.z, 1e-9) << t;
  }
}

namespace {
// The exported curve evaluators, each answering the point and (where it
// gives them) the first two derivatives.
struct CrvEvaluator {
  const char* name;
  int nd;  // derivatives it answers
  int (*eval)(JsNurbCurv* c, double t, JsPoint out[3]);
};
const CrvEvaluator kCrvEvaluators[] = {
    {"JkCrvEvalGeom", 2,
     [](JsNurbCurv* c, double t, JsPoint out[3]) {
       JsEvalCurv e{};
       const int st = JkCrvEvalGeom(c, t, 2, 1, &e);
       out[0] = e.pnt;
       out[1] = e.deriv[0];
       out[2] = e.deriv[1];
       return st;
     }},
    {"JkCrvEvalPnt", 0, [](JsNurbCurv* c, double t, JsPoint out[3]) { return JkCrvEvalPnt(c, t, &out[0]); }},
    {"JkCrvEvalDeriv", 2, [](JsNurbCurv* c, double t, JsPoint out[3]) { return JkCrvEvalDeriv(c, t, 2, out); }},
    {"JkNrbEvalGeom", 2,
     [](JsNurbCurv* c, double t, JsPoint out[3]) {
       JsGeomEnt ent{};
       ent.kind = JK_ENT_CURVE;
       ent.crv = c;
       JsEvalCurv e{};
       const int st = JkNrbEvalGeom(&ent, &t, 2, &e);
       out[0] = e.pnt;
       out[1] = e.deriv[0];
       out[2] = e.deriv[1];
       return st;
     }},
};
}  // namespace

TEST(GeomEvalEdit, EveryCurveEvaluatorRefusesValuesEditedInPlace) {
  const CrvEdit edits[] = {
      {"NaN knot inside the span's window", false, true, 5, kNaN},
      {"knot that runs backwards in the window", false, true, 3, 0.45},
      {"NaN control point of the span", false, false, 2 * 3 + 1, kNaN},
      {"zero weight of the span", true, false, 1 * 3 + 2, 0.0},
      {"negative weight of the span", true, false, 0 * 3 + 2, -1.0},
  };
  for (const CrvEvaluator& ev : kCrvEvaluators)
    for (const CrvEdit& e : edits) {
      SCOPED_TRACE(std::string(ev.name) + ": " + e.what);
      OwnedCrv o = e.rational ? Rational2() : Cubic3();
      const double t = e.rational ? 0.5 : 0.4;
      JsPoint good[3]{}, out[3]{};
      ASSERT_EQ(ev.eval(&o.c, t, good), 0);
      ASSERT_EQ(ev.eval(&o.c, t, out), 0);
      double& slot = e.knot ? o.knots[e.index] : o.cps[e.index];
      const double saved = slot;
      slot = e.value;
      EXPECT_EQ(ev.eval(&o.c, t, out), 1);
      slot = saved;
      ASSERT_EQ(ev.eval(&o.c, t, out), 0);
      for (int k = 0; k <= ev.nd; ++k) {
        EXPECT_EQ(out[k].x, good[k].x) << k;
        EXPECT_EQ(out[k].y, good[k].y) << k;
        EXPECT_EQ(out[k].z, good[k].z) << k;
      }
    }
}

TEST(GeomEvalEdit, EveryCurveEvaluatorAnswersWhatTheFullEvaluationDoes) {
  // Degrees 1 to 8 (8: above the fixed-degree kernels), 2D and 3D, rational
  // and not, at parameters inside spans, on knots and at the ends; each
  // evaluator against JkCrvEvalGeom on a copy of the record (new to the
  // memo) asked for three derivatives (a path of its own: the difference
  // control points), and the point against the textbook de Boor.
  for (int p = 1; p <= 8; ++p)
    for (int stride : {2, 3, 4})
      for (int rat : {0, 1}) {
        if (stride - rat < 2 || stride - rat > 3) continue;  // 2D or 3D
        const int ncp = p + 6;
        std::vector<double> U(p + 1, 0.0);
        for (int i = 1; i < ncp - p; ++i) U.push_back(i / double(ncp - p) + (i == 2 ? 0.03 : 0.0));
        U.insert(U.end(), p + 1, 1.0);
        std::vector<double> P;
        for (int i = 0; i < ncp; ++i) {
          const double w = rat ? 0.6 + 0.2 * (i % 3) : 1.0;
          const double x = std::cos(0.9 * i) * (1 + 0.2 * i), y = std::sin(0.7 * i), z = 0.25 * i;
          const double v[3] = {x, y, z};
          const int dim = stride - rat;
          for (int m = 0; m < dim; ++m) P.push_back(v[m] * w);
          if (rat) P.push_back(w);
        }
        OwnedCrv o(p, U, P, stride, rat);
        ASSERT_EQ(JkCrvValid(&o.c), 1);
        for (const CrvEvaluator& ev : kCrvEvaluators)
          for (double t : {0.0, 0.013, 0.2, U[p + 2], 0.5, 0.777, 1.0}) {
            SCOPED_TRACE(std::string(ev.name) + " degree " + std::to_string(p) + " stride " + std::to_string(stride) +
                         (rat ? " rational" : "") + " t " + std::to_string(t));
            OwnedCrv copy(o);
            JsPoint got[3]{};
            JsEvalCurv full{};
            ASSERT_EQ(ev.eval(&o.c, t, got), 0);
            ASSERT_EQ(JkCrvEvalGeom(&copy.c, t, 3, 1, &full), 0);
            const JsPoint ref[3] = {full.pnt, full.deriv[0], full.deriv[1]};
            for (int k = 0; k <= ev.nd; ++k) {
              const double tol = 1e-12 * (1 + std::fabs(ref[k].x) + std::fabs(ref[k].y) + std::fabs(ref[k].z));
              EXPECT_NEAR(got[k].x, ref[k].x, tol) << k;
              EXPECT_NEAR(got[k].y, ref[k].y, tol) << k;
              EXPECT_NEAR(got[k].z, ref[k].z, tol) << k;
            }
            if (!rat) {
              const JsPoint r = DeBoor(o, t);
              EXPECT_NEAR(ref[0].x, r.x, 1e-12);
              EXPECT_NEAR(ref[0].y, r.y, 1e-12);
              EXPECT_NEAR(ref[0].z, r.z, 1e-12);
            }
          }
      }
}

TEST(GeomEvalEdit, EveryCurveEvaluatorRefusesADerivativeThatOverflows) {
  // Control points of alternating sign near the largest double: the point
  // stays finite, its derivatives do not.
  std::vector<double> P;
  for (int i = 0; i < 6; ++i) P.insert(P.end(), {(i % 2 ? 1.6e308 : -1.6e308), 0.0, 1.0});
  OwnedCrv o(3, {0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1}, P, 3);
  for (const CrvEvaluator& ev : kCrvEvaluators) {
    SCOPED_TRACE(ev.name);
    JsPoint out[3]{};
    for (int round = 0; round < 2; ++round)  // the record checked, then kept
      EXPECT_EQ(ev.eval(&o.c, 0.45, out), ev.nd == 0 ? 0 : 1);
  }
}

TEST(GeomEvalEdit, SurfaceKnotsEditedInPlaceAreSeenAtEveryOrder) {
  // A bicubic of 7 x 6 control points on uneven knots; (0.5, 0.4) lies in u
  // span 5 (inner window U[3] .. U[8]) and v span 4 (V[2] .. V[7]). Each
  // order is evaluated twice first so that whatever the evaluation keeps of
  // the spans is in use, then one knot is edited in place: a move that keeps
  // the vector sound gives the answer a fresh copy of the edited record gets,
  // a NaN or a knot running backwards is refused, and the answer comes back
  // bit for bit once the knot is restored.
  struct Edit {
    const char* what;
    bool inU;
    int index;
    double value;
    bool sound;
  };
  const Edit edits[] = {
      {"u knot moved inside the window", true, 4, 0.3, true},
      {"v knot moved inside the window", false, 5, 0.7, true},
      {"NaN u knot in the window", true, 6, kNaN, false},
      {"v knot running backwards in the window", false, 5, 0.2, false},
  };
  std::vector<double> P;
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 7; ++i) P.insert(P.end(), {double(i), double(j), std::sin(0.9 * i + 0.4 * j)});
  const OwnedSrf base(3, {0, 0, 0, 0, 0.2, 0.45, 0.7, 1, 1, 1, 1}, 3, {0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1}, P, 0);
  const double u = 0.5, v = 0.4;
  for (int nd = 0; nd <= 2; ++nd)
    for (const Edit& e : edits) {
      SCOPED_TRACE(std::string(e.what) + ", order " + std::to_string(nd));
      OwnedSrf o(base);
      JsEvalSurf good{}, out{};
      ASSERT_EQ(JkSrfEvalGeom(&o.s, u, v, nd, 1, 1, 0, &good), 0);
      ASSERT_EQ(JkSrfEvalGeom(&o.s, u, v, nd, 1, 1, 0, &out), 0);
      double& slot = e.inU ? o.u[e.index] : o.v[e.index];
      const double saved = slot;
      slot = e.value;
      const int rc = JkSrfEvalGeom(&o.s, u, v, nd, 1, 1, 0, &out);
      if (e.sound) {
        ASSERT_EQ(rc, 0);
        OwnedSrf fresh(o);
        JsEvalSurf want{};
        ASSERT_EQ(JkSrfEvalGeom(&fresh.s, u, v, nd, 1, 1, 0, &want), 0);
        EXPECT_NE(out.pnt.z, good.pnt.z);
        EXPECT_EQ(out.pnt.z, want.pnt.z);
        EXPECT_EQ(out.su.x, want.su.x);
        EXPECT_EQ(out.svv.z, want.svv.z);
      } else {
        EXPECT_EQ(rc, 1);
      }
      slot = saved;
      ASSERT_EQ(JkSrfEvalGeom(&o.s, u, v, nd, 1, 1, 0, &out), 0);
      EXPECT_EQ(out.pnt.z, good.pnt.z);
      EXPECT_EQ(out.sv.y, good.sv.y);
      EXPECT_EQ(out.suv.z, good.suv.z);
    }
}

TEST(GeomEvalEdit, CurveKnotsMovedInPlaceAreSeenAtEveryOrder) {
  // Cubic3 at t = 0.4 uses span 4 (inner window U[2] .. U[7]) and Rational2
  // at t = 0.5 span 2; each is evaluated twice first, then one knot of the
  // window is moved to a value that keeps the vector sound: every order
  // answers what a fresh copy of the edited record answers, and the old
  // answer comes back bit for bit once the knot is restored.
  struct Move {
    const char* what;
    bool rational;
    int index;
    double value;
  };
  const Move moves[] = {
      {"cubic, knot that starts the span", false, 4, 0.35},
      {"cubic, knot that ends the span", false, 5, 0.45},
      {"cubic, knot above the span", false, 6, 0.7},
      {"rational quadratic, knot that ends the span", true, 3, 0.8},
  };
  for (const Move& mv : moves)
    for (int nd = 0; nd <= 2; ++nd) {
      SCOPED_TRACE(std::string(mv.what) + ", order " + std::to_string(nd));
      OwnedCrv o = mv.rational ? Rational2() : Cubic3();
      const double t = mv.rational ? 0.5 : 0.4;
      JsEvalCurv good{}, out{}, want{};
      ASSERT_EQ(JkCrvEvalGeom(&o.c, t, nd, 1, &good), 0);
      ASSERT_EQ(JkCrvEvalGeom(&o.c, t, nd, 1, &out), 0);
      const double saved = o.knots[mv.index];
      o.knots[mv.index] = mv.value;
      ASSERT_EQ(JkCrvValid(&o.c), 1);
      ASSERT_EQ(JkCrvEvalGeom(&o.c, t, nd, 1, &out), 0);
      OwnedCrv fresh(o);
      ASSERT_EQ(JkCrvEvalGeom(&fresh.c, t, nd, 1, &want), 0);
      EXPECT_NE(out.pnt.x, good.pnt.x);
      EXPECT_EQ(out.pnt.x, want.pnt.x);
      EXPECT_EQ(out.pnt.y, want.pnt.y);
      EXPECT_EQ(out.deriv[0].x, want.deriv[0].x);
      EXPECT_EQ(out.deriv[1].y, want.deriv[1].y);
      o.knots[mv.index] = saved;
      ASSERT_EQ(JkCrvEvalGeom(&o.c, t, nd, 1, &out), 0);
      EXPECT_EQ(out.pnt.x, good.pnt.x);
      EXPECT_EQ(out.deriv[0].y, good.deriv[0].y);
    }
}
