// The circle probe of the corner choices (the circle, the reach of a curve
// from a vertex, the best crossing), the parameter-plane vertex classifier
// and the pole sides of a surface.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomHardUtil.h"
#include "geom/GeomCircleProbe.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"

using namespace hardtest;

namespace {

// The circle's points at nine parameters over its range.
std::vector<JsPoint> Samples(const JsNurbCurv* c) {
  std::vector<JsPoint> pts;
  for (int i = 0; i <= 8; ++i) pts.push_back(CrvPt(c, c->kv.t0 + (c->kv.t1 - c->kv.t0) * i / 8.0));
  return pts;
}

// The expected ends follow from centre + 2.5 (cos a, sin a): angle 0 gives (3.5, -1), a quarter
// turn (1, 1.5) and three quarters (1, -3.5). Nine samples then confirm the radius between the
// ends.
TEST(GeomCircleProbe, MakeCircle1LaysTheCircleAboutTheCentre) {
  struct Case {
    const char* what;
    int dim;
    double a0, a1;
    JsPoint start, end;
  } cases[] = {
      {"2D full circle", 2, 0.0, 2 * kPi, P(3.5, -1.0), P(3.5, -1.0)},
      {"2D quarter arc", 2, 0.0, kPi / 2, P(3.5, -1.0), P(1.0, 1.5)},
      {"3D full circle", 3, 0.0, 2 * kPi, P(3.5, -1.0, 4.0), P(3.5, -1.0, 4.0)},
      {"3D half arc", 3, kPi / 2, 3 * kPi / 2, P(1.0, 1.5, 4.0), P(1.0, -3.5, 4.0)},
  };
  const JsPoint centre = P(1.0, -1.0, 4.0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    JsNurbCurv* c = MakeCircle1(1e-9, &centre, 2.5, k.a0, k.a1, k.dim);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->stride - c->rational, k.dim);
    JsPoint s{}, e{};
    ASSERT_EQ(JkCrvEvalEndPnt(c, 0, &s), 0);
    ASSERT_EQ(JkCrvEvalEndPnt(c, 1, &e), 0);
    EXPECT_NEAR(Dist(s, k.start), 0.0, 1e-12);
    EXPECT_NEAR(Dist(e, k.end), 0.0, 1e-12);
    for (const JsPoint& p : Samples(c)) {
      // A circle of dimension 2 drops the centre's z of 4, so its points are expected at z = 0. In
      // three dimensions the circle lies in the plane at the height of its centre.
      const double z = k.dim == 3 ? centre.z : 0.0;
      EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), 2.5, 1e-12);
      EXPECT_NEAR(p.z, z, 1e-12);
    }
    JkCrvFree(&c);
  }
}

TEST(GeomCircleProbe, MakeCircle1RefusesWhatIsNoCircle) {
  const JsPoint centre = P(0, 0);
  struct Case {
    const char* what;
    double tol;
    const JsPoint* c;
    double r, a0, a1;
    int dim;
    int alert;
  } cases[] = {
      {"zero radius", 1e-9, &centre, 0.0, 0.0, 2 * kPi, 2, 205},
      {"negative radius", 1e-9, &centre, -0.5, 0.0, 2 * kPi, 2, 205},
      {"radius within the tolerance", 1e-3, &centre, 1e-3, 0.0, 2 * kPi, 2, 205},
      {"tolerance zero", 0.0, &centre, 1.0, 0.0, 2 * kPi, 2, 210},
      {"dimension 4", 1e-9, &centre, 1.0, 0.0, 2 * kPi, 4, 204},
      {"empty angle range", 1e-9, &centre, 1.0, 1.0, 1.0, 2, 204},
      {"more than a turn", 1e-9, &centre, 1.0, 0.0, 7.0, 2, 204},
      {"radius not finite", 1e-9, &centre, NAN, 0.0, 2 * kPi, 2, 6},
      {"no centre", 1e-9, nullptr, 1.0, 0.0, 2 * kPi, 2, 1},
  };
  // Each row spoils one argument and names the alert it must raise. The limits are strict: a
  // radius equal to the tolerance is refused, an angle range of no length is too, and 7.0 exceeds
  // a full turn of about 6.283.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The pointer starts out non-null on purpose, since a null start could not show that a failing
    // call clears it.
    JsNurbCurv* out = reinterpret_cast<JsNurbCurv*>(&out);  // cleared on failure
    EXPECT_EQ(MakeCircle1(k.tol, k.c, k.r, k.a0, k.a1, k.dim, &out), 1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(LastAlert(), k.alert);
  }
  EXPECT_EQ(MakeCircle1(1e-9, &centre, 1.0, 0.0, 2 * kPi, 2, nullptr), 1);
}

