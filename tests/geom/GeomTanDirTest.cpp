// Tangent directions: a 3D direction in a surface's parameter plane
// (SrfPrjVec), the common directions of two touching surfaces
// (SSiDegenCvTan1), and the nearest-point and largest-distance forms the
// healing calls (JkDistPntCurv, CvCvMaxDist).
#include <gtest/gtest.h>

#include <cmath>

#include "GeomTestUtil.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTanDir.h"

namespace {

// Frees the surface when the test scope ends, including the early return of a failed ASSERT. A
// copy of the holder would free the same surface twice, so each one stays a single local.
struct SrfHold {
  JsNurbSurf* s;
  ~SrfHold() { JkSrfFree(&s); }
};
struct CrvHold {
  JsNurbCurv* c;
  ~CrvHold() { JkCrvFree(&c); }
};

// The evaluation of a plane through p spanned by su, sv with the normal n.
JsEvalSurf PlaneAt(JsPoint p, JsPoint su, JsPoint sv, JsPoint n) {
  JsEvalSurf e{};
  e.pnt = p;
  e.su = su;
  e.sv = sv;
  e.norm = n;
  // The second derivatives stay zero from e{}, which describes a flat surface exactly. nder = 2
  // declares them present; SSiDegenCvTan1 is expected to refuse an evaluation with nder = 1.
  e.nder = 2;
  e.hasNorm = 1;
  return e;
}

JsEvalSurf At(const JsNurbSurf* s, double fu, double fv) {
  JsEvalSurf e{};
  // fu and fv are fractions of the knot intervals, not parameters: 0 gives t0, 1 gives t1 and 0.5
  // the middle, so callers need not know the surface's parametrisation.
  const double u = s->uk.t0 + fu * (s->uk.t1 - s->uk.t0), v = s->vk.t0 + fv * (s->vk.t1 - s->vk.t0);
  EXPECT_EQ(JkSrfEvalGeom(s, u, v, 2, &e), 0);
  return e;
}

}  // namespace

