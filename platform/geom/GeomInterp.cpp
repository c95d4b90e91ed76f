// Curves through given points: parametrisation, the knots of an interpolation
// with derivative conditions, the exact solve and the faired least-squares
// solve, open or periodic.
#include "geom/GeomInterp.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "GeomFail.h"
#include "NurbsCore.h"
#include "core/JkMem.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace {

// Builds B-spline curves through points that may carry tangents and second derivatives. Points get
// parameters, the data become a list of conditions, knots are averaged from the condition
// parameters, and a linear system with one unknown control point per condition is solved and
// written out as a curve record. A positive fairing weight adds smoothing rows and turns the exact
// solve into least squares. Periodic curves are solved over knots that extend beyond one period
// and are then cut to the range. Callers can run the stages themselves, parameters first, then
// knots, then the solve, or use the two functions that chain them.
constexpr int kMaxDegree = 7;
constexpr int kMinFair = 0, kMaxFair = 4;

// Any mode other than open counts as periodic, so the mode's range has to be checked before the
// answer is used.
bool Closed(int mode) { return mode != kJkInterpOpen; }

// One condition of the system: the parameter, the derivative order (0 the
// position, 1 the tangent, 2 the second derivative) and the vector.
struct Cond {
  double t;
  int order;
  // Always three numbers; for 2D data the third stays 0 and is not read.
  double v[3];
};

double Dist(const double* a, const double* b, int dim) {
  double s = 0.0;
  for (int k = 0; k < dim; ++k) s += (a[k] - b[k]) * (a[k] - b[k]);
  return std::sqrt(s);
}

// The data's arrays and indices: given, in range, one of a kind a point.
bool DataOk(const Op& op, const JsInterpData* d) {
  if (!op.given(d)) return false;
  // The comma logs the failure and then yields false, since the logging call returns a status and
  // not a bool.
  if (d->dim != 2 && d->dim != 3) return op.fail(kGeomDimMismatch), false;
  if (d->npts < 2) return op.fail(kGeomCount, d->npts), false;
  if (!op.given(d->pts)) return false;
  if (d->ntan < 0 || d->ntan > d->npts) return op.fail(kGeomCount, d->ntan), false;
  if (d->nsec < 0 || d->nsec > d->npts) return op.fail(kGeomCount, d->nsec), false;
  if ((d->ntan > 0 && !op.given(d->tans, d->tanIdx)) || (d->nsec > 0 && !op.given(d->secs, d->secIdx))) return false;
  const size_t n = static_cast<size_t>(d->npts) * static_cast<size_t>(d->dim);
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(d->pts[i])) return op.fail(kGeomNonFinite), false;
  const struct {
    int n;
    const double* v;
    const int32_t* idx;
  } kinds[2] = {{d->ntan, d->tans, d->tanIdx}, {d->nsec, d->secs, d->secIdx}};
  for (const auto& k : kinds) {
    // Marks are kept per kind: a point may have one tangent and one second derivative, but not two
    // of either, because Conditions has a single slot for each.
    std::vector<char> seen(static_cast<size_t>(d->npts), 0);
    for (int i = 0; i < k.n; ++i) {
      const int at = k.idx[i];
      // The range tests come first, so seen is never indexed out of bounds.
      if (at < 0 || at >= d->npts || seen[static_cast<size_t>(at)]) return op.fail(kGeomCount, at), false;
      seen[static_cast<size_t>(at)] = 1;
      // Derivative vectors are stored four numbers apart whatever the dimension. All four must be
      // finite, although only the first dim are used.
      for (int c = 0; c < 4; ++c)
        if (!std::isfinite(k.v[4 * i + c])) return op.fail(kGeomNonFinite), false;
    }
  }
  return true;
}

bool ParamsOk(const Op& op, const double* params, int npts, double end) {
  if (!op.given(params)) return false;
  for (int i = 0; i < npts; ++i) {
    // Parameters must rise strictly. The negated comparison also refuses NaN.
    if (!std::isfinite(params[i]) || (i > 0 && !(params[i] > params[i - 1]))) return op.fail(kGeomKnotDecr), false;
  }
  // An end equal to the last parameter is accepted here; MakeKnots asks for more when the curve is
  // periodic.
  if (!std::isfinite(end) || end < params[npts - 1]) return op.fail(kGeomInterval), false;
  return true;
}

