// Applying placement matrices to points, directions, boxes and facets,
// and classifying matrices.
#include "access/CdXform.h"

#include <cmath>

#include "access/CdMatrix.h"
#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "core/JkNumeric.h"
#include "access/CdXformGet.h"
#include "geom/GeomBox.h"
#include "geom/GeomXform.h"

// The flag is trusted over the numbers: whoever edits the entries by hand must call
// CdMatFlagRefresh, or a stale 1 leaves points where they were.
void CdXformPnt(const JsMat3* mat, double point[3]) {
  if (!mat || !point) {
    DbErrLog(kDbErrNullArg, "CdXformPnt");
    return;
  }
  if (mat->ident == 1) return;
  // The old coordinates are copied because the loop overwrites point row by row. With a quarter
  // turn about z and translation (10, 0, 0), (1, 2, 3) becomes (8, 1, 3); without the copy the
  // second row would read 8 instead of 1.
  const double x = point[0], y = point[1], z = point[2];
  for (int i = 0; i < 3; ++i) point[i] = mat->m[i][0] * x + mat->m[i][1] * y + mat->m[i][2] * z + mat->m[i][3];
}

void CdXformPnt2(const JsMat3* mat, double point[2]) {
  if (!mat || !point) {
    DbErrLog(kDbErrNullArg, "CdXformPnt2");
    return;
  }
  if (mat->ident == 1) return;
  const double x = point[0], y = point[1];
  // The third column is left out, which amounts to taking z as 0.
  point[0] = mat->m[0][0] * x + mat->m[0][1] * y + mat->m[0][3];
  point[1] = mat->m[1][0] * x + mat->m[1][1] * y + mat->m[1][3];
}

void CdXformPntF(const JsMat3* mat, float point[3]) {
  if (!mat || !point) {
    DbErrLog(kDbErrNullArg, "CdXformPntF");
    return;
  }
  if (mat->ident == 1) return;
  // Widening first means the sums are formed in double and each coordinate is rounded to float
  // just once, at the end.
  double p[3] = {point[0], point[1], point[2]};
  CdXformPnt(mat, p);
  for (int i = 0; i < 3; ++i) point[i] = static_cast<float>(p[i]);
}

void CdXformPntList(const JsMat3* mat, int count, double points[][3]) {
  // A null list is accepted when count is 0 or less, since nothing is then read from it.
  if (!mat || (count > 0 && !points)) {
    DbErrLog(kDbErrNullArg, "CdXformPntList");
    return;
  }
  for (int i = 0; i < count; ++i) CdXformPnt(mat, points[i]);
}

void CdXform2Pnts(const JsMat3* mat, int count, double points[][2]) {
  if (!mat || (count > 0 && !points)) {
    DbErrLog(kDbErrNullArg, "CdXform2Pnts");
    return;
  }
  for (int i = 0; i < count; ++i) CdXformPnt2(mat, points[i]);
}

void CdXformDir2(const JsMat3* mat, double vector[2]) {
  if (!mat || !vector) {
    DbErrLog(kDbErrNullArg, "CdXformDir2");
    return;
  }
  if (mat->ident == 1) return;
  const double x = vector[0], y = vector[1];
  // Column 3, the translation, is left out: a direction has no position to move.
  vector[0] = mat->m[0][0] * x + mat->m[0][1] * y;
  vector[1] = mat->m[1][0] * x + mat->m[1][1] * y;
}

void CdXformPoint(const double matrix[12], double point[3]) {
  if (!matrix || !point) {
    DbErrLog(kDbErrNullArg, "CdXformPoint");
    return;
  }
  const double x = point[0], y = point[1], z = point[2];
  // Row i starts at element 4 * i, so the translation sits at elements 3, 7 and 11.
  for (int i = 0; i < 3; ++i)
    point[i] = matrix[4 * i] * x + matrix[4 * i + 1] * y + matrix[4 * i + 2] * z + matrix[4 * i + 3];
}

