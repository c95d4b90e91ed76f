// Refitting, offsets across surfaces, profiles, containment and areas.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "geom/GeomFit.h"
#include "geom/GeomIsect.h"
#include "geom/GeomOffset.h"
#include "geom/GeomProfile.h"
#include "geom/GeomProject.h"

using namespace hardtest;

namespace {

// A profile loop of the given 2D curves (taken over by the loop).
JsPrfLoop* Loop(std::vector<JsNurbCurv*> crvs) {
  // The loop and its element array come from JkMemAlloc, and the tests release them together with
  // the curves through YeLoopGenFreeLoopAndCurves. The curves handed in must therefore not be
  // freed by the caller.
  JsPrfLoop* lp = nullptr;
  JkMemAlloc(sizeof(JsPrfLoop), &lp);
  // Zeroing leaves inner and next null, so a fresh loop has no holes and no neighbour until a test
  // links them.
  std::memset(lp, 0, sizeof *lp);
  JkMemAlloc(sizeof(JsPrfLpElem) * crvs.size(), &lp->bnd.elems);
  std::memset(lp->bnd.elems, 0, sizeof(JsPrfLpElem) * crvs.size());
  for (size_t i = 0; i < crvs.size(); ++i) {
    lp->bnd.elems[i].crv = crvs[i];
    lp->bnd.elems[i].vtx0 = lp->bnd.elems[i].vtx1 = -1;
  }
  lp->bnd.count = (int)crvs.size();
  lp->bnd.reserved = 1;
  return lp;
}

// Both orders start at (u0, v0) and each side begins where the one before it ended, so the loop
// closes. With ccw false the second corner is (u0, v1) instead of (u1, v0), which turns the loop
// clockwise; the tests use that for holes.
JsPrfLoop* Rect(double u0, double v0, double u1, double v1, bool ccw = true) {
  if (ccw)
    return Loop({Line(P(u0, v0), P(u1, v0), 2), Line(P(u1, v0), P(u1, v1), 2), Line(P(u1, v1), P(u0, v1), 2),
                 Line(P(u0, v1), P(u0, v0), 2)});
  return Loop({Line(P(u0, v0), P(u0, v1), 2), Line(P(u0, v1), P(u1, v1), 2), Line(P(u1, v1), P(u1, v0), 2),
               Line(P(u1, v0), P(u0, v0), 2)});
}

}  // namespace

TEST(GeomFit, JkLoftCrvRefitGivesOneFormWithinTolerance) {
  JsCircle3Form cd = geomtest::CircleForm(P(0, 0, 0), P(0, 0, 1), 1.0);
  JsNurbCurv* circle = nullptr;
  ASSERT_EQ(JkNrbMkCrv(20, 3, &cd, 0.0, &circle), 0);
  JsNurbCurv* line = Line(P(0, 0, 1), P(3, 1, 2));
  const JsNurbCurv* in[2] = {circle, line};
  JsNurbCurv* out[2] = {nullptr, nullptr};
  ASSERT_EQ(JkLoftCrvRefit(2, in, 1e-6, 5e-7, out), 0);
  // A fatal check, because the loop below indexes both knot arrays with the count of the first.
  ASSERT_EQ(out[0]->kv.nknots, out[1]->kv.nknots);
  EXPECT_EQ(out[0]->kv.degree, out[1]->kv.degree);
  // The knots are compared exactly: the two results must share one knot vector, not merely similar
  // ones.
  for (int i = 0; i < out[0]->kv.nknots; ++i) EXPECT_EQ(out[0]->kv.knots[i], out[1]->kv.knots[i]);
  for (int c = 0; c < 2; ++c)
    for (int k = 0; k <= 50; ++k) {
      double s = (double)k / 50;
      const JsNurbCurv* o = in[c];
      // The input is sampled at the fraction s of its own range, while the refitted curve takes s
      // directly. The comparison thus also requires the results to run over [0, 1] and to keep the
      // input's parametrisation, not just its shape.
      JsPoint want = CrvPt(o, o->kv.t0 + s * (o->kv.t1 - o->kv.t0));
      EXPECT_LT(Dist(CrvPt(out[c], s), want), 1e-6);
    }
  for (auto* c : out) JkCrvFree(c);
  JkCrvFree(circle);
  JkCrvFree(line);
}

