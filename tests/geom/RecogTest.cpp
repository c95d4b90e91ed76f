// Comparison, recognition and classification.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "geom/GeomProject.h"
#include "geom/GeomNames.h"
#include "geom/GeomRecog.h"

using namespace hardtest;

namespace {

// The graph of a cubic polynomial (x runs linearly): no line, arc or conic.
const double kCubic[8] = {0, 0, 1, 2, 2, -1, 3, 1};

}  // namespace

// The same shapes are given in space and in the plane. The recognised kind tells them apart: a
// planar curve gets the code one below that of its spatial form.
TEST(GeomRecog, JkNrb2CrvPrimRecognisesLinesArcsAndCircles) {
  JsCrvPrim pr;
  JsNurbCurv* l3 = Line(P(1, 2, 3), P(4, 6, 3));
  ASSERT_EQ(JkNrb2CrvPrim(l3, &pr), 0);
  EXPECT_EQ(pr.kind, JK_CPRIM_LINE);
  EXPECT_LT(Dist(pr.p1, P(4, 6, 3)), 1e-12);
  JsNurbCurv* l2 = Line(P(1, 2), P(4, 6), 2);
  ASSERT_EQ(JkNrb2CrvPrim(l2, &pr), 0);
  EXPECT_EQ(pr.kind, JK_CPRIM_LINE - 1);
  JsCircle3Form cd = geomtest::CircleForm(P(1, 2, 3), P(0, 0, 1), 1.5);
  JsNurbCurv* c3 = nullptr;
  ASSERT_EQ(JkNrbMkCrv(20, 3, &cd, 0.0, &c3), 0);
  ASSERT_EQ(JkNrb2CrvPrim(c3, &pr), 0);
  EXPECT_EQ(pr.kind, JK_CPRIM_CIRCLE);
  EXPECT_NEAR(pr.radius, 1.5, 1e-12);
  EXPECT_LT(Dist(pr.centre, P(1, 2, 3)), 1e-12);
  JsNurbCurv* a2 = Arc2(1, 1, 2, 0.5, 2.0);
  ASSERT_EQ(JkNrb2CrvPrim(a2, &pr), 0);
  EXPECT_EQ(pr.kind, JK_CPRIM_ARC - 1);
  // The arc was built from angle 0.5 to 2.0, so its sweep is 1.5. Only the difference is compared,
  // which leaves the recogniser free to measure the angles from another start.
  EXPECT_NEAR(pr.a1 - pr.a0, 1.5, 1e-9);
  EXPECT_NEAR(pr.radius, 2.0, 1e-12);
  JsNurbCurv* free2 = Cubic2(kCubic);
  // Status 2 means that the curve is none of the known forms. The record is not read after it.
  EXPECT_EQ(JkNrb2CrvPrim(free2, &pr), 2);
  for (auto* c : {l3, l2, c3, a2, free2}) JkCrvFree(c);
}

TEST(GeomRecog, CurveTestsAnswerYesOrNo) {
  JsNurbCurv* l3 = Line(P(0, 0, 0), P(1, 1, 1));
  JsNurbCurv* a2 = Arc2(0, 0, 3, 0, 1);
  JsNurbCurv* cub = Cubic2(kCubic);
  EXPECT_EQ(JkCrvIsLine3(1e-9, l3), 1);
  // The argument order differs between these tests: JkCrvIsLine2 takes the curve first, the others
  // here take the tolerance first.
  EXPECT_EQ(JkCrvIsLine2(a2, 1e-9), 0);
  JsPoint c;
  double r;
  EXPECT_EQ(JkCrvIsArc2(1e-9, a2, &c, 0, &r), 1);
  EXPECT_NEAR(r, 3.0, 1e-12);
  EXPECT_EQ(JkCrvIsArc2(1e-9, cub, &c, 0, &r), 0);
  // A circular arc counts as a conic, so a caller that needs to tell them apart has to ask for the
  // arc first.
  EXPECT_EQ(JkCrvIsConic2(1e-9, a2), 1);
  EXPECT_EQ(JkCrvIsConic2(1e-9, cub), 0);
  for (auto* x : {l3, a2, cub}) JkCrvFree(x);
}

