// Arc angles, the soft-arc factor, exact 2D arc and circle boxes, and the
// Bezier blend that meets two end conditions.
#include "geom/GeomArc.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geom/GeomEval.h"
#include "geom/GeomKern.h"

using namespace geomk;

namespace {
constexpr double kTwoPi = 2 * M_PI;
constexpr double kFactorZero = 1.12;  // the factor of a vanishing span
constexpr double kFactorPi = 1.06;    // the factor of a half turn

// After step i, r is the binomial of n - k + i over i, a whole number, so each division comes out
// even for the small degrees used here. Binom(6, 3) runs 4, 10, 20.
double Binom(int n, int k) {
  double r = 1.0;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}
}  // namespace

double GetAnglePts(const double* p0, const double* p1) {
  if (!p0 || !p1) return 0.0;
  const double dx = p1[0] - p0[0], dy = p1[1] - p0[1];
  // Testing the differences also catches finite coordinates whose difference overflows.
  if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0.0 && dy == 0.0)) return 0.0;
  double a = std::atan2(dy, dx);
  if (a < 0.0) a += kTwoPi;
  // Adding 2pi to a tiny negative angle can round to 2pi itself, which lies outside the half-open
  // range and is answered as 0.
  return a < kTwoPi ? a : 0.0;
}

int JkAngArcVer(double* start, double* end) {
  return Op("JkAngArcVer", Out(start), Out(end)).run([&](const Op& op) -> int {
    if (!op.given(start, end)) return 1;
    if (!std::isfinite(*start) || !std::isfinite(*end)) return op.fail(kGeomNonFinite, "angle");
    const double a0 = *start, a1 = *end;
    double s = std::fmod(a0, kTwoPi);
    if (s < 0.0) s += kTwoPi;
    if (s >= kTwoPi) s = 0.0;
    // The span comes from the angles as passed in, not from the reduced start. A start of 3pi/2
    // and an end of pi/2 differ by -pi, which becomes a span of pi and an end of 5pi/2.
    double span = std::fmod(a1 - a0, kTwoPi);
    if (span < 0.0) span += kTwoPi;
    // A remainder of 0 is ambiguous: 0 and 2pi are a whole turn apart and keep it, while two
    // identical angles stay an empty span.
    if (span == 0.0 && a1 != a0) span = kTwoPi;
    *start = s;
    *end = s + span;
    return 0;
  });
}

double JkSoftArcFactor(double span) {
  // The negated comparison sends NaN here too.
  if (!(span > 0.0)) return kFactorZero;
  if (span >= M_PI) return kFactorPi;
  // Half of pi gives 1.12 - 0.06 / 2 = 1.09.
  return kFactorZero - (kFactorZero - kFactorPi) * span / M_PI;
}

namespace {
// The box of an arc about (cx, cy): its ends and every axis crossing the
// counter-clockwise turn from a0 to a0 + span passes.
void ArcBox(double r, double a0, double span, double cx, double cy, double box[4]) {
  // Expects angles as JkAngArcVer leaves them: a0 in [0, 2pi) and a span from 0 to 2pi. The ends
  // give a first box, which the axis crossings then widen.
  const double a1 = a0 + span;
  box[0] = cx + r * std::min(std::cos(a0), std::cos(a1));
  box[1] = cx + r * std::max(std::cos(a0), std::cos(a1));
  box[2] = cy + r * std::min(std::sin(a0), std::sin(a1));
  box[3] = cy + r * std::max(std::sin(a0), std::sin(a1));
  // The end angle stays below 4pi, so eight quarter-turn axes cover every crossing, including
  // those past the first turn. From pi/4 to 3pi/4 only q = 1 lies inside, and the top becomes cy +
  // r.
  for (int q = 0; q < 8; ++q) {
    const double axis = q * M_PI / 2;
    // An axis exactly at an end adds nothing, since that end is in the box already.
    if (axis <= a0 || axis >= a1) continue;
    const int k = q % 4;
    if (k == 0) box[1] = cx + r;
    if (k == 1) box[3] = cy + r;
    if (k == 2) box[0] = cx - r;
    if (k == 3) box[2] = cy - r;
  }
}
}  // namespace

int JkArc2FitBox(const double arc[5], double box[4]) {
  return Op("JkArc2FitBox", Out(box, 4)).run([&](const Op& op) -> int {
    if (!op.given(arc) || !op.out(box)) return 1;
    if (!(arc[0] >= 0.0) || !std::isfinite(arc[0])) return op.fail(kGeomNonFinite, "radius");
    // Normalising works on copies because the arc is read-only to this call. An end below the
    // start is read as a counter-clockwise turn past 2pi.
    double a0 = arc[1], a1 = arc[2];
    if (JkAngArcVer(&a0, &a1) != 0) return 1;
    ArcBox(arc[0], a0, a1 - a0, arc[3], arc[4], box);
    return 0;
  });
}

int JkCircle2FitBox(const double circle[3], double box[4]) {
  return Op("JkCircle2FitBox", Out(box, 4)).run([&](const Op& op) -> int {
    if (!op.given(circle) || !op.out(box)) return 1;
    const double r = circle[2];
    if (!(r >= 0.0) || !std::isfinite(r)) return op.fail(kGeomNonFinite, "radius");
    box[0] = circle[0] - r;
    box[1] = circle[0] + r;
    box[2] = circle[1] - r;
    box[3] = circle[1] + r;
    return 0;
  });
}