// Total length of the chord polygon (closed: with the closing chord).
double ChordLength(const JsInterpData* d, bool closed) {
  double len = 0.0;
  for (int i = 1; i < d->npts; ++i) len += Dist(d->pts + (i - 1) * d->dim, d->pts + i * d->dim, d->dim);
  if (closed) len += Dist(d->pts + (d->npts - 1) * d->dim, d->pts, d->dim);
  return len;
}

// The conditions in parameter order: each point's position, then its
// tangent and its second derivative when given, scaled as the header says.
std::vector<Cond> Conditions(const JsInterpData* d, const double* params, bool closed) {
  // Scales given derivatives to the parameter interval. On a curve of length 10 traversed over 0
  // to 1, a unit tangent becomes a derivative of size 10. A scalar that is not positive counts as
  // 1.
  const double s = (d->scalar > 0.0 ? d->scalar : 1.0) * ChordLength(d, closed);
  // sec is copied while tan still holds only nulls, so both begin empty.
  std::vector<const double*> tan(static_cast<size_t>(d->npts), nullptr), sec(tan);
  for (int i = 0; i < d->ntan; ++i) tan[static_cast<size_t>(d->tanIdx[i])] = d->tans + 4 * i;
  for (int i = 0; i < d->nsec; ++i) sec[static_cast<size_t>(d->secIdx[i])] = d->secs + 4 * i;
  std::vector<Cond> out;
  for (int i = 0; i < d->npts; ++i) {
    Cond c{params[i], 0, {0, 0, 0}};
    std::memcpy(c.v, d->pts + i * d->dim, sizeof(double) * static_cast<size_t>(d->dim));
    out.push_back(c);
    const double* vs[2] = {tan[static_cast<size_t>(i)], sec[static_cast<size_t>(i)]};
    for (int o = 0; o < 2; ++o) {
      if (!vs[o]) continue;
      Cond e{params[i], o + 1, {0, 0, 0}};
      // The second derivative takes the factor twice, as differentiating twice over a rescaled
      // parameter does.
      const double f = o == 0 ? s : s * s;
      for (int k = 0; k < d->dim; ++k) e.v[k] = vs[o][k] * f;
      out.push_back(e);
    }
  }
  return out;
}

// The degree the conditions allow.
int UsableDegree(int degree, int n) { return std::min(degree, n - 1); }

// The knots of the system (see MkAugKnot).
std::vector<double> Knots(const std::vector<Cond>& cs, int p, bool closed, double t0, double end) {
  const int n = static_cast<int>(cs.size());
  std::vector<double> U;
  if (!closed) {
    // The end knots are repeated p + 1 times, so the curve starts and ends at its first and last
    // control points.
    U.assign(static_cast<size_t>(p + 1), t0);
    // Each inner knot is the mean of p consecutive condition parameters, which keeps the knots
    // spread like the data. With p = 3 and parameters 0, 0.25, 0.5, 0.75, 1 there is one, (0.25 +
    // 0.5 + 0.75) / 3 = 0.5, and 4 + 1 + 4 = 9 knots in all.
    for (int j = 1; j <= n - p - 1; ++j) {
      double sum = 0.0;
      for (int i = j; i < j + p; ++i) sum += cs[static_cast<size_t>(i)].t;
      U.push_back(sum / p);
    }
    U.insert(U.end(), static_cast<size_t>(p + 1), end);
    return U;
  }
  const double period = end - t0;
  std::vector<double> k(static_cast<size_t>(n));
  for (int j = 0; j < n; ++j) {
    double sum = 0.0;
    // Parameters past the last condition are taken from the start, one period later. One wrap is
    // enough because p is below n. With n = 4, p = 3, parameters 0, 0.25, 0.5, 0.75 and period 1,
    // j = 3 gives (0.75 + 1 + 1.25) / 3 = 1.
    for (int i = j; i < j + p; ++i) sum += cs[static_cast<size_t>(i % n)].t + (i >= n ? period : 0.0);
    k[static_cast<size_t>(j)] = sum / p;
  }
  // Two periods about the interval: K(j) for j = -n - p .. n + p.
  for (int j = -n - p; j <= n + p; ++j) {
    // The double remainder keeps q in 0 to n - 1 for negative j too. For n = 4, j = -1 gives q = 3
    // and wraps = -1, so the knot is k[3] less one period.
    const int q = ((j % n) + n) % n;
    const int wraps = (j - q) / n;
    U.push_back(k[static_cast<size_t>(q)] + wraps * period);
  }
  return U;
}

