// The B-spline algorithms on records and vectors: basis derivatives, knot
// insertion and removal, degree elevation, cutting, reversal, record makers.
#include "geom/NurbsCore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKern.h"

namespace nrb {

namespace {
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-14 * (std::fabs(a) + std::fabs(b) + 1.0); }

// Largest k with U[k] <= t and U[k] < U[k+1] (k < nk - 1): the span into
// which t is inserted.
int InsSpan(const std::vector<double>& U, double t) {
  int nk = static_cast<int>(U.size());
  int k = static_cast<int>(std::upper_bound(U.begin(), U.end(), t) - U.begin()) - 1;
  if (k < 0) k = 0;
  if (k >= nk - 1) {
    k = nk - 2;
    while (k > 0 && !(U[k] < U[k + 1])) --k;
  }
  return k;
}
}  // namespace

void BasisDers(int i, double t, int p, int nd, const double* U, double* ders) {
  double ndu[kMaxDeg + 1][kMaxDeg + 1];
  double a[2][kMaxDeg + 1];
  double left[kMaxDeg + 1], right[kMaxDeg + 1];
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = t - U[i + 1 - j];
    right[j] = U[i + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      double temp = ndu[j][r] != 0.0 ? ndu[r][j - 1] / ndu[j][r] : 0.0;
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  for (int j = 0; j <= p; ++j) ders[j] = ndu[j][p];
  for (int k = 1; k <= nd; ++k)
    for (int j = 0; j <= p; ++j) ders[k * (p + 1) + j] = 0.0;
  int nmax = std::min(nd, p);
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= nmax; ++k) {
      double d = 0.0;
      int rk = r - k, pk = p - k;
      if (r >= k) {
        a[s2][0] = ndu[pk + 1][rk] != 0.0 ? a[s1][0] / ndu[pk + 1][rk] : 0.0;
        d = a[s2][0] * ndu[rk][pk];
      }
      int j1 = rk >= -1 ? 1 : -rk;
      int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = ndu[pk + 1][rk + j] != 0.0 ? (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j] : 0.0;
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = ndu[pk + 1][r] != 0.0 ? -a[s1][k - 1] / ndu[pk + 1][r] : 0.0;
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k * (p + 1) + r] = d;
      std::swap(s1, s2);
    }
  }
  double f = p;
  for (int k = 1; k <= nmax; ++k) {
    for (int j = 0; j <= p; ++j) ders[k * (p + 1) + j] *= f;
    f *= (p - k);
  }
}

// Through the kernel's evaluator (fixed-degree forms and its span cache, the
// general recurrence above them).
void CrvDerivs(const JsNurbCurv* c, double t, int nd, int side, JsPoint* out) {
  geomk::Crv k;
  if (!geomk::view(c, k)) {
    // Not a record the checks pass: nothing to evaluate.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i <= nd; ++i) out[i] = JsPoint{nan, nan, nan};
    return;
  }
  JsPoint o[kMaxDer + 1]{};
  geomk::evalCrv(k, t, nd, o, side);
  for (int i = 0; i <= nd; ++i) out[i] = o[i];
}

JsPoint CrvAt(const JsNurbCurv* c, double t, int nd, JsPoint* d) {
  JsPoint o[kMaxDer + 1]{};
  CrvDerivs(c, std::clamp(t, c->kv.t0, c->kv.t1), nd, kSideAbove, o);
  if (d)
    for (int k = 1; k <= nd; ++k) d[k - 1] = o[k];
  return o[0];
}

void SrfDerivs(const JsNurbSurf* s, double u, double v, int nd, int sideU, int sideV, JsPoint out[3][3]) {
  for (int k = 0; k < 3; ++k)
    for (int l = 0; l < 3; ++l) out[k][l] = JsPoint{0, 0, 0};
  geomk::Srf k;
  if (!geomk::view(s, k)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i <= nd; ++i)
      for (int j = 0; i + j <= nd; ++j) out[i][j] = JsPoint{nan, nan, nan};
    return;
  }
  JsPoint o[6]{};
  geomk::evalSrf(k, u, v, nd, o, sideU, sideV);
  out[0][0] = o[0];
  if (nd >= 1) {
    out[1][0] = o[1];
    out[0][1] = o[2];
  }
  if (nd >= 2) {
    out[2][0] = o[3];
    out[1][1] = o[4];
    out[0][2] = o[5];
  }
}

