// Evaluation: JkCrvEvalGeom, CrvEvalGeomNon0, JkSrfEvalGeom, JkNrbEvalGeom,
// JkCrvEvalEndPnt, JkCrvEvalDeriv, JkCrvEvalCrvtr, EvalRadCrvKappa, JkSrfKrvInDir, JkCvEvalRefine;
// the degree limit of every evaluating operation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BadRecords.h"
#include "GeomTestUtil.h"
#include "geom/GeomEval.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLength.h"
#include "geom/GeomSplit.h"
#include "geom/GeomXform.h"

using namespace geomtest;

TEST(GeomEval, JkCrvEvalGeomRationalCircleLiesOnTheCircle) {
  const JsPoint c{1, 2, 3};
  JsPoint n{0.3, -0.4, 0.8};
  double ln = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  n = {n.x / ln, n.y / ln, n.z / ln};
  JsNurbCurv* circ = Circle3(2.5, c, n);
  ASSERT_NE(circ, nullptr);
  for (int i = 0; i <= 1000; ++i) {
    double t = circ->kv.t0 + (circ->kv.t1 - circ->kv.t0) * i / 1000.0;
    JsEvalCurv e{};
    ASSERT_EQ(JkCrvEvalGeom(circ, t, 0, 1, &e), 0);
    JsPoint r{e.pnt.x - c.x, e.pnt.y - c.y, e.pnt.z - c.z};
    EXPECT_NEAR(std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z), 2.5, 1e-12);
    EXPECT_NEAR(r.x * n.x + r.y * n.y + r.z * n.z, 0.0, 1e-12);
  }
  JkCrvFree(circ);
}

TEST(GeomEval, JkCrvEvalGeomDerivativesMatchCentralDifferences) {
  JsNurbCurv* circ = Circle3(2.5);
  OwnedCrv cubic = Cubic3();
  OwnedCrv rat = Rational2();
  const JsNurbCurv* curves[3] = {circ, &cubic.c, &rat.c};
  for (const JsNurbCurv* c : curves) {
    for (int i = 1; i < 40; ++i) {
      double t = c->kv.t0 + (c->kv.t1 - c->kv.t0) * (i + 0.37) / 41.0;
      const double h = 1e-5;
      JsEvalCurv e{}, a{}, b{};
      ASSERT_EQ(JkCrvEvalGeom(c, t, 3, 1, &e), 0);
      ASSERT_EQ(JkCrvEvalGeom(c, t - h, 3, 1, &a), 0);
      ASSERT_EQ(JkCrvEvalGeom(c, t + h, 3, 1, &b), 0);
      // First derivative from points, second from first derivatives, third from second.
      EXPECT_NEAR(e.deriv[0].x, (b.pnt.x - a.pnt.x) / (2 * h), 1e-6);
      EXPECT_NEAR(e.deriv[0].y, (b.pnt.y - a.pnt.y) / (2 * h), 1e-6);
      EXPECT_NEAR(e.deriv[0].z, (b.pnt.z - a.pnt.z) / (2 * h), 1e-6);
      EXPECT_NEAR(e.deriv[1].x, (b.deriv[0].x - a.deriv[0].x) / (2 * h), 1e-5);
      EXPECT_NEAR(e.deriv[1].y, (b.deriv[0].y - a.deriv[0].y) / (2 * h), 1e-5);
      EXPECT_NEAR(e.deriv[2].x, (b.deriv[1].x - a.deriv[1].x) / (2 * h), 1e-3);
    }
  }
  JkCrvFree(circ);
}

TEST(GeomEval, JkCrvEvalGeomSideChoosesTheOneSidedLimitAtAKnot) {
  // A corner: degree 1 through (0,0) (1,0) (1,1).
  OwnedCrv corner(1, {0, 0, 1, 2, 2}, {0, 0, 1, 0, 1, 1}, 2);
  JsEvalCurv below{}, above{};
  ASSERT_EQ(JkCrvEvalGeom(&corner.c, 1.0, 1, 0, &below), 0);
  ASSERT_EQ(JkCrvEvalGeom(&corner.c, 1.0, 1, 1, &above), 0);
  EXPECT_DOUBLE_EQ(below.deriv[0].x, 1.0);
  EXPECT_DOUBLE_EQ(below.deriv[0].y, 0.0);
  EXPECT_DOUBLE_EQ(above.deriv[0].x, 0.0);
  EXPECT_DOUBLE_EQ(above.deriv[0].y, 1.0);
  // The ends evaluate from inside whatever the flag.
  JsEvalCurv end{};
  ASSERT_EQ(JkCrvEvalGeom(&corner.c, 2.0, 1, 1, &end), 0);
  EXPECT_DOUBLE_EQ(end.deriv[0].y, 1.0);
}

