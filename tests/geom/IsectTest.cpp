// Intersections: surface traces between known points, 2D crossings,
// tangencies and overlaps, lines against surfaces, classification.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "geom/GeomIsect.h"
#include "geom/GeomProject.h"

using namespace hardtest;

namespace {

// The parameters of a point on a surface (it lies on it).
JsPoint2 UvOf(const JsNurbSurf* s, JsPoint p) {
  JsPoint2 uv{};
  JsPoint f;
  double d;
  EXPECT_EQ(DistPntSrf(&p, s, 0, &uv, &f, &d), 0);
  EXPECT_LT(d, 1e-9);
  return uv;
}

JsSSiPnt SsiPoint(const JsNurbSurf* a, const JsNurbSurf* b, JsPoint p) {
  JsSSiPnt r;
  r.pnt = p;
  r.uv[0] = UvOf(a, p);
  r.uv[1] = UvOf(b, p);
  return r;
}

double DistTo(const JsNurbSurf* s, JsPoint p) {
  JsPoint2 uv;
  JsPoint f;
  double d = 1e300;
  EXPECT_EQ(DistPntSrf(&p, s, 0, &uv, &f, &d), 0);
  return d;
}

// Every sample of the traced curve on both surfaces; the uv curves map onto it.
void CheckTrace(const JsGenIsect& rec, const JsNurbSurf* s1, const JsNurbSurf* s2, double tol) {
  ASSERT_EQ(rec.res.type, JK_IGEOM_CURVE);
  ASSERT_EQ(rec.side[0].type, JK_IGEOM_UVCURVE);
  ASSERT_EQ(rec.side[1].type, JK_IGEOM_UVCURVE);
  const JsNurbCurv& c = rec.res.crv;
  for (int k = 0; k <= 40; ++k) {
    JsPoint p = CrvPt(&c, c.kv.t0 + (c.kv.t1 - c.kv.t0) * k / 40);
    EXPECT_LT(DistTo(s1, p), tol);
    EXPECT_LT(DistTo(s2, p), tol);
  }
  for (int side = 0; side < 2; ++side) {
    const JsNurbCurv& uv = rec.side[side].crv;
    const JsNurbSurf* s = side == 0 ? s1 : s2;
    for (int k = 0; k <= 20; ++k) {
      JsPoint q = CrvPt(&uv, uv.kv.t0 + (uv.kv.t1 - uv.kv.t0) * k / 20);
      JsPoint p = SrfPt(s, q.x, q.y);
      EXPECT_LT(DistTo(side == 0 ? s2 : s1, p), 10 * tol);
    }
  }
}

}  // namespace

TEST(GeomIsect, JkSSi2PtValSlvrTracesTheEllipseOfAPlaneAndACylinder) {
  // Cylinder x^2 + y^2 = 4, plane z = 2.5 + 0.5 x: the ellipse
  // (2 cos a, 2 sin a, 2.5 + cos a).
  JsNurbSurf* cyl = Cylinder(P(0, 0, 0), P(0, 0, 1), 2.0, 0, 5);
  JsNurbSurf* pl = Plane(P(-3, -3, 2.5 - 1.5), P(1, 0, 0.5), P(0, 1, 0), 6 * std::sqrt(1.25), 6);
  ASSERT_NE(cyl, nullptr);
  ASSERT_NE(pl, nullptr);
  auto E = [](double a) { return P(2 * std::cos(a), 2 * std::sin(a), 2.5 + std::cos(a)); };
  // The arc from 1.9 to 3.6 keeps clear of the cylinder's seam (at +y).
  JsSSiPnt a = SsiPoint(pl, cyl, E(1.9)), b = SsiPoint(pl, cyl, E(3.6));
  double tol = 1e-6, d[4] = {0, 0, 0, 0};
  JsGenIsect rec;
  std::memset(&rec, 0, sizeof rec);
  int st = JkSSi2PtValSlvr(pl, cyl, &a, &b, nullptr, 2, 1, 1, 0, -1.0, tol, d, 0, &rec);
  ASSERT_EQ(st, 0) << "traced from a to b";
  CheckTrace(rec, pl, cyl, tol);
  const JsNurbCurv& c = rec.res.crv;
  EXPECT_LT(Dist(CrvPt(&c, c.kv.t0), a.pnt), tol);
  EXPECT_LT(Dist(CrvPt(&c, c.kv.t1), b.pnt), tol);
  // On the ellipse in closed form, and along the short arc from a to b.
  for (int k = 0; k <= 40; ++k) {
    JsPoint p = CrvPt(&c, c.kv.t0 + (c.kv.t1 - c.kv.t0) * k / 40);
    EXPECT_NEAR(std::hypot(p.x, p.y), 2.0, tol);
    EXPECT_NEAR(p.z, 2.5 + 0.5 * p.x, tol);
    double ang = std::atan2(p.y, p.x);
    if (ang < 0) ang += 2 * kPi;
    EXPECT_GT(ang, 1.9 - 1e-6);
    EXPECT_LT(ang, 3.6 + 1e-6);
  }
  JkGenIsectPurge(&rec);
  JkSrfFree(cyl);
  JkSrfFree(pl);
}

