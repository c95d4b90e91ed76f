// The point-cloud collector: keep-first thinning by cells, the snap to the
// cell's centre, collection and a refused allocation.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "block/PointCloud.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"

namespace {

struct Pnt {
  float x, y, z;
};

// Adds the points at cell size `cell` and collects what was kept.
std::vector<double> Thin(float cell, const std::vector<Pnt>& in, int snap) {
  PointCloudInit(&cell);
  for (const Pnt& p : in) PointCloudAdd(&p.x, &p.y, &p.z, snap);
  double* pts = nullptr;
  int n = -1;
  EXPECT_EQ(PointCloudCollect(&pts, &n), 0);
  std::vector<double> out(pts, pts + 3 * n);
  JkMemFree(&pts);
  return out;
}

class PointCloud : public ::testing::Test {
 protected:
  void TearDown() override {
    JkMemTestFailAt(0);
    PointCloudClear();
  }
};

TEST_F(PointCloud, KeepsTheFirstPointOfEachCell) {
  struct Case {
    std::vector<Pnt> in;
    int snap;
    std::vector<double> kept;
  };
  const Case cases[] = {
      // 0.004 shares key 0 with 0.001; 0.006 has key 1.
      {{{0.001f, 0, 0}, {0.004f, 0, 0}, {0.006f, 0, 0}}, 0, {0.001f, 0, 0, 0.006f, 0, 0}},
      // Snapped: the cell's centre.
      {{{0.006f, 0, 0}}, 1, {0.01f, 0, 0}},
      // -0.012 / 0.01 + 0.5 = -0.7 truncates to 0, as 0.003 does.
      {{{-0.012f, 0, 0}, {0.003f, 0, 0}}, 0, {-0.012f, 0, 0}},
      // -0.016 is key -1; the other axes count too.
      {{{-0.016f, 0, 0}, {0, 0.02f, 0}, {0, 0, 0.02f}, {0, 0.021f, 0}}, 0, {-0.016f, 0, 0, 0, 0.02f, 0, 0, 0, 0.02f}},
  };
  for (const Case& c : cases) EXPECT_EQ(Thin(0.01f, c.in, c.snap), c.kept);
}

TEST_F(PointCloud, ASecondCollectionStartsEmptyWithTheSameCell) {
  EXPECT_EQ(Thin(0.5f, {{0.1f, 0, 0}}, 0), (std::vector<double>{0.1f, 0, 0}));
  // The same cell again, and the 0.5 cell still in force (0.3 has key 1).
  const float x = 0.1f, x2 = 0.3f, zero = 0.0f;
  PointCloudAdd(&x, &zero, &zero, 0);
  PointCloudAdd(&x2, &zero, &zero, 1);
  double* pts = nullptr;
  int n = 0;
  ASSERT_EQ(PointCloudCollect(&pts, &n), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(pts[0], static_cast<double>(0.1f));
  EXPECT_EQ(pts[3], 0.5);
  JkMemFree(&pts);
  // Nothing kept: no array, count 0.
  ASSERT_EQ(PointCloudCollect(&pts, &n), 0);
  EXPECT_EQ(pts, nullptr);
  EXPECT_EQ(n, 0);
}

TEST_F(PointCloud, ABadCellKeepsTheOldOneAndHugeKeysAreClamped) {
  const float good = 1.0f;
  PointCloudInit(&good);
  JkErrTestClear();
  const float bad[] = {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (float b : bad) PointCloudInit(&b);
  const float a = 0.2f, c = 0.9f, zero = 0.0f;
  PointCloudAdd(&a, &zero, &zero, 0);
  PointCloudAdd(&c, &zero, &zero, 0);  // key 1 at cell 1
  // Far beyond the int range: both clamp to the same key, one kept.
  const float big = 1e30f, bigger = 3e30f;
  PointCloudAdd(&big, &zero, &zero, 0);
  PointCloudAdd(&bigger, &zero, &zero, 0);
  double* pts = nullptr;
  int n = 0;
  ASSERT_EQ(PointCloudCollect(&pts, &n), 0);
  EXPECT_EQ(n, 3);
  JkMemFree(&pts);
}

TEST_F(PointCloud, ARefusedAllocationLeavesTheCollector) {
  const float cell = 1.0f, x = 5.0f, zero = 0.0f;
  PointCloudInit(&cell);
  PointCloudAdd(&x, &zero, &zero, 0);
  double* pts = reinterpret_cast<double*>(&pts);
  int n = 9;
  JkMemTestFailAt(1);
  EXPECT_EQ(PointCloudCollect(&pts, &n), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(pts, nullptr);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(PointCloudCollect(&pts, &n), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(pts[0], 5.0);
  JkMemFree(&pts);
}

}  // namespace
