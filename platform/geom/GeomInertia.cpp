// Inertia of a body: the parallel-axis move and the principal moments and
// axes (a symmetric eigen-solve of the inertia tensor).
#include "geom/GeomInertia.h"

#include <Eigen/Eigenvalues>

#include <cmath>

#include "geom/GeomFail.h"

using namespace geomk;

namespace {
// Moves inertia sums from the origin to the centroid and finds the principal moments and axes of
// such a tensor. Both functions refuse null pointers and non-finite numbers before computing, and
// write their outputs only once the result is complete.
bool Finite(const double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}
}  // namespace

int JkErtXlateByPAT(double mass, const double c[3], const double in[6], double out[6]) {
  if (!c || !in || !out) return fail(kGeomNull, "JkErtXlateByPAT");
  if (!std::isfinite(mass) || !Finite(c, 3) || !Finite(in, 6)) return fail(kGeomNonFinite, "JkErtXlateByPAT");
  const double x = c[0], y = c[1], z = c[2];
  // All six results are formed before out is written, because out may be the same array as in. The
  // products are stored negated, so their shift is added: mass 2 at (1,1,0) has Pxy = -2, and -2 +
  // 2 · 1 · 1 = 0.
  const double r[6] = {in[0] - mass * (y * y + z * z), in[1] - mass * (x * x + z * z), in[2] - mass * (x * x + y * y),
                       in[3] + mass * x * y,           in[4] + mass * y * z,           in[5] + mass * z * x};
  for (int i = 0; i < 6; ++i) out[i] = r[i];
  return 0;
}

int PrncplInertia(const double six[6], double moments[3], double axes[3][3]) {
  if (!six || !moments || !axes) return fail(kGeomNull, "PrncplInertia");
  if (!Finite(six, 6)) return fail(kGeomNonFinite, "PrncplInertia");
  Eigen::Matrix3d t;
  t << six[0], six[3], six[5], six[3], six[1], six[4], six[5], six[4], six[2];
  const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> es(t);
  if (es.info() != Eigen::Success) return fail(kGeomSingular, "PrncplInertia");
  Eigen::Matrix3d v = es.eigenvectors();
  // An eigenvector stays one when its sign is flipped, so turning the third makes the frame
  // right-handed without changing any moment.
  if (v.determinant() < 0.0) v.col(2) = -v.col(2);
  for (int k = 0; k < 3; ++k) {
    moments[k] = es.eigenvalues()(k);
    // Eigenvectors are columns of v but rows of axes.
    for (int i = 0; i < 3; ++i) axes[k][i] = v(i, k);
  }
  return 0;
}