// Control points the knots carry and the unknowns of the system.
int Basis(int nk, int p) { return nk - p - 1; }
// The periodic knots number 2n + 2p + 1, and this inverts that: 15 knots of degree 3 stand for (15
// - 7) / 2 = 4 unknowns.
int Unknowns(int nk, int p, bool closed) { return closed ? (nk - 2 * p - 1) / 2 : nk - p - 1; }

// The unknown a basis function of the knots stands for.
int Column(int i, int p, int n, bool closed) { return closed ? (((i - p - n) % n) + n) % n : i; }

int Span(const std::vector<double>& U, int p, int nb, double t) {
  // The end parameter belongs to no half-open span, so it is assigned to the last one.
  if (t >= U[static_cast<size_t>(nb)]) return nb - 1;
  // The search moves past knots equal to t, so repeated knots do not leave it on an empty span.
  int i = p;
  while (i < nb - 1 && U[static_cast<size_t>(i + 1)] <= t) ++i;
  return i;
}

// Solves for the control points: exact (lambda 0) or least squares with the
// second-difference penalty weighted lambda. 0 and the control points (n x
// dim); 1 logged for a system without a single answer.
int Solve(const Op& op, const std::vector<Cond>& cs, const std::vector<double>& U, int p, bool closed, int dim,
          double lambda, Eigen::MatrixXd* D) {
  const int n = static_cast<int>(cs.size());
  const int nb = Basis(static_cast<int>(U.size()), p);
  // A second difference takes three control points. An open curve with two has no penalty rows and
  // is solved exactly whatever lambda is.
  const int pen = lambda > 0.0 ? (closed ? n : std::max(0, n - 2)) : 0;
  Eigen::MatrixXd A = Eigen::MatrixXd::Zero(n + pen, n);
  Eigen::MatrixXd B = Eigen::MatrixXd::Zero(n + pen, dim);
  std::vector<double> ders(static_cast<size_t>(3 * (p + 1)));
  for (int r = 0; r < n; ++r) {
    const Cond& c = cs[static_cast<size_t>(r)];
    const int span = Span(U, p, nb, c.t);
    // Values, first and second derivatives are stored in blocks of p + 1, so the condition's order
    // picks the block below.
    nrb::BasisDers(span, c.t, p, 2, U.data(), ders.data());
    // The p + 1 functions alive on the span fall into different columns, since the degree is kept
    // below the number of unknowns.
    for (int j = 0; j <= p; ++j)
      A(r, Column(span - p + j, p, n, closed)) += ders[static_cast<size_t>(c.order * (p + 1) + j)];
    for (int k = 0; k < dim; ++k) B(r, k) = c.v[k];
  }
  if (pen == 0) {
    Eigen::FullPivLU<Eigen::MatrixXd> lu(A);
    // Full pivoting reveals the rank; a system that does not determine every control point is
    // refused instead of being given an arbitrary solution.
    if (lu.rank() < n) return op.fail(kGeomSingular);
    *D = lu.solve(B);
    return 0;
  }
  // Least squares squares each row, so the root makes the penalty count with weight lambda.
  const double w = std::sqrt(lambda);
  for (int r = 0; r < pen; ++r) {
    // Open curves centre the difference on inner control points only, while periodic ones use
    // every point and wrap: with n = 4 and mid = 0 the columns are 3, 0 and 1. The right-hand side
    // stays 0, which draws neighbouring control points towards even spacing on a line.
    const int mid = closed ? r : r + 1;
    const int cols[3] = {(mid - 1 + n) % n, mid, (mid + 1) % n};
    A(n + r, cols[0]) += w;
    A(n + r, cols[1]) -= 2.0 * w;
    A(n + r, cols[2]) += w;
  }
  Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(A);
  if (qr.rank() < n) return op.fail(kGeomSingular);
  *D = qr.solve(B);
  return 0;
}

