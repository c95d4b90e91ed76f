// Applying matrices (flagged records leave everything bit for bit), building
// them (flips, scalings, screw motions, views, turning, flattening), the
// 2D kinds of a matrix and the comparison of placements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "access/CdXform.h"
#include "access/CdXformGet.h"
#include "curve/CdXformMk.h"

namespace {

// A matrix of arbitrary numbers.
JsMat3 Odd(uint8_t flag) {
  // The entries run 1.75, 3, 4.25 and so on. None is 0 or 1, so applying the matrix by mistake
  // would show, and all are exact in binary, so doubling and negating them can be compared with
  // EXPECT_EQ.
  JsMat3 m{};
  m.ident = flag;
  double v = 0.5;
  for (auto& row : m.m)
    for (double& x : row) x = (v += 1.25);
  return m;
}

JsMat3 RotZ(double a) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][0] = std::cos(a);
  m.m[0][1] = -std::sin(a);
  m.m[1][0] = std::sin(a);
  m.m[1][1] = std::cos(a);
  // Sets ident from the finished numbers. It has to come last, and changes made by a caller
  // afterwards do not update the flag.
  CdMatFlagRefresh(&m);
  return m;
}

// The numbers of m are far from an identity, so unchanged output proves that the flag alone
// decides. memcmp is stricter than comparing values: it would also notice a rewritten zero with
// another sign.
TEST(CdXformApply, AFlaggedRecordLeavesEveryInputBitForBit) {
  const JsMat3 m = Odd(1);
  double p[3] = {0.1, 0.2, 0.3}, p0[3];
  std::memcpy(p0, p, sizeof(p));
  CdXformPnt(&m, p);
  CdXformDir(&m, p);
  EXPECT_EQ(std::memcmp(p, p0, sizeof(p)), 0);
  float f[3] = {0.1f, 0.2f, 0.3f}, f0[3];
  std::memcpy(f0, f, sizeof(f));
  CdXformPntF(&m, f);
  EXPECT_EQ(std::memcmp(f, f0, sizeof(f)), 0);
  double q[2] = {0.7, 0.9}, q0[2];
  std::memcpy(q0, q, sizeof(q));
  CdXformPnt2(&m, q);
  CdXformDir2(&m, q);
  EXPECT_EQ(std::memcmp(q, q0, sizeof(q)), 0);
  double list[2][3] = {{1, 2, 3}, {4, 5, 6}}, list0[2][3];
  std::memcpy(list0, list, sizeof(list));
  CdXformPntList(&m, 2, list);
  EXPECT_EQ(std::memcmp(list, list0, sizeof(list)), 0);
  double list2[2][2] = {{1, 2}, {4, 5}}, list20[2][2];
  std::memcpy(list20, list2, sizeof(list2));
  CdXform2Pnts(&m, 2, list2);
  EXPECT_EQ(std::memcmp(list2, list20, sizeof(list2)), 0);
  double box[6] = {0, 1, 0, 2, 0, 3}, box0[6];
  std::memcpy(box0, box, sizeof(box));
  CdXformBox(&m, box);
  EXPECT_EQ(std::memcmp(box, box0, sizeof(box)), 0);
  double box2[4] = {0, 1, 0, 2}, box20[4];
  std::memcpy(box20, box2, sizeof(box2));
  CdXformBox2(&m, box2);
  EXPECT_EQ(std::memcmp(box2, box20, sizeof(box2)), 0);
  double facets[1][12] = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 1}}, facets0[1][12];
  std::memcpy(facets0, facets, sizeof(facets));
  // The set only points at the facets array, so a transform acts on the caller's own numbers.
  JsCdStlFacets set{99, 1, facets};
  CdXformSTL(&m, &set);
  EXPECT_EQ(std::memcmp(facets, facets0, sizeof(facets)), 0);
  EXPECT_EQ(set.word, 99);
}

