// 2 by 2 solve and rotation placements.
#include "core/JkMatCore.h"

#include <cmath>

#include "core/JkCoreAlert.h"

// Solves 2 by 2 systems, and builds and applies placements that hold a rotation in columns 0 to 2
// and a translation in column 3. One builder takes an axis, a point and an angle, the other an
// origin and a z direction; JkMat3Pnt applies either result to a point. The functions share no
// state, and bad arguments are logged and refused before any output is written.
int JkMatSolv2D(const double m[2][2], const double rhs[2], double tol, double sol[2]) {
  if (!m || !rhs || !sol) return JkCoreAlert(kJkCoreNumArg, "JkMatSolv2D", "null argument");
  const double a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d) || !std::isfinite(rhs[0]) ||
      !std::isfinite(rhs[1]) || !std::isfinite(tol))
    return JkCoreAlert(kJkCoreNumArg, "JkMatSolv2D", "an entry is not finite");
  const double det = a * d - b * c;
  // Dividing det by this product gives the sine of the angle between the rows, so the test does
  // not depend on their lengths.
  const double scale = std::hypot(a, b) * std::hypot(c, d);
  // A singular system is an answer of the solve, not a fault: no log entry.
  if (scale == 0.0 || std::fabs(det) <= std::fabs(tol) * scale) return 1;
  // Cramer's rule: rows (2, 1) and (1, 3) with rhs (5, 10) give det 5, x = 1 and y = 3.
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
  // Finite coordinates can still overflow to infinity or underflow to zero when squared; both are
  // refused before the division.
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
    // A quarter turn about z through (1, 0, 0) carries that point to (0, 1, 0), so the translation
    // is about (1, -1, 0).
    out->m[i][3] = point[i] - rp;
    if (out->m[i][3] != 0.0) ident = false;
  }
  out->ident = ident ? 1 : 0;
  return 0;
}

int JkMatFromVec(const double origin[3], const double z[3], JsMat3* out) {
  if (!origin || !z || !out) return JkCoreAlert(kJkCoreNumArg, "JkMatFromVec", "null argument");
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(origin[i]) || !std::isfinite(z[i]))
      return JkCoreAlert(kJkCoreNumArg, "JkMatFromVec", "a coordinate is not finite");
  const double len = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
  if (!(len > 0.0) || !std::isfinite(len)) return JkCoreAlert(kJkCoreNumArg, "JkMatFromVec", "zero axis");
  const double w[3] = {z[0] / len, z[1] / len, z[2] / len};
  // The world axis least along z, made square to it.
  int k = 0;
  // The smallest component of a unit vector is at most 1/sqrt(3) in size, so the x left after
  // removing its part along w cannot be near zero length. Ties keep the lower index: z = (0, 0, 1)
  // gives x = (1, 0, 0) and y = (0, 1, 0).
  for (int i = 1; i < 3; ++i)
    if (std::fabs(w[i]) < std::fabs(w[k])) k = i;
  double x[3] = {0.0, 0.0, 0.0};
  x[k] = 1.0;
  const double d = w[k];
  for (int i = 0; i < 3; ++i) x[i] -= d * w[i];
  const double xl = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  for (double& v : x) v /= xl;
  const double y[3] = {w[1] * x[2] - w[2] * x[1], w[2] * x[0] - w[0] * x[2], w[0] * x[1] - w[1] * x[0]};
  for (int i = 0; i < 3; ++i) {
    out->m[i][0] = x[i];
    out->m[i][1] = y[i];
    out->m[i][2] = w[i];
    out->m[i][3] = origin[i];
  }
  out->ident = 0;
  return 0;
}

int JkMat3Pnt(const JsMat3* m, const double p[3], double out[3]) {
  if (!m || !p || !out) return JkCoreAlert(kJkCoreNumArg, "JkMat3Pnt", "null argument");
  // Each row reads all of p, so the results wait here until p is no longer needed; out may then be
  // p.
  double r[3];
  for (int i = 0; i < 3; ++i) r[i] = m->m[i][0] * p[0] + m->m[i][1] * p[1] + m->m[i][2] * p[2] + m->m[i][3];
  for (int i = 0; i < 3; ++i) out[i] = r[i];
  return 0;
}
