// The blend curve between two points with directions: its ends and end
// derivatives, the 2D form, and the refusals.
#include <gtest/gtest.h>

#include "geom/GeomBlendPnt.h"
#include "GeomTestUtil.h"

using namespace geomtest;

namespace {

void EndDerivs(const JsNurbCurv* c, JsEvalCurv* a, JsEvalCurv* b) {
  ASSERT_EQ(JkCrvEvalGeom(c, c->kv.t0, 1, 1, a), 0);
  ASSERT_EQ(JkCrvEvalGeom(c, c->kv.t1, 1, 0, b), 0);
}

TEST(JkBlendPntDir, EndsAndDerivativesFollowTheWeights) {
  struct Case {
    int dim;
    double w0, w1;
  };
  const Case cases[] = {{3, 1.0, 1.0}, {3, 2.0, 0.5}, {2, 4.0, 1.0}};
  const JsPoint p0{0, 0, 1}, d0{3, 0, 0}, p1{1, 2, 1}, d1{0, 1.5, 3};
  for (const Case& c : cases) {
    JsNurbCurv* b = nullptr;
    ASSERT_EQ(JkBlendPntDir(c.dim, &p0, &d0, &p1, &d1, c.w0, c.w1, &b), 0) << c.dim;
    EXPECT_EQ(b->stride, c.dim);
    EXPECT_EQ(b->kv.degree, 3);
    EXPECT_EQ(b->kv.t0, 0.0);
    EXPECT_EQ(b->kv.t1, 1.0);
    JsEvalCurv a{}, e{};
    EndDerivs(b, &a, &e);
    const double z = c.dim == 3 ? 1.0 : 0.0;
    EXPECT_LT(Dist(a.pnt, {0, 0, z}), 1e-15);
    EXPECT_LT(Dist(e.pnt, {1, 2, z}), 1e-15);
    EXPECT_LT(Dist(a.deriv[0], {3 / c.w0, 0, 0}), 1e-13);
    EXPECT_LT(Dist(e.deriv[0], {0, 1.5 / c.w1, c.dim == 3 ? 3 / c.w1 : 0.0}), 1e-13);
    JkCrvFree(&b);
  }
}

TEST(JkBlendPntDir, Refusals) {
  const JsPoint p0{0, 0, 0}, d{1, 0, 0}, p1{1, 1, 0}, zero{0, 0, 0}, inf{HUGE_VAL, 0, 0};
  struct Case {
    const char* what;
    int dim;
    const JsPoint *a, *da, *b, *db;
    double w0, w1;
  };
  const Case cases[] = {
      {"dimension 4", 4, &p0, &d, &p1, &d, 1, 1},         {"a zero weight", 3, &p0, &d, &p1, &d, 0, 1},
      {"a negative weight", 3, &p0, &d, &p1, &d, 1, -1},  {"a weight not finite", 3, &p0, &d, &p1, &d, 1, HUGE_VAL},
      {"a point not finite", 3, &inf, &d, &p1, &d, 1, 1}, {"a zero direction", 3, &p0, &zero, &p1, &d, 1, 1},
      {"coincident points", 3, &p0, &d, &p0, &d, 1, 1},   {"a null point", 3, nullptr, &d, &p1, &d, 1, 1},
  };
  for (const Case& c : cases) {
    JsNurbCurv* out = reinterpret_cast<JsNurbCurv*>(1);
    EXPECT_EQ(JkBlendPntDir(c.dim, c.a, c.da, c.b, c.db, c.w0, c.w1, &out), 1) << c.what;
    EXPECT_EQ(out, nullptr) << c.what;
  }
  EXPECT_EQ(JkBlendPntDir(3, &p0, &d, &p1, &d, 1, 1, nullptr), 1);
}

}  // namespace
