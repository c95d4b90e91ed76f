#pragma once
// Independent oracles of the seeded tables: random valid surface records and
// their plain evaluation, and the nearest points of curves (through the
// shared reference evaluator) and surfaces found by dense samples refined by
// Newton and by compass search.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "GeomRandomRecords.h"
#include "GeomTestUtil.h"
#include "geom/GeomRecords.h"

namespace oracle {

using Rng = geomrand::Rng;

// ---- plain evaluation --------------------------------------------------------------
// The span k with U[k] <= t < U[k + 1] inside [U[p], U[n]] (the last
// non-empty one at the end).
inline int Span(const std::vector<double>& U, int p, int n, double t) {
  if (t >= U[n]) {
    int k = n - 1;
    while (k > p && !(U[k] < U[k + 1])) --k;
    return k;
  }
  int k = p;
  while (k + 1 < n && U[k + 1] <= t) ++k;
  return k;
}

// de Boor's triangle for stride doubles per point of degree p at t.
inline void DeBoor(const std::vector<double>& U, const std::vector<double>& P, int p, int n, int stride, double t,
                   double* out) {
  for (int k = 0; k < stride; ++k) out[k] = 0.0;
  if (p < 0 || n < 1) return;
  int s = Span(U, p, n, t);
  std::vector<double> d((size_t)(p + 1) * stride);
  for (int j = 0; j <= p; ++j)
    for (int k = 0; k < stride; ++k) d[(size_t)j * stride + k] = P[(size_t)(s - p + j) * stride + k];
  for (int r = 1; r <= p; ++r)
    for (int j = p; j >= r; --j) {
      int i = s - p + j;
      double den = U[i + p - r + 1] - U[i];
      double a = den > 0 ? (t - U[i]) / den : 0.0;
      for (int k = 0; k < stride; ++k)
        d[(size_t)j * stride + k] = (1 - a) * d[(size_t)(j - 1) * stride + k] + a * d[(size_t)j * stride + k];
    }
  for (int k = 0; k < stride; ++k) out[k] = d[(size_t)p * stride + k];
}

// A curve of the tables through the shared reference evaluator, with its
// interval, knot domain and knots.
struct RefCrv {
  geomrand::RefCurve c;
  int p = 0, n = 0, dim = 0;
  double t0 = 0, t1 = 0, k0 = 0, k1 = 0;
  std::vector<double> knots;
  explicit RefCrv(const JsNurbCurv* r)
      : c(*r),
        p(r->kv.degree),
        n(r->ncp),
        dim(r->stride - r->rational),
        t0(r->kv.t0),
        t1(r->kv.t1),
        k0(r->kv.knots[p]),
        k1(r->kv.knots[n]),
        knots(r->kv.knots, r->kv.knots + r->kv.nknots) {}
  // Point, first and second derivative (z = 0 in 2D).
  void eval(double t, JsPoint out[3]) const { c.Eval(t, 2, out); }
  JsPoint point(double t) const {
    JsPoint o[1];
    c.Eval(t, 0, o);
    return o[0];
  }
  // The distinct knots inside (a, b) with a and b.
  std::vector<double> breaks(double a, double b) const {
    std::vector<double> br{a};
    for (double u : knots)
      if (u > br.back() && u < b) br.push_back(u);
    br.push_back(b);
    return br;
  }
};

inline double D2(JsPoint a, JsPoint b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
}

// The nearest point of a curve to q over [a, b]: every span sampled densely,
// each sampled local minimum narrowed by golden sections in its bracket and
// polished by Newton (a step is kept only when it comes nearer).
struct Foot {
  double t = 0, d = 1e300;
};
inline Foot NearestOnCrv(const RefCrv& c, JsPoint q, double a, double b) {
  if (c.dim == 2) q.z = 0;
  std::vector<double> br = c.breaks(a, b);
  int per = 40 + 8 * c.p;
  std::vector<double> ts;
  for (size_t i = 0; i + 1 < br.size(); ++i)
    for (int k = (i == 0 ? 0 : 1); k <= per; ++k) ts.push_back(br[i] + (br[i + 1] - br[i]) * k / per);
  std::vector<double> ds(ts.size());
  for (size_t i = 0; i < ts.size(); ++i) ds[i] = D2(c.point(ts[i]), q);
  Foot best;
  auto f = [&](double t) { return D2(c.point(t), q); };
  for (size_t i = 0; i < ts.size(); ++i) {
    bool lm = (i == 0 || ds[i] <= ds[i - 1]) && (i + 1 == ts.size() || ds[i] <= ds[i + 1]);
    if (!lm) continue;
    double lo = ts[i == 0 ? 0 : i - 1], hi = ts[i + 1 == ts.size() ? i : i + 1];
    // Golden sections.
    const double g = 0.6180339887498949;
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo), f1 = f(x1), f2 = f(x2);
    for (int it = 0; it < 80 && hi - lo > 1e-15 * (1 + std::fabs(lo)); ++it) {
      if (f1 < f2) {
        hi = x2;
        x2 = x1;
        f2 = f1;
        x1 = hi - g * (hi - lo);
        f1 = f(x1);
      } else {
        lo = x1;
        x1 = x2;
        f1 = f2;
        x2 = lo + g * (hi - lo);
        f2 = f(x2);
      }
    }
    double t = 0.5 * (lo + hi), ft = f(t);
    for (double e : {ts[i], lo, hi})
      if (f(e) < ft) {
        t = e;
        ft = f(e);
      }
    // Newton on (C - q) . C' = 0, inside the bracket.
    double blo = ts[i == 0 ? 0 : i - 1], bhi = ts[i + 1 == ts.size() ? i : i + 1];
    for (int it = 0; it < 8; ++it) {
      JsPoint d[3];
      c.eval(t, d);
      JsPoint r{d[0].x - q.x, d[0].y - q.y, d[0].z - q.z};
      double g1 = r.x * d[1].x + r.y * d[1].y + r.z * d[1].z;
      double h = d[1].x * d[1].x + d[1].y * d[1].y + d[1].z * d[1].z + r.x * d[2].x + r.y * d[2].y + r.z * d[2].z;
      if (!(h > 0)) break;
      double tn = std::clamp(t - g1 / h, blo, bhi), fn = f(tn);
      if (!(fn < ft)) break;
      t = tn;
      ft = fn;
    }
    if (ft < best.d) best = Foot{t, ft};
  }
  best.d = std::sqrt(best.d);
  return best;
}

