// Projection and closest points: exact on the closed-form cases.
#include <gtest/gtest.h>

#include <limits>

#include "GeomHardUtil.h"
#include "geom/GeomProject.h"

using namespace hardtest;

namespace {

// Points around a shape, away from its degenerate places.
const JsPoint kProbe[] = {{3.1, 0.4, 1.2}, {-2.2, 1.7, 3.9}, {0.3, -2.8, 0.6}, {1.9, 2.1, 4.4}, {-0.7, -0.9, 2.5}};

}  // namespace

// The expected foot is worked out by hand: project the point onto the infinite line, clamp the
// parameter to the segment, then evaluate. Every probe must then agree with JkDistPntCrv in both
// foot and distance to 1e-12.
TEST(GeomProject, JkDistPntCrvIsExactOnALine) {
  JsNurbCurv* line = Line(P(-1, 0.5, 0.2), P(4, 2, 1));
  // The direction d is the end minus the start, (4 - -1, 2 - 0.5, 1 - 0.2) = (5, 1.5, 0.8). It has
  // to be changed together with the end points given to Line.
  JsPoint a{-1, 0.5, 0.2}, d{5, 1.5, 0.8};
  double dd = d.x * d.x + d.y * d.y + d.z * d.z;
  for (const JsPoint& q : kProbe) {
    double s = ((q.x - a.x) * d.x + (q.y - a.y) * d.y + (q.z - a.z) * d.z) / dd;
    // Without the clamp the foot could leave the segment. The second probe gives s = (-6 + 1.8 +
    // 2.96) / 27.89, about -0.04, so its nearest point is the start of the line.
    s = std::min(1.0, std::max(0.0, s));
    JsPoint foot{a.x + s * d.x, a.y + s * d.y, a.z + s * d.z};
    double t, dist;
    JsPoint pt;
    ASSERT_EQ(JkDistPntCrv(&q, line, 0, &t, &pt, &dist), 0);
    EXPECT_LT(Dist(pt, foot), 1e-12);
    EXPECT_NEAR(dist, Dist(q, foot), 1e-12);
  }
  JkCrvFree(line);
}

// The circle is tilted so that no coordinate plane contains it. This test passes a JsGeomEnt to
// JkDistPntCrv where the line test passes the curve itself, so both overloads are exercised.
TEST(GeomProject, JkDistPntCrvIsExactOnARationalCircle) {
  JsPoint c{1, 2, 3};
  JsPoint n = Unit(P(0.3, -0.4, 0.8));
  JsCircle3Form d = geomtest::CircleForm(c, n, 1.5);
  JsNurbCurv* circle = nullptr;
  ASSERT_EQ(JkNrbMkCrv(20, 3, &d, 0.0, &circle), 0);
  JsGeomEnt e = CurveEnt(circle);
  for (const JsPoint& q : kProbe) {
    JsPoint r{q.x - c.x, q.y - c.y, q.z - c.z};
    // h is the height of the probe over the circle's plane. Taking h times n away leaves the
    // in-plane direction, which is scaled to the radius 1.5. A probe on the axis would leave a
    // zero vector here and has no single nearest point.
    double h = r.x * n.x + r.y * n.y + r.z * n.z;
    JsPoint inpl = Unit(P(r.x - h * n.x, r.y - h * n.y, r.z - h * n.z));
    JsPoint foot{c.x + 1.5 * inpl.x, c.y + 1.5 * inpl.y, c.z + 1.5 * inpl.z};
    double t, dist;
    JsPoint pt;
    ASSERT_EQ(JkDistPntCrv(&q, &e, 0, &t, &pt, &dist), 0);
    EXPECT_LT(Dist(pt, foot), 1e-12);
    // The local projection from a nearby start reaches the same foot.
    double t2;
    JsPoint pt2;
    // The start is built from the t that the global search has just written, so this call has to
    // come after it.
    ASSERT_EQ(JkPntProjCurv(&q, &e, t + 0.05, 1e-9, &t2, &pt2), 0);
    EXPECT_LT(Dist(pt2, foot), 1e-12);
  }
  JkCrvFree(circle);
}

