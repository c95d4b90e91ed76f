// Building and combining placement matrices.
#include "curve/CdXformMk.h"

#include <cmath>

#include "access/CdMatrix.h"
#include "common/DbMsg.h"
#include "access/CdXform.h"
#include "common/DbVec3.h"
#include "disp/DispMatrix.h"
#include "disp/DispView.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"

namespace {

using dbvec::kHalfPi;
// How far along the direction the second point of CdMatEvalRot lies.
constexpr double kFarAlong = 1e12;
// The elevation of the isometric views 28 to 34 (35.264 degrees).
constexpr double kIsoElevation = 0.6154729074232804;

// Starts from the identity so that fields not written here hold valid values. That copy also
// brings a set identity flag, so the refresh must come last: CdXformNcurv and others skip a matrix
// that is flagged identity.
void SetRows(JsMat3* out, const double rows[3][3]) {
  *out = JgIdentMat3;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out->m[i][j] = rows[i][j];
    out->m[i][3] = 0.0;
  }
  CdMatFlagRefresh(out);
}

// Leaves the identity flag stale; the caller refreshes it after its last change.
void Negate(JsMat3* mat, int col) {
  for (int i = 0; i < 3; ++i) mat->m[i][col] = -mat->m[i][col];
}

}  // namespace

int CdXformMat(const JsMat3* a, JsMat3* b) {
  if (!a || !b) return DbErrLog(kDbErrNullArg, "CdXformMat");
  // The product goes to a local first, so *b is an operand throughout and stays unchanged when the
  // product fails.
  JsMat3 r{};
  if (diMultMat(a, b, &r) != 0) return 1;
  *b = r;
  return 0;
}

int CdXformFlip(int axis, JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdXformFlip");
  // Two columns change sign together, which keeps the handedness of the frame; negating one alone
  // would mirror it. The translation column is not touched.
  switch (axis) {
    case 1: Negate(mat, 1), Negate(mat, 2); break;
    case 2: Negate(mat, 0), Negate(mat, 2); break;
    case 3: Negate(mat, 0), Negate(mat, 1); break;
    default: break;
  }
  CdMatFlagRefresh(mat);
  return 0;
}

int CdXformScaleT(JsMat3* mat, double s) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdXformScaleT");
  for (auto& row : mat->m)
    for (double& v : row) v *= s;
  CdMatFlagRefresh(mat);
  return 0;
}

int CdXformScale(JsMat3* mat, double s) { return CdXformScaleXYZ(mat, s, s, s); }

int CdXformScaleXYZ(JsMat3* mat, double sx, double sy, double sz) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdXformScaleXYZ");
  const double s[3] = {sx, sy, sz};
  // Scaling rows stretches along the outer axes, not along the matrix's own axes, which are its
  // columns.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) mat->m[i][j] *= s[i];
  CdMatFlagRefresh(mat);
  return 0;
}

int Cd3DScaleMatMk(double sx, double sy, double sz, JsPoint centre, JsMat3 frame, JsMat3* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "Cd3DScaleMatMk");
  // The rigid inverse of the frame, through its 4 x 4 form.
  double f4[16];
  if (JkMat3ToMatrix(&frame, f4) != 0) return 1;
  double inv4[16] = {};
  for (int i = 0; i < 3; ++i) {
    // Transposing inverts the rotation part only while the frame's axes are of unit length and
    // perpendicular. The new translation is minus the dot product of each axis with the old one.
    for (int j = 0; j < 3; ++j) inv4[4 * i + j] = f4[4 * j + i];
    inv4[4 * i + 3] = -(f4[i] * f4[3] + f4[4 + i] * f4[7] + f4[8 + i] * f4[11]);
  }
  inv4[15] = 1.0;
  JsMat3 inv{};
  if (JkMatrixToMat3(inv4, &inv) != 0) return 1;
  // The centre is taken into frame coordinates, because the scaling below acts there.
  double q[3] = {centre.x, centre.y, centre.z};
  if (inv.ident != 1) CdXformPnt(&inv, q);
  JsMat3 s = JgIdentMat3;
  s.m[0][0] = sx;
  s.m[1][1] = sy;
  s.m[2][2] = sz;
  // This translation keeps the centre fixed: with sx = 2 and q[0] = 3 it is -3, and 2 x 3 - 3
  // gives 3 again.
  s.m[0][3] = (1.0 - sx) * q[0];
  s.m[1][3] = (1.0 - sy) * q[1];
  s.m[2][3] = (1.0 - sz) * q[2];
  CdMatFlagRefresh(&s);
  JsMat3 t{};
  if (diMultMat(&s, &inv, &t) != 0) return 1;
  CdMatFlagRefresh(&t);
  // The frame came by value, so out may point to the caller's own frame matrix.
  return diMultMat(&frame, &t, out) != 0 ? 1 : 0;
}

