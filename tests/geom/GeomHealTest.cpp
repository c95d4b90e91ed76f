// Points, refinements and the two-edge tolerance of the healing:
// ProjPtToLine, JkDistPntSeg, JkDistPntPln2, DistMltPntCrv, EvalSfCvXyz,
// JkOrientCvsSame, SSiRefineFreePt, SSSPlnRefinePt, SSiCrvIntrp2/3 and
// Ye2EdgGmsGetTol.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "geom/GeomHealPts.h"
#include "geom/GeomHealRefine.h"

using namespace hardtest;

namespace {

// Owns a curve and frees it at scope end, also when a failed ASSERT leaves the test early. A copy
// would free the same curve twice, so these holders are built in place and not copied.
struct Crv {
  JsNurbCurv* c;
  ~Crv() { JkCrvFree(&c); }
};
struct Srf {
  JsNurbSurf* s;
  ~Srf() { JkSrfFree(&s); }
};

// A tolerance of 0 asks for exact equality, which some callers use where the arithmetic has no
// rounding.
void ExpectPt(const JsPoint& got, const JsPoint& want, double tol) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace

TEST(GeomHeal, FeetOnLinesSegmentsAndPlanes) {
  const JsPoint p = P(1, 2, 3), a = P(0, 0, 0), b = P(2, 0, 0);
  JsPoint foot{};
  double t = -1;
  ASSERT_EQ(ProjPtToLine(&p, &a, &b, kJkLineTwoPts, &foot, &t), 0);
  ExpectPt(foot, P(1, 0, 0), 0);
  EXPECT_EQ(t, 0.5);
  // Here b is read as a direction rather than a second point. The parameter counts lengths of the
  // vector as given, not of its unit vector: the foot at x = 1 over (2, 0, 0) gives 0.5. Since a
  // is the origin, both modes agree.
  ASSERT_EQ(ProjPtToLine(&p, &a, &b, kJkLinePtDir, &foot, &t), 0);
  EXPECT_EQ(t, 0.5);
  EXPECT_EQ(ProjPtToLine(&p, &a, &a, kJkLineTwoPts, &foot, &t), 1);
  EXPECT_EQ(ProjPtToLine(&p, &a, &b, 3, &foot, &t), 1);

  struct Seg {
    JsPoint p;
    double d, t;
  };
  // The last two points project beyond the segment, so the parameter is clamped to 0 or 1 and the
  // distance is taken to that end: (-3, 4, 0) is sqrt(9 + 16) = 5 from a.
  const Seg segs[] = {{P(1, 1, 0), 1, 0.5}, {P(-3, 4, 0), 5, 0}, {P(5, 0, 4), 5, 1}};
  for (const Seg& s : segs) {
    double st = -1;
    EXPECT_EQ(JkDistPntSeg(&s.p, &a, &b, &st, nullptr), s.d);
    EXPECT_EQ(st, s.t);
  }
  // This function returns the distance itself, not a status, so a segment of no length gives the
  // distance to its single point instead of an error.
  EXPECT_EQ(JkDistPntSeg(&p, &a, &a, &t, &foot), Dist(p, a));

  // The normal has length 2, yet the distance must come out as 3 - 1 = 2, so it has to be
  // normalized.
  const JsPoint o = P(0, 0, 1), n = P(0, 0, 2);
  double d = -1;
  ASSERT_EQ(JkDistPntPln2(&p, &o, &n, &foot, &d), 0);
  ExpectPt(foot, P(1, 2, 1), 0);
  EXPECT_EQ(d, 2);
  const JsPoint zero = P(0, 0, 0);
  EXPECT_EQ(JkDistPntPln2(&p, &o, &zero, &foot, &d), 1);
}

TEST(GeomHeal, ManyPointsOntoAUvCurveAndItsImage) {
  Srf pl{Plane(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), 4, 4)};
  Crv uv{Line(P(0, 1), P(4, 1), 2)};
  const JsGeomEnt e = UvEnt(uv.c, pl.s);
  // On this plane u and v are lengths along x and y, so the uv line's image is y = 1, z = 0 for x
  // from 0 to 4. The three feet lie at x = 0, 2 and 4, at distances 2, 5 and 1.
  const JsPoint pts[3] = {P(0, 3, 0), P(2, 1, 5), P(4, 0, 0)};
  double ts[3] = {-1, -1, -1}, d[3] = {-1, -1, -1};
  ASSERT_EQ(DistMltPntCrv(3, pts, &e, ts, d), 0);
  EXPECT_NEAR(ts[0], 0.0, 1e-12);
  EXPECT_NEAR(ts[1], 0.5, 1e-12);
  EXPECT_NEAR(ts[2], 1.0, 1e-12);
  EXPECT_NEAR(d[0], 2.0, 1e-12);
  EXPECT_NEAR(d[1], 5.0, 1e-12);
  EXPECT_NEAR(d[2], 1.0, 1e-12);
  EXPECT_EQ(DistMltPntCrv(0, pts, &e, ts, d), 1);
  // A surface entity carries no curve to project onto.
  JsGeomEnt bad = SurfEnt(pl.s);
  EXPECT_EQ(DistMltPntCrv(3, pts, &bad, ts, d), 1);