TEST(GeomOffset, OffsetCrvOnSrfKeepsTheDistanceAcrossPlanesAndCylinders) {
  JsNurbSurf* pl = Plane(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), 10, 10);
  JsNurbCurv* ln = Line(P(1, 2, 0), P(8, 2, 0));
  JsNurbCurv* uv = nullptr;
  ASSERT_EQ(OffsetCrvOnSrf(pl, ln, nullptr, 1.5, 1e-7, 1, 0, 2, &uv), 0);
  // Left of a line along +x (normal +z) is +y.
  for (int k = 0; k <= 10; ++k) {
    JsPoint q = CrvPt(uv, uv->kv.t0 + (uv->kv.t1 - uv->kv.t0) * k / 10);
    // The result is a curve in the surface's parameters: x and y of q are u and v, and only the
    // surface point can be compared in 3D. The line at y = 2 moved by 1.5 gives y = 3.5.
    JsPoint p = SrfPt(pl, q.x, q.y);
    EXPECT_NEAR(p.y, 3.5, 1e-7);
  }
  JkCrvFree(uv);
  // The other side.
  ASSERT_EQ(OffsetCrvOnSrf(pl, ln, nullptr, 1.5, 1e-7, 0, 0, 2, &uv), 0);
  // The flag after the tolerance picks the side; with 0 the line goes to y = 2 - 1.5 = 0.5.
  EXPECT_NEAR(SrfPt(pl, CrvPt(uv, uv->kv.t0).x, CrvPt(uv, uv->kv.t0).y).y, 0.5, 1e-7);
  JkCrvFree(uv);
  // Running off the plane: 100.
  EXPECT_EQ(OffsetCrvOnSrf(pl, ln, nullptr, 9.0, 1e-7, 1, 0, 2, &uv), 100);
  // A refused offset must leave null in the output, so there is nothing to free after it.
  EXPECT_EQ(uv, nullptr);
  // A generator of a cylinder offset by an arc length turns by length / r.
  JsNurbSurf* cyl = Cylinder(P(0, 0, 0), P(0, 0, 1), 2.0, 0, 4);
  JsPoint2 uvA, uvB;
  JsPoint f;
  double d;
  JsPoint a{2, 0, 0.5}, b{2, 0, 3.5};
  ASSERT_EQ(DistPntSrf(&a, cyl, 0, &uvA, &f, &d), 0);
  ASSERT_EQ(DistPntSrf(&b, cyl, 0, &uvB, &f, &d), 0);
  JsNurbCurv* gen = Line(a, b);
  for (int side = 0; side < 2; ++side) {
    int st = OffsetCrvOnSrf(cyl, gen, nullptr, 1.0, 1e-6, side, 0, 1, &uv);
    if (st == 100) continue;  // this side runs over the seam
    ASSERT_EQ(st, 0);
    for (int k = 0; k <= 10; ++k) {
      JsPoint q = CrvPt(uv, uv->kv.t0 + (uv->kv.t1 - uv->kv.t0) * k / 10);
      JsPoint p = SrfPt(cyl, q.x, q.y);
      // An arc length of 1 on radius 2 is a turn of 1 / 2 = 0.5 radians. The two sides turn
      // opposite ways from angle 0, hence the absolute value.
      EXPECT_NEAR(std::fabs(std::atan2(p.y, p.x)), 0.5, 1e-5);
    }
    JkCrvFree(uv);
  }
  JkCrvFree(gen);
  JkCrvFree(ln);
  JkSrfFree(pl);
  JkSrfFree(cyl);
}