// The matrix maps (x, y, z) to (10 - y, 20 + x, 30 + z), while directions get the turn without the
// move.
TEST(CdXformApply, UnflaggedRecordsMovePointsAndTurnDirections) {
  JsMat3 m = RotZ(M_PI / 2);
  m.m[0][3] = 10;
  m.m[1][3] = 20;
  m.m[2][3] = 30;
  // std::cos(M_PI / 2) is a tiny number and not 0. Exact zeros here make the exact comparisons
  // below possible.
  m.m[0][0] = m.m[1][1] = 0.0;
  // A facet is three corner points followed by one direction. The direction (0, 2, 0) becomes (-2,
  // 0, 0): it is not moved and keeps its length of 2.
  double facets[1][12] = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0}};
  JsCdStlFacets set{0, 1, facets};
  CdXformSTL(&m, &set);
  const double want[12] = {10, 21, 30, 9, 20, 30, 10, 20, 31, -2, 0, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(facets[0][i], want[i]) << i;
  float f[3] = {1, 0, 0};
  CdXformPntF(&m, f);
  EXPECT_EQ(f[0], 10.0f);
  EXPECT_EQ(f[1], 21.0f);
  double v2[2] = {1, 0};
  CdXformDir2(&m, v2);
  EXPECT_EQ(v2[0], 0.0);
  EXPECT_EQ(v2[1], 1.0);
  // The same matrix as twelve plain numbers, row by row, with no flag to consult.
  const double bare[12] = {0, -1, 0, 10, 1, 0, 0, 20, 0, 0, 1, 30};
  double p[3] = {1, 0, 0};
  CdXformPoint(bare, p);
  EXPECT_EQ(p[0], 10.0);
  EXPECT_EQ(p[1], 21.0);
  EXPECT_EQ(p[2], 30.0);
  double d[3] = {1, 0, 0};
  // The matrix pointer passed in is also the return value.
  EXPECT_EQ(CdXformDirection(bare, d), bare);
  EXPECT_EQ(d[0], 0.0);
  EXPECT_EQ(d[1], 1.0);
  // Low and high are sorted again after the turn: y from 0 to 1 gives x from 10 down to 9, stored
  // as 9, 10, and x from 0 to 2 gives y from 20 to 22.
  double box2[4] = {0, 2, 0, 1};
  CdXformBox2(&m, box2);
  const double wantBox2[4] = {9, 10, 20, 22};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(box2[i], wantBox2[i]) << i;
  double box[6] = {0, 1, 0, 1, 0, 1};
  const double off[3] = {1, -2, 3};
  // A pure shift adds the offset to the low and high value of each axis, so no sorting is needed:
  // y from 0 to 1 moves by -2 to -2 and -1.
  CdXformBoxMv(off, box);
  const double wantMv[6] = {1, 2, -2, -1, 3, 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], wantMv[i]) << i;
}

// An empty box has its low values above its high ones. Turning its corners like those of a real
// box would give a huge filled one, so it has to pass through unchanged.
TEST(CdXformApply, AnEmptyBoxStaysEmpty) {
  const JsMat3 m = RotZ(0.3);
  double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  CdXformBox(&m, box);
  EXPECT_EQ(box[0], 1e20);
  EXPECT_EQ(box[1], -1e20);
  EXPECT_EQ(box[5], -1e20);
  double box2[4] = {1e20, -1e20, 1e20, -1e20};
  CdXformBox2(&m, box2);
  EXPECT_EQ(box2[0], 1e20);
  EXPECT_EQ(box2[3], -1e20);
}

// ---- the identity flag of built records ---------------------------------------

TEST(CdXformMk, TheFlagReadsTheDiagonalAndTranslationOnly) {
  const JsMat3 quarter = RotZ(M_PI / 2);
  EXPECT_EQ(quarter.ident, 0);
  JsMat3 shear = JgIdentMat3;
  shear.ident = 0;
  shear.m[0][1] = 0.5;
  CdMatFlagRefresh(&shear);
  // The diagonal is all ones and there is no translation, so the flag is set even though 0.5
  // stands off the diagonal.
  EXPECT_EQ(shear.ident, 1);
  // Flagged, a unit-diagonal shear moves nothing.
  double p[3] = {0, 2, 0};
  // Applied by its numbers, the shear would move x to 0.5 * 2 = 1.
  CdXformPnt(&shear, p);
  EXPECT_EQ(p[0], 0.0);
}

