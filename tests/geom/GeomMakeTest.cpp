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
  EXPECT_NE(JkNrbMkCrv(23, 2, bad, 0.0, &a), 0);
  double empty[5] = {1.0, 1, 1, 0, 0};
  EXPECT_NE(JkNrbMkCrv(23, 2, empty, 0.0, &a), 0);
  double pts[4] = {0, 0, 3, 4};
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
  double c3[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1.0, 0.0, kPi};
  JsNurbCurv* up = nullptr;
  ASSERT_EQ(JkNrbMkCrv(21, 3, c3, 0.0, &up), 0);
  JsNurbSurf* none = nullptr;
  EXPECT_LT(JkCv2CvMkPln(1e-9, arc, up, &none), 0);
  EXPECT_EQ(none, nullptr);
  JkCrvFree(up);
  JkCrvFree(arc);
  JkCrvFree(line);
}