// The expected foot is the probe moved back along the unit normal by its signed height h. This
// holds only while the foot falls inside the patch, since the plane built here is finite.
TEST(GeomProject, DistPntSrfIsExactOnAPlane) {
  JsPoint o{1, -1, 2}, X = Unit(P(1, 1, 0)), Y = Unit(P(-0.3, 0.3, 1));
  // Stepping back 10 along both unit axes puts o in the middle of the 20 by 20 patch. The probes
  // all lie within 5 of o, so none of their feet comes near an edge.
  JsPoint corner{o.x - 10 * X.x - 10 * Y.x, o.y - 10 * X.y - 10 * Y.y, o.z - 10 * X.z - 10 * Y.z};
  JsNurbSurf* pl = Plane(corner, X, Y, 20, 20);
  ASSERT_NE(pl, nullptr);
  JsPoint N = Unit(Cross(X, Y));
  for (const JsPoint& q : kProbe) {
    double h = (q.x - o.x) * N.x + (q.y - o.y) * N.y + (q.z - o.z) * N.z;
    JsPoint foot{q.x - h * N.x, q.y - h * N.y, q.z - h * N.z};
    JsPoint2 uv;
    JsPoint pt;
    double dist;
    ASSERT_EQ(DistPntSrf(&q, pl, 0, &uv, &pt, &dist), 0);
    EXPECT_LT(Dist(pt, foot), 1e-12);
    // h is negative for a probe on the side away from N, while the reported distance has no sign,
    // hence the absolute value.
    EXPECT_NEAR(dist, std::fabs(h), 1e-12);
  }
  JkSrfFree(pl);
}

// Three curved surfaces are checked against their closed-form feet for the same probes. The bound
// is 1e-10 here, looser than the 1e-12 asked of the plane.
TEST(GeomProject, DistPntSrfIsExactOnCylinderSphereAndTorus) {
  // The cylinder reaches from z = -5 to z = 5 and the probes have z between 0.6 and 4.4. The
  // nearest point is therefore on the wall at the probe's own height and never on a rim.
  JsNurbSurf* cyl = Cylinder(P(0, 0, -5), P(0, 0, 1), 2.0, 0, 10);
  JsNurbSurf* sph = Sphere(P(0, 0, 0), 2.5);
  JsNurbSurf* tor = Torus(3.0, 1.0);
  ASSERT_NE(cyl, nullptr);
  ASSERT_NE(sph, nullptr);
  ASSERT_NE(tor, nullptr);
  for (const JsPoint& q : kProbe) {
    JsPoint2 uv;
    JsPoint pt;
    double dist;
    // Cylinder: radially out from the axis.
    double rho = std::hypot(q.x, q.y);
    // The division needs a probe off the z axis. The closest one is (-0.7, -0.9), with rho about
    // 1.14. The torus formula below uses the same rho.
    JsPoint fc{2.0 * q.x / rho, 2.0 * q.y / rho, q.z};
    ASSERT_EQ(DistPntSrf(&q, cyl, 0, &uv, &pt, &dist), 0);
    EXPECT_LT(Dist(pt, fc), 1e-10) << "cylinder";
    // Sphere: along the radius.
    double rq = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    JsPoint fs{2.5 * q.x / rq, 2.5 * q.y / rq, 2.5 * q.z / rq};
    ASSERT_EQ(DistPntSrf(&q, sph, 0, &uv, &pt, &dist), 0);
    EXPECT_LT(Dist(pt, fs), 1e-10) << "sphere";
    // Torus: towards the nearest point of the tube's centre circle.
    JsPoint C{3.0 * q.x / rho, 3.0 * q.y / rho, 0};
    JsPoint w = Unit(P(q.x - C.x, q.y - C.y, q.z - C.z));
    // w has length 1 and is added unscaled because the tube radius is 1. Another tube radius in
    // the Torus call would need w multiplied by it.
    JsPoint ft{C.x + w.x, C.y + w.y, C.z + w.z};
    ASSERT_EQ(DistPntSrf(&q, tor, 0, &uv, &pt, &dist), 0);
    EXPECT_LT(Dist(pt, ft), 1e-10) << "torus";
  }
  JkSrfFree(cyl);
  JkSrfFree(sph);
  JkSrfFree(tor);
}