TEST(GeomEval, JkSrfEvalGeomSphereAndNormalAndPartials) {
  JsNurbSurf* s = Sphere(3.0);
  ASSERT_NE(s, nullptr);
  // Off the knots, where the rational parametrisation is only C1.
  for (int i = 1; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      double u = s->uk.t0 + (s->uk.t1 - s->uk.t0) * (i - 0.5) / 12.0,
             v = s->vk.t0 + (s->vk.t1 - s->vk.t0) * (j + 0.5) / 12.0;
      JsEvalSurf e{}, a{}, b{}, c{}, d{};
      ASSERT_EQ(JkSrfEvalGeom(s, u, v, 2, 1, 1, 1, &e), 0);
      double r = std::sqrt(e.pnt.x * e.pnt.x + e.pnt.y * e.pnt.y + e.pnt.z * e.pnt.z);
      EXPECT_NEAR(r, 3.0, 1e-12);
      // The normal is radial (in either sense) and of unit length.
      double dot = (e.norm.x * e.pnt.x + e.norm.y * e.pnt.y + e.norm.z * e.pnt.z) / r;
      EXPECT_NEAR(std::fabs(dot), 1.0, 1e-9);
      const double h = 1e-5;
      ASSERT_EQ(JkSrfEvalGeom(s, u - h, v, 1, 1, 1, 0, &a), 0);
      ASSERT_EQ(JkSrfEvalGeom(s, u + h, v, 1, 1, 1, 0, &b), 0);
      ASSERT_EQ(JkSrfEvalGeom(s, u, v - h, 1, 1, 1, 0, &c), 0);
      ASSERT_EQ(JkSrfEvalGeom(s, u, v + h, 1, 1, 1, 0, &d), 0);
      EXPECT_NEAR(e.su.x, (b.pnt.x - a.pnt.x) / (2 * h), 1e-6);
      EXPECT_NEAR(e.sv.y, (d.pnt.y - c.pnt.y) / (2 * h), 1e-6);
      EXPECT_NEAR(e.suu.z, (b.su.z - a.su.z) / (2 * h), 1e-4);
      EXPECT_NEAR(e.suv.x, (d.su.x - c.su.x) / (2 * h), 1e-4);
      EXPECT_NEAR(e.svv.x, (d.sv.x - c.sv.x) / (2 * h), 1e-4);
    }
  // At the pole the normal is still defined.
  JsEvalSurf pole{};
  ASSERT_EQ(JkSrfEvalGeom(s, s->uk.t0, s->vk.t0, 1, &pole), 0);
  EXPECT_NEAR(std::fabs(pole.norm.z), 1.0, 1e-6);
  JkSrfFree(s);
}