const double* CdXformDirection(const double matrix[12], double vector[3]) {
  if (!matrix || !vector) {
    DbErrLog(kDbErrNullArg, "CdXformDirection");
    return matrix;
  }
  const double x = vector[0], y = vector[1], z = vector[2];
  // Elements 3, 7 and 11 are skipped, so the translation has no effect.
  for (int i = 0; i < 3; ++i) vector[i] = matrix[4 * i] * x + matrix[4 * i + 1] * y + matrix[4 * i + 2] * z;
  return matrix;
}

void CdXformSTL(const JsMat3* mat, JsCdStlFacets* set) {
  if (!mat || !set || (set->count > 0 && !set->facets)) {
    DbErrLog(kDbErrNullArg, "CdXformSTL");
    return;
  }
  if (mat->ident == 1) return;
  for (int f = 0; f < set->count; ++f) {
    double* facet = set->facets[f];
    // The vertices start at doubles 0, 3 and 6 of the facet and the normal at 9; the normal must
    // go through the direction transform, or the translation would be added to it.
    for (int v = 0; v < 3; ++v) CdXformPnt(mat, facet + 3 * v);
    CdXformDir(mat, facet + 9);
  }
}

namespace {
// The box of n transformed corners (dim 2 or 3 coordinates each) into box.
void BoxOfCorners(const JsMat3* mat, int dim, int n, double* corners, double* box) {
  for (int c = 0; c < n; ++c) {
    if (dim == 3) {
      CdXformPnt(mat, corners + 3 * c);
    } else {
      CdXformPnt2(mat, corners + 2 * c);
    }
  }
  JkBndBoxMk(dim, n, corners, box);
}
}  // namespace

void CdXformBox(const JsMat3* mat, double box[6]) {
  if (!mat || !box) {
    DbErrLog(kDbErrNullArg, "CdXformBox");
    return;
  }
  if (mat->ident == 1 || !JkBndBoxModified(3, box)) return;
  double corners[24];
  // The box is not written before its corners have been copied out, so it can serve as input and
  // output, and a failure here returns without transforming it.
  if (CdBoxPnt(box, corners) != 0) return;
  BoxOfCorners(mat, 3, 8, corners, box);
}

void CdXformBox2(const JsMat3* mat, double box[4]) {
  if (!mat || !box) {
    DbErrLog(kDbErrNullArg, "CdXformBox2");
    return;
  }
  if (mat->ident == 1 || !JkBndBoxModified(2, box)) return;
  double corners[8];
  if (CdBox2Corners(box, corners) != 0) return;
  BoxOfCorners(mat, 2, 4, corners, box);
}

void CdXformBoxMv(const double offset[3], double box[6]) {
  if (!offset || !box) {
    DbErrLog(kDbErrNullArg, "CdXformBoxMv");
    return;
  }
  for (int a = 0; a < 3; ++a) {
    // Minimum and maximum of an axis lie side by side and get the same shift, so the size of the
    // box stays.
    box[2 * a] += offset[a];
    box[2 * a + 1] += offset[a];
  }
}

int CdMatIsScaled(const JsMat3* mat) {
  if (!mat) {
    DbErrLog(kDbErrNullArg, "CdMatIsScaled");
    return 0;
  }
  for (int j = 0; j < 3; ++j) {
    const double len =
        std::sqrt(mat->m[0][j] * mat->m[0][j] + mat->m[1][j] * mat->m[1][j] + mat->m[2][j] * mat->m[2][j]);
    // Tighter than CdIsScaleMat, which allows 1e-7 on squared lengths: a uniform scale of
    // 1.00000001 gives 1 here but 0 there.
    if (std::fabs(len - 1.0) > 1e-12) return 1;
  }
  return 0;
}

int CdMatIsMirrored(const JsMat3* mat) {
  if (!mat) {
    DbErrLog(kDbErrNullArg, "CdMatIsMirrored");
    return 0;
  }
  const auto& m = mat->m;
  // Expansion along the first row. A diagonal of (1, 1, -1) gives -1, a mirror; (-1, -1, 1) gives
  // 1, a half turn; a determinant of 0 counts as not mirrored.
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  return det < 0.0 ? 1 : 0;
}

