// Placing points.
#include "access/CdXform.h"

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

int CdMatIsMirrored(const JsMat3* mat) {
  if (!mat) {
    DbErrLog(kDbErrNullArg, "CdMatIsMirrored");
    return 0;
  }
  const auto& m = mat->m;
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  return det < 0.0 ? 1 : 0;
}

int CdMatToYPR(const JsMat3* mat, double ypr[6]) {
  if (!mat || !ypr) return DbErrLog(kDbErrNullArg, "CdMatToYPR");
  const auto& m = mat->m;
  constexpr double kHalfPi = 1.5707963267948966;
  if (m[0][0] == 0.0 && m[1][0] == 0.0) {
    ypr[0] = 0.0;
    if (m[2][0] >= 0.0) {
      ypr[1] = -kHalfPi;
      ypr[2] = std::atan2(-m[0][1], m[1][1]);
    } else {
      ypr[1] = kHalfPi;
      ypr[2] = std::atan2(m[0][1], m[1][1]);
    }
  } else {
    ypr[0] = std::atan2(m[1][0], m[0][0]);
    ypr[1] = std::atan2(-m[2][0], std::sqrt(m[2][1] * m[2][1] + m[2][2] * m[2][2]));
    ypr[2] = std::atan2(m[2][1], m[2][2]);
  }
  for (int i = 0; i < 3; ++i) ypr[3 + i] = m[i][3];
  return 0;
}

int CdMatFromYPR(const double ypr[6], JsMat3* out) {
  if (!ypr || !out) return DbErrLog(kDbErrNullArg, "CdMatFromYPR");
  const double cy = std::cos(ypr[0]), sy = std::sin(ypr[0]);
  const double cp = std::cos(ypr[1]), sp = std::sin(ypr[1]);
  const double cr = std::cos(ypr[2]), sr = std::sin(ypr[2]);
  auto& m = out->m;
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
  mat->ident = ident ? 1 : 0;
}
