// 2 by 2 solve and rotation placements.
#include "core/JkMatCore.h"

#include <cmath>

#include "core/JkCoreAlert.h"

int JkMatSolv2D(const double m[2][2], const double rhs[2], double tol, double sol[2]) {
  if (!m || !rhs || !sol) return JkCoreAlert(kJkCoreNumArg, "JkMatSolv2D", "null argument");
  const double a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d) || !std::isfinite(rhs[0]) ||
      !std::isfinite(rhs[1]) || !std::isfinite(tol))
    return JkCoreAlert(kJkCoreNumArg, "JkMatSolv2D", "an entry is not finite");
  const double det = a * d - b * c;
  const double scale = std::hypot(a, b) * std::hypot(c, d);
  // A singular system is an answer of the solve, not a fault: no log entry.
  if (scale == 0.0 || std::fabs(det) <= std::fabs(tol) * scale) return 1;
  const double x = (rhs[0] * d - b * rhs[1]) / det;
  const double y = (a * rhs[1] - rhs[0] * c) / det;
  if (!std::isfinite(x) || !std::isfinite(y)) return 1;
  sol[0] = x;
  sol[1] = y;
  return 0;
}

int JkMatMkXform(const double axis[3], const double point[3], double angle, JsMat3* out) {
  if (!axis || !point || !out) return JkCoreAlert(kJkCoreNumArg, "JkMatMkXform", "null argument");
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(axis[i]) || !std::isfinite(point[i]))
      return JkCoreAlert(kJkCoreNumArg, "JkMatMkXform", "a coordinate is not finite");
  if (!std::isfinite(angle)) return JkCoreAlert(kJkCoreNumArg, "JkMatMkXform", "the angle is not finite");
  const double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  if (!(len > 0.0) || !std::isfinite(len)) return JkCoreAlert(kJkCoreNumArg, "JkMatMkXform", "zero axis");
  const double x = axis[0] / len, y = axis[1] / len, z = axis[2] / len;
  const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  // Rodrigues' rotation about the unit axis.
  const double r[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                          {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                          {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
  bool ident = true;
  for (int i = 0; i < 3; ++i) {
    // The rotation leaves the point fixed: t = point - R point.
    double rp = r[i][0] * point[0] + r[i][1] * point[1] + r[i][2] * point[2];
    for (int j = 0; j < 3; ++j) {
      out->m[i][j] = r[i][j];
      if (r[i][j] != (i == j ? 1.0 : 0.0)) ident = false;
    }
    out->m[i][3] = point[i] - rp;
    if (out->m[i][3] != 0.0) ident = false;
  }
  out->ident = ident ? 1 : 0;
  return 0;
}