TEST(GeomRecog, SurfacesAreRecognisedAndMeasured) {
  JsNurbSurf* cyl = Cylinder(P(1, 1, 0), P(0, 0, 1), 2.0, 0, 4);
  JsNurbSurf* sph = Sphere(P(0, 0, 0), 1.5);
  JsNurbSurf* tor = Torus(3.0, 0.5);
  JsNurbSurf* pl = Plane(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), 3, 2);
  EXPECT_EQ(JkSrfIsCyl(cyl, 1e-9), 1);
  EXPECT_EQ(JkSrfIsCyl(sph, 1e-9), 0);
  // JkSrfTypeChk asks whether the surface really has the form its recorded kind claims, so the
  // kinds are set by hand before it is called.
  cyl->kind = 4;
  sph->kind = 1;
  tor->kind = 22;
  pl->kind = 0;
  EXPECT_EQ(JkSrfTypeChk(1e-9, cyl), 1);
  EXPECT_EQ(JkSrfTypeChk(1e-9, sph), 1);
  EXPECT_EQ(JkSrfTypeChk(1e-9, tor), 1);
  EXPECT_EQ(JkSrfTypeChk(1e-9, pl), 1);
  cyl->kind = 1;  // recorded as a sphere: not true
  EXPECT_EQ(JkSrfTypeChk(1e-9, cyl), 0);
  double r = 0;
  JsPoint a0, a1;
  int cd = 0;
  // The cylinder is still recorded as a sphere at this point, and yet it is measured. CylinderGeom
  // thus goes by the shape and not by the recorded kind.
  ASSERT_EQ(CylinderGeom(cyl, 1, &r, &a0, &a1, &cd), 0);
  EXPECT_NEAR(r, 2.0, 1e-9);
  EXPECT_NEAR(std::hypot(a0.x - 1, a0.y - 1), 0.0, 1e-9);
  EXPECT_NEAR(std::fabs(a1.z - a0.z), 4.0, 1e-9);
  // Status 2 is the answer for a surface of another form. JkSrfAxis for a plane and JkNrb2Plane
  // for a cylinder give the same status below.
  EXPECT_EQ(CylinderGeom(sph, 1, &r, &a0, &a1, &cd), 2);
  double R, rr;
  JsPoint c, ax;
  ASSERT_EQ(TorusGeom(tor, &R, &rr, &c, &ax), 0);
  EXPECT_NEAR(R, 3.0, 1e-9);
  EXPECT_NEAR(rr, 0.5, 1e-9);
  EXPECT_NEAR(std::fabs(ax.z), 1.0, 1e-9);
  ASSERT_EQ(JkSrfAxis(cyl, &a0, &a1), 0);
  EXPECT_NEAR(std::hypot(a0.x - 1, a0.y - 1), 0.0, 1e-9);
  EXPECT_EQ(JkSrfAxis(pl, &a0, &a1), 2);
  JsPlaneDef pd;
  ASSERT_EQ(JkNrb2Plane(pl, &pd), 0);
  EXPECT_NEAR(pd.width, 3.0, 1e-12);
  EXPECT_NEAR(pd.height, 2.0, 1e-12);
  EXPECT_EQ(JkNrb2Plane(cyl, &pd), 2);
  for (auto* s : {cyl, sph, tor, pl}) JkSrfFree(s);
}

// The status form of the kind test: the answer beside a status, a record
// that is no valid surface a plain "no", a null output refused.
TEST(GeomRecog, TheKindTestWithAStatusTellsNoMatchFromNoAnswer) {
  JsNurbSurf* cyl = Cylinder(P(1, 1, 0), P(0, 0, 1), 2.0, 0, 4);
  ASSERT_NE(cyl, nullptr);
  struct Case {
    int kind;
    int holds;
  };
  // Codes 4 and 30 both stand for a cylinder and are confirmed. The other three are refused with
  // status 0, since a "no" is a proper answer and not a failure.
  for (const Case& c : {Case{4, 1}, Case{30, 1}, Case{1, 0}, Case{0, 0}, Case{13, 0}}) {
    cyl->kind = c.kind;
    // The value -1 is neither answer, so a call that returns 0 without writing the output is
    // noticed.
    int holds = -1;
    EXPECT_EQ(JkSrfTypeChkSt(1e-9, cyl, &holds), 0) << c.kind;
    EXPECT_EQ(holds, c.holds) << c.kind;
    EXPECT_EQ(JkSrfTypeChk(1e-9, cyl), c.holds) << c.kind;
  }
  JsNurbSurf bad{};
  bad.kind = 0;
  int holds = -1;
  EXPECT_EQ(JkSrfTypeChkSt(1e-9, &bad, &holds), 0);
  EXPECT_EQ(holds, 0);
  EXPECT_EQ(JkSrfTypeChkSt(1e-9, cyl, nullptr), 1);
  JkSrfFree(cyl);
}

