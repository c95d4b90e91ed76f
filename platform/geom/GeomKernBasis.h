#pragma once
// The fixed-degree B-spline bases the evaluators of GeomKern share (internal).
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>

#include "geom/GeomKern.h"
#include "geom/NurbsCore.h"

namespace geomk {

// The evaluators' building blocks are inlined into each other whatever the
// compiler's size heuristics say: a call between them costs about as much as
// a low-degree basis.
#define GEOMK_HOT [[gnu::always_inline]] inline

// Runs f(std::integral_constant<int, P>{}) for the degree P = deg when it is
// one of the fixed degrees 1 to kFixedDeg, and answers its result; other for
// any other degree.
template <class R, class F>
inline R byDegree(int deg, R other, F&& f) {
  return [&]<int... I>(std::integer_sequence<int, I...>)->R {
    R r = other;
    (void)((deg == I + 1 ? (r = f(std::integral_constant<int, I + 1>{}), true) : false) || ...);
    return r;
  }
  (std::make_integer_sequence<int, kFixedDeg>{});
}
// The knots the basis of span i reads (U[i - P] .. U[i + P + 1])
// non-decreasing (a NaN compares false, so it fails too), the span non-empty
// and holding t. An infinite knot passes here but makes the answer not finite,
// which the result check of the exported operation refuses.
template <int P>
GEOMK_HOT bool windowSound(const double* U, int i, double t) {
  bool ok = U[i] < U[i + 1] && U[i] <= t && t <= U[i + 1];
  const double* W = U + (i - P);  // (a count the compiler sees: the loop unrolls)
  for (int j = 0; j < 2 * P + 1; ++j) ok &= W[j] <= W[j + 1];
  return ok;
}

// A span table keeps, per span of one knot vector, what the basis of that
// span needs that does not depend on the parameter: the reciprocals of the
// knot differences of the Cox-de Boor triangle, with a copy of the 2P knots
// they were taken from (U[i - P + 1] .. U[i + P], the only knots the basis of
// span i reads). An entry serves while its copy compares equal to the knots
// as they stand, so a knot edited in place is seen; an entry whose copy
// starts with a NaN has not been filled. Entry i - P of spanTabSize<P>
// doubles: the copy, then the reciprocals row by row (1 / (U[i + r + 1] -
// U[i + 1 - j + r]) for j = 1 .. P, r = 0 .. j - 1).
template <int P>
constexpr int spanTabSize() {
  return spanTabSize(P);
}

// The reciprocals of table entry e in the triangle's layout inv[j][r].
template <int P>
GEOMK_HOT void recipsUnpack(const double* e, double inv[P + 1][P + 1]) {
  for (int j = 1; j <= P; ++j)
    for (int r = 0; r < j; ++r) inv[j][r] = e[j * (j - 1) / 2 + r];
}

// The reciprocals of span i for t from table tab (spanTabSize<P> doubles per
// span, indexed i - P): the entry when its knots are those of U and t lies
// in the span; else, when the window is sound (windowSound), the entry
// filled from U now; else null (the caller checks the record again).
template <int P>
GEOMK_HOT const double* spanRecips(double* tab, const double* U, int i, double t) {
  double* e = tab + (size_t)(i - P) * spanTabSize<P>();
  const double* W = U + (i - P + 1);
  bool same = e[P - 1] <= t && t <= e[P];
  for (int j = 0; j < 2 * P; ++j) same &= e[j] == W[j];
  if (same) [[likely]]
    return e + 2 * P;
  if (!windowSound<P>(U, i, t)) return nullptr;
  for (int j = 0; j < 2 * P; ++j) e[j] = W[j];
  double* r = e + 2 * P;
  for (int j = 1; j <= P; ++j)
    for (int q = 0; q < j; ++q) *r++ = 1.0 / (U[i + q + 1] - U[i + 1 - j + q]);
  return e + 2 * P;
}

// The window of span i for t taken through table tab when there is one
// (recips: the entry's reciprocals, spanRecips), else tested as it stands
// (windowSound; recips null). false when the lean path cannot take it.
template <int P>
GEOMK_HOT bool spanTake(double* tab, const double* U, int i, double t, const double*& recips) {
  if (tab) return (recips = spanRecips<P>(tab, U, i, t)) != nullptr;
  recips = nullptr;
  return windowSound<P>(U, i, t);
}

// x neither infinite nor NaN, as a comparison no branch waits on (a NaN
// fails it), so that the tests of many values combine as bits.
GEOMK_HOT bool finiteBit(double x) { return std::fabs(x) <= std::numeric_limits<double>::max(); }

// The distances of t from the knots of span i (left[j] = t - U[i + 1 - j],
// right[j] = U[i + j] - t) and the reciprocals of the triangle's
// denominators, inv[j][r] = 1 / (right[r + 1] + left[j - r]): from recips (a
// span table's, spanRecips) when given, else divided here, all divisions
// first so that they overlap. Guarded: a zero denominator gives 0.
template <int P, bool Guarded = false>
GEOMK_HOT void basisSetup(int i, double t, const double* U, double left[P + 1], double right[P + 1],
                          double inv[P + 1][P + 1], const double* recips) {
  for (int j = 1; j <= P; ++j) {
    left[j] = t - U[i + 1 - j];
    right[j] = U[i + j] - t;
  }
  if (recips) {
    recipsUnpack<P>(recips, inv);
    return;
  }
  for (int j = 1; j <= P; ++j)
    for (int r = 0; r < j; ++r) {
      const double den = right[r + 1] + left[j - r];
      inv[j][r] = !Guarded || den != 0.0 ? 1.0 / den : 0.0;
    }
}

// The triangle of basis values of every degree up to P at t in span i:
// tri[r][j] = N_{i-j+r, j} (A2.2 of Piegl and Tiller, kept whole).
// With recips (a span table's reciprocals, spanRecips) the divisions are
// not taken again.
template <int P>
GEOMK_HOT void basisTri(int i, double t, const double* U, double tri[P + 1][P + 1], double* invLast = nullptr,
                        const double* recips = nullptr) {
  double left[P + 1], right[P + 1], inv[P + 1][P + 1];
  // The reciprocals first, then the recurrence with multiplications only.
  basisSetup<P, true>(i, t, U, left, right, inv, recips);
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

// Homogeneous sums for a curve of fixed degree, dimension and rationality:
// A[k] = C_h^(k)(t) for k = 0 .. du (x, y, z, w; z 0 in 2D, w 1 and its
// derivatives 0 when not rational). The derivatives come from difference
// control points against the lower-degree bases of the triangle (fewer
// divisions than the derivative table).
template <int P, int D, bool R>
GEOMK_HOT void crvSumsDR(const double* U, const double* Pts, int st, int i, double t, int du, double A[4][4]) {
  double tri[P + 1][P + 1];
  basisTri<P>(i, t, U, tri);
  constexpr int M = D + (R ? 1 : 0);
  const double* base = Pts + (size_t)(i - P) * st;
  // x, y, z, w of a sum of M coordinates (w when not rational: 1 for the
  // point, 0 for its derivatives).
  auto store = [](const double(&a)[M], double w, double* to) {
    to[0] = a[0];
    to[1] = a[1];
    if constexpr (D == 3)
      to[2] = a[2];
    else
      to[2] = 0.0;
    if constexpr (R)
      to[3] = a[M - 1];
    else
      to[3] = w;
  };
  {
    double a[M] = {};
    for (int r = 0; r <= P; ++r) {
      const double b = tri[r][P];
      const double* q = base + (size_t)r * st;
      for (int m = 0; m < M; ++m) a[m] += b * q[m];
    }
    store(a, 1.0, A[0]);
  }
  if (du == 0) return;
  double H[P + 1][M];
  for (int r = 0; r <= P; ++r)
    for (int m = 0; m < M; ++m) H[r][m] = base[(size_t)r * st + m];
  for (int k = 1; k <= du; ++k) {
    const int d = P - k;
    for (int r = 0; r <= d; ++r) {
      const double den = U[i + r + 1] - U[i - P + r + k];
      const double f = den != 0.0 ? (d + 1) / den : 0.0;
      for (int m = 0; m < M; ++m) H[r][m] = f * (H[r + 1][m] - H[r][m]);
    }
    double a[M] = {};
    for (int r = 0; r <= d; ++r) {
      const double b = tri[r][d];
      for (int m = 0; m < M; ++m) a[m] += b * H[r][m];
    }
    store(a, 0.0, A[k]);
  }
}

// The same for a curve view, its dimension and rationality read at run time.
template <int P>
GEOMK_HOT void crvSumsT(const Crv& c, int i, double t, int du, double A[4][4]) {
  if (c.rat) {
    if (c.dim == 3)
      crvSumsDR<P, 3, true>(c.U, c.P, c.stride, i, t, du, A);
    else
      crvSumsDR<P, 2, true>(c.U, c.P, c.stride, i, t, du, A);
  } else {
    if (c.dim == 3)
      crvSumsDR<P, 3, false>(c.U, c.P, c.stride, i, t, du, A);
    else
      crvSumsDR<P, 2, false>(c.U, c.P, c.stride, i, t, du, A);
  }
}

// The largest degree a degree argument stands for: the fixed degree of a
// std::integral_constant, the general limit for an int.
template <class Deg>
struct DegBound : std::integral_constant<int, nrb::kMaxDeg> {};
template <int P>
struct DegBound<std::integral_constant<int, P>> : std::integral_constant<int, P> {};

// The basis functions of degree deg (an int, or a std::integral_constant whose
// loops unroll) of span i at t and their derivatives up to nd:
// ders[k * (deg + 1) + j] is the k-th derivative of
// N_{i-deg+j} (A2.3 of Piegl and Tiller).
template <class Deg>
GEOMK_HOT void dersBasis(Deg deg, int i, double t, const double* U, int nd, double* ders) {
  constexpr int M = DegBound<Deg>::value + 1;
  const int P = deg;
  double ndu[M][M], left[M], right[M], a[2][M];
  ndu[0][0] = 1.0;
  for (int j = 1; j <= P; ++j) {
    left[j] = t - U[i + 1 - j];
    right[j] = U[i + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      const double tmp = ndu[j][r] != 0.0 ? ndu[r][j - 1] / ndu[j][r] : 0.0;
      ndu[r][j] = saved + right[r + 1] * tmp;
      saved = left[j - r] * tmp;
    }
    ndu[j][j] = saved;
  }
  const int nmax = nd < P ? nd : P;
  for (int r = 0; r <= P; ++r) {
    ders[r] = ndu[r][P];
    for (int k = 1; k <= nd; ++k) ders[k * (P + 1) + r] = 0.0;
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= nmax; ++k) {
      double d = 0.0;
      const int rk = r - k, pk = P - k;
      if (r >= k) {
        a[s2][0] = ndu[pk + 1][rk] != 0.0 ? a[s1][0] / ndu[pk + 1][rk] : 0.0;
        d = a[s2][0] * ndu[rk][pk];
      }
      const int j1 = rk >= -1 ? 1 : -rk, j2 = r - 1 <= pk ? k - 1 : P - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = ndu[pk + 1][rk + j] != 0.0 ? (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j] : 0.0;
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = ndu[pk + 1][r] != 0.0 ? -a[s1][k - 1] / ndu[pk + 1][r] : 0.0;
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k * (P + 1) + r] = d;
      const int sw = s1;
      s1 = s2;
      s2 = sw;
    }
  }
  double f = P;
  for (int k = 1; k <= nmax; ++k) {
    for (int j = 0; j <= P; ++j) ders[k * (P + 1) + j] *= f;
    f *= P - k;
  }
}