TEST(GeomIsect, JkSSi2PtValSlvrTracesTheWholeLoopWhenBothPointsMeet) {
  // The plane y = 1 meets the sphere of radius 2 in the circle x^2 + z^2 = 3
  // (clear of the sphere's seam and poles); traced from one point all the
  // way round back to it.
  JsNurbSurf* sph = Sphere(P(0, 0, 0), 2.0);
  JsNurbSurf* pl = Plane(P(-3, 1, -3), P(1, 0, 0), P(0, 0, 1), 6, 6);
  ASSERT_NE(sph, nullptr);
  ASSERT_NE(pl, nullptr);
  const double r = std::sqrt(3.0);
  JsSSiPnt a = SsiPoint(pl, sph, P(r * std::cos(0.4), 1, r * std::sin(0.4)));
  double tol = 1e-6, d[4] = {0, 0, 0, 0};
  JsGenIsect rec;
  std::memset(&rec, 0, sizeof rec);
  int st = JkSSi2PtValSlvr(pl, sph, &a, &a, nullptr, 2, 1, 1, 0, -1.0, tol, d, 0, &rec);
  ASSERT_EQ(st, JK_SSI_CLOSED) << "a and b are one point";
  CheckTrace(rec, pl, sph, tol);
  const JsNurbCurv& c = rec.res.crv;
  EXPECT_LT(Dist(CrvPt(&c, c.kv.t0), a.pnt), tol);
  EXPECT_LT(Dist(CrvPt(&c, c.kv.t1), a.pnt), tol);
  // On the circle, and every quarter of it is passed.
  int quarters = 0;
  for (int k = 0; k <= 80; ++k) {
    JsPoint p = CrvPt(&c, c.kv.t0 + (c.kv.t1 - c.kv.t0) * k / 80);
    EXPECT_NEAR(std::hypot(p.x, p.z), r, tol);
    EXPECT_NEAR(p.y, 1.0, tol);
    double ang = std::atan2(p.z, p.x);
    if (ang < 0) ang += 2 * kPi;
    quarters |= 1 << std::min(3, (int)(ang / (0.5 * kPi)));
  }
  EXPECT_EQ(quarters, 15);
  JkGenIsectPurge(&rec);
  JkSrfFree(sph);
  JkSrfFree(pl);
}

TEST(GeomIsect, JkSSi2PtValSlvrMapsTheTraceOntoATorus) {
  // A torus's domain corners meet in one point: the uv curves on it must
  // still follow the trace. The plane z = 0.5 cuts the tube in the circle of
  // radius 3 + sqrt(0.75) about z; traced along the arc from 0.3 to 3
  // radians (clear of the seam at 0).
  JsNurbSurf* tor = Torus(3.0, 1.0);
  JsNurbSurf* pl = Plane(P(-5, -5, 0.5), P(1, 0, 0), P(0, 1, 0), 10, 10);
  ASSERT_NE(tor, nullptr);
  ASSERT_NE(pl, nullptr);
  const double R = 3 + std::sqrt(0.75);
  JsSSiPnt a = SsiPoint(pl, tor, P(R * std::cos(0.3), R * std::sin(0.3), 0.5));
  JsSSiPnt b = SsiPoint(pl, tor, P(R * std::cos(3.0), R * std::sin(3.0), 0.5));
  double tol = 1e-6, d[4] = {0, 0, 0, 0};
  JsGenIsect rec;
  std::memset(&rec, 0, sizeof rec);
  int st = JkSSi2PtValSlvr(pl, tor, &a, &b, nullptr, 2, 1, 1, 0, -1.0, tol, d, 0, &rec);
  ASSERT_EQ(st, 0) << "traced from a to b";
  CheckTrace(rec, pl, tor, tol);
  JkGenIsectPurge(&rec);
  JkSrfFree(tor);
  JkSrfFree(pl);
}

