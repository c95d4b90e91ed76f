// Whether two labels name the same entity.
#include <gtest/gtest.h>

#include <vector>

#include "feature/CdLblSame.h"

namespace {

// Two labels and the answer expected for them. Each pair is compared in both orders, so the answer
// may not depend on which label comes first.
struct SameCase {
  std::vector<int> a, b;  // 0-terminated labels
  int same;
};

class LblSame : public ::testing::TestWithParam<SameCase> {};

TEST_P(LblSame, ComparesTheWordsPastALeadingMarker) {
  const SameCase& c = GetParam();
  // A leading -181 is skipped on either side, so -181 -2 5 equals -2 5. A common beginning is not
  // enough: -2 5 differs from -2 5 7.
  EXPECT_EQ(CdLblSame(c.a.data(), c.b.data()), c.same);
  EXPECT_EQ(CdLblSame(c.b.data(), c.a.data()), c.same);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LblSame,
    ::testing::Values(SameCase{{-2, 5, 7, 0}, {-2, 5, 7, 0}, 1}, SameCase{{-2, 5, 7, 0}, {-2, 5, 8, 0}, 0},
                      SameCase{{-2, 5, 0}, {-2, 5, 7, 0}, 0}, SameCase{{-181, -2, 5, 0}, {-2, 5, 0}, 1},
                      SameCase{{-181, -2, 5, 0}, {-181, -2, 5, 0}, 1}, SameCase{{-181, -2, 5, 0}, {-2, 6, 0}, 0}));

TEST(LblSameNull, ANullLabelIsNeverTheSame) {
  const int a[] = {-2, 5, 0};
  EXPECT_EQ(CdLblSame(nullptr, a), 0);
  EXPECT_EQ(CdLblSame(a, nullptr), 0);
}

}  // namespace
