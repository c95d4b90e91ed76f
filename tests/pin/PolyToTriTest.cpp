// The triangulation of simple polygons: concave and convex, either
// winding, a closing corner repeated, tilted planes, and the polygons
// refused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pin/JkPolyToTri.h"

namespace {

// Twice the signed area of triangle t on the xy plane.
double Area2(const std::vector<JsPoint>& p, const int* t) {
  const JsPoint &a = p[t[0]], &b = p[t[1]], &c = p[t[2]];
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(PolyToTri, AConcavePolygonIsCutIntoTrianglesInsideIt) {
  // An L: 6 corners, area 3.
  const std::vector<JsPoint> l = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
  int t[12];
  ASSERT_EQ(JkPolyToTri(l.data(), 6, t), 4);
  double sum = 0;
  for (int k = 0; k < 4; ++k) {
    EXPECT_GT(Area2(l, t + 3 * k), 0) << "triangle " << k;
    sum += Area2(l, t + 3 * k);
  }
  EXPECT_DOUBLE_EQ(sum / 2, 3.0);
  // No triangle spans the notch: none holds the centre of the missing square.
  for (int k = 0; k < 4; ++k) {
    const std::vector<JsPoint> q = {l[t[3 * k]], l[t[3 * k + 1]], l[t[3 * k + 2]], {1.5, 1.5, 0}};
    const int a[3] = {0, 1, 3}, b[3] = {1, 2, 3}, c[3] = {2, 0, 3};
    EXPECT_FALSE(Area2(q, a) > 0 && Area2(q, b) > 0 && Area2(q, c) > 0) << "triangle " << k;
  }
}

TEST(PolyToTri, WindingAndARepeatedLastCornerGiveTheSameCover) {
  // Clockwise with the first corner repeated: the triangles come out
  // counter-clockwise, two of them.
  const std::vector<JsPoint> sq = {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}, {0, 0, 0}};
  int t[9];
  ASSERT_EQ(JkPolyToTri(sq.data(), 5, t), 2);
  EXPECT_DOUBLE_EQ(Area2(sq, t) + Area2(sq, t + 3), 32.0);
  // A polygon standing in the xz plane is worked there.
  const std::vector<JsPoint> up = {{0, 5, 0}, {3, 5, 0}, {3, 5, 3}, {0, 5, 3}};
  EXPECT_EQ(JkPolyToTri(up.data(), 4, t), 2);
}

TEST(PolyToTri, PolygonsWithoutAreaAreRefused) {
  const std::vector<JsPoint> line = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}};
  int t[6] = {7, 7, 7, 7, 7, 7};
  EXPECT_EQ(JkPolyToTri(line.data(), 4, t), -1);
  EXPECT_EQ(JkPolyToTri(line.data(), 2, t), -1);
  EXPECT_EQ(JkPolyToTri(nullptr, 4, t), -1);
  EXPECT_EQ(JkPolyToTri(line.data(), 4, nullptr), -1);
  EXPECT_EQ(t[0], 7);
}

}  // namespace