// One surface and one start serve three searches: one that ends inside the patch, one that is
// stopped by its edge, and one whose start is not usable. The status tells the first two outcomes
// apart.
TEST(GeomProject, JkSrfPrjPntGlblConvergesFromAStartAndStopsAtTheRange) {
  JsNurbSurf* cyl = Cylinder(P(0, 0, 0), P(0, 0, 1), 2.0, 0, 5);
  JsPoint q{2.5, 1.0, 2.0};
  // The start lies a tenth of the way along the axis (u) and half way round (v), away from the
  // expected foot at z = 2, so the search has to move before it can answer.
  JsPoint2 start{cyl->uk.t0 + 0.1 * (cyl->uk.t1 - cyl->uk.t0), 0.5 * (cyl->vk.t0 + cyl->vk.t1)};
  JsPoint2 uv;
  JsPoint foot;
  double ur[2] = {cyl->uk.t0, cyl->uk.t1}, vr[2] = {cyl->vk.t0, cyl->vk.t1};
  EXPECT_EQ(JkSrfPrjPntGlbl(cyl, &q, &start, ur, vr, 100, 1e-9, 1e-12, 0, nullptr, 0, &uv, &foot), 0);
  double rho = std::hypot(q.x, q.y);
  EXPECT_LT(Dist(foot, P(2 * q.x / rho, 2 * q.y / rho, q.z)), 1e-10);
  // Above the top the nearest point of the patch is on its top edge: -5.
  JsPoint high{2.5, 1.0, 9.0};
  // The status -5 still comes with a filled foot. The point is at z = 9 and the patch ends at z =
  // 5, so the foot is expected at z = 5.
  EXPECT_EQ(JkSrfPrjPntGlbl(cyl, &high, &start, ur, vr, 100, 1e-9, 1e-12, 0, nullptr, 0, &uv, &foot), -5);
  EXPECT_NEAR(foot.z, 5.0, 1e-10);
  // A start outside the ranges falls back to the global search.
  JsPoint2 off{cyl->uk.t0 - 1000, cyl->vk.t0 - 1000};
  EXPECT_EQ(JkSrfPrjPntGlbl(cyl, &q, &off, ur, vr, 16, 1e-9, 1e-12, 0, nullptr, 0, &uv, &foot), 0);
  EXPECT_LT(Dist(foot, P(2 * q.x / rho, 2 * q.y / rho, q.z)), 1e-10);
  JkSrfFree(cyl);
}

