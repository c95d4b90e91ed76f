// The corner blend of two curves running into one corner (XsfBlendCorner):
// the cut curve ends on the kept curve's end along its direction, the kept
// curve comes back as it was, either curve can be the cut one, and the
// refusals leave both curves as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "repair/XsfBlendCorner.h"

namespace {

struct Crv {
  JsNurbCurv* c = nullptr;
  Crv(JsPoint a, JsPoint b, int dim = 3) { EXPECT_EQ(MakeLine(&a, &b, dim, &c), 0); }
  ~Crv() { JkCrvFree(&c); }
  Crv(const Crv&) = delete;
};

double Gap(const JsPoint& a, const JsPoint& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }
JsPoint At(const JsNurbCurv* c, double t) {
  JsPoint p{};
  EXPECT_EQ(JkCrvEvalPnt(c, t, &p), 0);
  return p;
}
std::vector<double> Net(const JsNurbCurv* c) {
  std::vector<double> v(c->kv.knots, c->kv.knots + c->kv.nknots);
  v.insert(v.end(), c->cps, c->cps + static_cast<size_t>(c->ncp) * c->stride);
  v.insert(v.end(), {c->kv.t0, c->kv.t1});
  return v;
}

// The cut line runs (0, 0) -> (2, 0), parameter 0..1; the kept line runs
// into the corner along y = 0.2 from x = 3 to x = 1, so the first point
// behind its start (1, 0.2) is x = 2 - 50/49, the cut two steps back at
// t = 22/49.
TEST(XsfBlendCorner, TheCutCurveArrivesOnTheKeptCurvesEndAlongIt) {
  for (int which : {1, 2}) {
    Crv cut({0, 0, 0}, {2, 0, 0}), kept({3, 0.2, 0}, {1, 0.2, 0});
    const std::vector<double> keptNet = Net(kept.c);
    JsNurbCurv* first = which == 1 ? cut.c : kept.c;
    JsNurbCurv* second = which == 1 ? kept.c : cut.c;
    ASSERT_EQ(XsfBlendCorner(first, second, which), 0) << which;
    EXPECT_EQ(Net(kept.c), keptNet) << which;
    const double tc = 22.0 / 49.0;
    EXPECT_NEAR(cut.c->kv.t0, 0.0, 1e-15);
    EXPECT_NEAR(cut.c->kv.t1, tc + 1.0, 1e-12);
    EXPECT_LT(Gap(At(cut.c, 0.0), {0, 0, 0}), 1e-15);
    EXPECT_LT(Gap(At(cut.c, 0.25), {0.5, 0, 0}), 1e-12);
    EXPECT_LT(Gap(At(cut.c, tc), {2 * tc, 0, 0}), 1e-12);
    EXPECT_LT(Gap(At(cut.c, cut.c->kv.t1), {1, 0.2, 0}), 1e-12);
    // Both ends of the blend run along x: the tangent (2, 0, 0) weighted by
    // its projection on the gap over 0.4 times the gap.
    const double dx = 1.0 - 2 * tc, g2 = dx * dx + 0.04, speed = 2 * 0.4 * g2 / (2 * dx);
    JsEvalCurv e{};
    ASSERT_EQ(JkCrvEvalGeom(cut.c, cut.c->kv.t1, 1, 0, &e), 0);
    EXPECT_LT(Gap(e.deriv[0], {speed, 0, 0}), 1e-10) << which;
    ASSERT_EQ(JkCrvEvalGeom(cut.c, tc, 1, 1, &e), 0);
    EXPECT_LT(Gap(e.deriv[0], {speed, 0, 0}), 1e-10) << which;
  }
}

TEST(XsfBlendCorner, RefusalsLeaveBothCurves) {
  struct Case {
    const char* what;
    JsPoint from, to;  // the kept line, running into the corner
  };
  const Case cases[] = {
      {"no point behind the kept curve's start", {2, 0.2, 0}, {-1, 0.2, 0}},
      {"the cut leaves nothing", {3, 0.2, 0}, {0.02, 0.2, 0}},
      {"the cut curve's tangent points away from the gap", {1, 2, 0}, {1, 0.2, 0}},
  };
  for (const Case& c : cases) {
    Crv cut({0, 0, 0}, {2, 0, 0}), kept(c.from, c.to);
    const std::vector<double> cutNet = Net(cut.c), keptNet = Net(kept.c);
    EXPECT_EQ(XsfBlendCorner(cut.c, kept.c, 1), 1) << c.what;
    EXPECT_EQ(Net(cut.c), cutNet) << c.what;
    EXPECT_EQ(Net(kept.c), keptNet) << c.what;
  }
  Crv a({0, 0, 0}, {2, 0, 0}), flat({3, 0.2, 0}, {1, 0.2, 0}, 2);
  EXPECT_EQ(XsfBlendCorner(a.c, flat.c, 1), 1);
  EXPECT_EQ(XsfBlendCorner(a.c, a.c, 1), 1);
  EXPECT_EQ(XsfBlendCorner(nullptr, a.c, 1), 1);
  EXPECT_EQ(XsfBlendCorner(a.c, nullptr, 2), 1);
}

TEST(XsfBlendCorner, PlaneCurvesBlendInThePlane) {
  Crv cut({0, 0, 0}, {2, 0, 0}, 2), kept({3, 0.2, 0}, {1, 0.2, 0}, 2);
  ASSERT_EQ(XsfBlendCorner(cut.c, kept.c, 1), 0);
  EXPECT_EQ(cut.c->stride, 2);
  EXPECT_LT(Gap(At(cut.c, cut.c->kv.t1), {1, 0.2, 0}), 1e-12);
}

}  // namespace
