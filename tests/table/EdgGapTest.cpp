// The whole-edge gap measure: its initial ranges from the curve's nodes and
// its bisection with and without the full-subdivision switch.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "query/EdgGap.h"

using namespace tttest;

namespace {

// A degree-1 curve over [0, 1] whose control-point nodes are the given
// interior knots (clamped ends added).
struct Polyline {
  std::vector<double> knots;
  JsNurbCurv crv{};
  explicit Polyline(const std::vector<double>& inner) {
    knots = {0.0, 0.0};
    knots.insert(knots.end(), inner.begin(), inner.end());
    knots.insert(knots.end(), {1.0, 1.0});
    crv.kv.degree = 1;
    crv.kv.nknots = static_cast<int32_t>(knots.size());
    crv.kv.t0 = 0.0;
    crv.kv.t1 = 1.0;
    crv.kv.knots = knots.data();
    crv.ncp = crv.kv.nknots - 2;
  }
};

std::vector<double> Uniform(int cps) {
  std::vector<double> v;
  for (int i = 1; i + 1 < cps; ++i) v.push_back(static_cast<double>(i) / (cps - 1));
  return v;
}

struct RangeCase {
  const char* name;
  std::vector<double> inner;
  std::vector<double> expected;
};

}  // namespace

TEST(EdgGapRanges, BreakpointsFollowTheNodeCount) {
  const RangeCase cases[] = {
      {"two control points", {}, {0.0, 0.5, 1.0}},
      {"nodes within 1e-9", {1e-10, 2e-10}, {0.0, 0.5, 1.0}},
      {"five nodes: with midpoints", Uniform(5), {0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0}},
      {"six nodes: the nodes", Uniform(6), {0.0, 0.2, 0.4, 0.6, 0.8, 1.0}},
      {"nine nodes: the nodes", Uniform(9), {0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0}},
      {"ten nodes: nine picked",
       Uniform(10),
       {0.0, 1 / 9.0, 2 / 9.0, 3 / 9.0, 4 / 9.0, 5 / 9.0, 6 / 9.0, 7 / 9.0, 1.0}},
      {"twenty nodes: nine picked",
       Uniform(20),
       {0.0, 2 / 19.0, 4 / 19.0, 7 / 19.0, 9 / 19.0, 11 / 19.0, 14 / 19.0, 16 / 19.0, 1.0}},
      {"a node at the end is dropped", {0.5, 1.0 - 1e-10}, {0.0, 0.25, 0.5, 0.75, 1.0}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Polyline p(c.inner);
    double brk[16] = {};
    const int n = JkEdgGapTestRanges(&p.crv, brk, 16);
    ASSERT_EQ(n, static_cast<int>(c.expected.size()));
    for (int i = 0; i < n; ++i) EXPECT_NEAR(brk[i], c.expected[static_cast<size_t>(i)], 1e-15) << i;
  }
}

TEST(EdgGapBisection, EachStepComputesOneNewGap) {
  JsNurbCurv* line = MakeLine3({0, 0, 0}, {1, 0, 0});
  JkEdgGapTestEvals();
  // No entries: every gap is 0, so no range is bisected past its middle.
  EXPECT_EQ(JkEdgeGap(nullptr, line, 0, nullptr, 1e-6), 0.0);
  // Three breakpoints computed once each, one middle per range.
  EXPECT_EQ(JkEdgGapTestEvals(), 5);
  JkEnableEdgeGapTest();
  EXPECT_EQ(JkEdgGapTestSwitch(), 1);
  EXPECT_EQ(JkEdgeGap(nullptr, line, 0, nullptr, 1e-6), 0.0);
  // Both ranges bisected to depth 9: 2^10 - 1 middles each.
  EXPECT_EQ(JkEdgGapTestEvals(), 3 + 2 * 1023);
  EXPECT_EQ(JkEdgGapTestSwitch(), 0);
  JkCrvFree(&line);
}
