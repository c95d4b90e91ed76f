// Mass properties from facets and node triangles, and the normal of three
// points.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "StlFacets.h"
#include "core/JkMem.h"
#include "tess/FacetMassProp.h"

using namespace tesstest;

namespace {

// Runs the signed facet sums over the whole list and hands back the record by value. The set only
// borrows the vector's storage, for the length of the call. The record starts zeroed, so a zero
// read from it later may mean either a zero written or a field left alone.
JsStlMassProps Props(std::vector<JsStlFacet>& f, int flags, double density = 1.0) {
  JsStlFacetSet set{0, static_cast<int32_t>(f.size()), f.data()};
  JsStlMassProps r{};
  EXPECT_EQ(JkStlMassProp(&set, flags, density, &r), 0);
  return r;
}

// Turns each facet over in place: swapping corners 1 and 2 reverses the winding while corner 0
// stays, and the stored normal is negated so that it still agrees with the corners.
void Reverse(std::vector<JsStlFacet>& f) {
  for (JsStlFacet& x : f) {
    double t[3];
    std::memcpy(t, x.v[1], sizeof t);
    std::memcpy(x.v[1], x.v[2], sizeof t);
    std::memcpy(x.v[2], t, sizeof t);
    for (double& c : x.n) c = -c;
  }
}

}  // namespace

TEST(FacetMassProp, UnitCube) {
  std::vector<JsStlFacet> cube = BoxFacets();
  const JsStlMassProps r = Props(cube, kMassSecond, 2.0);
  EXPECT_DOUBLE_EQ(r.density, 2.0);
  EXPECT_DOUBLE_EQ(r.area, 6.0);
  EXPECT_DOUBLE_EQ(r.volume, 1.0);
  EXPECT_DOUBLE_EQ(r.mass, 2.0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(r.centroid[k], 0.5);
    // About the centroid, times the density; about the origin 2/3 each.
    EXPECT_NEAR(r.moments[k], 2.0 / 6.0, 1e-14);
    // Taken about the origin: the integral of y² + z² over the cube is 1/3 + 1/3, times the
    // density 2 gives 4/3.
    EXPECT_NEAR(r.inertia[k], 2.0 * 2.0 / 3.0, 1e-14);
    // The integral of xy over the cube is 1/4.
    EXPECT_NEAR(r.inertia[3 + k], -2.0 * 0.25, 1e-14);
    // A radius is the root of moment over mass, (2/6) / 2 = 1/6, so the density drops out.
    EXPECT_NEAR(r.radii[k], std::sqrt(1.0 / 6.0), 1e-14);
  }
}

TEST(FacetMassProp, BoxProductsAndAxes) {
  // [0,1] x [0,2] x [0,3]: the integrals of xy, yz, zx are 3, 9, 4.5; about
  // the centroid the tensor is diagonal, the moments (b² + c²)/12 V and so on.
  std::vector<JsStlFacet> box = BoxFacets(1, 2, 3);
  const JsStlMassProps r = Props(box, kMassSecond);
  EXPECT_NEAR(r.volume, 6.0, 1e-13);
  // Two each of the sides 1x2, 2x3 and 1x3: 2 * (2 + 6 + 3) = 22.
  EXPECT_NEAR(r.area, 22.0, 1e-13);
  EXPECT_NEAR(r.centroid[0], 0.5, 1e-14);
  EXPECT_NEAR(r.centroid[1], 1.0, 1e-14);
  EXPECT_NEAR(r.centroid[2], 1.5, 1e-14);
  // Slots 3 to 5 hold the products xy, yz and zx with their sign turned.
  EXPECT_NEAR(r.inertia[3], -3.0, 1e-12);
  EXPECT_NEAR(r.inertia[4], -9.0, 1e-12);
  EXPECT_NEAR(r.inertia[5], -4.5, 1e-12);
  // Ascending: about z (1 + 4), about y (1 + 9), about x (4 + 9), each / 2.
  EXPECT_NEAR(r.moments[0], 2.5, 1e-12);
  EXPECT_NEAR(r.moments[1], 5.0, 1e-12);
  EXPECT_NEAR(r.moments[2], 6.5, 1e-12);
  // Row k of the axes goes with moment k. An axis may point either way, hence the absolute value.
  EXPECT_NEAR(std::fabs(r.axes[0][2]), 1.0, 1e-12);
  EXPECT_NEAR(std::fabs(r.axes[1][1]), 1.0, 1e-12);
  EXPECT_NEAR(std::fabs(r.axes[2][0]), 1.0, 1e-12);
}