TEST(GeomCircleProbe, ComputeDistGivesTheFarAndTheNearEnd) {
  JsNurbCurv* line = Line(P(1, 1), P(4, 5), 2);
  JsNurbCurv* back = Line(P(4, 5), P(1, 1), 2);
  struct Case {
    const char* what;
    const JsNurbCurv* crv;
    JsPoint q;
    double far, nearEnd;
  } cases[] = {
      {"from its start", line, P(1, 1), 5.0, 0.0},
      {"from its end", back, P(1, 1), 5.0, 0.0},
      {"from aside", line, P(1, 5), 4.0, 3.0},
  };
  // Distances are measured to the two ends, not to the nearest point between them. From (1, 5) the
  // ends (1, 1) and (4, 5) are 4 and 3 away, although the line itself passes at 2.4. Swapping the
  // line's direction changes nothing.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const JsGeomEnt e = CurveEnt(k.crv);
    double f = -1, n = -1;
    ASSERT_EQ(ComputeDist(&k.q, &e, &f, &n), 0);
    EXPECT_DOUBLE_EQ(f, k.far);
    EXPECT_DOUBLE_EQ(n, k.nearEnd);
  }
  const JsGeomEnt srf{JK_ENT_SURF, {nullptr}, nullptr, nullptr, -1, -1};
  const JsPoint q = P(0, 0);
  double f = -1, n = -1;
  // A surface entity has no ends to measure, so it is refused, and the far value keeps its
  // starting -1.
  EXPECT_EQ(ComputeDist(&q, &srf, &f, &n), 1);
  EXPECT_EQ(f, -1.0);
  const JsGeomEnt e = CurveEnt(line);
  EXPECT_EQ(ComputeDist(nullptr, &e, &f, &n), 1);
  EXPECT_EQ(ComputeDist(&q, &e, nullptr, &n), 1);
  JkCrvFree(&line);
  JkCrvFree(&back);
}

