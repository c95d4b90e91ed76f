// The record check every operation runs first: one fast sound-or-not pass
// over the arrays, and the full diagnosis that names and logs the fault.
#include "geom/GeomValid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/JkMsg.h"
#include "geom/GeomTol.h"
#include "geom/NurbsCore.h"

using geomk::fail;

namespace {

// Squared distances of the control points (dehomogenised) from the first
// one, in order, to f until f answers true (then true).
template <class F>
bool EachDist2(const double* cps, int n, int stride, int rational, F&& f) {
  int dim = stride - (rational ? 1 : 0);
  double p0[3] = {0, 0, 0};
  double w0 = rational ? cps[stride - 1] : 1.0;
  for (int k = 0; k < dim; ++k) p0[k] = cps[k] / w0;
  for (int i = 1; i < n; ++i) {
    const double* q = cps + static_cast<size_t>(i) * stride;
    double w = rational ? q[stride - 1] : 1.0;
    double d2 = 0.0;
    for (int k = 0; k < dim; ++k) {
      double d = q[k] / w - p0[k];
      d2 += d * d;
    }
    if (f(d2)) return true;
  }
  return false;
}

int PointsFault(const double* cps, int n, int stride, int rational, int* detail) {
  for (int i = 0; i < n; ++i) {
    const double* q = cps + static_cast<size_t>(i) * stride;
    for (int k = 0; k < stride; ++k) {
      if (!std::isfinite(q[k])) {
        if (detail) *detail = i;
        return kGeomNonFinite;
      }
    }
    if (rational && !(q[stride - 1] > 0.0)) {
      if (detail) *detail = i;
      return kGeomWeight;
    }
  }
  return kGeomOk;
}

int IntervalFault(const JsKnotVec* kv, int ncp) {
  if (!std::isfinite(kv->t0) || !std::isfinite(kv->t1)) return kGeomNonFinite;
  double lo = kv->knots[kv->degree];
  double hi = kv->knots[ncp];
  double slack = 1e-12 * (std::fabs(lo) + std::fabs(hi) + 1.0);
  if (!(kv->t0 < kv->t1) || kv->t0 < lo - slack || kv->t1 > hi + slack) return kGeomInterval;
  return kGeomOk;
}

// Mean-speed bound of a control polygon over a parameter length.
double PolyLen(const double* cps, int n, int stride, int rational, int step, int count) {
  int dim = stride - (rational ? 1 : 0);
  double len = 0.0;
  for (int i = 1; i < count; ++i) {
    const double* a = cps + static_cast<size_t>((i - 1) * step) * stride;
    const double* b = cps + static_cast<size_t>(i * step) * stride;
    double wa = rational ? a[stride - 1] : 1.0;
    double wb = rational ? b[stride - 1] : 1.0;
    double d2 = 0.0;
    for (int k = 0; k < dim; ++k) {
      double d = b[k] / wb - a[k] / wa;
      d2 += d * d;
    }
    len += std::sqrt(d2);
  }
  (void)n;
  return len;
}
}  // namespace

double GeomCpsSpread(const double* cps, int n, int stride, int rational) {
  double best = 0.0;
  EachDist2(cps, n, stride, rational, [&best](double d2) {
    best = std::max(best, d2);
    return false;
  });
  return std::sqrt(best);
}

double GeomTolForDim(int dim) { return dim == 2 ? JgTolPoint2 : JgTolPoint; }

bool GeomSrfCloses(const JsNurbSurf* s, bool u) {
  const int nu = GeomSrfNu(s), nv = GeomSrfNv(s), st = s->stride, rat = s->rational ? 1 : 0;
  const int n = u ? nv : nu, last = u ? nu - 1 : nv - 1;
  if (last < 1) return false;
  double ratio = 0.0;
  for (int k = 0; k < n; ++k) {
    size_t a = u ? static_cast<size_t>(k) * nu : static_cast<size_t>(k);
    size_t b = u ? a + last : static_cast<size_t>(last) * nu + k;
    const double* p = s->cps + a * st;
    const double* q = s->cps + b * st;
    double wp = rat ? p[3] : 1.0, wq = rat ? q[3] : 1.0, d2 = 0.0;
    for (int m = 0; m < 3; ++m) d2 += (p[m] / wp - q[m] / wq) * (p[m] / wp - q[m] / wq);
    if (!(d2 <= JgTolPoint * JgTolPoint)) return false;
    if (k == 0)
      ratio = wp / wq;
    else if (std::fabs(wp / wq - ratio) > 1e-12 * ratio)
      return false;
  }
  return true;
}

