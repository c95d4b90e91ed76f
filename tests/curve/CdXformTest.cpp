// Placing points by a placement matrix and telling whether it scales.
#include <gtest/gtest.h>

#include "curve/CdXform.h"

namespace {

JsMat3 Diagonal(double a, double b, double c) {
  JsMat3 m{};
  m.m[0][0] = a;
  m.m[1][1] = b;
  m.m[2][2] = c;
  return m;
}

TEST(CdXform, MatIsScaledTellsWhetherAnAxisChangesLength) {
  const struct {
    JsMat3 m;
    int scaled;
  } cases[] = {
      {Diagonal(1, 1, 1), 0},
      {Diagonal(1, 1, -1), 0},  // a mirror keeps lengths
      {Diagonal(2, 1, 1), 1},
      {Diagonal(1, 1, 1 + 1e-9), 1},
      {Diagonal(1, 1, 1 + 1e-14), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CdMatIsScaled(&c.m), c.scaled);
  // A rotation about z by 90 degrees with a translation.
  JsMat3 r{};
  r.m[0][1] = -1;
  r.m[1][0] = 1;
  r.m[2][2] = 1;
  r.m[0][3] = 50;
  EXPECT_EQ(CdMatIsScaled(&r), 0);
  double p[3] = {1, 0, 0};
  CdXformPnt(&r, p);
  EXPECT_EQ(p[0], 50.0);
  EXPECT_EQ(p[1], 1.0);
  // The identity flag is not read: the axes are.
  JsMat3 flagged = Diagonal(3, 1, 1);
  flagged.ident = 1;
  EXPECT_EQ(CdMatIsScaled(&flagged), 1);
}

}  // namespace
