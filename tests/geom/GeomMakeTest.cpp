// Construction: JkNrbMkCrv (lines, circles, arcs, iso curves), MakeLine,
// JkNrbPrim2Crv, JkNrbMkSrf, ExtractIsoCurve, JkIsoMk, JkIsoMkAtT,
// JkCv2CvMkRule, JkCv2CvMkPln.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomMake.h"

using namespace geomtest;

TEST(GeomMake, ArcsAndCirclesAreExact) {
  double arc2[5] = {3.0, 0.5, 2.5, 1.0, -1.0};  // r, a0, a1, cx, cy
  JsNurbCurv* a = nullptr;
  ASSERT_EQ(JkNrbMkCrv(23, 2, arc2, 0.0, &a), 0);
  EXPECT_EQ(a->stride, 3);
  EXPECT_EQ(a->kind, 23);
  JsPoint s{}, e{};
  JkCrvEvalEndPnt(a, 0, &s);
  JkCrvEvalEndPnt(a, 1, &e);
  EXPECT_NEAR(s.x, 1.0 + 3 * std::cos(0.5), 1e-14);
  EXPECT_NEAR(e.y, -1.0 + 3 * std::sin(2.5), 1e-14);
  for (int i = 0; i <= 100; ++i) {
    JsPoint p = Pt(a, 0.5 + 2.0 * i / 100);
    EXPECT_NEAR(std::hypot(p.x - 1.0, p.y + 1.0), 3.0, 1e-13);
    EXPECT_EQ(p.z, 0.0);
  }
  JkCrvFree(a);
  double circ2[3] = {0, 0, 1};
  ASSERT_EQ(JkNrbMkCrv(22, 2, circ2, 0.0, &a), 0);
  EXPECT_EQ(a->kv.closed, 1);
  JkCrvFree(a);
  JsCrvPrim prim{};
  prim.kind = JK_CPRIM_ARC;
  prim.dim = 3;
  prim.centre = {0, 0, 0};
  prim.normal = {0, 0, 1};
  prim.xdir = {0, 1, 0};
  prim.radius = 2;
  prim.a0 = 0;
  prim.a1 = kPi / 2;
  ASSERT_EQ(JkNrbPrim2Crv(&prim, &a), 0);
  JkCrvEvalEndPnt(a, 1, &e);
  EXPECT_NEAR(e.x, -2.0, 1e-14);  // y rotated a quarter about z
  JkCrvFree(a);
  // Zero radius and empty sweeps are refused.
  double bad[5] = {0.0, 0, 1, 0, 0};
  EXPECT_EQ(JkNrbMkCrv(23, 2, bad, 0.0, &a), 1);
  double empty[5] = {1.0, 1, 1, 0, 0};
  EXPECT_EQ(JkNrbMkCrv(23, 2, empty, 0.0, &a), 1);
  double pts[6] = {0, 0, 0, 3, 4, 0};  // two three-vectors, z ignored in 2D
  JsNurbCurv* l = JkNrbMkCrv(1, 2, pts, 1e-6);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->stride, 2);
  JkCrvFree(l);
  EXPECT_EQ(JkNrbMkCrv(99, 2, pts, 1e-6), nullptr);
  JsPoint p0{1, 1, 1};
  EXPECT_NE(MakeLine(&p0, &p0, 3, &a), 0);  // a line needs two points apart
  EXPECT_EQ(a, nullptr);
}

