// Area properties and hatching of profile polygons: a rectangle's area,
// moments and principal axis either way round, a square's axis, and the
// stretches of hatch lines across a rectangle with a hole.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geom/GeomHatch.h"

namespace {

// A profile loop over a closed polygon the caller owns (the loop is never
// released, so nothing frees it).
JsPrfLoop Loop(std::vector<JsPoint2>& poly) {
  JsPrfLoop l{};
  l.bnd.npoly = static_cast<int32_t>(poly.size());
  l.bnd.poly = poly.data();
  return l;
}

}  // namespace

TEST(AreaPrfLoop, AreaMomentsAndPrincipalAxis) {
  struct Case {
    const char* name;
    std::vector<JsPoint2> poly;
    double area, mu, mv, theta;
  };
  const std::vector<Case> cases = {
      {"wide", {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}, 8, 16, 8, 0},
      {"tall", {{0, 0}, {2, 0}, {2, 4}, {0, 4}, {0, 0}}, 8, 8, 16, M_PI / 2},
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 100, 500, 500, 0},
      {"clockwise", {{0, 0}, {0, 2}, {4, 2}, {4, 0}, {0, 0}}, -8, -16, -8, 0},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    JsPrfLoop l = Loop(c.poly);
    JsAreaProps a{};
    ASSERT_EQ(AreaPrfLoop(&l, 1e-6, &a), 0);
    EXPECT_NEAR(a.area, c.area, 1e-12);
    EXPECT_NEAR(a.mom[0], c.mu, 1e-12);
    EXPECT_NEAR(a.mom[1], c.mv, 1e-12);
    ASSERT_EQ(AreaEtc(&a), 0);
    EXPECT_NEAR(a.theta, c.theta, 1e-12);
  }
  JsAreaProps zero{};
  EXPECT_EQ(AreaEtc(&zero), 1);
  EXPECT_EQ(AreaPrfLoop(nullptr, 1e-6, &zero), 1);
}

TEST(HatPrfLoop, StretchesInsideARectangleWithAHole) {
  std::vector<JsPoint2> outer{{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}};
  std::vector<JsPoint2> hole{{1, 0.5}, {1, 1.5}, {3, 1.5}, {3, 0.5}, {1, 0.5}};
  JsPrfLoop o = Loop(outer), h = Loop(hole);
  o.inner = &h;
  JsHatch* hatch = nullptr;
  ASSERT_EQ(HatPrfLoop(&o, 1.0, 0.0, 0.0, 0.0, &hatch), 0);
  ASSERT_NE(hatch, nullptr);
  EXPECT_NEAR(hatch->dir[0], 1.0, 1e-15);
  EXPECT_NEAR(hatch->off[1], 1.0, 1e-15);
  EXPECT_EQ(hatch->spacing, 1.0);
  // Line 0 runs along the bottom side and crosses nothing; line 1 (v = 1)
  // is cut by the hole.
  ASSERT_EQ(hatch->lines.size(), 2u);
  const double want[2][2] = {{0, 1}, {3, 4}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(hatch->lines[i].k, 1);
    ASSERT_EQ(hatch->lines[i].cross.size(), 2u);
    EXPECT_NEAR(hatch->lines[i].cross[0], want[i][0], 1e-12);
    EXPECT_NEAR(hatch->lines[i].cross[1], want[i][1], 1e-12);
  }
  EXPECT_EQ(HatPrfLnFree(&hatch), 0);
  EXPECT_EQ(hatch, nullptr);
  EXPECT_EQ(HatPrfLoop(&o, 0.0, 0.0, 0.0, 0.0, &hatch), 1);
  EXPECT_EQ(HatPrfLoop(nullptr, 1.0, 0.0, 0.0, 0.0, &hatch), 1);
  EXPECT_EQ(HatPrfLnFree(nullptr), 1);
}