TEST(GeomCircleProbe, FindBestIsectPntTakesTheCrossingNearestTheVertexEnd) {
  // A unit circle about the origin; a line y = 0.5 across it from x = -2 to
  // 2 (parameter 0 to 1) meets it at x = -sqrt(0.75) and +sqrt(0.75); a line
  // elsewhere x = 0.25 from y = -2 to 2.
  const JsPoint q = P(0, 0);
  JsNurbCurv* circle = MakeCircle1(1e-9, &q, 1.0, 0.0, 2 * kPi, 2);
  JsNurbCurv* across = Line(P(-2, 0.5), P(2, 0.5), 2);
  JsNurbCurv* other = Line(P(0.25, -2), P(0.25, 2), 2);
  JsNurbCurv* missing = Line(P(5, 5), P(6, 6), 2);
  ASSERT_NE(circle, nullptr);
  const JsGeomEnt c = CurveEnt(circle);
  const JsGeomEnt b[2] = {CurveEnt(across), CurveEnt(other)};
  int n = 0;
  JsGenIsect* recs = nullptr;
  // The switch is global, so its value is kept and put back after the intersection for the tests
  // that run later.
  const int saved = JgGeomCCiCoinOn;
  JgGeomCCiCoinOn = 0;
  ASSERT_EQ(JkNrbIsect(1, &c, 2, b, 1, 1e-9, &n, &recs), 0);
  JgGeomCCiCoinOn = saved;
  // Each line cuts the circle twice, so the four records mix crossings of both lines, and
  // FindBestIsectPnt has to pick out those of the curve it is asked about.
  ASSERT_EQ(n, 4);
  const double x = std::sqrt(0.75);
  const JsGeomEnt miss = CurveEnt(missing);
  struct Case {
    const char* what;
    const JsGeomEnt* crv;
    double te;
    JsPoint want;
  } cases[] = {
      {"from the start of the line", &b[0], 0.0, P(-x, 0.5)},
      {"from its end", &b[0], 1.0, P(x, 0.5)},
      {"the other line from its end", &b[1], 1.0, P(0.25, std::sqrt(1 - 0.0625))},
      {"the other line from its start", &b[1], 0.0, P(0.25, -std::sqrt(1 - 0.0625))},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The parameter te names the line's end at the vertex. On the line y = 0.5 the crossings lie
    // at about 0.28 and 0.72, so te = 0 selects the one at negative x and te = 1 the other. The
    // return value is an index into recs.
    const int i = FindBestIsectPnt(&q, 1.0, n, recs, k.crv, k.te);
    ASSERT_GE(i, 0);
    EXPECT_NEAR(Dist(recs[i].res.pnt, k.want), 0.0, 1e-9);
  }
  // No crossing of the asked curve, an empty table and a null argument all give -1, so the result
  // must be checked before it is used as an index.
  EXPECT_EQ(FindBestIsectPnt(&q, 1.0, n, recs, &miss, 0.0), -1);
  EXPECT_EQ(FindBestIsectPnt(&q, 1.0, 0, recs, &b[0], 0.0), -1);
  EXPECT_EQ(FindBestIsectPnt(&q, 1.0, n, nullptr, &b[0], 0.0), -1);
  EXPECT_EQ(FindBestIsectPnt(nullptr, 1.0, n, recs, &b[0], 0.0), -1);
  FreeGenIsecTbl(n, recs);
  for (JsNurbCurv* k : {circle, across, other, missing}) JkCrvFree(k);
}