TEST(GeomProject, MeshedSearchMatchesTheDirectOneAndIsReleased) {
  // The count is taken before the first allocation and compared after both the mesh and the sphere
  // are released. Anything allocated in between and not given back makes the last check fail.
  long live = JkMemTestLiveBlocks();
  JsNurbSurf* sph = Sphere(P(1, 1, 1), 2.0);
  ASSERT_NE(sph, nullptr);
  JsSrfPtMesh* mesh = nullptr;
  // The mesh is built once and then handed to every query below, so the loop also shows that one
  // query leaves it usable for the next.
  ASSERT_EQ(DistPntSrfMeshInit(sph, 0, &mesh), 0);
  for (const JsPoint& q : kProbe) {
    JsPoint2 uv;
    JsPoint a, b;
    double da, db;
    // Both searches write to the same uv, so the second overwrites the first. Only the two
    // model-space points are compared.
    ASSERT_EQ(DistPntSrfWithMeshEnt(&q, sph, 0, &mesh, &uv, &a, &da), 0);
    ASSERT_EQ(DistPntSrf(&q, sph, 0, &uv, &b, &db), 0);
    EXPECT_LT(Dist(a, b), 1e-10);
  }
  // The mesh is released by its own call, separately from the surface. The call takes the address
  // of the pointer and sets it to null.
  EXPECT_EQ(SfPtMeshDealloc(&mesh), 0);
  EXPECT_EQ(mesh, nullptr);
  JkSrfFree(sph);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(GeomProject, CurvesGoIntoParameterSpaceAndBack) {
  JsNurbSurf* cyl = Cylinder(P(0, 0, 0), P(0, 0, 1), 2.0, 0, 5);
  // The circle at z = 2 lies on the cylinder.
  JsCircle3Form d = geomtest::CircleForm(P(0, 0, 2), P(0, 0, 1), 2.0);
  JsNurbCurv* circle = nullptr;
  ASSERT_EQ(JkNrbMkCrv(20, 3, &d, 0.0, &circle), 0);
  JsNurbCurv* uv = nullptr;
  ASSERT_EQ(CrvSpaceToUV(circle, cyl, 1e-9, 1e-9, 3, &uv), 0);
  // Every point of the uv image on the surface lies on the circle.
  for (int k = 0; k <= 50; ++k) {
    double t = uv->kv.t0 + (uv->kv.t1 - uv->kv.t0) * k / 50;
    JsPoint q = CrvPt(uv, t);
    JsPoint p = SrfPt(cyl, q.x, q.y);
    // The uv curve carries u in x and v in y, so q goes straight into SrfPt. Height 2 and distance
    // 2 from the axis together mean the point is on the circle. The bound 1e-7 leaves room over
    // the 1e-9 tolerances passed in.
    EXPECT_NEAR(p.z, 2.0, 1e-7);
    EXPECT_NEAR(std::hypot(p.x, p.y), 2.0, 1e-7);
  }
  // A diagonal of parameter space maps to a helix-like curve within tol.
  JsNurbCurv* diag = Line(P(cyl->uk.t0, cyl->vk.t0), P(cyl->uk.t1, cyl->vk.t1), 2);
  JsNurbCurv* c3 = nullptr;
  ASSERT_EQ(JkCrvUVtoNrb(cyl, diag, 1e-7, &c3), 0);
  for (int k = 0; k <= 40; ++k) {
    double s = (double)k / 40;
    JsPoint q = CrvPt(diag, diag->kv.t0 + s * (diag->kv.t1 - diag->kv.t0));
    JsPoint want = SrfPt(cyl, q.x, q.y);
    // Each curve is sampled at the same fraction s of its own parameter range, because the ranges
    // need not be equal. The check thus asks for matching progress along the curves as well as
    // matching shape.
    JsPoint got = CrvPt(c3, c3->kv.t0 + s * (c3->kv.t1 - c3->kv.t0));
    EXPECT_LT(Dist(want, got), 1e-7);
  }
  JkCrvFree(circle);
  JkCrvFree(uv);
  JkCrvFree(diag);
  JkCrvFree(c3);
  JkSrfFree(cyl);
}

// A uv line is lifted to space and brought back, and must return to itself. Then a line that does
// not lie in the plane is projected onto it along the normal.
TEST(GeomProject, ParameterSpaceOfAPlaneIsExact) {
  JsNurbSurf* pl = Plane(P(1, 2, 3), P(1, 0, 1), P(0, 1, 0), 10, 6);
  JsNurbCurv* uvLine = Line(P(1, 1), P(7, 4), 2);
  JsNurbCurv* c3 = nullptr;
  ASSERT_EQ(JkCrvUVtoNrb(pl, uvLine, 1e-9, &c3), 0);
  JsNurbCurv* back = nullptr;
  ASSERT_EQ(PrjCvOnXRectPln(1e-9, c3, pl, &back), 0);
  for (int k = 0; k <= 10; ++k) {
    double t = (double)k / 10;
    // t goes unscaled into both curves, so the round trip has to keep the parameters too. A curve
    // with the same shape but another parameter range would fail.
    EXPECT_LT(Dist(CrvPt(back, t), CrvPt(uvLine, t)), 1e-12);
  }
  JsNrmPrjRes res{};
  // The plane is z = x + 2. The line starts above it, at z = 6 against 4, and ends on it, at z = 7
  // against 7, so the distance to be projected shrinks to nothing along the way.
  JsNurbCurv* above = Line(P(2, 2.5, 6), P(5, 4, 7));
  ASSERT_EQ(NrmPrjCv1To1(above, pl, 1e-7, &res), 0);
  for (int k = 0; k <= 10; ++k) {
    // Entry 1 of the result is read as the curve in space: its points are measured against the
    // plane and must lie on it.
    JsPoint q = CrvPt(res.crv[1], res.crv[1]->kv.t0 + (res.crv[1]->kv.t1 - res.crv[1]->kv.t0) * k / 10);
    JsPoint foot;
    double dist;
    JsPoint2 uv;
    ASSERT_EQ(DistPntSrf(&q, pl, 0, &uv, &foot, &dist), 0);
    EXPECT_LT(dist, 1e-7);
  }
  // The curves in the result belong to the caller, so every entry is released and not just the one
  // that was checked.
  for (auto& c : res.crv) JkCrvFree(c);
  JkCrvFree(above);
  JkCrvFree(uvLine);
  JkCrvFree(c3);
  JkCrvFree(back);
  JkSrfFree(pl);
}

TEST(GeomProject, RayHitsASphereAndFramesFollowTheNormal) {
  JsNurbSurf* sph = Sphere(P(0, 0, 0), 2.0);
  ASSERT_NE(sph, nullptr);
  JsPoint from{0.5, 0.3, 10}, dir{0, 0, -1};
  JsPoint2 uv;
  JsPoint hit;
  ASSERT_EQ(JkPntOnSrf(sph, &from, &dir, 1e-9, &uv, &hit), 0);
  // The downward ray meets the sphere twice, at z = 1.913 and z = -1.913, from 4 - 0.25 - 0.09 =
  // 3.66. The first one along the ray is expected.
  EXPECT_LT(Dist(hit, P(0.5, 0.3, std::sqrt(4 - 0.25 - 0.09))), 1e-10);
  JsPoint away{0, 0, 1};
  // The same origin with the direction turned round has the sphere behind it. Status 2 reports no
  // hit, so the search follows a ray and not the whole line.
  EXPECT_EQ(JkPntOnSrf(sph, &from, &away, 1e-9, &uv, &hit), 2);
  JsMat3 fr;
  JsPoint q{3, 1, 2};
  ASSERT_EQ(JkSrfPtGetDtm(sph, &q, &fr), 0);
  // The third column of the frame is its z axis and the fourth its origin. The axis is compared by
  // absolute value because the normal may point in or out. The origin must be the foot of q, at
  // radius 2.
  JsPoint z{fr.m[0][2], fr.m[1][2], fr.m[2][2]}, o{fr.m[0][3], fr.m[1][3], fr.m[2][3]};
  JsPoint radial = Unit(q);
  EXPECT_NEAR(std::fabs(z.x * radial.x + z.y * radial.y + z.z * radial.z), 1.0, 1e-10);
  EXPECT_LT(Dist(o, P(2 * radial.x, 2 * radial.y, 2 * radial.z)), 1e-10);
  JkSrfFree(sph);
}

TEST(GeomProject, BadInputGetsAStatusAndALogEntry) {
  JsNurbCurv* line = Line(P(0, 0, 0), P(1, 0, 0));
  JsNurbSurf* pl = Plane(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), 1, 1);
  JsPoint q{0.5, 0.5, 1};
  JsPoint nan{std::nan(""), 0, 0};
  double t, d;
  JsPoint pt;
  JsPoint2 uv;
  // The watch is created after the curve and the plane, so it counts from the first refused call.
  // Seven calls follow that must be refused, which is where the 7 at the end comes from. A call
  // may log more than one entry.
  ErrWatch w;
  EXPECT_EQ(JkDistPntCrv(&nan, line, 0, &t, &pt, &d), 1);
  // The cast picks the curve overload. A bare nullptr would fit the entity overload equally well
  // and not compile.
  EXPECT_EQ(JkDistPntCrv(&q, static_cast<const JsNurbCurv*>(nullptr), 0, &t, &pt, &d), 1);
  EXPECT_EQ(DistPntSrf(&q, nullptr, 0, &uv, &pt, &d), 1);
  EXPECT_EQ(DistPntSrf(&nan, pl, 0, &uv, &pt, &d), 1);
  // This function reports bad input as -10, unlike its neighbours, which return 1.
  EXPECT_EQ(JkSrfPrjPntGlbl(pl, &nan, nullptr, nullptr, nullptr, 10, 1e-9, 1e-9, 0, nullptr, 0, &uv, &pt), -10);
  JsNurbCurv* out = nullptr;
  EXPECT_EQ(CrvSpaceToUV(line, pl, -1.0, 1e-9, 3, &out), 1);
  EXPECT_EQ(out, nullptr);
  JsGeomEnt srfEnt = SurfEnt(pl);
  EXPECT_EQ(JkPntProjCurv(&q, &srfEnt, 0.5, 1e-9, &t, &pt), 1);
  EXPECT_GE(w.added(), 7);
  JkCrvFree(line);
  JkSrfFree(pl);
}

