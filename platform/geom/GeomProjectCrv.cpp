// Points onto curves: Newton with step halving, the global nearest point over
// pruned spans, and the exported point-to-curve projections.
#include "geom/GeomProject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/GeomKern.h"
#include "geom/GeomProjectKern.h"

using namespace geomk;

namespace geomprj {
// ---- curves -----------------------------------------------------------------------
bool newtonCrv(const CrvEnt& e, JsPoint P, double a, double b, double& t, bool wrap, int maxIt) {
  if (e.dim() == 2) P.z = 0.0;
  double range = b - a;
  t = wrap ? t : clampd(t, a, b);
  // At the upper end of [a, b] the derivatives are those of the span below
  // it: a search kept to one span never reads its neighbour's tangent.
  auto sideAt = [b](double x) { return x >= b ? nrb::kSideBelow : nrb::kSideAbove; };
  JsPoint d[3]{};
  e.eval(t, 2, d, sideAt(t));
  double dc = dist(d[0], P);
  for (int it = 0; it < maxIt; ++it) {
    JsPoint r = d[0] - P;
    double f = dot(r, d[1]);
    double fp = dot(d[1], d[1]) + dot(r, d[2]);
    if (!(fp > 1e-300)) fp = dot(d[1], d[1]);
    if (!(fp > 1e-300)) return dc < 1e-300;  // stationary curve point
    double dt = -f / fp;
    if (std::fabs(dt) > 0.5 * range) dt = dt > 0 ? 0.5 * range : -0.5 * range;
    double tn = t, dn = dc;
    JsPoint dd[3]{};
    bool improved = false;
    for (int h = 0; h < 30; ++h) {
      tn = t + dt;
      if (wrap) {
        while (tn < a) tn += range;
        while (tn > b) tn -= range;
      } else {
        tn = clampd(tn, a, b);
      }
      e.eval(tn, 2, dd, sideAt(tn));
      dn = dist(dd[0], P);
      if (dn <= dc * (1 + 1e-15) + 1e-300) {
        improved = true;
        break;
      }
      dt *= 0.5;
    }
    if (!improved) return true;  // no descent left: settled
    double step = std::fabs(tn - t);
    if (wrap && step > 0.5 * range) step = range - step;
    t = tn;
    dc = dn;
    d[0] = dd[0];
    d[1] = dd[1];
    d[2] = dd[2];
    if (step <= 1e-15 * (std::fabs(t) + range)) return true;
  }
  return true;  // bounded iteration: the best point found stands
}

namespace {

// The best foot so far, replaced by a nearer one.
struct Best {
  double t = 0, d = 1e300;
  JsPoint foot{};
  void offer(double tt, JsPoint q, double dq) {
    if (dq < d) {
      d = dq;
      t = tt;
      foot = q;
    }
  }
};

// Newton from tt kept inside [a, b]; the foot is offered.
void polish(const CrvEnt& e, JsPoint P, double a, double b, double tt, Best& best) {
  newtonCrv(e, P, a, b, tt, false, 60);
  JsPoint q = e.point(tt, tt >= b ? nrb::kSideBelow : nrb::kSideAbove);
  best.offer(tt, q, dist(q, P));
}

// Control point j of a plain curve, divided by its weight.
JsPoint cpOf(const Crv& c, int j) {
  const double* q = c.P + (size_t)j * c.stride;
  double w = c.rat ? q[c.dim] : 1.0;
  return JsPoint{q[0] / w, q[1] / w, c.dim == 3 ? q[2] / w : 0.0};
}

// Span i (U[i] < U[i + 1]) of a degree-1 curve is the straight segment
// between its two control points, run through by t in the ratio the weights
// give: the foot on the part [s0, s1] of it in closed form.
void segmentFoot(const Crv& c, int i, double s0, double s1, JsPoint P, Best& best) {
  JsPoint Q0 = cpOf(c, i - 1), Q1 = cpOf(c, i), L = Q1 - Q0;
  double LL = dot(L, L), du = c.U[i + 1] - c.U[i];
  double w0 = c.rat ? c.P[(size_t)(i - 1) * c.stride + c.dim] : 1.0;
  double w1 = c.rat ? c.P[(size_t)i * c.stride + c.dim] : 1.0;
  // The fraction of the leg at a parameter, and its inverse.
  auto frac = [&](double t) {
    double sg = (t - c.U[i]) / du;
    return sg * w1 / ((1 - sg) * w0 + sg * w1);
  };
  auto param = [&](double mu) { return c.U[i] + du * (mu * w0 / (mu * w0 + (1 - mu) * w1)); };
  double t = s0;
  if (LL > 0) {
    double m0 = frac(s0), m1 = frac(s1);
    double mu = clampd(dot(P - Q0, L) / LL, m0, m1);
    t = clampd(param(mu), s0, s1);
  }
  JsPoint q = pointCrv(c, t);
  best.offer(t, q, dist(q, P));
}

// A plain curve: spans ordered by the distance of P from the box of their
// control points (the span lies inside it); spans that cannot beat the best
// point found are never looked at. In each span looked at, Newton kept
// inside the span runs from every start (its ends, samples of it, denser
// where the curve runs fast past P, and the points of its control polygon
// nearest to P, at their Greville parameters), and the least foot is kept.
bool nearestPruned(const CrvEnt& e, JsPoint P, double a, double b, double& t, JsPoint& foot, double& d) {
  const Crv& c = e.c;
  struct Cand {
    double lb;
    int i;
    double t0, t1;
  };
  std::vector<Cand> spans;
  spans.reserve((size_t)c.ncp);
  for (int i = c.deg; i < c.ncp; ++i) {
    double s0 = std::max(a, c.U[i]), s1 = std::min(b, c.U[i + 1]);
    if (!(c.U[i + 1] > c.U[i]) || s1 < s0) continue;
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int j = i - c.deg; j <= i; ++j) {
      JsPoint q = cpOf(c, j);
      double x[3] = {q.x, q.y, q.z};
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], x[k]);
        hi[k] = std::max(hi[k], x[k]);
      }
    }
    double pc[3] = {P.x, P.y, P.z}, g = 0;
    for (int k = 0; k < 3; ++k) {
      double e1 = pc[k] < lo[k] ? lo[k] - pc[k] : (pc[k] > hi[k] ? pc[k] - hi[k] : 0.0);
      g += e1 * e1;
    }
    spans.push_back(Cand{std::sqrt(g), i, s0, s1});
  }
  std::sort(spans.begin(), spans.end(), [](const Cand& x, const Cand& y) { return x.lb < y.lb; });
  Best best;
  std::vector<double> st;  // the starts in a span
  for (const Cand& sp : spans) {
    if (sp.lb > best.d) break;
    if (c.deg == 1) {
      segmentFoot(c, sp.i, sp.t0, sp.t1, P, best);
      continue;
    }
    st.clear();
    const int ns = 2 * c.deg + 4;
    // Even samples, each gap halved (to a bound) while its chord is long
    // against the distance of P from its ends: a narrow basin where the
    // curve runs fast past P gets samples of its own.
    {
      std::vector<std::pair<double, JsPoint>> work;
      for (int k = ns; k >= 0; --k) {
        double tt = sp.t0 + (sp.t1 - sp.t0) * k / ns;
        work.emplace_back(tt, e.point(tt, tt >= sp.t1 ? nrb::kSideBelow : nrb::kSideAbove));
      }
      std::pair<double, JsPoint> prev = work.back();
      work.pop_back();
      st.push_back(prev.first);
      int added = 0;
      while (!work.empty()) {
        std::pair<double, JsPoint> next = work.back();
        double L = dist(prev.second, next.second), m = std::min(dist(prev.second, P), dist(next.second, P));
        if (L > 0.5 * m && added < 64 && next.first - prev.first > 1e-12 * (sp.t1 - sp.t0)) {
          double tm = 0.5 * (prev.first + next.first);
          work.emplace_back(tm, e.point(tm));
          ++added;
          continue;
        }
        work.pop_back();
        st.push_back(next.first);
        prev = next;
      }
    }
    for (int j = sp.i - c.deg; j < sp.i; ++j) {
      // The leg from control point j to j + 1, mapped onto the Greville
      // parameters of its ends.
      double g0 = 0, g1 = 0;
      for (int m = 1; m <= c.deg; ++m) {
        g0 += c.U[j + m];
        g1 += c.U[j + 1 + m];
      }
      g0 /= c.deg;
      g1 /= c.deg;
      JsPoint Q0 = cpOf(c, j), L = cpOf(c, j + 1) - Q0;
      double LL = dot(L, L), mu = LL > 0 ? clampd(dot(P - Q0, L) / LL, 0, 1) : 0;
      st.push_back(clampd(g0 + mu * (g1 - g0), sp.t0, sp.t1));
    }
    // Newton from every start: a local minimum between two samples may be
    // lower than both of them and the nearer span end.
    for (double x : st) polish(e, P, sp.t0, sp.t1, x, best);
  }
  t = best.t;
  foot = best.foot;
  d = best.d;
  return d < 1e300;
}

}  // namespace

