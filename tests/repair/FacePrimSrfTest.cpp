// The exact-surface builders of the face primitive fix: every sample of the
// free-form surface lies on the exact one, which has the form, the
// parametrisation and the control net the builders promise.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomPrimTest.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "repair/FacePrimSrf.h"
#include "HealFix.h"
#include "PrimShapes.h"
#include "table/TtShapes.h"

using tttest::FtrVersion;
using tttest::MakeLine3;
using tttest::MakeRevCylSrf;
using namespace primshapes;
using healfix::Crv;
using healfix::Srf;

namespace {

class FacePrimSrf : public ::testing::Test {
 protected:
  // The body's locals are destroyed before TearDown runs, so whatever a test allocates must be
  // released by the end of its body. One surface left over, even a builder's intermediate one,
  // fails the test here.
  void TearDown() override { EXPECT_EQ(JkMemTestLiveBlocks(), live); }
  // Taken while the fixture is constructed, before the test body runs, so blocks already alive at
  // that point are not counted against the test.
  const long live = JkMemTestLiveBlocks();
};

// The surface with u and v exchanged (the given one released).
JsNurbSurf* Swapped(JsNurbSurf* s) {
  JsNurbSurf* r = nullptr;
  EXPECT_EQ(JkSrfUvChange(s, 1, 0, 0, &r), 0);
  JkSrfFree(&s);
  return r;
}

JsPoint At(const JsNurbSurf* s, double u, double v) {
  JsEvalSurf e{};
  EXPECT_EQ(JkSrfEvalGeom(s, u, v, 0, &e), 0);
  return e.pnt;
}

// The largest distance of a 9 x 9 grid of samples of a from surface b.
double Gap(const JsNurbSurf* a, const JsNurbSurf* b) {
  double worst = 0.0;
  for (int j = 0; j <= 8; ++j)
    for (int i = 0; i <= 8; ++i) {
      // Both ends of each range are sampled. Over 0 to 2 pi, i = 0, 4 and 8 give 0, pi and 2 pi;
      // the product is already a double when it is divided, so 8 does no integer division.
      const JsPoint p = At(a, a->uk.t0 + (a->uk.t1 - a->uk.t0) * i / 8, a->vk.t0 + (a->vk.t1 - a->vk.t0) * j / 8);
      JsPoint2 uv{};
      JsPoint foot{};
      double d = 0;
      EXPECT_EQ(DistPntSrf(&p, b, 0, &uv, &foot, &d), 0);
      worst = std::max(worst, d);
    }
  // The measure is one-sided: a patch lying on a larger surface gives 0 although it does not cover
  // it. Callers that need the same extent have to measure both ways.
  return worst;
}

}  // namespace