TEST(GeomMake, IsoCurvesLieOnTheSurface) {
  JsNurbSurf* s = Sphere(2.0);
  for (int dir = 0; dir < 2; ++dir) {
    double val = dir ? 1.1 : 2.3;
    JsNurbCurv* c = nullptr;
    ASSERT_EQ(ExtractIsoCurve(s, val, dir, &c), 0);
    for (int i = 0; i <= 50; ++i) {
      double t = c->kv.t0 + (c->kv.t1 - c->kv.t0) * i / 50;
      JsEvalSurf e{};
      JkSrfEvalGeom(s, dir ? val : t, dir ? t : val, 0, &e);
      EXPECT_LT(Dist(Pt(c, t), e.pnt), 1e-12);
    }
    JkCrvFree(c);
  }
  JsNurbCurv* arr = nullptr;
  int n = 0;
  ASSERT_EQ(JkIsoMk(1e-6, s, 0, 3, 4, 0, &n, &arr), 0);
  EXPECT_EQ(n, 7);
  for (int i = 0; i < n; ++i) JkCrvPurge(&arr[i]);
  JkMemFree(&arr);
  JsNurbCurv* two[2] = {nullptr, nullptr};
  ASSERT_EQ(JkIsoMkAtT(1e-6, s, 1, 1.0, 1, 2.0, &n, two), 0);
  EXPECT_EQ(n, 2);
  JkCrvFree(two[0]);
  JkCrvFree(two[1]);
  JsIsoDef def{s, 1, 0.7};
  JsNurbCurv* k10 = nullptr;
  ASSERT_EQ(JkNrbMkCrv(10, 3, &def, 0.0, &k10), 0);
  JkCrvFree(k10);
  JkSrfFree(s);
}

TEST(GeomMake, SurfacesOfRevolutionArePrimitivesExactly) {
  JsNurbSurf* cyl = Cylinder(1.5, 4.0);
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 20; ++j) {
      JsEvalSurf e{};
      ASSERT_EQ(JkSrfEvalGeom(cyl, i / 10.0, cyl->vk.t0 + (cyl->vk.t1 - cyl->vk.t0) * j / 20, 0, &e), 0);
      EXPECT_NEAR(std::hypot(e.pnt.x, e.pnt.y), 1.5, 1e-13);
      EXPECT_NEAR(e.pnt.z, 4.0 * i / 10.0, 1e-13);
    }
  JkSrfFree(cyl);
  JsPlaneDef pd{2.0, 3.0, JgIdentMat3};
  JsNurbSurf* pl = nullptr;
  ASSERT_EQ(JkNrbMkSrf(0, &pd, &pl), 0);
  EXPECT_EQ(pl->kind, 0);
  EXPECT_EQ(pl->planar, 1);
  JsEvalSurf e{};
  JkSrfEvalGeom(pl, 1.5, 2.5, 1, &e);
  EXPECT_DOUBLE_EQ(e.pnt.x, 1.5);
  EXPECT_DOUBLE_EQ(e.norm.z, 1.0);
  JkSrfFree(pl);
}