// The record of the solved control points over the knots.
int Emit(const Op& op, const Eigen::MatrixXd& D, const std::vector<double>& U, int p, bool closed, int dim,
         const double range[2], JsNurbCurv* crv) {
  const int n = static_cast<int>(D.rows());
  nrb::Bs b;
  b.p = p;
  b.stride = dim;
  b.U = U;
  const int nb = Basis(static_cast<int>(U.size()), p);
  for (int i = 0; i < nb; ++i) {
    // On a periodic curve several basis functions share one solved point, so rows of D are written
    // out repeatedly.
    const int c = Column(i, p, n, closed);
    for (int k = 0; k < dim; ++k) b.P.push_back(D(c, k));
  }
  // The periodic curve was laid out over more than one period; this keeps the stretch of the
  // range. An open curve does not read range at all.
  if (closed) b = nrb::Sub(b, range[0], range[1]);
  if (!nrb::InitCrv(crv, static_cast<int>(b.U.size()), b.n(), dim)) return op.fail(kGeomNoMem);
  std::copy(b.U.begin(), b.U.end(), crv->kv.knots);
  std::copy(b.P.begin(), b.P.end(), crv->cps);
  if (closed) {
    // The end control points are one point: make them equal to the bit.
    std::copy(crv->cps, crv->cps + dim, crv->cps + (crv->ncp - 1) * dim);
  }
  crv->kind = JK_CRV_FREE;
  crv->kv.degree = p;
  crv->kv.closed = closed ? 1 : 0;
  // The interval comes from the knots as stored, so the two cannot disagree.
  crv->kv.t0 = b.U.front();
  crv->kv.t1 = b.U.back();
  nrb::CrvBox(crv);
  return 0;
}

int MakeKnots(const Op& op, const JsInterpData* data, int degree, const double* params, int mode, double end,
              std::vector<Cond>* cs, int* p, std::vector<double>* U) {
  // The data are checked before anything reads them, since the parameter check and Conditions rely
  // on npts and the index arrays.
  if (!DataOk(op, data)) return 1;
  if (degree < 1 || degree > kMaxDegree) return op.fail(kGeomDegree, degree);
  if (mode < 0 || mode > kJkInterpModeMax) return op.fail(kGeomBadKind, mode);
  if (!ParamsOk(op, params, data->npts, end)) return 1;
  const bool closed = Closed(mode);
  // On a periodic curve, end is where the first point comes round again, so it has to lie beyond
  // the last point's parameter.
  if (closed && !(end > params[data->npts - 1])) return op.fail(kGeomInterval);
  *cs = Conditions(data, params, closed);
  const int n = static_cast<int>(cs->size());
  if (closed && n < 3) return op.fail(kGeomCount, n);
  *p = UsableDegree(degree, n);
  *U = Knots(*cs, *p, closed, params[0], end);
  return 0;
}

// Zeroes the record without freeing what it points to, so it must not own arrays when passed in.
void Clear(JsNurbCurv* crv) { std::memset(static_cast<void*>(crv), 0, sizeof(*crv)); }

}  // namespace

int MkUParam(int npts, int dim, const double* weights, const double* pts, int open, double range[2], int method,
             int flags, double* params) {
  return Op("MkUParam", Out(params, &npts), Out(range, 2)).run([&](const Op& op) -> int {
    if (!op.out(range, params) || !op.given(pts)) return 1;
    // Weights and flags are part of the signature but not supported, so they are refused and not
    // silently ignored.
    if (weights || flags != 0) return op.fail(kGeomBadKind, flags);
    if (dim != 2 && dim != 3) return op.fail(kGeomDimMismatch);
    if (npts < (open ? 2 : 3)) return op.fail(kGeomCount, npts);
    if (method < kJkParamUniform || method > kJkParamCentripetal) return op.fail(kGeomBadKind, method);
    // A closed polygon has one more chord, from the last point back to the first; the modulo below
    // supplies it.
    const int chords = open ? npts - 1 : npts;
    std::vector<double> step(static_cast<size_t>(chords));
    double total = 0.0;
    for (int i = 0; i < chords; ++i) {
      const double* a = pts + i * dim;
      const double* b = pts + ((i + 1) % npts) * dim;
      for (int k = 0; k < dim; ++k)
        if (!std::isfinite(a[k])) return op.fail(kGeomNonFinite);
      const double len = Dist(a, b, dim);
      // Neighbouring points that coincide would get equal or nearly equal parameters, which
      // ParamsOk or the solve could not use.
      if (!(len > JgTolPoint)) return op.fail(kGeomDegenCrv);
      // For an open polygon with chords 1 and 4 the middle parameter is 0.5 when uniform, 1/5 by
      // chord length and 1/3 when centripetal.
      step[static_cast<size_t>(i)] = method == kJkParamUniform ? 1.0 : method == kJkParamChord ? len : std::sqrt(len);
      total += step[static_cast<size_t>(i)];
    }
    double t = 0.0;
    params[0] = 0.0;
    for (int i = 1; i < npts; ++i) {
      t += step[static_cast<size_t>(i - 1)];
      params[i] = t / total;
    }
    // Summing and dividing may miss 1 by rounding, so it is set exactly. A closed curve's last
    // parameter stays below 1, because the closing chord takes up the rest.
    if (open) params[npts - 1] = 1.0;
    range[0] = 0.0;
    range[1] = 1.0;
    return 0;
  });
}