Bs FromCrv(const JsNurbCurv* c) {
  Bs b;
  b.p = c->kv.degree;
  b.stride = c->stride;
  b.U.assign(c->kv.knots, c->kv.knots + c->kv.nknots);
  b.P.assign(c->cps, c->cps + static_cast<size_t>(c->ncp) * c->stride);
  return b;
}

bool InitCrv(JsNurbCurv* c, int nk, int n, int stride) {
  std::memset(static_cast<void*>(c), 0, sizeof(JsNurbCurv));
  c->app.kind = -1;
  const size_t total = static_cast<size_t>(nk) + static_cast<size_t>(n) * stride;
  double* blk = nullptr;
  if (JkMemAlloc(sizeof(double) * total, &blk) != 0 || !blk) return false;
  std::memset(blk, 0, sizeof(double) * total);
  c->kv.knots = blk;
  c->kv.nknots = nk;
  c->cps = blk + nk;
  c->ncp = n;
  c->stride = stride;
  return true;
}

JsNurbCurv* NewCrv(int nk, int n, int stride) {
  JsNurbCurv* c = nullptr;
  if (JkMemAlloc(sizeof(JsNurbCurv), &c) != 0 || !c) return nullptr;
  if (!InitCrv(c, nk, n, stride)) JkMemFree(&c);
  return c;
}

JsNurbSurf* NewSrf(int nku, int nkv, int n, int stride) {
  JsNurbSurf* s = nullptr;
  if (JkMemAlloc(sizeof(JsNurbSurf), &s) != 0 || !s) return nullptr;
  std::memset(static_cast<void*>(s), 0, sizeof(JsNurbSurf));
  double* blk = nullptr;
  const size_t total = static_cast<size_t>(nku) + nkv + static_cast<size_t>(n) * stride;
  if (JkMemAlloc(sizeof(double) * total, &blk) != 0 || !blk) {
    JkMemFree(&s);
    return nullptr;
  }
  std::memset(blk, 0, sizeof(double) * total);
  s->uk.knots = blk;
  s->uk.nknots = nku;
  s->vk.knots = blk + nku;
  s->vk.nknots = nkv;
  s->cps = blk + nku + nkv;
  s->ncp = n;
  s->stride = stride;
  s->app.kind = -1;
  s->planar = -1;
  return s;
}

void TakeCrv(JsNurbCurv* c, const JsNurbCurv& from) {
  const JsAppData app = c->app;
  JkCrvPurge(c);
  *c = from;
  c->app = app;
}

JsNurbCurv* ToCrv(const Bs& b, const JsNurbCurv* tmpl, double t0, double t1) {
  int n = b.n();
  JsNurbCurv* c = NewCrv(static_cast<int>(b.U.size()), n, b.stride);
  if (!c) return nullptr;
  if (tmpl) {
    c->kind = tmpl->kind;
    c->rational = tmpl->rational;
    c->kv.closed = tmpl->kv.closed;
    c->shape = tmpl->shape;
  }
  c->kv.degree = b.p;
  c->kv.t0 = t0;
  c->kv.t1 = t1;
  std::copy(b.U.begin(), b.U.end(), c->kv.knots);
  std::copy(b.P.begin(), b.P.end(), c->cps);
  CrvBox(c);
  return c;
}

int AssignCrv(JsNurbCurv* c, const Bs& b, double t0, double t1) {
  JsNurbCurv* n = ToCrv(b, c, t0, t1);
  if (!n) return 1;
  TakeCrv(c, *n);
  JkMemFree(&n);
  return 0;
}

int Mult(const Bs& b, double t) {
  int m = 0;
  for (double k : b.U)
    if (Near(k, t)) ++m;
  return m;
}

