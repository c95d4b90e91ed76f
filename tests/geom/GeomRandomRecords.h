#pragma once
// Seeded random curve records and a plain reference evaluator for the
// differential tests of the geometry layer: the same seed gives the same
// records on every machine (own generator, no library distributions).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "GeomTestUtil.h"

namespace geomrand {

// splitmix64: small, fast and the same everywhere.
struct Rng {
  std::uint64_t s;
  explicit Rng(std::uint64_t seed) : s(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double uni() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  double uni(double a, double b) { return a + (b - a) * uni(); }
  // Uniform integer in [a, b].
  int range(int a, int b) { return a + static_cast<int>(next() % static_cast<std::uint64_t>(b - a + 1)); }
  bool chance(double p) { return uni() < p; }
};

// What a random curve may be.
struct CrvShape {
  int deg = 3;
  int dim = 3;
  bool rational = false;
  bool closedLooking = false;  // the last control point on the first
  bool repeated = false;       // some interior knots repeated (up to the degree)
  bool closeKnots = false;     // distinct knots down to 1e-6 of the domain apart
  bool unclamped = false;      // end knots spread beyond the domain (as periodic curves have)
  bool gap = false;            // closed within the point tolerance, not exactly
  bool periodic = false;       // uniform unclamped knots, the first control points repeated at the end: closed
};

inline CrvShape RandomShape(Rng& r, int minDeg = 1, int maxDeg = 7) {
  CrvShape s;
  s.deg = r.range(minDeg, maxDeg);
  s.dim = r.chance(0.5) ? 2 : 3;
  s.rational = r.chance(0.4);
  s.closedLooking = r.chance(0.2);  // (clamped only: see RandomCurve)
  s.repeated = r.chance(0.4);
  s.gap = s.closedLooking && r.chance(0.5);
  s.closeKnots = r.chance(0.2);
  s.unclamped = !s.closedLooking && r.chance(0.2);
  s.periodic = !s.closedLooking && !s.unclamped && r.chance(0.15);
  return s;
}

// A clamped curve of the shape asked for: 0 to 8 distinct interior knots over a domain
// [a, a + L], control points in a box of a few units (weights 0.3 to 3,
// stored weighted).
inline geomtest::OwnedCrv RandomPeriodic(Rng& r, const CrvShape& s);

inline geomtest::OwnedCrv RandomCurve(Rng& r, const CrvShape& s) {
  if (s.periodic) return RandomPeriodic(r, s);
  const int p = s.deg;
  const double a = r.chance(0.2) ? r.uni(-1e4, 1e4) : r.uni(-5, 5);
  const double len = r.chance(0.2) ? std::pow(10.0, r.uni(-3, 3)) : r.uni(0.2, 20);
  int distinct = r.chance(0.1) ? r.range(9, 40) : r.range(0, 8);
  std::vector<double> inner;
  for (int i = 0; i < distinct; ++i) inner.push_back(r.uni(0.02, 0.98));
  std::sort(inner.begin(), inner.end());
  std::vector<double> k;
  if (s.unclamped) {
    double h = len / (distinct + 1), b = a;
    for (int j = 0; j < p; ++j) k.insert(k.begin(), b -= h * r.uni(0.5, 1.5));
  }
  k.insert(k.end(), s.unclamped ? 1 : p + 1, a);
  double last = 0;
  for (double u : inner) {
    if (u - last < (s.closeKnots ? 1e-6 : 0.01)) continue;
    last = u;
    int m = s.repeated && r.chance(0.5) ? r.range(1, p) : 1;
    for (int j = 0; j < m; ++j) k.push_back(a + len * u);
  }
  if (s.unclamped) {
    k.push_back(a + len);
    double h = len / (distinct + 1), e = a + len;
    for (int j = 1; j <= p; ++j) k.push_back(e += h * r.uni(0.5, 1.5));
  } else {
    for (int j = 0; j <= p; ++j) k.push_back(a + len);
  }
  const int n = static_cast<int>(k.size()) - p - 1;
  const int st = s.dim + (s.rational ? 1 : 0);
  std::vector<double> P;
  for (int i = 0; i < n; ++i) {
    double x[3] = {r.uni(-3, 3), r.uni(-3, 3), r.uni(-3, 3)};
    if (s.closedLooking && n >= 3 && i == n - 1)
      for (int c = 0; c < s.dim; ++c) x[c] = P[c] / (s.rational ? P[st - 1] : 1.0) + (s.gap ? r.uni(-3e-7, 3e-7) : 0.0);
    double w = s.rational ? std::pow(10.0, r.uni(-1, 1)) : 1.0;
    for (int c = 0; c < s.dim; ++c) P.push_back(x[c] * w);
    if (s.rational) P.push_back(w);
  }
  geomtest::OwnedCrv c(p, k, P, st, s.rational ? 1 : 0);
  c.c.kv.closed = s.closedLooking ? 1 : 0;
  return c;
}

// A periodic curve: N + p control points over uniform knots, the last p the
// first p again, so that the curve closes with p - 1 continuous derivatives.
inline geomtest::OwnedCrv RandomPeriodic(Rng& r, const CrvShape& s) {
  const int p = s.deg, N = r.range(std::max(3, p), p + 8);
  const double a = r.uni(-5, 5), h = r.uni(0.1, 2);
  std::vector<double> k;
  for (int i = -p; i <= N + p; ++i) k.push_back(a + i * h);
  const int st = s.dim + (s.rational ? 1 : 0);
  std::vector<double> P;
  for (int i = 0; i < N; ++i) {
    double w = s.rational ? std::pow(10.0, r.uni(-1, 1)) : 1.0;
    for (int c = 0; c < s.dim; ++c) P.push_back(r.uni(-3, 3) * w);
    if (s.rational) P.push_back(w);
  }
  for (int i = 0; i < p * st; ++i) P.push_back(P[i]);
  geomtest::OwnedCrv c(p, k, P, st, s.rational ? 1 : 0);
  c.c.kv.closed = 1;
  return c;
}

// Control point i of a curve, weight divided out (z = 0 in 2D).
inline JsPoint CpPoint(const JsNurbCurv* c, int i) {
  const double* q = c->cps + static_cast<size_t>(i) * c->stride;
  const int dim = c->stride - c->rational;
  const double w = c->rational ? q[dim] : 1.0;
  return JsPoint{q[0] / w, q[1] / w, dim == 3 ? q[2] / w : 0.0};
}

// The reference: homogeneous de Boor on the curve and on its derivative
// curves (the hodographs' control points), then the quotient rule. About as
// plain as B-splines get, and independent of the layer's evaluator.
struct RefCurve {
  int p, n, dim, rat, st;
  std::vector<double> U, P;  // P homogeneous, 4 per point (x, y, z, w)
  // The derivative curves of orders 0 to 3: their homogeneous control points
  // and knots (U[d .. end - d]), made once.
  std::vector<double> Q[4], K[4];