TEST(GeomIsect, JkSSi2PtValSlvrTracesTwoCrossingCylinders) {
  // x^2 + y^2 = 1 and y^2 + z^2 = 0.64 meet in two loops; trace on the x > 0 one.
  JsNurbSurf* c1 = Cylinder(P(0, 0, 0), P(0, 0, 1), 1.0, -2, 2);
  JsNurbSurf* c2 = Cylinder(P(0, 0, 0), P(1, 0, 0), 0.8, -2, 2);
  ASSERT_NE(c1, nullptr);
  ASSERT_NE(c2, nullptr);
  JsSSiPnt a = SsiPoint(c1, c2, P(1, 0, 0.8)), b = SsiPoint(c1, c2, P(0.6, 0.8, 0));
  double tol = 1e-6, d[4] = {0, 0, 0, 0};
  JsGenIsect rec;
  std::memset(&rec, 0, sizeof rec);
  int st = JkSSi2PtValSlvr(c1, c2, &a, &b, nullptr, 2, 1, 1, 0, -1.0, tol, d, 0, &rec);
  ASSERT_EQ(st, 0) << "traced from a to b";
  CheckTrace(rec, c1, c2, tol);
  const JsNurbCurv& c = rec.res.crv;
  for (int k = 0; k <= 40; ++k) {
    JsPoint p = CrvPt(&c, c.kv.t0 + (c.kv.t1 - c.kv.t0) * k / 40);
    EXPECT_NEAR(p.x * p.x + p.y * p.y, 1.0, 3 * tol);
    EXPECT_NEAR(p.y * p.y + p.z * p.z, 0.64, 3 * tol);
  }
  JkGenIsectPurge(&rec);
  JkSrfFree(c1);
  JkSrfFree(c2);
}

TEST(GeomIsect, JkSSi2PtValSlvrRefusesPointsOffTheSurfaces) {
  JsNurbSurf* c1 = Cylinder(P(0, 0, 0), P(0, 0, 1), 1.0, -2, 2);
  JsNurbSurf* c2 = Cylinder(P(0, 0, 0), P(1, 0, 0), 0.8, -2, 2);
  JsSSiPnt a = SsiPoint(c1, c2, P(1, 0, 0.8)), b = a;
  b.pnt = P(5, 5, 5);
  double d[4] = {};
  JsGenIsect rec;
  ErrWatch w;
  EXPECT_EQ(JkSSi2PtValSlvr(c1, c2, &a, &b, nullptr, 2, 1, 1, 0, -1.0, 1e-6, d, 0, &rec), 1);
  EXPECT_EQ(rec.res.type, 0);
  EXPECT_EQ(rec.res.crv.kv.knots, nullptr);
  EXPECT_EQ(JkSSi2PtValSlvr(c1, nullptr, &a, &a, nullptr, 2, 1, 1, 0, -1.0, 1e-6, d, 0, &rec), 1);
  EXPECT_GE(w.added(), 2);
  JkSrfFree(c1);
  JkSrfFree(c2);
}

TEST(GeomIsect, JkIsectGeomEntsFindsA2DCrossing) {
  JsNurbCurv* a = Line(P(0, 0), P(2, 2), 2);
  JsNurbCurv* b = Circle2(1, 1, 0.5);
  JsGeomEnt ea = CurveEnt(a), eb = CurveEnt(b);
  IsectList l;
  ASSERT_EQ(JkIsectGeomEnts(1, &ea, 1, &eb, 1, nullptr, l.l), 0);
  ASSERT_EQ(l.count(), 2);
  for (int i = 0; i < 2; ++i) {
    JsGenIsect& r = l.at(i);
    EXPECT_EQ(r.kind, 0);
    double s = r.side[0].par[0];
    double want = 0.5 + (i == 0 ? -1 : 1) * 0.5 / (2 * std::sqrt(2.0));
    EXPECT_NEAR(s, want, 1e-12);
    EXPECT_LT(Dist(r.res.pnt, CrvPt(b, r.side[1].par[0])), 1e-12);
  }
  JkCrvFree(a);
  JkCrvFree(b);
}

