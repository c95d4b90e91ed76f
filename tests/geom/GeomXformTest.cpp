// Transforms and vectors: JkCrvXform, JkSrfXform, JkMat4Invert,
// JkMat3ToMatrix, JkMatrixToMat3, JkMatClean, JkFrameGetXform, JkPtDir2Frame,
// JkPntsGetFrame, JkV3Normalize, JkV3PerpUnit, JkV3AxisAng, JkV3PrjAng,
// JkVecResize, ParallelVectors*, JkPntSame, JkPnt3Same, JkPt2Same, JkPt3Dist2Pnt,
// JkPntProjPlane, JkPntOnPlnMat, JkMovePts2Pln.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomTestUtil.h"
#include "geom/GeomPoint.h"
#include "geom/GeomXform.h"

using namespace geomtest;

namespace {
// A rigid motion with a scale: rotation about (1, 2, 2)/3 by 0.7, scale 1.5, shift.
void Motion(double* m) {
  // The axis has unit length (1/9 + 4/9 + 4/9 = 1), as the rotation formula below requires;
  // otherwise R would not be a pure rotation.
  double ax[3] = {1.0 / 3, 2.0 / 3, 2.0 / 3}, c = std::cos(0.7), s = std::sin(0.7), k = 1.5;
  double R[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) R[i][j] = (i == j ? c : 0.0) + (1 - c) * ax[i] * ax[j];
  // These six terms add the sine part, the cross product with the axis. Their signs fix the
  // right-handed sense; flipping them all would turn by -0.7.
  R[0][1] -= s * ax[2];
  R[0][2] += s * ax[1];
  R[1][0] += s * ax[2];
  R[1][2] -= s * ax[0];
  R[2][0] -= s * ax[1];
  R[2][1] += s * ax[0];
  const double t[3] = {3, -2, 5};
  for (int i = 0; i < 3; ++i) {
    // The matrix is stored by rows, with the shift in m[3], m[7] and m[11]. The scale multiplies
    // the rotation only, so the shift stays (3, -2, 5).
    for (int j = 0; j < 3; ++j) m[4 * i + j] = k * R[i][j];
    m[4 * i + 3] = t[i];
  }
  m[12] = m[13] = m[14] = 0;
  m[15] = 1;
}
}  // namespace