TEST(GeomRecog, ComparisonsFindSameCurvesAndTheirSense) {
  JsNurbCurv* a = Cubic2(kCubic);
  JsNurbCurv* b = JkCrvCpy(a);
  // The copy is reversed in place, which leaves the shape equal and the sense opposite. JkCrvSame
  // must still call the two the same, while JkGeomSameGap must report the sense as -1.
  ASSERT_EQ(JkCrvRvrsDir(b), 0);
  // This line joins (0, 0) to (3, 1), the first and last pairs of kCubic. A comparison that looked
  // only at the ends would take it for the same curve.
  JsNurbCurv* far = Line(P(0, 0), P(3, 1), 2);
  int same = 0;
  double dev = 1;
  ASSERT_EQ(JkCrvSame(a, nullptr, b, nullptr, 3, 1e-9, 0, &same, &dev), 0);
  EXPECT_EQ(same, 1);
  EXPECT_LT(dev, 1e-9);
  ASSERT_EQ(JkCrvSame(a, nullptr, far, nullptr, 3, 1e-9, 0, &same, &dev), 0);
  EXPECT_EQ(same, 0);
  JsGeomEnt ea = CurveEnt(a), eb = CurveEnt(b), ef = CurveEnt(far);
  int sense = 0;
  double gap;
  ASSERT_EQ(JkGeomSameGap(&ea, &eb, 1e-9, &sense, &gap), 0);
  EXPECT_EQ(sense, -1);
  ASSERT_EQ(JkGeomSameGap(&ea, &ea, 1e-9, &sense, &gap), 0);
  EXPECT_EQ(sense, 1);
  ASSERT_EQ(JkGeomSameGap(&ea, &ef, 1e-9, &sense, &gap), 0);
  EXPECT_EQ(sense, 0);
  double lo, hi;
  ASSERT_EQ(CvCvMxMnDist(&ea, &eb, 16, 0, 0, &lo, &hi), 0);
  // The largest distance is near zero although the curves run in opposite directions, so the
  // distance is taken to the nearest place and not at equal parameters.
  EXPECT_LT(hi, 1e-9);
  for (auto* c : {a, b, far}) JkCrvFree(c);
}