int GeomKnotFault(const JsKnotVec* kv, int ncp, int* detail) {
  if (!kv) return kGeomNull;
  if (kv->degree < 1 || ncp < kv->degree + 1) {
    if (detail) *detail = kv->degree;
    return kGeomDegree;
  }
  if (kv->nknots != ncp + kv->degree + 1) {
    if (detail) *detail = kv->nknots;
    return kGeomKnotCount;
  }
  if (!kv->knots) return kGeomNoArray;
  for (int i = 0; i < kv->nknots; ++i) {
    if (!std::isfinite(kv->knots[i])) {
      if (detail) *detail = i;
      return kGeomNonFinite;
    }
    if (i > 0 && kv->knots[i] < kv->knots[i - 1]) {
      if (detail) *detail = i;
      return kGeomKnotDecr;
    }
  }
  // The domain must have length.
  if (!(kv->knots[ncp] > kv->knots[kv->degree])) return kGeomInterval;
  return kGeomOk;
}

static int CrvFaultFull(const JsNurbCurv* c, bool degenerate, int* detail) {
  if (!c) return kGeomNull;
  int rat = c->rational ? 1 : 0;
  if (c->rational != 0 && c->rational != 1) return kGeomStride;
  if (c->stride - rat < 2 || c->stride - rat > 3) {
    if (detail) *detail = c->stride;
    return kGeomStride;
  }
  if (c->ncp < 2 || c->kv.degree < 1 || c->ncp < c->kv.degree + 1) {
    if (detail) *detail = c->kv.degree;
    return kGeomDegree;
  }
  int f = GeomKnotFault(&c->kv, c->ncp, detail);
  if (f) return f;
  if (!c->cps) return kGeomNoArray;
  f = PointsFault(c->cps, c->ncp, c->stride, rat, detail);
  if (f) return f;
  f = IntervalFault(&c->kv, c->ncp);
  if (f) return f;
  if (degenerate && GeomCpsSpread(c->cps, c->ncp, c->stride, rat) <= GeomTolForDim(c->stride - rat))
    return kGeomDegenCrv;
  return kGeomOk;
}

static int SrfFaultFull(const JsNurbSurf* s, bool degenerate, int* detail) {
  if (!s) return kGeomNull;
  int rat = s->rational ? 1 : 0;
  if (s->rational != 0 && s->rational != 1) return kGeomStride;
  if (s->stride - rat != 3) {
    if (detail) *detail = s->stride;
    return kGeomStride;
  }
  int nu = s->uk.nknots - s->uk.degree - 1;
  int nv = s->vk.nknots - s->vk.degree - 1;
  if (s->uk.degree < 1 || s->vk.degree < 1 || nu < s->uk.degree + 1 || nv < s->vk.degree + 1) {
    if (detail) *detail = s->uk.degree < 1 ? s->uk.degree : s->vk.degree;
    return kGeomDegree;
  }
  if (s->ncp != nu * nv) {
    if (detail) *detail = s->ncp;
    return kGeomSrfCount;
  }
  int f = GeomKnotFault(&s->uk, nu, detail);
  if (f) return f;
  f = GeomKnotFault(&s->vk, nv, detail);
  if (f) return f;
  if (!s->cps) return kGeomNoArray;
  f = PointsFault(s->cps, s->ncp, s->stride, rat, detail);
  if (f) return f;
  f = IntervalFault(&s->uk, nu);
  if (f) return f;
  f = IntervalFault(&s->vk, nv);
  if (f) return f;
  if (s->ntrim < 0 || (s->ntrim > 0 && !s->trim)) return kGeomTrim;
  if (degenerate && GeomCpsSpread(s->cps, s->ncp, s->stride, rat) <= JgTolPoint) return kGeomDegenSrf;
  return kGeomOk;
}