TEST(GeomEval, JkNrbEvalGeomUvCurveOnSurfaceUsesTheChainRule) {
  JsNurbSurf* cyl = Cylinder(2.0, 5.0);
  ASSERT_NE(cyl, nullptr);
  // A straight uv line across the cylinder: a helix piece in 3D.
  double a[2] = {cyl->uk.t0 + 0.1, cyl->vk.t0 + 0.2}, b[2] = {cyl->uk.t1 - 0.1, cyl->vk.t1 - 0.3};
  JsNurbCurv* uv = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 2, a, b, 0.0, &uv), 0);
  JsGeomEnt ent{};
  ent.kind = JK_ENT_UVCURVE;
  ent.crv = uv;
  ent.srf = cyl;
  for (int i = 1; i < 10; ++i) {
    double t = i / 10.0, h = 1e-6;
    JsEvalCurv e{}, lo{}, hi{};
    double tl = t - h, th = t + h;
    ASSERT_EQ(JkNrbEvalGeom(&ent, &t, 2, &e), 0);
    ASSERT_EQ(JkNrbEvalGeom(&ent, &tl, 1, &lo), 0);
    ASSERT_EQ(JkNrbEvalGeom(&ent, &th, 1, &hi), 0);
    EXPECT_NEAR(std::hypot(e.pnt.x, e.pnt.y), 2.0, 1e-12);
    EXPECT_NEAR(e.deriv[0].x, (hi.pnt.x - lo.pnt.x) / (2 * h), 1e-5);
    EXPECT_NEAR(e.deriv[0].z, (hi.pnt.z - lo.pnt.z) / (2 * h), 1e-5);
    EXPECT_NEAR(e.deriv[1].y, (hi.deriv[0].y - lo.deriv[0].y) / (2 * h), 1e-3);
  }
  JkCrvFree(uv);
  JkSrfFree(cyl);
}

TEST(GeomEval, JkCrvEvalEndPntAndJkCrvEvalDerivAgreeWithTheEvaluation) {
  OwnedCrv cubic = Cubic3();
  JsPoint s{}, e{};
  ASSERT_EQ(JkCrvEvalEndPnt(&cubic.c, 0, &s), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(&cubic.c, 1, &e), 0);
  EXPECT_DOUBLE_EQ(s.x, 0.0);
  EXPECT_DOUBLE_EQ(e.x, 6.0);
  EXPECT_DOUBLE_EQ(e.z, 1.5);
  JsPoint d[3];
  ASSERT_EQ(JkCrvEvalDeriv(&cubic.c, 0.4, 2, d), 0);
  JsEvalCurv g{};
  ASSERT_EQ(JkCrvEvalGeom(&cubic.c, 0.4, 2, 1, &g), 0);
  EXPECT_DOUBLE_EQ(d[0].y, g.pnt.y);
  EXPECT_DOUBLE_EQ(d[2].z, g.deriv[1].z);
}

TEST(GeomEval, CurvaturesOfCircleAndSphereAreOneOverTheRadius) {
  JsNurbCurv* circ = Circle3(4.0);
  double k = 0;
  JsPoint dir{};
  ASSERT_EQ(JkCrvEvalCrvtr(circ, 1.0, &k, &dir), 0);
  EXPECT_NEAR(k, 0.25, 1e-12);
  JsPoint p = Pt(circ, 1.0);
  // The direction points at the centre (1, 2, 3).
  EXPECT_NEAR(p.x + 4.0 * dir.x, 1.0, 1e-10);
  EXPECT_NEAR(p.z + 4.0 * dir.z, 3.0, 1e-10);
  JkCrvFree(circ);

  JsNurbSurf* s = Sphere(2.0);
  double k1 = 0, k2 = 0, k3 = 0;
  ASSERT_EQ(EvalRadCrvKappa(s, &k1, &k2, &k3), 0);
  EXPECT_NEAR(std::fabs(k1), 0.5, 1e-9);
  EXPECT_NEAR(std::fabs(k2), 0.5, 1e-9);
  EXPECT_NEAR(k3, 0.25, 1e-9);
  JsEvalSurf e{};
  ASSERT_EQ(JkSrfEvalGeom(s, 1.0, 1.0, 2, 1, 1, 1, &e), 0);
  JsPoint any{e.su.x + e.sv.x, e.su.y + e.sv.y, e.su.z + e.sv.z};
  double kd = 0;
  ASSERT_EQ(JkSrfKrvInDir(&e, &any, &kd), 0);
  EXPECT_NEAR(std::fabs(kd), 0.5, 1e-9);
  JkSrfFree(s);
}