TEST(GeomIsect, JkIsectGeomEntsFindsA2DTangency) {
  JsNurbCurv* c = Circle2(0, 0, 1);
  JsNurbCurv* l1 = Line(P(-2, 1), P(2, 1), 2);
  JsGeomEnt ea = CurveEnt(c), eb = CurveEnt(l1);
  IsectList l;
  ASSERT_EQ(JkIsectGeomEnts(1, &ea, 1, &eb, 1, nullptr, l.l), 0);
  ASSERT_EQ(l.count(), 1);
  EXPECT_EQ(l.at(0).kind, 0);
  // A touching point is located to about the square root of the tolerance.
  EXPECT_LT(Dist(l.at(0).res.pnt, P(0, 1)), 1e-4);
  EXPECT_LE(l.at(0).dist, JgTolPoint2);
  JkCrvFree(c);
  JkCrvFree(l1);
}

TEST(GeomIsect, JkIsectGeomEntsFindsOverlappingStretches) {
  struct Case {
    JsNurbCurv* a;
    JsNurbCurv* b;
    double s0, s1;  // expected stretch on a
  };
  std::vector<Case> cases = {
      {Line(P(0, 0), P(3, 0), 2), Line(P(1, 0), P(5, 0), 2), 1.0 / 3, 1.0},
      {Arc2(0, 0, 2, 0, kPi), Arc2(0, 0, 2, kPi / 2, 3 * kPi / 2), kPi / 2, kPi},
  };
  for (auto& k : cases) {
    JsGeomEnt ea = CurveEnt(k.a), eb = CurveEnt(k.b);
    IsectList l;
    ASSERT_EQ(JkIsectGeomEnts(1, &ea, 1, &eb, 1, nullptr, l.l), 0);
    ASSERT_EQ(l.count(), 1);
    JsGenIsect& r = l.at(0);
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.side[0].type, JK_IGEOM_CURVE);
    // Stretch ends as points of a.
    JsPoint p0 = CrvPt(k.a, r.side[0].par[0]), p1 = CrvPt(k.a, r.side[0].par[1]);
    JsPoint w0, w1;
    if (k.s1 == 1.0) {
      w0 = P(1, 0);
      w1 = P(3, 0);
    } else {
      w0 = P(0, 2);
      w1 = P(-2, 0);
    }
    EXPECT_LT(Dist(p0, w0), 1e-6);
    EXPECT_LT(Dist(p1, w1), 1e-6);
    // Without coincidence detection: the two ends as points.
    int keep = JgGeomCCiCoinOn;
    JgGeomCCiCoinOn = 0;
    IsectList l2;
    ASSERT_EQ(JkIsectGeomEnts(1, &ea, 1, &eb, 1, nullptr, l2.l), 0);
    JgGeomCCiCoinOn = keep;
    EXPECT_EQ(l2.count(), 2);
    JkCrvFree(k.a);
    JkCrvFree(k.b);
  }
}

