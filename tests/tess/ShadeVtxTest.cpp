// Shading vertex data (ShadeVtxData, ShadeTexByMeth) on a plane and a
// cylinder, on the caller's thread and in parallel: the values, the
// orientation word, no vertices, a failing vertex, bad arguments and failed
// allocations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "table/TtBuild.h"
#include "tess/ShadeVtx.h"

using namespace tttest;

namespace {

// Runs each test twice, once per value of the multithreading switch, and compares what
// ShadeVtxData and ShadeTexByMeth write with values known for a plane and a cylinder. The fixture
// owns the three output arrays: they start null, the calls under test allocate them, and TearDown
// frees them before it compares the live block count with the one taken at construction. Surfaces
// are locals of the test bodies, so they are gone by the time of that comparison.
constexpr float kUnset = -7.0f;

// The multithreading switch for one scope.
struct MultiThread {
  // Initialised before the constructor body runs, so it holds the old value of the switch.
  int saved = YgMultiThreadEnabled;
  explicit MultiThread(int on) { YgMultiThreadEnabled = on; }
  ~MultiThread() { YgMultiThreadEnabled = saved; }
};

struct Srf {
  JsNurbSurf* s;
  ~Srf() { JkSrfFree(&s); }
};

class ShadeVtx : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    JkMemFree(&points);
    JkMemFree(&normals);
    JkMemFree(&tex);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  const long live = JkMemTestLiveBlocks();
  MultiThread mt{GetParam()};
  float* points = nullptr;
  float* normals = nullptr;
  float* tex = nullptr;
};

TEST_P(ShadeVtx, PlanePointsAndNormalsFollowTheOrientationWord) {
  Srf plane{MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 4, 0, 4)};
  std::vector<float> uv;
  for (int i = 0; i < 40; ++i) {
    // Runs from (0, 4) to about (3.9, 0.1), inside the 4 by 4 plane, where u is x and v is y.
    uv.push_back(0.1f * static_cast<float>(i));
    uv.push_back(4.0f - 0.1f * static_cast<float>(i));
  }
  const int n = 40;
  // With dir 1 the normal is x cross y, +z; with dir 0 it is flipped to -z while the points stay
  // the same.
  for (int dir : {1, 0}) {
    plane.s->dir = dir;
    ASSERT_EQ(ShadeVtxData(plane.s, n, uv.data(), &points, &normals), 0);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(points[3 * i], uv[2 * i], 1e-6) << i;
      EXPECT_NEAR(points[3 * i + 1], uv[2 * i + 1], 1e-6) << i;
      EXPECT_NEAR(points[3 * i + 2], 0.0f, 1e-6) << i;
      EXPECT_FLOAT_EQ(normals[3 * i + 2], dir == 0 ? -1.0f : 1.0f) << i;
    }
    // Freed here so that the next pass starts with no arrays; TearDown frees the same pointers
    // again.
    JkMemFree(&points);
    JkMemFree(&normals);
  }
}

TEST_P(ShadeVtx, CylinderCurvaturesSmallerFirst) {
  Srf cyl{MakeCylSrf(2.0, 2.0)};
  const JsNurbSurf* s = cyl.s;
  std::vector<float> uv;
  const int n = 25;
  for (int i = 0; i < n; ++i) {
    // Samples sit at the middle of 25 equal steps, at fractions 0.02 to 0.98 of the u range, so
    // none falls on the seam.
    uv.push_back(static_cast<float>(s->uk.t0 + (s->uk.t1 - s->uk.t0) * (i + 0.5) / n));
    uv.push_back(static_cast<float>(s->vk.t0 + (s->vk.t1 - s->vk.t0) * 0.5));
  }
  ASSERT_EQ(ShadeTexByMeth(8, s, n, nullptr, nullptr, uv.data(), &tex), 0);
  ASSERT_NE(tex, nullptr);
  for (int i = 0; i < n; ++i) {
    EXPECT_LE(tex[2 * i], tex[2 * i + 1]) << i;
    // Radius 2 gives the curvatures 0 and 1/2. A sum of 0.5 and a product of 0 force that pair
    // without fixing the sign, which depends on the side the normal points to.
    EXPECT_NEAR(std::fabs(tex[2 * i]) + std::fabs(tex[2 * i + 1]), 0.5f, 1e-5) << i;
    EXPECT_NEAR(std::fabs(tex[2 * i]) * std::fabs(tex[2 * i + 1]), 0.0f, 1e-5) << i;
  }
  // An array given is overwritten in place, whatever the method.
  float* given = tex;
  for (int i = 0; i < 2 * n; ++i) tex[i] = kUnset;
  ASSERT_EQ(ShadeTexByMeth(3, s, n, nullptr, nullptr, uv.data(), &tex), 0);
  EXPECT_EQ(tex, given);
  EXPECT_NE(tex[0], kUnset);
}

