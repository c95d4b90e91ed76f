// Placing points.
#include "curve/CdXform.h"

#include <cmath>

#include "common/DbMsg.h"

// Applies the rows of a 3x4 matrix to a 3D or 2D point in place, and tests the matrix's axis
// columns for unit length. Both transforms leave the point untouched when ident is 1, whereas the
// length test reads m whatever that flag says.
void CdXformPnt(const JsMat3* mat, double point[3]) {
  if (!mat || !point) {
    DbErrLog(kDbErrNullArg, "CdXformPnt");
    return;
  }
  if (mat->ident == 1) return;
  // Copied first, since the loop overwrites point while later rows still need the old coordinates.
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
  // z counts as 0, so column 2 drops out, and the resulting z is discarded.
  point[0] = mat->m[0][0] * x + mat->m[0][1] * y + mat->m[0][3];
  point[1] = mat->m[1][0] * x + mat->m[1][1] * y + mat->m[1][3];
}

int CdMatIsScaled(const JsMat3* mat) {
  if (!mat) {
    DbErrLog(kDbErrNullArg, "CdMatIsScaled");
    return 0;
  }
  for (int j = 0; j < 3; ++j) {
    const double len = std::sqrt(mat->m[0][j] * mat->m[0][j] + mat->m[1][j] * mat->m[1][j] + mat->m[2][j] * mat->m[2][j]);
    // A column (0, 2, 0) has length 2 and answers 1; a mirrored axis (-1, 0, 0) has length 1 and
    // passes as unscaled.
    if (std::fabs(len - 1.0) > 1e-12) return 1;
  }
  return 0;
}