// ---- the sound-record test -------------------------------------------------------
// Every operation checks its records in full on every call (a caller may edit
// a record in place between calls, so nothing about a record is remembered).
// The full diagnosis above is written for clarity and names the fault; the
// test below answers only "sound or not" in one pass over the arrays, without
// branches in the inner loops, so that it costs little next to an
// evaluation. When it says "not sound" the full diagnosis names the fault, so
// both always agree.
namespace {
// Non-zero when some of the n doubles is an infinity or a NaN. In the bits of
// a double with the sign cleared, the values at or above 0x7ff0... are the
// non-finite ones; adding 2^52 carries exactly those into the sign bit.
// Integer operations only, which the compiler vectorises.
// The record test reads every number of a record on every call, so the scan
// is the bulk of an evaluation's cost; where the processor has 256-bit
// vectors the loader picks a build of it that uses them.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define GEOM_SCAN_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define GEOM_SCAN_CLONES
#endif
GEOM_SCAN_CLONES std::uint64_t NonFiniteBits(const double* v, size_t n) {
  constexpr std::uint64_t kMag = 0x7fffffffffffffffull, kCarry = 0x0010000000000000ull;
  // Four independent accumulators of four lanes: no chain through one register.
  // (An unaligned, aliasing view of the doubles' bits.)
  typedef std::uint64_t U4 __attribute__((vector_size(32)));
  typedef std::uint64_t U4u __attribute__((vector_size(32), aligned(8), may_alias));
  U4 a0 = {0, 0, 0, 0}, a1 = a0, a2 = a0, a3 = a0;
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const U4u* b = reinterpret_cast<const U4u*>(v + i);
    a0 |= (b[0] & kMag) + kCarry;
    a1 |= (b[1] & kMag) + kCarry;
    a2 |= (b[2] & kMag) + kCarry;
    a3 |= (b[3] & kMag) + kCarry;
  }
  U4 a = a0 | a1 | a2 | a3;
  std::uint64_t acc = a[0] | a[1] | a[2] | a[3];
  for (; i < n; ++i) {
    std::uint64_t b;
    std::memcpy(&b, v + i, sizeof b);
    acc |= (b & kMag) + kCarry;
  }
  return acc >> 63;
}

// Knots finite and non-decreasing. A step k[i+1] - k[i] below zero has its
// sign bit set; so has the step -0 - +0, which only sends a sound vector to
// the full diagnosis.
GEOM_SCAN_CLONES bool KnotsSound(const double* k, int n) {
  if (NonFiniteBits(k, static_cast<size_t>(n))) return false;
  typedef double D4 __attribute__((vector_size(32)));
  typedef double D4u __attribute__((vector_size(32), aligned(8), may_alias));
  typedef std::uint64_t U4 __attribute__((vector_size(32)));
  U4 a = {0, 0, 0, 0};
  int i = 0;
  for (; i + 5 <= n; i += 4) {
    D4 d = *reinterpret_cast<const D4u*>(k + i + 1) - *reinterpret_cast<const D4u*>(k + i);
    U4 b;
    std::memcpy(&b, &d, sizeof b);
    a |= b;
  }
  std::uint64_t acc = a[0] | a[1] | a[2] | a[3];
  for (; i + 1 < n; ++i) {
    double d = k[i + 1] - k[i];
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    acc |= b;
  }
  return (acc >> 63) == 0;
}

// Weights (every stride-th double from w) positive.
inline bool WeightsPositive(const double* w, int n, int stride) {
  int bad = 0;
  for (int i = 0; i < n; ++i) bad |= !(w[static_cast<size_t>(i) * stride] > 0.0);
  return bad == 0;
}

inline bool KnotVecSound(const JsKnotVec& kv, int ncp) {
  if (kv.degree < 1 || ncp < kv.degree + 1 || kv.nknots != ncp + kv.degree + 1 || !kv.knots) return false;
  if (!KnotsSound(kv.knots, kv.nknots)) return false;
  return kv.knots[ncp] > kv.knots[kv.degree];
}

// The interval test of IntervalFault, same arithmetic.
inline bool IntervalSound(const JsKnotVec& kv, int ncp) { return IntervalFault(&kv, ncp) == kGeomOk; }

// Not collapsed: some control point lies farther than tol from the first one
// (the same distances as GeomCpsSpread, which keeps the largest; one is enough).
inline bool Spreads(const double* cps, int n, int stride, int rational, double tol) {
  return EachDist2(cps, n, stride, rational, [tol](double d2) { return std::sqrt(d2) > tol; });
}