  explicit RefCurve(const JsNurbCurv& c)
      : p(c.kv.degree),
        n(c.ncp),
        dim(c.stride - c.rational),
        rat(c.rational),
        st(c.stride),
        U(c.kv.knots, c.kv.knots + c.kv.nknots) {
    for (int i = 0; i < n; ++i) {
      const double* q = c.cps + static_cast<size_t>(i) * st;
      P.push_back(q[0]);
      P.push_back(q[1]);
      P.push_back(dim == 3 ? q[2] : 0.0);
      P.push_back(rat ? q[dim] : 1.0);
    }
    Q[0] = P;
    for (int k = 0; k < 3 && p - k > 0; ++k) {
      const int deg = p - k;
      for (int j = 0; j + 1 < static_cast<int>(Q[k].size()) / 4; ++j) {
        double den = U[j + p + 1] - U[j + 1 + k];
        for (int m = 0; m < 4; ++m)
          Q[k + 1].push_back(den > 0 ? deg * (Q[k][4 * (j + 1) + m] - Q[k][4 * j + m]) / den : 0.0);
      }
    }
    for (int d = 0; d <= 3 && d <= p; ++d) K[d].assign(U.begin() + d, U.end() - d);
  }

  // Homogeneous derivative of order d at t (the span picked from above, or
  // from below at an interior knot when below).
  void Homog(double t, int d, bool below, double out[4]) const {
    const int deg = p - d;
    if (deg < 0) {
      std::fill(out, out + 4, 0.0);
      return;
    }
    // de Boor at t on the derivative curve of order d.
    const std::vector<double>& Qd = Q[d];
    const std::vector<double>& Kd = K[d];
    int ncp = static_cast<int>(Qd.size()) / 4;
    int s = deg;
    if (below) {
      while (s + 1 < ncp && Kd[s + 1] < t) ++s;
    } else {
      while (s + 1 < ncp && Kd[s + 1] <= t) ++s;
    }
    // The triangle in place for the degrees records take (up to 30).
    double Dfix[4 * 32];
    std::vector<double> Dbig(deg < 32 ? 0 : 4 * (deg + 1));
    double* D = deg < 32 ? Dfix : Dbig.data();
    for (int j = 0; j <= deg; ++j)
      for (int m = 0; m < 4; ++m) D[4 * j + m] = Qd[4 * (s - deg + j) + m];
    for (int r = 1; r <= deg; ++r)
      for (int j = deg; j >= r; --j) {
        int i = s - deg + j;
        double den = Kd[i + deg + 1 - r] - Kd[i];
        double al = den > 0 ? (t - Kd[i]) / den : 0.0;
        for (int m = 0; m < 4; ++m) D[4 * j + m] = al * D[4 * j + m] + (1 - al) * D[4 * (j - 1) + m];
      }
    for (int m = 0; m < 4; ++m) out[m] = D[4 * deg + m];
  }

  // Point and derivatives 0..nd (<= 3).
  void Eval(double t, int nd, JsPoint* out, bool below = false) const {
    double A[4][4];
    for (int k = 0; k <= nd; ++k) Homog(t, k, below, A[k]);
    static const double bin[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
    for (int k = 0; k <= nd; ++k) {
      double v[3] = {A[k][0], A[k][1], A[k][2]};
      for (int j = 1; j <= k; ++j) {
        v[0] -= bin[k][j] * A[j][3] * out[k - j].x;
        v[1] -= bin[k][j] * A[j][3] * out[k - j].y;
        v[2] -= bin[k][j] * A[j][3] * out[k - j].z;
      }
      out[k] = JsPoint{v[0] / A[0][3], v[1] / A[0][3], v[2] / A[0][3]};
    }
  }
};

}  // namespace geomrand