int CdMvMatMk(double distance, JsPoint origin, JsPoint direction, double angle, JsMat3* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdMvMatMk");
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const double o[3] = {origin.x, origin.y, origin.z};
  const double d[3] = {direction.x, direction.y, direction.z};
  // Below this limit the origin has no effect and a zero direction is accepted, as no axis is
  // needed.
  if (std::fabs(angle) > 1e-12) {
    double shift[16] = {1, 0, 0, -o[0], 0, 1, 0, -o[1], 0, 0, 1, -o[2], 0, 0, 0, 1};
    double rot[16];
    if (JkMat4Rot(d, angle, rot) != 0) return 1;
    if (JkMat4Mult(rot, shift, m) != 0) return 1;
    // Adding the origin to the last column finishes shift, turn, shift back. For a half turn about
    // z through (1, 0, 0) the column becomes 1 + 1 = 2, and x = 1 maps to -1 + 2 = 1, so the axis
    // stays put.
    for (int i = 0; i < 3; ++i) m[4 * i + 3] += o[i];
  }
  // A direction of length 2 with distance 3 moves by 6.
  for (int i = 0; i < 3; ++i) m[4 * i + 3] += distance * d[i];
  return JkMatrixToMat3(m, out) != 0 ? 1 : 0;
}

int CdXformOrtho(int view, JsMat3* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdXformOrtho");
  static constexpr double kFixed[][3][3] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // 1 and the views not listed
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   // 2
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},    // 3
      {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   // 4
      {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  // 5
      {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},  // 6
      {{0.7071067811865476, -0.4082443637525729, 0.577353045773777},
       {0.7071067811865476, 0.4082443637525729, -0.577353045773777},
       {0, 0.8165005076106897, 0.5773447159812637}},  // 7
      {{0.787360534542284, -0.2992849987154, 0.538972984656199},
       {0.605153546036716, 0.208296949732938, -0.768375927818631},
       {0.117696959877799, 0.931150294139393, 0.345118175933472}},  // 8
      {{0.935444030829867, -0.117798459529415, 0.333268642565224},
       {0.353474843779257, 0.311744577434654, -0.881969870945338},
       {0, 0.942835532514863, 0.333258396184424}},  // 39
  };
  // The columns form a right-handed unit frame from azimuth a and elevation b. Views 28 and 32
  // share an azimuth and differ in the sign of b: the third column of 28 is about (-0.577, -0.577,
  // 0.577), that of 32 has -0.577 last.
  if (view >= 28 && view <= 34) {
    static constexpr double kAzimuth[] = {2.356194490192345, 3.9269908169872414, 5.497787143782138, 0.7853981633974483,
                                          2.356194490192345, 3.9269908169872414, 5.497787143782138};
    const double a = kAzimuth[view - 28];
    const double b = view <= 30 ? kIsoElevation : -kIsoElevation;
    const double rows[3][3] = {{std::sin(a), -std::cos(a) * std::sin(b), std::cos(a) * std::cos(b)},
                               {std::cos(a), std::sin(a) * std::sin(b), -std::sin(a) * std::cos(b)},
                               {0, std::cos(b), std::sin(b)}};
    SetRows(out, rows);
    return 0;
  }
  // Row 0 is the identity and serves 1, 0, 9, 35 and other unlisted numbers.
  int row = 0;
  if (view >= 2 && view <= 8) row = view - 1;
  if (view == 39) row = 8;
  SetRows(out, kFixed[row]);
  return 0;
}