TEST(SrfPrjVec, TheParameterStepOfADirection) {
  // Su = (2, 0, 0), Sv = (0, 4, 0): (1, 1, 0) is (0.5, 0.25); the normal
  // part (0, 0, 3) is dropped.
  const JsEvalSurf e = PlaneAt({0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {0, 0, 1});
  struct Case {
    JsPoint dir;
    JsPoint2 want;
  };
  // The third case keeps the sign: -2 along y over the Sv length 4 gives v = -0.5.
  const Case cases[] = {{{1, 1, 0}, {0.5, 0.25}}, {{1, 1, 3}, {0.5, 0.25}}, {{0, -2, 0}, {0, -0.5}}};
  for (const Case& c : cases) {
    // The start value 9 matches no expected result, so a call that returns 0 without writing d
    // would show.
    JsPoint2 d{9, 9};
    ASSERT_EQ(SrfPrjVec(&e, &c.dir, &d), 0);
    EXPECT_DOUBLE_EQ(d.u, c.want.u);
    EXPECT_DOUBLE_EQ(d.v, c.want.v);
  }
  // Su and Sv are parallel here, so a direction has no unique pair (u, v) and the call must fail
  // with 1.
  const JsEvalSurf flat = PlaneAt({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1});
  JsPoint2 d{};
  const JsPoint dir{1, 0, 0};
  EXPECT_EQ(SrfPrjVec(&flat, &dir, &d), 1);
  EXPECT_EQ(SrfPrjVec(nullptr, &dir, &d), 1);
  EXPECT_EQ(SrfPrjVec(&e, &dir, nullptr), 1);
}

TEST(SSiDegenCvTan1, ACylinderTouchesItsTangentPlaneAlongItsAxis) {
  SrfHold cyl{geomtest::Cylinder(1.0, 2.0)};
  const JsEvalSurf c = At(cyl.s, 0.0, 0.5);
  ASSERT_NEAR(std::hypot(c.pnt.x, c.pnt.y), 1.0, 1e-9);
  // Su is the cylinder's horizontal normal turned a quarter about z and Sv is the axis, so both
  // lie in the tangent plane. The cylinder bends across the axis but not along it, and only along
  // z does it bend like the plane.
  const JsEvalSurf p = PlaneAt(c.pnt, {-c.norm.y, c.norm.x, 0}, {0, 0, 1}, c.norm);
  int n = -1;
  JsPoint dirs[4]{};
  ASSERT_EQ(SSiDegenCvTan1(&c, &p, 1e-9, &n, dirs), 0);
  // The single common line is reported as two opposite directions, which is why the z parts below
  // must cancel.
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(std::fabs(dirs[0].z), 1.0, 1e-9);
  EXPECT_NEAR(dirs[0].z + dirs[1].z, 0.0, 1e-12);
}

TEST(SSiDegenCvTan1, SurfacesThatBendAlikeOrApartEverywhereGiveNone) {
  SrfHold sph{geomtest::Sphere(1.0)};
  const JsEvalSurf s = At(sph.s, 0.3, 0.5);
  // Reusing the sphere's point, derivatives and normal makes the two touch exactly, while PlaneAt
  // leaves out the sphere's bending. The sphere then curves away from the plane in every
  // direction, so no common direction exists. One plane against itself agrees in every direction,
  // which singles out none either.
  const JsEvalSurf tangent = PlaneAt(s.pnt, s.su, s.sv, s.norm);
  const JsEvalSurf plane = PlaneAt({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  struct Case {
    const char* name;
    const JsEvalSurf* a;
    const JsEvalSurf* b;
  };
  const Case cases[] = {{"sphere and its tangent plane", &s, &tangent}, {"one plane twice", &plane, &plane}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int n = -1;
    JsPoint dirs[4]{};
    ASSERT_EQ(SSiDegenCvTan1(c.a, c.b, 1e-9, &n, dirs), 0);
    EXPECT_EQ(n, 0);
  }
  // With first derivatives only there is no bending to compare, so the call is refused, unlike the
  // n = 0 answers above, which are successes.
  JsEvalSurf first = plane;
  first.nder = 1;
  int n = -1;
  JsPoint dirs[4]{};
  EXPECT_EQ(SSiDegenCvTan1(&first, &plane, 1e-9, &n, dirs), 1);
  EXPECT_EQ(SSiDegenCvTan1(&plane, &plane, 1e-9, nullptr, dirs), 1);
}

TEST(JkDistPntCurv, TheNearestPointOfAParameterCurve) {
  const double a[2] = {0, 0}, b[2] = {4, 0};
  JsNurbCurv* raw = nullptr;
  ASSERT_EQ(MakeLine(a, b, 2, &raw), 0);
  CrvHold line{raw};
  // The foot of (1, 2) on the line from (0, 0) to (4, 0) is (1, 0), a quarter of the way along,
  // hence t = 0.25.
  const JsPoint p{1, 2, 0};
  double t = -1;
  JsPoint q{9, 9, 9};
  ASSERT_EQ(JkDistPntCurv(&p, line.c, &t, &q), 0);
  EXPECT_NEAR(t, 0.25, 1e-12);
  EXPECT_NEAR(q.x, 1.0, 1e-12);
  EXPECT_NEAR(q.y, 0.0, 1e-12);
  EXPECT_EQ(JkDistPntCurv(&p, nullptr, &t, &q), 1);
}

TEST(CvCvMaxDist, TheLargestGapBetweenTwoCurves) {
  const double a0[3] = {0, 0, 0}, a1[3] = {1, 0, 0}, b0[3] = {0, 0.5, 0}, b1[3] = {1, 1.5, 0};
  JsNurbCurv *ra = nullptr, *rb = nullptr;
  ASSERT_EQ(MakeLine(a0, a1, 3, &ra), 0);
  ASSERT_EQ(MakeLine(b0, b1, 3, &rb), 0);
  CrvHold ca{ra}, cb{rb};
  JsGeomEnt ea{}, eb{};
  ea.kind = eb.kind = JK_ENT_CURVE;
  ea.crv = ca.c;
  eb.crv = cb.c;
  ea.id = ea.id2 = eb.id = eb.id2 = -1;
  double d = -1;
  // The farthest sample of the lower line is its end (1, 0), whose foot on
  // the upper line (slope 1) is at distance 1.5 / sqrt(2).
  ASSERT_EQ(CvCvMaxDist(&ea, &eb, 11, &d), 0);
  // The order of the entities matters to this value. Measured from the upper line instead, its end
  // (1, 1.5) lies 1.5 from the lower line, more than the 1.06 expected here.
  EXPECT_NEAR(d, 1.5 / std::sqrt(2.0), 1e-9);
  EXPECT_EQ(CvCvMaxDist(&ea, &eb, 11, nullptr), 1);
}