  JsPoint xyz{};
  JsPoint2 at{};
  ASSERT_EQ(EvalSfCvXyz(pl.s, uv.c, 0.25, &xyz, &at), 0);
  ExpectPt(xyz, P(1, 1, 0), 1e-12);
  EXPECT_NEAR(at.u, 1.0, 1e-12);
  EXPECT_NEAR(at.v, 1.0, 1e-12);
}

// The second curve is reversed in place when it runs against the first and left alone otherwise,
// so both must end up starting at x = 0.
TEST(GeomHeal, OrientsACurveLikeAnother) {
  Crv ref{Line(P(0, 0, 0), P(1, 0, 0))};
  Crv back{Line(P(1, 0.1, 0), P(0, 0.1, 0))};
  Crv along{Line(P(0, 0.1, 0), P(1, 0.1, 0))};
  ASSERT_EQ(JkOrientCvsSame(ref.c, back.c), 0);
  ASSERT_EQ(JkOrientCvsSame(ref.c, along.c), 0);
  JsPoint s{};
  ASSERT_EQ(JkCrvEvalEndPnt(back.c, 0, &s), 0);
  ExpectPt(s, P(0, 0.1, 0), 1e-15);
  ASSERT_EQ(JkCrvEvalEndPnt(along.c, 0, &s), 0);
  ExpectPt(s, P(0, 0.1, 0), 1e-15);
  // A missing reference counts as success here, unlike the bad input of the other calls.
  EXPECT_EQ(JkOrientCvsSame(nullptr, back.c), 0);
}

TEST(GeomHeal, RefinesOntoTwoAndThreePlanes) {
  Srf xy{Plane(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), 4, 4)};
  Srf xz{Plane(P(0, 0, 0), P(1, 0, 0), P(0, 0, 1), 4, 4)};
  Srf yz{Plane(P(0, 0, 0), P(0, 1, 0), P(0, 0, 1), 4, 4)};
  const JsPoint2 uv0[3] = {{1, 1}, {1, 1}, {1, 1}};
  const JsPoint seed = P(1, 0.2, 0.3);
  JsPoint2 uv[3]{};
  JsPoint pt{};
  // xy and xz meet along the x axis: the nearest point to the seed on it.
  ASSERT_EQ(SSiRefineFreePt(xy.s, xz.s, uv0, &seed, 1e-6, uv, &pt), 0);
  ExpectPt(pt, P(1, 0, 0), 1e-9);
  EXPECT_NEAR(uv[0].u, 1.0, 1e-9);
  EXPECT_NEAR(uv[0].v, 0.0, 1e-9);
  // Parallel planes never meet.
  Srf up{Plane(P(0, 0, 1), P(1, 0, 0), P(0, 1, 0), 4, 4)};
  // No intersection has its own code, distinct from the 1 that marks bad input.
  EXPECT_EQ(SSiRefineFreePt(xy.s, up.s, uv0, &seed, 1e-6, uv, &pt), JK_GEOM_NOT_FOUND);
  const JsNurbSurf* three[3] = {xy.s, xz.s, yz.s};
  ASSERT_EQ(SSSPlnRefinePt(three, uv0, &seed, 1e-6, uv, &pt), 0);
  ExpectPt(pt, P(0, 0, 0), 1e-9);
  // Two of the three planes are parallel, so no common point exists although each of them meets
  // the third.
  const JsNurbSurf* flat[3] = {xy.s, up.s, xz.s};
  EXPECT_EQ(SSSPlnRefinePt(flat, uv0, &seed, 1e-6, uv, &pt), JK_GEOM_NOT_FOUND);
  // These planes do meet, so the refusal comes from the zero tolerance alone.
  EXPECT_EQ(SSiRefineFreePt(xy.s, xz.s, uv0, &seed, 0.0, uv, &pt), 1);
}