TEST(GeomProfile, JkMPSrfIntegralGivesAreas) {
  JsNurbSurf* pl = Plane(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), 2, 3);
  double area = 0;
  ASSERT_EQ(JkMPSrfIntegral(pl, nullptr, 1, 0, nullptr, &area), 0);
  EXPECT_NEAR(area, 6.0, 1e-12);
  double du = pl->uk.t1 - pl->uk.t0, dv = pl->vk.t1 - pl->vk.t0;
  // An outer rectangle of half the ranges with a hole of a quarter of them.
  JsPrfLoop* outer = Rect(pl->uk.t0, pl->vk.t0, pl->uk.t0 + 0.5 * du, pl->vk.t0 + 0.5 * dv);
  // The hole hangs on the outer loop's inner link and runs clockwise, against the outer loop. Each
  // of its sides is 0.35 - 0.1 = 0.25 of the range.
  outer->inner = Rect(pl->uk.t0 + 0.1 * du, pl->vk.t0 + 0.1 * dv, pl->uk.t0 + 0.35 * du, pl->vk.t0 + 0.35 * dv, false);
  ASSERT_EQ(JkMPSrfIntegral(pl, outer, 1, 0, nullptr, &area), 0);
  // The outer loop covers 0.5 * 0.5 = 0.25 of the plane and the hole 0.25 * 0.25 = 0.0625, which
  // leaves 6 * 0.1875 = 1.125.
  EXPECT_NEAR(area, 6.0 * (0.25 - 0.0625), 1e-12);
  YeLoopGenFreeLoopAndCurves(&outer);
  EXPECT_EQ(outer, nullptr);
  JsNurbSurf* cyl = Cylinder(P(0, 0, 0), P(0, 0, 1), 2.0, 0, 5);
  ASSERT_EQ(JkMPSrfIntegral(cyl, nullptr, 1, 0, nullptr, &area), 0);
  // The lateral area 2 * pi * r * h with r = 2 and h = 5, about 62.83.
  EXPECT_NEAR(area, 2 * kPi * 2 * 5, 1e-9);
  EXPECT_EQ(JkMPSrfIntegral(cyl, nullptr, 2, 0, nullptr, &area), 1);
  JkSrfFree(pl);
  JkSrfFree(cyl);
}

TEST(GeomProfile, JkProfInPtCkClassifiesInsideOnAndOutside) {
  JsPrfLoop* lp = Rect(0, 0, 2, 1);
  // The boundary's polygon is built before the first classification here; the SfProfPtLocat test
  // below passes its loops without this step.
  ASSERT_EQ(JkPmkBndPoly2(&lp->bnd), 0);
  EXPECT_GE(lp->bnd.npoly, 5);
  struct Case {
    JsPoint2 p;
    int want;
  } cases[] = {{{1, 0.5}, 1}, {{2, 0.5}, 0}, {{1, 0}, 0}, {{3, 0.5}, -1}, {{-0.5, -0.5}, -1}, {{1.999, 0.999}, 1}};
  // The answers are 1 inside, 0 on the boundary and -1 outside. The point (1.999, 0.999) is only
  // 0.001 from two sides and must still count as inside, so the boundary band has to be narrower
  // than that.
  for (auto& c : cases) {
    int res = 99;
    ASSERT_EQ(JkProfInPtCk(lp, &c.p, nullptr, &res, 0, 0), 0);
    EXPECT_EQ(res, c.want) << c.p.u << " " << c.p.v;
  }
  YeLoopGenFreeLoopAndCurves(&lp);
}

TEST(GeomProfile, SfProfPtLocatCountsTheLoopsRoundThePoint) {
  // An outer square [0, 10]^2 with a hole [2, 8]^2 holding an island
  // [4, 6]^2, and a second outer square [20, 30] x [0, 10] beside it.
  JsPrfLoop* outer = Rect(0, 0, 10, 10);
  // Nested loops hang on inner, loops side by side on next, and the direction alternates with the
  // depth.
  outer->inner = Rect(2, 2, 8, 8, false);
  outer->inner->inner = Rect(4, 4, 6, 6);
  outer->next = Rect(20, 0, 30, 10);
  struct Case {
    JsPoint2 p;
    int want;
  } cases[] = {{{1, 5}, 1}, {{3, 5}, -1}, {{5, 5}, 1},  {{25, 5}, 1},  {{15, 5}, -1},
               {{2, 5}, 0}, {{4, 5}, 0},  {{20, 5}, 0}, {{-1, -1}, -1}};
  // An odd number of loops round the point means inside. (1, 5) has one, (3, 5) has two and is in
  // the hole, (5, 5) has three and is on the island, (15, 5) has none. A point on any of the loops
  // gives 0, whatever its depth.
  for (auto& c : cases) {
    int loc = 99;
    ASSERT_EQ(SfProfPtLocat(outer, &c.p, nullptr, &loc), 0);
    EXPECT_EQ(loc, c.want) << c.p.u << " " << c.p.v;
  }
  int loc = 99;
  // Without loops nothing is cut away, so even a point this far out answers 1.
  const JsPoint2 any{1e6, 1e6};
  EXPECT_EQ(SfProfPtLocat(nullptr, &any, nullptr, &loc), 0);  // untrimmed
  EXPECT_EQ(loc, 1);
  EXPECT_EQ(SfProfPtLocat(outer, nullptr, nullptr, &loc), 1);
  EXPECT_EQ(SfProfPtLocat(outer, &any, nullptr, nullptr), 1);
  // A tree that leads back to itself fails instead of looping.
  JsPrfLoop* last = outer->next;
  last->next = outer;
  // The point is outside all the loops, so no early hit can end the walk before it meets the
  // cycle.
  const JsPoint2 far{50, 50};
  EXPECT_EQ(SfProfPtLocat(outer, &far, nullptr, &loc), 1);
  // The cycle is cut again so that the free below gets a proper tree.
  last->next = nullptr;
  YeLoopGenFreeLoopAndCurves(&outer);
}