TEST(GeomMake, RuledAndPlanarSurfacesBetweenTwoCurves) {
  double q[5] = {1.0, 0.0, kPi, 0.0, 0.0};
  JsNurbCurv *arc = nullptr, *line = nullptr;
  ASSERT_EQ(JkNrbMkCrv(23, 2, q, 0.0, &arc), 0);
  double a[2] = {-1, 0}, b[2] = {1, 0};
  ASSERT_EQ(JkNrbMkCrv(1, 2, a, b, 0.0, &line), 0);
  JsNurbSurf* pl = nullptr;
  ASSERT_EQ(JkCv2CvMkPln(1e-9, arc, line, &pl), 0);
  EXPECT_EQ(pl->planar, 1);
  JkSrfFree(pl);
  JsNurbSurf* rule = nullptr;
  ASSERT_EQ(JkCv2CvMkRule(1e-9, arc, line, &rule), 0);
  for (int i = 0; i <= 20; ++i) {
    double u = i / 20.0;
    JsEvalSurf e0{}, e1{};
    JkSrfEvalGeom(rule, u, 0.0, 0, &e0);
    JkSrfEvalGeom(rule, u, 1.0, 0, &e1);
    EXPECT_NEAR(std::hypot(e0.pnt.x, e0.pnt.y), 1.0, 1e-13);
    EXPECT_NEAR(e1.pnt.y, 0.0, 1e-13);
  }
  JkSrfFree(rule);
  // A curve out of the plane: not planar (negative), no surface.
  JsArc3Form c3 = ArcForm({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1.0, 0.0, kPi);
  JsNurbCurv* up = nullptr;
  ASSERT_EQ(JkNrbMkCrv(21, 3, &c3, 0.0, &up), 0);
  JsNurbSurf* none = nullptr;
  EXPECT_LT(JkCv2CvMkPln(1e-9, arc, up, &none), 0);
  EXPECT_EQ(none, nullptr);
  JkCrvFree(up);
  JkCrvFree(arc);
  JkCrvFree(line);
}

TEST(GeomMake, ALineTakesTwoThreeVectorsWhateverTheDimension) {
  // {start x, y, 0, end x, y, 0}: the 2D line from (0, 0) to (4, 2).
  const double two[6] = {0, 0, 0, 4, 2, 0};
  JsNurbCurv* l = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 2, two, JgTolPoint, &l), 0);
  EXPECT_EQ(l->stride, 2);
  JsPoint e{};
  ASSERT_EQ(JkCrvEvalEndPnt(l, 1, &e), 0);
  EXPECT_EQ(e.x, 4.0);
  EXPECT_EQ(e.y, 2.0);
  JkCrvFree(l);
  const double three[6] = {1, 2, 3, -1, 0, 5};
  ASSERT_EQ(JkNrbMkCrv(1, 3, three, JgTolPoint, &l), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(l, 1, &e), 0);
  EXPECT_EQ(e.x, -1.0);
  EXPECT_EQ(e.y, 0.0);
  EXPECT_EQ(e.z, 5.0);
  JkCrvFree(l);
}

TEST(GeomMake, CirclesAndArcsTakeTheirPlacementForms) {
  // The forms as the circle and arc records hold them: the placement by rows
  // (x axis (0, 1, 0), y axis (-1, 0, 0), normal (0, 0, 1), centre (1, 2, 3);
  // its last row is not read), the radius, then the arc's two angles.
  double form[19] = {0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3, 7, 7, 7, 7, 2, 0.5 * kPi, kPi};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkNrbMkCrv(20, 3, form, JgTolPoint, &c), 0);
  EXPECT_EQ(c->kv.closed, 1);
  // It starts on the x axis and runs towards the y axis.
  EXPECT_LT(Dist(Pt(c, c->kv.t0), {1, 4, 3}), 1e-14);
  EXPECT_LT(Dist(Pt(c, c->kv.t0 + 0.5 * kPi), {-1, 2, 3}), 1e-14);
  JkCrvFree(c);
  ASSERT_EQ(JkNrbMkCrv(21, 3, form, JgTolPoint, &c), 0);
  EXPECT_EQ(c->kv.closed, 0);
  JsPoint s{}, e{};
  JkCrvEvalEndPnt(c, 0, &s);
  JkCrvEvalEndPnt(c, 1, &e);
  EXPECT_LT(Dist(s, {-1, 2, 3}), 1e-14);
  EXPECT_LT(Dist(e, {1, 0, 3}), 1e-14);
  JkCrvFree(c);
  // A y axis leaning on x is made perpendicular to it; a zero x axis is
  // refused.
  form[5] = 0.3;  // y = (-1, 0.3, 0) leans on x = (0, 1, 0)
  ASSERT_EQ(JkNrbMkCrv(21, 3, form, JgTolPoint, &c), 0);
  JkCrvEvalEndPnt(c, 0, &s);
  EXPECT_LT(Dist(s, {-1, 2, 3}), 1e-14);
  JkCrvFree(c);
  form[0] = form[4] = form[8] = 0;
  EXPECT_EQ(JkNrbMkCrv(21, 3, form, JgTolPoint, &c), 1);
  EXPECT_EQ(c, nullptr);
}