int JkBlendCrvMk(const JsBlendCond* start, const JsBlendCond* end, const JsNurbCurv* guide, int dim, int order,
                 int /*flags*/, JsNurbCurv* out) {
  return Op("JkBlendCrvMk", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(start, end) || !op.out(out)) return 1;
    std::memset(static_cast<void*>(out), 0, sizeof *out);
    if ((dim != 2 && dim != 3) || (order != 6 && order != 7)) return op.fail(kGeomBadKind, "dimension or order");
    const int n = order - 1;  // degree
    JsPoint P[7]{};
    P[0] = start->pnt;
    P[n] = end->pnt;
    const bool d1s = start->kind >= 2, d1e = end->kind >= 2;
    // A Bezier curve of degree n starts with the derivative n (P1 - P0), hence the division by n;
    // the far end mirrors it with a minus sign. For kind 1 the neighbour coincides with the end
    // point, so the first derivative there is zero.
    P[1] = d1s ? P[0] + (1.0 / n) * start->d1 : P[0];
    P[n - 1] = d1e ? P[n] - (1.0 / n) * end->d1 : P[n];
    const double k2 = 1.0 / (n * (n - 1));
    // Solves n (n - 1) (P2 - 2 P1 + P0) = d2 for P2, so P1 has to be set first. With degree 5
    // these three points from each end fill all six; with degree 6 only P[3] is still open.
    P[2] = (2.0 * P[1] - P[0]) + k2 * (d1s ? start->d2 : JsPoint{});
    P[n - 2] = (2.0 * P[n - 1] - P[n]) + k2 * (d1e ? end->d2 : JsPoint{});
    if (n == 6) {
      JsPoint mid = 0.5 * (P[2] + P[4]);
      JsPoint g{};
      // A guide that cannot be evaluated is no failure of the blend: the mean of the neighbours
      // stands.
      if (guide && JkCrvEvalPnt(guide, 0.5 * (guide->kv.t0 + guide->kv.t1), &g) == 0) {
        const double scale = std::pow(2.0, n);
        JsPoint rest{};
        for (int i = 0; i <= n; ++i)
          if (i != 3) rest = rest + Binom(n, i) * P[i];
        // At parameter 1/2 the curve is the sum of Binom(n, i) P[i] over 2^n. Setting that equal
        // to g and solving for the middle point gives P[3] = (64 g - rest) / 20.
        mid = (1.0 / Binom(n, 3)) * (scale * g - rest);
      }
      P[3] = mid;
    }
    JsNurbCurv* made = newCrv(dim, 0, n, n + 1, op);
    if (!made) return 1;
    for (int i = 0; i <= n; ++i) {
      // Knots repeated n + 1 times at 0 and at 1 make a single Bezier span that starts at P[0] and
      // ends at P[n].
      made->kv.knots[i] = 0.0;
      made->kv.knots[n + 1 + i] = 1.0;
      double* cp = made->cps + static_cast<size_t>(i) * made->stride;
      cp[0] = P[i].x;
      cp[1] = P[i].y;
      if (dim == 3) cp[2] = P[i].z;
    }
    finishCrv(made, false);
    *out = *made;
    // Frees the record only: its arrays now belong to *out through the copied pointers.
    JkMemFree(&made);
    return 0;
  });
}

int JkArc2BinDiv(double radius, double sweep, double tol, double* step) {
  return Op("JkArc2BinDiv", Out(step, 1)).run([&](const Op& op) -> int {
    if (!op.out(step)) return 1;
    const double w = std::fabs(sweep);
    if (!(radius > 0.0) || !(w > 0.0) || !(tol > 0.0) || !std::isfinite(radius) || !std::isfinite(w) ||
        !std::isfinite(tol))
      return op.fail(kGeomNonFinite, "radius, sweep or tolerance");
    double s = w;
    // For radius 1, sweep pi and tol 0.1 the sagitta runs 1, 0.293, 0.076, so the step ends at
    // pi/4. The cap on k ends the loop for a tolerance that is not reached.
    for (int k = 0; k < 30 && radius * (1.0 - std::cos(s / 2.0)) > tol; ++k) s /= 2.0;
    *step = s;
    return 0;
  });
}

int JkArc2DivPnts(const double centre[2], double radius, double a0, double a1, double step, int max, double* pts,
                  int* n) {
  return Op("JkArc2DivPnts", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(centre, pts) || !op.out(n)) return 1;
    if (!(step > 0.0) || !(radius >= 0.0) || !std::isfinite(radius) || !std::isfinite(a0) || !std::isfinite(a1) ||
        !std::isfinite(step))
      return op.fail(kGeomNonFinite, "radius, angles or step");
    const double sweep = a1 - a0;
    // The small deduction keeps a quotient that rounding lifted just above a whole number, such as
    // 4.0000000001, from costing an extra segment.
    const double want = std::ceil(std::fabs(sweep) / step - 1e-9);
    // Compared as a double, before the cast, so a count too large for int is refused here. Four
    // segments need five points: they pass with max 5 and fail with max 4.
    if (!(want < static_cast<double>(max))) return op.fail(kGeomCount, "points");
    const int segs = std::max(1, static_cast<int>(want));
    for (int k = 0; k <= segs; ++k) {
      // Each angle is computed from k rather than by adding steps, so rounding does not build up.
      // A negative sweep walks clockwise.
      const double a = a0 + sweep * k / segs;
      pts[2 * k] = centre[0] + radius * std::cos(a);
      pts[2 * k + 1] = centre[1] + radius * std::sin(a);
    }
    *n = segs + 1;
    return 0;
  });
}