// The homogeneous partials A[k][l] (k + l <= nd <= 2) of a surface of degrees
// p, q from the bases of spans iu, iv (as dersBasis gives
// them), added into A. Inlined: with constant degrees the loops unroll.
GEOMK_HOT void srfSums(const Srf& s, int iu, int iv, const double* Nu, const double* Nv, int p, int q, int nd,
                       double A[3][3][4]) {
  const int nu = s.u.ncp, st = s.stride, ndu = nd < p ? nd : p, ndv = nd < q ? nd : q;
  for (int l = 0; l <= ndv; ++l)
    for (int jv = 0; jv <= q; ++jv) {
      const double bv = Nv[l * (q + 1) + jv];
      const double* row = s.P + ((size_t)(iv - q + jv) * nu + (iu - p)) * st;
      for (int k = 0; k + l <= nd && k <= ndu; ++k) {
        double ax = 0, ay = 0, az = 0, aw = 0;
        for (int ju = 0; ju <= p; ++ju) {
          const double* c = row + (size_t)ju * st;
          const double b = Nu[k * (p + 1) + ju];
          ax += b * c[0];
          ay += b * c[1];
          az += b * c[2];
          if (s.rat) aw += b * c[3];
        }
        A[k][l][0] += bv * ax;
        A[k][l][1] += bv * ay;
        A[k][l][2] += bv * az;
        A[k][l][3] += bv * aw;
      }
    }
}