int CdMatToYPR(const JsMat3* mat, double ypr[6]) {
  if (!mat || !ypr) return DbErrLog(kDbErrNullArg, "CdMatToYPR");
  const auto& m = mat->m;
  using dbvec::kHalfPi;
  int st = 0;
  // Here the x axis maps onto z, so yaw and roll turn about the same line and only their
  // combination can be found; with yaw fixed at 0, the second column alone yields the roll.
  if (JkDoubleEq(m[0][0], 0.0) && JkDoubleEq(m[1][0], 0.0)) {
    ypr[0] = 0.0;
    // CdMatFromYPR stores minus the sine of the pitch in m[2][0], hence a positive entry means a
    // negative pitch.
    if (m[2][0] >= 0.0) {
      ypr[1] = -kHalfPi;
      st = JkAtan2(-m[0][1], m[1][1], &ypr[2]);
    } else {
      ypr[1] = kHalfPi;
      st = JkAtan2(m[0][1], m[1][1], &ypr[2]);
    }
  } else {
    JkAtan2(m[1][0], m[0][0], &ypr[0]);
    // The square root is never negative, which keeps the pitch between -pi/2 and pi/2.
    JkAtan2(-m[2][0], std::sqrt(m[2][1] * m[2][1] + m[2][2] * m[2][2]), &ypr[1]);
    st = JkAtan2(m[2][1], m[2][2], &ypr[2]);
  }
  for (int i = 0; i < 3; ++i) ypr[3 + i] = m[i][3];
  return st;
}

int CdMatFromYPR(const double ypr[6], JsMat3* out) {
  if (!ypr || !out) return DbErrLog(kDbErrNullArg, "CdMatFromYPR");
  const double cy = std::cos(ypr[0]), sy = std::sin(ypr[0]);
  const double cp = std::cos(ypr[1]), sp = std::sin(ypr[1]);
  const double cr = std::cos(ypr[2]), sr = std::sin(ypr[2]);
  auto& m = out->m;
  // The entries are the product written out; with yaw pi/2 and the other angles 0, the first
  // column is (0, 1, 0) up to rounding, so x turns onto y.
  m[0][0] = cp * cy;
  m[0][1] = sp * cy * sr - cr * sy;
  m[0][2] = sp * cy * cr + sr * sy;
  m[1][0] = cp * sy;
  m[1][1] = sp * sy * sr + cr * cy;
  m[1][2] = sp * sy * cr - sr * cy;
  m[2][0] = -sp;
  m[2][1] = sr * cp;
  m[2][2] = cr * cp;
  for (int i = 0; i < 3; ++i) m[i][3] = ypr[3 + i];
  // Must follow the last entry written: the flag in out may hold anything until then, and the
  // transforms act on it.
  CdMatFlagRefresh(out);
  return 0;
}

void CdMatFlagRefresh(JsMat3* mat) {
  if (!mat) {
    DbErrLog(kDbErrNullArg, "CdMatFlagRefresh");
    return;
  }
  bool ident = true;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(mat->m[i][i] - 1.0) > 1e-12 || std::fabs(mat->m[i][3]) > 1e-12) ident = false;
  }
  // Written both ways, so an old 1 is cleared once the numbers no longer qualify.
  mat->ident = ident ? 1 : 0;
}

namespace {
// Squared length of column j of the rotation part (all three rows).
double ColSq(const JsMat3* mat, int j) {
  return mat->m[0][j] * mat->m[0][j] + mat->m[1][j] * mat->m[1][j] + mat->m[2][j] * mat->m[2][j];
}
// The 2D distortion test on the first two columns' xy parts. The
// perpendicularity test takes the dot product's size: a skew whose axes
// meet at an obtuse angle (a negative dot product) distorts a circle as
// much as an acute one. A zero second column is distorted (no division).
bool Distorted2D(const JsMat3* mat, double c0, double c1) {
  const auto& m = mat->m;
  if (c1 == 0.0) return true;
  // Comparing the ratio lets uniform scaling through: a factor of 2 gives 4 / 4, while factors 2
  // and 1 give 4 and are distorted.
  if (std::fabs(c0 / c1 - 1.0) > 1e-7) return true;
  return std::fabs(m[0][0] * m[0][1] + m[1][0] * m[1][1]) > 1e-7;
}
}  // namespace

