// Extending or trimming two curves against each other to where they meet.
#include "geom/GeomSplit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/GeomBox.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

using nrb::CrvAt;

namespace {
// A curve continued beyond its ends along the end tangents.
struct Extended {
  // Borrowed, and at() reads it on each call, so the record has to stay unchanged until the search
  // is over. The two CrvTrmXtnd2Pt calls therefore come after the last at().
  const JsNurbCurv* c;
  JsPoint ps, ds, pe, de;  // end points and derivatives
  double lo, hi;           // the searched parameter range
  JsPoint at(double t, JsPoint* d) const {
    if (t < c->kv.t0) {
      if (d) *d = ds;
      // First-order continuation: point and slope agree with the curve at t0, so the Gauss-Newton
      // steps see no jump when u or v crosses an end.
      return ps + (t - c->kv.t0) * ds;
    }
    if (t > c->kv.t1) {
      if (d) *d = de;
      return pe + (t - c->kv.t1) * de;
    }
    JsPoint o[2];
    nrb::CrvDerivs(c, t, 1, nrb::kSideAbove, o);
    if (d) *d = o[1];
    return o[0];
  }
};

Extended Extend(const JsNurbCurv* c, double reach) {
  Extended e;
  e.c = c;
  JsPoint d[1];
  e.ps = CrvAt(c, c->kv.t0, 1, d);
  e.ds = d[0];
  e.pe = CrvAt(c, c->kv.t1, 1, d);
  e.de = d[0];
  double s0 = std::max(norm(e.ds), 1e-300), s1 = std::max(norm(e.de), 1e-300);
  // reach is a length and s0 a length per unit of parameter, so the quotient is a parameter
  // distance: reach 10 at speed 5 widens the range by 2.
  e.lo = c->kv.t0 - reach / s0;
  e.hi = c->kv.t1 + reach / s1;
  return e;
}
}  // namespace

int JkCrvExtndTrim(JsNurbCurv* c1, double t1, JsNurbCurv* c2, double t2, int mode, int flag, double tol, double* m1,
                   double* m2) {
  (void)mode;
  (void)flag;
  return Op("JkCrvExtndTrim", Out(c1), Out(c2), Out(m1), Out(m2)).run([&](const Op& op) -> int {
    if (!op.given(m1, m2)) return 1;
    if (int f = GeomCheckCrv(c1, op)) return f;
    if (int f = GeomCheckCrv(c2, op)) return f;
    if (GeomCrvDim(c1) != GeomCrvDim(c2)) return fail(kGeomDimMismatch, op);
    if (int f = GeomCheckCrvParam(c1, &t1, op)) return f;
    if (int f = GeomCheckCrvParam(c2, &t2, op)) return f;
    if (tol <= 0.0) tol = GeomTolForDim(GeomCrvDim(c1));
    // The end nearer the given parameter is the one moved; a tie picks the start. On [0, 10], t1 =
    // 7 gives 7 > 3 and end 1, while t1 = 5 gives end 0.
    int end1 = t1 - c1->kv.t0 > c1->kv.t1 - t1 ? 1 : 0, end2 = t2 - c2->kv.t0 > c2->kv.t1 - t2 ? 1 : 0;
    double reach = 2.0 * (JkBndBoxSize(GeomCrvDim(c1), c1->box) + JkBndBoxSize(GeomCrvDim(c2), c2->box)) +
                   dist(CrvAt(c1, t1), CrvAt(c2, t2));
    Extended a = Extend(c1, reach), b = Extend(c2, reach);
    const int N = 256;
    std::vector<JsPoint> pa(N + 1), pb(N + 1);
    for (int i = 0; i <= N; ++i) {
      pa[i] = a.at(a.lo + (a.hi - a.lo) * i / N, nullptr);
      pb[i] = b.at(b.lo + (b.hi - b.lo) * i / N, nullptr);
    }
    // Candidates: local minima of the sampled distance, refined by Gauss-Newton.
    double bestScore = 1e300, bu = 0, bv = 0;
    bool found = false;
    for (int i = 0; i <= N; ++i)
      for (int j = 0; j <= N; ++j) {
        double d = dist(pa[i], pb[j]);
        // Only a strictly closer neighbour rejects a pair, so equal distances all stay candidates,
        // and pairs on the border of the grid are compared with the neighbours they have.
        bool minimum = true;
        for (int di = -1; di <= 1 && minimum; ++di)
          for (int dj = -1; dj <= 1; ++dj) {
            int ii = i + di, jj = j + dj;
            if ((di || dj) && ii >= 0 && ii <= N && jj >= 0 && jj <= N && dist(pa[ii], pb[jj]) < d) {
              minimum = false;
              break;
            }
          }
        if (!minimum) continue;
        double u = a.lo + (a.hi - a.lo) * i / N, v = b.lo + (b.hi - b.lo) * j / N;
        for (int it = 0; it < 50; ++it) {
          JsPoint du, dv;
          JsPoint r = a.at(u, &du) - b.at(v, &dv);
          double a11 = dot(du, du), a12 = -dot(du, dv), a22 = dot(dv, dv);
          // Normal equations of |a(u) - b(v)|^2, solved below by Cramer's rule. With du = (1, 0),
          // dv = (0, 1) and r = (3, -2), the step is su = -3, sv = -2, which brings r to zero for
          // straight lines.
          double g1 = -dot(r, du), g2 = dot(r, dv);
          double det = a11 * a22 - a12 * a12;
          // Parallel tangents or a zero derivative leave no unique step. The negated test also
          // stops on NaN; the current u and v still go through the gap test.
          if (!(std::fabs(det) > 1e-300)) break;
          double su = (g1 * a22 - g2 * a12) / det, sv = (a11 * g2 - a12 * g1) / det;
          u = std::clamp(u + su, a.lo, a.hi);
          v = std::clamp(v + sv, b.lo, b.hi);
          if (std::fabs(su) + std::fabs(sv) < 1e-15 * (std::fabs(u) + std::fabs(v) + 1.0)) break;
        }
        double gap = dist(a.at(u, nullptr), b.at(v, nullptr));
        // A local minimum may be a mere closest approach, so only pairs that really meet within
        // tol compete on score.
        if (gap > tol) continue;
        // Nearest the two ends, measured in space along the curves' speeds.
        double score = std::fabs(u - t1) * norm(end1 ? a.de : a.ds) + std::fabs(v - t2) * norm(end2 ? b.de : b.ds);
        if (score < bestScore) {
          bestScore = score;
          bu = u;
          bv = v;
          found = true;
        }
      }
    if (!found) return fail(kGeomNoMeet, op);
    // The two points are at most tol apart, so their midpoint lies within half of tol of each, and
    // both curves are brought to one common point.
    JsPoint meet = 0.5 * (a.at(bu, nullptr) + b.at(bv, nullptr));
    *m1 = bu;
    *m2 = bv;
    if (int f = CrvTrmXtnd2Pt(c1, end1, &meet, tol)) return f;
    return CrvTrmXtnd2Pt(c2, end2, &meet, tol);
  });
}
