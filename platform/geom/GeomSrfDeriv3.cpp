// Third partial derivatives of B-spline and rational surfaces: the
// homogeneous partials from the basis derivatives, then the quotient rule.
#include "geom/GeomSrfDeriv3.h"

#include <algorithm>

#include "geom/GeomEval.h"
#include "geom/GeomKern.h"
#include "geom/GeomValid.h"
#include "geom/NurbsCore.h"

int JkSrfEvalDeriv3(const JsNurbSurf* srf, double u, double v, int sideU, int sideV, JsPoint* out) {
  if (!out) return 1;
  for (int i = 0; i < 4; ++i) out[i] = JsPoint{0, 0, 0};
  // The layer's own evaluation checks the record and the parameters.
  JsEvalSurf chk{};
  if (JkSrfEvalGeom(srf, u, v, 2, sideU, sideV, 0, &chk) != 0) return 1;
  geomk::Srf s;
  if (!geomk::view(srf, s)) return 1;
  u = std::clamp(GeomPeriodic(u, s.u.closed != 0, s.u.k0, s.u.k1), s.u.k0, s.u.k1);
  v = std::clamp(GeomPeriodic(v, s.v.closed != 0, s.v.k0, s.v.k1), s.v.k0, s.v.k1);
  const int p = s.u.deg, q = s.v.deg;
  const int ndu = std::min(3, p), ndv = std::min(3, q);
  const int iu = geomk::span(s.u, u, sideU), iv = geomk::span(s.v, v, sideV);
  double Nu[4 * (nrb::kMaxDeg + 1)], Nv[4 * (nrb::kMaxDeg + 1)];
  nrb::BasisDers(iu, u, p, ndu, s.u.U, Nu);
  nrb::BasisDers(iv, v, q, ndv, s.v.U, Nv);
  const int nu = s.u.ncp, st = s.stride;
  // A[k][l]: d^k/du^k d^l/dv^l of the homogeneous point (x, y, z, w).
  double A[4][4][4] = {};
  for (int l = 0; l <= ndv; ++l) {
    for (int jv = 0; jv <= q; ++jv) {
      const double bv = Nv[l * (q + 1) + jv];
      if (bv == 0.0) continue;
      const double* row = s.P + (static_cast<size_t>(iv - q + jv) * nu + (iu - p)) * st;
      for (int k = 0; k + l <= 3 && k <= ndu; ++k) {
        for (int ju = 0; ju <= p; ++ju) {
          const double* c = row + static_cast<size_t>(ju) * st;
          const double b = bv * Nu[k * (p + 1) + ju];
          for (int d = 0; d < 3; ++d) A[k][l][d] += b * c[d];
          A[k][l][3] += s.rat ? b * c[3] : (k == 0 && l == 0 ? b : 0.0);
        }
      }
    }
  }
  static const double bin[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
  // R[k][l] = A[k][l] - sum over (i, j) != (0, 0) of C(k, i) C(l, j) w[i][j]
  // R[k - i][l - j], all divided by w[0][0] (the quotient rule).
  double R[4][4][3] = {};
  const double w00 = A[0][0][3];
  if (!(w00 != 0.0)) return 1;
  for (int k = 0; k <= 3; ++k) {
    for (int l = 0; k + l <= 3; ++l) {
      for (int d = 0; d < 3; ++d) {
        double a = A[k][l][d];
        for (int i = 0; i <= k; ++i)
          for (int j = 0; j <= l; ++j) {
            if (i == 0 && j == 0) continue;
            a -= bin[k][i] * bin[l][j] * A[i][j][3] * R[k - i][l - j][d];
          }
        R[k][l][d] = a / w00;
      }
    }
  }
  const int idx[4][2] = {{3, 0}, {2, 1}, {1, 2}, {0, 3}};
  for (int m = 0; m < 4; ++m) {
    const double* r = R[idx[m][0]][idx[m][1]];
    out[m] = JsPoint{r[0], r[1], r[2]};
  }
  return 0;
}