// Material lies to the left of the walking direction: going down x = 0 that is +x, and going out
// along y = 0 it is +y. A candidate leaving the vertex between the two gives 1 and one outside
// gives -1.
TEST(GeomCircleProbe, JkVtxIsctClfy2FindsTheMaterialSector) {
  // A corner of a counter-clockwise loop at the origin: the loop arrives down
  // x = 0 and leaves along y = 0; the material is the first quadrant.
  JsNurbCurv* arrive = Line(P(0, 1), P(0, 0), 2);
  JsNurbCurv* leave = Line(P(0, 0), P(1, 0), 2);
  // The same corner walked against both curves' parameters.
  JsNurbCurv* arriveRev = Line(P(0, 0), P(0, 1), 2);
  JsNurbCurv* leaveRev = Line(P(1, 0), P(0, 0), 2);
  struct Case {
    const char* what;
    JsPoint from, to;  // the candidate curve
    double t;          // its vertex end
    bool reversed;     // the corner's curves run against the loop
    int status;
    int res;
  } cases[] = {
      {"into the quadrant", P(0, 0), P(1, 1), 0.0, false, 0, 1},
      {"away from it", P(0, 0), P(-1, -1), 0.0, false, 0, -1},
      {"into the second quadrant", P(0, 0), P(-1, 0.5), 0.0, false, 0, -1},
      {"into the fourth quadrant", P(0, 0), P(0.5, -1), 0.0, false, 0, -1},
      {"the candidate's end at the vertex", P(1, 1), P(0, 0), 1.0, false, 0, 1},
      {"its end, leaving outside", P(-1, -1), P(0, 0), 1.0, false, 0, -1},
      {"curves against the loop", P(0, 0), P(1, 1), 0.0, true, 0, 1},
      {"curves against the loop, outside", P(0, 0), P(-1, 1), 0.0, true, 0, -1},
      {"along the leaving curve", P(0, 0), P(2, 0), 0.0, false, JK_CLSFY_UNDECIDED, 99},
      {"along the arriving curve", P(0, 0), P(0, 3), 0.0, false, JK_CLSFY_UNDECIDED, 99},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    JsNurbCurv* cand = Line(k.from, k.to, 2);
    const JsGeomEnt ce = CurveEnt(cand);
    // The arriving curve comes first and the leaving one second, and ts and fwd follow that order.
    // The reversed pair swaps the vertex parameters and clears both flags, which describes the
    // same corner and must give the same answers.
    const JsGeomEnt bnd[2] = {CurveEnt(k.reversed ? arriveRev : arrive), CurveEnt(k.reversed ? leaveRev : leave)};
    const double ts[2] = {k.reversed ? 0.0 : 1.0, k.reversed ? 1.0 : 0.0};
    const int fwd[2] = {k.reversed ? 0 : 1, k.reversed ? 0 : 1};
    // The value 99 is none of the real answers. A candidate running along one of the corner's
    // curves has no clear side, and the undecided status must leave the result unwritten.
    int res = 99;
    EXPECT_EQ(JkVtxIsctClfy2(&ce, k.t, bnd, ts, fwd, nullptr, 1e-9, &res), k.status);
    EXPECT_EQ(res, k.res);
    JkCrvFree(&cand);
  }
  // A corner with the material on the same side of both curves, a null
  // result, a tolerance of 0, a parameter off the curve: refused.
  JsNurbCurv* cand = Line(P(0, 0), P(1, 1), 2);
  const JsGeomEnt ce = CurveEnt(cand);
  const JsGeomEnt bnd[2] = {CurveEnt(arrive), CurveEnt(leave)};
  const double ts[2] = {1.0, 0.0};
  // With its flag cleared, the arriving curve is walked from its end at the vertex outwards. Both
  // curves then leave the vertex and none arrives, so no sector is defined.
  const int fwd[2] = {1, 1}, noCorner[2] = {0, 1};
  // The lines are parametrised from 0 to 1, so 1.5 is off the arriving curve.
  const double off[2] = {1.5, 0.0};
  int res = 99;
  EXPECT_EQ(JkVtxIsctClfy2(&ce, 0.0, bnd, ts, noCorner, nullptr, 1e-9, &res), 1);
  EXPECT_EQ(LastAlert(), 204);
  EXPECT_EQ(JkVtxIsctClfy2(&ce, 0.0, bnd, ts, fwd, nullptr, 1e-9, nullptr), 1);
  EXPECT_EQ(LastAlert(), 1);
  EXPECT_EQ(JkVtxIsctClfy2(&ce, 0.0, bnd, ts, fwd, nullptr, 0.0, &res), 1);
  EXPECT_EQ(LastAlert(), 210);
  EXPECT_EQ(JkVtxIsctClfy2(&ce, 0.0, bnd, off, fwd, nullptr, 1e-9, &res), 1);
  EXPECT_EQ(LastAlert(), 204);
  // One check at the end covers all the refused calls above, since any of them writing a result
  // would have replaced the 99.
  EXPECT_EQ(res, 99);
  for (JsNurbCurv* k : {cand, arrive, leave, arriveRev, leaveRev}) JkCrvFree(k);
}