// Both parameter words of each entity are written, so that a caller's array
// holding a value that is not finite does not make the answer a failure.
TEST(GeomProject, ClosestPointsWriteBothParameterWords) {
  JsNurbCurv* a = Line(P(-2, 0, 0), P(2, 0, 0));
  JsNurbCurv* b = Line(P(0.5, -2, 1), P(0.5, 2, 1));
  JsGeomEnt ea = CurveEnt(a), eb = CurveEnt(b);
  JsPoint q = P(0.5, 0, 0);
  JsGeomEnt ep{};
  ep.kind = JK_ENT_POINT;
  ep.pnt = &q;
  ep.id = ep.id2 = -1;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The words start as NaN so that one left unwritten shows up: NaN is equal to nothing, and the
  // comparisons with 0.0 would fail.
  double pa[2] = {nan, nan}, pb[2] = {nan, nan}, d = -1;
  ASSERT_EQ(JkNrbEvalDist(&ea, &eb, 3, pa, pb, nullptr, nullptr, &d), 0);
  EXPECT_NEAR(d, 1.0, 1e-12);
  EXPECT_EQ(pa[1], 0.0);
  EXPECT_EQ(pb[1], 0.0);
  double pp[2] = {nan, nan}, pc[2] = {nan, nan};
  ASSERT_EQ(JkNrbEvalDist(&ep, &eb, 3, pp, pc, nullptr, nullptr, &d), 0);
  EXPECT_NEAR(d, 1.0, 1e-12);
  // A point has no parameter, so both of its words are written as 0. A curve uses only the first
  // word, and its second is 0.
  EXPECT_EQ(pp[0], 0.0);
  EXPECT_EQ(pp[1], 0.0);
  EXPECT_EQ(pc[1], 0.0);
  JkCrvFree(a);
  JkCrvFree(b);
}

