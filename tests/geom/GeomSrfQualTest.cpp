// The quality report of a surface (JkSrfQuality): poles, creases, multiple
// knots and the primitive kinds, on small hand-made control nets.
#include <gtest/gtest.h>

#include <vector>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomSrfQual.h"

using namespace geomtest;

namespace {

// A surface of degree pu in u over the u knots and the given u control
// points (x, y per point), swept straight along z from 0 to 1 (degree 1 in
// v); with apex the v = 1 row collapses onto (0, 0, 1).
OwnedSrf Swept(int pu, std::vector<double> U, const std::vector<double>& xy, bool apex = false) {
  std::vector<double> P;
  for (int j = 0; j < 2; ++j)
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
      P.push_back(apex && j == 1 ? 0.0 : xy[i]);
      P.push_back(apex && j == 1 ? 0.0 : xy[i + 1]);
      P.push_back(j);
    }
  return OwnedSrf(pu, std::move(U), 1, {0, 0, 1, 1}, std::move(P), 0);
}

std::vector<double> Values(const JsSrfKnotLine* l, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(l[i].value);
  return out;
}

TEST(GeomSrfQual, PolesCreasesAndMultipleKnotsAreFound) {
  struct Case {
    const char* name;
    OwnedSrf srf;
    int poles;
    std::vector<double> creases, multi;
  };
  Case cases[] = {
      // A flat strip: nothing to report.
      {"a flat strip", Swept(1, {0, 0, 1, 1}, {0, 0, 1, 0}), 0, {}, {}},
      // Folded at its middle control column (a simple knot of a degree-1
      // direction): a crease, no multiple knot.
      {"an L-shaped fold", Swept(1, {0, 0, 1, 2, 2}, {0, 0, 1, 0, 1, 1}), 0, {1}, {}},
      // A double knot of a quadratic, its polygon straight through the
      // interpolated point: a multiple knot, no crease.
      {"a straight double knot", Swept(2, {0, 0, 0, 1, 1, 2, 2, 2}, {0, 0, 1, 0, 2, 0, 3, 0, 4, 0}), 0, {}, {1}},
      // The same knot with the polygon turning there: both.
      {"a turning double knot", Swept(2, {0, 0, 0, 1, 1, 2, 2, 2}, {0, 0, 1, 0, 2, 0, 2, 1, 2, 2}), 0, {1}, {1}},
      // The v = 1 row collapsed: one pole.
      {"a pyramid's apex", Swept(1, {0, 0, 1, 1}, {1, 0, 0, 1}, true), 1, {}, {}},
  };
  for (Case& k : cases) {
    SCOPED_TRACE(k.name);
    JsSrfQuality q{};
    ASSERT_EQ(JkSrfQuality(&k.srf.s, &q), 0);
    EXPECT_EQ(q.npoles, k.poles);
    EXPECT_EQ(Values(q.creases, q.ncreases), k.creases);
    EXPECT_EQ(Values(q.multi, q.nmulti), k.multi);
    EXPECT_EQ(q.notPrimitive, 1);
    if (q.npoles == 1) {
      EXPECT_EQ(q.poles[0].x, 0.0);
      EXPECT_EQ(q.poles[0].z, 1.0);
    }
    JkSrfQualityFree(&q);
    EXPECT_EQ(q.poles, nullptr);
    EXPECT_EQ(q.npoles, 0);
  }
}

TEST(GeomSrfQual, PrimitiveKindsAndBadInput) {
  OwnedSrf s = Swept(1, {0, 0, 1, 1}, {0, 0, 1, 0});
  for (int kind : {0, 1, 2, 4, 22, 29, 30, 31}) {
    s.s.kind = kind;
    JsSrfQuality q{};
    ASSERT_EQ(JkSrfQuality(&s.s, &q), 0);
    EXPECT_EQ(q.notPrimitive, 0) << kind;
  }
  JsSrfQuality q{};
  q.npoles = 7;
  EXPECT_EQ(JkSrfQuality(nullptr, &q), 1);
  EXPECT_EQ(q.npoles, 0);
  EXPECT_EQ(JkSrfQuality(&s.s, nullptr), 1);
  JkSrfQualityFree(nullptr);
}

}  // namespace