// The curvatures at a point of a cylinder of radius 2: 0 along its axis and
// 1/2 about it, the smaller first; a parameter off the surface is refused.
TEST(GeomEval, CurvaturesAtAPointOfACylinder) {
  JsNurbSurf* cyl = Cylinder(2.0, 5.0);
  const double u[2] = {0.5 * (cyl->uk.t0 + cyl->uk.t1), cyl->uk.t0 + 0.1 * (cyl->uk.t1 - cyl->uk.t0)};
  const double v[2] = {0.5 * (cyl->vk.t0 + cyl->vk.t1), cyl->vk.t0 + 0.9 * (cyl->vk.t1 - cyl->vk.t0)};
  for (int i = 0; i < 2; ++i) {
    double k1 = 9, k2 = 9;
    ASSERT_EQ(EvalRadCrvKappa(cyl, u[i], v[i], &k1, &k2), 0);
    EXPECT_LE(k1, k2);
    EXPECT_NEAR(std::min(std::fabs(k1), std::fabs(k2)), 0.0, 1e-9);
    EXPECT_NEAR(std::max(std::fabs(k1), std::fabs(k2)), 0.5, 1e-9);
  }
  double k1 = 9, k2 = 9;
  EXPECT_EQ(EvalRadCrvKappa(cyl, cyl->uk.t1 + 10, v[0], &k1, &k2), 1);
  EXPECT_EQ(EvalRadCrvKappa(nullptr, u[0], v[0], &k1, &k2), 1);
  JkSrfFree(cyl);
}

TEST(GeomEval, JkCvEvalRefinePullsTheUvPointOntoTheReferenceCurve) {
  JsNurbSurf* cyl = Cylinder(2.0, 5.0);
  // The 3D reference: the circle at height 1 on the cylinder.
  JsArc3Form cd = ArcForm({0, 0, 1}, {0, 0, 1}, {1, 0, 0}, 2.0, 0.0, 2 * kPi);
  JsNurbCurv* ref3 = nullptr;
  ASSERT_EQ(JkNrbMkCrv(21, 3, &cd, 0.0, &ref3), 0);
  // A slightly wrong uv line near u = 0.2 (u runs along the axis, 0..1 for
  // the height 5, v around it).
  double a[2] = {0.2 + 2e-6, cyl->vk.t0}, b[2] = {0.2 + 2e-6, cyl->vk.t1};
  JsNurbCurv* uv = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 2, a, b, 0.0, &uv), 0);
  JsRefineGeom* r = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(JsRefineGeom), &r), 0);
  *r = JsRefineGeom{};
  r->kind = 1;
  r->geom = JkCrvCpy(ref3);
  r->range[0] = 0.0;
  r->range[1] = 1.0;
  r->refRange[0] = ref3->kv.t0;
  r->refRange[1] = ref3->kv.t1;
  r->dir = 1;
  JsGeomEnt ent{};
  ent.kind = JK_ENT_CURVE;
  ent.crv = uv;
  ent.srf = cyl;
  ent.ref = r;
  JsRefineCtx ctx{cyl, 1e-6};
  JsEvalCurv e{};
  ASSERT_EQ(JkCvEvalRefine(&ent, 0.3, 1, &ctx, 1e6, &e), 0);
  EXPECT_NEAR(e.pnt.x, 0.2, 1e-9);
  // Without the refinement the uv curve's own point.
  JsGeomEnt plain = ent;
  plain.ref = nullptr;
  ASSERT_EQ(JkCvEvalRefine(&plain, 0.3, 1, &ctx, 1e6, &e), 0);
  EXPECT_NEAR(e.pnt.x, 0.2 + 2e-6, 1e-15);
  ent.srf = nullptr;  // the entity does not own the surface here
  ent.kind = JK_ENT_CURVE;
  JkGeomEntPurge(&ent);
  JkCrvFree(ref3);
  JkSrfFree(cyl);
}