// ---- surfaces ------------------------------------------------------------------------
struct RefSrf {
  int pu = 0, pv = 0, nu = 0, nv = 0, rat = 0, st = 0;
  std::vector<double> U, V, P;
  explicit RefSrf(const JsNurbSurf* s) {
    pu = s->uk.degree;
    pv = s->vk.degree;
    nu = s->uk.nknots - pu - 1;
    nv = s->vk.nknots - pv - 1;
    rat = s->rational ? 1 : 0;
    st = s->stride;
    U.assign(s->uk.knots, s->uk.knots + s->uk.nknots);
    V.assign(s->vk.knots, s->vk.knots + s->vk.nknots);
    P.assign(s->cps, s->cps + (size_t)nu * nv * st);
  }
  double u0() const { return U[pu]; }
  double u1() const { return U[nu]; }
  double v0() const { return V[pv]; }
  double v1() const { return V[nv]; }
  JsPoint point(double u, double v) const {
    // Each row in u at u, then the column of those in v.
    std::vector<double> col((size_t)nv * st), row((size_t)nu * st);
    for (int j = 0; j < nv; ++j) {
      std::copy(P.begin() + (size_t)j * nu * st, P.begin() + (size_t)(j + 1) * nu * st, row.begin());
      DeBoor(U, row, pu, nu, st, u, &col[(size_t)j * st]);
    }
    double h[4];
    DeBoor(V, col, pv, nv, st, v, h);
    double w = rat ? h[3] : 1.0;
    return JsPoint{h[0] / w, h[1] / w, h[2] / w};
  }
};