TEST(GeomRecog, CurvesOnSurfacesSeamsAndPoles) {
  JsNurbSurf* cyl = Cylinder(P(0, 0, 0), P(0, 0, 1), 1.0, 0, 3);
  // A uv line along the high u bound, and its 3D image.
  double u1 = cyl->uk.t1, u0 = cyl->uk.t0, v0 = cyl->vk.t0, v1 = cyl->vk.t1;
  JsNurbCurv* seamHi = Line(P(u1, v0), P(u1, v1), 2);
  JsNurbCurv* seamLo = Line(P(u0, v0), P(u0, v1), 2);
  JsNurbCurv* vHi = Line(P(u0, v1), P(u1, v1), 2);
  JsNurbCurv* vLo = Line(P(u0, v0), P(u1, v0), 2);
  // The cylinder closes round its axis, which is its v direction: its two v
  // bounds are the seam, its u bounds (the ends of the axis) are not.
  EXPECT_EQ(UvCvIsOnSeam(seamHi, cyl, 1e-9, 1e-9), 0);
  EXPECT_EQ(UvCvIsOnSeam(seamLo, cyl, 1e-9, 1e-9), 0);
  // The size 2 stands for the v direction and the sign for the bound: positive at the high end,
  // negative at the low end. A curve on no seam gives 0.
  EXPECT_EQ(UvCvIsOnSeam(vHi, cyl, 1e-9, 1e-9), 2);
  EXPECT_EQ(UvCvIsOnSeam(vLo, cyl, 1e-9, 1e-9), -2);
  JsNurbCurv* img = nullptr;
  ASSERT_EQ(JkCrvUVtoNrb(cyl, seamHi, 1e-9, &img), 0);
  int on = 0;
  ASSERT_EQ(ChkCrvOnSurf(img, cyl, 1e-7, &on), 0);
  EXPECT_EQ(on, 1);
  int same = 0;
  ASSERT_EQ(JkCrvOrientSameNoTol(seamHi, cyl, img, &same), 0);
  EXPECT_EQ(same, 1);
  // Reversing the image changes only its direction, so the answer must turn from 1 to 0. The calls
  // before this line need the unreversed curve.
  ASSERT_EQ(JkCrvRvrsDir(img), 0);
  ASSERT_EQ(JkCrvOrientSame(seamHi, cyl, img, 1e-7, &same), 0);
  EXPECT_EQ(same, 0);
  // This line is parallel to the axis at distance 7.07, about 6 away from the wall of radius 1.
  JsNurbCurv* off = Line(P(5, 5, 0), P(5, 5, 3));
  ASSERT_EQ(ChkCrvOnSurf(off, cyl, 1e-7, &on), 0);
  EXPECT_EQ(on, 0);
  JsNurbSurf* sph = Sphere(P(0, 0, 0), 1.0);
  JsPoint2 pole{sph->uk.t0, sph->vk.t0}, mid{0.5 * (sph->uk.t0 + sph->uk.t1), 0.5 * (sph->vk.t0 + sph->vk.t1)};
  EXPECT_EQ(JkSrfChkPole(sph, &pole, 1e-9), 1);
  EXPECT_EQ(JkSrfChkPole(sph, &mid, 1e-9), 0);
  JsPoint south{0, 0, -1}, equator{1, 0, 0};
  // JkSrfChkPole takes a parameter point, while this test takes a point in space. The sphere's
  // poles are on the z axis.
  EXPECT_EQ(JkSrfChkPntNearPole(sph, &south, 1e-6), 1);
  EXPECT_EQ(JkSrfChkPntNearPole(sph, &equator, 1e-6), 0);
  for (auto* c : {seamHi, seamLo, vHi, vLo, img, off}) JkCrvFree(c);
  JkSrfFree(cyl);
  JkSrfFree(sph);
}

TEST(GeomRecog, InstanceCurvesAndCoplanarity) {
  // The rows are the sides of the unit square, each starting where the one before ends. They get
  // the codes 11 to 14: bottom, right, top, left.
  const double sq[4][4] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}};
  for (int k = 0; k < 4; ++k) {
    JsNurbCurv* c = Line(P(sq[k][0], sq[k][1]), P(sq[k][2], sq[k][3]), 2);
    int kind = 0;
    EXPECT_EQ(JkCv2DCkInst(c, &kind), 1);
    EXPECT_EQ(kind, 11 + k);
    JkCrvFree(c);
  }
  // This line covers the bottom side but is twice as long, so lying along a side is not enough to
  // match.
  JsNurbCurv* other = Line(P(0, 0), P(2, 0), 2);
  int kind = 0;
  EXPECT_EQ(JkCv2DCkInst(other, &kind), 0);
  JkCrvFree(other);
  JsNurbCurv* a = Line(P(0, 0, 0), P(1, 0, 0));
  JsNurbCurv* b = Line(P(0, 1, 0), P(1, 2, 0));
  JsNurbCurv* c = Line(P(0, 1, 1), P(1, 1, 1));
  JsNurbCurv* d = Line(P(2, 0, 0), P(3, 0, 0));
  int code = 0;
  ASSERT_EQ(JkCkCvsCoPln(1e-9, a, b, &code), 0);
  // Lines a and b share the plane z = 0 and are not parallel, which gives 2. Next, b and c are
  // skew and give 4. Last, a and d lie on one line with a gap between them and give 1.
  EXPECT_EQ(code, 2);
  ASSERT_EQ(JkCkCvsCoPln(1e-9, b, c, &code), 0);
  EXPECT_EQ(code, 4);
  ASSERT_EQ(JkCkCvsCoPln(1e-9, a, d, &code), 0);
  EXPECT_EQ(code, 1);
  for (auto* x : {a, b, c, d}) JkCrvFree(x);
}