namespace {

// A two-sided refinement of an edge along the x axis between the planes
// z = 0 ((u, v) -> (u, v, 0), the uv line running with the edge) and y = 0
// ((u, v) -> (u, 0, v), its uv line running against it).
JsRefineGeom* TwoPlaneSides() {
  JsPlaneDef floor{2.0, 2.0, JsMat3{0, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}}};
  JsPlaneDef wall{2.0, 2.0, JsMat3{0, {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}}}};
  JsRefineGeom* r = nullptr;
  EXPECT_EQ(JkMemAlloc(sizeof(JsRefineGeom), &r), 0);
  *r = JsRefineGeom{};
  r->kind = JK_REFINE_TWO_SIDED;
  r->range[0] = 0.0;
  r->range[1] = 1.0;
  r->nsides = 2;
  EXPECT_EQ(JkNrbMkSrf(0, &floor, &r->side[0].srf), 0);
  EXPECT_EQ(JkNrbMkSrf(0, &wall, &r->side[1].srf), 0);
  const double a[2] = {0, 0}, b[2] = {1, 0};
  EXPECT_EQ(JkNrbMkCrv(1, 2, a, b, 0.0, &r->side[0].uvcv), 0);
  EXPECT_EQ(JkNrbMkCrv(1, 2, b, a, 0.0, &r->side[1].uvcv), 0);
  for (JsRefineSide& s : r->side) {
    s.interval[0] = 0.0;
    s.interval[1] = 1.0;
  }
  r->side[0].edgeDir = 1;
  r->side[1].edgeDir = -1;
  return r;
}

}  // namespace

TEST(GeomEval, JkCvEvalRefineTwoSidedPullsTheEdgePointOntoBothFaces) {
  // The edge's curve runs 1e-4 off both planes.
  const double p0[3] = {0, 1e-4, 1e-4}, p1[3] = {1, 1e-4, 1e-4};
  JsGeomEnt ent{JK_ENT_CURVE, {nullptr}, nullptr, TwoPlaneSides(), -1, 7};
  ASSERT_EQ(JkNrbMkCrv(1, 3, p0, p1, 0.0, &ent.crv), 0);
  const JsRefineCtx ctx{nullptr, 1e-3};
  struct Case {
    double factor;  // how far off the point may lie, in tolerances
    JsPoint want;
  };
  const Case cases[] = {
      {100.0, {0.3, 0.0, 0.0}},   // near: on the planes' common line
      {0.0, {0.3, 0.0, 0.0}},     // no limit
      {0.01, {0.3, 1e-4, 1e-4}},  // 1.4e-4 is beyond 1e-5: the curve's own point
  };
  for (const Case& c : cases) {
    JsEvalCurv e{};
    int steps = -1;
    ASSERT_EQ(JkCvEvalRefine(&ent, 0.3, 1, &ctx, c.factor, &e, &steps), 0) << c.factor;
    EXPECT_NEAR(e.pnt.x, c.want.x, 1e-12) << c.factor;
    EXPECT_NEAR(e.pnt.y, c.want.y, 1e-12) << c.factor;
    EXPECT_NEAR(e.pnt.z, c.want.z, 1e-12) << c.factor;
    // The derivative stays the curve's.
    EXPECT_NEAR(e.deriv[0].x, 1.0, 1e-12);
    EXPECT_NEAR(e.deriv[0].y, 0.0, 1e-12);
  }
  // A two-sided record with one side filled is refused.
  ent.ref->nsides = 1;
  JsEvalCurv e{};
  EXPECT_EQ(JkCvEvalRefine(&ent, 0.3, 0, &ctx, 100.0, &e), 1);
  ent.ref->nsides = 2;
  // The purge releases both sides' copies with the record.
  JkGeomEntPurge(&ent);
  EXPECT_EQ(ent.ref, nullptr);
}