bool nearestOnCrv(const CrvEnt& e, JsPoint P, double a, double b, double& t, JsPoint& foot, double& d) {
  if (e.dim() == 2) P.z = 0.0;
  if (!e.onSrf) return nearestPruned(e, P, a, b, t, foot, d);
  // A curve on a surface: samples of every span (its image bends where the
  // surface does, so more than the curve's own degree asks for); every
  // sampled local minimum is polished by Newton kept between its neighbours.
  std::vector<double> br = breaksOf(e.c, a, b);
  int per = 2 * (e.c.deg + 1) + 12;
  std::vector<std::pair<double, double>> s;  // (t, distance)
  for (size_t i = 0; i + 1 < br.size(); ++i)
    for (int k = (i == 0 ? 0 : 1); k <= per; ++k) {
      double tt = br[i] + (br[i + 1] - br[i]) * k / per;
      s.emplace_back(tt, dist(e.point(tt), P));
    }
  Best best;
  for (size_t i = 0; i < s.size(); ++i) {
    bool lm = (i == 0 || s[i].second <= s[i - 1].second) && (i + 1 == s.size() || s[i].second <= s[i + 1].second);
    if (lm) polish(e, P, s[i == 0 ? 0 : i - 1].first, s[i + 1 == s.size() ? i : i + 1].first, s[i].first, best);
  }
  t = best.t;
  foot = best.foot;
  d = best.d;
  return d < 1e300;
}

}  // namespace geomprj

