// Arc-length tables: cumulative lengths at knots and span pieces, the length
// at a parameter and the parameter at a length by bracketed Newton steps.
#include "geom/GeomArcLenTab.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomLength.h"

using namespace geomk;

namespace {
constexpr double kParamSlack = 1e-12;
constexpr int kNewtonSteps = 100;

// A failed evaluation answers 0, which ParmFrCvLnNewtn treats like a standstill and meets with a
// bisection step.
double Speed(const JsNurbCurv* crv, double t) {
  JsEvalCurv e{};
  if (JkCrvEvalGeom(crv, t, 1, 1, &e) != 0) return 0.0;
  return std::sqrt(e.deriv[0].x * e.deriv[0].x + e.deriv[0].y * e.deriv[0].y + e.deriv[0].z * e.deriv[0].z);
}

// The entry k with t[k] <= t <= t[k+1].
int Bracket(const JsArcLenTab* tab, const double* vals, double x) {
  const double* end = vals + tab->n;
  // upper_bound finds the first value above x, and the entry before it starts the piece. For
  // values 0, 1, 2 and x = 2 that would be entry 2, so the clamp takes it back to 1 and k + 1
  // stays inside the table.
  int k = static_cast<int>(std::upper_bound(vals, end, x) - vals) - 1;
  return std::clamp(k, 0, tab->n - 2);
}
}  // namespace

int JkCrvArcLenTab(const JsNurbCurv* crv, JsArcLenTab** tab) {
  static const char* op = "JkCrvArcLenTab";
  if (!tab) return fail(kGeomNull, op);
  *tab = nullptr;
  if (!crv || !crv->kv.knots) return fail(kGeomNull, op);
  const double t0 = crv->kv.t0, t1 = crv->kv.t1;
  if (!(t1 > t0)) return fail(kGeomInterval, op, t0, t1);
  std::vector<double> ts{t0};
  for (int k = 0; k < crv->kv.nknots; ++k) {
    const double x = crv->kv.knots[k];
    // Drops repeated knots and those at or beyond the ends of the interval, which would give
    // pieces of no length.
    if (x > ts.back() + kParamSlack && x < t1 - kParamSlack) ts.push_back(x);
  }
  ts.push_back(t1);
  std::vector<double> fine{t0};
  // The last piece of a span takes the knot itself, so rounding cannot move the table's entries
  // off the knots.
  for (size_t k = 0; k + 1 < ts.size(); ++k)
    for (int j = 1; j <= kArcLenTabSplit; ++j)
      fine.push_back(j == kArcLenTabSplit ? ts[k + 1]
                                          : ts[k] + (ts[k + 1] - ts[k]) * j / static_cast<double>(kArcLenTabSplit));
  std::vector<double> lens{0.0};
  for (size_t k = 0; k + 1 < fine.size(); ++k) {
    double l = 0.0;
    if (JkCrvArcLen(crv, fine[k], fine[k + 1], &l) != 0) return 1;  // logged there
    // Each entry adds one piece to the sum so far, which keeps lens as long as fine and never
    // needs a second pass over the curve.
    lens.push_back(lens.back() + l);
  }
  JsArcLenTab* out = nullptr;
  if (JkMemAlloc(sizeof(JsArcLenTab), &out) != 0) return fail(kGeomNoMem, op);
  // The table keeps the pointer, not a copy: both lookups integrate on this curve, so it must
  // outlive the table unchanged.
  out->crv = crv;
  out->n = static_cast<int32_t>(fine.size());
  // Null before the allocations, so that PurgeTsTable can tell which array was made if one of them
  // fails.
  out->t = out->len = nullptr;
  if (JkMemAlloc(fine.size() * sizeof(double), &out->t) != 0 ||
      JkMemAlloc(fine.size() * sizeof(double), &out->len) != 0) {
    PurgeTsTable(&out);
    return fail(kGeomNoMem, op);
  }
  std::copy(fine.begin(), fine.end(), out->t);
  std::copy(lens.begin(), lens.end(), out->len);
  *tab = out;
  return 0;
}

int CvLenFromParam(const JsArcLenTab* tab, double t, double* len) {
  static const char* op = "CvLenFromParam";
  if (!tab || !len || tab->n < 2) return fail(kGeomNull, op);
  if (!(t >= tab->t[0] - kParamSlack && t <= tab->t[tab->n - 1] + kParamSlack))
    return fail(kGeomParam, op, t, tab->t[0], tab->t[tab->n - 1]);
  // Takes a parameter within the slack outside the table back to its end.
  t = std::clamp(t, tab->t[0], tab->t[tab->n - 1]);
  const int k = Bracket(tab, tab->t, t);
  double l = 0.0;
  // Only the stretch from the bracket's start to t is integrated; the table supplies the length
  // before it.
  if (JkCrvArcLen(tab->crv, tab->t[k], t, &l) != 0) return 1;
  *len = tab->len[k] + l;
  return 0;
}

int ParmFrCvLnNewtn(const JsArcLenTab* tab, double len, double tol, double* t) {
  static const char* op = "ParmFrCvLnNewtn";
  if (!tab || !t || tab->n < 2) return fail(kGeomNull, op);
  if (!(tol > 0.0)) return fail(kGeomTolerance, op);
  const double total = tab->len[tab->n - 1];
  if (!(len >= -tol && len <= total + tol)) return fail(kGeomRange, op);
  len = std::clamp(len, 0.0, total);
  const int k = Bracket(tab, tab->len, len);
  double lo = tab->t[k], hi = tab->t[k + 1];
  const double l0 = tab->len[k], l1 = tab->len[k + 1];
  // The first guess assumes even speed within the piece: a length a quarter of the way from l0 to
  // l1 starts a quarter of the way from lo to hi. A piece without length starts at lo.
  double x = l1 > l0 ? lo + (hi - lo) * (len - l0) / (l1 - l0) : lo;
  for (int step = 0; step < kNewtonSteps; ++step) {
    double l = 0.0;
    if (JkCrvArcLen(tab->crv, tab->t[k], x, &l) != 0) return 1;
    // The signed length error at x. Length does not fall as the parameter grows, so its sign tells
    // which end of the bracket moves to x.
    const double f = l0 + l - len;
    if (std::fabs(f) <= tol) {
      *t = x;
      return 0;
    }
    if (f > 0)
      hi = x;
    else
      lo = x;
    const double s = Speed(tab->crv, x);
    double nx = s > 0.0 ? x - f / s : 0.5 * (lo + hi);
    // A Newton step that leaves the bracket, or is NaN, is replaced by the midpoint, so the next x
    // stays between lo and hi.
    if (!(nx > lo && nx < hi)) nx = 0.5 * (lo + hi);
    // Once the bracket is this narrow the parameter is as good as settled, and it is accepted even
    // though the length error is still above tol.
    if (hi - lo <= kParamSlack * std::max(1.0, std::fabs(x))) {
      *t = nx;
      return 0;
    }
    x = nx;
  }
  return fail(kGeomNoConverge, op);
}

int PurgeTsTable(JsArcLenTab** tab) {
  if (!tab || !*tab) return 0;
  // The arrays go before the record that holds their pointers; the curve is left alone, as the
  // table does not own it.
  if ((*tab)->t) JkMemFree(&(*tab)->t);
  if ((*tab)->len) JkMemFree(&(*tab)->len);
  JkMemFree(tab);
  *tab = nullptr;
  return 0;
}
