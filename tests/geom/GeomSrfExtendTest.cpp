// Surface extension across a side (tangent and natural, planes and a
// partial cylinder), the move of one trim curve with its neighbours, the
// untrimmed test and the refit of a heavy curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFit.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomOffset.h"
#include "geom/GeomSrfExtend.h"

using namespace geomtest;

namespace {

// The plane z = 0 over [0, w] x [0, h], (u, v) -> (u, v, 0).
JsNurbSurf* Plane(double w, double h) {
  JsPlaneDef d{w, h, JgIdentMat3};
  d.frame.ident = 0;
  JsNurbSurf* s = nullptr;
  EXPECT_EQ(JkNrbMkSrf(0, &d, &s), 0);
  return s;
}

JsPoint At(const JsNurbSurf* s, double u, double v) {
  JsEvalSurf e{};
  EXPECT_EQ(JkSrfEvalGeom(s, u, v, 0, &e), 0);
  return e.pnt;
}

double Lo(const JsKnotVec& k) { return k.knots[k.degree]; }
double Hi(const JsKnotVec& k) { return k.knots[k.nknots - k.degree - 1]; }

// A trim loop through the uv points in order (closed), appended to the
// surface's boundary as the next sibling (inner: as the inner node of node 0).
void AddLoop(JsNurbSurf* s, const std::vector<JsPoint2>& uv, bool inner) {
  JsTrmBndNode* nodes = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(JsTrmBndNode) * (s->ntrim + 1), &nodes), 0);
  if (s->ntrim) std::memcpy(static_cast<void*>(nodes), s->trim, sizeof(JsTrmBndNode) * s->ntrim);
  JkMemFree(&s->trim);
  s->trim = nodes;
  JsTrmBndNode& n = nodes[s->ntrim];
  n = {static_cast<int32_t>(uv.size()), -1, -1, nullptr};
  ASSERT_EQ(JkMemAlloc(sizeof(JsNurbCurv) * uv.size(), &n.crvs), 0);
  for (size_t k = 0; k < uv.size(); ++k) {
    const double p[2] = {uv[k].u, uv[k].v}, q[2] = {uv[(k + 1) % uv.size()].u, uv[(k + 1) % uv.size()].v};
    JsNurbCurv* c = nullptr;
    ASSERT_EQ(JkNrbMkCrv(1, 2, p, q, 0.0, &c), 0);
    n.crvs[k] = *c;
    JkMemFree(&c);
  }
  if (s->ntrim > 0) {
    if (inner)
      nodes[0].inner = s->ntrim;
    else
      nodes[0].next = s->ntrim;
  }
  ++s->ntrim;
}

JsPoint2 End(const JsNurbCurv& c, int end) {
  JsPoint2 p{};
  EXPECT_EQ(JkCrvEvalEndPnt(&c, end, &p), 0);
  return p;
}

void ExpectUv(JsPoint2 got, JsPoint2 want, double tol = 1e-9) {
  EXPECT_NEAR(got.u, want.u, tol);
  EXPECT_NEAR(got.v, want.v, tol);
}

// A partial cylinder of radius 2 about z: u along the axis over [0, 1] (z
// from 0 to 3), v round it from 0 to a quarter turn.
JsNurbSurf* QuarterCylinder() {
  double a[3] = {2, 0, 0}, b[3] = {2, 0, 3};
  JsNurbCurv* line = nullptr;
  EXPECT_EQ(JkNrbMkCrv(1, 3, a, b, 0.0, &line), 0);
  JsRevDef rev{{0, 0, 0}, {0, 0, 1}, line, 0.0, kPi / 2};
  JsNurbSurf* s = nullptr;
  EXPECT_EQ(JkNrbMkSrf(6, &rev, &s), 0);
  JkCrvFree(&line);
  return s;
}

}  // namespace