TEST(GeomEval, JkSrfsEvalContGradesTheJoinOfTwoSurfaces) {
  JsNurbSurf* cyl = Cylinder(1.0, 2.0);  // u: height over [0, 1], v: angle
  double ua[2] = {0, 1}, va[2] = {0, kPi / 2}, vb[2] = {kPi / 2, kPi};
  JsNurbSurf *a = nullptr, *b = nullptr;
  ASSERT_EQ(ExtractSubSf(cyl, ua, va, &a), 0);
  ASSERT_EQ(ExtractSubSf(cyl, ua, vb, &b), 0);
  double p0[3] = {0, 1, 0}, p1[3] = {0, 1, 2};
  JsNurbCurv* edge = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, p0, p1, 0.0, &edge), 0);
  double q0[2] = {0, kPi / 2}, q1[2] = {1, kPi / 2};
  JsNurbCurv* uv = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 2, q0, q1, 0.0, &uv), 0);
  int res = -9;
  ASSERT_EQ(JkSrfsEvalCont(edge, a, b, uv, uv, 0.0, 1.0, 0, 7, 1e-9, 1e-6, 0, &res), 0);
  EXPECT_EQ(res, 2);
  // The tangent plane y = 1: tangent but not curvature continuous.
  JsPlaneDef pd{4.0, 2.0, JsMat3{0, {{-1, 0, 0, 2}, {0, 0, -1, 1}, {0, 1, 0, 0}}}};
  JsNurbSurf* pl = nullptr;
  ASSERT_EQ(JkNrbMkSrf(0, &pd, &pl), 0);
  double r0[2] = {2, 0}, r1[2] = {2, 2};
  JsNurbCurv* uvp = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 2, r0, r1, 0.0, &uvp), 0);
  ASSERT_EQ(JkSrfsEvalCont(edge, a, pl, uv, uvp, 0.0, 1.0, 0, 7, 1e-9, 1e-6, 0, &res), 0);
  EXPECT_EQ(res, 1);
  // Moved away: they part.
  double shift[16] = {1, 0, 0, 0, 0, 1, 0, 0.1, 0, 0, 1, 0, 0, 0, 0, 1};
  ASSERT_EQ(JkSrfXform(pl, shift), 0);
  ASSERT_EQ(JkSrfsEvalCont(edge, a, pl, uv, uvp, 0.0, 1.0, 0, 7, 1e-9, 1e-6, 0, &res), 0);
  EXPECT_EQ(res, -1);
  for (JsNurbCurv* c : {edge, uv, uvp}) JkCrvFree(c);
  for (JsNurbSurf* s : {cyl, a, b, pl}) JkSrfFree(s);
}

// A Bezier curve of degree p on a straight line (x = p t, y = p t / 2) and a
// surface of that degree in u (degree 1 in v over it).
namespace {
OwnedCrv BezierLine(int p) {
  std::vector<double> k(2 * (p + 1), 0.0), c;
  for (int i = 0; i <= p; ++i) {
    k[p + 1 + i] = 1.0;
    c.insert(c.end(), {double(i), 0.5 * i, 0.0});
  }
  return OwnedCrv(p, k, c, 3);
}
struct OwnedBezierSrf {
  std::vector<double> uk, vk, cps;
  JsNurbSurf s{};
  explicit OwnedBezierSrf(int p) {
    uk.assign(2 * (p + 1), 0.0);
    for (int i = 0; i <= p; ++i) uk[p + 1 + i] = 1.0;
    vk = {0, 0, 1, 1};
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i <= p; ++i) cps.insert(cps.end(), {double(i), double(j), 0.1 * i * j});
    s.kind = 13;
    s.flags = JK_NRB_BORROWED;
    s.uk = JsKnotVec{0, p, int(uk.size()), 0.0, 1.0, uk.data()};
    s.vk = JsKnotVec{0, 1, 4, 0.0, 1.0, vk.data()};
    s.stride = 3;
    s.ncp = 2 * (p + 1);
    s.cps = cps.data();
    s.app.kind = -1;
    s.planar = -1;
  }
};
}  // namespace