TEST(GeomXform, JkCrvXformAndJkSrfXformThenTheInverseGiveBackTheRecord) {
  double m[16], mi[16];
  Motion(m);
  ASSERT_EQ(JkMat4Invert(m, mi), 0);
  JsNurbCurv* circ = Circle3(2.0);
  JsNurbCurv* c = JkCrvCpy(circ);
  ASSERT_EQ(JkCrvXform(c, m), 0);
  // A rational circle stays a circle of the scaled radius.
  JsPoint ctr{};
  // This is the default centre of Circle3. Its image under the motion is the centre that the
  // transformed circle is measured from.
  JsPoint orig{1, 2, 3};
  JkXformPnt(m, &orig, &ctr);
  // Radius 2 times scale 1.5 gives 3. Testing points between the control points also checks the
  // weights: if they were scaled along with the coordinates, the curve would leave the circle.
  for (int i = 0; i <= 100; ++i) EXPECT_NEAR(Dist(Pt(c, i * 2 * kPi / 100), ctr), 3.0, 1e-12);
  ASSERT_EQ(JkCrvXform(c, mi), 0);
  // The stored values are compared directly, weights included, so the round trip must restore the
  // record itself and not merely the same shape.
  for (int i = 0; i < c->ncp * c->stride; ++i) EXPECT_NEAR(c->cps[i], circ->cps[i], 1e-12);
  // The box has to follow both transforms; a box left from the first one would differ here.
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(c->box[k], circ->box[k], 1e-12);
  JkCrvFree(c);
  JkCrvFree(circ);
  JsNurbSurf* s = Sphere(1.0);
  JsNurbSurf* t = JkSrfCpy(s);
  ASSERT_EQ(JkSrfXform(t, m), 0);
  ASSERT_EQ(JkSrfXform(t, mi), 0);
  for (int i = 0; i < s->ncp * s->stride; ++i) EXPECT_NEAR(t->cps[i], s->cps[i], 1e-12);
  JkSrfFree(t);
  JkSrfFree(s);
  // The second row is all zero, so the determinant is 0 and no inverse exists.
  double sing[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(JkMat4Invert(sing, mi), 1);
}

TEST(GeomXform, MatricesAndFramesConvert) {
  JsMat3 id = JgIdentMat3;
  double m4[16];
  ASSERT_EQ(JkMat3ToMatrix(&id, m4), 0);
  JsMat3 back{};
  ASSERT_EQ(JkMatrixToMat3(m4, &back), 0);
  // back started with a zero flag, so the conversion must have recognised the identity from the 16
  // numbers.
  EXPECT_EQ(back.ident, 1);
  // Rounding noise of 1e-13 is planted beside an exact 0 and an exact 1; cleaning must snap both,
  // hence the exact comparisons.
  m4[3] = 1e-13;
  m4[0] = 1 - 1e-13;
  JkMatClean(m4);
  EXPECT_EQ(m4[3], 0.0);
  EXPECT_EQ(m4[0], 1.0);
  // z is not unit and x leans out of the plane. Dropping the part of x along z leaves (1, 1, 0),
  // whose unit vector begins with sqrt(0.5). The axes are the columns of f and p is its last
  // column.
  JsPoint p{1, 2, 3}, z{0, 0, 2}, x{1, 1, 5};
  double f[16];
  ASSERT_EQ(JkPtDir2Frame(&p, &z, &x, f), 0);
  EXPECT_NEAR(f[0], std::sqrt(0.5), 1e-15);  // x axis made perpendicular to z
  EXPECT_EQ(f[3], 1.0);
  JsMat3 a{}, b{};
  JkMatrixToMat3(f, &a);
  b = JgIdentMat3;
  double xf[16];
  // The result carries the first frame onto the second: the identity's origin lands on a's origin
  // (1, 2, 3). With the frames swapped, z would come out as -3.
  ASSERT_EQ(JkFrameGetXform(&b, &a, xf), 0);
  JsPoint o{0, 0, 0}, mapped{};
  JkXformPnt(xf, &o, &mapped);
  EXPECT_NEAR(mapped.z, 3.0, 1e-15);
  // A 4 by 1 rectangle at height 1 with its centre. The checks on the axes use absolute values
  // because either sense of an axis is acceptable.
  JsPoint pts[5] = {{0, 0, 1}, {4, 0, 1}, {4, 1, 1}, {0, 1, 1}, {2, 0.5, 1}};
  ASSERT_EQ(JkPntsGetFrame(5, pts, 1e-9, f), 0);
  EXPECT_NEAR(std::fabs(f[10]), 1.0, 1e-12);  // z across the points
  EXPECT_NEAR(std::fabs(f[0]), 1.0, 1e-12);   // x along the long side
  EXPECT_NEAR(f[11], 1.0, 1e-12);
}

TEST(GeomXform, VectorsAndParallelTests) {
  double v[3] = {3, 0, 4};
  ASSERT_EQ(JkV3Normalize(v), 0);
  EXPECT_DOUBLE_EQ(v[2], 0.8);
  double zero[3] = {0, 0, 0};
  EXPECT_EQ(JkV3Normalize(zero), 1);
  double perp[3];
  ASSERT_EQ(JkV3PerpUnit(v, perp), 0);
  EXPECT_NEAR(v[0] * perp[0] + v[1] * perp[1] + v[2] * perp[2], 0.0, 1e-15);
  double xa[3] = {1, 0, 0}, ya[3] = {0, 1, 0}, za[3] = {0, 0, 1}, ang = 0;
  ASSERT_EQ(JkV3AxisAng(xa, ya, &ang), 0);
  EXPECT_NEAR(ang, kPi / 2, 1e-15);
  // Measured about za this angle has a sign: x to y is +90 degrees and y to x is -90, whereas
  // JkV3AxisAng is given no reference axis.
  ASSERT_EQ(JkV3PrjAng(xa, ya, za, &ang), 0);
  EXPECT_NEAR(ang, kPi / 2, 1e-15);
  ASSERT_EQ(JkV3PrjAng(ya, xa, za, &ang), 0);
  EXPECT_NEAR(ang, -kPi / 2, 1e-15);
  double w[2] = {3, 4};
  // The length goes from 5 to 10, so both components double and 4 becomes 8.
  ASSERT_EQ(JkVecResize(2, w, 10), 0);
  EXPECT_DOUBLE_EQ(w[1], 8.0);
  // b points against a and is off its line by an angle of about 5e-6. Over a length of 100 that is
  // a drift of 5e-4, below 0.1; over 1e6 it is about 5, above it. Opposite vectors still count as
  // parallel in this form.
  double a[3] = {1, 0, 0}, b[3] = {-2, 1e-5, 0};
  EXPECT_EQ(ParallelVectors(100, a, b, 0.1), 1);
  EXPECT_EQ(ParallelVectors(1e6, a, b, 0.1), 0);
  // For these two forms the first argument chooses the sense: -1 accepts the opposed pair and 1
  // refuses it.
  EXPECT_EQ(ParallelVectors2(-1, 3, a, b, 1e-4), 1);
  EXPECT_EQ(ParallelVectors2(1, 3, a, b, 1e-4), 0);
  EXPECT_EQ(ParallelVectors4(-1, a, b, 0.99985), 1);
  EXPECT_EQ(ParallelVectors4(1, a, b, 0.99985), 0);
}

TEST(GeomXform, PointsAndPlanes) {
  double p[3] = {1, 2, 3}, q[3] = {1, 2, 3 + 1e-7};
  EXPECT_EQ(JkPntSame(3, p, q, 1e-6), 1);
  EXPECT_EQ(JkPntSame(3, p, q, 1e-8), 0);
  JsPoint p3{1, 2, 3}, q3{1, 2, 3 + 1e-7};
  EXPECT_EQ(JkPnt3Same(&p3, &q3, 1e-6), 1);
  EXPECT_EQ(JkPnt3Same(&p3, &q3, 1e-8), 0);
  // Only the first two coordinates are compared, so the difference of 1e-7 in z does not appear.
  EXPECT_DOUBLE_EQ(JkPntDist2Pnt(2, p, q), 0.0);
  // u and v have separate tolerances. The u gap of 1e-4 passes under 1e-3 and fails under 1e-5,
  // while the v gap of 1e-9 passes both times.
  JsPoint2 a{0, 0}, b{1e-4, 1e-9};
  EXPECT_EQ(JkPt2Same(1e-3, 1e-8, &a, &b), 1);
  EXPECT_EQ(JkPt2Same(1e-5, 1e-8, &a, &b), 0);
  // The normal has length 2, so the projection must allow for it: (3, 4, 5) drops to (3, 4, 1), a
  // distance of 4.
  JsPoint P{3, 4, 5}, O{0, 0, 1}, N{0, 0, 2}, foot{};
  ASSERT_EQ(JkPntProjPlane(&P, &O, &N, &foot), 0);
  EXPECT_DOUBLE_EQ(foot.z, 1.0);
  EXPECT_DOUBLE_EQ(JkPt3Dist2Pnt(&P, &foot), 4.0);
  JsMat3 m = JgIdentMat3;
  // The flag is cleared along with the edit, because a placement marked as identity would
  // contradict its shift of 2.
  m.ident = 0;
  m.m[2][3] = 2.0;
  ASSERT_EQ(JkPntOnPlnMat(&P, &m, &foot), 0);
  EXPECT_DOUBLE_EQ(foot.z, 2.0);
  JsPoint row[4] = {{0, 0, 0}, {1, 0, 1e-9}, {1, 1, 0}, {0, 1, -1e-9}};
  JsPoint2 uv[4];
  ASSERT_EQ(JkMovePts2Pln(4, row, 1e-6, uv), 0);
  EXPECT_NEAR(row[1].z, 0.0, 1e-9);
  // The heights alternate between 0 and 0.1, so even the best plane misses the corners by about
  // 0.05, far above the 1e-6 allowed. The array for the plane coordinates can be omitted.
  JsPoint bent[4] = {{0, 0, 0}, {1, 0, 0.1}, {1, 1, 0}, {0, 1, 0.1}};
  EXPECT_EQ(JkMovePts2Pln(4, bent, 1e-6), 1);
}

TEST(GeomXform, JkPntMkGivesTheFootOnACurveOrASurface) {
  JsNurbCurv* circ = Circle3(2.0, {0, 0, 0}, {0, 0, 1});
  JsGeomEnt ce{};
  ce.kind = JK_ENT_CURVE;
  ce.crv = circ;
  // Over the circle's plane the point is (3, 4), at distance 5. Scaling by 2/5 to the radius gives
  // the foot (1.2, 1.6, 0).
  JsPoint p{3, 4, 1}, foot{};
  ASSERT_EQ(JkPntMk(8, &ce, &p, &foot), 0);
  EXPECT_NEAR(foot.x, 1.2, 1e-9);
  EXPECT_NEAR(foot.y, 1.6, 1e-9);
  EXPECT_NEAR(foot.z, 0.0, 1e-9);
  JsNurbSurf* s = Sphere(1.0);
  JsGeomEnt se{};
  se.kind = JK_ENT_SURF;
  se.srf = s;
  ASSERT_EQ(JkPntMk(9, &se, &p, &foot), 0);
  EXPECT_NEAR(Dist(foot, JsPoint{0, 0, 0}), 1.0, 1e-9);
  // The foot is p divided by its length sqrt(26), so x is 3/sqrt(26); multiplied by 26/3 that is
  // sqrt(26).
  EXPECT_NEAR(foot.x * 26.0 / 3.0, std::sqrt(26.0), 1e-6);
  // Form 9 needs a surface entity, so a curve is refused. Form 0 below takes no entity and returns
  // the point itself.
  EXPECT_EQ(JkPntMk(9, &ce, &p, &foot), 1);
  ASSERT_EQ(JkPntMk(0, nullptr, &p, &foot), 0);
  EXPECT_EQ(foot.y, 4.0);
  JkSrfFree(s);
  JkCrvFree(circ);
}

namespace {

// ---- JkMat4Rot, JkV2Ang, JkAtan2 -------------------------------------------

struct RotCase {
  double dir[3];
  // In radians, right-handed about dir.
  double angle;
  double p[3];     // a point to rotate
  double want[3];  // its image
};

TEST(GeomXformRot, JkMat4RotTurnsPointsRightHandedAboutTheAxis) {
  // Reversing the axis reverses the turn, as the fifth case shows. A third of a turn about (1, 1,
  // 1) cycles the axes, taking x to y.
  const RotCase cases[] = {
      {{0, 0, 1}, M_PI / 2, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 5}, M_PI / 2, {1, 0, 0}, {0, 1, 0}},  // the axis need not be unit
      {{1, 0, 0}, M_PI / 2, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, M_PI / 2, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, -1}, M_PI / 2, {1, 0, 0}, {0, -1, 0}},
      {{1, 1, 1}, 2 * M_PI / 3, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 1}, 0.0, {3, 4, 5}, {3, 4, 5}},
  };
  for (const RotCase& c : cases) {
    double m[16];
    ASSERT_EQ(JkMat4Rot(c.dir, c.angle, m), 0);
    // A rotation about the origin has no shift, so the translation column must be exactly 0.
    EXPECT_EQ(m[3], 0.0);
    EXPECT_EQ(m[7], 0.0);
    EXPECT_EQ(m[11], 0.0);
    EXPECT_EQ(m[15], 1.0);
    EXPECT_EQ(m[12], 0.0);
    for (int i = 0; i < 3; ++i) {
      const double got = m[4 * i] * c.p[0] + m[4 * i + 1] * c.p[1] + m[4 * i + 2] * c.p[2];
      EXPECT_NEAR(got, c.want[i], 1e-15) << "axis " << c.dir[0] << c.dir[1] << c.dir[2] << " row " << i;
    }
  }
}