// A flip about an axis keeps that column and negates the other two, leaving the translation alone.
// An axis number such as 7 changes nothing and still answers 0.
TEST(CdXformMk, FlipsAboutTheRecordsOwnAxes) {
  const struct {
    int axis;
    double sign[3];
  } cases[] = {{1, {1, -1, -1}}, {2, {-1, 1, -1}}, {3, {-1, -1, 1}}, {7, {1, 1, 1}}};
  const JsMat3 base = Odd(0);
  for (const auto& c : cases) {
    JsMat3 m = base;
    ASSERT_EQ(CdXformFlip(c.axis, &m), 0);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) EXPECT_EQ(m.m[i][j], c.sign[j] * base.m[i][j]) << c.axis;
      EXPECT_EQ(m.m[i][3], base.m[i][3]);
    }
  }
  // Two flips about the same axis cancel exactly, since negating a number involves no rounding.
  JsMat3 m = base;
  CdXformFlip(3, &m);
  CdXformFlip(3, &m);
  EXPECT_EQ(std::memcmp(&m.m, &base.m, sizeof(m.m)), 0);
  EXPECT_EQ(m.ident, 0);
  // A flip of the identity about z is a half turn: no longer flagged.
  JsMat3 id = JgIdentMat3;
  CdXformFlip(3, &id);
  EXPECT_EQ(id.ident, 0);
}

// The three scalings differ in what they reach: CdXformScaleT includes the translation,
// CdXformScale leaves it out, and CdXformScaleXYZ multiplies each row by its own factor, again
// without the translation.
TEST(CdXformMk, Scalings) {
  JsMat3 m = Odd(0);
  const JsMat3 base = m;
  CdXformScaleT(&m, 2.0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(m.m[i][j], 2.0 * base.m[i][j]);
  m = base;
  CdXformScale(&m, 2.0);
  EXPECT_EQ(m.m[1][2], 2.0 * base.m[1][2]);
  EXPECT_EQ(m.m[1][3], base.m[1][3]);
  m = base;
  CdXformScaleXYZ(&m, 2.0, 3.0, 4.0);
  EXPECT_EQ(m.m[0][1], 2.0 * base.m[0][1]);
  EXPECT_EQ(m.m[1][1], 3.0 * base.m[1][1]);
  EXPECT_EQ(m.m[2][0], 4.0 * base.m[2][0]);
  EXPECT_EQ(m.m[2][3], base.m[2][3]);
  // The flag follows the numbers in both directions: doubling the identity clears it and halving
  // the result sets it again.
  JsMat3 id = JgIdentMat3;
  CdXformScale(&id, 2.0);
  EXPECT_EQ(id.ident, 0);
  CdXformScale(&id, 0.5);
  EXPECT_EQ(id.ident, 1);
}

TEST(CdXformMk, ProductsApplyTheSecondFirst) {
  const JsMat3 a = RotZ(M_PI / 2);
  JsMat3 b = JgIdentMat3;
  b.ident = 0;
  b.m[0][3] = 1;
  // The product replaces b. The origin is first moved to (1, 0, 0) by the old b and then turned to
  // (0, 1, 0) by a; in the other order it would end at (1, 0, 0).
  ASSERT_EQ(CdXformMat(&a, &b), 0);
  double p[3] = {0, 0, 0};
  CdXformPnt(&b, p);
  EXPECT_NEAR(p[0], 0.0, 1e-15);
  EXPECT_NEAR(p[1], 1.0, 1e-15);
}

TEST(CdXformMk, ScalingAlongAFrameKeepsTheCentre) {
  // The frame supplies only the directions of scaling here: its origin (5, 0, 0) differs from the
  // centre (5, 1, 0), and it is the centre that stays fixed.
  JsMat3 frame = RotZ(M_PI / 2);
  frame.m[0][3] = 5;
  CdMatFlagRefresh(&frame);
  JsMat3 out{};
  ASSERT_EQ(Cd3DScaleMatMk(2, 1, 1, JsPoint{5, 1, 0}, frame, &out), 0);
  // The frame's x axis is the world's y: the centre stays, a point one up
  // from it along y moves to two up.
  double c[3] = {5, 1, 0};
  CdXformPnt(&out, c);
  EXPECT_NEAR(c[0], 5.0, 1e-12);
  EXPECT_NEAR(c[1], 1.0, 1e-12);
  double q[3] = {5, 2, 0};
  CdXformPnt(&out, q);
  EXPECT_NEAR(q[0], 5.0, 1e-12);
  EXPECT_NEAR(q[1], 3.0, 1e-12);
  // This point is off the centre along the world's x, which is the frame's y axis with factor 1,
  // so it does not move.
  double r[3] = {6, 1, 0};
  CdXformPnt(&out, r);
  EXPECT_NEAR(r[0], 6.0, 1e-12);
}

TEST(CdXformMk, ScrewMotionTurnsAboutTheAxisThenShifts) {
  JsMat3 out{};
  // The offset of (2, 0, 0) from the axis point is (1, 0, 0). A quarter turn makes it (0, 1, 0),
  // which gives (1, 1, 0), and the shift along the axis adds 3 in z.
  ASSERT_EQ(CdMvMatMk(3.0, JsPoint{1, 0, 0}, JsPoint{0, 0, 1}, M_PI / 2, &out), 0);
  double p[3] = {2, 0, 0};
  CdXformPnt(&out, p);
  EXPECT_NEAR(p[0], 1.0, 1e-15);
  EXPECT_NEAR(p[1], 1.0, 1e-15);
  EXPECT_NEAR(p[2], 3.0, 1e-15);
  // No angle: a shift only; the direction is not normalised.
  ASSERT_EQ(CdMvMatMk(2.0, JsPoint{1, 0, 0}, JsPoint{0, 2, 0}, 0.0, &out), 0);
  // The shift is the distance times the direction as given: 2 * 2 = 4.
  EXPECT_EQ(out.m[1][3], 4.0);
  EXPECT_EQ(out.m[0][0], 1.0);
  JsMat3 keep = Odd(0);
  // A zero direction gives no axis to turn about, so the call answers 1.
  EXPECT_EQ(CdMvMatMk(1.0, JsPoint{0, 0, 0}, JsPoint{0, 0, 0}, 1.0, &keep), 1);
}

// Views are compared entry by entry without a tolerance, so their tables and angles must keep full
// precision. View 9 is the identity and is also flagged as such.
TEST(CdXformMk, StandardViews) {
  JsMat3 m{};
  ASSERT_EQ(CdXformOrtho(9, &m), 0);
  EXPECT_EQ(std::memcmp(&m.m, &JgIdentMat3.m, sizeof(m.m)), 0);
  EXPECT_EQ(m.ident, 1);
  ASSERT_EQ(CdXformOrtho(2, &m), 0);
  const double front[3][3] = {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m.m[i][j], front[i][j]);
    EXPECT_EQ(m.m[i][3], 0.0);
  }
  EXPECT_EQ(m.ident, 0);
  ASSERT_EQ(CdXformOrtho(39, &m), 0);
  EXPECT_EQ(m.m[1][2], -0.881969870945338);
  ASSERT_EQ(CdXformOrtho(28, &m), 0);
  // Views 28 and 31 are built from sines and cosines of two angles; for 31 the second angle is
  // taken with the opposite sign.
  const double a = 2.356194490192345, b = 0.6154729074232804;
  EXPECT_EQ(m.m[0][0], std::sin(a));
  EXPECT_EQ(m.m[0][1], -std::cos(a) * std::sin(b));
  EXPECT_EQ(m.m[2][2], std::sin(b));
  ASSERT_EQ(CdXformOrtho(31, &m), 0);
  EXPECT_EQ(m.m[2][2], std::sin(-b));
  EXPECT_EQ(m.m[0][0], std::sin(0.7853981633974483));
}

