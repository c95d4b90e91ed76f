// The taper-cylinder check: analytic cones and cylinders, the numeric test of
// sampled sections in either parameter, what it does not recognise and the
// bad arguments.
#include <gtest/gtest.h>

#include <cmath>

#include "TtBuild.h"
#include "core/JkMsg.h"
#include "edit/TaperCylCk.h"
#include "geom/GeomApi.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomPoint.h"
#include "geom/GeomRecog.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

constexpr double kTol = 1e-6;
constexpr double kNear = 1e-9;  // what the sampled values may differ from the geometry's own by

// A surface freed at the end of the test.
struct Srf {
  JsNurbSurf* s = nullptr;
  explicit Srf(JsNurbSurf* p) : s(p) {}
  ~Srf() { JkSrfFree(&s); }
  Srf(const Srf&) = delete;
  Srf& operator=(const Srf&) = delete;
};

// The line from a to b turned once about the z axis: u runs along the line,
// v round.
JsNurbSurf* Revolved(JsPoint a, JsPoint b) {
  JsNurbCurv* profile = MakeLine3(a, b);
  JsRevDef def{{0, 0, 0}, {0, 0, 1}, profile, 0.0, 2 * 3.14159265358979323846};
  JsNurbSurf* srf = nullptr;
  EXPECT_EQ(JkNrbMkSrf(6, &def, &srf), 0);
  JkCrvFree(&profile);
  return srf;
}

// Everything the check writes.
struct Out {
  int kind = -1;
  int dir = -1;
  double pnt[3] = {-1, -1, -1};
  double vec[3] = {-1, -1, -1};
  double radius = -1, angle = -1, radius1 = -1;
  int Run(double tol, const JsNurbSurf* s) {
    return JkTaperCylCk(tol, s, &kind, &dir, pnt, vec, &radius, &angle, &radius1);
  }
  void ExpectCleared() const {
    EXPECT_EQ(kind, kJkTaperCylNone);
    EXPECT_EQ(dir, 0);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(pnt[k], 0.0);
      EXPECT_EQ(vec[k], 0.0);
    }
    EXPECT_EQ(radius, 0.0);
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(radius1, 0.0);
  }
};

// The surface (freed here) under the type code: status 0, nothing
// recognised, every output cleared.
void ExpectNotRecognised(JsNurbSurf* made, int code) {
  Srf srf(made);
  ASSERT_NE(srf.s, nullptr);
  srf.s->kind = code;
  Out o;
  EXPECT_EQ(o.Run(kTol, srf.s), 0);
  o.ExpectCleared();
}

// The type codes that are never recognised, even on a true cylinder.
TEST(TaperCylCk, TypeCodesThatAreNotRecognised) {
  for (int code : {0, 1, 12, 17, 18, 22, 25}) {
    SCOPED_TRACE(code);
    ExpectNotRecognised(MakeCylSrf(2.0, 3.0), code);
  }
}

// An analytic cylinder under each of its codes: kind 1, its radius, its
// axis over the surface's extent, no angle.
TEST(TaperCylCk, AnalyticCylinderByItsCodes) {
  for (int code : {4, 29, 30}) {
    SCOPED_TRACE(code);
    Srf cyl(MakeCylSrf(2.0, 3.0));
    ASSERT_NE(cyl.s, nullptr);
    cyl.s->kind = code;
    double r = 0;
    JsPoint a0{}, a1{};
    int cd = 0;
    ASSERT_EQ(CylinderGeom(cyl.s, 0, &r, &a0, &a1, &cd), 0);
    Out o;
    ASSERT_EQ(o.Run(kTol, cyl.s), 0);
    EXPECT_EQ(o.kind, kJkTaperCylPlain);
    EXPECT_EQ(o.dir, cd);
    EXPECT_NEAR(o.radius, 2.0, kNear);
    EXPECT_NEAR(o.radius1, 2.0, kNear);
    EXPECT_EQ(o.angle, 0.0);
    EXPECT_EQ(o.pnt[0], a0.x);
    EXPECT_EQ(o.pnt[1], a0.y);
    EXPECT_EQ(o.pnt[2], a0.z);
    EXPECT_EQ(o.vec[0], a1.x - a0.x);
    EXPECT_EQ(o.vec[1], a1.y - a0.y);
    EXPECT_EQ(o.vec[2], a1.z - a0.z);
    EXPECT_NEAR(std::fabs(o.vec[2]), 3.0, kNear);
  }
}

