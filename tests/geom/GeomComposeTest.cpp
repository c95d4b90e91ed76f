// The composite of curves: parameters run on, shapes kept, bad pieces refused.
#include <gtest/gtest.h>

#include "GeomTestUtil.h"
#include "geom/GeomCompose.h"

namespace {

using namespace geomtest;

// Joins curves end to end with MkCompositeCv and checks the parameter range, the points and the
// refusals. Line2 makes the 2D lines; the composite is evaluated at parameters worked out from the
// pieces' own ranges, and the test frees pieces and composite separately.
JsNurbCurv* Line2(double x0, double y0, double x1, double y1) {
  double a[2] = {x0, y0}, b[2] = {x1, y1};
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkNrbMkCrv(1, 2, a, b, 0.0, &c), 0);
  return c;
}

TEST(MkCompositeCv, TwoLinesRunOnFromTheFirstStart) {
  JsNurbCurv* a = Line2(0, 0, 1, 0);
  JsNurbCurv* b = Line2(1, 0, 1, 2);
  const JsNurbCurv* both[2] = {a, b};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(MkCompositeCv(2, both, &c), 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->stride, 2);
  EXPECT_DOUBLE_EQ(c->kv.t0, a->kv.t0);
  const double la = a->kv.t1 - a->kv.t0, lb = b->kv.t1 - b->kv.t0;
  EXPECT_NEAR(c->kv.t1, a->kv.t0 + la + lb, 1e-12);
  // Half of the second range past the joint is the middle of the line from (1, 0) to (1, 2), so
  // (1, 1).
  const JsPoint mid = Pt(c, a->kv.t0 + la + 0.5 * lb);
  EXPECT_NEAR(mid.x, 1.0, 1e-12);
  EXPECT_NEAR(mid.y, 1.0, 1e-12);
  const JsPoint end = Pt(c, c->kv.t1);
  EXPECT_NEAR(end.y, 2.0, 1e-12);
  JkCrvFree(&a);
  JkCrvFree(&b);
  JkCrvFree(&c);
}

TEST(MkCompositeCv, ArcAndLineRaisedToOneDegree) {
  const double form[5] = {1.0, 0.0, kPi / 2, 0.0, 0.0};  // r, a0, a1, centre
  JsNurbCurv* arc = nullptr;
  ASSERT_EQ(JkNrbMkCrv(JK_CRV_ARC2, 2, form, 0.0, &arc), 0);
  // Starts at (0, 1), where the quarter arc ends. The line has degree 1 and must be raised to the
  // arc's degree.
  JsNurbCurv* line = Line2(0, 1, -1, 1);
  const JsNurbCurv* both[2] = {arc, line};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(MkCompositeCv(2, both, &c), 0);
  EXPECT_EQ(c->rational, 1);
  EXPECT_EQ(c->kv.degree, arc->kv.degree);
  // The arc comes first, so the composite keeps its parameters there and one value serves both
  // curves.
  const double ta = arc->kv.t0 + 0.3 * (arc->kv.t1 - arc->kv.t0);
  EXPECT_NEAR(Dist(Pt(c, ta), Pt(arc, ta)), 0.0, 1e-9);
  const JsPoint end = Pt(c, c->kv.t1);
  EXPECT_NEAR(end.x, -1.0, 1e-9);
  EXPECT_NEAR(end.y, 1.0, 1e-9);
  JkCrvFree(&arc);
  JkCrvFree(&line);
  JkCrvFree(&c);
}

TEST(MkCompositeCv, RefusesGapsDimensionsAndNothing) {
  JsNurbCurv* a = Line2(0, 0, 1, 0);
  JsNurbCurv* far = Line2(2, 0, 3, 0);
  // This line starts where a ends, so the dimension, 3 against 2, is what gets it refused.
  double p[3] = {1, 0, 0}, q[3] = {1, 1, 0};
  JsNurbCurv* l3 = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, p, q, 0.0, &l3), 0);
  // A non-null start value shows that a refused call writes null.
  JsNurbCurv* c = reinterpret_cast<JsNurbCurv*>(&c);
  // The first line ends at x = 1 and the second starts at x = 2.
  const JsNurbCurv* gap[2] = {a, far};
  EXPECT_EQ(MkCompositeCv(2, gap, &c), 1);
  EXPECT_EQ(c, nullptr);
  const JsNurbCurv* dims[2] = {a, l3};
  EXPECT_EQ(MkCompositeCv(2, dims, &c), 1);
  EXPECT_EQ(MkCompositeCv(0, gap, &c), 1);
  EXPECT_EQ(MkCompositeCv(2, gap, nullptr), 1);
  JkCrvFree(&a);
  JkCrvFree(&far);
  JkCrvFree(&l3);
}

}  // namespace