TEST(GeomIsect, LinesMeetSurfacesInClosedForm) {
  JsNurbSurf* sph = Sphere(P(0, 0, 0), 2.0);
  ASSERT_NE(sph, nullptr);
  JsNurbCurv* ln = Line(P(-5, 0.5, 0.3), P(5, 0.5, 0.3));
  JsGeomEnt el = CurveEnt(ln), es = SurfEnt(sph);
  double x = std::sqrt(4 - 0.25 - 0.09);
  {
    IsectList l;
    int done = 0;
    ASSERT_EQ(IsectCSAnalyt(&el, &es, 0, nullptr, l.l, &done), 0);
    EXPECT_EQ(done, 1);
    ASSERT_EQ(l.count(), 2);
    EXPECT_LT(Dist(l.at(0).res.pnt, P(-x, 0.5, 0.3)), 1e-10);
    EXPECT_LT(Dist(l.at(1).res.pnt, P(x, 0.5, 0.3)), 1e-10);
    EXPECT_LT(Dist(SrfPt(sph, l.at(0).side[1].par[0], l.at(0).side[1].par[1]), l.at(0).res.pnt), 1e-10);
  }
  {
    IsectList l;
    ASSERT_EQ(JkGeomIsect(1, &el, 1, &es, 0, nullptr, l.l), 0);
    ASSERT_EQ(l.count(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(std::fabs(l.at(i).res.pnt.x), x, 1e-10);
  }
  // A free-form surface is not answered in closed form.
  JsNurbSurf* tor = Torus(3, 1);
  JsGeomEnt et = SurfEnt(tor);
  IsectList l;
  int done = 1;
  EXPECT_EQ(IsectCSAnalyt(&el, &et, 0, nullptr, l.l, &done), 0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(l.count(), 0);
  JkCrvFree(ln);
  JkSrfFree(sph);
  JkSrfFree(tor);
}

TEST(GeomIsect, CurvesOnSurfacesMeetPlanesAndThemselves) {
  JsNurbSurf* cyl = Cylinder(P(0, 0, 0), P(0, 0, 1), 2.0, 0, 5);
  // A uv line running once round the cylinder while climbing.
  JsNurbCurv* uv = Line(P(cyl->uk.t0, cyl->vk.t0), P(cyl->uk.t1, cyl->vk.t1), 2);
  JsPoint org{0, 0, 0}, nrm{1, 0, 0};
  int n = 0;
  JsPoint* pts = nullptr;
  double* ts = nullptr;
  ASSERT_EQ(JkSrfCrvXRefPln(uv, cyl, &org, &nrm, 1e-9, &n, &pts, &ts), 0);
  ASSERT_GE(n, 1);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(pts[i].x, 0.0, 1e-9);
  JkMemFree(&pts);
  JkMemFree(&ts);
  // A cubic loop crosses itself once (near t = 0.17 and 0.83).
  const double d[8] = {0, 0, 3, 2, -1, 2, 2, 0};
  JsNurbCurv* eight = Cubic2(d);
  ASSERT_NE(eight, nullptr);
  int found = 0, cnt = 0;
  JsGenIsect* recs = nullptr;
  ASSERT_EQ(JkCrvSelfIsect(eight, nullptr, 1e-7, &found, &cnt, &recs, 0), 0);
  EXPECT_EQ(found, 1);
  ASSERT_GE(cnt, 1);
  EXPECT_LT(Dist(CrvPt(eight, recs[0].side[0].par[0]), CrvPt(eight, recs[0].side[1].par[0])), 1e-7);
  EXPECT_NEAR(std::min(recs[0].side[0].par[0], recs[0].side[1].par[0]), 0.17, 0.01);
  FreeGenIsecTbl(cnt, recs);
  JkCrvFree(eight);
  JkCrvFree(uv);
  JkSrfFree(cyl);
}

TEST(GeomIsect, JkIntIsectClsfyTellsTheSideACurveLeavesTo) {
  JsNurbCurv* bnd = Line(P(0, 0), P(4, 0), 2);
  JsNurbCurv* up = Line(P(2, -1), P(2, 1), 2);
  JsNurbCurv* down = Line(P(2, 1), P(2, -1), 2);
  JsNurbCurv* along = Line(P(1, 0), P(3, 0), 2);
  JsNurbCurv* touch = Circle2(2, 1, 1);  // touches the boundary from above at (2, 0)
  JsGeomEnt eb = CurveEnt(bnd), eu = CurveEnt(up), ed = CurveEnt(down), ea = CurveEnt(along), et = CurveEnt(touch);
  double tol[2] = {1e-9, 1e-9};
  int res = 0;
  EXPECT_EQ(JkIntIsectClsfy(&eb, 0.5, 1, nullptr, &eu, 0.5, 0, tol, 0, &res), 0);
  EXPECT_EQ(res, 1);
  EXPECT_EQ(JkIntIsectClsfy(&eb, 0.5, 1, nullptr, &ed, 0.5, 0, tol, 0, &res), 0);
  EXPECT_EQ(res, -1);
  EXPECT_EQ(JkIntIsectClsfy(&eb, 0.5, 0, nullptr, &eu, 0.5, 0, tol, 0, &res), 0);
  EXPECT_EQ(res, -1);
  EXPECT_EQ(JkIntIsectClsfy(&eb, 0.5, 1, nullptr, &ea, 0.5, 0, tol, 0, &res), 4);
  // The circle's parameter at its lowest point (2, 0).
  double t;
  JsPoint pt;
  double dd;
  JsPoint low{2, 0, 0};
  ASSERT_EQ(JkDistPntCrv(&low, touch, 0, &t, &pt, &dd), 0);
  EXPECT_EQ(JkIntIsectClsfy(&eb, 0.5, 1, nullptr, &et, t, 0, tol, 0, &res), 6);
  EXPECT_EQ(res, 1);
  for (auto* c : {bnd, up, down, along, touch}) JkCrvFree(c);
}

TEST(GeomIsect, JkGetLoopOrientReadsTheTurningSense) {
  JsNurbCurv* s[4] = {Line(P(0, 0), P(1, 0), 2), Line(P(1, 0), P(1, 1), 2), Line(P(1, 1), P(0, 1), 2),
                      Line(P(0, 1), P(0, 0), 2)};
  int o = 0;
  ASSERT_EQ(JkGetLoopOrient(4, s, &o), 0);
  EXPECT_EQ(o, 1);
  JsNurbCurv* r[4] = {Line(P(0, 0), P(0, 1), 2), Line(P(0, 1), P(1, 1), 2), Line(P(1, 1), P(1, 0), 2),
                      Line(P(1, 0), P(0, 0), 2)};
  ASSERT_EQ(JkGetLoopOrient(4, r, &o), 0);
  EXPECT_EQ(o, -1);
  // An open chain has no orientation.
  EXPECT_EQ(JkGetLoopOrient(3, s, &o), 1);
  for (auto* c : s) JkCrvFree(c);
  for (auto* c : r) JkCrvFree(c);
}

TEST(GeomIsect, JkSfSfDupChkFindsDuplicates) {
  JsNurbSurf* a = Cylinder(P(0, 0, 0), P(0, 0, 1), 1.0, 0, 2);
  JsNurbSurf* b = JkSrfCpy(a);
  JsNurbSurf* c = Cylinder(P(0, 0, 0), P(0, 0, 1), 1.1, 0, 2);
  int ab = 0, ba = 0;
  ASSERT_EQ(JkSfSfDupChk(a, b, 1e-9, 1, 1, &ab, &ba), 0);
  EXPECT_EQ(ab, 1);
  EXPECT_EQ(ba, 1);
  ASSERT_EQ(JkSfSfDupChk(a, c, 1e-6, 1, 1, &ab, &ba), 0);
  EXPECT_EQ(ab, 0);
  EXPECT_EQ(ba, 0);
  JkSrfFree(a);
  JkSrfFree(b);
  JkSrfFree(c);
}

TEST(GeomIsect, JkNMVtxIsctClfyFindsTheMaterialSector) {
  // A corner of a counter-clockwise loop at the origin: the loop arrives down
  // x = 0 and leaves along y = 0; the material is the first quadrant.
  JsNurbCurv* leave = Line(P(0, 0), P(1, 0), 2);
  JsNurbCurv* arrive = Line(P(0, 1), P(0, 0), 2);
  JsGeomEnt bs[2] = {CurveEnt(leave), CurveEnt(arrive)};
  double ts[2] = {0.0, 1.0};
  int fwd[2] = {1, 1};
  double tol[2] = {1e-9, 1e-9};
  struct Case {
    JsPoint to;
    int want;
    int status;
  } cases[] = {{{1, 1, 0}, 1, 0}, {{-1, -1, 0}, -1, 0}, {{-1, 0.5, 0}, -1, 0}, {{1, 0, 0}, 0, 4}};
  for (auto& k : cases) {
    JsNurbCurv* cand = Line(P(0, 0), k.to, 2);
    JsGeomEnt ec = CurveEnt(cand);
    int res = 99;
    EXPECT_EQ(JkNMVtxIsctClfy(2, bs, ts, fwd, nullptr, &ec, 0.0, 0, tol, &res), k.status);
    EXPECT_EQ(res, k.want);
    JkCrvFree(cand);
  }
  JkCrvFree(leave);
  JkCrvFree(arrive);
}

TEST(GeomIsect, JkGeomIsectMeetsAPlaneAndASphereInACircle) {
  JsNurbSurf* sph = Sphere(P(0, 0, 0), 2.0);
  ASSERT_NE(sph, nullptr);
  JsNurbSurf* pl = Plane(P(-3, -3, 1), P(1, 0, 0), P(0, 1, 0), 6, 6);
  JsGeomEnt a = SurfEnt(pl), b = SurfEnt(sph);
  JsTol2 t{};
  t.tol = 1e-6;
  IsectList l;
  ASSERT_EQ(JkGeomIsect(1, &a, 1, &b, 0, &t, l.l), 0);
  ASSERT_GE(l.count(), 1);
  for (int i = 0; i < l.count(); ++i) {
    const JsNurbCurv& c = l.at(i).res.crv;
    for (int k = 0; k <= 20; ++k) {
      JsPoint p = CrvPt(&c, c.kv.t0 + (c.kv.t1 - c.kv.t0) * k / 20);
      EXPECT_NEAR(p.z, 1.0, 1e-5);
      EXPECT_NEAR(std::hypot(p.x, p.y), std::sqrt(3.0), 1e-5);
    }
  }
  JkSrfFree(sph);
  JkSrfFree(pl);
}

// Every curve kind of entity meets a point; only a curve read on its own is a
// line against a surface (a uv curve is straight in its parameters, not in
// space).
TEST(GeomIsect, EveryCurveKindMeetsAPointAndOnlyPlainCurvesAreLines) {
  JsNurbSurf* pl = Plane(P(-5, -5, 0), P(1, 0, 0), P(0, 1, 0), 10, 10);
  JsNurbCurv* up = Line(P(0, 0, -1), P(0, 0, 1));  // crosses the plane at the origin
  JsNurbCurv* across = Line(P(2, 5), P(8, 5), 2);  // on the plane: (-3, 0, 0) to (3, 0, 0)
  JsGeomEnt es = SurfEnt(pl);
  struct Case {
    int kind;
    bool line;  // answered by IsectCSAnalyt
  };
  const Case cases[] = {{JK_ENT_CURVE, true},
                        {JK_ENT_CURVE10, true},
                        {JK_ENT_SQ00TO10, true},
                        {JK_ENT_SQ01TO00, true},
                        {JK_ENT_UVCURVE, false}};
  JsPoint origin{0, 0, 0};
  JsGeomEnt ep{};
  ep.kind = JK_ENT_POINT;
  ep.pnt = &origin;
  ep.id = ep.id2 = -1;
  for (const Case& c : cases) {
    JsGeomEnt ec = c.kind == JK_ENT_UVCURVE ? UvEnt(across, pl) : CurveEnt(up);
    ec.kind = c.kind;
    {
      IsectList l;
      ASSERT_EQ(JkIsectGeomEnts(1, &ep, 1, &ec, 1, nullptr, l.l), 0) << c.kind;
      ASSERT_EQ(l.count(), 1) << c.kind;
      EXPECT_LT(Dist(l.at(0).res.pnt, origin), 1e-12) << c.kind;
    }
    IsectList l;
    int done = -1;
    JkErrTestClear();
    int st = IsectCSAnalyt(&ec, &es, 0, nullptr, l.l, &done);
    if (c.line) {
      ASSERT_EQ(st, 0) << c.kind;
      EXPECT_EQ(done, 1) << c.kind;
      ASSERT_EQ(l.count(), 1) << c.kind;
      EXPECT_LT(Dist(l.at(0).res.pnt, origin), 1e-12) << c.kind;
    } else {
      EXPECT_EQ(st, 1) << c.kind;
      EXPECT_EQ(done, 0) << c.kind;
      EXPECT_EQ(l.count(), 0) << c.kind;
      EXPECT_EQ(LastAlert(), kAlertKind) << c.kind;
    }
  }
  // A point and a surface, and a memory block, are not curves.
  JsGeomEnt eb = CurveEnt(up);
  eb.kind = JK_ENT_BLOCK;
  for (const JsGeomEnt* other : {&es, &eb}) {
    IsectList l;
    JkErrTestClear();
    EXPECT_EQ(JkIsectGeomEnts(1, &ep, 1, other, 1, nullptr, l.l), 1) << other->kind;
    EXPECT_EQ(LastAlert(), kAlertKind) << other->kind;
  }
  JkCrvFree(up);
  JkCrvFree(across);
  JkSrfFree(pl);
}
