// Segments in the parameter plane (every code of Isect2dLineSeg), the point
// of a curve on a plane, and the distance helpers.
#include <gtest/gtest.h>

#include "geom/GeomSegIsect.h"
#include "GeomTestUtil.h"

using namespace geomtest;

// Each row holds segment a, segment b, the expected code and the expected point. In "crossing
// outside a" the lines meet at (3, 3), which is on b but at three times the length of a, so it
// counts as a miss.
TEST(GeomSegIsect, EveryCodeOfTheSegmentTest) {
  struct Case {
    const char* what;
    JsPoint2 a0, a1, b0, b1;
    int code;
    JsPoint2 x;
  } cases[] = {
      {"proper crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, kSegCross, {1, 1}},
      {"end on end", {0, 0}, {1, 0}, {1, 0}, {1, 5}, kSegEndToEnd, {1, 0}},
      {"inside a, on an end of b", {0, 0}, {2, 0}, {1, 0}, {1, 3}, kSegAtEndOfB, {1, 0}},
      {"on a0", {1, 0}, {1, 1}, {0, 0}, {3, 0}, kSegAtA0, {1, 0}},
      {"on a1", {1, -1}, {1, 0}, {0, 0}, {3, 0}, kSegAtA1, {1, 0}},
      {"crossing outside a", {0, 0}, {1, 1}, {3, 0}, {3, 5}, kSegMiss, {9, 9}},
      {"parallel apart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, kSegMiss, {9, 9}},
      {"collinear apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, kSegMiss, {9, 9}},
      {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, kSegOverlap, {9, 9}},
      {"a on the line b", {0.5, 0.25}, {0.5, 0.75}, {0.5, -1}, {0.5, 2}, kSegOverlap, {9, 9}},
  };
  for (const Case& c : cases) {
    // The start value (9, 9) is a marker: the miss and overlap rows expect it back, which means
    // the point is written only when there is a single meeting point.
    JsPoint2 x{9, 9};
    EXPECT_EQ(Isect2dLineSeg(&c.a0, &c.a1, &c.b0, &c.b1, 1e-12, &x), c.code) << c.what;
    EXPECT_NEAR(x.u, c.x.u, 1e-15) << c.what;
    EXPECT_NEAR(x.v, c.x.v, 1e-15) << c.what;
  }
  JsPoint2 p{0, 0};
  EXPECT_EQ(Isect2dLineSeg(nullptr, &p, &p, &p, 1e-12, &p), 1);
}

TEST(GeomSegIsect, CurvePointOnAPlaneNearestItsOrigin) {
  // On the unit circle x = 0.6 gives y = +-0.8. From o at y = -0.7 the distances are 0.1 and 1.5,
  // so the lower point wins. The normal has length 2, so it need not be a unit vector.
  JsNurbCurv* circle = Circle3(1.0, {0, 0, 0}, {0, 0, 1});
  // The plane x = 0.6 meets the circle at (0.6, +-0.8, 0): the one nearer o.
  const JsPoint o{0.6, -0.7, 0}, n{2, 0, 0};
  JsPoint p{};
  double t = -1;
  ASSERT_EQ(IsectNrbCrvPlnClose(circle, &o, &n, &t, &p), 0);
  EXPECT_NEAR(p.x, 0.6, 1e-12);
  EXPECT_NEAR(p.y, -0.8, 1e-12);
  // The parameter and the point must belong together: evaluating the circle at t gives p again.
  EXPECT_NEAR(Dist(Pt(circle, t), p), 0.0, 1e-15);
  const JsPoint far{3, 0, 0};
  // A plane that misses the curve has its own code, kCrvPlnNone, while a zero normal defines no
  // plane and gives 1.
  EXPECT_EQ(IsectNrbCrvPlnClose(circle, &far, &n, &t, &p), kCrvPlnNone);
  const JsPoint zero{0, 0, 0};
  EXPECT_EQ(IsectNrbCrvPlnClose(circle, &o, &zero, &t, &p), 1);
  JkCrvFree(circle);
}

TEST(GeomSegIsect, DistanceHelpers) {
  const JsPoint2 a{0, 0}, b{3, 4};
  // The first helper returns the distance itself (3, 4, 5), the two Sqr helpers its square: 1 + 4
  // + 9 = 14. Small whole numbers are exact in a double, so plain equality holds.
  EXPECT_EQ(JkPt2Dist2Pnt(&a, &b), 5.0);
  const double p[3] = {1, 2, 3}, q[3] = {2, 4, 6};
  EXPECT_EQ(JkPt3Dist2PntSqr(p, q), 14.0);
  const JsPoint P{1, 2, 3}, Q{2, 4, 6};
  EXPECT_EQ(JkPntDist2PntSqr(&P, &Q), 14.0);
}

TEST(GeomSegIsect, DistinctPointsOfAList) {
  // Points 0 and 2 are 5e-10 apart, points 1 and 3 are 2e-9 apart. A tolerance of 1e-9 merges only
  // the first pair and leaves 4 points; 1e-8 merges both pairs and leaves 3.
  const JsPoint pts[5] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 5e-10}, {1, 0, 2e-9}, {0, 1, 0}};
  int distinct = -1;
  ASSERT_EQ(JkCkPtList(5, pts, 1e-9, &distinct), 0);
  EXPECT_EQ(distinct, 4);
  ASSERT_EQ(JkCkPtList(5, pts, 1e-8, &distinct), 0);
  EXPECT_EQ(distinct, 3);
  // An empty list may come with a null pointer and counts 0 points; a negative count or a null
  // result pointer is refused.
  ASSERT_EQ(JkCkPtList(0, nullptr, 1e-9, &distinct), 0);
  EXPECT_EQ(distinct, 0);
  EXPECT_EQ(JkCkPtList(-1, pts, 1e-9, &distinct), 1);
  EXPECT_EQ(JkCkPtList(2, pts, 1e-9, nullptr), 1);
}