TEST(GeomXformRot, JkMat4RotRefusesAZeroOrNonFiniteAxis) {
  // Only m[0] holds 7. It must still do so after all four refusals, which shows that a failed call
  // writes nothing there.
  double m[16] = {7};
  const double zero[3] = {0, 0, 0};
  const double bad[3] = {NAN, 0, 1};
  const double z[3] = {0, 0, 1};
  EXPECT_EQ(JkMat4Rot(zero, 1.0, m), 1);
  EXPECT_EQ(JkMat4Rot(bad, 1.0, m), 1);
  EXPECT_EQ(JkMat4Rot(z, INFINITY, m), 1);
  EXPECT_EQ(JkMat4Rot(nullptr, 1.0, m), 1);
  EXPECT_EQ(m[0], 7.0);
}

TEST(GeomXformRot, JkV2AngRunsFromZeroToAFullTurn) {
  // The angle runs on past half a turn instead of turning negative: (0, -1) gives 1.5 pi, where
  // JkAtan2(-1, 0) gives -pi/2.
  const struct {
    double v[2];
    double want;
  } cases[] = {
      {{1, 0}, 0.0},         {{0, 1}, M_PI / 2},     {{-1, 0}, M_PI},
      {{0, -1}, 1.5 * M_PI}, {{1, -1}, 1.75 * M_PI}, {{-2, -2}, 1.25 * M_PI},
  };
  for (const auto& c : cases) {
    double a = -1;
    ASSERT_EQ(JkV2Ang(c.v, &a), 0);
    EXPECT_DOUBLE_EQ(a, c.want) << c.v[0] << "," << c.v[1];
  }
  const double zero[2] = {0, 0};
  double a = 9;
  EXPECT_EQ(JkV2Ang(zero, &a), 1);
  EXPECT_EQ(a, 9.0);
}