TEST(GeomProfile, JkSrfGetDefBndRunsRoundTheSurface) {
  JsNurbSurf* pl = Plane(P(1, 1, 0), P(1, 0, 0), P(0, 1, 0), 4, 2);
  JsNurbCurv* uv[4];
  JsNurbCurv* c3[4];
  JsPoint corners[4];
  ASSERT_EQ(JkSrfGetDefBnd(pl, uv, c3, corners), 0);
  JsPoint want[4] = {{1, 1, 0}, {5, 1, 0}, {5, 3, 0}, {1, 3, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_LT(Dist(corners[i], want[i]), 1e-12);
    // Each 3D side runs from corner i to corner i + 1.
    EXPECT_LT(Dist(CrvPt(c3[i], c3[i]->kv.t0), want[i]), 1e-12);
    // The modulo closes the ring: side 3 runs from (1, 3, 0) back to corner 0 at (1, 1, 0).
    EXPECT_LT(Dist(CrvPt(c3[i], c3[i]->kv.t1), want[(i + 1) % 4]), 1e-12);
  }
  int orient = 0;
  ASSERT_EQ(JkGetLoopOrient(4, uv, &orient), 0);
  // The corners go counterclockwise round the plane's +z normal, and that sense is reported as 1.
  EXPECT_EQ(orient, 1);
  // The caller owns all eight curves, the four in parameters and the four in 3D.
  for (int i = 0; i < 4; ++i) {
    JkCrvFree(uv[i]);
    JkCrvFree(c3[i]);
  }
  JkSrfFree(pl);
}

TEST(GeomOffset, OffsetCvOnSfEndsAtTheNeighbours) {
  JsNurbSurf* pl = Plane(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), 10, 10);
  JsNurbCurv* ln = Line(P(1, 2, 0), P(8, 2, 0));
  // The neighbours are 2D curves in the plane's parameters, unlike ln, which is a 3D curve. They
  // stand at u = 2 and u = 7, inside the line's span from x = 1 to x = 8, so the offset has to be
  // shortened at both ends.
  JsNurbCurv* prev = Line(P(2, 0), P(2, 10), 2);
  JsNurbCurv* next = Line(P(7, 0), P(7, 10), 2);
  JsNurbCurv* uv = nullptr;
  ASSERT_EQ(OffsetCvOnSf(pl, ln, prev, next, 1.5, 1e-7, 1, 2, &uv), 0);
  JsPoint s = CrvPt(uv, uv->kv.t0), e = CrvPt(uv, uv->kv.t1);
  // s and e are parameter points. They can be compared with lengths directly only because this
  // plane's parameters equal its x and y.
  EXPECT_NEAR(s.x, 2.0, 1e-7);
  EXPECT_NEAR(e.x, 7.0, 1e-7);
  EXPECT_NEAR(s.y, 3.5, 1e-7);
  for (auto* c : {ln, prev, next, uv}) JkCrvFree(c);
  JkSrfFree(pl);
}
