// Curves from TrueType control points, and a two-level polyline gathered
// into a point list.
#include <gtest/gtest.h>

#include <cmath>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCpts.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"

namespace {

// Builds curves from flat coordinate arrays and checks them by their points at chosen parameters,
// which this helper evaluates without derivatives. The first test carries its curve on into float
// arrays and from there into a list of JsPoint, then frees the list, the arrays and the curve
// itself. The second feeds the same constructor too few, coincident or malformed points and looks
// at the status and the output pointer.
JsPoint At(const JsNurbCurv* c, double t) {
  JsEvalCurv e{};
  EXPECT_EQ(JkCrvEvalGeom(c, t, 0, 0, &e), 0);
  return e.pnt;
}

TEST(CptsCurve, AQuadraticSplinePassesTheEndsAndTheMidpointsOfInnerPoints) {
  // Two off-curve points between the ends: the on-curve point between them
  // is their midpoint (15, 10), reached at parameter 1.
  const double pts[] = {0, 0, 10, 10, 20, 10, 30, 0};
  const JsCptsParm parm{0.2};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkCptsMkCrv(4, 2, 2, pts, &parm, &c), 0);
  EXPECT_EQ(c->kv.degree, 2);
  EXPECT_DOUBLE_EQ(c->kv.t1, 2.0);
  // At t = 0.5 the first piece has control points (0, 0), (10, 10) and (15, 10), so x = 0.5 * 10 +
  // 0.25 * 15 = 8.75 and y = 0.5 * 10 + 0.25 * 10 = 7.5.
  struct Case {
    double t, x, y;
  } cases[] = {{0, 0, 0}, {1, 15, 10}, {2, 30, 0}, {0.5, 8.75, 7.5}};
  for (const Case& k : cases) {
    const JsPoint p = At(c, k.t);
    EXPECT_NEAR(p.x, k.x, 1e-12) << k.t;
    EXPECT_NEAR(p.y, k.y, 1e-12) << k.t;
  }
  // Its polyline within the tolerance, gathered as points from end to end.
  int na = 0, nb = 0;
  float *a1 = nullptr, *a2 = nullptr;
  float lo[3] = {1e20f, 1e20f, 1e20f}, hi[3] = {-1e20f, -1e20f, -1e20f};
  ASSERT_EQ(JkCrvAproxHPoly(0.2f, 4, c, &na, &a1, &nb, &a2, lo, hi), 0);
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsPoint), 30, 30, 0, &list), 0);
  ASSERT_EQ(JkHPolyCollectPline(0.2, 4, na, a1, nb, a2, list), 0);
  // The reads of q up to na - 1 below rely on this count, so a mismatch has to end the test here.
  ASSERT_EQ(list->count, na);
  const auto* q = static_cast<const JsPoint*>(list->data);
  EXPECT_NEAR(q[0].x, 0, 1e-6);
  // Neighbouring floats near 30 are about 2e-6 apart, so the 1e-6 used at 0 would be too tight.
  EXPECT_NEAR(q[na - 1].x, 30, 1e-5);
  JkListDel(&list);
  JkMemFree(&a1);
  JkMemFree(&a2);
  JkCrvFree(&c);
}

TEST(CptsCurve, FewPointsLowerTheDegreeAndBadInputIsRefused) {
  const double two[] = {0, 0, 0, 4, 0, 0};
  const JsCptsParm parm{1e-6};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkCptsMkCrv(2, 3, 2, two, &parm, &c), 0);
  EXPECT_EQ(c->kv.degree, 1);
  EXPECT_NEAR(At(c, 1.0).x, 4, 1e-12);
  JkCrvFree(&c);
  const double same[] = {1, 1, 1, 1};
  EXPECT_EQ(JkCptsMkCrv(2, 2, 2, same, &parm, &c), 1);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(JkCptsMkCrv(2, 4, 2, two, &parm, &c), 1);
  EXPECT_EQ(JkCptsMkCrv(2, 2, 0, two, &parm, &c), 1);
  EXPECT_EQ(JkCptsMkCrv(2, 2, 2, nullptr, &parm, &c), 1);
  const double nan[] = {0, 0, std::nan(""), 1};
  EXPECT_EQ(JkCptsMkCrv(2, 2, 2, nan, &parm, &c), 1);
  JsListObj* wrong = nullptr;
  // Elements of 8 bytes cannot hold the three coordinates of a JsPoint, so the collector must
  // refuse this list.
  ASSERT_EQ(JkListMk(2, 8, 4, 4, 0, &wrong), 0);
  const float v[4] = {1, 2, 3, 0};
  EXPECT_EQ(JkHPolyCollectPline(0.1, 4, 1, v, 0, nullptr, wrong), 1);
  JkListDel(&wrong);
}

}  // namespace
