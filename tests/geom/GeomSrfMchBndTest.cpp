// The boundary match of a surface: sides moved onto given curves, kept sides
// and corners staying, the corner moves blended into the neighbouring sides,
// rational records approximated, and the refusals.
#include <gtest/gtest.h>

#include <vector>

#include "geom/GeomSrfMchBnd.h"
#include "GeomTestUtil.h"

using namespace geomtest;

namespace {

// The plane patch over [0, 2] x [0, 1] (degree 1 both ways) spanning
// [0, 2] x [0, 1] in z = 0, parameters equal to x and y.
OwnedSrf Plane() { return OwnedSrf(1, {0, 0, 2, 2}, 1, {0, 0, 1, 1}, {0, 0, 0, 2, 0, 0, 0, 1, 0, 2, 1, 0}, 0); }

// A cubic from a to b bulging by h (in z, and by w in y) in the middle.
OwnedCrv Bulge(JsPoint a, JsPoint b, double h, double w = 0.0) {
  auto at = [&](double f, double dz, double dy) {
    return std::vector<double>{a.x + f * (b.x - a.x), a.y + f * (b.y - a.y) + dy, a.z + f * (b.z - a.z) + dz};
  };
  std::vector<double> p;
  for (const auto& q : {at(0, 0, 0), at(1.0 / 3, h, w), at(2.0 / 3, h, w), at(1, 0, 0)})
    p.insert(p.end(), q.begin(), q.end());
  return OwnedCrv(3, {0, 0, 0, 0, 1, 1, 1, 1}, p, 3);
}

JsPoint SrfAt(const JsNurbSurf* s, double u, double v) {
  JsEvalSurf e{};
  EXPECT_EQ(JkSrfEvalGeom(s, u, v, 0, &e), 0);
  return e.pnt;
}

// The point of side k at fraction f along it (counter-clockwise).
JsPoint SideAt(const JsNurbSurf* s, int k, double f) {
  const double u0 = s->uk.t0, u1 = s->uk.t1, v0 = s->vk.t0, v1 = s->vk.t1;
  switch (k) {
    case 0: return SrfAt(s, u0 + f * (u1 - u0), v0);
    case 1: return SrfAt(s, u1, v0 + f * (v1 - v0));
    case 2: return SrfAt(s, u1 - f * (u1 - u0), v1);
    default: return SrfAt(s, u0, v1 - f * (v1 - v0));
  }
}

JsPoint CrvAtFrac(const JsNurbCurv* c, double f) { return Pt(c, c->kv.t0 + f * (c->kv.t1 - c->kv.t0)); }

struct Made {
  JsNurbSurf* s = nullptr;
  ~Made() { JkSrfFree(&s); }
};

constexpr double kFracs[] = {0.0, 0.1, 0.25, 0.5, 0.7, 0.9, 1.0};

TEST(SrfMchBnd2Crv, NothingMovedGivesTheSameSurface) {
  OwnedSrf p = Plane();
  const JsNurbCurv* crvs[4] = {};
  const int keep[4] = {1, 1, 1, 1};
  Made m;
  ASSERT_EQ(SrfMchBnd2Crv(&p.s, crvs, keep, keep, &m.s), 0);
  EXPECT_EQ(m.s->kind, JK_SRF_FREE);
  EXPECT_EQ(m.s->uk.t0, 0.0);
  EXPECT_EQ(m.s->uk.t1, 2.0);
  for (double f : kFracs)
    for (double g : kFracs) EXPECT_LT(Dist(SrfAt(m.s, 2 * f, g), SrfAt(&p.s, 2 * f, g)), 1e-14);
}

TEST(SrfMchBnd2Crv, OneSideFollowsItsCurveTheOthersStay) {
  OwnedSrf p = Plane();
  // Side 2 (v = 1) runs from (2, 1) to (0, 1); its curve bulges up by 0.5.
  OwnedCrv top = Bulge({2, 1, 0}, {0, 1, 0}, 0.5, 0.2);
  const JsNurbCurv* crvs[4] = {nullptr, nullptr, &top.c, nullptr};
  const int edgeKeep[4] = {1, 1, 0, 1}, cornerKeep[4] = {1, 1, 1, 1};
  Made m;
  ASSERT_EQ(SrfMchBnd2Crv(&p.s, crvs, edgeKeep, cornerKeep, &m.s), 0);
  for (double f : kFracs) {
    EXPECT_LT(Dist(SideAt(m.s, 2, f), CrvAtFrac(&top.c, f)), 1e-12) << f;
    for (int k : {0, 1, 3}) EXPECT_LT(Dist(SideAt(m.s, k, f), SideAt(&p.s, k, f)), 1e-12) << k << " " << f;
  }
  // The middle follows half the side's move.
  const JsPoint mid = SrfAt(m.s, 1.0, 0.5);
  const JsPoint topMid = CrvAtFrac(&top.c, 0.5);
  EXPECT_NEAR(mid.z, 0.5 * topMid.z, 1e-12);
  EXPECT_NEAR(mid.y, 0.5 + 0.5 * (topMid.y - 1.0), 1e-12);
}

TEST(SrfMchBnd2Crv, AMovedCornerBendsTheNeighbouringSide) {
  OwnedSrf p = Plane();
  // Side 0 now starts at (0, -0.5, 0.25) instead of corner 0 (0, 0, 0).
  OwnedCrv bottom = Bulge({0, -0.5, 0.25}, {2, 0, 0}, -0.3);
  const JsNurbCurv* crvs[4] = {&bottom.c, nullptr, nullptr, nullptr};
  const int edgeKeep[4] = {0, 1, 1, 0}, cornerKeep[4] = {0, 1, 1, 1};
  Made m;
  ASSERT_EQ(SrfMchBnd2Crv(&p.s, crvs, edgeKeep, cornerKeep, &m.s), 0);
  for (double f : kFracs) {
    EXPECT_LT(Dist(SideAt(m.s, 0, f), CrvAtFrac(&bottom.c, f)), 1e-12) << f;
    EXPECT_LT(Dist(SideAt(m.s, 1, f), SideAt(&p.s, 1, f)), 1e-12) << f;
    EXPECT_LT(Dist(SideAt(m.s, 2, f), SideAt(&p.s, 2, f)), 1e-12) << f;
    // Side 3 runs from corner 3 (kept) to corner 0 (moved by (0, -0.5, 0.25)).
    const JsPoint old = SideAt(&p.s, 3, f), now = SideAt(m.s, 3, f);
    EXPECT_NEAR(now.x, old.x, 1e-12);
    EXPECT_NEAR(now.y, old.y - 0.5 * f, 1e-12);
    EXPECT_NEAR(now.z, old.z + 0.25 * f, 1e-12);
  }
}

TEST(SrfMchBnd2Crv, FourCurvesMoveEverySideAndCorner) {
  OwnedSrf p = Plane();
  const JsPoint c[4] = {{0, 0, 0.1}, {2.2, 0, 0}, {2, 1.3, 0}, {-0.1, 1, -0.2}};
  OwnedCrv s0 = Bulge(c[0], c[1], 0.2), s1 = Bulge(c[1], c[2], -0.1, 0.3), s2 = Bulge(c[2], c[3], 0.4),
           s3 = Bulge(c[3], c[0], 0.1, -0.2);
  const JsNurbCurv* crvs[4] = {&s0.c, &s1.c, &s2.c, &s3.c};
  const int none[4] = {0, 0, 0, 0};
  Made m;
  ASSERT_EQ(SrfMchBnd2Crv(&p.s, crvs, none, none, &m.s), 0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_LT(Dist(SideAt(m.s, k, 0.0), c[k]), 1e-12) << k;
    for (double f : kFracs) EXPECT_LT(Dist(SideAt(m.s, k, f), CrvAtFrac(crvs[k], f)), 1e-12) << k << " " << f;
  }
}

TEST(SrfMchBnd2Crv, ACurveEndNearAKeptCornerIsBentOntoIt) {
  OwnedSrf p = Plane();
  // Ends 1e-7 off both corners of side 1, which stay.
  OwnedCrv right = Bulge({2, 0, 1e-7}, {2, 1, -1e-7}, 0.3);
  const JsNurbCurv* crvs[4] = {nullptr, &right.c, nullptr, nullptr};
  const int edgeKeep[4] = {1, 0, 1, 1}, cornerKeep[4] = {1, 1, 1, 1};
  Made m;
  ASSERT_EQ(SrfMchBnd2Crv(&p.s, crvs, edgeKeep, cornerKeep, &m.s), 0);
  EXPECT_LT(Dist(SideAt(m.s, 1, 0.0), {2, 0, 0}), 1e-14);
  EXPECT_LT(Dist(SideAt(m.s, 1, 1.0), {2, 1, 0}), 1e-14);
  EXPECT_LT(Dist(SideAt(m.s, 1, 0.5), CrvAtFrac(&right.c, 0.5)), 1e-12);
  for (double f : kFracs) EXPECT_LT(Dist(SideAt(m.s, 0, f), SideAt(&p.s, 0, f)), 1e-14);
}

TEST(SrfMchBnd2Crv, OnlyTheSurfacesIntervalIsMatched) {
  // A bilinear twisted patch over [0, 4] x [0, 2], matched over [1, 3] x [0.5, 2].
  OwnedSrf p(1, {0, 0, 4, 4}, 1, {0, 0, 2, 2}, {0, 0, 0, 4, 0, 1, 0, 2, 1, 4, 2, 0}, 0);
  p.s.uk.t0 = 1;
  p.s.uk.t1 = 3;
  p.s.vk.t0 = 0.5;
  const JsPoint a = SrfAt(&p.s, 1, 0.5), b = SrfAt(&p.s, 3, 0.5);
  OwnedCrv bottom = Bulge(a, b, 0.3);
  const JsNurbCurv* crvs[4] = {&bottom.c, nullptr, nullptr, nullptr};
  const int edgeKeep[4] = {0, 1, 1, 1}, cornerKeep[4] = {1, 1, 1, 1};
  Made m;
  ASSERT_EQ(SrfMchBnd2Crv(&p.s, crvs, edgeKeep, cornerKeep, &m.s), 0);
  EXPECT_EQ(m.s->uk.knots[0], 1.0);
  EXPECT_EQ(m.s->uk.knots[m.s->uk.nknots - 1], 3.0);
  EXPECT_EQ(m.s->vk.knots[0], 0.5);
  EXPECT_EQ(m.s->vk.t1, 2.0);
  for (double f : kFracs) {
    EXPECT_LT(Dist(SideAt(m.s, 0, f), CrvAtFrac(&bottom.c, f)), 1e-12) << f;
    for (int k : {1, 2, 3}) EXPECT_LT(Dist(SideAt(m.s, k, f), SideAt(&p.s, k, f)), 1e-12) << k << " " << f;
  }
}

TEST(SrfMchBnd2Crv, ARationalSurfaceAndCurveAreApproximated) {
  // A quarter of a cylinder (r 1, h 2; u up the ruling, v round the axis)
  // whose top arc (side 1) is replaced by a half circle standing over its
  // chord; the other sides stay within the approximation tolerance.
  JsNurbSurf* cyl = Cylinder(1.0, 2.0);
  ASSERT_NE(cyl, nullptr);
  cyl->vk.t1 = cyl->vk.t0 + 0.25 * (cyl->vk.t1 - cyl->vk.t0);
  ASSERT_LT(Dist(SideAt(cyl, 1, 0.0), {1, 0, 2}), 1e-12);
  ASSERT_LT(Dist(SideAt(cyl, 1, 1.0), {0, 1, 2}), 1e-12);
  const double h = std::sqrt(0.5);
  JsArc3Form d = ArcForm({0.5, 0.5, 2}, {-h, -h, 0}, {h, -h, 0}, h, 0, kPi);
  JsNurbCurv* arc = nullptr;
  ASSERT_EQ(JkNrbMkCrv(21, 3, &d, 0.0, &arc), 0);
  ASSERT_EQ(arc->rational, 1);
  ASSERT_LT(Dist(CrvAtFrac(arc, 0.0), {1, 0, 2}), 1e-12);
  const JsNurbCurv* crvs[4] = {nullptr, arc, nullptr, nullptr};
  const int edgeKeep[4] = {1, 0, 1, 1}, cornerKeep[4] = {1, 1, 1, 1};
  Made m;
  ASSERT_EQ(SrfMchBnd2Crv(cyl, crvs, edgeKeep, cornerKeep, &m.s), 0);
  EXPECT_EQ(m.s->rational, 0);
  for (double f : kFracs) {
    EXPECT_LT(Dist(SideAt(m.s, 1, f), CrvAtFrac(arc, f)), 2e-8) << f;
    for (int k : {0, 2, 3}) EXPECT_LT(Dist(SideAt(m.s, k, f), SideAt(cyl, k, f)), 2e-8) << k << " " << f;
  }
  EXPECT_LT(Dist(SideAt(m.s, 1, 0.5), {0.5, 0.5, 2 + h}), 2e-8);
  JkCrvFree(&arc);
  JkSrfFree(&cyl);
}

TEST(SrfMchBnd2Crv, RefusesBadArgumentsAndLeavesNothing) {
  OwnedSrf p = Plane();
  OwnedCrv top = Bulge({2, 1, 0}, {0, 1, 0}, 0.5);
  OwnedCrv flat(1, {0, 0, 1, 1}, {2, 1, 0, 1}, 2);
  struct Case {
    const char* what;
    int crv;    // side given the curve, -1 none
    bool flat;  // the curve is 2D
    int edgeKeep[4];
    int cornerKeep[4];
  };
  const Case cases[] = {
      {"a flag other than 0 or 1", 2, false, {1, 1, 0, 1}, {1, 1, 2, 1}},
      {"a curve for a kept side", 2, false, {1, 1, 1, 1}, {1, 1, 1, 1}},
      {"a moving corner on a kept side", 2, false, {1, 1, 0, 1}, {1, 1, 0, 1}},
      {"a 2D curve", 2, true, {1, 1, 0, 1}, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const JsNurbCurv* crvs[4] = {};
    if (c.crv >= 0) crvs[c.crv] = c.flat ? &flat.c : &top.c;
    JsNurbSurf* out = reinterpret_cast<JsNurbSurf*>(&p);
    EXPECT_EQ(SrfMchBnd2Crv(&p.s, crvs, c.edgeKeep, c.cornerKeep, &out), 1) << c.what;
    EXPECT_EQ(out, nullptr) << c.what;
  }
  const JsNurbCurv* crvs[4] = {};
  const int keep[4] = {1, 1, 1, 1};
  JsNurbSurf* out = nullptr;
  EXPECT_EQ(SrfMchBnd2Crv(nullptr, crvs, keep, keep, &out), 1);
  EXPECT_EQ(SrfMchBnd2Crv(&p.s, nullptr, keep, keep, &out), 1);
  EXPECT_EQ(SrfMchBnd2Crv(&p.s, crvs, nullptr, keep, &out), 1);
  EXPECT_EQ(SrfMchBnd2Crv(&p.s, crvs, keep, keep, nullptr), 1);
  EXPECT_EQ(out, nullptr);
  // An interval outside the knot domain.
  p.s.uk.t1 = 3.0;
  EXPECT_EQ(SrfMchBnd2Crv(&p.s, crvs, keep, keep, &out), 1);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
