// The point test against the strip a break takes out of a broken view.
#include "geom/GeomBrkStrip.h"

#include <cmath>
#include <limits>

#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCpts.h"
#include "geom/GeomFail.h"
#include "geom/GeomLength.h"
#include "geom/GeomTol.h"

namespace {

// Classifies a point against a strip by casting a line through it along the offset and finding
// where that line crosses the break. The polyline test does all the geometry. A curved break is
// first flattened to a polyline with a rebuilt offset point appended, then handed to the same
// test. When only points are given, a temporary curve is fitted and freed here.
constexpr double kMinLen = 1e-12;
constexpr double kParTol = 1e-12;  // on a segment's parameter

double Cross(const double a[2], const double b[2]) { return a[0] * b[1] - a[1] * b[0]; }

}  // namespace

int JkBrkLnInPtCk(int n, const double* pts, const double p[2]) {
  if (!pts || !p || n < 3) {
    geomk::fail(kGeomNull, "JkBrkLnInPtCk");
    return kJkBrkBad;
  }
  const double* first = pts;
  const double* last = pts + 2 * (n - 1);
  const double d[2] = {last[0] - first[0], last[1] - first[1]};
  const double dLen = std::hypot(d[0], d[1]);
  // Written as a negation so that a NaN length is rejected too.
  if (!(dLen >= kMinLen)) {
    geomk::fail(kGeomZeroVec, "JkBrkLnInPtCk");
    return kJkBrkBad;
  }
  // The nearest crossing of p + t d with the break line's segments.
  const int segs = n - 2;
  double best = std::numeric_limits<double>::infinity();
  bool hit = false;
  for (int i = 0; i < segs; ++i) {
    const double* q0 = pts + 2 * i;
    const double* q1 = pts + 2 * (i + 1);
    const double e[2] = {q1[0] - q0[0], q1[1] - q0[1]};
    const double den = Cross(d, e);
    // Compares the sine of the angle between offset and segment, so the check is independent of
    // scale; a zero-length segment also fails it.
    if (!(std::fabs(den) > kParTol * dLen * std::hypot(e[0], e[1]))) continue;
    const double w[2] = {q0[0] - p[0], q0[1] - p[1]};
    const double t = Cross(w, e) / den;
    const double u = Cross(w, d) / den;
    // With n = 3 the single segment is open at both ends, a full line.
    const bool openStart = i == 0, openEnd = i == segs - 1;
    if ((!openStart && u < -kParTol) || (!openEnd && u > 1.0 + kParTol)) continue;
    // Nearness goes by magnitude, but the sign is kept because it tells the side.
    if (!hit || std::fabs(t) < std::fabs(best)) best = t;
    hit = true;
  }
  if (!hit) return kJkBrkBefore;
  // t counts offset lengths, so the distance tolerance is divided by dLen. With offset (10, 0) and
  // the line x = 0, x = 3 gives t = -0.3 (in the strip), x = 12 gives -1.2 (beyond).
  const double tol = JgTolPoint / dLen;
  if (best > tol) return kJkBrkBefore;
  if (best >= -1.0 - tol) return kJkBrkInStrip;
  return kJkBrkBeyond;
}

int JkBrkCrvInPtCk(int n, const double* pts, const JsNurbCurv* crv, const double p[2]) {
  if (!pts || !p || !crv || n < 2) {
    geomk::fail(kGeomNull, "JkBrkCrvInPtCk");
    return kJkBrkBad;
  }
  int dim = 0, m = 0;
  double* poly = nullptr;
  if (JkCrvAproxPoly(JgTolPoint, crv, &dim, &m, &poly) != 0 || m < 2) {
    JkMemFree(&poly);
    geomk::fail(kGeomBadCurve, "JkBrkCrvInPtCk");
    return kJkBrkBad;
  }
  std::vector<double> line;
  line.reserve(2 * static_cast<size_t>(m) + 2);
  // dim is the stride; coordinates after y are dropped.
  for (int k = 0; k < m; ++k) line.insert(line.end(), {poly[dim * k], poly[dim * k + 1]});
  JkMemFree(&poly);
  // The offset keeps its vector from the break's first point.
  const double d[2] = {pts[2 * (n - 1)] - pts[0], pts[2 * (n - 1) + 1] - pts[1]};
  // Rebuilt from the curve's own start, since the polyline test takes the offset as last point
  // less first.
  line.insert(line.end(), {line[0] + d[0], line[1] + d[1]});
  return JkBrkLnInPtCk(m + 1, line.data(), p);
}

int JkBrkInPtCk(int curved, int n, const double* pts, const double p[2]) {
  if (!curved) return JkBrkLnInPtCk(n, pts, p);
  if (!pts || !p || n < 3) {
    geomk::fail(kGeomNull, "JkBrkInPtCk");
    return kJkBrkBad;
  }
  JsNurbCurv* crv = nullptr;
  const JsCptsParm parm{JgTolPoint};
  // n - 1 leaves the offset point out of the fit.
  if (JkCptsMkCrv(n - 1, 2, 2, pts, &parm, &crv) != 0) return kJkBrkBad;
  const int r = JkBrkCrvInPtCk(n, pts, crv, p);
  JkCrvFree(&crv);
  return r;
}
