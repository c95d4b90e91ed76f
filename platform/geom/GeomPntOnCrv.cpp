// Where a curve comes closest to a straight line: the global closest
// approach, and every place where a curve passes within a tolerance of a ray
// (what a pick of edges along a line walks).
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomKern.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace {

// Samples per control point (and never fewer than kMinSamples, never more
// than kMaxSamples over the curve's interval).
constexpr int kSamplesPerCp = 16;
constexpr int kMinSamples = 64;
constexpr int kMaxSamples = 4000;
constexpr int kNewtonSteps = 60;
// Two samples' distances from the line count as level when they differ by
// less than this share of the curve's size.
constexpr double kLevel = 1e-9;

// The line p + s u (u of unit length) and one curve.
struct LineCrv {
  const CrvEnt& e;
  JsPoint p, u;
  // The curve's point, its offset from the line across it (q) and q's first
  // two derivatives.
  void at(double t, JsPoint& c, JsPoint& q, JsPoint& q1, JsPoint& q2) const {
    JsPoint d[3]{};
    e.eval(t, 2, d);
    c = d[0];
    const JsPoint v = d[0] - p;
    q = v - dot(v, u) * u;
    q1 = d[1] - dot(d[1], u) * u;
    q2 = d[2] - dot(d[2], u) * u;
  }
  double dist(double t) const {
    JsPoint c, q, q1, q2;
    at(t, c, q, q1, q2);
    return norm(q);
  }
  // Half the derivative of the squared distance, q . q'.
  double slope(double t) const {
    JsPoint c, q, q1, q2;
    at(t, c, q, q1, q2);
    return dot(q, q1);
  }
  JsCrvLnPnt answer(double t) const {
    JsPoint c, q, q1, q2;
    at(t, c, q, q1, q2);
    return JsCrvLnPnt{t, dot(c - p, u), norm(q), c};
  }
};

// The minimum of the distance on [a, b] that the samples put near t:
// Newton on q . q' kept inside the bracket, halving where it leaves it; a
// bracket without a change of sign holds its minimum at an end.
double Refine(const LineCrv& lc, double a, double b, double t) {
  double ga = lc.slope(a), gb = lc.slope(b);
  if (ga >= 0 && gb >= 0) return lc.dist(a) <= lc.dist(t) ? a : t;
  if (ga <= 0 && gb <= 0) return lc.dist(b) <= lc.dist(t) ? b : t;
  if (ga > 0) std::swap(a, b);  // now slope(a) < 0 < slope(b)
  for (int i = 0; i < kNewtonSteps; ++i) {
    JsPoint c, q, q1, q2;
    lc.at(t, c, q, q1, q2);
    const double g = dot(q, q1);
    if (g == 0) break;
    if (g < 0)
      a = t;
    else
      b = t;
    const double h = dot(q1, q1) + dot(q, q2);
    double next = h > 0 ? t - g / h : 0.5 * (a + b);
    const double lo = std::min(a, b), hi = std::max(a, b);
    if (!(next > lo && next < hi)) next = 0.5 * (a + b);
    if (std::fabs(next - t) <= 1e-15 * (1 + std::fabs(t))) {
      t = next;
      break;
    }
    t = next;
  }
  return t;
}

// Every local closest approach of the curve to the line over the curve's
// interval, in the order of the curve's parameter; a level stretch (the
// curve running along the line) gives its two ends. *level the difference
// of distances that counts as none.
std::vector<JsCrvLnPnt> Approaches(const CrvEnt& e, const JsPoint& p, const JsPoint& u, double* level) {
  const LineCrv lc{e, p, u};
  const double t0 = e.c.t0, t1 = e.c.t1;
  const int n = std::clamp(kSamplesPerCp * (e.c.ncp + 2), kMinSamples, kMaxSamples);
  std::vector<double> ts(static_cast<size_t>(n) + 1), ds(ts.size());
  double size = 0;
  JsPoint first{};
  for (int i = 0; i <= n; ++i) {
    ts[i] = i == n ? t1 : t0 + (t1 - t0) * i / n;
    JsPoint c, q, q1, q2;
    lc.at(ts[i], c, q, q1, q2);
    ds[i] = norm(q);
    if (i == 0) first = c;
    size = std::max(size, dist(c, first));
  }
  *level = kLevel * std::max(1.0, size);
  std::vector<JsCrvLnPnt> out;
  for (int i = 0; i <= n;) {
    // A run of samples at one level distance, i to j, that no neighbour
    // undercuts: one approach at each of its ends (one for a single sample).
    int j = i;
    while (j < n && std::fabs(ds[j + 1] - ds[i]) <= *level) ++j;
    const bool lowerLeft = i > 0 && ds[i - 1] < ds[i] - *level;
    const bool lowerRight = j < n && ds[j + 1] < ds[j] - *level;
    if (!lowerLeft && !lowerRight && j == i) {
      out.push_back(lc.answer(Refine(lc, ts[std::max(i - 1, 0)], ts[std::min(i + 1, n)], ts[i])));
    } else if (!lowerLeft && !lowerRight) {
      // Along the stretch the distance has no slope to follow: its ends as
      // sampled.
      out.push_back(lc.answer(ts[i]));
      out.push_back(lc.answer(ts[j]));
    }
    i = j + 1;
  }
  // A closed curve's ends are one point: one approach.
  std::vector<JsCrvLnPnt> distinct;
  for (const JsCrvLnPnt& a : out) {
    const bool same = std::any_of(distinct.begin(), distinct.end(),
                                  [&](const JsCrvLnPnt& b) { return dist(a.pnt, b.pnt) <= *level; });
    if (!same) distinct.push_back(a);
  }
  return distinct;
}

bool Finite(const JsCrvLnPnt& a) {
  return std::isfinite(a.t) && std::isfinite(a.s) && std::isfinite(a.d) && finite(a.pnt);
}

// The checked inputs: the curve viewed and the unit direction.
bool Inputs(const Op& op, const JsNurbCurv* crv, const JsPoint* p, const JsPoint* dir, CrvEnt& e, JsPoint& u) {
  if (!op.point(p) || !op.point(dir) || !op.curve(crv, e)) return false;
  u = *dir;
  if (!unit(u)) return fail(kGeomDegenerate, op, "zero direction"), false;
  return true;
}

}  // namespace