TEST(FacetMassProp, ReversedFacetsNegateVolumeAndMoments) {
  std::vector<JsStlFacet> out = BoxFacets(1, 2, 3), in = BoxFacets(1, 2, 3);
  Reverse(in);
  const JsStlMassProps a = Props(out, kMassSecond), b = Props(in, kMassSecond);
  EXPECT_DOUBLE_EQ(b.area, a.area);
  EXPECT_DOUBLE_EQ(b.volume, -a.volume);
  // The first moments and the volume both change sign, so their quotient, the centroid, stays.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(b.centroid[k], a.centroid[k], 1e-14);
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(b.inertia[k], -a.inertia[k], 1e-12);
  // Negated moments come in the opposite order.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(b.moments[k], -a.moments[2 - k], 1e-12);
  // Negated moment over negated mass is positive again, but the radii follow the order of the
  // moments: -6.5, -5, -2.5 here against 2.5, 5, 6.5.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(b.radii[k], a.radii[2 - k], 1e-12);
}

TEST(FacetMassProp, FlagsChooseWhatIsWritten) {
  std::vector<JsStlFacet> cube = BoxFacets();
  // No quantity flag: the record is untouched.
  JsStlFacetSet set{0, 12, cube.data()};
  JsStlMassProps r;
  // A non-zero fill makes a stray write show, even a write of zero.
  std::memset(&r, 0x5a, sizeof r);
  const JsStlMassProps before = r;
  EXPECT_EQ(JkStlMassProp(&set, 0, 1.0, &r), 0);
  EXPECT_EQ(JkStlMassProp(&set, 16, 1.0, &r), 0);
  EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
  struct Case {
    int flags;
    double area, volume, centroid;
  };
  // Asking for the first moments brings area and volume along, while area and volume asked for
  // alone leave each other at zero.
  const Case cases[] = {
      {kMassArea, 6.0, 0.0, 0.0},
      {kMassVolume, 0.0, 1.0, 0.0},
      {kMassArea | kMassVolume, 6.0, 1.0, 0.0},
      {kMassFirst, 6.0, 1.0, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const JsStlMassProps p = Props(cube, c.flags, 3.0);
    EXPECT_DOUBLE_EQ(p.area, c.area);
    EXPECT_DOUBLE_EQ(p.volume, c.volume);
    // Mass comes from the volume, so it is zero when only the area is asked for.
    EXPECT_DOUBLE_EQ(p.mass, 3.0 * c.volume);
    EXPECT_DOUBLE_EQ(p.centroid[1], c.centroid);
    EXPECT_DOUBLE_EQ(p.moments[0], 0.0);
  }
}

TEST(FacetMassProp, ZeroVolumeLeavesCentroidAndRadiiZero) {
  // One square, both ways round: area 2, no volume.
  std::vector<JsStlFacet> flat = BoxFacets();
  flat.resize(2);
  std::vector<JsStlFacet> back = flat;
  Reverse(back);
  // Each reversed facet cancels the volume of its twin while the areas add up. A division by that
  // zero volume would give NaN and fail the checks below.
  flat.insert(flat.end(), back.begin(), back.end());
  const JsStlMassProps r = Props(flat, kMassSecond);
  EXPECT_DOUBLE_EQ(r.area, 2.0);
  EXPECT_DOUBLE_EQ(r.volume, 0.0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(r.centroid[k], 0.0);
    EXPECT_DOUBLE_EQ(r.radii[k], 0.0);
  }
}

TEST(FacetMassProp, SumsFromNodesAndFacetsAgree) {
  std::vector<JsStlFacet> cube = BoxFacets(1, 2, 3);
  // The cube's 36 corners as nodes of a facet representation.
  FaceRep rep{};
  ASSERT_EQ(FaceRepGrowNodes(&rep, 36), 0);
  std::vector<std::array<int32_t, 4>> tri;
  for (int k = 0; k < 12; ++k) {
    // Corners are not shared: facet 2 uses nodes 6, 7 and 8.
    tri.push_back({3 * k, 3 * k + 1, 3 * k + 2, 0});
    for (int i = 0; i < 3; ++i) {
      JsPreEdgPolyPnt& p = rep.nodes[3 * k + i].pnt;
      p.x = cube[k].v[i][0];
      p.y = cube[k].v[i][1];
      p.z = cube[k].v[i][2];
    }
  }
  rep.nNodes = 36;
  double a[kMassSums], b[kMassSums];
  // Taken once the vector has stopped growing, since growth would move the rows. The later change
  // to a row is in place and seen through this pointer.
  const auto* idx = reinterpret_cast<const int32_t(*)[4]>(tri.data());
  ASSERT_EQ(JkFacetMassProp(12, idx, &rep, nullptr, 15, a), 0);
  ASSERT_EQ(JkFacetMassProp(12, nullptr, nullptr, cube.data(), 15, b), 0);
  for (int i = 0; i < kMassSums; ++i) EXPECT_DOUBLE_EQ(a[i], b[i]);
  EXPECT_NEAR(a[kMassSumMy], 6.0, 1e-13);
  // A facet set is preferred to nothing; a node outside the nodes is refused.
  double keep[kMassSums] = {7};
  JkErrTestClear();
  EXPECT_EQ(JkFacetMassProp(12, nullptr, nullptr, nullptr, 15, keep), 1);
  // The valid nodes are 0 to 35, so 36 is the first one outside.
  tri[5][1] = 36;
  EXPECT_EQ(JkFacetMassProp(12, idx, &rep, nullptr, 15, keep), 1);
  EXPECT_EQ(TessLogged(TESS_ERR_BAD_ARG), 2);
  // Both refusals leave the caller's sums as they were.
  EXPECT_DOUBLE_EQ(keep[0], 7.0);
  FaceRepPurge(&rep);
}

TEST(FacetMassProp, BadInputIsRefused) {
  JsStlMassProps r{};
  JsStlFacetSet none{0, 3, nullptr};
  JsStlFacetSet negative{0, -1, nullptr};
  // A null facet pointer is accepted when the count is zero, unlike the count of 3 above.
  JsStlFacetSet empty{0, 0, nullptr};
  EXPECT_EQ(JkStlMassProp(nullptr, 15, 1.0, &r), 1);
  EXPECT_EQ(JkStlMassProp(&none, 15, 1.0, &r), 1);
  EXPECT_EQ(JkStlMassProp(&negative, 15, 1.0, &r), 1);
  EXPECT_EQ(JkStlMassProp(&empty, 15, 1.0, nullptr), 1);
  // An empty set has nothing.
  r.area = 5.0;
  // The old area of 5 must go: with quantities asked for, an empty set still writes its zeros.
  EXPECT_EQ(JkStlMassProp(&empty, 15, 1.0, &r), 0);
  EXPECT_DOUBLE_EQ(r.area, 0.0);
}

TEST(FacetMassProp, ThreePtNorm) {
  const double o[3] = {0, 0, 0}, x[3] = {2, 0, 0}, y[3] = {2, 3, 0}, far[3] = {4, 0, 0};
  double n[3];
  // The cross product of (2,0,0) and (2,3,0) is (0,0,6), scaled to length 1.
  EXPECT_EQ(ThreePtNorm(o, x, y, n), 0);
  EXPECT_DOUBLE_EQ(n[0], 0.0);
  EXPECT_DOUBLE_EQ(n[1], 0.0);
  EXPECT_DOUBLE_EQ(n[2], 1.0);
  // Collinear: 1, the product left as it is (zero here).
  EXPECT_EQ(ThreePtNorm(o, x, far, n), 1);
  EXPECT_DOUBLE_EQ(n[0], 0.0);
  // The call before left 1 here, so the zero shows that the product is written even when 1 is
  // returned.
  EXPECT_DOUBLE_EQ(n[2], 0.0);
  EXPECT_EQ(ThreePtNorm(o, o, o, n), 1);
}