TEST_F(FacePrimSrf, EveryBuilderGivesASurfaceThroughTheOldOne) {
  struct Case {
    const char* what;
    JsNurbSurf* (*make)();
    // A plain function pointer, so only lambdas without captures fit. They fix the middle argument
    // of JkFacePrimCylCone, 1 for the cylinder and 0 for the cone, to give it the signature of the
    // sphere and torus builders.
    int (*build)(JsNurbSurf*, JsNurbSurf**);
    int kind;
  };
  const Case cases[] = {
      {"cylinder", [] { return MakeRevCylSrf(1.5, 2.0); },
       [](JsNurbSurf* o, JsNurbSurf** n) { return JkFacePrimCylCone(o, 1, n); }, JK_SRF_CYLINDER},
      {"cone with its apex",
       [] {
         // The profile starts on the axis, so one end of the surface shrinks to a point; the other
         // is a circle of radius 1 at z = 2.
         return Revolve(MakeLine3({0, 0, 0}, {1, 0, 2}), 2.0 * M_PI);
       },
       [](JsNurbSurf* o, JsNurbSurf** n) { return JkFacePrimCylCone(o, 0, n); }, JK_SRF_CONE},
      {"frustum",
       [] {
         return Revolve(MakeLine3({1, 0, 0}, {2, 0, 2}), 2.0 * M_PI);
       },
       [](JsNurbSurf* o, JsNurbSurf** n) { return JkFacePrimCylCone(o, 0, n); }, JK_SRF_CONE},
      {"sphere", [] { return Sphere(2.0, M_PI, 2.0 * M_PI); }, JkFacePrimSphere, JK_SRF_SPHERE},
      {"quarter sphere", [] { return Sphere(2.0, 0.5 * M_PI, 0.5 * M_PI); }, JkFacePrimSphere, JK_SRF_SPHERE},
      {"torus", [] { return Torus(3.0, 1.0); }, JkFacePrimTorus, JK_SRF_TORUS},
      {"sphere, u and v exchanged", [] { return Swapped(Sphere(2.0, M_PI, 2.0 * M_PI)); }, JkFacePrimSphere,
       JK_SRF_SPHERE},
      {"quarter sphere, u and v exchanged", [] { return Swapped(Sphere(2.0, 0.5 * M_PI, 0.5 * M_PI)); },
       JkFacePrimSphere, JK_SRF_SPHERE},
      {"torus, u and v exchanged", [] { return Swapped(Torus(3.0, 1.0)); }, JkFacePrimTorus, JK_SRF_TORUS},
      {"cylinder, u and v exchanged", [] { return Swapped(MakeRevCylSrf(1.5, 2.0)); },
       [](JsNurbSurf* o, JsNurbSurf** n) { return JkFacePrimCylCone(o, 1, n); }, JK_SRF_CYLINDER},
  };
  // A failed ASSERT leaves the whole test, not just this case, so the cases after it are not run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Srf old, made;
    old.s = c.make();
    ASSERT_NE(old.s, nullptr);
    Srf work;
    // The builder writes to the surface it is given: its kind word is expected to change below. It
    // works on a copy so that old stays as the reference for the gaps.
    work.s = JkSrfCpy(old.s);
    ASSERT_EQ(c.build(work.s, &made.s), 0);
    ASSERT_NE(made.s, nullptr);
    EXPECT_EQ(made.s->kind, c.kind);
    EXPECT_EQ(work.s->kind, c.kind);
    EXPECT_LT(Gap(old.s, made.s), 1e-9);
    EXPECT_LT(Gap(made.s, old.s), 1e-9);
  }
}

TEST_F(FacePrimSrf, ConeApexRowRepeatsTheApexWithTheCircleWeights) {
  Srf old, made;
  // The apex is at z = 1 rather than at the origin, so the weighted z below is not trivially zero.
  old.s = Revolve(MakeLine3({0, 0, 1}, {1, 0, 3}), 2.0 * M_PI);
  ASSERT_EQ(JkFacePrimCylCone(old.s, 0, &made.s), 0);
  // The circles run in v (u = ua the apex end, u = ub the circle): each
  // circle point follows its apex point.
  ASSERT_EQ(made.s->rational, 1);
  ASSERT_EQ(made.s->stride, 4);
  EXPECT_EQ(made.s->uk.degree, 1);
  // Two points in u at degree 1 need 2 + 1 + 1 = 4 knots.
  EXPECT_EQ(made.s->uk.nknots, 4);
  const int n = made.s->ncp / 2;
  EXPECT_EQ(made.s->vk.nknots - made.s->vk.degree - 1, n);
  EXPECT_EQ(made.s->vk.closed, 1);
  for (int k = 0; k < n; ++k) {
    // The net runs through u first, with four doubles to a point: x, y and z multiplied by the
    // weight, then the weight. For k = 3 the apex copy starts at 24 and its circle point at 28.
    const double* apex = made.s->cps + (2 * k) * 4;
    const double* circ = made.s->cps + (2 * k + 1) * 4;
    SCOPED_TRACE(k);
    // With equal weights in both rows the weight cancels along u, so each line from apex to circle
    // is run at even speed.
    EXPECT_EQ(apex[3], circ[3]);
    EXPECT_EQ(apex[0], 0.0);
    EXPECT_EQ(apex[1], 0.0);
    EXPECT_DOUBLE_EQ(apex[2], 1.0 * circ[3]);
    EXPECT_NEAR(circ[2] / circ[3], 3.0, 1e-12);
  }
}

TEST_F(FacePrimSrf, FrustumHasTwoFullCircleRows) {
  Srf old, made;
  old.s = Revolve(MakeLine3({1, 0, 0}, {2, 0, 2}), 2.0 * M_PI);
  ASSERT_EQ(JkFacePrimCylCone(old.s, 0, &made.s), 0);
  const int n = made.s->ncp / 2;
  for (int k = 0; k < n; ++k) {
    const double* a = made.s->cps + (2 * k) * 4;
    const double* b = made.s->cps + (2 * k + 1) * 4;
    SCOPED_TRACE(k);
    EXPECT_EQ(a[3], b[3]);
    EXPECT_NEAR(a[2] / a[3], 0.0, 1e-12);
    EXPECT_NEAR(b[2] / b[3], 2.0, 1e-12);
    // The end rows are the circles of radius 1 and 2 scaled alike.
    EXPECT_NEAR(2.0 * a[0], b[0], 1e-12);
    EXPECT_NEAR(2.0 * a[1], b[1], 1e-12);
  }
}

