// Label point ordering: ascending projection key, descending size ratio,
// the caller's words moving with their points, and the edge cases of n.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "table/LblPnt.h"

namespace {

JsLblPnt Pnt(double x, double y, double z, int64_t tag, double size = 0.0) {
  JsLblPnt p{};
  p.pnt[0] = x;
  p.pnt[1] = y;
  p.pnt[2] = z;
  p.user[0] = tag;
  p.user[1] = tag * 10;
  p.user[2] = -tag;
  p.size = size;
  return p;
}

std::vector<int64_t> Tags(const std::vector<JsLblPnt>& v) {
  std::vector<int64_t> t;
  for (const JsLblPnt& p : v) {
    EXPECT_EQ(p.user[1], p.user[0] * 10);
    EXPECT_EQ(p.user[2], -p.user[0]);
    t.push_back(p.user[0]);
  }
  return t;
}

TEST(LblPnt, KeyIsTheFixedObliqueProjection) {
  JsLblPnt p = Pnt(1.0, 2.0, 3.0, 0);
  EXPECT_DOUBLE_EQ(JkLblPntKey(&p), 3.1398342338923 * 2.0 - 1.84732773736363 * 1.0 + 2.0683763636 * 3.0);
}

TEST(LblPnt, SortsByAscendingKeyAndCarriesTheCallerWords) {
  // Keys: tag 1: 3.1398 (y 1), tag 2: -1.8473 (x 1), tag 3: 2.0684 (z 1),
  // tag 4: 0 (origin), tag 5: -6.2797 (y -2).
  std::vector<JsLblPnt> v = {Pnt(0, 1, 0, 1), Pnt(1, 0, 0, 2), Pnt(0, 0, 1, 3), Pnt(0, 0, 0, 4), Pnt(0, -2, 0, 5)};
  ASSERT_EQ(JkSortLblPnt(static_cast<int>(v.size()), v.data()), 0);
  EXPECT_EQ(Tags(v), (std::vector<int64_t>{5, 2, 4, 3, 1}));
}

TEST(LblPnt, SortsBySizeOverSquaredKeyDescending) {
  // Ratios: tag 1 key 3.1398 size 1 -> 0.1014; tag 2 key -1.8473 size 1 ->
  // 0.2930; tag 3 key 2.0684 size 8 -> 1.870; tag 4 key 0 size 1e-10 ->
  // 1e14 (the key 0 is 1e-12 squared).
  std::vector<JsLblPnt> v = {Pnt(0, 1, 0, 1, 1.0), Pnt(1, 0, 0, 2, 1.0), Pnt(0, 0, 1, 3, 8.0), Pnt(0, 0, 0, 4, 1e-10)};
  ASSERT_EQ(JkSortLblPntSize(static_cast<int>(v.size()), v.data()), 0);
  EXPECT_EQ(Tags(v), (std::vector<int64_t>{4, 3, 2, 1}));
}

TEST(LblPnt, NotANumberSortsLastInBothOrders) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<JsLblPnt> v = {Pnt(nan, 0, 0, 1, 1.0), Pnt(0, 1, 0, 2, 1.0), Pnt(1, 0, 0, 3, 1.0)};
  ASSERT_EQ(JkSortLblPnt(3, v.data()), 0);
  EXPECT_EQ(Tags(v), (std::vector<int64_t>{3, 2, 1}));
  std::vector<JsLblPnt> s = {Pnt(0, 1, 0, 1, nan), Pnt(0, 1, 0, 2, 1.0), Pnt(1, 0, 0, 3, 1.0)};
  ASSERT_EQ(JkSortLblPntSize(3, s.data()), 0);
  EXPECT_EQ(Tags(s), (std::vector<int64_t>{3, 2, 1}));
}

TEST(LblPnt, SmallAndNegativeCountsLeaveTheArray) {
  for (int n : {-3, 0, 1}) {
    SCOPED_TRACE(n);
    std::vector<JsLblPnt> v = {Pnt(0, 1, 0, 1), Pnt(0, -1, 0, 2)};
    EXPECT_EQ(JkSortLblPnt(n, v.data()), 0);
    EXPECT_EQ(JkSortLblPntSize(n, v.data()), 0);
    EXPECT_EQ(Tags(v), (std::vector<int64_t>{1, 2}));
  }
  EXPECT_EQ(JkSortLblPnt(0, nullptr), 0);
  EXPECT_EQ(JkSortLblPnt(2, nullptr), 1);
  EXPECT_EQ(JkSortLblPntSize(2, nullptr), 1);
}

}  // namespace
