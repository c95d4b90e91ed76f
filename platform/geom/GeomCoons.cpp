// The control net of a Coons patch of four polynomial sides, shared by the
// blend surface of a loop of curves and the boundary match of a surface.
#include "geom/GeomCoons.h"

namespace geomcoons {

namespace {

// Greville abscissae of a clamped basis: the coefficients that reproduce a
// linear function.
std::vector<double> Greville(const nrb::Bs& b) {
  std::vector<double> g(static_cast<size_t>(b.n()));
  for (int i = 0; i < b.n(); ++i) {
    double s = 0.0;
    for (int k = 1; k <= b.p; ++k) s += b.U[static_cast<size_t>(i + k)];
    g[static_cast<size_t>(i)] = b.p > 0 ? s / b.p : b.U[static_cast<size_t>(i)];
  }
  return g;
}

const double* At(const nrb::Bs& b, int i) { return &b.P[static_cast<size_t>(i) * 3]; }

}  // namespace

Net CoonsNet(nrb::Bs bottom, nrb::Bs right, nrb::Bs top, nrb::Bs left) {
  nrb::MakeCompatible(bottom, top);
  nrb::MakeCompatible(left, right);
  const std::vector<double> gu = Greville(bottom), gv = Greville(left);
  const int nu = bottom.n(), nv = left.n();
  const double *c00 = At(bottom, 0), *c10 = At(bottom, nu - 1), *c01 = At(top, 0), *c11 = At(top, nu - 1);
  Net net;
  net.P.resize(static_cast<size_t>(nu) * nv * 3);
  for (int j = 0; j < nv; ++j) {
    const double v = gv[static_cast<size_t>(j)];
    for (int i = 0; i < nu; ++i) {
      const double u = gu[static_cast<size_t>(i)];
      const double *a = At(bottom, i), *b = At(top, i), *l = At(left, j), *r = At(right, j);
      double* q = &net.P[(static_cast<size_t>(j) * nu + i) * 3];
      for (int k = 0; k < 3; ++k) {
        const double ruledU = (1 - v) * a[k] + v * b[k];
        const double ruledV = (1 - u) * l[k] + u * r[k];
        const double bil = (1 - u) * (1 - v) * c00[k] + u * (1 - v) * c10[k] + (1 - u) * v * c01[k] + u * v * c11[k];
        q[k] = ruledU + ruledV - bil;
      }
    }
  }
  bottom.P.clear();
  left.P.clear();
  net.u = std::move(bottom);
  net.v = std::move(left);
  return net;
}

}  // namespace geomcoons