// A cone under codes 2 and 31 whose radii differ by more than the
// tolerance: kind 2, the mean radius, the first radius and the angle
// atan2(|r2 - r1|, axis length).
TEST(TaperCylCk, AnalyticConeIsTapered) {
  for (int code : {2, 31}) {
    SCOPED_TRACE(code);
    Srf cone(MakeRuledRound(1.0, 2.0, 2.0));
    ASSERT_NE(cone.s, nullptr);
    cone.s->kind = code;
    double r1 = 0, r2 = 0;
    JsPoint a0{}, a1{};
    int cd = 0;
    ASSERT_EQ(ConeGeom(cone.s, 0, &r1, &r2, &a0, &a1, &cd), 0);
    Out o;
    ASSERT_EQ(o.Run(kTol, cone.s), 0);
    EXPECT_EQ(o.kind, kJkTaperCylTapered);
    EXPECT_EQ(o.dir, cd);
    EXPECT_EQ(o.radius, 0.5 * (r1 + r2));
    EXPECT_NEAR(o.radius, 1.5, kNear);
    EXPECT_EQ(o.radius1, r1);
    EXPECT_EQ(o.angle, std::atan2(std::fabs(r2 - r1), JkPt3Dist2Pnt(&a0, &a1)));
    EXPECT_NEAR(o.angle, std::atan2(1.0, 2.0), kNear);
  }
}

// Radii within the tolerance of each other make a cone code a cylinder.
TEST(TaperCylCk, ConeCodeWithinTheToleranceIsACylinder) {
  Srf cone(MakeRuledRound(1.0, 1.0 + 1e-7, 2.0));
  ASSERT_NE(cone.s, nullptr);
  cone.s->kind = 2;
  Out o;
  ASSERT_EQ(o.Run(kTol, cone.s), 0);
  EXPECT_EQ(o.kind, kJkTaperCylPlain);
  EXPECT_EQ(o.angle, 0.0);
}

// A surface whose code says cone or cylinder but is neither: the geometry
// layer's status, kind 0.
TEST(TaperCylCk, FailingConeOrCylinderGeomIsPassedOn) {
  for (int code : {2, 4}) {
    SCOPED_TRACE(code);
    Srf plane(MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1));
    ASSERT_NE(plane.s, nullptr);
    plane.s->kind = code;
    Out o;
    EXPECT_EQ(o.Run(kTol, plane.s), JK_GEOM_NOT_FOUND);
    o.ExpectCleared();
  }
}

// The numeric test on a cylinder of radius 2 and height 4, curving along its
// first parameter (curved direction 2, sections at v = 1/4 and 3/4) or its
// second (direction 1, sections at u = 1/4 and 3/4 of the line turned):
// kind 1, no angle, the axis from z = 1 to z = 3.
TEST(TaperCylCk, NumericCylinderInEitherParameter) {
  struct Case {
    const char* what;
    JsNurbSurf* (*make)();
    int dir;
  };
  const Case cases[] = {{"along u", [] { return MakeCylSrf(2.0, 4.0); }, 2},
                        {"along v",
                         [] {
                           return Revolved({2, 0, 0}, {2, 0, 4});
                         },
                         1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Srf cyl(c.make());
    ASSERT_NE(cyl.s, nullptr);
    cyl.s->kind = JK_SRF_FREE;
    Out o;
    ASSERT_EQ(o.Run(kTol, cyl.s), 0);
    EXPECT_EQ(o.kind, kJkTaperCylPlain);
    EXPECT_EQ(o.dir, c.dir);
    EXPECT_NEAR(o.radius, 2.0, kNear);
    EXPECT_NEAR(o.radius1, 2.0, kNear);
    EXPECT_EQ(o.angle, 0.0);
    const double pnt[3] = {0, 0, 1.0}, vec[3] = {0, 0, 2.0};
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(o.pnt[k], pnt[k], kNear);
      EXPECT_NEAR(o.vec[k], vec[k], kNear);
    }
  }
}