void InsertOnce(Bs& b, double t) {
  const int p = b.p, st = b.stride, n = b.n();
  int k = InsSpan(b.U, t);
  std::vector<double> Q(static_cast<size_t>(n + 1) * st);
  for (int i = 0; i <= n; ++i) {
    double* q = &Q[static_cast<size_t>(i) * st];
    if (i <= k - p) {
      std::copy_n(&b.P[static_cast<size_t>(i) * st], st, q);
    } else if (i >= k + 1) {
      std::copy_n(&b.P[static_cast<size_t>(i - 1) * st], st, q);
    } else {
      double den = b.U[i + p] - b.U[i];
      double a = den > 0.0 ? (t - b.U[i]) / den : 0.0;
      for (int m = 0; m < st; ++m)
        q[m] = a * b.P[static_cast<size_t>(i) * st + m] + (1.0 - a) * b.P[static_cast<size_t>(i - 1) * st + m];
    }
  }
  b.U.insert(b.U.begin() + k + 1, t);
  b.P.swap(Q);
}

void InsertTo(Bs& b, double t, int m) {
  // Snap to an existing knot within rounding so the multiplicity is exact.
  for (double k : b.U)
    if (Near(k, t)) {
      t = k;
      break;
    }
  for (int s = Mult(b, t); s < m; ++s) InsertOnce(b, t);
}

bool RemoveOnce(Bs& b, double t, double tol) {
  const int p = b.p, st = b.stride, n = b.n();
  int r = -1;
  for (int i = static_cast<int>(b.U.size()) - 1; i >= 0; --i)
    if (Near(b.U[i], t)) {
      r = i;
      break;
    }
  if (r < 0) return false;
  t = b.U[r];
  int s = Mult(b, t);
  int first = r - p, last = r - s;
  if (first < 1 || last >= n - 1 || r >= n) return false;  // only interior knots of the domain
  // Unknowns Q[first..last-1]; P_i = a_i Q_i + (1 - a_i) Q_{i-1} for i in first..last.
  int cnt = last - first;
  std::vector<double> Q(static_cast<size_t>(cnt + 2) * st);  // Q[first-1 .. last]
  auto q = [&](int i) { return &Q[static_cast<size_t>(i - first + 1) * st]; };
  auto P = [&](int i) { return &b.P[static_cast<size_t>(i) * st]; };
  std::copy_n(P(first - 1), st, q(first - 1));
  std::copy_n(P(last + 1), st, q(last));
  // Forward from the left for h unknowns, backward from the right for the rest.
  auto alpha = [&](int k) { return (t - b.U[k]) / (b.U[k + p + 1] - b.U[k]); };
  int h = (cnt + 1) / 2;
  for (int k = first; k < first + h; ++k) {
    double ak = alpha(k);
    for (int m = 0; m < st; ++m) q(k)[m] = (P(k)[m] - (1.0 - ak) * q(k - 1)[m]) / ak;
  }
  for (int k = last; k > first + h; --k) {
    double ak = alpha(k);
    for (int m = 0; m < st; ++m) q(k - 1)[m] = (P(k)[m] - ak * q(k)[m]) / (1.0 - ak);
  }
  // Check every equation.
  double dev = 0.0;
  for (int k = first; k <= last; ++k) {
    double a = (t - b.U[k]) / (b.U[k + p + 1] - b.U[k]);
    double d2 = 0.0;
    for (int m = 0; m < st; ++m) {
      double d = a * q(k)[m] + (1.0 - a) * q(k - 1)[m] - P(k)[m];
      d2 += d * d;
    }
    dev = std::max(dev, std::sqrt(d2));
  }
  if (!(dev <= tol)) return false;
  std::vector<double> NP(static_cast<size_t>(n - 1) * st);
  for (int k = 0; k < n - 1; ++k) {
    const double* src = k < first ? P(k) : (k <= last - 1 ? q(k) : P(k + 1));
    std::copy_n(src, st, &NP[static_cast<size_t>(k) * st]);
  }
  b.P.swap(NP);
  b.U.erase(b.U.begin() + r);
  return true;
}