// The four flags stand for the four sides of the parameter rectangle, and a side is flagged when
// it shrinks to one point. The sphere has such a side at both ends of one direction; the cylinder
// and the plane have none.
TEST(GeomCircleProbe, SrfFindPolesNamesTheCollapsedSides) {
  JsNurbSurf* sphere = Sphere(P(0, 0, 0), 2.0);
  JsNurbSurf* cyl = Cylinder(P(0, 0, 0), P(0, 0, 1), 1.0, 0.0, 2.0);
  JsNurbSurf* plane = Plane(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), 3, 2);
  ASSERT_NE(sphere, nullptr);
  struct Case {
    const char* what;
    const JsNurbSurf* srf;
    int poles[4];
  } cases[] = {
      {"sphere", sphere, {1, 1, 0, 0}},
      {"cylinder", cyl, {0, 0, 0, 0}},
      {"plane", plane, {0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Starting from 7 shows that the call writes every entry, zeros included, rather than only
    // marking the poles.
    int poles[4] = {7, 7, 7, 7};
    ASSERT_EQ(SrfFindPoles(k.srf, JgTolPoint, poles), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(poles[i], k.poles[i]) << i;
  }
  int poles[4] = {7, 7, 7, 7};
  EXPECT_EQ(SrfFindPoles(sphere, 0.0, poles), 1);
  EXPECT_EQ(LastAlert(), 210);
  EXPECT_EQ(SrfFindPoles(nullptr, JgTolPoint, poles), 1);
  EXPECT_EQ(SrfFindPoles(sphere, JgTolPoint, nullptr), 1);
  // Refused calls must leave the array alone, so the starting value is still there.
  EXPECT_EQ(poles[0], 7);
  for (JsNurbSurf* s : {sphere, cyl, plane}) JkSrfFree(s);
}

}  // namespace

namespace {

TEST(GeomCircleProbe, JkNMVtxIsctClfyWorksInTheTangentPlaneItIsGiven) {
  // A corner in the plane x = 0: the loop arrives down the z axis and leaves
  // along y; the surface evaluation there has Su = y and the normal x, so
  // the material is the quadrant of +y and +z.
  JsNurbCurv* leave = Line(P(0, 0, 0), P(0, 1, 0), 3);
  JsNurbCurv* arrive = Line(P(0, 0, 1), P(0, 0, 0), 3);
  // The leaving curve is listed first here, the other way round from the JkVtxIsctClfy2 test. What
  // matters is that ts and fwd keep the same order as the curves.
  const JsGeomEnt bs[2] = {CurveEnt(leave), CurveEnt(arrive)};
  const double ts[2] = {0.0, 1.0}, tol[2] = {1e-9, 1e-9};
  const int fwd[2] = {1, 1};
  // The evaluation is filled by hand, with no surface behind it. Its normal agrees with the cross
  // product of su and sv, and nder and hasNorm mark the derivatives and the normal as present.
  JsEvalSurf ev{};
  ev.su = P(0, 1, 0);
  ev.sv = P(0, 0, 1);
  ev.norm = P(1, 0, 0);
  ev.nder = 1;
  ev.hasNorm = 1;
  struct Case {
    JsPoint to;
    int res;
  } cases[] = {{P(0, 1, 1), 1}, {P(0, -1, 1), -1}, {P(0, 1, -1), -1}, {P(0.5, 1, 1), 1}};
  // The last candidate, (0.5, 1, 1), leaves the tangent plane. Only its part within the plane, (0,
  // 1, 1), decides, so it still counts as inside.
  for (const Case& k : cases) {
    JsNurbCurv* cand = Line(P(0, 0, 0), k.to, 3);
    const JsGeomEnt ce = CurveEnt(cand);
    int res = 99;
    EXPECT_EQ(JkNMVtxIsctClfy(2, bs, ts, fwd, &ev, &ce, 0.0, 1, tol, &res), 0);
    EXPECT_EQ(res, k.res);
    // Seen in the plane of x and y the arriving curve has no direction.
    res = 99;
    // Without an evaluation the plane of x and y is used. The arriving curve runs along z and
    // shrinks to nothing there, so the corner is refused and the result stays at 99.
    EXPECT_EQ(JkNMVtxIsctClfy(2, bs, ts, fwd, nullptr, &ce, 0.0, 1, tol, &res), 1);
    EXPECT_EQ(res, 99);
    JkCrvFree(&cand);
  }
  JkCrvFree(&leave);
  JkCrvFree(&arrive);
}

}  // namespace