TEST(GeomRecog, ConeGeomGivesTheRadiiAtBothEnds) {
  // Turning the line from (1, 0, 0) to (2, 0, 2) about the z axis gives a cut cone with radius 1
  // at z = 0 and 2 at z = 2. The checks use the smaller and larger radius, so either end may be
  // reported first.
  JsNurbSurf* cone = Revolve(Line(P(1, 0, 0), P(2, 0, 2)), P(0, 0, 0), P(0, 0, 1));
  ASSERT_NE(cone, nullptr);
  double r1 = 0, r2 = 0;
  JsPoint a0, a1;
  int cd = 0;
  ASSERT_EQ(ConeGeom(cone, 0, &r1, &r2, &a0, &a1, &cd), 0);
  EXPECT_NEAR(std::min(r1, r2), 1.0, 1e-9);
  EXPECT_NEAR(std::max(r1, r2), 2.0, 1e-9);
  EXPECT_NEAR(std::fabs(a1.z - a0.z), 2.0, 1e-9);
  cone->kind = 2;
  EXPECT_EQ(JkSrfTypeChk(1e-9, cone), 1);
  JkSrfFree(cone);
}

// The recorded kind of each analytic surface is confirmed by JkSrfTypeChk
// under the kind code that names that form, and refused under the codes of
// the other forms; JkSurfMethodStr words the same codes.
TEST(GeomRecog, JkSrfTypeChkReadsTheSurfaceKindCodesOfTheRecords) {
  JsNurbSurf* sph = Sphere(P(0, 0, 0), 1.5);
  JsNurbSurf* cone = Revolve(Line(P(1, 0, 0), P(2, 0, 2)), P(0, 0, 0), P(0, 0, 1));
  JsNurbSurf* cyl = Cylinder(P(1, 1, 0), P(0, 0, 1), 2.0, 0, 4);
  ASSERT_NE(sph, nullptr);
  ASSERT_NE(cone, nullptr);
  ASSERT_NE(cyl, nullptr);
  struct Case {
    JsNurbSurf* s;
    std::vector<int> own;    // codes under which the form is confirmed
    std::vector<int> other;  // codes of other forms
    const char* word;
  };
  const Case cases[] = {
      {sph, {JK_SRF_SPHERE}, {JK_SRF_CONE, JK_SRF_CYLINDER, JK_SRF_CYLINDER_29, JK_SRF_CYLINDER_30}, "sphere"},
      {cone, {JK_SRF_CONE, JK_SRF_CONE_31}, {JK_SRF_SPHERE, JK_SRF_CYLINDER, JK_SRF_CYLINDER_29}, "cone"},
      {cyl,
       {JK_SRF_CYLINDER, JK_SRF_CYLINDER_29, JK_SRF_CYLINDER_30},
       {JK_SRF_SPHERE, JK_SRF_CONE, JK_SRF_CONE_31},
       "cylinder"},
  };
  EXPECT_EQ(JK_SRF_SPHERE, 1);
  EXPECT_EQ(JK_SRF_CONE, 2);
  for (const Case& c : cases) {
    for (int k : c.own) {
      // The surface itself is changed, so the kind set last stays on it. Each check therefore sets
      // the kind it needs just before asking.
      c.s->kind = k;
      EXPECT_EQ(JkSrfTypeChk(1e-9, c.s), 1) << c.word << " as kind " << k;
      EXPECT_STREQ(JkSurfMethodStr(k), c.word) << k;
    }
    for (int k : c.other) {
      c.s->kind = k;
      EXPECT_EQ(JkSrfTypeChk(1e-9, c.s), 0) << c.word << " as kind " << k;
    }
  }
  // The free-form kind claims no form.
  sph->kind = JK_SRF_FREE;
  EXPECT_EQ(JkSrfTypeChk(1e-9, sph), 0);
  EXPECT_STREQ(JkSurfMethodStr(JK_SRF_FREE), "free form");
  for (JsNurbSurf* s : {sph, cone, cyl}) JkSrfFree(s);
}