TEST(CdXformMk, TurningTowardsADirection) {
  JsMat3 m = JgIdentMat3;
  // The direction along x: the second axis turns from y to x (-pi/2).
  ASSERT_EQ(CdMatEvalRot(&m, JsPoint{0, 0, 0}, JsPoint{1, 0, 0}), 0);
  // The second column becomes (1, -0) up to rounding, so the matrix now sends the y axis to x.
  EXPECT_NEAR(m.m[0][1], 1.0, 1e-12);
  EXPECT_NEAR(m.m[1][1], 0.0, 1e-12);
  EXPECT_NEAR(m.m[1][0], -1.0, 1e-12);
  EXPECT_EQ(m.ident, 0);
  // Along the third axis nothing changes.
  JsMat3 n = JgIdentMat3;
  // A direction along the third axis has no part in the plane of the first two, so there is no
  // angle to turn by and the flag stays set.
  ASSERT_EQ(CdMatEvalRot(&n, JsPoint{0, 0, 0}, JsPoint{0, 0, 1}), 0);
  EXPECT_EQ(n.ident, 1);
  EXPECT_EQ(n.m[0][0], 1.0);
}

// The first two coordinates of the point become the origin and the third is dropped, so (3, 4, 5)
// gives (3, 4, 0). The flag goes because the translation is no longer zero.
TEST(CdXformMk, FlatteningTheOrigin) {
  JsMat3 m = JgIdentMat3;
  ASSERT_EQ(CdMatOriginFlatten(&m, JsPoint{3, 4, 5}), 0);
  EXPECT_EQ(m.m[0][3], 3.0);
  EXPECT_EQ(m.m[1][3], 4.0);
  EXPECT_EQ(m.m[2][3], 0.0);
  EXPECT_EQ(m.ident, 0);
}

