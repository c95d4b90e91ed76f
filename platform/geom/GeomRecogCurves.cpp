// Curve forms from samples: straight lines and circular arcs.
#include "geom/GeomRecogKern.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace geomk;

namespace geomrec {
// Points of the curve, per + 1 in every knot span (slightly off the uniform
// spacing, as for surfaces).
std::vector<JsPoint> crvSamples(const Crv& c, int per) {
  std::vector<JsPoint> out;
  std::vector<double> br = breaksOf(c, c.t0, c.t1);
  // The first span also takes its start; later spans begin at k = 1, so a shared break is sampled
  // once.
  for (size_t i = 0; i + 1 < br.size(); ++i)
    for (int k = (i == 0 ? 0 : 1); k <= per; ++k) {
      // Only interior samples shift: with per = 4, k = 1 falls at 1.21 / 4 = 0.3025 of the span,
      // while both ends stay exact.
      double t = br[i] + (br[i + 1] - br[i]) * (k + (k > 0 && k < per ? 0.21 : 0.0)) / per;
      out.push_back(pointCrv(c, t));
    }
  return out;
}

// Measures every sample against the chord from first to last; f is written only on success.
bool crvLine(const Crv& c, double tol, CrvForm& f) {
  auto S = crvSamples(c, 2 * c.deg + 2);
  JsPoint a = S.front(), b = S.back();
  JsPoint d = b - a;
  double L = norm(d);
  // Ends that meet give no direction, so a closed curve is never a line.
  if (!(L > tol)) return false;
  d = (1.0 / L) * d;
  double prev = -1e300;
  for (auto& x : S) {
    JsPoint q = x - a;
    double along = dot(q, d);
    if (norm(q - along * d) > tol) return false;
    // prev is the furthest reach so far, so many small backward steps cannot add up unnoticed.
    if (along < prev - tol) return false;  // runs back on itself
    prev = std::max(prev, along);
  }
  f.kind = 1;
  f.p0 = a;
  f.p1 = b;
  return true;
}

bool crvCircle(const Crv& c, double tol, CrvForm& f) {
  auto S = crvSamples(c, 2 * c.deg + 4);
  if (S.size() < 5) return false;
  // Plane of the samples.
  JsPoint m = meanOf(S), n = JsPoint{0, 0, 1};
  if (c.dim != 2) {
    JsPoint ax[3]{};
    principal(S, m, ax);
    n = ax[0];
  }
  if (!unit(n)) return false;
  for (auto& x : S)
    if (std::fabs(dot(x - m, n)) > tol) return false;
  JsPoint e1 = perp(n), e2 = cross(n, e1), cen;
  double R2;
  if (!circleFit(S, m, e1, e2, cen, R2) || !(R2 > 0)) return false;
  double R = std::sqrt(R2);
  if (c.dim == 2) cen.z = 0;
  if (!(R > tol)) return false;
  // The fit saw only projections onto the plane; this tests the points themselves.
  for (auto& x : S)
    if (std::fabs(dist(x, cen) - R) > tol) return false;
  // Sweep: accumulate the turning angle (the curve must turn one way).
  JsPoint x0 = S.front() - cen;
  unit(x0);
  JsPoint y0 = cross(n, x0);
  double total = 0, prevA = 0;
  int sign = 0;
  for (size_t i = 1; i < S.size(); ++i) {
    JsPoint q = S[i] - cen;
    double ang = std::atan2(dot(q, y0), dot(q, x0));
    // Undoes the atan2 jump: from 3.0 to -3.0 gives -6.0, which becomes about 0.28. This holds
    // while neighbouring samples turn less than half a turn.
    double da = ang - prevA;
    while (da > M_PI) da -= 2 * M_PI;
    while (da < -M_PI) da += 2 * M_PI;
    int sg = da > 1e-12 ? 1 : (da < -1e-12 ? -1 : 0);
    if (sg != 0) {
      if (sign != 0 && sg != sign) return false;
      sign = sg;
    }
    total += da;
    prevA = ang;
  }
  // Reversing the normal makes a clockwise sweep positive and leaves x0 at angle 0.
  if (sign < 0) {
    n = -n;
    y0 = -y0;
    total = -total;
  }
  if (!(total > 1e-9)) return false;
  f.centre = cen;
  f.normal = n;
  f.xdir = x0;
  f.r = R;
  f.a0 = 0;
  f.a1 = total;
  f.p0 = S.front();
  f.p1 = S.back();
  f.kind = (std::fabs(total - 2 * M_PI) < 1e-6 && dist(f.p0, f.p1) <= tol) ? 5 : 3;
  if (f.kind == 5) f.a1 = 2 * M_PI;
  return true;
}

}  // namespace geomrec