// The basis recurrence of the evaluators keeps its tables on the stack, sized
// for degree 30: a sound record of a higher degree is refused (status 1, the
// degree fault logged) by every operation that evaluates it (it overran those
// tables), and degree 30 itself evaluates.
TEST(GeomEval, DegreesAboveTheEvaluatorsLimitAreRefusedAndTheLimitEvaluates) {
  struct Op {
    const char* name;
    int (*run)(JsNurbCurv* c);
  };
  const Op ops[] = {
      {"JkCrvEvalGeom",
       [](JsNurbCurv* c) {
         JsEvalCurv e{};
         return JkCrvEvalGeom(c, 0.3, 2, 1, &e);
       }},
      {"JkCrvArcLen",
       [](JsNurbCurv* c) {
         double l = 0;
         return JkCrvArcLen(c, 0.0, 1.0, &l);
       }},
      {"JkCrvMrgExtremumBox",
       [](JsNurbCurv* c) {
         double b[6] = {};
         return JkCrvMrgExtremumBox(c, b);
       }},
      {"NmPrCrvSampl",
       [](JsNurbCurv* c) {
         int n = 0;
         JsPoint* p = nullptr;
         int st = NmPrCrvSampl(c, &n, &p);
         if (p) JkMemFree(&p);
         return st;
       }},
      {"ExtractSubCurve",
       [](JsNurbCurv* c) {
         JsNurbCurv* o = nullptr;
         int st = ExtractSubCurve(c, 0.2, 0.7, &o);
         if (o) JkCrvFree(o);
         return st;
       }},
      {"SetCvClosureFlg", [](JsNurbCurv* c) { return SetCvClosureFlg(c, nullptr); }},
  };
  for (int p : {30, 31, 40}) {
    for (const Op& op : ops) {
      OwnedCrv c = BezierLine(p);
      JkErrTestClear();
      EXPECT_EQ(op.run(&c.c), p > 30 ? 1 : 0) << op.name << " at degree " << p;
      EXPECT_EQ(LastAlert(), p > 30 ? badrec::kDegree : -1) << op.name << " at degree " << p;
    }
    OwnedBezierSrf s(p);
    JsEvalSurf e{};
    JkErrTestClear();
    EXPECT_EQ(JkSrfEvalGeom(&s.s, 0.4, 0.6, 2, &e), p > 30 ? 1 : 0) << "JkSrfEvalGeom at degree " << p;
    EXPECT_EQ(LastAlert(), p > 30 ? badrec::kDegree : -1) << "JkSrfEvalGeom at degree " << p;
  }
  OwnedCrv c = BezierLine(30);
  EXPECT_NEAR(JkCrvArcLenTot(&c.c), std::hypot(30.0, 15.0), 1e-9);
  JsEvalCurv e{};
  ASSERT_EQ(JkCrvEvalGeom(&c.c, 0.3, 2, 1, &e), 0);
  EXPECT_NEAR(e.pnt.x, 9.0, 1e-9);
  EXPECT_NEAR(e.deriv[0].y, 15.0, 1e-8);
  EXPECT_NEAR(e.deriv[1].x, 0.0, 1e-6);
}

namespace {

// A degree-2 curve over [0, 1] of the three control points (not owned).
struct Quad {
  double knots[6] = {0, 0, 0, 1, 1, 1};
  double cps[9];
  JsNurbCurv c{};
  Quad(JsPoint a, JsPoint b, JsPoint d) : cps{a.x, a.y, a.z, b.x, b.y, b.z, d.x, d.y, d.z} {
    c.kind = JK_CRV_FREE;
    c.kv = {0, 2, 6, 0.0, 1.0, knots};
    c.stride = 3;
    c.ncp = 3;
    c.cps = cps;
  }
};

}  // namespace

TEST(GeomEval, CrvEvalGeomNon0TakesTheFirstDerivativeThatDoesNotVanish) {
  const struct {
    const char* what;
    JsPoint p0, p1, p2;
    double t;
    int status;
    JsPoint pnt, deriv;
  } cases[] = {
      {"a plain tangent", {0, 0, 0}, {1, 0, 0}, {2, 2, 0}, 0.0, 0, {0, 0, 0}, {2, 0, 0}},
      {"a doubled start point: the second derivative", {0, 0, 0}, {0, 0, 0}, {2, 0, 0}, 0.0, 0, {0, 0, 0}, {4, 0, 0}},
      {"a curve that is one point", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, 0.5, 1, {1, 2, 3}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    Quad q(c.p0, c.p1, c.p2);
    JsEvalCurv e{};
    EXPECT_EQ(CrvEvalGeomNon0(&q.c, c.t, &e), c.status) << c.what;
    EXPECT_EQ((std::vector<double>{e.pnt.x, e.pnt.y, e.pnt.z}), (std::vector<double>{c.pnt.x, c.pnt.y, c.pnt.z}))
        << c.what;
    if (c.status == 0) {
      EXPECT_EQ((std::vector<double>{e.deriv[0].x, e.deriv[0].y, e.deriv[0].z}),
                (std::vector<double>{c.deriv.x, c.deriv.y, c.deriv.z}))
          << c.what;
    }
  }
  JsEvalCurv e{};
  EXPECT_EQ(CrvEvalGeomNon0(nullptr, 0.0, &e), 1);
}