TEST(GeomProject, ClosestPointsOfEntitiesAndAlongClosedCurves) {
  // Two skew lines: nearest points in closed form.
  JsNurbCurv* a = Line(P(-2, 0, 0), P(2, 0, 0));
  JsNurbCurv* b = Line(P(0.5, -2, 1), P(0.5, 2, 1));
  JsGeomEnt ea = CurveEnt(a), eb = CurveEnt(b);
  double pa[2], pb[2], d;
  JsPoint qa, qb;
  ASSERT_EQ(JkNrbEvalDist(&ea, &eb, 3, pa, pb, &qa, &qb, &d), 0);
  EXPECT_NEAR(d, 1.0, 1e-12);
  EXPECT_LT(Dist(qa, P(0.5, 0, 0)), 1e-12);
  EXPECT_LT(Dist(qb, P(0.5, 0, 1)), 1e-12);
  // A point entity against a curve, and a line above a plane.
  JsPoint x{1, 3, 0};
  JsGeomEnt ep{};
  ep.kind = JK_ENT_POINT;
  ep.pnt = &x;
  // Outputs that are not wanted may be null. The point has y = 3 and the line ends at y = 2, so
  // the nearest point is the line's end.
  ASSERT_EQ(JkNrbEvalDist(&ep, &eb, 3, nullptr, pb, nullptr, &qb, &d), 0);
  EXPECT_LT(Dist(qb, P(0.5, 2, 1)), 1e-12);
  JsNurbSurf* pl = Plane(P(-5, -5, -1), P(1, 0, 0), P(0, 1, 0), 10, 10);
  JsGeomEnt es = SurfEnt(pl);
  // The curve is the first entity now, so its outputs pb and qb come first as well. The line runs
  // parallel to the plane at distance 2, so no foot is unique and only the distance is checked.
  ASSERT_EQ(JkNrbEvalDist(&eb, &es, 3, pb, pa, &qb, &qa, &d), 0);
  EXPECT_NEAR(d, 2.0, 1e-10);
  // Local and wrapping projections on a closed circle, near its seam.
  JsCircle3Form cd = geomtest::CircleForm(P(0, 0, 0), P(0, 0, 1), 1.0);
  JsNurbCurv* circle = nullptr;
  ASSERT_EQ(JkNrbMkCrv(20, 3, &cd, 0.0, &circle), 0);
  JsGeomEnt ec = CurveEnt(circle);
  JsPoint s = CrvPt(circle, circle->kv.t0);
  JsPoint nearSeam{s.x * 2, s.y * 2 + 0.01, 0};
  double t;
  JsPoint f;
  // The search starts just below the high end of the range, while the foot is within 0.01 of the
  // seam. The two may lie on opposite sides of it, which is what the wrapping search has to cope
  // with.
  ASSERT_EQ(JkPntPrjCrvWrap(&nearSeam, &ec, circle->kv.t1 - 0.01, 1e-9, &t, &f), 0);
  JsPoint want = Unit(nearSeam);
  EXPECT_LT(Dist(f, want), 1e-12);
  ASSERT_EQ(JkPntOnCrvPrj(&nearSeam, &ec, circle->kv.t0 + 2.0, 1e-9, 1, &d, &t, &f), 0);
  EXPECT_NEAR(d, Dist(nearSeam, want), 1e-12);
  // A uv curve on a cylinder measured in model space.
  JsNurbSurf* cyl = Cylinder(P(0, 0, 0), P(0, 0, 1), 2.0, 0, 5);
  JsNurbCurv* uv = Line(P(cyl->uk.t0, cyl->vk.t0), P(cyl->uk.t1, cyl->vk.t0), 2);
  JsGeomEnt eu = UvEnt(uv, cyl);
  JsPoint far{0, 0, 2};
  ASSERT_EQ(DistPntCrv(&far, &eu, &t, &f, &d), 0);
  JsPoint onc = SrfPt(cyl, CrvPt(uv, t).x, CrvPt(uv, t).y);
  EXPECT_LT(Dist(onc, f), 1e-10);
  // The nearest point can be no farther away than the curve's own start. The small allowance
  // covers rounding.
  EXPECT_LE(d, Dist(far, SrfPt(cyl, cyl->uk.t0, cyl->vk.t0)) + 1e-12);
  // Parameter points of one model-space point: the two sides of the
  // cylinder's seam (its v bounds) are; its two ends (the u bounds) are not.
  JsPoint2 s0{cyl->uk.t0, 0.5 * (cyl->vk.t0 + cyl->vk.t1)}, s1{cyl->uk.t1, s0.v};
  JsPoint2 m0{s0.u, cyl->vk.t0}, m1{s0.u, cyl->vk.t1};
  EXPECT_EQ(JkSameSrfPtNoPole(cyl, &s0, &s0), 1);
  EXPECT_EQ(JkSameSrfPtNoPole(cyl, &s0, &s1), 0);
  EXPECT_EQ(JkSameSrfPtNoPole(cyl, &m0, &m1), 1);
  // At a pole two parameter points give one model-space point and still are
  // not the same: the sphere's low u side is collapsed to its south pole.
  JsNurbSurf* sph = Sphere(P(0, 0, 0), 1.0);
  JsPoint2 p0{sph->uk.t0, sph->vk.t0}, p1{sph->uk.t0, 0.5 * (sph->vk.t0 + sph->vk.t1)};
  // The two parameter points are first shown to meet in space, so the 0 that follows is due to the
  // pole and not to a distance.
  EXPECT_LT(Dist(SrfPt(sph, p0.u, p0.v), SrfPt(sph, p1.u, p1.v)), 1e-12);
  EXPECT_EQ(JkSameSrfPtNoPole(sph, &p0, &p1), 0);
  JkSrfFree(sph);
  for (auto* c : {a, b, circle, uv}) JkCrvFree(c);
  JkSrfFree(pl);
  JkSrfFree(cyl);
}