struct FootUv {
  double u = 0, v = 0, d = 1e300;
};
// The nearest point of a surface to q: a grid over every span pair, then a
// compass search (steps halved down to 1e-13 of the domain, kept inside it)
// from the best local minima of the grid.
inline FootUv NearestOnSrf(const RefSrf& s, JsPoint q) {
  auto params = [](const std::vector<double>& K, int p, int n, int per) {
    std::vector<double> br{K[p]};
    for (int i = p + 1; i <= n; ++i)
      if (K[i] > br.back()) br.push_back(K[i]);
    std::vector<double> t;
    int spans = (int)br.size() - 1;
    per = std::max(4, std::min(per, 120 / std::max(1, spans)));
    for (int i = 0; i < spans; ++i)
      for (int k = (i == 0 ? 0 : 1); k <= per; ++k) t.push_back(br[i] + (br[i + 1] - br[i]) * k / per);
    return t;
  };
  std::vector<double> us = params(s.U, s.pu, s.nu, 8 + 3 * s.pu), vs = params(s.V, s.pv, s.nv, 8 + 3 * s.pv);
  size_t nu = us.size(), nv = vs.size();
  std::vector<double> D(nu * nv);
  for (size_t j = 0; j < nv; ++j)
    for (size_t i = 0; i < nu; ++i) D[j * nu + i] = D2(s.point(us[i], vs[j]), q);
  std::vector<std::pair<double, std::pair<size_t, size_t>>> cand;
  for (size_t j = 0; j < nv; ++j)
    for (size_t i = 0; i < nu; ++i) {
      bool lm = true;
      for (int dj = -1; dj <= 1 && lm; ++dj)
        for (int di = -1; di <= 1 && lm; ++di) {
          long jj = (long)j + dj, ii = (long)i + di;
          if ((di || dj) && jj >= 0 && ii >= 0 && jj < (long)nv && ii < (long)nu && D[jj * nu + ii] < D[j * nu + i])
            lm = false;
        }
      if (lm) cand.push_back({D[j * nu + i], {i, j}});
    }
  std::sort(cand.begin(), cand.end());
  if (cand.size() > 10) cand.resize(10);
  FootUv best;
  double du = s.u1() - s.u0(), dv = s.v1() - s.v0();
  for (auto& c : cand) {
    size_t i = c.second.first, j = c.second.second;
    double u = us[i], v = vs[j], f = c.first;
    double hu = (us[std::min(i + 1, nu - 1)] - us[i > 0 ? i - 1 : 0]) * 0.5 + 1e-300;
    double hv = (vs[std::min(j + 1, nv - 1)] - vs[j > 0 ? j - 1 : 0]) * 0.5 + 1e-300;
    while (hu > 1e-13 * du || hv > 1e-13 * dv) {
      bool moved = false;
      const double dirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
      for (auto& e : dirs) {
        double un = std::clamp(u + e[0] * hu, s.u0(), s.u1()), vn = std::clamp(v + e[1] * hv, s.v0(), s.v1());
        double fn = D2(s.point(un, vn), q);
        if (fn < f) {
          u = un;
          v = vn;
          f = fn;
          moved = true;
          break;
        }
      }
      if (!moved) {
        hu *= 0.5;
        hv *= 0.5;
      }
    }
    if (f < best.d) best = FootUv{u, v, f};
  }
  best.d = std::sqrt(best.d);
  return best;
}

// ---- random records -------------------------------------------------------------------
// A clamped knot vector of n control points and degree p over [a, b], with
// interior knots repeated (up to the degree) now and then.
inline std::vector<double> Knots(Rng& r, int p, int n, double a, double b) {
  std::vector<double> in;
  while ((int)in.size() < n - p - 1) {
    double u = a + (b - a) * r.uni(0.05, 0.95);
    int m = p >= 2 && r.chance(0.25) ? r.range(2, p) : 1;
    for (int k = 0; k < m && (int)in.size() < n - p - 1; ++k) in.push_back(u);
  }
  std::sort(in.begin(), in.end());
  std::vector<double> U(p + 1, a);
  U.insert(U.end(), in.begin(), in.end());
  U.insert(U.end(), p + 1, b);
  return U;
}

// A random valid curve of the shared generator: degree 1 to 7, 2D or 3D,
// rational or not, repeated and close knots, clamped, unclamped and periodic
// knot vectors, closed-looking ones. notRetracing: a closed-looking curve has
// four control points at least (with three it runs back over itself).
inline geomtest::OwnedCrv RandomCurve(Rng& r, bool notRetracing = false) {
  for (;;) {
    geomtest::OwnedCrv c = geomrand::RandomCurve(r, geomrand::RandomShape(r));
    if (!notRetracing || !c.c.kv.closed || c.c.ncp >= 4) return c;
  }
}

using geomtest::OwnedSrf;

// A random valid surface: degrees 1 to 5, a height field over a perturbed
// grid (so that it is a sheet), repeated interior knots (creases) now and
// then, rational now and then.
inline OwnedSrf RandomSurface(Rng& r) {
  int pu = r.range(1, 5), pv = r.range(1, 5);
  int nu = pu + 1 + r.range(0, 4), nv = pv + 1 + r.range(0, 4), rat = r.chance(0.3) ? 1 : 0;
  std::vector<double> U = Knots(r, pu, nu, 0, r.uni(0.5, 4)), V = Knots(r, pv, nv, 0, r.uni(0.5, 4));
  int st = 3 + rat;
  std::vector<double> P((size_t)nu * nv * st);
  double amp = r.uni(0.2, 3);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      double w = rat ? r.uni(0.4, 2.5) : 1.0;
      double* q = &P[((size_t)j * nu + i) * st];
      q[0] = (i * 4.0 / (nu - 1) + r.uni(-0.3, 0.3)) * w;
      q[1] = (j * 4.0 / (nv - 1) + r.uni(-0.3, 0.3)) * w;
      q[2] = r.uni(-amp, amp) * w;
      if (rat) q[3] = w;
    }
  return OwnedSrf(pu, U, pv, V, P, rat);
}

}  // namespace oracle