bool CrvSound(const JsNurbCurv* c, bool degenerate) {
  if (!c || (c->rational != 0 && c->rational != 1)) return false;
  const int rat = c->rational, st = c->stride, n = c->ncp;
  if (st - rat < 2 || st - rat > 3 || n < 2 || c->kv.degree < 1) return false;
  if (!KnotVecSound(c->kv, n) || !c->cps) return false;
  if (NonFiniteBits(c->cps, static_cast<size_t>(n) * st)) return false;
  if (rat && !WeightsPositive(c->cps + st - 1, n, st)) return false;
  if (!IntervalSound(c->kv, n)) return false;
  return !degenerate || Spreads(c->cps, n, st, rat, GeomTolForDim(st - rat));
}

bool SrfSound(const JsNurbSurf* s, bool degenerate) {
  if (!s || (s->rational != 0 && s->rational != 1)) return false;
  const int rat = s->rational, st = s->stride;
  if (st - rat != 3) return false;
  const int nu = s->uk.nknots - s->uk.degree - 1, nv = s->vk.nknots - s->vk.degree - 1;
  if (s->uk.degree < 1 || s->vk.degree < 1 || nu < s->uk.degree + 1 || nv < s->vk.degree + 1) return false;
  if (s->ncp != nu * nv) return false;
  if (!KnotVecSound(s->uk, nu) || !KnotVecSound(s->vk, nv) || !s->cps) return false;
  if (NonFiniteBits(s->cps, static_cast<size_t>(s->ncp) * st)) return false;
  if (rat && !WeightsPositive(s->cps + st - 1, s->ncp, st)) return false;
  if (!IntervalSound(s->uk, nu) || !IntervalSound(s->vk, nv)) return false;
  if (s->ntrim < 0 || (s->ntrim > 0 && !s->trim)) return false;
  return !degenerate || Spreads(s->cps, s->ncp, st, rat, JgTolPoint);
}
}  // namespace

int GeomCrvFault(const JsNurbCurv* c, bool degenerate, int* detail) {
  if (CrvSound(c, degenerate)) return kGeomOk;
  return CrvFaultFull(c, degenerate, detail);
}

int GeomSrfFault(const JsNurbSurf* s, bool degenerate, int* detail) {
  if (SrfSound(s, degenerate)) return kGeomOk;
  return SrfFaultFull(s, degenerate, detail);
}

static int LogCrvFault(int f, int detail, const JsNurbCurv* c, const char* op) {
  switch (f) {
    case kGeomKnotCount: return fail(f, op, c->kv.nknots, c->ncp + c->kv.degree + 1);
    case kGeomKnotDecr:
    case kGeomWeight: return fail(f, op, detail);
    case kGeomDegree: return fail(f, op, c->kv.degree, c->ncp);
    case kGeomStride: return fail(f, op, c->stride, c->rational);
    case kGeomInterval: return fail(kGeomInterval, op, c->kv.t0, c->kv.t1);
    default: return fail(f, op);
  }
}

// A sound record can still be beyond what the operations evaluate: their
// basis recurrence keeps its tables on the stack, sized for nrb::kMaxDeg.
int GeomCheckCrv(const JsNurbCurv* c, const char* op, bool degenerate) {
  int detail = 0;
  int f = GeomCrvFault(c, degenerate, &detail);
  if (f == kGeomOk) {
    if (c->kv.degree > nrb::kMaxDeg) return fail(kGeomDegree, op, c->kv.degree, c->ncp);
    return 0;
  }
  return LogCrvFault(f, detail, c, op);
}

int GeomCheckSrf(const JsNurbSurf* s, const char* op, bool degenerate) {
  int detail = 0;
  int f = GeomSrfFault(s, degenerate, &detail);
  if (f == kGeomOk) {
    if (s->uk.degree > nrb::kMaxDeg || s->vk.degree > nrb::kMaxDeg)
      return fail(kGeomDegree, op, std::max(s->uk.degree, s->vk.degree), s->ncp);
    return 0;
  }
  switch (f) {
    case kGeomKnotCount: return fail(f, op, detail, -1);
    case kGeomKnotDecr:
    case kGeomWeight: return fail(f, op, detail);
    case kGeomDegree: return fail(f, op, detail, s->ncp);
    case kGeomStride: return fail(f, op, s->stride, s->rational);
    case kGeomSrfCount: return fail(f, op, s->ncp, GeomSrfNu(s), GeomSrfNv(s));
    case kGeomInterval: return fail(kGeomInterval, op, s->uk.t0, s->uk.t1);
    default: return fail(f, op);
  }
}

