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
#include "geom/GeomKernBasis.h"

namespace nrb {

namespace {
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-14 * (std::fabs(a) + std::fabs(b) + 1.0); }

// The span of the domain U[p] .. U[n] into which t (inside the domain) is
// inserted: the largest k with U[k] <= t and U[k] < U[k+1], kept within p ..
// n - 1 so that the end of the domain of an unclamped knot vector (whose
// knot there is single) is inserted from its last span, whose control points
// exist.
int InsSpan(const std::vector<double>& U, int p, double t) {
  const int n = static_cast<int>(U.size()) - p - 1;
  int k = static_cast<int>(std::upper_bound(U.begin(), U.end(), t) - U.begin()) - 1;
  if (k >= n) {
    k = n - 1;
    while (k > p && !(U[k] < U[k + 1])) --k;
  }
  return std::max(k, p);
}
}  // namespace

void BasisDers(int i, double t, int p, int nd, const double* U, double* ders) {
  geomk::dersBasis(p, i, t, U, nd, ders);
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
  int k = InsSpan(b.U, p, t);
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

namespace {
// The blossom of b at the p values S (sorted), which must be p consecutive
// knots of some refinement of b.U: the control point that knot insertion
// gives there (P_j = f(U[j+1], ..., U[j+p])). Computed by inserting the
// missing knots into the few spans around S, so every step is a convex
// combination of control points, however unequal the spans are.
void BlossomAt(const Bs& b, const double* S, double* out) {
  const int p = b.p, st = b.stride, nk = static_cast<int>(b.U.size());
  const int ia = static_cast<int>(std::lower_bound(b.U.begin(), b.U.end(), S[0]) - b.U.begin());
  const int ib = static_cast<int>(std::upper_bound(b.U.begin(), b.U.end(), S[p - 1]) - b.U.begin());
  const int lo = std::max(0, ia - p - 1), hi = std::min(nk - 1, ib + p);
  Bs L;
  L.p = p;
  L.stride = st;
  L.U.assign(b.U.begin() + lo, b.U.begin() + hi + 1);
  L.P.assign(b.P.begin() + static_cast<size_t>(lo) * st, b.P.begin() + static_cast<size_t>(hi - p) * st);
  for (int k = 0; k < p;) {
    int m = 1;
    while (k + m < p && S[k + m] == S[k]) ++m;
    const int have = static_cast<int>(std::count(L.U.begin(), L.U.end(), S[k]));
    for (int j = have; j < m; ++j) InsertOnce(L, S[k]);
    k += m;
  }
  // The window starts at the last copies of S[0] that S holds (at the
  // domain's end, whose knot has one copy more than any window holds, one
  // earlier).
  int m0 = 1;
  while (m0 < p && S[m0] == S[0]) ++m0;
  const int last0 = static_cast<int>(std::upper_bound(L.U.begin(), L.U.end(), S[0]) - L.U.begin()) - 1;
  const int j = std::min(last0 - m0, L.n() - 1);
  std::copy_n(&L.P[static_cast<size_t>(j) * st], st, out);
}

// Degree elevation by one of a clamped curve whose interior multiplicities
// are at most p: every distinct knot gains one copy, and each new control
// point is the elevated curve's blossom at its knots, the mean of the old
// blossom over the p of those p + 1 knots.
Bs ElevateOnce(const Bs& b) {
  const int p = b.p, q = p + 1, st = b.stride;
  Bs out;
  out.p = q;
  out.stride = st;
  for (size_t i = 0; i < b.U.size(); ++i) {
    out.U.push_back(b.U[i]);
    if (i + 1 == b.U.size() || b.U[i + 1] != b.U[i]) out.U.push_back(b.U[i]);
  }
  const int n = static_cast<int>(out.U.size()) - q - 1;
  out.P.assign(static_cast<size_t>(n) * st, 0.0);
  std::vector<double> S(p), f(st);
  for (int i = 0; i < n; ++i) {
    const double* W = &out.U[i + 1];  // q knots
    double* Q = &out.P[static_cast<size_t>(i) * st];
    for (int k = 0; k < q;) {
      int m = 1;  // leave out one of the m equal knots: m of the q terms are alike
      while (k + m < q && W[k + m] == W[k]) ++m;
      std::copy(W, W + k, S.begin());
      std::copy(W + k + 1, W + q, S.begin() + k);
      BlossomAt(b, S.data(), f.data());
      for (int c = 0; c < st; ++c) Q[c] += (static_cast<double>(m) / q) * f[c];
      k += m;
    }
  }
  return out;
}
}  // namespace

void Elevate(Bs& b, int r) {
  if (r <= 0) return;
  const int p = b.p;
  const Bs c = Sub(b, b.U[p], b.U[b.n()]);
  // A knot of multiplicity above p inside is a break: each piece between
  // breaks is raised alone and the pieces meet again at a break of the new
  // degree.
  Bs out;
  size_t from = 0;  // first knot (and control point) of the current piece
  const size_t nk = c.U.size();
  for (size_t i = p + 1; i + p + 1 <= nk; ++i) {
    size_t j = i;
    while (j + 1 < nk && c.U[j + 1] == c.U[i]) ++j;
    const bool end = j + 1 == nk;
    if (end || static_cast<int>(j - i + 1) > p) {
      Bs e;
      e.p = p;
      e.stride = c.stride;
      const size_t last = end ? nk - 1 : i + p;  // the piece's last knot
      e.U.assign(c.U.begin() + from, c.U.begin() + last + 1);
      e.P.assign(c.P.begin() + from * c.stride, c.P.begin() + (last - p) * c.stride);
      for (int k = 0; k < r; ++k) e = ElevateOnce(e);
      if (out.U.empty()) {
        out = e;
      } else {
        out.U.insert(out.U.end(), e.U.begin() + e.p + 1, e.U.end());
        out.P.insert(out.P.end(), e.P.begin(), e.P.end());
      }
      if (end) break;
      from = j - p;  // the last p + 1 copies start the next piece
    }
    i = j;
  }
  b = out;
}

Bs Append(const Bs& a, Bs b, bool rational) {
  const int st = a.stride, p = a.p;
  const double end = a.U[a.n()];
  Reparam(b, end, end + (b.U[b.n()] - b.U[b.p]));
  if (rational) {
    // Scale b's weights so that the shared point has one weight.
    const double s = a.P[static_cast<size_t>(a.n() - 1) * st + st - 1] / b.P[st - 1];
    for (double& v : b.P) v *= s;
  }
  Bs j;
  j.p = p;
  j.stride = st;
  j.U.assign(a.U.begin(), a.U.end() - 1);
  j.U.insert(j.U.end(), b.U.begin() + p + 1, b.U.end());
  j.P = a.P;
  double* last = &j.P[static_cast<size_t>(a.n() - 1) * st];
  for (int k = 0; k < st; ++k) last[k] = 0.5 * (last[k] + b.P[k]);
  j.P.insert(j.P.end(), b.P.begin() + st, b.P.end());
  // Knot removal where the joint is smoother than C0 keeps the record small.
  double scale = 0.0;
  for (double v : j.P) scale = std::max(scale, std::fabs(v));
  for (int k = 0; k < p - 1; ++k)
    if (!RemoveOnce(j, end, 1e-12 * (scale + 1.0))) break;
  return j;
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
