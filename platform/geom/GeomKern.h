#pragma once
// The layer's internal numeric kernel (not exported): light views of curve
// and surface records, the one evaluator with derivatives, curve entities
// and the records the kernel makes.

// The one evaluator of the layer: the exported evaluation and the record
// algorithms (nrb::CrvDerivs, nrb::SrfDerivs) go through it as well. It keeps
// everything on the stack and skips the record checks that the caller has
// already made once, because the Newton loops of projection and intersection
// evaluate millions of times.
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"
#include "geom/GeomRecords.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

namespace geomk {

// The fixed-degree evaluators (and the span forms they keep) take degrees 1
// to kFixedDeg; above it, up to nrb::kMaxDeg, the general recurrence of
// NurbsCore (nrb::BasisDers) serves.
constexpr int kFixedDeg = 7;

// ---- record views -----------------------------------------------------------
struct Crv {
  int deg = 0;
  int ncp = 0;
  int dim = 0;     // spatial dimension (2 or 3)
  int rat = 0;     // 1 rational
  int stride = 0;  // doubles per control point
  int closed = 0;
  const double* U = nullptr;  // knots, ncp + deg + 1
  const double* P = nullptr;  // control points
  double t0 = 0, t1 = 0;      // interval of the record
  double k0 = 0, k1 = 0;      // knot domain U[deg], U[ncp]
};
struct Srf {
  Crv u, v;  // u.ncp = nu, v.ncp = nv; P and stride shared
  int rat = 0;
  int stride = 0;
  const double* P = nullptr;
};

// Views of records that JkCrvValid / JkSrfValid accepted. false (nothing
// logged) when the record does not fit the kernel (degree, dimension).
bool view(const JsNurbCurv* c, Crv& out);
bool view(const JsNurbSurf* s, Srf& out);

// Knot span index of t in [U[deg], U[ncp]]: the span with U[i] <= t <
// U[i+1]; at an interior knot side nrb::kSideBelow takes the span that ends
// there (the limit from below). The ends of the domain always answer the span
// inside it.
int span(const Crv& c, double t, int side = nrb::kSideAbove);
int span(int deg, int ncp, const double* U, double t, int side = nrb::kSideAbove);
// span() for a caller that keeps a guess: the span that scale (spans per
// parameter unit, from the knot domain) points at when t lies inside it (the
// usual case: most knot vectors are near uniform, so one pair of loads
// settles it), else the span hint when t lies inside it, else one a step or
// two from the guess, else the search.
inline int spanNear(const Crv& c, double t, int side, int hint, double scale) {
  const double* U = c.U;
  const int p = c.deg, n = c.ncp - 1;
  // (A NaN or out-of-range guess fails the test and is the first span below.)
  const double g = (t - U[p]) * scale;
  const bool inRange = g >= 0.0 && g < n - p + 1;
  int lo = p + (inRange ? static_cast<int>(g) : 0);
  if (inRange && U[lo] < t && t < U[lo + 1]) return lo;
  if (hint >= p && hint <= n && U[hint] < t && t < U[hint + 1]) return hint;
  if (t > U[p] && t < U[n + 1]) {
    for (int step = 0; step < 3; ++step) {
      if (t < U[lo] && lo > p)
        --lo;
      else if (t >= U[lo + 1] && lo < n)
        ++lo;
      else
        break;
    }
    // On a knot the side picks the span: the search decides.
    if (U[lo] < t && t < U[lo + 1]) return lo;
  }
  return span(c, t, side);
}
// The span search of the surface evaluation, for parameters at random as
// much as in order: the span that scale points at (on a near-uniform knot
// vector the usual answer, settled by one pair of loads that nothing else
// waits for), else one step either way taken without a branch, then the
// hint, then the search (the same answer as span()).
[[gnu::always_inline]] inline int spanGuess(const Crv& c, double t, int side, int hint, double scale) {
  const double* U = c.U;
  const int p = c.deg, n = c.ncp - 1;
  // (A NaN or out-of-range guess is the first span.)
  const double g = (t - U[p]) * scale;
  int lo = p + (g >= 0.0 && g < n - p + 1 ? static_cast<int>(g) : 0);
  if (U[lo] < t && t < U[lo + 1]) [[likely]]
    return lo;
  lo -= (t < U[lo]) & (lo > p);
  lo += (t >= U[lo + 1]) & (lo < n);
  // On a knot the side picks the span: the search decides.
  if (U[lo] < t && t < U[lo + 1]) return lo;
  if (hint >= p && hint <= n && U[hint] < t && t < U[hint + 1]) return hint;
  return span(c, t, side);
}
// The spans per parameter unit of a knot domain: what spanNear guesses by.
inline double spanScale(const Crv& c) { return (c.ncp - c.deg) / (c.k1 - c.k0); }
// The ends of [a, b] and the distinct knots of c inside it (knots within a
// relative 1e-12 of an end are the end): the spans that samples and fits go by.
std::vector<double> breaksOf(const Crv& c, double a, double b);

// Gauss-Legendre rules on [-1, 1] of 1 .. kGaussMaxRule points (nodes x,
// weights w), computed once; gaussRule clamps n into that range.
constexpr int kGaussMaxRule = 24;
struct GaussRule {
  double x[kGaussMaxRule], w[kGaussMaxRule];
  int n;
};
const GaussRule& gaussRule(int n);

// Point and nd (0..3) derivatives of a curve at t (x, y, z; 2D curves z = 0).
void evalCrv(const Crv& c, double t, int nd, JsPoint* out, int side = nrb::kSideAbove);
// The same in a span the caller found (span(c, t, side), non-empty), without
// the span cache. false (nothing written) for a degree above kFixedDeg.
bool evalCrvAt(const Crv& c, int i, double t, int nd, JsPoint* out);
// The polynomial form of one span of a curve (Taylor coefficients about the
// span's middle, homogeneous), with copies of the knots and control points it
// was built from: it holds only while those still compare equal. The per-
// thread cache of evalCrv keeps two.
struct SpanForm {
  const double* U = nullptr;
  const double* P = nullptr;
  int deg = -1, stride = 0, dim = 0, rat = 0, i = -1;
  double a = 0, b = 0, m = 0;
  double knots[2 * kFixedDeg] = {};
  double cps[(kFixedDeg + 1) * 4] = {};
  double coef[kFixedDeg + 1][4] = {};      // Taylor coefficients of the point
  double dcoef[4][kFixedDeg + 1][4] = {};  // of the derivatives 0..3: dcoef[d][j] for s^j
};
// evalCrv for the exported evaluation of a record checked once (nd <= 3):
// the knot window and weights of the span used are checked before they are
// used, and the answer comes straight from the basis of that span (no
// polynomial form to build when the span changes; fixed degrees to
// kFixedDeg, the general recurrence above). hint is the caller's span of its
// previous call on this record, tried first and updated; scale is
// spanScale(c). false (nothing written) when the window is not sound.
bool evalCrvChecked(const Crv& c, double t, int nd, JsPoint* out, int side, int& hint, double scale);
// The same cut to one degree, dimension, rationality and derivative count,
// chosen once per record (crvKernel) so that a call dispatches on nothing:
// *pnt the point, der[0 .. nd - 1] its derivatives, hint and scale as above; the
// knot window and weights of the span are checked first and the answer is
// checked finite before it is written (false, out untouched, when one is
// not sound or the answer is not finite). tab: the curve's span table
// (spanTabSize(deg) doubles per span, used and filled), or null.
using CrvKernel = bool (*)(const Crv& c, double t, int side, int& hint, double scale, double* tab, JsPoint* pnt,
                           JsPoint* der);
// The kernel of curve c for nd (0 to 2) derivatives; above kFixedDeg the
// general recurrence behind the same checks. Null for another nd.
CrvKernel crvKernel(const Crv& c, int nd);
inline JsPoint pointCrv(const Crv& c, double t) {
  JsPoint p{};
  evalCrv(c, t, 0, &p);
  return p;
}
// Surface point with nd (0..2) derivatives: out[0] S, [1] Su, [2] Sv,
// [3] Suu, [4] Suv, [5] Svv. sideU and sideV pick the span at an interior
// knot as span() does. A closed direction is evaluated periodically (the
// parameter reduced into its knot domain).
void evalSrf(const Srf& s, double u, double v, int nd, JsPoint* out, int sideU = nrb::kSideAbove,
             int sideV = nrb::kSideAbove);
// The point and partials up to nd (0..2) in the spans iu, iv the caller
// found, for the exported evaluation of a record checked once: the knot
// windows of both spans and the weights of the cell are checked first.
// out[0] S, [1] Su, [2] Sv, [3] Suu, [4] Suv, [5] Svv as far as nd; false
// (nothing written) when the windows or weights are not sound, for nd outside
// 0..2 or a degree above kFixedDeg. tabU, tabV: span tables of the two knot
// vectors (spanTabSize(deg) doubles per span, GeomKernBasis.h), each used and
// filled when given (the answers then differ from those without in the last
// bits of the reciprocals), or null.
inline constexpr int spanTabSize(int deg) { return 2 * deg + deg * (deg + 1) / 2; }
bool evalSrfChecked(const Srf& s, int iu, int iv, double u, double v, int nd, JsPoint* out, double* tabU = nullptr,
                    double* tabV = nullptr);
// The point at (u, v) from the spans iu, iv (holding u and v, ends
// included), for the samples of one knot cell: no span search.
JsPoint pointSrfIn(const Srf& s, int iu, int iv, double u, double v);
// pointSrfIn at every (us[i], vs[j]) of a grid in the spans iu, iv, into
// out[j * nu + i] (the same points): the basis of each column and of each row
// is found once, not once a point.
void pointsSrfIn(const Srf& s, int iu, int iv, const double* us, int nu, const double* vs, int nv, JsPoint* out);
inline JsPoint pointSrf(const Srf& s, double u, double v) {
  JsPoint p{};
  evalSrf(s, u, v, 0, &p);
  return p;
}
// Unit normal Su x Sv (false when the partials are parallel); the record's
// orientation word is applied by the caller.
bool normalSrf(const Srf& s, double u, double v, JsPoint& n);

// ---- entities -----------------------------------------------------------
// Kinds of entity that hold a curve read on its own, not through a surface:
// 1, 10 and the unit-square lines 11 to 14.
inline bool isPlainCurveKind(int k) {
  return k == JK_ENT_CURVE || k == JK_ENT_CURVE10 || (k >= JK_ENT_SQ00TO10 && k <= JK_ENT_SQ01TO00);
}
// Every curve entity an operation reads: those and a uv curve on its surface (3).
inline bool isCurveKind(int k) { return isPlainCurveKind(k) || k == JK_ENT_UVCURVE; }
// The curve entities whose curve is their own and may be edited in place: 1,
// 10 and 3 (the unit-square lines are shared instances, never edited).
inline bool isOwnedCurveKind(int k) { return k == JK_ENT_CURVE || k == JK_ENT_CURVE10 || k == JK_ENT_UVCURVE; }

// A curve entity: a curve (2D or 3D) or a uv curve mapped through a surface.
struct CrvEnt {
  Crv c;
  bool onSrf = false;
  Srf s;
  int dim() const { return onSrf ? 3 : c.dim; }
  // Point and derivatives up to 2 (chain rule through the surface); side
  // picks the span at an interior knot of the curve as span() does.
  void eval(double t, int nd, JsPoint* out, int side = nrb::kSideAbove) const;
  JsPoint point(double t, int side = nrb::kSideAbove) const {
    JsPoint p{};
    eval(t, 0, &p, side);
    return p;
  }
};
// Builds a curve entity from a JsGeomEnt of a curve kind (isCurveKind),
// checking the records and logging a bad one under op. false on bad input
// (logged).
bool curveEnt(const JsGeomEnt* e, CrvEnt& out, const char* op);
bool curveEnt(const JsNurbCurv* c, CrvEnt& out, const char* op);

// ---- checks ------------------------------------------------------------------
// Check (logging the fault) and view; a record the kernel cannot take
// (degree above nrb::kMaxDeg, odd dimension) is logged as such.
bool useCrv(const JsNurbCurv* c, Crv& out, const char* op);
bool useSrf(const JsNurbSurf* s, Srf& out, const char* op);
// A point argument: present and finite (else logged under op).
bool usePoint(const JsPoint* p, const char* op);

// ---- records this code makes ---------------------------------------------------
// A new curve record: one block holding nknots knots then ncp control points
// of stride doubles (flags 0), kind 13, interval = knot domain once the knots
// are set (finishCrv). Null on allocation failure (logged under op).
JsNurbCurv* newCrv(int dim, int rat, int deg, int ncp, const char* op);
// Fills an existing record the same way (for curves embedded in results).
bool initCrv(JsNurbCurv* c, int dim, int rat, int deg, int ncp, const char* op);
// After the knots and control points are written: interval = knot domain
// (unless keepInterval), box from the control points.
void finishCrv(JsNurbCurv* c, bool keepInterval = false);
JsNurbSurf* newSrf(int rat, int du, int nu, int dv, int nv, const char* op);
void finishSrf(JsNurbSurf* s);
// A deep copy of a well-formed record (collapsed ones too: one block, flags
// 0); null when the record is refused or memory cannot be had (logged under
// op). JkCrvCpy is this copy under its own name.
JsNurbCurv* copyCrv(const JsNurbCurv* c, const char* op);
// A new array of n (>= 1) curve records (release each with JkCrvPurge, the
// array with JkMemFree): entry k takes over the contents of the new record
// make(k, &c) makes, answering 0. On a failure the entries made so far are
// released and make's status answered.
template <class Make>
int curveArray(int n, JsNurbCurv** arr, Make&& make, const char* op) {
  JsNurbCurv* a = nullptr;
  if (JkMemAlloc(sizeof(JsNurbCurv) * n, &a) != 0 || !a) return fail(kGeomNoMem, op);
  std::memset(static_cast<void*>(a), 0, sizeof(JsNurbCurv) * n);
  for (int k = 0; k < n; ++k) {
    JsNurbCurv* c = nullptr;
    if (int f = make(k, &c)) {
      for (int j = 0; j < k; ++j) JkCrvPurge(&a[j]);
      JkMemFree(&a);
      return f;
    }
    a[k] = *c;
    JkMemFree(&c);
  }
  *arr = a;
  return 0;
}

// Clamp into [a, b].
inline double clampd(double x, double a, double b) { return x < a ? a : (x > b ? b : x); }
// A parameter of a surface direction as it is evaluated: reduced into the
// knot domain when the direction is closed, else clamped into it.
inline double inDomain(const Crv& d, double x) {
  return d.closed ? clampd(GeomPeriodic(x, true, d.k0, d.k1), d.k0, d.k1) : clampd(x, d.k0, d.k1);
}

}  // namespace geomk