int JkLnCrvClsPnt(const JsNurbCurv* crv, const JsPoint* p, const JsPoint* dir, JsCrvLnPnt* out) {
  return Op("JkLnCrvClsPnt", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    CrvEnt e;
    JsPoint u{};
    if (!Inputs(op, crv, p, dir, e, u)) return 1;
    double level = 0;
    const std::vector<JsCrvLnPnt> all = Approaches(e, *p, u, &level);
    if (all.empty()) return fail(kGeomInternal, op, "no approach");
    // Approaches as close as each other: the first along the line.
    const JsCrvLnPnt best = *std::min_element(all.begin(), all.end(), [&](const JsCrvLnPnt& a, const JsCrvLnPnt& b) {
      return a.d < b.d - level || (std::fabs(a.d - b.d) <= level && a.s < b.s);
    });
    if (!Finite(best)) return fail(kGeomNonFinite, op, "closest approach");
    *out = best;
    return 0;
  });
}

int JkPntOnCrvAll(const JsNurbCurv* crv, const JsPoint* p, const JsPoint* dir, double tol, int* n, JsCrvLnPnt** hits) {
  return Op("JkPntOnCrvAll", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(n, hits)) return 1;
    *n = 0;
    *hits = nullptr;
    CrvEnt e;
    JsPoint u{};
    if (!Inputs(op, crv, p, dir, e, u)) return 1;
    if (!(tol >= 0)) tol = JgTolPoint;
    double level = 0;
    std::vector<JsCrvLnPnt> all = Approaches(e, *p, u, &level);
    std::erase_if(all, [&](const JsCrvLnPnt& a) { return a.d > tol || a.s < -tol; });
    if (!std::all_of(all.begin(), all.end(), Finite)) return fail(kGeomNonFinite, op, "approach");
    if (all.empty()) return 0;
    std::sort(all.begin(), all.end(), [](const JsCrvLnPnt& a, const JsCrvLnPnt& b) { return a.s < b.s; });
    if (JkMemAlloc(all.size() * sizeof(JsCrvLnPnt), hits) != 0) return fail(kGeomNoMem, op);
    std::copy(all.begin(), all.end(), *hits);
    *n = static_cast<int>(all.size());
    return 0;
  });
}