int CdIsScaleMat(const JsMat3* mat, double* sx, double* sy, double* sz) {
  if (!mat) {
    DbErrLog(kDbErrNullArg, "CdIsScaleMat");
    return 0;
  }
  if (mat->ident == 1) return 0;
  const double c[3] = {ColSq(mat, 0), ColSq(mat, 1), ColSq(mat, 2)};
  // On this return, as on the ones above, sx, sy and sz are not written, so a caller that reads
  // them regardless must preset them.
  if (std::fabs(c[0] - 1.0) <= 1e-7 && std::fabs(c[1] - 1.0) <= 1e-7 && std::fabs(c[2] - 1.0) <= 1e-7) return 0;
  if (sx) *sx = std::sqrt(c[0]);
  if (sy) *sy = std::sqrt(c[1]);
  if (sz) *sz = std::sqrt(c[2]);
  return 1;
}

int CdIsMirrorMat3D(const double matrix[12]) {
  if (!matrix) {
    DbErrLog(kDbErrNullArg, "CdIsMirrorMat3D");
    return 0;
  }
  // The bare matrix is copied into the struct form to share the determinant; the flag stays 0 and
  // is not consulted there.
  JsMat3 m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) m.m[i][j] = matrix[4 * i + j];
  return CdMatIsMirrored(&m);
}

int CdIntvlIsNeg(const JsMat3* mat) {
  if (!mat) {
    DbErrLog(kDbErrNullArg, "CdIntvlIsNeg");
    return 0;
  }
  if (mat->ident == 1) return 0;
  // Only the xy part counts, so a mirror in z, diagonal (1, 1, -1), gives 0 here although
  // CdMatIsMirrored gives 1.
  return mat->m[0][0] * mat->m[1][1] - mat->m[1][0] * mat->m[0][1] < 0.0 ? 1 : 0;
}

int CdMatIsDistorted2D(const JsMat3* mat) {
  if (!mat) {
    DbErrLog(kDbErrNullArg, "CdMatIsDistorted2D");
    return 0;
  }
  if (mat->ident == 1) return 0;
  const auto& m = mat->m;
  // The z row is ignored, so a tilt out of the plane shows as distortion: 60 degrees about x
  // shortens the second column to a squared length of 0.25, and c0 / c1 is 4.
  const double c0 = m[0][0] * m[0][0] + m[1][0] * m[1][0];
  const double c1 = m[0][1] * m[0][1] + m[1][1] * m[1][1];
  return Distorted2D(mat, c0, c1) ? 1 : 0;
}

int CdMatType2D(const JsMat3* mat, unsigned* type) {
  if (!mat || !type) {
    DbErrLog(kDbErrNullArg, "CdMatType2D");
    return 0;
  }
  *type = 0;
  if (mat->ident == 1) return 0;
  const auto& m = mat->m;
  const double c0 = m[0][0] * m[0][0] + m[1][0] * m[1][0];
  const double c1 = m[0][1] * m[0][1] + m[1][1] * m[1][1];
  unsigned t = 0;
  if (m[0][0] * m[1][1] - m[1][0] * m[0][1] < 0.0) t |= kCdMat2DMirrored;
  // Both entries must be off zero, so a shear along one axis does not count, nor does a half turn.
  // Swapping x and y gives mirrored and rotated, 1 + 8 = 9.
  if (std::fabs(m[1][0]) > 1e-7 && std::fabs(m[0][1]) > 1e-7) t |= kCdMat2DRotated;
  if (std::fabs(c0 - 1.0) > 1e-12 || std::fabs(c1 - 1.0) > 1e-12) t |= kCdMat2DScaled;
  // Scaled and distorted are independent bits: diagonal (2, 2) sets only scaled, 4, while (2, 1)
  // sets both, 6.
  if (Distorted2D(mat, c0, c1)) t |= kCdMat2DDistorted;
  if (std::fabs(m[0][3]) > 1e-7 || std::fabs(m[1][3]) > 1e-7) t |= kCdMat2DMoved;
  *type = t;
  return 0;
}