// One vertex off the surface: the status is non-zero, that vertex is not
// written, and on the caller's thread neither are those after it.
TEST_P(ShadeVtx, FailingVertexStopsItsShare) {
  Srf plane{MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1)};
  const int n = 8, bad = 3;
  std::vector<float> uv(2 * n, 0.5f);
  // u = 50 lies far outside [0, 1]; only vertex 3 is affected.
  uv[2 * bad] = 50.0f;
  ASSERT_EQ(JkMemAlloc(sizeof(float) * 2 * n, &tex), 0);
  for (int i = 0; i < 2 * n; ++i) tex[i] = kUnset;
  EXPECT_EQ(ShadeTexByMeth(8, plane.s, n, nullptr, nullptr, uv.data(), &tex), 1);
  EXPECT_EQ(tex[2 * bad], kUnset);
  // Serially, vertices 0 to 2 hold the plane's zero curvature and 3 to 7 stay unset. In parallel,
  // other shares may go on, so only the failing vertex is checked.
  if (GetParam() == 0) {
    for (int i = 0; i < bad; ++i) EXPECT_FLOAT_EQ(tex[2 * i], 0.0f) << i;
    for (int i = bad; i < n; ++i) EXPECT_EQ(tex[2 * i], kUnset) << i;
  }
  EXPECT_EQ(ShadeVtxData(plane.s, n, uv.data(), &points, &normals), 1);
  // A failing vertex still hands over both arrays, unlike a failed allocation.
  ASSERT_NE(points, nullptr);
  ASSERT_NE(normals, nullptr);
}

TEST_P(ShadeVtx, NoVerticesGiveEmptyArrays) {
  Srf plane{MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1)};
  const float uv[2] = {0, 0};
  ASSERT_EQ(ShadeVtxData(plane.s, 0, uv, &points, &normals), 0);
  EXPECT_NE(points, nullptr);
  EXPECT_NE(normals, nullptr);
  ASSERT_EQ(ShadeTexByMeth(8, plane.s, 0, nullptr, nullptr, uv, &tex), 0);
  EXPECT_NE(tex, nullptr);
}

TEST_P(ShadeVtx, BadArgumentsAndFailedAllocations) {
  Srf plane{MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1)};
  const float uv[4] = {0.5f, 0.5f, 0.25f, 0.25f};
  EXPECT_EQ(ShadeTexByMeth(8, plane.s, 2, nullptr, nullptr, nullptr, &tex), 1);
  EXPECT_EQ(ShadeTexByMeth(8, plane.s, 2, nullptr, nullptr, uv, nullptr), 1);
  EXPECT_EQ(ShadeTexByMeth(8, plane.s, -1, nullptr, nullptr, uv, &tex), 1);
  EXPECT_EQ(tex, nullptr);
  EXPECT_EQ(ShadeVtxData(nullptr, 2, uv, &points, &normals), 1);
  EXPECT_EQ(ShadeVtxData(plane.s, 2, nullptr, &points, &normals), 1);
  EXPECT_EQ(ShadeVtxData(plane.s, 2, uv, nullptr, &normals), 1);
  EXPECT_EQ(normals, nullptr);
  // Whichever of the two allocations fails, both pointers must be null, so a block already
  // obtained has to be released.
  for (long n : {1L, 2L}) {
    JkMemTestFailAt(n);
    const int st = ShadeVtxData(plane.s, 2, uv, &points, &normals);
    // Switched off before the checks, so that no later allocation is hit.
    JkMemTestFailAt(0);
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(points, nullptr) << n;
    EXPECT_EQ(normals, nullptr) << n;
  }
  JkMemTestFailAt(1);
  const int st = ShadeTexByMeth(8, plane.s, 2, nullptr, nullptr, uv, &tex);
  JkMemTestFailAt(0);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(tex, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Threads, ShadeVtx, ::testing::Values(0, 1));

}  // namespace
