// The hierarchical strip set (each strip at the deepest node whose half
// holds its box, boxes of subtrees, loose triangles as groups of three, the
// refusals) and the level tolerance of a triangle count in a box.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pin/JkHierStrip.h"

namespace {

const JsLim1 kBox[3] = {{0, 8}, {0, 2}, {0, 1}};

std::vector<int32_t> Words(const JsHierStripNode* n) { return std::vector<int32_t>(n->words, n->words + n->nWords); }

TEST(JkHierStrip, StripsGoToTheDeepestHalfHoldingThem) {
  JsHierStripSet* set = nullptr;
  ASSERT_EQ(JkHierStripMk(kBox, 2, kJkHierStripWords, &set), 0);
  // In x 0..2: the left quarter (x splits at 4, then at 2).
  const JsLim1 a[3] = {{0.5, 1.5}, {0, 1}, {0, 0}};
  const int32_t sa[4] = {0, 1, 2, 3};
  ASSERT_EQ(JkHierStripAdd(a, 4, sa, set), 0);
  // Across x = 4: stays at the root.
  const JsLim1 b[3] = {{3, 5}, {0, 1}, {0, 0}};
  const int32_t fan[3] = {4, 5, 6};
  ASSERT_EQ(JkHierStripAdd(b, -3, fan, set), 0);
  // Two loose triangles in the right half, the part x 4..8, y 0..2 split at x 6.
  const JsLim1 c[3] = {{6.5, 7}, {0, 2}, {0, 1}};
  const int32_t loose[6] = {7, 8, 9, 9, 8, 10};
  ASSERT_EQ(JkHierStripAdd(c, 0, 2, loose, set), 0);

  const JsHierStripNode* root = JkHierStripRoot(set);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Words(root), (std::vector<int32_t>{-3, 4, 5, 6}));
  EXPECT_EQ(std::vector<double>(root->box, root->box + 6), (std::vector<double>{0.5, 7, 0, 2, 0, 1}));
  ASSERT_NE(root->left, nullptr);
  ASSERT_NE(root->right, nullptr);
  EXPECT_EQ(root->left->nWords, 0);
  ASSERT_NE(root->left->left, nullptr);
  EXPECT_EQ(root->left->right, nullptr);
  EXPECT_EQ(Words(root->left->left), (std::vector<int32_t>{4, 0, 1, 2, 3}));
  EXPECT_EQ(std::vector<double>(root->left->box, root->left->box + 6), (std::vector<double>{0.5, 1.5, 0, 1, 0, 0}));
  ASSERT_NE(root->right->right, nullptr);
  EXPECT_EQ(Words(root->right->right), (std::vector<int32_t>{3, 7, 8, 9, 3, 9, 8, 10}));
  EXPECT_EQ(root->right->right->kind, kJkHierStripWords);
  JkHierStripFree(&set);
  EXPECT_EQ(set, nullptr);
  JkHierStripFree(&set);
}

TEST(JkHierStrip, RefusesWhatItCannotHold) {
  JsHierStripSet* set = nullptr;
  const JsLim1 bad[3] = {{1, 0}, {0, 1}, {0, 1}};
  EXPECT_EQ(JkHierStripMk(bad, 5, 1, &set), 1);
  EXPECT_EQ(JkHierStripMk(kBox, 31, 1, &set), 1);
  EXPECT_EQ(JkHierStripMk(kBox, 5, 0, &set), 1);
  EXPECT_EQ(JkHierStripMk(nullptr, 5, 1, &set), 1);
  EXPECT_EQ(set, nullptr);
  ASSERT_EQ(JkHierStripMk(kBox, 5, 1, &set), 0);
  const int32_t two[2] = {0, 1}, neg[3] = {0, -1, 2}, ok[3] = {0, 1, 2};
  EXPECT_EQ(JkHierStripAdd(kBox, 2, two, set), 1);
  EXPECT_EQ(JkHierStripAdd(kBox, 3, neg, set), 1);
  EXPECT_EQ(JkHierStripAdd(bad, 3, ok, set), 1);
  EXPECT_EQ(JkHierStripAdd(kBox, 1, 1, ok, set), 1);
  EXPECT_EQ(JkHierStripAdd(kBox, 0, 1, neg, set), 1);
  EXPECT_EQ(JkHierStripAdd(kBox, 0, 0, nullptr, set), 0);
  EXPECT_EQ(JkHierStripRoot(set)->nWords, 0);
  EXPECT_EQ(JkHierStripRoot(nullptr), nullptr);
  JkHierStripFree(&set);
}

TEST(PINTolForLod, DiagonalOverTheRootOfTheTriangles) {
  const JsLim1 cube[3] = {{-1, 1}, {-1, 1}, {-1, 1}};
  EXPECT_DOUBLE_EQ(PINTolForLod(4, cube), std::sqrt(12.0) / 2.0);
  EXPECT_DOUBLE_EQ(PINTolForLod(0, cube), std::sqrt(12.0));
  EXPECT_GT(PINTolForLod(256, cube), PINTolForLod(512, cube));
  EXPECT_EQ(PINTolForLod(4, nullptr), 0.0);
}

}  // namespace
