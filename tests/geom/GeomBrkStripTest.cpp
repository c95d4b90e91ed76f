// The projection onto a line through two points and the point test against
// a break's strip.
#include <gtest/gtest.h>

#include "geom/GeomBrkStrip.h"
#include "geom/GeomPntDir.h"

namespace {

TEST(PrjPt2Line2D, GivesTheFootItsParameterAndTheDistance) {
  const double a[2] = {1, 1}, b[2] = {5, 1}, p[2] = {2, 4};
  double foot[2] = {}, t = 0, d = 0;
  ASSERT_EQ(PrjPt2Line2D(a, b, p, foot, &t, &d), 0);
  EXPECT_EQ(foot[0], 2.0);
  EXPECT_EQ(foot[1], 1.0);
  EXPECT_EQ(t, 0.25);
  EXPECT_EQ(d, 3.0);
  const double beyond[2] = {9, -2};
  ASSERT_EQ(PrjPt2Line2D(a, b, beyond, foot, &t, nullptr), 0);
  EXPECT_EQ(t, 2.0);
  EXPECT_EQ(PrjPt2Line2D(a, a, p, foot, &t, &d), 1);  // no line
  EXPECT_EQ(t, 2.0);
  EXPECT_EQ(PrjPt2Line2D(a, b, nullptr, foot, &t, &d), 1);
}

TEST(JkBrkLnInPtCk, ClassifiesAgainstTheStrip) {
  // A zig-zag break line from (0, 0) to (10, 0) through (5, 1), offset up by 2.
  const double pts[] = {0, 0, 5, 1, 10, 0, 0, 2};
  struct Case {
    double x, y;
    int want;
  } cases[] = {
      {2.5, -1.0, kJkBrkBefore}, {2.5, 0.5, kJkBrkInStrip}, {2.5, 2.5, kJkBrkInStrip},   {2.5, 2.6, kJkBrkBeyond},
      {5.0, 1.0, kJkBrkInStrip}, {5.0, 0.99, kJkBrkBefore}, {-5.0, -0.5, kJkBrkInStrip},  // the first segment runs on
      {15.0, 5.0, kJkBrkBeyond}, {7.5, 2.5, kJkBrkInStrip},
  };
  for (const Case& c : cases) {
    const double p[2] = {c.x, c.y};
    EXPECT_EQ(JkBrkLnInPtCk(4, pts, p), c.want) << c.x << ", " << c.y;
  }
}

TEST(JkBrkLnInPtCk, ThreePointsMakeAStraightBreak) {
  const double pts[] = {0, 3, 10, 3, 0, 5};
  const double below[2] = {4, 1}, inside[2] = {4, 4}, above[2] = {4, 7};
  EXPECT_EQ(JkBrkLnInPtCk(3, pts, below), kJkBrkBefore);
  EXPECT_EQ(JkBrkLnInPtCk(3, pts, inside), kJkBrkInStrip);
  EXPECT_EQ(JkBrkLnInPtCk(3, pts, above), kJkBrkBeyond);
}

TEST(JkBrkLnInPtCk, RefusesWhatMakesNoStrip) {
  const double p[2] = {0, 0};
  const double flat[] = {0, 0, 10, 0, 0, 0};  // no offset
  EXPECT_EQ(JkBrkLnInPtCk(3, flat, p), kJkBrkBad);
  EXPECT_EQ(JkBrkLnInPtCk(2, flat, p), kJkBrkBad);
  EXPECT_EQ(JkBrkLnInPtCk(3, nullptr, p), kJkBrkBad);
  // An offset along the line: no crossing, before.
  const double along[] = {0, 0, 10, 0, 3, 0};
  const double q[2] = {5, 1};
  EXPECT_EQ(JkBrkLnInPtCk(3, along, q), kJkBrkBefore);
}

}  // namespace