int MkAugKnot(const JsInterpData* data, int degree, const double* params, int mode, double end, JsKnotVec* knots) {
  return Op("MkAugKnot", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(knots)) return 1;
    std::vector<Cond> cs;
    std::vector<double> U;
    int p = 0;
    if (MakeKnots(op, data, degree, params, mode, end, &cs, &p, &U) != 0) return 1;
    for (const double u : U)
      if (!std::isfinite(u)) return op.fail(kGeomNonFinite);
    // Memory is taken after all checks, so a refused call leaves knots as they were. The array
    // passes to the caller, who releases it with JkMemFree.
    double* arr = nullptr;
    if (JkMemAlloc(U.size() * sizeof(double), &arr) != 0) return op.fail(kGeomNoMem);
    std::copy(U.begin(), U.end(), arr);
    knots->closed = Closed(mode) ? 1 : 0;
    knots->degree = p;
    knots->nknots = static_cast<int32_t>(U.size());
    knots->t0 = params[0];
    knots->t1 = end;
    knots->knots = arr;
    return 0;
  });
}

int PntDerivInterp(const JsInterpData* data, int degree, const double* params, const JsKnotVec* knots, int mode,
                   const double range[2], JsNurbCurv* crv) {
  return Op("PntDerivInterp", crv).run([&](const Op& op) -> int {
    if (!op.out(crv)) return 1;
    // Cleared before the checks on the other arguments, so a call they refuse leaves a zeroed
    // record.
    Clear(crv);
    if (!op.given(knots, range) || !op.given(knots->knots)) return 1;
    std::vector<Cond> cs;
    std::vector<double> U;
    int p = 0;
    // The conditions and expected knots are worked out afresh from the same data, which gives the
    // degree and count that the caller's knots are compared with.
    if (MakeKnots(op, data, degree, params, mode, knots->t1, &cs, &p, &U) != 0) return 1;
    const bool closed = Closed(mode);
    if (knots->degree != p || knots->nknots != static_cast<int>(U.size()) ||
        Unknowns(knots->nknots, p, closed) != static_cast<int>(cs.size()))
      return op.fail(kGeomKnotCount);
    // Only degree and count have to match; the values are the caller's, so knots may be shifted as
    // long as they do not decrease.
    U.assign(knots->knots, knots->knots + knots->nknots);
    for (size_t i = 1; i < U.size(); ++i)
      if (!(U[i] >= U[i - 1])) return op.fail(kGeomKnotDecr);
    Eigen::MatrixXd D;
    if (Solve(op, cs, U, p, closed, data->dim, 0.0, &D) != 0) return 1;
    return Emit(op, D, U, p, closed, data->dim, range, crv);
  });
}

