// The one evaluator of the layer: fixed-degree forms with a per-thread span
// cache, the checked paths of the exported evaluation, and the general
// recurrence above the fixed degrees.
#include "geom/GeomKern.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "geom/GeomKernBasis.h"
#include "geom/NurbsCore.h"

namespace geomk {
// Point and first partials in spans iu, iv for fixed degrees P, Q.
// ru, rv: the spans' reciprocals from span tables (spanRecips), or null.
template <int P, int Q, class Out>
static inline bool srfD1At(const Srf& s, int iu, int iv, double u, double v, int nd, Out* out,
                           const double* ru = nullptr, const double* rv = nullptr) {
  if (s.rat)
    srfD1Sums<P, Q, true>(s, iu, iv, u, v, nd, out, ru, rv);
  else
    srfD1Sums<P, Q, false>(s, iu, iv, u, v, nd, out, ru, rv);
  return true;
}

// Degree dispatch of srfD1At: false for a degree above kFixedDeg.
template <class Out>
static inline bool srfD1Any(const Srf& s, int iu, int iv, double u, double v, int nd, Out* out) {
  return byDegree(s.u.deg, false, [&](auto P) {
    return byDegree(s.v.deg, false, [&](auto Q) { return srfD1At<P(), Q()>(s, iu, iv, u, v, nd, out); });
  });
}

static inline bool srfD1Fast(const Srf& s, double u, double v, int nd, JsPoint* out, int sideU, int sideV) {
  if (s.u.deg < 1 || s.u.deg > kFixedDeg || s.v.deg < 1 || s.v.deg > kFixedDeg) return false;
  return srfD1Any(s, span(s.u, u, sideU), span(s.v, v, sideV), u, v, nd, out);
}

// A per-thread cache of the polynomial form of the span last evaluated
// (Taylor coefficients about the span's middle, homogeneous). Newton loops and
// samples stay in one span for many calls; the cache turns those into a
// Horner step. A hit requires the same arrays and the same knot and control
// values (compared, so an edited record never reads a stale form).
namespace {
using SpanCache = SpanForm;
thread_local SpanCache tCache[2] __attribute__((tls_model("initial-exec")));
thread_local int tCacheNext __attribute__((tls_model("initial-exec"))) = 0;

inline std::uint64_t bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

template <int N>
inline std::uint64_t diffBits(const double* a, const double* b) {
  std::uint64_t d = 0;
  for (int j = 0; j < N; ++j) d |= bits(a[j]) ^ bits(b[j]);
  return d;
}

// Fixed degree (and, for the usual strides, a fixed count of values) so that
// the comparison unrolls.
// t in the span of the form: inside it, or on its start from above or its end
// from below, where the span is the one the side picks.
inline bool inForm(const SpanCache& k, double t, int side) {
  return (t > k.a || (t == k.a && side != nrb::kSideBelow)) && (t < k.b || (t == k.b && side == nrb::kSideBelow));
}

template <int P>
inline bool cacheHitT(const SpanCache& k, const Crv& c, double t, int side) {
  if (k.U != c.U || k.P != c.P || k.deg != P || k.stride != c.stride || k.rat != c.rat || !inForm(k, t, side))
    return false;
  // Bitwise equality (a NaN edited in compares unequal, a -0 for +0 too);
  // the differences are ORed so that the loops do not branch per value.
  std::uint64_t diff = diffBits<2 * P>(k.knots, c.U + k.i - P + 1);
  const double* Q = c.P + (size_t)(k.i - P) * c.stride;
  switch (c.stride) {
    case 2: diff |= diffBits<(P + 1) * 2>(k.cps, Q); break;
    case 3: diff |= diffBits<(P + 1) * 3>(k.cps, Q); break;
    default: diff |= diffBits<(P + 1) * 4>(k.cps, Q); break;
  }
  return diff == 0;
}

inline bool cacheHit(const SpanCache& k, const Crv& c, double t, int side) {
  return byDegree(c.deg, false, [&](auto P) { return cacheHitT<P()>(k, c, t, side); });
}

// Fills the form of span i; false (the entry left unused) when a coefficient
// is not finite: the Taylor coefficients of a span short against its control
// points can overflow where the point itself does not, and then the basis of
// the span answers instead.
template <int P>
bool cacheFill(SpanCache& k, const Crv& c, int i) {
  k.U = c.U;
  k.P = c.P;
  k.deg = P;
  k.stride = c.stride;
  k.dim = c.dim;
  k.rat = c.rat;
  k.i = i;
  k.a = c.U[i];
  k.b = c.U[i + 1];
  k.m = 0.5 * (k.a + k.b);
  std::memcpy(k.knots, c.U + i - P + 1, sizeof(double) * 2 * P);
  std::memcpy(k.cps, c.P + (size_t)(i - P) * c.stride, sizeof(double) * (size_t)(P + 1) * c.stride);
  double A[4][4];
  double D[P + 1][4];
  // Derivatives 0..P at the middle (crvSumsT gives up to 3 at a time).
  crvSumsT<P>(c, i, k.m, std::min(P, 3), A);
  for (int d = 0; d <= std::min(P, 3); ++d)
    for (int q = 0; q < 4; ++q) D[d][q] = A[d][q];
  if (P > 3) {
    // Higher derivatives by difference points once more (degree P - 3 and up).
    double H[P + 1][4];
    const double* base = c.P + (size_t)(i - P) * c.stride;
    for (int r = 0; r <= P; ++r) {
      const double* q = base + (size_t)r * c.stride;
      H[r][0] = q[0];
      H[r][1] = q[1];
      H[r][2] = c.dim == 3 ? q[2] : 0.0;
      H[r][3] = c.rat ? q[c.dim] : 1.0;
    }
    double tri[P + 1][P + 1];
    basisTri<P>(i, k.m, c.U, tri);
    for (int kk = 0; kk <= P; ++kk) {
      int dd = P - kk;
      if (kk > 3)
        for (int q = 0; q < 4; ++q) {
          double acc = 0;
          for (int r = 0; r <= dd; ++r) acc += tri[r][dd] * H[r][q];
          D[kk][q] = c.rat || q < 3 ? acc : 0.0;
        }
      if (kk < P)
        for (int r = 0; r < dd; ++r) {
          double den = c.U[i + r + 1] - c.U[i - P + r + kk + 1];
          double f = den != 0.0 ? dd / den : 0.0;
          for (int q = 0; q < 4; ++q) H[r][q] = f * (H[r + 1][q] - H[r][q]);
        }
    }
  }
  double fact = 1;
  for (int d = 0; d <= P; ++d) {
    if (d > 0) fact *= d;
    for (int q = 0; q < 4; ++q) k.coef[d][q] = D[d][q] / fact;
  }
  for (int d = 0; d <= 3; ++d)
    for (int j = 0; j <= P; ++j)
      for (int q = 0; q < 4; ++q) {
        double f = 1;
        for (int r = 0; r < d; ++r) f *= (j + d - r);
        k.dcoef[d][j][q] = j + d <= P ? f * k.coef[j + d][q] : 0.0;
      }
  double sum = 0.0;  // a NaN or an infinity among them makes the sum one
  for (int d = 0; d <= P; ++d)
    for (int q = 0; q < 4; ++q) sum += k.coef[d][q] * 0.0;
  if (sum == 0.0) return true;
  k.U = nullptr;
  return false;
}

// Homogeneous derivatives 0..nd at t from the cached polynomial.
template <int P>
inline void cacheEvalT(const SpanCache& k, double t, int nd, double A[4][4]) {
  const double s = t - k.m;
  for (int d = 0; d <= nd; ++d) {
    const double(*c)[4] = k.dcoef[d];
    double a0 = 0, a1 = 0, a2 = 0, a3 = 0;
    for (int j = P - d; j >= 0; --j) {
      a0 = a0 * s + c[j][0];
      a1 = a1 * s + c[j][1];
      a2 = a2 * s + c[j][2];
      a3 = a3 * s + c[j][3];
    }
    A[d][0] = a0;
    A[d][1] = a1;
    A[d][2] = a2;
    // A polynomial form has no weights: w is 1 with zero derivatives.
    A[d][3] = k.rat ? a3 : (d == 0 ? 1.0 : 0.0);
  }
}

inline void cacheEval(const SpanCache& k, double t, int nd, double A[4][4]) {
  byDegree(k.deg, false, [&](auto P) { return cacheEvalT<P()>(k, t, nd, A), true; });
}

inline bool cacheFillAny(SpanCache& k, const Crv& c, int i) {
  return byDegree(c.deg, false, [&](auto P) { return cacheFill<P()>(k, c, i); });
}
// crvSumsT for the degree of c: false (nothing written) above kFixedDeg.
inline bool crvSumsAny(const Crv& c, int i, double t, int du, double A[4][4]) {
  return byDegree(c.deg, false, [&](auto P) { return crvSumsT<P()>(c, i, t, du, A), true; });
}

// Homogeneous sums by the general recurrence, for any degree up to
// nrb::kMaxDeg (w is 0 when the curve is not rational: the quotient rule does
// not read it then).
void crvSumsGeneral(const Crv& c, int i, double t, int du, double A[4][4]) {
  const int p = c.deg;
  double N[(nrb::kMaxDer + 1) * (nrb::kMaxDeg + 1)];
  nrb::BasisDers(i, t, p, du, c.U, N);
  const int st = c.stride, dim = c.dim;
  for (int k = 0; k <= du; ++k) {
    double ax = 0, ay = 0, az = 0, aw = 0;
    for (int j = 0; j <= p; ++j) {
      const double* q = c.P + (size_t)(i - p + j) * st;
      double b = N[k * (p + 1) + j];
      ax += b * q[0];
      ay += b * q[1];
      if (dim == 3) az += b * q[2];
      if (c.rat) aw += b * q[dim];
    }
    A[k][0] = ax;
    A[k][1] = ay;
    A[k][2] = az;
    A[k][3] = aw;
  }
}

// Points and derivatives from the homogeneous sums A[0..du] (rows above du
// are zero). Polynomial: the sums themselves; rational: the quotient rule
// C^(k) = (A^(k) - sum_{j=1..k} binom(k,j) w^(j) C^(k-j)) / w.
GEOMK_HOT void crvFromSums(const double A[4][4], int du, int nd, int rat, JsPoint* out) {
  for (int k = 0; k <= nd; ++k) {
    JsPoint v = k <= du ? JsPoint{A[k][0], A[k][1], A[k][2]} : JsPoint{};
    if (rat) {
      static const double bin[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
      // (The weight's derivatives above du are zero.)
      for (int j = 1; j <= std::min(k, du); ++j) v = v - (bin[k][j] * A[j][3]) * out[k - j];
      v = (1.0 / A[0][3]) * v;
    }
    out[k] = v;
  }
}
}  // namespace

void evalCrv(const Crv& c, double t, int nd, JsPoint* out, int side) {
  const int p = c.deg;
  // At the ends of the domain there is one span whatever the side.
  if (t <= c.k0) side = nrb::kSideAbove;
  if (t >= c.k1) side = nrb::kSideBelow;
  int du = std::min(nd, p);
  double A[4][4] = {};  // homogeneous derivatives (x, y, z, w)
  if (p <= kFixedDeg) {
    // In a span (on a knot, the one the side picks): the cache.
    SpanCache* hit = nullptr;
    if (cacheHit(tCache[0], c, t, side))
      hit = &tCache[0];
    else if (cacheHit(tCache[1], c, t, side))
      hit = &tCache[1];
    if (!hit) {
      int i = span(c, t, side);
      if (t >= c.U[i] && t <= c.U[i + 1]) {
        hit = &tCache[tCacheNext];
        tCacheNext ^= 1;
        if (!cacheFillAny(*hit, c, i)) hit = nullptr;
      }
    }
    if (hit) {
      cacheEval(*hit, t, du, A);
      goto quotient;
    }
  }
  {
    const int i = span(c, t, side);
    if (!crvSumsAny(c, i, t, du, A)) crvSumsGeneral(c, i, t, du, A);
  }
quotient:
  crvFromSums(A, du, nd, c.rat, out);
}

// windowSound for a curve's span, and the span's weights finite and positive.
template <int P>
GEOMK_HOT static bool spanSound(const Crv& c, int i, double t) {
  bool ok = windowSound<P>(c.U, i, t);
  if (c.rat)
    for (int r = 0; r <= P; ++r) ok &= weightSound(c.P[(size_t)(i - P + r) * c.stride + c.dim]);
  return ok;
}

// The same for any degree.
static bool spanSoundAny(const Crv& c, int i, double t) {
  const int p = c.deg;
  const double* U = c.U;
  bool ok = U[i] < U[i + 1] && U[i] <= t && t <= U[i + 1];
  for (int j = i - p; j <= i + p; ++j) ok &= U[j] <= U[j + 1];
  if (c.rat)
    for (int r = 0; r <= p; ++r) ok &= weightSound(c.P[(size_t)(i - p + r) * c.stride + c.dim]);
  return ok;
}

template <int P>
static bool evalCrvCheckedT(const Crv& c, double t, int nd, JsPoint* out, int side, int& hint, double scale) {
  const int i = hint = spanNear(c, t, side, hint, scale);
  if (!spanSound<P>(c, i, t)) return false;
  const int du = std::min(nd, P);
  // Rows 0..du are written; the weights' column is zeroed first only so that
  // the compiler can see the quotient rule reads nothing unset.
  double A[4][4];
  A[1][3] = A[2][3] = A[3][3] = 0.0;
  crvSumsT<P>(c, i, t, du, A);
  crvFromSums(A, du, nd, c.rat, out);
  return true;
}

bool evalCrvChecked(const Crv& c, double t, int nd, JsPoint* out, int side, int& hint, double scale) {
  if (nd < 0 || nd > 3) return false;
  if (c.deg <= kFixedDeg)
    return byDegree(c.deg, false, [&](auto P) { return evalCrvCheckedT<P()>(c, t, nd, out, side, hint, scale); });
  const int i = hint = spanNear(c, t, side, hint, scale);
  if (!spanSoundAny(c, i, t)) return false;
  const int du = std::min(nd, c.deg);
  double A[4][4];
  crvSumsGeneral(c, i, t, du, A);
  crvFromSums(A, du, nd, c.rat, out);
  return true;
}

// One curve kernel: degree P, dimension D, rational R, ND derivatives.
// Scalar: the vectorizer packs the basis into pairs through the stack, and
// the loads that cross two scalar stores wait for both.
template <int P, int D, bool R, int ND>
GEOM_NO_TREE_VECTORIZE static bool crvKern(const Crv& c, double t, int side, int& hint, double scale, double* tab,
                                           JsPoint* pnt, JsPoint* der) {
  const int i = spanNear(c, t, side, hint, scale);
  // The span table above degree 5 costs more in its compares (2P knots) and
  // loads than the divisions it saves (measured): those degrees divide.
  const double* recips;
  if (!spanTake<P>(P <= 5 ? tab : nullptr, c.U, i, t, recips)) return false;
  hint = i;
  double B[ND + 1][P + 1];
  basisUpTo<P, ND>(c.U, i, t, B, recips);
  // The stride of a view is its dimension and the weight.
  constexpr int M = D + (R ? 1 : 0);
  const double* base = c.P + (size_t)(i - P) * M;
  double A[ND + 1][M] = {};
  bool ok = true;
  for (int r = 0; r <= P; ++r) {
    const double* q = base + r * M;
    if constexpr (R) ok &= weightSound(q[D]);
    for (int k = 0; k <= ND; ++k)
      for (int m = 0; m < M; ++m) A[k][m] += B[k][r] * q[m];
  }
  if (!ok) return false;
  double C[ND + 1][D];
  if constexpr (R) {
    // The quotient rule: C' = (A' - w' C) / w, C'' = (A'' - 2 w' C' - w'' C) / w.
    const double iw = 1.0 / A[0][D];
    for (int m = 0; m < D; ++m) C[0][m] = A[0][m] * iw;
    if constexpr (ND >= 1)
      for (int m = 0; m < D; ++m) C[1][m] = (A[1][m] - A[1][D] * C[0][m]) * iw;
    if constexpr (ND >= 2)
      for (int m = 0; m < D; ++m) C[2][m] = (A[2][m] - 2.0 * A[1][D] * C[1][m] - A[2][D] * C[0][m]) * iw;
  } else {
    for (int k = 0; k <= ND; ++k)
      for (int m = 0; m < D; ++m) C[k][m] = A[k][m];
  }
  // Finite, checked on the values still in registers: comparisons that do
  // not wait for each other (a NaN fails its comparison too).
  bool fin = true;
  for (int k = 0; k <= ND; ++k)
    for (int m = 0; m < D; ++m) fin &= finiteBit(C[k][m]);
  if (!fin) return false;
  *pnt = JsPoint{C[0][0], C[0][1], D == 3 ? C[0][D - 1] : 0.0};
  for (int k = 1; k <= ND; ++k) der[k - 1] = JsPoint{C[k][0], C[k][1], D == 3 ? C[k][D - 1] : 0.0};
  return true;
}

// Above the fixed degrees: evalCrvChecked.
template <int ND>
static bool crvKernGeneral(const Crv& c, double t, int side, int& hint, double scale, double* /*tab: none here*/,
                           JsPoint* pnt, JsPoint* der) {
  JsPoint o[ND + 1];
  if (!evalCrvChecked(c, t, ND, o, side, hint, scale)) return false;
  for (int k = 0; k <= ND; ++k)
    if (!finite(o[k])) return false;
  *pnt = o[0];
  for (int k = 1; k <= ND; ++k) der[k - 1] = o[k];
  return true;
}

CrvKernel crvKernel(const Crv& c, int nd) {
  if (nd < 0 || nd > 2) return nullptr;
  const CrvKernel fixed = byDegree(c.deg, CrvKernel{nullptr}, [&](auto P) -> CrvKernel {
    auto pick = [&](auto D, auto R) -> CrvKernel {
      if (nd == 0) return &crvKern<P(), D(), R(), 0>;
      if (nd == 1) return &crvKern<P(), D(), R(), 1>;
      return &crvKern<P(), D(), R(), 2>;
    };
    using D2 = std::integral_constant<int, 2>;
    using D3 = std::integral_constant<int, 3>;
    if (c.dim == 3) return c.rat ? pick(D3{}, std::true_type{}) : pick(D3{}, std::false_type{});
    return c.rat ? pick(D2{}, std::true_type{}) : pick(D2{}, std::false_type{});
  });
  if (fixed) return fixed;
  if (nd == 0) return &crvKernGeneral<0>;
  if (nd == 1) return &crvKernGeneral<1>;
  return &crvKernGeneral<2>;
}

bool evalCrvAt(const Crv& c, int i, double t, int nd, JsPoint* out) {
  const int p = c.deg;
  const int du = std::min(nd, p);
  double A[4][4] = {};
  if (!crvSumsAny(c, i, t, du, A)) return false;
  crvFromSums(A, du, nd, c.rat, out);
  return true;
}

// pointsSrfIn for fixed degrees: the bases of a chunk of columns once, then
// each row's basis and the sums (in the order srfD1Sums adds them, so that a
// point is the one pointSrfIn gives).
template <int P, int Q>
static void pointsSrfInT(const Srf& s, int iu, int iv, const double* us, int nu, const double* vs, int nv,
                         JsPoint* out) {
  constexpr int kChunk = 32;
  const size_t row = (size_t)s.u.ncp * s.stride;
  const double* base = s.P + (size_t)(iv - Q) * row + (size_t)(iu - P) * s.stride;
  double Nu[kChunk][1][P + 1];
  for (int i0 = 0; i0 < nu; i0 += kChunk) {
    const int n = std::min(kChunk, nu - i0);
    for (int i = 0; i < n; ++i) {
      double t[P + 1][P + 1];
      basisTri<P>(iu, us[i0 + i], s.u.U, t);
      for (int a = 0; a <= P; ++a) Nu[i][0][a] = t[a][P];
    }
    for (int j = 0; j < nv; ++j) {
      double t[Q + 1][Q + 1], Nv[1][Q + 1];
      basisTri<Q>(iv, vs[j], s.v.U, t);
      for (int b = 0; b <= Q; ++b) Nv[0][b] = t[b][Q];
      JsPoint* o = out + (size_t)j * nu + i0;
      for (int i = 0; i < n; ++i) {
        if (s.rat)
          srfTensor<P, Q, true, 0>(base, row, s.stride, Nu[i], Nv, o + i);
        else
          srfTensor<P, Q, false, 0>(base, row, s.stride, Nu[i], Nv, o + i);
      }
    }
  }
}

void pointsSrfIn(const Srf& s, int iu, int iv, const double* us, int nu, const double* vs, int nv, JsPoint* out) {
  const bool fixed = byDegree(s.u.deg, false, [&](auto P) {
    return byDegree(s.v.deg, false,
                    [&](auto Q) { return pointsSrfInT<P(), Q()>(s, iu, iv, us, nu, vs, nv, out), true; });
  });
  if (!fixed)
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i) out[(size_t)j * nu + i] = pointSrfIn(s, iu, iv, us[i], vs[j]);
}

JsPoint pointSrfIn(const Srf& s, int iu, int iv, double u, double v) {
  JsPoint p{};
  if (!srfD1Any(s, iu, iv, u, v, 0, &p)) {
    JsPoint o[6]{};
    evalSrf(s, u, v, 0, o);
    p = o[0];
  }
  return p;
}

// The checked evaluation for fixed degrees P, Q and derivative order ND: the
// windows of both spans (each through its span table, tabU or tabV, when it
// has one: an entry whose knots still stand saves the divisions) and the weights
// of the cell first (all of them tested, one branch), then the bases and the
// sums: srfD1Sums for the point alone, srfTensor for the partials. One
// function per order keeps each one's frame and registers to what it needs.
template <int P, int Q, int ND>
static bool srfCheckedT(const Srf& s, int iu, int iv, double u, double v, JsPoint* out, double* tabU, double* tabV) {
  const double *ru, *rv;
  // Both windows taken, without a branch between them.
  bool ok = spanTake<P>(tabU, s.u.U, iu, u, ru);
  ok &= spanTake<Q>(tabV, s.v.U, iv, v, rv);
  const int st = s.stride;
  const size_t row = (size_t)s.u.ncp * st;
  const double* base = s.P + (size_t)(iv - Q) * row + (size_t)(iu - P) * st;
  if (s.rat) ok &= cellWeightsSound<P, Q>(base, row, st);
  if (!ok) return false;
  if constexpr (ND == 0 || (ND == 1 && P + Q > 8)) {
    // (At high degrees the first partials are quicker from srfD1Sums's loops.)
    return srfD1At<P, Q>(s, iu, iv, u, v, ND, out, ru, rv);
  } else {
    double Nu[ND + 1][P + 1], Nv[ND + 1][Q + 1];
    basisDers<P, ND>(iu, u, s.u.U, Nu, ru);
    basisDers<Q, ND>(iv, v, s.v.U, Nv, rv);
    // The usual strides (3 polynomial, 4 rational) as constants, so that the
    // sums load whole control points.
    if (s.rat) {
      if (st == 4)
        srfTensor<P, Q, true, ND>(base, row, std::integral_constant<int, 4>{}, Nu, Nv, out);
      else
        srfTensor<P, Q, true, ND>(base, row, st, Nu, Nv, out);
    } else {
      if (st == 3)
        srfTensor<P, Q, false, ND>(base, row, std::integral_constant<int, 3>{}, Nu, Nv, out);
      else
        srfTensor<P, Q, false, ND>(base, row, st, Nu, Nv, out);
    }
    return true;
  }
}

// srfCheckedT of every pair of fixed degrees and order, indexed
// ((P - 1) * kFixedDeg + Q - 1) * 3 + ND.
using SrfCheckedFn = bool (*)(const Srf&, int, int, double, double, JsPoint*, double*, double*);
template <int... I>
static constexpr std::array<SrfCheckedFn, sizeof...(I)> srfCheckedTable(std::integer_sequence<int, I...>) {
  return {&srfCheckedT<I / 3 / kFixedDeg + 1, I / 3 % kFixedDeg + 1, I % 3>...};
}
static constexpr auto kSrfChecked = srfCheckedTable(std::make_integer_sequence<int, kFixedDeg * kFixedDeg * 3>{});

bool evalSrfChecked(const Srf& s, int iu, int iv, double u, double v, int nd, JsPoint* out, double* tabU,
                    double* tabV) {
  const unsigned p = (unsigned)s.u.deg - 1, q = (unsigned)s.v.deg - 1;
  if (nd < 0 || nd > 2 || p >= (unsigned)kFixedDeg || q >= (unsigned)kFixedDeg) return false;
  return kSrfChecked[(p * kFixedDeg + q) * 3 + (unsigned)nd](s, iu, iv, u, v, out, tabU, tabV);
}

void evalSrf(const Srf& s, double u, double v, int nd, JsPoint* out, int sideU, int sideV) {
  u = GeomPeriodic(u, s.u.closed != 0, s.u.k0, s.u.k1);
  v = GeomPeriodic(v, s.v.closed != 0, s.v.k0, s.v.k1);
  if (nd <= 1 && srfD1Fast(s, u, v, nd, out, sideU, sideV)) return;
  const int p = s.u.deg, q = s.v.deg;
  int ndu = std::min(nd, p), ndv = std::min(nd, q);
  int iu = span(s.u, u, sideU), iv = span(s.v, v, sideV);
  double Nu[3 * (nrb::kMaxDeg + 1)], Nv[3 * (nrb::kMaxDeg + 1)];
  double A[3][3][4] = {};  // A[k][l] = d^k/du^k d^l/dv^l of the homogeneous point
  // The fixed degrees: bases and sums unrolled.
  const bool fixed = byDegree(p, false, [&](auto P) {
    return byDegree(q, false, [&](auto Q) {
      dersBasis(P, iu, u, s.u.U, ndu, Nu);
      dersBasis(Q, iv, v, s.v.U, ndv, Nv);
      srfSums(s, iu, iv, Nu, Nv, P(), Q(), nd, A);
      return true;
    });
  });
  if (!fixed) {
    dersBasis(p, iu, u, s.u.U, ndu, Nu);
    dersBasis(q, iv, v, s.v.U, ndv, Nv);
    srfSums(s, iu, iv, Nu, Nv, p, q, nd, A);
  }
  JsPoint S[3][3]{};
  for (int k = 0; k <= nd; ++k)
    for (int l = 0; l + k <= nd; ++l)
      S[k][l] = (k <= ndu && l <= ndv) ? JsPoint{A[k][l][0], A[k][l][1], A[k][l][2]} : JsPoint{};
  if (s.rat) {
    static const double bin[3][3] = {{1, 0, 0}, {1, 1, 0}, {1, 2, 1}};
    double w[3][3];
    for (int k = 0; k <= 2; ++k)
      for (int l = 0; l <= 2; ++l) w[k][l] = (k <= ndu && l <= ndv && k + l <= nd) ? A[k][l][3] : 0.0;
    JsPoint R[3][3]{};
    for (int k = 0; k <= nd; ++k) {
      for (int l = 0; l + k <= nd; ++l) {
        JsPoint a = S[k][l];
        for (int j = 1; j <= l; ++j) a = a - (bin[l][j] * w[0][j]) * R[k][l - j];
        for (int i = 1; i <= k; ++i) {
          a = a - (bin[k][i] * w[i][0]) * R[k - i][l];
          JsPoint a2{};
          for (int j = 1; j <= l; ++j) a2 = a2 + (bin[l][j] * w[i][j]) * R[k - i][l - j];
          a = a - bin[k][i] * a2;
        }
        R[k][l] = (1.0 / w[0][0]) * a;
      }
    }
    for (int k = 0; k <= nd; ++k)
      for (int l = 0; l + k <= nd; ++l) S[k][l] = R[k][l];
  }
  out[0] = S[0][0];
  if (nd >= 1) {
    out[1] = S[1][0];
    out[2] = S[0][1];
  }
  if (nd >= 2) {
    out[3] = S[2][0];
    out[4] = S[1][1];
    out[5] = S[0][2];
  }
}

bool normalSrf(const Srf& s, double u, double v, JsPoint& n) {
  JsPoint d[3]{};
  evalSrf(s, u, v, 1, d);
  if (unitCross(d[1], d[2], n)) return true;
  // At a pole: step a little into the domain and try again.
  double eu = 1e-7 * (s.u.k1 - s.u.k0), ev = 1e-7 * (s.v.k1 - s.v.k0);
  double uu = u + (u + eu <= s.u.k1 ? eu : -eu), vv = v + (v + ev <= s.v.k1 ? ev : -ev);
  evalSrf(s, uu, vv, 1, d);
  return unitCross(d[1], d[2], n);
}

}  // namespace geomk