TEST(GeomSrfExtend, PlaneGrowsAtTheAskedEndsByThePercentage) {
  struct Case {
    int mode;
    double rec[4];
    double range[4];  // u lo, u hi, v lo, v hi after the edit
  };
  const Case cases[] = {
      {JK_SRFEXT_NATURAL, {0, 1, 0, 25}, {0, 5, 0, 2}},      {JK_SRFEXT_TANGENT, {0, 0, 25, 0}, {-1, 4, 0, 2}},
      {JK_SRFEXT_NATURAL19, {1, 2, 50, 100}, {0, 4, -1, 4}}, {JK_SRFEXT_NATURAL20, {1, 0, 10, 99}, {0, 4, -0.2, 2}},
      {JK_SRFEXT_NATURAL21, {0, 2, 0, 50}, {0, 6, 0, 2}},    {JK_SRFEXT_TANGENT, {1, 2, 50, 50}, {0, 4, -1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    JsNurbSurf* s = Plane(4, 2);
    ASSERT_EQ(JkNrbModGeom(s, c.mode, c.rec), 0);
    EXPECT_NEAR(Lo(s->uk), c.range[0], 1e-12);
    EXPECT_NEAR(Hi(s->uk), c.range[1], 1e-12);
    EXPECT_NEAR(Lo(s->vk), c.range[2], 1e-12);
    EXPECT_NEAR(Hi(s->vk), c.range[3], 1e-12);
    // The parameters keep their values: (u, v) is still (u, v, 0).
    const JsPoint p = At(s, c.range[0], c.range[3]);
    EXPECT_NEAR(p.x, c.range[0], 1e-12);
    EXPECT_NEAR(p.y, c.range[3], 1e-12);
    EXPECT_EQ(p.z, 0.0);
    const JsPoint q = At(s, 0.5, 0.5);
    EXPECT_NEAR(q.x, 0.5, 1e-12);
    EXPECT_NEAR(q.y, 0.5, 1e-12);
    JkSrfFree(&s);
  }
}

TEST(GeomSrfExtend, QuarterCylinderArcGrowsAlongItsCircle) {
  JsNurbSurf* s = QuarterCylinder();
  ASSERT_NE(s, nullptr);
  const double rec[4] = {1, 1, 0, 100};  // the arc's length once more: a half turn
  ASSERT_EQ(JkNrbModGeom(s, JK_SRFEXT_NATURAL, rec), 0);
  const double v1 = Hi(s->vk);
  const JsPoint e = At(s, 0.5, v1);
  EXPECT_NEAR(e.x, -2.0, 1e-9);
  EXPECT_NEAR(e.y, 0.0, 1e-9);
  EXPECT_NEAR(e.z, 1.5, 1e-12);
  for (int k = 0; k <= 20; ++k) {
    const JsPoint p = At(s, k / 20.0, v1 * k / 20);
    EXPECT_NEAR(std::hypot(p.x, p.y), 2.0, 1e-12) << k;
  }
  // Along the axis the cylinder grows straight.
  const double rec2[4] = {0, 0, 50, 0};
  ASSERT_EQ(JkNrbModGeom(s, JK_SRFEXT_NATURAL, rec2), 0);
  const JsPoint b = At(s, Lo(s->uk), 0.0);
  EXPECT_NEAR(b.x, 2.0, 1e-12);
  EXPECT_NEAR(b.z, -1.5, 1e-12);
  JkSrfFree(&s);
}

TEST(GeomSrfExtend, TrimBoundaryStaysWithTheGrownSurface) {
  JsNurbSurf* s = Plane(10, 10);
  AddLoop(s, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}, false);
  JsTrmBndNode* before = s->trim;
  const double rec[4] = {0, 2, 10, 10};
  ASSERT_EQ(JkNrbModGeom(s, JK_SRFEXT_TANGENT, rec), 0);
  EXPECT_EQ(s->ntrim, 1);
  EXPECT_EQ(s->trim, before);
  ExpectUv(End(s->trim[0].crvs[0], 0), {2, 2});
  EXPECT_NEAR(Lo(s->uk), -1.0, 1e-12);
  EXPECT_NEAR(Hi(s->uk), 11.0, 1e-12);
  JkSrfFree(&s);
}

TEST(GeomSrfExtend, RefusedRequestsLeaveTheSurface) {
  struct Case {
    int mode;
    double rec[4];
  };
  const Case cases[] = {
      {17, {0, 1, 0, 10}}, {23, {0, 1, 0, 10}}, {0, {0, 1, 0, 10}},   {22, {2, 1, 0, 10}},
      {22, {0, 3, 0, 10}}, {22, {0, 1, 0, -1}}, {22, {0, 2, NAN, 1}}, {22, {0.5, 1, 0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    JsNurbSurf* s = Plane(4, 2);
    JsNurbSurf* keep = JkSrfCpy(s);
    EXPECT_EQ(JkNrbModGeom(s, c.mode, c.rec), 1);
    ASSERT_EQ(s->uk.nknots, keep->uk.nknots);
    ASSERT_EQ(s->ncp, keep->ncp);
    for (int i = 0; i < s->uk.nknots; ++i) EXPECT_EQ(s->uk.knots[i], keep->uk.knots[i]);
    for (int i = 0; i < s->ncp * s->stride; ++i) EXPECT_EQ(s->cps[i], keep->cps[i]);
    JkSrfFree(&keep);
    JkSrfFree(&s);
  }
  JsNurbSurf* cyl = Cylinder(1, 2);  // closed round the axis (v)
  const double rec[4] = {1, 1, 0, 10};
  EXPECT_EQ(JkNrbModGeom(cyl, JK_SRFEXT_NATURAL, rec), 1);
  EXPECT_EQ(JkNrbModGeom(static_cast<JsNurbSurf*>(nullptr), JK_SRFEXT_NATURAL, rec), 1);
  JkSrfFree(&cyl);
}

TEST(GeomTrimSrfExt, OuterLoopCurveMovesInAndOutWithItsNeighbours) {
  struct Case {
    int outward;
    double v;  // where the bottom curve lies afterwards
  };
  for (const Case c : {Case{0, 3.0}, Case{1, 1.0}}) {
    SCOPED_TRACE(c.outward);
    JsNurbSurf* s = Plane(10, 10);
    AddLoop(s, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}, false);
    ASSERT_EQ(JkTrimSrfExt(s, 0, 0, nullptr, 1.0, 1e-6, c.outward, 0, 0), 0);
    const JsNurbCurv* k = s->trim[0].crvs;
    ExpectUv(End(k[0], 0), {2, c.v});
    ExpectUv(End(k[0], 1), {8, c.v});
    ExpectUv(End(k[3], 0), {2, 8});
    ExpectUv(End(k[3], 1), {2, c.v});
    ExpectUv(End(k[1], 0), {8, c.v});
    ExpectUv(End(k[1], 1), {8, 8});
    ExpectUv(End(k[2], 0), {8, 8});
    JkSrfFree(&s);
  }
}

TEST(GeomTrimSrfExt, HoleCurveMovesAwayFromTheHoleWhenMovedIntoTheFace) {
  JsNurbSurf* s = Plane(10, 10);
  AddLoop(s, {{1, 1}, {9, 1}, {9, 9}, {1, 9}}, false);
  AddLoop(s, {{4, 4}, {4, 6}, {6, 6}, {6, 4}}, true);  // clockwise
  ASSERT_EQ(JkTrimSrfExt(s, 1, 0, nullptr, 1.0, 1e-6, 0, 0, 0), 0);
  ExpectUv(End(s->trim[1].crvs[0], 0), {3, 4});
  ExpectUv(End(s->trim[1].crvs[0], 1), {3, 6});
  ExpectUv(End(s->trim[1].crvs[3], 1), {3, 4});
  ExpectUv(End(s->trim[1].crvs[1], 0), {3, 6});
  JkSrfFree(&s);
}

TEST(GeomTrimSrfExt, FailuresLeaveTheBoundary) {
  JsNurbSurf* s = Plane(10, 10);
  AddLoop(s, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}, false);
  JsNurbSurf* keep = JkSrfCpy(s);
  struct Case {
    int loop, crv;
    double dist;
    int outward, want;
  };
  const Case cases[] = {{1, 0, 1.0, 0, 1},  {-1, 0, 1.0, 0, 1}, {0, 4, 1.0, 0, 1},
                        {0, 0, -1.0, 0, 1}, {0, 0, 0.0, 0, 1},  {0, 0, 3.0, 1, JK_OFFSET_OFF_DOMAIN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crv + 10 * c.loop);
    EXPECT_EQ(JkTrimSrfExt(s, c.loop, c.crv, nullptr, c.dist, 1e-6, c.outward, 0, 0), c.want);
    for (int k = 0; k < 4; ++k) {
      ExpectUv(End(s->trim[0].crvs[k], 0), End(keep->trim[0].crvs[k], 0), 0.0);
      ExpectUv(End(s->trim[0].crvs[k], 1), End(keep->trim[0].crvs[k], 1), 0.0);
    }
  }
  JkSrfFree(&keep);
  JkSrfFree(&s);
}

TEST(GeomSrfIsUnTrm, RectangleBoundaryIsUntrimmed) {
  struct Case {
    std::vector<JsPoint2> outer;
    bool hole;
    int flag;
  };
  const Case cases[] = {
      {{}, false, 0},
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false, 0},
      {{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, false, 0},
      {{{2, 2}, {8, 2}, {8, 8}, {2, 8}}, false, 1},
      {{{0, 0}, {10, 0}, {10, 8}, {0, 10}}, false, 1},
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outer.size() * 10 + c.hole);
    JsNurbSurf* s = Plane(10, 10);
    if (!c.outer.empty()) AddLoop(s, c.outer, false);
    if (c.hole) AddLoop(s, {{4, 4}, {4, 6}, {6, 6}, {6, 4}}, true);
    int flag = -1;
    EXPECT_EQ(JkSrfIsUnTrm(s, 1e-6, &flag), 0);
    EXPECT_EQ(flag, c.flag);
    JkSrfFree(&s);
  }
  int flag = -1;
  EXPECT_EQ(JkSrfIsUnTrm(nullptr, 1e-6, &flag), 1);
  EXPECT_EQ(flag, 1);
}