TEST(GeomHeal, InterpolatesThroughSamples) {
  Srf pl{Plane(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), 4, 4)};
  const JsPoint2 uv[4] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(SSiCrvIntrp2(pl.s, 4, uv, kJkSSiIntrpCubic, 1e-9, &c), 0);
  // Taking ownership before the checks frees the curve even if one of them ends the test.
  Crv own{c};
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->stride, 2);
  JsPoint2 e{};
  ASSERT_EQ(JkCrvEvalEndPnt(c, 1, &e), 0);
  EXPECT_NEAR(e.u, 3.0, 1e-12);
  EXPECT_NEAR(e.v, 0.0, 1e-12);
  const JsPoint pts[3] = {P(0, 0, 0), P(1, 1, 1), P(2, 0, 2)};
  JsNurbCurv* c3 = nullptr;
  ASSERT_EQ(SSiCrvIntrp3(3, pts, kJkSSiIntrpCubic, 1e-6, &c3), 0);
  Crv own3{c3};
  EXPECT_EQ(c3->stride, 3);
  JsNurbCurv* none = nullptr;
  // Mode 2 is not accepted, and below a single point is too few to interpolate; neither may leave
  // a curve behind.
  EXPECT_EQ(SSiCrvIntrp3(3, pts, 2, 1e-6, &none), 1);
  EXPECT_EQ(SSiCrvIntrp3(1, pts, kJkSSiIntrpCubic, 1e-6, &none), 1);
  EXPECT_EQ(none, nullptr);
}

TEST(GeomHeal, TwoOpenEdgesTolerance) {
  // Two parallel edges 0.01 apart on two planes, the second running back.
  Srf fa{Plane(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), 2, 2)};
  Srf fb{Plane(P(0, 0.01, 0), P(1, 0, 0), P(0, 1, 0), 2, 2)};
  Crv a3{Line(P(0, 0, 0), P(1, 0, 0))};
  Crv b3{Line(P(1, 0.01, 0), P(0, 0.01, 0))};
  Crv aUv{Line(P(0, 0), P(1, 0), 2)};
  // It runs backwards like b3, so that its image on fb coincides with that edge point for point.
  Crv bUv{Line(P(1, 0), P(0, 0), 2)};
  const JsGeomEnt ea = CurveEnt(a3.c), eb = CurveEnt(b3.c), ua = UvEnt(aUv.c, fa.s), ub = UvEnt(bUv.c, fb.s);
  int flag = 0;
  double tol = -1;
  JsNurbCurv* gap = nullptr;
  ASSERT_EQ(Ye2EdgGmsGetTol(&ea, &ua, &eb, &ub, &flag, &tol, &gap), 0);
  Crv own{gap};
  EXPECT_NEAR(tol, 0.01, 1e-12);
  // The flag is -1 because the second edge runs against the first. The returned curve lies midway
  // between them, at y = 0.005, and follows the first edge's direction.
  EXPECT_EQ(flag, -1);
  ASSERT_NE(gap, nullptr);
  JsPoint s{}, e{};
  ASSERT_EQ(JkCrvEvalEndPnt(gap, 0, &s), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(gap, 1, &e), 0);
  ExpectPt(s, P(0, 0.005, 0), 1e-12);
  ExpectPt(e, P(1, 0.005, 0), 1e-12);
  // A uv curve off its edge widens the tolerance.
  Crv off{Line(P(0, 0.1), P(1, 0.1), 2)};
  const JsGeomEnt uo = UvEnt(off.c, fa.s);
  ASSERT_EQ(Ye2EdgGmsGetTol(&ea, &uo, &eb, &ub, &flag, &tol, nullptr), 0);
  // The shifted uv curve maps to y = 0.1 and the other edge lies at y = 0.01, so the gap is 0.09.
  EXPECT_NEAR(tol, 0.09, 1e-12);
  // A plain 3D curve in the uv slot is refused, and the outputs are reset so that no earlier
  // result survives the failure.
  EXPECT_EQ(Ye2EdgGmsGetTol(&ea, &ea, &eb, &ub, &flag, &tol, nullptr), 1);
  EXPECT_EQ(tol, 0.0);
  EXPECT_EQ(flag, 0);
}