Bs Sub(const Bs& b0, double a, double e) {
  Bs b = b0;
  const int p = b.p;
  InsertTo(b, a, p + 1);
  InsertTo(b, e, p + 1);
  int nk = static_cast<int>(b.U.size());
  int ia = -1, je = -1;
  for (int i = 0; i < nk; ++i)
    if (Near(b.U[i], a)) ia = i;  // last index at a
  for (int i = nk - 1; i >= 0; --i)
    if (Near(b.U[i], e)) je = i;  // first index at e
  je += p;                        // last of the p + 1 copies
  Bs out;
  out.p = p;
  out.stride = b.stride;
  int c0 = ia - p, c1 = je - p - 1;  // control points c0..c1
  out.U.assign(b.U.begin() + (ia - p), b.U.begin() + je + 1);
  out.P.assign(b.P.begin() + static_cast<size_t>(c0) * b.stride, b.P.begin() + static_cast<size_t>(c1 + 1) * b.stride);
  // Exact end knots.
  for (int i = 0; i <= p; ++i) {
    out.U[i] = a;
    out.U[out.U.size() - 1 - i] = e;
  }
  return out;
}

void ReverseArrays(double* U, int nk, double* P, int n, int stride, double t0, double t1) {
  std::reverse(U, U + nk);
  for (int i = 0; i < nk; ++i) U[i] = t0 + t1 - U[i];
  for (int i = 0; i < n / 2; ++i)
    std::swap_ranges(P + static_cast<size_t>(i) * stride, P + static_cast<size_t>(i + 1) * stride,
                     P + static_cast<size_t>(n - 1 - i) * stride);
}

void Reverse(Bs& b, double t0, double t1) {
  ReverseArrays(b.U.data(), static_cast<int>(b.U.size()), b.P.data(), b.n(), b.stride, t0, t1);
}

void Elevate(Bs& b, int r) {
  if (r <= 0) return;
  const int p = b.p, st = b.stride;
  Bs c = Sub(b, b.U[p], b.U[b.n()]);
  // Distinct interior knots with their multiplicities.
  std::vector<std::pair<double, int>> inner;
  for (size_t i = p + 1; i + p + 1 < c.U.size(); ++i) {
    if (!inner.empty() && c.U[i] == inner.back().first) {
      ++inner.back().second;
    } else {
      inner.push_back({c.U[i], 1});
    }
  }
  for (auto& kn : inner) InsertTo(c, kn.first, p);
  int nseg = static_cast<int>(inner.size()) + 1;
  const int q = p + r;
  Bs out;
  out.p = q;
  out.stride = st;
  double a = c.U[p], e = c.U[c.U.size() - 1 - p];
  for (int i = 0; i <= q; ++i) out.U.push_back(a);
  for (auto& kn : inner)
    for (int i = 0; i < q; ++i) out.U.push_back(kn.first);
  for (int i = 0; i <= q; ++i) out.U.push_back(e);
  std::vector<double> seg(static_cast<size_t>(q + 1) * st), nxt(static_cast<size_t>(q + 1) * st);
  for (int sIdx = 0; sIdx < nseg; ++sIdx) {
    int deg = p;
    std::copy_n(&c.P[static_cast<size_t>(sIdx * p) * st], static_cast<size_t>(p + 1) * st, seg.begin());
    for (int k = 0; k < r; ++k) {
      for (int i = 0; i <= deg + 1; ++i) {
        double al = static_cast<double>(i) / (deg + 1);
        for (int m = 0; m < st; ++m) {
          double lo = i > 0 ? seg[static_cast<size_t>(i - 1) * st + m] : 0.0;
          double hi = i <= deg ? seg[static_cast<size_t>(i) * st + m] : 0.0;
          nxt[static_cast<size_t>(i) * st + m] = al * lo + (1.0 - al) * hi;
        }
      }
      ++deg;
      std::copy_n(nxt.begin(), static_cast<size_t>(deg + 1) * st, seg.begin());
    }
    int from = sIdx == 0 ? 0 : 1;
    for (int i = from; i <= q; ++i)
      out.P.insert(out.P.end(), seg.begin() + static_cast<size_t>(i) * st, seg.begin() + static_cast<size_t>(i + 1) * st);
  }
  // Restore the continuity: each interior knot of multiplicity m goes back to m + r.
  double scale = 0.0;
  for (double v : out.P) scale = std::max(scale, std::fabs(v));
  double tol = 1e-11 * (scale + 1.0);
  for (auto& kn : inner)
    for (int k = 0; k < p - kn.second; ++k)
      if (!RemoveOnce(out, kn.first, tol)) break;
  b = out;
}

