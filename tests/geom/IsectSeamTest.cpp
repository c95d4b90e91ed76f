// Closed surfaces across the seam: the makers say which directions close, a
// closed direction is evaluated periodically, and traces and curve-to-uv
// maps run on across the seam and round closed loops.
#include <gtest/gtest.h>

#include "BadRecords.h"
#include "GeomHardUtil.h"
#include "geom/GeomIsect.h"
#include "geom/GeomProject.h"

using namespace hardtest;

namespace {

const JsPoint kO{0, 0, 0}, kZ{0, 0, 1};

JsPoint2 UvOf(const JsNurbSurf* s, JsPoint p) {
  JsPoint2 uv{};
  JsPoint f{};
  double d = 1;
  EXPECT_EQ(DistPntSrf(&p, s, 0, &uv, &f, &d), 0);
  EXPECT_LT(d, 1e-12);
  return uv;
}

// The largest of f(t, point) over 41 even samples of a curve.
template <class F>
double Worst(const JsNurbCurv& c, F f) {
  double w = 0;
  for (int k = 0; k <= 40; ++k) {
    double t = c.kv.t0 + (c.kv.t1 - c.kv.t0) * k / 40;
    w = std::max(w, f(t, CrvPt(&c, t)));
  }
  return w;
}

// A uv point through its surface (the evaluation must take it).
JsPoint OnSrf(const JsNurbSurf* s, JsPoint uv) {
  JsEvalSurf e{};
  EXPECT_EQ(JkSrfEvalGeom(s, uv.x, uv.y, 0, &e), 0);
  return e.pnt;
}

// How far a point is from the circle of radius r at height h about z.
double OffCircle(JsPoint p, double r, double h) {
  return std::max(std::fabs(std::hypot(p.x, p.y) - r), std::fabs(p.z - h));
}

}  // namespace

TEST(GeomIsectSeam, EveryMakerOfAClosedSurfaceSaysWhichDirectionsClose) {
  JsNurbSurf* torus = Torus(3, 1);
  ASSERT_NE(torus, nullptr);
  EXPECT_EQ(torus->uk.closed, 1);  // along the tube circle
  EXPECT_EQ(torus->vk.closed, 1);  // round the axis
  JsNurbSurf* cyl = Cylinder(kO, kZ, 1, 0, 2);
  ASSERT_NE(cyl, nullptr);
  EXPECT_EQ(cyl->uk.closed, 0);
  EXPECT_EQ(cyl->vk.closed, 1);
  // A ruled surface between two circles closes along them.
  JsCircle3Form c0 = geomtest::CircleForm(kO, kZ, 1), c1 = geomtest::CircleForm(P(0, 0, 2), kZ, 1.5);
  JsNurbCurv *a = nullptr, *b = nullptr;
  ASSERT_EQ(JkNrbMkCrv(20, 3, &c0, 0.0, &a), 0);
  ASSERT_EQ(JkNrbMkCrv(20, 3, &c1, 0.0, &b), 0);
  JsNurbSurf* rule = nullptr;
  ASSERT_EQ(JkCv2CvMkRule(1e-9, a, b, &rule), 0);
  EXPECT_EQ(rule->uk.closed, 1);
  EXPECT_EQ(rule->vk.closed, 0);
  for (JsNurbSurf* s : {torus, cyl, rule}) JkSrfFree(s);
  JkCrvFree(a);
  JkCrvFree(b);
}

TEST(GeomIsectSeam, AClosedDirectionIsEvaluatedPeriodically) {
  JsNurbSurf* cyl = Cylinder(kO, kZ, 1, 0, 2);
  ASSERT_NE(cyl, nullptr);
  const double per = cyl->vk.t1 - cyl->vk.t0;
  for (double v : {0.3, 1.7, 5.9}) {
    JsEvalSurf a{}, b{}, c{};
    ASSERT_EQ(JkSrfEvalGeom(cyl, 0.5, v, 1, &a), 0);
    ASSERT_EQ(JkSrfEvalGeom(cyl, 0.5, v + per, 1, &b), 0);
    ASSERT_EQ(JkSrfEvalGeom(cyl, 0.5, v - 2 * per, 1, &c), 0);
    EXPECT_LT(Dist(a.pnt, b.pnt), 1e-12);
    EXPECT_LT(Dist(a.pnt, c.pnt), 1e-12);
    EXPECT_LT(Dist(a.su, b.su), 1e-12);
  }
  // The open direction still refuses a parameter beyond its interval.
  JsEvalSurf e{};
  JkErrTestClear();
  EXPECT_EQ(JkSrfEvalGeom(cyl, cyl->uk.t1 + 0.5, 1.0, 0, &e), 1);
  EXPECT_EQ(LastAlert(), badrec::kParam);
  JkSrfFree(cyl);
}

