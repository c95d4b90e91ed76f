// A point taken back through a placement: rotation, scale and move undone,
// the identity flag, singular and bad matrices.
#include <gtest/gtest.h>

#include <limits>

#include "core/JkMsg.h"
#include "geom/GeomMat3Inv.h"

namespace {

JsMat3 Mat(const double (&m)[3][4], int ident = 0) {
  JsMat3 out{};
  out.ident = static_cast<uint8_t>(ident);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) out.m[r][c] = m[r][c];
  }
  return out;
}

TEST(GeomMat3Inv, UndoesThePlacement) {
  struct Case {
    double m[3][4];
    double in[3];
    double out[3];
  };
  const Case cases[] = {
      // A quarter turn about z and a move by (10, 0, 0): (10, 1, 0) came from (1, 0, 0).
      {{{0, -1, 0, 10}, {1, 0, 0, 0}, {0, 0, 1, 0}}, {10, 1, 0}, {1, 0, 0}},
      // Scale 2, 4, 8 and a move.
      {{{2, 0, 0, 1}, {0, 4, 0, 2}, {0, 0, 8, 3}}, {3, 6, 11}, {1, 1, 1}},
      // A mirror in x.
      {{{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}, {5, 2, 3}, {-5, 2, 3}},
  };
  for (const Case& c : cases) {
    const JsMat3 m = Mat(c.m);
    double out[3] = {};
    ASSERT_EQ(JkMat3InvPnt(&m, c.in, out), 0);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(out[i], c.out[i]);
  }
}

TEST(GeomMat3Inv, TheIdentityFlagAndTheSameArray) {
  const JsMat3 m = Mat({{0, 0, 0, 5}, {0, 0, 0, 5}, {0, 0, 0, 5}}, 1);
  double p[3] = {1, 2, 3};
  ASSERT_EQ(JkMat3InvPnt(&m, p, p), 0);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[1], 2.0);
  EXPECT_EQ(p[2], 3.0);
  const JsMat3 s = Mat({{2, 0, 0, 2}, {0, 2, 0, 2}, {0, 0, 2, 2}});
  ASSERT_EQ(JkMat3InvPnt(&s, p, p), 0);
  EXPECT_EQ(p[0], -0.5);
  EXPECT_EQ(p[1], 0.0);
  EXPECT_EQ(p[2], 0.5);
}

TEST(GeomMat3Inv, BadMatricesFailAndLeaveTheOutput) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const JsMat3 bad[] = {
      Mat({{1, 0, 0, 0}, {2, 0, 0, 0}, {0, 0, 1, 0}}),  // singular
      Mat({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}),  // zero
      Mat({{1, 0, 0, nan}, {0, 1, 0, 0}, {0, 0, 1, 0}}),
  };
  const double in[3] = {1, 2, 3};
  for (const JsMat3& m : bad) {
    double out[3] = {7, 7, 7};
    JkErrTestClear();
    EXPECT_EQ(JkMat3InvPnt(&m, in, out), 1);
    EXPECT_EQ(out[0], 7.0);
    EXPECT_EQ(JkErrTestCount(), 1);
  }
  double out[3] = {};
  EXPECT_EQ(JkMat3InvPnt(nullptr, in, out), 1);
}

}  // namespace

namespace {

TEST(GeomMat3Inv, DirectionIgnoresTheOrigin) {
  // A quarter turn about z, scale 2, moved by (10, 5, 0): the direction
  // (0, 2, 0) came from (1, 0, 0) whatever the move.
  const JsMat3 m = Mat({{0, -2, 0, 10}, {2, 0, 0, 5}, {0, 0, 2, 0}});
  double out[3] = {9, 9, 9};
  const double dir[3] = {0, 2, 0}, one23[3] = {1, 2, 3}, x[3] = {1, 0, 0};
  ASSERT_EQ(JkMat3InvDir(&m, dir, out), 0);
  EXPECT_DOUBLE_EQ(out[0], 1.0);
  EXPECT_DOUBLE_EQ(out[1], 0.0);
  EXPECT_DOUBLE_EQ(out[2], 0.0);
  const JsMat3 id = Mat({{0, 0, 0, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 1);
  ASSERT_EQ(JkMat3InvDir(&id, one23, out), 0);
  EXPECT_EQ(out[2], 3.0);
  const JsMat3 sing = Mat({{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}});
  const double keep[3] = {out[0], out[1], out[2]};
  EXPECT_EQ(JkMat3InvDir(&sing, x, out), 1);
  EXPECT_EQ(out[0], keep[0]);
  EXPECT_EQ(JkMat3InvDir(nullptr, keep, out), 1);
}

}  // namespace