void CpsBox(const double* cps, int n, int stride, int rational, double* box) {
  int dim = std::clamp(stride - (rational ? 1 : 0), 1, 3);
  for (int k = 0; k < dim; ++k) {
    box[2 * k] = 1e20;
    box[2 * k + 1] = -1e20;
  }
  for (int i = 0; i < n; ++i) {
    const double* q = cps + static_cast<size_t>(i) * stride;
    double w = rational ? q[stride - 1] : 1.0;
    for (int k = 0; k < dim; ++k) {
      double v = q[k] / w;
      box[2 * k] = std::min(box[2 * k], v);
      box[2 * k + 1] = std::max(box[2 * k + 1], v);
    }
  }
  if (dim == 2) {
    box[4] = 0.0;
    box[5] = 0.0;
  }
}

void CrvBox(JsNurbCurv* c) { CpsBox(c->cps, c->ncp, c->stride, c->rational, c->box); }
void SrfBox(JsNurbSurf* s) { CpsBox(s->cps, s->ncp, s->stride, s->rational, s->box); }

Bs Lift(const JsNurbCurv* c, int dim, int rat) {
  Bs b = Sub(FromCrv(c), c->kv.t0, c->kv.t1);
  int cdim = c->stride - (c->rational ? 1 : 0);
  int st = dim + (rat ? 1 : 0);
  if (st == b.stride && cdim == dim) return b;
  int n = b.n();
  std::vector<double> P(static_cast<size_t>(n) * st, 0.0);
  for (int i = 0; i < n; ++i) {
    const double* q = &b.P[static_cast<size_t>(i) * b.stride];
    double w = c->rational ? q[b.stride - 1] : 1.0;
    double* o = &P[static_cast<size_t>(i) * st];
    for (int k = 0; k < std::min(dim, cdim); ++k) o[k] = rat ? q[k] : q[k] / w;
    if (rat) o[st - 1] = w;
  }
  b.P.swap(P);
  b.stride = st;
  return b;
}

void Reparam(Bs& b, double a, double e) {
  double a0 = b.U[b.p], e0 = b.U[b.n()];
  double s = (e - a) / (e0 - a0);
  for (double& k : b.U) k = a + (k - a0) * s;
  for (int i = 0; i <= b.p; ++i) {
    b.U[i] = a;
    b.U[b.U.size() - 1 - i] = e;
  }
}

void MergeKnots(Bs& a, Bs& b) {
  auto addFrom = [](Bs& to, const Bs& from) {
    size_t i = 0;
    while (i < from.U.size()) {
      double k = from.U[i];
      size_t j = i;
      while (j < from.U.size() && from.U[j] == k) ++j;
      int m = static_cast<int>(j - i);
      if (k > to.U[to.p] && k < to.U[to.n()]) InsertTo(to, k, m);
      i = j;
    }
  };
  addFrom(a, b);
  addFrom(b, a);
}

void MakeCompatible(Bs& a, Bs& b) {
  if (a.p < b.p) Elevate(a, b.p - a.p);
  if (b.p < a.p) Elevate(b, a.p - b.p);
  Reparam(a, 0.0, 1.0);
  Reparam(b, 0.0, 1.0);
  MergeKnots(a, b);
}

}  // namespace nrb
