// Surfaces joined end to end: the two halves of a cylinder into a closed
// surface, planes along u with the knot shift of each feature version, and
// surfaces that cannot be laid end to end.
#include <gtest/gtest.h>

#include <vector>

#include "GeomTestUtil.h"
#include "core/JkGlobals.h"
#include "geom/GeomSrfJoin.h"

using namespace geomtest;

namespace {

struct Version {
  int saved = JgFtrVersion;
  explicit Version(int v) { JgFtrVersion = v; }
  ~Version() { JgFtrVersion = saved; }
};

JsNurbSurf* HalfCylinder(double a0, double a1) {
  double a[3] = {1, 0, 0}, b[3] = {1, 0, 2};
  JsNurbCurv* line = nullptr;
  EXPECT_EQ(JkNrbMkCrv(1, 3, a, b, 0.0, &line), 0);
  JsRevDef rev{{0, 0, 0}, {0, 0, 1}, line, a0, a1};
  JsNurbSurf* s = nullptr;
  EXPECT_EQ(JkNrbMkSrf(6, &rev, &s), 0);
  JkCrvFree(line);
  return s;
}

JsNurbSurf* PlaneAt(double x0, double w, double h) {
  JsPlaneDef pd{w, h, JgIdentMat3};
  pd.frame.m[0][3] = x0;
  JsNurbSurf* s = nullptr;
  EXPECT_EQ(JkNrbMkSrf(0, &pd, &s), 0);
  return s;
}

JsPoint At(const JsNurbSurf* s, double u, double v) {
  JsEvalSurf e{};
  EXPECT_EQ(JkSrfEvalGeom(s, u, v, 0, &e), 0);
  return e.pnt;
}

void ExpectNear(JsPoint p, JsPoint q) {
  EXPECT_NEAR(p.x, q.x, 1e-12);
  EXPECT_NEAR(p.y, q.y, 1e-12);
  EXPECT_NEAR(p.z, q.z, 1e-12);
}

TEST(GeomSrfJoinTest, HalvesOfACylinderJoinIntoAClosedSurface) {
  JsNurbSurf* a = HalfCylinder(0, kPi);
  JsNurbSurf* b = HalfCylinder(kPi, 2 * kPi);
  JsNurbSurf* r = nullptr;
  ASSERT_EQ(JkSrfJoin(0, a, b, &r), 0);
  ASSERT_NE(r, nullptr);
  const int nu = a->uk.nknots - a->uk.degree - 1;
  EXPECT_EQ(r->ncp, a->ncp + b->ncp - nu);
  EXPECT_EQ(r->vk.nknots, a->vk.nknots + b->vk.nknots - a->vk.degree - 2);
  EXPECT_EQ(r->vk.closed, 1);
  EXPECT_EQ(r->uk.closed, 0);
  EXPECT_EQ(r->flags, 0);
  const double bFirst = b->vk.knots[0], aLast = a->vk.knots[a->vk.nknots - 1];
  const double shift = std::fabs(bFirst) <= 1e-12 ? aLast : aLast - bFirst;
  EXPECT_EQ(r->vk.t0, a->vk.t0);
  EXPECT_EQ(r->vk.t1, b->vk.t1 + shift);
  for (double f : {0.0, 0.3, 0.7, 1.0}) {
    for (double g : {0.0, 0.25, 0.5, 1.0}) {
      const double u = a->uk.t0 + g * (a->uk.t1 - a->uk.t0);
      const double va = a->vk.t0 + f * (a->vk.t1 - a->vk.t0);
      const double vb = b->vk.t0 + f * (b->vk.t1 - b->vk.t0);
      ExpectNear(At(r, u, va), At(a, u, va));
      ExpectNear(At(r, u, vb + shift), At(b, u, vb));
    }
  }
  JkSrfFree(r);
  JkSrfFree(a);
  JkSrfFree(b);
}

TEST(GeomSrfJoinTest, AlongUTheSecondSurfaceStartsWhereTheFirstEnds) {
  struct Case {
    int version;
    std::vector<double> uKnots;
  };
  // A over u in [0, 1]; B's knots moved to [5, 7]: from 1800 B starts at 1,
  // before it is moved on by A's last knot.
  for (const Case& c : {Case{1799, {0, 0, 1, 8, 8}}, Case{1800, {0, 0, 1, 3, 3}}}) {
    Version v(c.version);
    JsNurbSurf* a = PlaneAt(0, 1, 1);
    JsNurbSurf* b = PlaneAt(1, 2, 1);
    for (int i = 0; i < b->uk.nknots; ++i) b->uk.knots[i] += 5;
    b->uk.t0 += 5;
    b->uk.t1 += 5;
    JsNurbSurf* r = nullptr;
    ASSERT_EQ(JkSrfJoin(1, a, b, &r), 0) << c.version;
    EXPECT_EQ(std::vector<double>(r->uk.knots, r->uk.knots + r->uk.nknots), c.uKnots) << c.version;
    EXPECT_EQ(std::vector<double>(r->vk.knots, r->vk.knots + r->vk.nknots), (std::vector<double>{0, 0, 1, 1}));
    EXPECT_EQ(r->ncp, 6);
    const double box[6] = {0, 3, 0, 1, 0, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r->box[k], box[k]) << k;
    ExpectNear(At(r, c.uKnots.back(), 1.0), JsPoint{3, 1, 0});
    ExpectNear(At(r, 1.0, 0.5), JsPoint{1, 0.5, 0});
    JkSrfFree(r);
    JkSrfFree(a);
    JkSrfFree(b);
  }
}

TEST(GeomSrfJoinTest, SurfacesThatCannotBeLaidEndToEndAreRefused) {
  JsNurbSurf* plane = PlaneAt(0, 1, 1);
  JsNurbSurf* tall = PlaneAt(1, 1, 2);
  JsNurbSurf* cyl = HalfCylinder(0, kPi);
  struct Case {
    const char* name;
    int dir;
    const JsNurbSurf* a;
    const JsNurbSurf* b;
  };
  const Case cases[] = {
      {"other degree along the join", 0, plane, cyl},
      {"other knots across the join", 1, plane, tall},
      {"rational and not", 1, cyl, plane},
  };
  for (const Case& c : cases) {
    JsNurbSurf* r = plane;
    EXPECT_EQ(JkSrfJoin(c.dir, c.a, c.b, &r), JK_GEOM_NOT_FOUND) << c.name;
    EXPECT_EQ(r, nullptr) << c.name;
  }
  JkErrDisable();
  JsNurbSurf* r = nullptr;
  EXPECT_EQ(JkSrfJoin(0, nullptr, plane, &r), 1);
  EXPECT_EQ(JkSrfJoin(0, plane, plane, nullptr), 1);
  JkErrEnable();
  JkSrfFree(plane);
  JkSrfFree(tall);
  JkSrfFree(cyl);
}

}  // namespace