TEST(CdXformMk, ComparingPlacements) {
  const JsMat3 id = JgIdentMat3;
  JsMat3 odd = Odd(1);
  // Flags are enough for equality: the numbers of odd are not looked at, although they differ from
  // the identity.
  EXPECT_EQ(CdXformSame(&id, &odd), 1);  // both flagged
  const JsMat3 r = RotZ(0.5);
  JsMat3 r2 = r;
  r2.m[0][0] *= 3.0;  // the same direction, longer
  r2.m[1][0] *= 3.0;
  EXPECT_EQ(CdXformSame(&r, &r2), 1);
  JsMat3 moved = r;
  moved.m[2][3] = 1.0;
  // Axes alone do not decide; the same directions with another origin are a different placement.
  EXPECT_EQ(CdXformSame(&r, &moved), 0);
  JsMat3 flipped = r;
  CdXformFlip(3, &flipped);
  // The flip reverses the first two axes, and an opposite direction does not count as the same
  // one.
  EXPECT_EQ(CdXformSame(&r, &flipped), 0);
}

// Axes 1 to 3 read the columns as they are, and 4 to 6 read the same columns negated. Axis 0
// answers like 6, the third column negated. The origin is the fourth column in each case.
TEST(CdXformMk, TheAxisAndOriginOfAPlacement) {
  const JsMat3 m = Odd(0);
  const struct {
    int axis;
    int col;
    double sign;
  } cases[] = {{1, 0, 1}, {2, 1, 1}, {3, 2, 1}, {4, 0, -1}, {5, 1, -1}, {6, 2, -1}, {0, 2, -1}};
  for (const auto& c : cases) {
    double o[3], d[3];
    ASSERT_EQ(CdXformGetAxis(&m, c.axis, o, d), 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(o[i], m.m[i][3]);
      EXPECT_EQ(d[i], c.sign * m.m[i][c.col]) << c.axis;
    }
  }
  // The landed three-argument form keeps its reading: 4 is the origin.
  double out[3];
  // The same number means different things in the two overloads: with four arguments, 4 is the
  // first column negated.
  ASSERT_EQ(CdXformGetAxis(&m, 4, out), 0);
  EXPECT_EQ(out[0], m.m[0][3]);
}

// ---- tests on matrices ------------------------------------------------------------

TEST(CdXformTests, ScaleMatIgnoresTinyScalings) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  CdXformScale(&m, 1.00000001);
  // Clears the flag by hand so that the answer comes from the numbers and not from a flag set
  // while scaling.
  m.ident = 0;
  double sx = -1, sy = -1, sz = -1;
  EXPECT_EQ(CdIsScaleMat(&m, &sx, &sy, &sz), 0);
  // The factors are written only when a scaling is found, so the -1 from before is still there.
  EXPECT_EQ(sx, -1.0);
  CdXformScaleXYZ(&m, 2.0, 1.0, 1.0);
  m.ident = 0;
  // Row scaling: the first column's x doubles.
  EXPECT_EQ(CdIsScaleMat(&m, &sx, &sy, &sz), 1);
  // The earlier tiny scaling is still in the matrix, so the factor is 2 * 1.00000001.
  EXPECT_NEAR(sx, 2.00000002, 1e-12);
  m.ident = 1;
  // With the flag set the answer is 0 even though the matrix still doubles x.
  EXPECT_EQ(CdIsScaleMat(&m, &sx, &sy, &sz), 0);
}

