#pragma once
// The fixed-degree B-spline bases the evaluators of GeomKern share (internal).
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "geom/GeomKern.h"

namespace geomk {

// Runs f(std::integral_constant<int, P>{}) for the degree P = deg when it is
// one of the fixed degrees 1 to kFixedDeg, and answers its result; other for
// any other degree.
template <class R, class F>
inline R byDegree(int deg, R other, F&& f) {
  return [&]<int... I>(std::integer_sequence<int, I...>) -> R {
    R r = other;
    (void)((deg == I + 1 ? (r = f(std::integral_constant<int, I + 1>{}), true) : false) || ...);
    return r;
  }(std::make_integer_sequence<int, kFixedDeg>{});
}
// The triangle of basis values of every degree up to P at t in span i:
// tri[r][j] = N_{i-j+r, j} (A2.2 of Piegl and Tiller, kept whole).
template <int P>
inline void basisTri(int i, double t, const double* U, double tri[P + 1][P + 1],
                            double* invLast = nullptr) {
  double left[P + 1], right[P + 1], inv[P + 1][P + 1];
  for (int j = 1; j <= P; ++j) {
    left[j] = t - U[i + 1 - j];
    right[j] = U[i + j] - t;
  }
  // The divisions do not depend on each other: all of them first, so that
  // they overlap, then the recurrence with multiplications only.
  for (int j = 1; j <= P; ++j)
    for (int r = 0; r < j; ++r) {
      double den = right[r + 1] + left[j - r];
      inv[j][r] = den != 0.0 ? 1.0 / den : 0.0;
    }
  tri[0][0] = 1.0;
  for (int j = 1; j <= P; ++j) {
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      double tmp = tri[r][j - 1] * inv[j][r];
      tri[r][j] = saved + right[r + 1] * tmp;
      saved = left[j - r] * tmp;
    }
    tri[j][j] = saved;
  }
  // The last row's reciprocals, 1 / (U[i + r + 1] - U[i - P + r + 1]): the
  // derivative needs the same ones.
  if (invLast)
    for (int r = 0; r < P; ++r) invLast[r] = inv[P][r];
}

// Homogeneous sums for a curve of fixed degree: A[k] = C_h^(k)(t). The
// derivatives come from difference control points against the lower-degree
// bases of the triangle (fewer divisions than the derivative table).
template <int P>
inline void crvSumsT(const Crv& c, int i, double t, int du, double A[4][4]) {
  double tri[P + 1][P + 1];
  basisTri<P>(i, t, c.U, tri);
  const int st = c.stride, dim = c.dim;
  const double* base = c.P + (size_t)(i - P) * st;
  double H[P + 1][4];
  for (int r = 0; r <= P; ++r) {
    const double* q = base + (size_t)r * st;
    H[r][0] = q[0];
    H[r][1] = q[1];
    H[r][2] = dim == 3 ? q[2] : 0.0;
    H[r][3] = c.rat ? q[dim] : 1.0;
  }
  for (int k = 0; k <= du; ++k) {
    int d = P - k;
    double ax = 0, ay = 0, az = 0, aw = 0;
    for (int r = 0; r <= d; ++r) {
      double b = tri[r][d];
      ax += b * H[r][0];
      ay += b * H[r][1];
      az += b * H[r][2];
      aw += b * H[r][3];
    }
    A[k][0] = ax;
    A[k][1] = ay;
    A[k][2] = az;
    A[k][3] = c.rat ? aw : (k == 0 ? 1.0 : 0.0);
    if (k < du) {
      for (int r = 0; r < d; ++r) {
        double den = c.U[i + r + 1] - c.U[i - P + r + k + 1];
        double f = den != 0.0 ? d / den : 0.0;
        for (int m = 0; m < 4; ++m) H[r][m] = f * (H[r + 1][m] - H[r][m]);
      }
    }
  }
}

// Values and first derivatives of the degree-P basis at t in span i.
template <int P>
inline void basisD1(int i, double t, const double* U, double N[P + 1], double dN[P + 1]) {
  double tri[P + 1][P + 1], inv[P];
  basisTri<P>(i, t, U, tri, inv);
  double q[P + 1];
  for (int r = 0; r < P; ++r) q[r] = tri[r][P - 1] * inv[r];
  for (int r = 0; r <= P; ++r) {
    N[r] = tri[r][P];
    dN[r] = P * ((r >= 1 ? q[r - 1] : 0.0) - (r < P ? q[r] : 0.0));
  }
}

// A surface point with its first partials, fixed degrees and rationality
// (R false: the weights are not read and the point is not divided).
template <int P, int Q, bool R, class Out>
inline void srfD1Sums(const Srf& s, int iu, int iv, double u, double v, int nd, Out* out) {
  double Nu[P + 1], dNu[P + 1], Nv[Q + 1], dNv[Q + 1];
  basisD1<P>(iu, u, s.u.U, Nu, dNu);
  basisD1<Q>(iv, v, s.v.U, Nv, dNv);
  const int nu = s.u.ncp, st = s.stride;
  constexpr int M = R ? 4 : 3;
  double S[M] = {}, Su[M] = {}, Sv[M] = {};
  for (int jv = 0; jv <= Q; ++jv) {
    const double* row = s.P + ((size_t)(iv - Q + jv) * nu + (iu - P)) * st;
    double r0[M] = {}, r1[M] = {};
    for (int ju = 0; ju <= P; ++ju) {
      const double* c = row + (size_t)ju * st;
      for (int m = 0; m < M; ++m) {
        r0[m] += Nu[ju] * c[m];
        r1[m] += dNu[ju] * c[m];
      }
    }
    for (int m = 0; m < M; ++m) {
      S[m] += Nv[jv] * r0[m];
      Su[m] += Nv[jv] * r1[m];
      Sv[m] += dNv[jv] * r0[m];
    }
  }
  if constexpr (!R) {
    out[0] = Out{S[0], S[1], S[2]};
    if (nd >= 1) {
      out[1] = Out{Su[0], Su[1], Su[2]};
      out[2] = Out{Sv[0], Sv[1], Sv[2]};
    }
  } else {
    const double iw = 1.0 / S[3];
    const double px = S[0] * iw, py = S[1] * iw, pz = S[2] * iw;
    out[0] = Out{px, py, pz};
    if (nd >= 1) {
      // Quotient rule.
      out[1] = Out{iw * (Su[0] - Su[3] * px), iw * (Su[1] - Su[3] * py), iw * (Su[2] - Su[3] * pz)};
      out[2] = Out{iw * (Sv[0] - Sv[3] * px), iw * (Sv[1] - Sv[3] * py), iw * (Sv[2] - Sv[3] * pz)};
    }
  }
}

// The knots the basis of span i reads (U[i - P] .. U[i + P + 1]) finite and
// non-decreasing, the span non-empty and holding t.
template <int P>
inline bool windowSound(const double* U, int i, double t) {
  bool ok = U[i] < U[i + 1] && U[i] <= t && t <= U[i + 1] && std::isfinite(U[i + P + 1]);
  for (int j = i - P; j <= i + P; ++j) ok &= std::isfinite(U[j]) && U[j] <= U[j + 1];
  return ok;
}

inline bool weightSound(double w) { return std::isfinite(w) && w > 0.0; }

}  // namespace geomk
