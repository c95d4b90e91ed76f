// Tangency of adjacent surfaces at a point pair (CkAdjSfTanAtPt) and along
// two pre-edges (CkAdjSfTanAtPE).
#include <cmath>

#include "HealFix.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "repair/AdjSfTan.h"

using namespace tttest;

namespace {

constexpr double kPi = 3.14159265358979323846;

using healfix::Crv;
using healfix::Srf;

// The plane through the x axis at angle a (radians) from the plane z = 0
// about it, (u, v) -> (u, v cos a, v sin a); a = pi gives the opposite normal.
JsNurbSurf* Hinged(double a) { return MakePlane({0, 0, 0}, {1, 0, 0}, {0, std::cos(a), std::sin(a)}, 0, 3, 0, 1); }

// The ruled surface between the x axis from 0 to 3 (v = 0) and the line from
// (0, -1, -1.5 k) to (3, -1, 1.5 k) (v = 1): along the axis its normal leans
// from z by atan(k |x - 1.5|).
JsNurbSurf* Twisted(double k) {
  Crv c0{MakeLine3({0, 0, 0}, {3, 0, 0})};
  Crv c1{MakeLine3({0, -1, -1.5 * k}, {3, -1, 1.5 * k})};
  JsNurbSurf* s = nullptr;
  EXPECT_EQ(JkCv2CvMkRule(1e-9, c0.c, c1.c, &s), 0);
  return s;
}

}  // namespace

TEST(AdjSfTan, AtPointsParallelOrOppositeNormals) {
  Srf flat{MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 3, 0, 1)};
  struct Case {
    double degrees;
    int tangent;
  };
  // 5.7 degrees is the limit: cos 5.5 = 0.99540, cos 6 = 0.99452.
  const Case cases[] = {{0, 1}, {5.5, 1}, {6, 0}, {30, 0}, {90, 0}, {180, 1}, {176, 1}, {170, 0}};
  const double uv[2] = {1, 0};
  for (const Case& c : cases) {
    Srf other{Hinged(c.degrees * kPi / 180)};
    int tangent = -1;
    EXPECT_EQ(CkAdjSfTanAtPt(flat.s, uv, other.s, uv, &tangent), 0) << c.degrees;
    EXPECT_EQ(tangent, c.tangent) << c.degrees;
  }
  int tangent = -1;
  const double far[2] = {50, 50};
  EXPECT_EQ(CkAdjSfTanAtPt(flat.s, uv, flat.s, far, &tangent), 1);
  EXPECT_EQ(tangent, 0);
}

TEST(AdjSfTan, AlongPreEdgesTestsInteriorSamplesOnly) {
  Srf flat{MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 3, 0, 1)};
  Crv onFlat{MakeLine2({0, 0}, {3, 0})};
  // The twist leans 0.15 per unit from x = 1.5: at x = 1 and 2 (two samples)
  // 4.3 degrees, at x = 0.5 and 2.5 (five samples) 8.5 degrees, at the ends
  // 12.7 degrees.
  Srf twisted{Twisted(0.15)};
  JsEvalSurf at{};
  ASSERT_EQ(JkSrfEvalGeom(twisted.s, twisted.s->uk.t1, twisted.s->vk.t0, 0, &at), 0);
  ASSERT_NEAR(at.pnt.x, 3.0, 1e-12);
  Crv onTwisted{MakeLine2({twisted.s->uk.t0, twisted.s->vk.t0}, {twisted.s->uk.t1, twisted.s->vk.t0})};
  struct Case {
    int nSamples, tangent;
  };
  const Case cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 1}, {5, 0}, {20, 0}};
  for (const Case& c : cases) {
    int tangent = -1;
    EXPECT_EQ(CkAdjSfTanAtPE(flat.s, onFlat.c, twisted.s, onTwisted.c, c.nSamples, &tangent), 0) << c.nSamples;
    EXPECT_EQ(tangent, c.tangent) << c.nSamples;
  }
  // Opposite normals all along are tangent; a crease of 10 degrees is not.
  Srf back{Hinged(kPi)};
  Srf crease{Hinged(10 * kPi / 180)};
  int tangent = -1;
  EXPECT_EQ(CkAdjSfTanAtPE(flat.s, onFlat.c, back.s, onFlat.c, 5, &tangent), 0);
  EXPECT_EQ(tangent, 1);
  EXPECT_EQ(CkAdjSfTanAtPE(flat.s, onFlat.c, crease.s, onFlat.c, 5, &tangent), 0);
  EXPECT_EQ(tangent, 0);
  // A uv curve off its surface cannot be evaluated: 1, tangent cleared.
  Crv outside{MakeLine2({10, 10}, {20, 10})};
  tangent = -1;
  EXPECT_EQ(CkAdjSfTanAtPE(flat.s, outside.c, back.s, onFlat.c, 5, &tangent), 1);
  EXPECT_EQ(tangent, 0);
  EXPECT_EQ(CkAdjSfTanAtPE(flat.s, nullptr, back.s, onFlat.c, 5, &tangent), 1);
}