int GeomCheckEnt(const JsGeomEnt* e, const char* op) {
  if (!e) return fail(kGeomNull, op);
  switch (e->kind) {
    case JK_ENT_POINT:
      if (!e->pnt) return fail(kGeomNull, op);
      return GeomCheckFinite(&e->pnt->x, 3, op);
    case JK_ENT_CURVE:
    case JK_ENT_CURVE10: return GeomCheckCrv(e->crv, op);
    case JK_ENT_SURF: return GeomCheckSrf(e->srf, op);
    case JK_ENT_UVCURVE: {
      int f = GeomCheckCrv(e->crv, op);
      if (f) return f;
      return GeomCheckSrf(e->srf, op);
    }
    default: return fail(kGeomBadKind, op, e->kind);
  }
}

int GeomCheckFinite(const double* v, int n, const char* op) {
  if (!v) return fail(kGeomNull, op);
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return fail(kGeomNonFinite, op);
  return 0;
}

double GeomCrvParTol(const JsNurbCurv* c) {
  double span = c->kv.t1 - c->kv.t0;
  int rat = c->rational ? 1 : 0;
  double len = PolyLen(c->cps, c->ncp, c->stride, rat, 1, c->ncp);
  double tol = GeomTolForDim(c->stride - rat);
  double floor = 1e-12 * (std::fabs(c->kv.t0) + std::fabs(c->kv.t1) + 1.0);
  if (!(len > tol)) return std::max(floor, 1e-9 * span);
  return std::max(floor, tol * span / len);
}

static double SrfParTol(const JsNurbSurf* s, bool u) {
  const JsKnotVec& kv = u ? s->uk : s->vk;
  int nu = GeomSrfNu(s), nv = GeomSrfNv(s);
  int rat = s->rational ? 1 : 0;
  double len = 0.0;
  if (u) {
    for (int j = 0; j < nv; ++j)
      len = std::max(len, PolyLen(s->cps + static_cast<size_t>(j) * nu * s->stride, nu, s->stride, rat, 1, nu));
  } else {
    for (int i = 0; i < nu; ++i)
      len = std::max(len, PolyLen(s->cps + static_cast<size_t>(i) * s->stride, nv, s->stride, rat, nu, nv));
  }
  double span = kv.t1 - kv.t0;
  double floor = 1e-12 * (std::fabs(kv.t0) + std::fabs(kv.t1) + 1.0);
  if (!(len > JgTolPoint)) return std::max(floor, 1e-9 * span);
  return std::max(floor, JgTolPoint * span / len);
}

double GeomSrfParTolU(const JsNurbSurf* s) { return SrfParTol(s, true); }
double GeomSrfParTolV(const JsNurbSurf* s) { return SrfParTol(s, false); }

int GeomCheckCrvParam(const JsNurbCurv* c, double* t, const char* op) {
  if (!t) return fail(kGeomNull, op);
  if (!std::isfinite(*t)) return fail(kGeomNonFinite, op);
  if (*t >= c->kv.t0 && *t <= c->kv.t1) return 0;
  double tol = GeomCrvParTol(c);
  if (*t < c->kv.t0 - tol || *t > c->kv.t1 + tol) return fail(kGeomParam, op, *t, c->kv.t0, c->kv.t1);
  *t = std::clamp(*t, c->kv.t0, c->kv.t1);
  return 0;
}

int GeomCheckSrfParam(const JsNurbSurf* s, double* u, double* v, const char* op) {
  if (!u || !v) return fail(kGeomNull, op);
  if (!std::isfinite(*u) || !std::isfinite(*v)) return fail(kGeomNonFinite, op);
  *u = GeomPeriodic(*u, s->uk.closed != 0, s->uk.t0, s->uk.t1);
  *v = GeomPeriodic(*v, s->vk.closed != 0, s->vk.t0, s->vk.t1);
  if (*u < s->uk.t0 || *u > s->uk.t1) {
    double tol = GeomSrfParTolU(s);
    if (*u < s->uk.t0 - tol || *u > s->uk.t1 + tol) return fail(kGeomParam, op, *u, s->uk.t0, s->uk.t1);
    *u = std::clamp(*u, s->uk.t0, s->uk.t1);
  }
  if (*v < s->vk.t0 || *v > s->vk.t1) {
    double tol = GeomSrfParTolV(s);
    if (*v < s->vk.t0 - tol || *v > s->vk.t1 + tol) return fail(kGeomParam, op, *v, s->vk.t0, s->vk.t1);
    *v = std::clamp(*v, s->vk.t0, s->vk.t1);
  }
  return 0;
}