int FairCrvInterp(const JsInterpData* data, int degree, int mode, double range[2], int fairing, double* params,
                  JsNurbCurv* crv) {
  return Op("FairCrvInterp", crv, Out(range, 2)).run([&](const Op& op) -> int {
    if (!op.out(crv, range)) return 1;
    Clear(crv);
    if (fairing < kMinFair || fairing > kMaxFair) return op.fail(kGeomBadKind, fairing);
    if (!DataOk(op, data)) return 1;
    if (mode < 0 || mode > kJkInterpModeMax) return op.fail(kGeomBadKind, mode);
    const bool closed = Closed(mode);
    std::vector<double> t(static_cast<size_t>(data->npts));
    // Sets range to 0 and 1 and gives the parameters; range[1] then serves as the end of the
    // knots.
    if (MkUParam(data->npts, data->dim, nullptr, data->pts, closed ? 0 : 1, range, kJkParamCentripetal, 0, t.data()) !=
        0)
      return 1;
    std::vector<Cond> cs;
    std::vector<double> U;
    int p = 0;
    if (MakeKnots(op, data, degree, t.data(), mode, range[1], &cs, &p, &U) != 0) return 1;
    Eigen::MatrixXd D;
    // Fairing 0 to 4 gives weights from 1e-6 to 1e-2. Even 0 smooths slightly, so the curve passes
    // near the points and not exactly through them.
    if (Solve(op, cs, U, p, closed, data->dim, std::pow(10.0, fairing - 6), &D) != 0) return 1;
    if (Emit(op, D, U, p, closed, data->dim, range, crv) != 0) return 1;
    if (params) std::copy(t.begin(), t.end(), params);
    return 0;
  });
}

int PntDerivInterpOpen(int npts, int dim, const double* pts, int degree, const JsTol2* tol, JsNurbCurv** crv) {
  return Op("PntDerivInterpOpen", Out::made(crv)).run([&](const Op& op) -> int {
    if (!op.out(crv)) return 1;
    *crv = nullptr;
    if (!op.given(pts)) return 1;
    if (dim != 2 && dim != 3) return op.fail(kGeomDimMismatch, "positions of 2 or 3 coordinates");
    if (degree < 1) return op.fail(kGeomDegree, degree);
    std::vector<double> kept;
    for (int i = 0; i < npts; ++i) {
      const double* q = pts + static_cast<size_t>(i) * dim;
      if (!kept.empty()) {
        // The comparison is with the last point kept, not the last one read, so a slow drift is
        // not lost: of points at 0, 0.6 and 1.2 tolerances, the second is dropped and the third
        // kept.
        const double* last = &kept[kept.size() - static_cast<size_t>(dim)];
        double d2 = 0.0;
        for (int k = 0; k < dim; ++k) d2 += (q[k] - last[k]) * (q[k] - last[k]);
        bool same = std::sqrt(d2) <= JgTolPoint;
        // The separate u and v tolerances apply only to 2D points and only when given.
        if (!same && dim == 2 && tol)
          same = std::fabs(q[0] - last[0]) <= tol->du0 && std::fabs(q[1] - last[1]) <= tol->dv0;
        if (same) continue;
      }
      kept.insert(kept.end(), q, q + dim);
    }
    const int m = static_cast<int>(kept.size()) / dim;
    if (m < 2) return op.fail(kGeomCount, m);
    // Dropped points may leave fewer than the degree needs; three points asked for a cubic give a
    // quadratic.
    const int p = std::min(degree, m - 1);
    std::vector<double> params(static_cast<size_t>(m));
    double range[2] = {0.0, 1.0};
    // This relies on the filtering above: all remaining neighbours are further apart than
    // JgTolPoint, which MkUParam demands.
    if (MkUParam(m, dim, nullptr, kept.data(), 1, range, kJkParamChord, 0, params.data()) != 0) return 1;
    JsInterpData data{};
    data.dim = dim;
    data.npts = m;
    data.pts = kept.data();
    JsKnotVec kv{};
    if (MkAugKnot(&data, p, params.data(), kJkInterpOpen, range[1], &kv) != 0) return 1;
    JsNurbCurv* c = nullptr;
    if (JkMemAlloc(sizeof(JsNurbCurv), &c) != 0) {
      // From here on the knot array belongs to this function, so both this exit and the normal
      // path release it.
      JkMemFree(&kv.knots);
      return op.fail(kGeomNoMem);
    }
    std::memset(c, 0, sizeof(JsNurbCurv));
    const int st = PntDerivInterp(&data, p, params.data(), &kv, kJkInterpOpen, range, c);
    // The solve worked on its own copy of the knots, so they can go whether or not it succeeded.
    JkMemFree(&kv.knots);
    if (st != 0) {
      JkMemFree(&c);
      return st;
    }
    *crv = c;
    return 0;
  });
}