TEST(GeomXformRot, JkAtan2IsTheSignedAngle) {
  // y comes before x, as in the standard atan2. Here (0, 0) succeeds with the angle 0, while
  // JkV2Ang refuses a zero vector.
  const struct {
    double y, x, want;
  } cases[] = {{1, 1, M_PI / 4}, {-1, 1, -M_PI / 4}, {0, -1, M_PI}, {-1, 0, -M_PI / 2}, {0, 0, 0.0}};
  for (const auto& c : cases) {
    double a = 9;
    ASSERT_EQ(JkAtan2(c.y, c.x, &a), 0);
    EXPECT_EQ(a, c.want);
  }
  double a = 9;
  EXPECT_EQ(JkAtan2(NAN, 1, &a), 1);
  EXPECT_EQ(a, 9.0);
  EXPECT_EQ(JkAtan2(1, 1, nullptr), 1);
}

}  // namespace

namespace {
// A placement from its rotation rows and translation.
JsMat3 Place(const double r[3][3], const double t[3]) {
  // ident stays 0 from the braces even when the rows happen to form an identity, so the flag
  // expected of a product must come from the multiplication.
  JsMat3 m{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m.m[i][j] = r[i][j];
    m.m[i][3] = t[i];
  }
  return m;
}
}  // namespace

