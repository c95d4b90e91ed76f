// One level of loose triangles: its words, its tolerance code and the
// refusals that leave nothing made.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkMem.h"
#include "pin/JkTriDecimate.h"

namespace {

TEST(JkTriDecimate, OneLevelOfLooseTriangles) {
  // The fourth number of each triangle, 0 and 9 here, does not reach the output words.
  const int32_t tris[2][4] = {{0, 1, 2, 0}, {2, 1, 3, 9}};
  const double tols[3] = {0.003, 0.03, 0.3};
  int levels = 2, n = -1;
  int32_t* w = nullptr;
  ASSERT_EQ(JkTriDecimate(4, nullptr, 2, tris, &levels, tols, &n, &w), 0);
  EXPECT_EQ(levels, 1);
  ASSERT_EQ(n, 9);
  // Tolerance code, total word count, triangle count, then three corners per triangle: 3 + 2 * 3 =
  // 9, so the second word equals n.
  EXPECT_EQ(std::vector<int32_t>(w, w + n), (std::vector<int32_t>{100, 9, 2, 0, 1, 2, 2, 1, 3}));
  JkMemFree(&w);
}

TEST(JkTriDecimate, NoTriangleGivesAnEmptyLevel) {
  const double tol = 0.03;
  int levels = 0, n = -1;
  int32_t* w = nullptr;
  // Null triangles are accepted here because the count is 0; with a count of 1 they are refused.
  ASSERT_EQ(JkTriDecimate(0, nullptr, 0, nullptr, &levels, &tol, &n, &w), 0);
  EXPECT_EQ(std::vector<int32_t>(w, w + n), (std::vector<int32_t>{1000, 3, 0}));
  JkMemFree(&w);
}

TEST(JkTriDecimate, BadInputMakesNothing) {
  // Corner 5 is out of range for the 3 points declared in the first call.
  const int32_t tris[1][4] = {{0, 1, 5, 0}};
  const double tol = 0.03;
  int levels = 0, n = -1;
  // Starts non-null, so the null check below proves that a refusal clears it.
  int32_t* w = reinterpret_cast<int32_t*>(&levels);
  EXPECT_EQ(JkTriDecimate(3, nullptr, 1, tris, &levels, &tol, &n, &w), 1);
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(JkTriDecimate(3, nullptr, -1, tris, &levels, &tol, &n, &w), 1);
  EXPECT_EQ(JkTriDecimate(3, nullptr, 1, nullptr, &levels, &tol, &n, &w), 1);
  EXPECT_EQ(JkTriTolCode(-1), 0);
}

}  // namespace