TEST(GeomProject, ProjectionSeesACurveEditedInPlace) {
  // The evaluation cache must not answer for a record whose points changed.
  std::vector<double> k = {0, 0, 0, 0, 1, 1, 1, 1};
  std::vector<double> cp = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0};
  JsNurbCurv c{};
  c.kind = 13;
  // The arrays belong to the two vectors, which must outlive the record. The record is therefore
  // marked as borrowed and is not passed to JkCrvFree.
  c.flags = JK_NRB_BORROWED;
  c.kv.degree = 3;
  c.kv.nknots = 8;
  c.kv.knots = k.data();
  c.kv.t1 = 1;
  c.stride = 3;
  c.ncp = 4;
  c.cps = cp.data();
  c.app.kind = -1;
  JsPoint q{1.5, 1, 0};
  double t, d;
  JsPoint f;
  ASSERT_EQ(JkDistPntCrv(&q, &c, 0, &t, &f, &d), 0);
  EXPECT_NEAR(d, 1.0, 1e-12);
  // The edit goes through the vector, so the record and its pointers stay the same and only the
  // coordinates differ. An answer kept by address would still be 1.0, while the line now at y =
  // 0.5 is 0.5 from q.
  for (int i = 0; i < 4; ++i) cp[i * 3 + 1] = 0.5;  // move the whole curve up
  ASSERT_EQ(JkDistPntCrv(&q, &c, 0, &t, &f, &d), 0);
  EXPECT_NEAR(d, 0.5, 1e-12);
}