using namespace geomprj;

// ---- exported: curves ---------------------------------------------------------------
int JkPntProjCurv(const JsPoint* p, const JsGeomEnt* ent, double t0, double tol, double* t, JsPoint* pt) {
  return Op("JkPntProjCurv", Out(t), Out(pt)).run([&](const Op& op) -> int {
    if (!op.point(p)) return 1;
    if (!op.out(t, pt)) return 1;
    if (!std::isfinite(t0) || !std::isfinite(tol)) return fail(kGeomNonFinite, op, "start or tolerance");
    CrvEnt e;
    if (!op.curve(ent, e)) return 1;
    double tt = t0;
    if (!newtonCrv(e, *p, e.c.t0, e.c.t1, tt, false, 60)) return fail(kGeomNoConverge, op, "no foot point");
    *t = tt;
    *pt = e.point(tt);
    return 0;
  });
}

// JkDistPntCrv of an entity or a bare curve record (Rec).
template <class Rec>
static int distPntCrv(const JsPoint* p, const Rec* ent, int mode, double* t, JsPoint* pt, double* d) {
  return Op("JkDistPntCrv", Out(t), Out(pt), Out(d)).run([&](const Op& op) -> int {
    if (!op.point(p)) return 1;
    CrvEnt e;
    if (!op.curve(ent, e)) return 1;
    double a = mode == 2 ? e.c.k0 : e.c.t0, b = mode == 2 ? e.c.k1 : e.c.t1;
    double tt = a, dd = 0;
    JsPoint f{};
    if (!nearestOnCrv(e, *p, a, b, tt, f, dd)) return fail(kGeomNotFound, op, "no nearest point");
    if (t) *t = tt;
    if (pt) *pt = f;
    if (d) *d = dd;
    return 0;
  });
}