// A sampled cone: the radius of each section is that of the normal section
// across the line, r / cos(a) with a the half angle, whose centre lies on the
// axis r tan(a) above the section's plane. Radius 1 + z/2 over z in [0, 2]:
// cos(a) = 2/sqrt(5), the sections at z = 1/2 and 3/2.
TEST(TaperCylCk, NumericConeIsTapered) {
  Srf cone(MakeRuledRound(1.0, 2.0, 2.0));
  ASSERT_NE(cone.s, nullptr);
  cone.s->kind = JK_SRF_FREE;
  Out o;
  ASSERT_EQ(o.Run(kTol, cone.s), 0);
  EXPECT_EQ(o.kind, kJkTaperCylTapered);
  EXPECT_EQ(o.dir, 2);
  const double sec = std::sqrt(5.0) / 2.0;  // 1 / cos(a)
  const double r1 = 1.25 * sec, r2 = 1.75 * sec;
  EXPECT_NEAR(o.radius1, r1, kNear);
  EXPECT_NEAR(o.radius, 0.5 * (r1 + r2), kNear);
  const double z1 = 0.5 + 1.25 * 0.5, z2 = 1.5 + 1.75 * 0.5;
  const double pnt[3] = {0, 0, z1}, vec[3] = {0, 0, z2 - z1};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(o.pnt[k], pnt[k], kNear);
    EXPECT_NEAR(o.vec[k], vec[k], kNear);
  }
  EXPECT_NEAR(o.angle, std::atan2(r2 - r1, z2 - z1), kNear);
}

// A section whose radius of curvature is not the same at its two samples:
// the control point a quarter round pushed out on both circles.
TEST(TaperCylCk, NumericSectionOfTwoRadiiIsNotRecognised) {
  JsNurbSurf* s = MakeCylSrf(2.0, 4.0);
  ASSERT_NE(s, nullptr);
  const int nu = s->uk.nknots - s->uk.degree - 1;
  const int nv = s->vk.nknots - s->vk.degree - 1;
  int moved = 0;
  for (int j = 0; j < nv; ++j) {
    for (int i = 0; i < nu; ++i) {
      double* q = s->cps + static_cast<long>(j * nu + i) * s->stride;
      const double w = s->rational ? q[s->stride - 1] : 1.0;
      if (std::fabs(q[0] / w) < 1e-9 && q[1] / w > 1.0) {
        q[1] *= 1.2;
        ++moved;
      }
    }
  }
  ASSERT_EQ(moved, 2);
  ASSERT_EQ(JkBndBoxMk(s->rational ? -s->stride : 3, s->ncp, s->cps, s->box), 0);
  ExpectNotRecognised(s, JK_SRF_FREE);
}

// A surface bent along neither parameter has no radius: not recognised
// rather than a radius of 1/0.
TEST(TaperCylCk, NumericPlaneHasNoRadius) {
  ExpectNotRecognised(MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 3, 0, 2), JK_SRF_FREE);
}

// Bent along both parameters (a band of a sphere of radius 2 under a free
// code): the lesser curvature, 1/2, is above 4 tol; not recognised.
TEST(TaperCylCk, NumericDoublyCurvedIsNotRecognised) {
  // The arc in the xz plane from 60 degrees below the equator to 60 above.
  const JsArc3Form f{
      {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}, 2.0, -1.0471975511965976, 1.0471975511965976};
  JsNurbCurv* arc = nullptr;
  ASSERT_EQ(JkNrbMkCrv(21, 3, &f, 0.0, &arc), 0);
  JsRevDef def{{0, 0, 0}, {0, 0, 1}, arc, 0.0, 2 * 3.14159265358979323846};
  JsNurbSurf* band = nullptr;
  ASSERT_EQ(JkNrbMkSrf(6, &def, &band), 0);
  JkCrvFree(&arc);
  ExpectNotRecognised(band, JK_SRF_FREE);
}

// Only the kind is required; the other outputs may be absent.
TEST(TaperCylCk, OnlyTheKindIsRequired) {
  Srf cone(MakeRuledRound(1.0, 2.0, 2.0));
  ASSERT_NE(cone.s, nullptr);
  cone.s->kind = 2;
  int kind = -1;
  EXPECT_EQ(JkTaperCylCk(kTol, cone.s, &kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(kind, kJkTaperCylTapered);
}

// A null surface or kind, a negative or not finite tolerance: 1, logged,
// the outputs cleared.
TEST(TaperCylCk, BadArguments) {
  Srf cyl(MakeCylSrf(2.0, 3.0));
  ASSERT_NE(cyl.s, nullptr);
  cyl.s->kind = 4;
  struct Case {
    const char* what;
    double tol;
    bool srf;
  };
  const Case cases[] = {{"no surface", kTol, false},
                        {"negative tolerance", -1.0, true},
                        {"tolerance not a number", std::nan(""), true},
                        {"infinite tolerance", INFINITY, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JkErrTestClear();
    Out o;
    EXPECT_EQ(o.Run(c.tol, c.srf ? cyl.s : nullptr), 1);
    o.ExpectCleared();
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 1);
  }
  JkErrTestClear();
  int dir = -1;
  EXPECT_EQ(JkTaperCylCk(kTol, cyl.s, nullptr, &dir, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(dir, 0);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 1);
  JkErrTestClear();
}

}  // namespace