TEST(GeomXform, Mat3MultComposesRightFirst) {
  const double rotZ[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};   // 90 degrees about z
  const double rotZi[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};  // its inverse
  const double unit[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const double tx[3] = {1, 0, 0}, ty[3] = {0, 2, 0}, t0[3] = {0, 0, 0}, txi[3] = {0, 1, 0};
  // ai undoes a: turning the shift (1, 0, 0) back gives (0, -1, 0), and its negative (0, 1, 0) is
  // txi.
  const JsMat3 a = Place(rotZ, tx), b = Place(unit, ty), ai = Place(rotZi, txi);
  JsMat3 ident = JgIdentMat3;
  struct Case {
    const char* what;
    JsMat3 a, b;
    double row0[4], row1[4], row2[4];
    int ident;
  };
  // The shifts tell the order apart. For a after b, (0, 2, 0) turns into (-2, 0, 0) and adding (1,
  // 0, 0) gives -1. For b after a, the shifts simply add to (1, 2, 0).
  const Case cases[] = {
      {"identity times identity", ident, ident, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, 1},
      {"a after b", a, b, {0, -1, 0, -1}, {1, 0, 0, 0}, {0, 0, 1, 0}, 0},
      {"b after a", b, a, {0, -1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 0}, 0},
      {"a inverse after a", ai, a, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, 1},
      {"a after identity", a, ident, {0, -1, 0, 1}, {1, 0, 0, 0}, {0, 0, 1, 0}, 0},
      {"pure rotation", Place(rotZ, t0), Place(rotZi, t0), {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JsMat3 out{};
    // 7 is neither flag value, so it would show if the product left ident unwritten.
    out.ident = 7;
    ASSERT_EQ(JkMat3Mult(&c.a, &c.b, &out), 0);
    for (int j = 0; j < 4; ++j) {
      EXPECT_NEAR(out.m[0][j], c.row0[j], 1e-15);
      EXPECT_NEAR(out.m[1][j], c.row1[j], 1e-15);
      EXPECT_NEAR(out.m[2][j], c.row2[j], 1e-15);
    }
    EXPECT_EQ(out.ident, c.ident);
  }
  // The output may be one of the factors.
  JsMat3 inPlace = a;
  // Writing entries straight into the output would corrupt factors still to be read. The shift
  // must match the separate a after b case, -1 and 0.
  ASSERT_EQ(JkMat3Mult(&inPlace, &b, &inPlace), 0);
  EXPECT_NEAR(inPlace.m[0][3], -1.0, 1e-15);
  EXPECT_NEAR(inPlace.m[1][3], 0.0, 1e-15);
  // A missing argument fails and leaves the output.
  JsMat3 kept = b;
  EXPECT_EQ(JkMat3Mult(nullptr, &b, &kept), 1);
  EXPECT_EQ(JkMat3Mult(&a, nullptr, &kept), 1);
  EXPECT_EQ(JkMat3Mult(&a, &b, nullptr), 1);
  EXPECT_EQ(kept.m[1][3], 2.0);
}