int CdMatEvalRot(JsMat3* mat, JsPoint point, JsPoint direction) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdMatEvalRot");
  const double p0[3] = {point.x, point.y, point.z};
  const double p1[3] = {point.x + kFarAlong * direction.x, point.y + kFarAlong * direction.y,
                        point.z + kFarAlong * direction.z};
  double l0[3], l1[3];
  if (diWldToLocDP(mat, p0, l0) != 0 || diWldToLocDP(mat, p1, l1) != 0) return 1;
  // Dropping the local z leaves the direction's part in the matrix's own xy plane.
  double diff[3] = {l1[0] - l0[0], l1[1] - l0[1], 0.0};
  if (JkV3Normalize(diff) != 0) return 0;  // nothing to turn towards
  double ang = 0.0;
  if (JkV2Ang(diff, &ang) != 0) return 0;
  // The second axis itself lies at pi/2 in that plane, so a direction along the first axis gives a
  // turn of -pi/2.
  ang -= kHalfPi;
  const double t[3] = {mat->m[0][3], mat->m[1][3], mat->m[2][3]};
  JsMat3 r = *mat;
  // The turn is applied from the left, about an axis through the world origin; a translation left
  // in would swing around with it. It is put back afterwards.
  for (auto& row : r.m) row[3] = 0.0;
  double m4[16], rot[16], out4[16];
  const double axis[3] = {r.m[0][2], r.m[1][2], r.m[2][2]};
  if (JkMat3ToMatrix(&r, m4) != 0 || JkMat4Rot(axis, ang, rot) != 0 || JkMat4Mult(rot, m4, out4) != 0) return 1;
  if (JkMatrixToMat3(out4, &r) != 0) return 1;
  for (int i = 0; i < 3; ++i) r.m[i][3] = t[i];
  CdMatFlagRefresh(&r);
  *mat = r;
  return 0;
}

int CdMatOriginFlatten(JsMat3* mat, JsPoint point) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdMatOriginFlatten");
  const double p[3] = {point.x, point.y, point.z};
  double loc[3], wld[3];
  if (diWldToLocDP(mat, p, loc) != 0) return 1;
  // With unrotated axes and origin (0, 0, 5), the point (2, 3, 9) is (2, 3, 4) locally, flattens
  // to (2, 3, 0) and returns as (2, 3, 5).
  loc[2] = 0.0;
  if (diLocToWldDP(mat, loc, wld) != 0) return 1;
  for (int i = 0; i < 3; ++i) mat->m[i][3] = wld[i];
  CdMatFlagRefresh(mat);
  return 0;
}

// The result is an answer, not a status: 0 means different or null.
int CdXformSame(const JsMat3* a, const JsMat3* b) {
  if (!a || !b) {
    DbErrLog(kDbErrNullArg, "CdXformSame");
    return 0;
  }
  if (a->ident == 1 && b->ident == 1) return 1;
  const JsPoint ta{a->m[0][3], a->m[1][3], a->m[2][3]};
  const JsPoint tb{b->m[0][3], b->m[1][3], b->m[2][3]};
  if (!JkPnt3Same(&ta, &tb, JgTolPoint * 0.1)) return 0;
  // The third column is not compared; in right-handed frames of perpendicular unit axes it follows
  // from the first two.
  for (int j = 0; j < 2; ++j) {
    const double u[3] = {a->m[0][j], a->m[1][j], a->m[2][j]};
    const double v[3] = {b->m[0][j], b->m[1][j], b->m[2][j]};
    if (!ParallelVectors2(1, 0, u, v, 1.0)) return 0;
  }
  return 1;
}