TEST(CdXformTests, MirrorsAndTheSignOfThe2DPart) {
  // Twelve numbers in rows of four; the -1 is the middle of the diagonal, which makes the
  // determinant negative.
  const double bare[12] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0};
  EXPECT_EQ(CdIsMirrorMat3D(bare), 1);
  const double plain[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  EXPECT_EQ(CdIsMirrorMat3D(plain), 0);
  JsMat3 m = JgIdentMat3;
  // JgIdentMat3 is copied with its flag, so this -1 has no effect until ident is cleared below.
  m.m[1][1] = -1;
  EXPECT_EQ(CdIntvlIsNeg(&m), 0);  // flagged
  m.ident = 0;
  EXPECT_EQ(CdIntvlIsNeg(&m), 1);
}

JsMat3 M2(double m00, double m01, double m10, double m11, double t0 = 0, double t1 = 0) {
  JsMat3 m = JgIdentMat3;
  // The flag is cleared and not refreshed on purpose: CdMatFlagRefresh would flag a skew with a
  // unit diagonal as the identity, and its kind could not be examined.
  m.ident = 0;
  m.m[0][0] = m00;
  m.m[0][1] = m01;
  m.m[1][0] = m10;
  m.m[1][1] = m11;
  m.m[0][3] = t0;
  m.m[1][3] = t1;
  return m;
}

TEST(CdXformTests, TheKindsOfA2DMatrix) {
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  // The kinds are bits that can be combined. Equal scaling of both axes is only scaled, unequal
  // scaling is distorted as well. In the skew with 0.5 the second column (0.5, 1) has length about
  // 1.118, hence scaled, and is not at right angles to the first, hence distorted.
  const struct {
    JsMat3 m;
    unsigned want;
    int distorted;
  } cases[] = {
      {M2(1, 0, 0, -1), kCdMat2DMirrored, 0},
      {M2(c, -s, s, c), kCdMat2DRotated, 0},
      {M2(2, 0, 0, 2), kCdMat2DScaled, 0},
      {M2(2, 0, 0, 1), kCdMat2DScaled | kCdMat2DDistorted, 1},
      {M2(1, 0, 0, 1, 1, 0), kCdMat2DMoved, 0},
      // A skew whose axes meet at an obtuse angle is distorted too.
      {M2(1, -0.5, 0, 1), kCdMat2DScaled | kCdMat2DDistorted, 1},
      {M2(1, 0.5, 0, 1), kCdMat2DScaled | kCdMat2DDistorted, 1},
      // A collapsed second axis is distorted, not a division by zero.
      {M2(1, 0, 0, 0), kCdMat2DScaled | kCdMat2DDistorted, 1},
  };
  for (const auto& k : cases) {
    unsigned type = 99;
    EXPECT_EQ(CdMatType2D(&k.m, &type), 0);
    EXPECT_EQ(type, k.want) << k.m.m[0][0] << " " << k.m.m[0][1] << " " << k.m.m[1][1];
    EXPECT_EQ(CdMatIsDistorted2D(&k.m), k.distorted);
  }
  // The same numbers as the unequal scaling above, but flagged: no kind is reported.
  JsMat3 flagged = M2(2, 0, 0, 1);
  flagged.ident = 1;
  unsigned type = 99;
  EXPECT_EQ(CdMatType2D(&flagged, &type), 0);
  EXPECT_EQ(type, 0u);
  EXPECT_EQ(CdMatIsDistorted2D(&flagged), 0);
}

TEST(CdXformTests, YawPitchRollRoundTripsAndFoldsAtTheVertical) {
  // The order is yaw, pitch, roll, then the translation.
  const double ypr[6] = {0.4, 0.3, -0.2, 1, 2, 3};
  JsMat3 m{};
  ASSERT_EQ(CdMatFromYPR(ypr, &m), 0);
  double back[6];
  ASSERT_EQ(CdMatToYPR(&m, back), 0);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(back[i], ypr[i], 1e-14) << i;
  // At a pitch of pi/2, yaw and roll turn about the same line, so the matrix holds only their
  // difference. Yaw is answered as 0 and roll takes it all: 0.9 - 0.4 = 0.5.
  const double up[6] = {0.4, M_PI / 2, 0.9, 0, 0, 0};
  ASSERT_EQ(CdMatFromYPR(up, &m), 0);
  ASSERT_EQ(CdMatToYPR(&m, back), 0);
  EXPECT_EQ(back[0], 0.0);
  EXPECT_EQ(back[1], M_PI / 2);
  EXPECT_NEAR(back[2], 0.9 - 0.4, 1e-14);
}

}  // namespace