TEST_F(FacePrimSrf, TiltedPlanePatchKeepsItsRectangle) {
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  Srf old, made;
  old.s = tttest::MakePlane({1, 2, 3}, {c, s, 0}, {-s, c, 0}, 0, 2, 0, 1);
  // The input must not already record itself as a plane; the builder gets it as free-form.
  old.s->kind = JK_SRF_FREE;
  ASSERT_EQ(JkFacePrimPlane(old.s, &made.s), 0);
  EXPECT_LT(Gap(old.s, made.s), 1e-12);
  // The same corners, u along the old u.
  const double uv[4][2] = {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
  const double nu[2] = {made.s->uk.t0, made.s->uk.t1}, nv[2] = {made.s->vk.t0, made.s->vk.t1};
  for (int k = 0; k < 4; ++k) {
    // Bit 0 of k picks the u end and bit 1 the v end, matching the order of the uv table: k = 2
    // compares old (0, 1) with the low u and high v of the new surface.
    const JsPoint p = At(old.s, uv[k][0], uv[k][1]), q = At(made.s, nu[k & 1], nv[k >> 1]);
    SCOPED_TRACE(k);
    EXPECT_NEAR(p.x, q.x, 1e-12);
    EXPECT_NEAR(p.y, q.y, 1e-12);
    EXPECT_NEAR(p.z, q.z, 1e-12);
  }
  // Only the lengths of the ranges are fixed, 2 by 1 as in the old patch; where they start is left
  // open.
  EXPECT_NEAR(nu[1] - nu[0], 2.0, 1e-12);
  EXPECT_NEAR(nv[1] - nv[0], 1.0, 1e-12);
}

TEST_F(FacePrimSrf, ClosedTubeIsAFullCircleFromVersion2300) {
  // The tube's first and last points coincide: from 2300 that is a full
  // turn, whatever the rounding of the angle between them.
  FtrVersion v(2300);
  Srf old, made;
  old.s = Torus(3.0, 1.0);
  ASSERT_EQ(JkFacePrimTorus(old.s, &made.s), 0);
  // The gaps measure distance only and would not notice a missing closed flag, so both directions
  // are checked here.
  EXPECT_EQ(made.s->uk.closed, 1);
  EXPECT_EQ(made.s->vk.closed, 1);
  EXPECT_LT(Gap(old.s, made.s), 1e-9);
  EXPECT_LT(Gap(made.s, old.s), 1e-9);
}

TEST_F(FacePrimSrf, RefusesAShapeItCannotBuild) {
  struct Case {
    const char* what;
    JsNurbSurf* (*make)();
    int (*build)(JsNurbSurf*, JsNurbSurf**);
  };
  const Case cases[] = {
      {"a cylinder as a sphere", [] { return MakeRevCylSrf(1.0, 2.0); }, JkFacePrimSphere},
      {"a sphere as a cylinder", [] { return Sphere(2.0, M_PI, 2.0 * M_PI); },
       [](JsNurbSurf* o, JsNurbSurf** n) { return JkFacePrimCylCone(o, 1, n); }},
      {"a cylinder as a torus", [] { return MakeRevCylSrf(1.0, 2.0); }, JkFacePrimTorus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Srf old;
    old.s = c.make();
    JsNurbSurf* out = nullptr;
    // A refusal must both answer 1 and leave out null. Blocks allocated before the builder gave up
    // are caught by the live count in TearDown.
    EXPECT_EQ(c.build(old.s, &out), 1);
    EXPECT_EQ(out, nullptr);
  }
  JsNurbSurf* out = nullptr;
  // A null surface is an ordinary refusal for all four builders, answered with 1 like a wrong
  // shape.
  EXPECT_EQ(JkFacePrimPlane(nullptr, &out), 1);
  EXPECT_EQ(JkFacePrimCylCone(nullptr, 1, &out), 1);
  EXPECT_EQ(JkFacePrimSphere(nullptr, &out), 1);
  EXPECT_EQ(JkFacePrimTorus(nullptr, &out), 1);
  EXPECT_EQ(out, nullptr);
}