// The distance of a point from an entity of every curve kind (a uv curve
// measured through its surface), from a surface, and a kind without one.
TEST(GeomProject, JkNrbEvalDistTakesEveryCurveKind) {
  JsNurbSurf* pl = Plane(P(-5, -5, 0), P(1, 0, 0), P(0, 1, 0), 10, 10);
  JsNurbCurv* up = Line(P(0, 0, -1), P(0, 0, 1));
  JsNurbCurv* across = Line(P(2, 5), P(8, 5), 2);  // on the plane: (-3, 0, 0) to (3, 0, 0)
  JsPoint q{0, 2, 0.5};
  JsGeomEnt ep{};
  ep.kind = JK_ENT_POINT;
  ep.pnt = &q;
  ep.id = ep.id2 = -1;
  struct Case {
    int kind;
    JsPoint foot;
  };
  const Case cases[] = {{JK_ENT_CURVE, {0, 0, 0.5}},    {JK_ENT_CURVE10, {0, 0, 0.5}}, {JK_ENT_SQ10TO11, {0, 0, 0.5}},
                        {JK_ENT_SQ11TO01, {0, 0, 0.5}}, {JK_ENT_UVCURVE, {0, 0, 0}},   {JK_ENT_SURF, {0, 2, 0}}};
  for (const Case& c : cases) {
    JsGeomEnt e = c.kind == JK_ENT_UVCURVE ? UvEnt(across, pl) : (c.kind == JK_ENT_SURF ? SurfEnt(pl) : CurveEnt(up));
    // The first four cases share the entity built from the line and differ only in this code, so
    // all four must give the same foot.
    e.kind = c.kind;
    JsPoint fa{}, fb{};
    double d = -1;
    ASSERT_EQ(JkNrbEvalDist(&ep, &e, 3, nullptr, nullptr, &fa, &fb, &d), 0) << c.kind;
    EXPECT_LT(Dist(fb, c.foot), 1e-10) << c.kind;
    EXPECT_NEAR(d, Dist(q, c.foot), 1e-10) << c.kind;
  }
  JsGeomEnt eb = CurveEnt(up);
  eb.kind = JK_ENT_BLOCK;
  double d = -1;
  // Clearing the log first makes sure that the alert read below was raised by this call.
  JkErrTestClear();
  EXPECT_EQ(JkNrbEvalDist(&ep, &eb, 3, nullptr, nullptr, nullptr, nullptr, &d), 1);
  EXPECT_EQ(LastAlert(), kAlertKind);
  JkCrvFree(up);
  JkCrvFree(across);
  JkSrfFree(pl);
}
