// The meeting of two lines and the point crossings of two 3D curves.
#include <gtest/gtest.h>

#include "GeomTestUtil.h"
#include "geom/GeomLineIsect.h"

namespace {

// One row of the line-line table. Each line is a point plus t times its direction, and the
// directions are not unit length, so t1 and t2 count in multiples of d1 and d2.
struct LineCase {
  const char* name;
  JsPoint p1, d1, p2, d2;
  int kind;
  double t1, t2;
  JsPoint x;
};

TEST(IsectLineLine, KindsAndParameters) {
  // In "cross", (2, -1, 0) + 0.5 * (0, 2, 0) gives (2, 0, 0), the same point as t1 = 2 on the x
  // axis. The "skew" lines pass 1 apart in z, and x is the midpoint of that gap, z = 0.5. A zero
  // direction counts as parallel.
  const LineCase cases[] = {
      {"cross", {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {0, 2, 0}, JK_LNLN_MEET, 2.0, 0.5, {2, 0, 0}},
      {"skew", {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 1, 0}, JK_LNLN_SKEW, 1.0, 0.0, {1, 0, 0.5}},
      {"parallel", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, JK_LNLN_PARALLEL, 0.0, 0.0, {0, 0, 0}},
      {"no direction", {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, JK_LNLN_PARALLEL, 0.0, 0.0, {0, 0, 0}},
  };
  for (const LineCase& c : cases) {
    // Parallel rows expect zeros, so starting from -7 proves that the call writes every output
    // even when there is no meeting point.
    int kind = -7;
    double t1 = -7, t2 = -7;
    JsPoint x{-7, -7, -7};
    ASSERT_EQ(IsectLineLine(&c.p1, &c.d1, &c.p2, &c.d2, &kind, &t1, &t2, &x), 0) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
    EXPECT_NEAR(t1, c.t1, 1e-12) << c.name;
    EXPECT_NEAR(t2, c.t2, 1e-12) << c.name;
    EXPECT_NEAR(x.x, c.x.x, 1e-12) << c.name;
    EXPECT_NEAR(x.y, c.x.y, 1e-12) << c.name;
    EXPECT_NEAR(x.z, c.x.z, 1e-12) << c.name;
  }
}

TEST(IsectLineLine, NullArgumentFails) {
  JsPoint p{0, 0, 0}, d{1, 0, 0};
  int kind = 0;
  double t1 = 0, t2 = 0;
  EXPECT_EQ(IsectLineLine(nullptr, &d, &p, &d, &kind, &t1, &t2, nullptr), 1);
  EXPECT_EQ(IsectLineLine(&p, &d, &p, &d, nullptr, &t1, &t2, nullptr), 1);
}

TEST(Isect3dCvs, LineThroughCircleCrossesTwiceInOrder) {
  using namespace geomtest;
  JsCircle3Form f = CircleForm({0, 0, 0}, {0, 0, 1}, 1.0);
  JsNurbCurv* circle = nullptr;
  ASSERT_EQ(JkNrbMkCrv(20, 3, &f, 0.0, &circle), 0);
  // The segment runs along the x axis through the unit circle, so it crosses at x = -1 and then x
  // = 1.
  double a[3] = {-2, 0, 0}, b[3] = {2, 0, 0};
  JsNurbCurv* line = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, a, b, 0.0, &line), 0);
  JsCvCvHit hits[4];
  int n = -1;
  ASSERT_EQ(Isect3dCvs(line, circle, 1e-7, 1e-9, 4, &n, hits), 0);
  ASSERT_EQ(n, 2);
  // Hits are ordered by the parameter on the first curve passed, here the line.
  EXPECT_LT(hits[0].t1, hits[1].t1);
  EXPECT_NEAR(hits[0].pnt.x, -1.0, 1e-6);
  EXPECT_NEAR(hits[1].pnt.x, 1.0, 1e-6);
  // Room for one keeps the first along the line.
  ASSERT_EQ(Isect3dCvs(line, circle, 1e-7, 1e-9, 1, &n, hits), 0);
  // The count is what was stored, not the two crossings that exist, and a full array is still a
  // success.
  ASSERT_EQ(n, 1);
  EXPECT_NEAR(hits[0].pnt.x, -1.0, 1e-6);
  JkCrvFree(&circle);
  JkCrvFree(&line);
}

TEST(Isect3dCvs, ApartCurvesGiveNoHit) {
  // Two parallel segments, y = 0 and y = 1.
  double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0}, d[3] = {1, 1, 0};
  JsNurbCurv *l1 = nullptr, *l2 = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, a, b, 0.0, &l1), 0);
  ASSERT_EQ(JkNrbMkCrv(1, 3, c, d, 0.0, &l2), 0);
  JsCvCvHit hits[2];
  int n = -1;
  ASSERT_EQ(Isect3dCvs(l1, l2, 1e-7, 1e-9, 2, &n, hits), 0);
  // Finding nothing is a success with a count of 0, while a null curve below gives status 1.
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Isect3dCvs(l1, nullptr, 1e-7, 1e-9, 2, &n, hits), 1);
  EXPECT_EQ(n, 0);
  JkCrvFree(&l1);
  JkCrvFree(&l2);
}

}  // namespace
