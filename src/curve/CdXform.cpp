// Placing points.
#include "curve/CdXform.h"

#include <cmath>

#include "common/DbMsg.h"

void CdXformPnt(const JsMat3* mat, double point[3]) {
  if (!mat || !point) {
    DbErrLog(kDbErrNullArg, "CdXformPnt");
    return;
  }
  if (mat->ident == 1) return;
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
  point[0] = mat->m[0][0] * x + mat->m[0][1] * y + mat->m[0][3];
  point[1] = mat->m[1][0] * x + mat->m[1][1] * y + mat->m[1][3];
}

void CdXformBox(const JsMat3* mat, double box[6]) {
  if (!mat || !box) {
    DbErrLog(kDbErrNullArg, "CdXformBox");
    return;
  }
  if (mat->ident == 1) return;
  for (int a = 0; a < 3; ++a)
    if (box[2 * a] > box[2 * a + 1]) return;
  double out[6] = {};
  for (int c = 0; c < 8; ++c) {
    double p[3] = {box[c & 1], box[2 + ((c >> 1) & 1)], box[4 + ((c >> 2) & 1)]};
    CdXformPnt(mat, p);
    for (int a = 0; a < 3; ++a) {
      if (c == 0 || p[a] < out[2 * a]) out[2 * a] = p[a];
      if (c == 0 || p[a] > out[2 * a + 1]) out[2 * a + 1] = p[a];
    }
  }
  for (int i = 0; i < 6; ++i) box[i] = out[i];
}

int CdMatIsScaled(const JsMat3* mat) {
  if (!mat) {
    DbErrLog(kDbErrNullArg, "CdMatIsScaled");
    return 0;
  }
  for (int j = 0; j < 3; ++j) {
    const double len = std::sqrt(mat->m[0][j] * mat->m[0][j] + mat->m[1][j] * mat->m[1][j] + mat->m[2][j] * mat->m[2][j]);
    if (std::fabs(len - 1.0) > 1e-12) return 1;
  }
  return 0;
}