int JkDistPntCrv(const JsPoint* p, const JsGeomEnt* ent, int mode, double* t, JsPoint* pt, double* d) {
  return distPntCrv(p, ent, mode, t, pt, d);
}

int JkDistPntCrv(const JsPoint* p, const JsNurbCurv* crv, int mode, double* t, JsPoint* pt, double* d) {
  return distPntCrv(p, crv, mode, t, pt, d);
}

int DistPntCrv(const JsPoint* p, const JsGeomEnt* ent, double* t, JsPoint* pt, double* d) {
  return JkDistPntCrv(p, ent, 0, t, pt, d);
}

int DistPntCrv(const JsPoint* p, const JsNurbCurv* crv, double* t, JsPoint* pt, double* d) {
  return JkDistPntCrv(p, crv, 0, t, pt, d);
}

int JkPntOnCrvPrj(const JsPoint* p, const JsGeomEnt* ent, double t0, double tol, int mode, double* d, double* t,
                  JsPoint* pt) {
  return Op("JkPntOnCrvPrj", Out(d), Out(t), Out(pt)).run([&](const Op& op) -> int {
    if (!op.point(p)) return 1;
    if (!op.out(d)) return 1;
    CrvEnt e;
    if (!op.curve(ent, e)) return 1;
    JsPoint P = *p;
    if (e.dim() == 2) P.z = 0;
    // Mode 2 runs over the whole knot domain (as JkDistPntCrv's).
    double a = mode == 2 ? e.c.k0 : e.c.t0, b = mode == 2 ? e.c.k1 : e.c.t1;
    double tt = std::isfinite(t0) ? t0 : a;
    newtonCrv(e, P, a, b, tt, false, 60);
    JsPoint f = e.point(tt);
    double dd = dist(f, P);
    if (mode != 0 && !(dd <= tol)) {
      double tg;
      JsPoint fg{};
      double dg;
      if (nearestOnCrv(e, P, a, b, tg, fg, dg) && dg < dd) {
        tt = tg;
        f = fg;
        dd = dg;
      }
    }
    *d = dd;
    if (t) *t = tt;
    if (pt) *pt = f;
    return 0;
  });
}

int JkPntPrjCrvWrap(const JsPoint* p, const JsGeomEnt* ent, double s, double tol, double* t, JsPoint* pt) {
  return Op("JkPntPrjCrvWrap", Out(t), Out(pt)).run([&](const Op& op) -> int {
    if (!op.point(p)) return 1;
    if (!op.out(t, pt)) return 1;
    if (!std::isfinite(s) || !std::isfinite(tol)) return fail(kGeomNonFinite, op, "start or tolerance");
    CrvEnt e;
    if (!op.curve(ent, e)) return 1;
    JsPoint a = e.point(e.c.t0), b = e.point(e.c.t1);
    bool closed = dist(a, b) <= std::max(tol, 1e-12);
    double tt = s;
    if (closed) {
      double r = e.c.t1 - e.c.t0;
      while (tt < e.c.t0) tt += r;
      while (tt > e.c.t1) tt -= r;
    }
    if (!newtonCrv(e, *p, e.c.t0, e.c.t1, tt, closed, 60)) return fail(kGeomNoConverge, op, "no foot point");
    *t = tt;
    *pt = e.point(tt);
    return 0;
  });
}