// Values and first derivatives of the degree-P basis at t in span i.
template <int P>
GEOMK_HOT void basisD1(int i, double t, const double* U, double N[P + 1], double dN[P + 1],
                       const double* recips = nullptr) {
  double tri[P + 1][P + 1], inv[P];
  basisTri<P>(i, t, U, tri, inv, recips);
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
GEOMK_HOT void srfD1Sums(const Srf& s, int iu, int iv, double u, double v, int nd, Out* out, const double* ru = nullptr,
                         const double* rv = nullptr) {
  if (nd == 0) {
    // The point alone: the basis without its derivatives.
    double tu[P + 1][P + 1], tv[Q + 1][Q + 1];
    basisTri<P>(iu, u, s.u.U, tu, nullptr, ru);
    basisTri<Q>(iv, v, s.v.U, tv, nullptr, rv);
    const int nu = s.u.ncp;
    constexpr int M = R ? 4 : 3;
    // The usual stride (M) as a constant, so that the sums load whole
    // control points.
    auto sums = [&](auto stride) {
      const int st = stride;
      double S[M] = {};
      for (int jv = 0; jv <= Q; ++jv) {
        const double* row = s.P + ((size_t)(iv - Q + jv) * nu + (iu - P)) * st;
        double r0[M] = {};
        for (int ju = 0; ju <= P; ++ju)
          for (int m = 0; m < M; ++m) r0[m] += tu[ju][P] * row[(size_t)ju * st + m];
        for (int m = 0; m < M; ++m) S[m] += tv[jv][Q] * r0[m];
      }
      const double iw = R ? 1.0 / S[M - 1] : 1.0;
      out[0] = Out{S[0] * iw, S[1] * iw, S[2] * iw};
    };
    if (s.stride == M)
      sums(std::integral_constant<int, M>{});
    else
      sums(s.stride);
    return;
  }
  double Nu[P + 1], dNu[P + 1], Nv[Q + 1], dNv[Q + 1];
  basisD1<P>(iu, u, s.u.U, Nu, dNu, ru);
  basisD1<Q>(iv, v, s.v.U, Nv, dNv, rv);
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

// Values and derivatives up to ND (0..2) of the degree-P basis at t in span
// i, as basisUpTo below gives them, in the form the surface kernels take
// (with the tensor sums it compiles to code that the scalar form of the
// curve kernels slows by 10 to 30%), for a window windowSound accepted (every denominator is then at least
// the span's length, so none is tested): N[d][r] is the d-th derivative of
// N_{i-P+r}. The derivatives come from the last two rows of the triangle,
// divided as the next row divides them.
template <int P, int ND>
GEOMK_HOT void basisDers(int i, double t, const double* U, double N[ND + 1][P + 1], const double* recips = nullptr) {
  double left[P + 1], right[P + 1], row[P + 1], inv[P + 1][P + 1];
  basisSetup<P>(i, t, U, left, right, inv, recips);
  double g[P + 1] = {}, g1[P + 1] = {};  // the quotients of the last row and the one before
  row[0] = 1.0;
  for (int j = 1; j <= P; ++j) {
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      const double tmp = row[r] * inv[j][r];
      if (j == P) g[r] = tmp;
      if (j == P - 1) g1[r] = tmp;
      row[r] = saved + right[r + 1] * tmp;
      saved = left[j - r] * tmp;
    }
    row[j] = saved;
  }
  for (int r = 0; r <= P; ++r) N[0][r] = row[r];
  if constexpr (ND >= 1)
    for (int r = 0; r <= P; ++r) N[1][r] = P * ((r > 0 ? g[r - 1] : 0.0) - (r < P ? g[r] : 0.0));
  if constexpr (ND >= 2) {
    double h[P + 1];
    for (int r = 0; r < P; ++r) h[r] = ((P - 1) * ((r > 0 ? g1[r - 1] : 0.0) - (r < P - 1 ? g1[r] : 0.0))) * inv[P][r];
    for (int r = 0; r <= P; ++r) N[2][r] = P * ((r > 0 ? h[r - 1] : 0.0) - (r < P ? h[r] : 0.0));
  }
}

// The point and partials up to ND (0..2) of a surface of fixed degrees and
// rationality from the bases of its spans (as basisDers gives them): base is
// the control point (iu - P, iv - Q), row the doubles from one row of control
// points to the next, st from one point to the next (an int, or a
// std::integral_constant for a stride known at compile time). out[0] S, [1] Su, [2] Sv,
// [3] Suu, [4] Suv, [5] Svv, as far as ND (R false: the weights are not read).
template <int P, int Q, bool R, int ND, class Stride>
GEOMK_HOT void srfTensor(const double* base, size_t row, Stride st, const double Nu[ND + 1][P + 1],
                         const double Nv[ND + 1][Q + 1], JsPoint* out) {
  constexpr int M = R ? 4 : 3;
  constexpr int K = ND == 0 ? 1 : ND == 1 ? 3 : 6;
  double A[K][M] = {};  // homogeneous S, Su, Sv, Suu, Suv, Svv
  for (int b = 0; b <= Q; ++b) {
    const double* c = base + (size_t)b * row;
    double r[ND + 1][M] = {};  // the row's sums against the u basis and its derivatives
    for (int a = 0; a <= P; ++a)
      for (int d = 0; d <= ND; ++d)
        for (int m = 0; m < M; ++m) r[d][m] += Nu[d][a] * c[(size_t)a * (int)st + m];
    for (int m = 0; m < M; ++m) {
      A[0][m] += Nv[0][b] * r[0][m];
      if constexpr (ND >= 1) {
        A[1][m] += Nv[0][b] * r[1][m];
        A[2][m] += Nv[1][b] * r[0][m];
      }
      if constexpr (ND >= 2) {
        A[3][m] += Nv[0][b] * r[2][m];
        A[4][m] += Nv[1][b] * r[1][m];
        A[5][m] += Nv[2][b] * r[0][m];
      }
    }
  }
  if constexpr (!R) {
    for (int k = 0; k < K; ++k) out[k] = JsPoint{A[k][0], A[k][1], A[k][2]};
  } else {
    // The quotient rule: S = A / w, Su = (Au - wu S) / w, Suu = (Auu - 2 wu Su
    // - wuu S) / w, Suv = (Auv - wu Sv - wv Su - wuv S) / w.
    const double iw = 1.0 / A[0][3];
    const JsPoint S{A[0][0] * iw, A[0][1] * iw, A[0][2] * iw};
    out[0] = S;
    if constexpr (ND >= 1) {
      const double wu = A[1][3], wv = A[2][3];
      const JsPoint Su = iw * (JsPoint{A[1][0], A[1][1], A[1][2]} - wu * S);
      const JsPoint Sv = iw * (JsPoint{A[2][0], A[2][1], A[2][2]} - wv * S);
      out[1] = Su;
      out[2] = Sv;
      if constexpr (ND >= 2) {
        out[3] = iw * (JsPoint{A[3][0], A[3][1], A[3][2]} - (2.0 * wu) * Su - A[3][3] * S);
        out[4] = iw * (JsPoint{A[4][0], A[4][1], A[4][2]} - wu * Sv - wv * Su - A[4][3] * S);
        out[5] = iw * (JsPoint{A[5][0], A[5][1], A[5][2]} - (2.0 * wv) * Sv - A[5][3] * S);
      }
    }
  }
}

GEOMK_HOT bool weightSound(double w) { return std::isfinite(w) && w > 0.0; }

// The degree-P basis of span i at t and its derivatives up to ND (0 to 2):
// B[k][r] is the k-th derivative of N_{i-P+r}. The reciprocals of the
// triangle are taken first (they do not depend on each other, so the
// divisions overlap) and serve the derivatives as well: N'_{r,p} =
// p (N_{r,p-1} / (u_{r+p} - u_r) - N_{r+1,p-1} / (u_{r+p+1} - u_{r+1})), once
// for the first derivative and twice for the second. For a window that
// windowSound accepted: every denominator spans the non-empty span i.
// With recips (a span table's, spanRecips) the divisions are not taken again.
template <int P, int ND>
GEOMK_HOT void basisUpTo(const double* U, int i, double t, double B[ND + 1][P + 1], const double* recips = nullptr) {
  double left[P + 1], right[P + 1], inv[P + 1][P + 1], N[P + 1][P + 1];
  basisSetup<P>(i, t, U, left, right, inv, recips);
  N[0][0] = 1.0;  // N[r][j]: the r-th non-zero function of degree j
  for (int j = 1; j <= P; ++j) {
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      const double tmp = N[r][j - 1] * inv[j][r];
      N[r][j] = saved + right[r + 1] * tmp;
      saved = left[j - r] * tmp;
    }
    N[j][j] = saved;
  }
  for (int r = 0; r <= P; ++r) B[0][r] = N[r][P];
  // The derivative rule from the values of degree P - 1 (or their
  // derivatives) d[0 .. P - 1]: P (d[r - 1] / den[r - 1] - d[r] / den[r]).
  auto up = [&](const double* d, double* to) {
    double q[P];
    for (int r = 0; r < P; ++r) q[r] = d[r] * inv[P][r];
    for (int r = 0; r <= P; ++r) to[r] = P * ((r > 0 ? q[r - 1] : 0.0) - (r < P ? q[r] : 0.0));
  };
  if constexpr (ND >= 1) {
    double d[P];
    for (int r = 0; r < P; ++r) d[r] = N[r][P - 1];
    up(d, B[1]);
  }
  if constexpr (ND >= 2) {
    double d1[P];
    if constexpr (P >= 2) {
      double q2[P - 1];
      for (int r = 0; r < P - 1; ++r) q2[r] = N[r][P - 2] * inv[P - 1][r];
      for (int r = 0; r < P; ++r) d1[r] = (P - 1) * ((r > 0 ? q2[r - 1] : 0.0) - (r < P - 1 ? q2[r] : 0.0));
    } else {
      for (int r = 0; r < P; ++r) d1[r] = 0.0;
    }
    up(d1, B[2]);
  }
}

// The weights of the (P + 1) x (Q + 1) control points from base (rows row
// doubles apart, points st apart) all sound, tested without a branch each.
template <int P, int Q>
GEOMK_HOT bool cellWeightsSound(const double* base, size_t row, int st) {
  bool ok = true;
  for (int b = 0; b <= Q; ++b)
    for (int a = 0; a <= P; ++a) ok &= weightSound(base[(size_t)b * row + (size_t)a * st + 3]);
  return ok;
}

}  // namespace geomk