TEST(GeomIsectSeam, TracesRunAcrossTheSeamAndRoundClosedLoops) {
  // The cylinder r 1 about z (seam at +y) and the coaxial sphere r 1.5 (seam
  // at +x) meet in the circle r 1 at z = sqrt(1.25).
  JsNurbSurf* cyl = Cylinder(kO, kZ, 1, -2, 2);
  JsNurbSurf* sph = Sphere(kO, 1.5);
  ASSERT_NE(cyl, nullptr);
  ASSERT_NE(sph, nullptr);
  const double h = std::sqrt(1.25), tol = 1e-6;
  auto at = [&](double ang) {
    JsPoint p{std::cos(ang), std::sin(ang), h};
    return JsSSiPnt{p, {UvOf(cyl, p), UvOf(sph, p)}};
  };
  struct Arc {
    double from, to;
    int status;
  };
  // Across the cylinder's seam, across the sphere's, and the whole loop.
  for (Arc arc : {Arc{1.2, 2.0, 0}, Arc{-0.4, 0.5, 0}, Arc{1.0, 1.0, JK_SSI_CLOSED}}) {
    JsSSiPnt a = at(arc.from), b = at(arc.to);
    double d[4] = {0, 0, 0, 0};
    JsGenIsect rec;
    std::memset(&rec, 0, sizeof rec);
    ASSERT_EQ(JkSSi2PtValSlvr(cyl, sph, &a, &b, nullptr, 2, 1, 1, 0, -1.0, tol, d, 0, &rec), arc.status) << arc.from;
    const JsNurbCurv& c = rec.res.crv;
    EXPECT_LT(Dist(CrvPt(&c, c.kv.t0), a.pnt), tol);
    EXPECT_LT(Dist(CrvPt(&c, c.kv.t1), b.pnt), tol);
    EXPECT_LT(Worst(c, [&](double, JsPoint p) { return OffCircle(p, 1.0, h); }), tol);
    for (int side = 0; side < 2; ++side) {
      const JsNurbSurf* s = side == 0 ? cyl : sph;
      EXPECT_LT(Worst(rec.side[side].crv, [&](double, JsPoint q) { return OffCircle(OnSrf(s, q), 1.0, h); }), tol)
          << arc.from << " side " << side;
    }
    JkGenIsectPurge(&rec);
  }
  JkSrfFree(cyl);
  JkSrfFree(sph);
}

TEST(GeomIsectSeam, AnArcAcrossTheSeamGoesIntoParameterSpace) {
  // The arc of the cylinder's circle at z 0.5 from 0.9 to 2.4 radians runs
  // across the seam (at pi / 2); its uv curve keeps to the parameter
  // tolerance asked for and maps back onto the arc.
  JsNurbSurf* cyl = Cylinder(kO, kZ, 1, 0, 2);
  ASSERT_NE(cyl, nullptr);
  JsArc3Form d = geomtest::ArcForm(P(0, 0, 0.5), kZ, P(1, 0, 0), 1, 0.9, 2.4);
  JsNurbCurv* arc = nullptr;
  ASSERT_EQ(JkNrbMkCrv(21, 3, &d, 0.0, &arc), 0);
  JsNurbCurv* uv = nullptr;
  ASSERT_EQ(CrvSpaceToUV(arc, cyl, 1e-9, 1e-9, 3, &uv), 0);
  // The uv curve keeps the arc's parameter.
  EXPECT_LT(Worst(*arc, [&](double t, JsPoint p) { return Dist(OnSrf(cyl, CrvPt(uv, t)), p); }), 1e-8);
  JkCrvFree(uv);
  JkCrvFree(arc);
  JkSrfFree(cyl);
}