TEST(GeomCrvRefit, HeavyCurveBecomesACubicWithinTolerance) {
  JsNurbCurv* arc = Circle3(2.0);
  ASSERT_NE(arc, nullptr);
  const double up[1] = {3};
  JsNurbCurv* heavy = JkCrvCpy(arc);
  ASSERT_EQ(JkNrbModGeom(heavy, 2, up), 0);  // degree 5
  ASSERT_EQ(heavy->kv.degree, 5);
  JsNurbCurv* fit = nullptr;
  ASSERT_EQ(JkCrvRefit(heavy, 1e-6, 1e-7, &fit), 0);
  ASSERT_NE(fit, nullptr);
  EXPECT_EQ(fit->kv.degree, 3);
  EXPECT_EQ(fit->rational, 0);
  EXPECT_EQ(fit->kv.t0, heavy->kv.t0);
  EXPECT_EQ(fit->kv.t1, heavy->kv.t1);
  EXPECT_LE(MaxDev(heavy, fit), 1e-6);
  JkCrvFree(&fit);
  EXPECT_EQ(JkCrvRefit(heavy, 0.0, 0.0, &fit), 1);
  EXPECT_EQ(fit, nullptr);
  JkCrvFree(&heavy);
  JkCrvFree(&arc);
}

TEST(GeomSrfExtend, SurfaceEntityTakesTheSurfaceForm) {
  JsGeomEnt ent{};
  ent.kind = JK_ENT_SURF;
  ent.srf = Plane(4, 2);
  const double rec[4] = {0, 1, 0, 50};
  ASSERT_EQ(JkNrbModGeom(&ent, JK_SRFEXT_NATURAL, rec), 0);
  EXPECT_NEAR(Hi(ent.srf->uk), 6.0, 1e-12);
  JkSrfFree(&ent.srf);
}
