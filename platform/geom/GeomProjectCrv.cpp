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
  JsPoint d[3]{};
  e.eval(t, 2, d);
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
      e.eval(tn, 2, dd);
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

// Newton from t; the foot replaces the best one (t, foot, d) when it is nearer.
static void polish(const CrvEnt& e, JsPoint P, double a, double b, double tt, bool wrap, double& t, JsPoint& foot,
            double& d) {
  newtonCrv(e, P, a, b, tt, wrap, 60);
  JsPoint q = e.point(tt);
  double dq = dist(q, P);
  if (dq < d) {
    d = dq;
    t = tt;
    foot = q;
  }
}

// A plain curve: spans ordered by the distance of P from the box of their
// control points (the span lies inside it); spans that cannot beat the best
// point found are never looked at.
static bool nearestPruned(const CrvEnt& e, JsPoint P, double a, double b, double& t, JsPoint& foot, double& d) {
  const Crv& c = e.c;
  struct Cand {
    double lb;
    double t0, t1;
  };
  std::vector<Cand> spans;
  spans.reserve((size_t)c.ncp);
  for (int i = c.deg; i < c.ncp; ++i) {
    double s0 = std::max(a, c.U[i]), s1 = std::min(b, c.U[i + 1]);
    if (!(c.U[i + 1] > c.U[i]) || s1 < s0) continue;
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int j = i - c.deg; j <= i; ++j) {
      const double* q = c.P + (size_t)j * c.stride;
      double w = c.rat ? q[c.dim] : 1.0;
      double x[3] = {q[0] / w, q[1] / w, c.dim == 3 ? q[2] / w : 0.0};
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
    spans.push_back(Cand{std::sqrt(g), s0, s1});
  }
  std::sort(spans.begin(), spans.end(), [](const Cand& x, const Cand& y) { return x.lb < y.lb; });
  d = 1e300;
  bool wrap = c.closed && b - a > 0 && dist(e.point(a), e.point(b)) < 1e-12 * (1 + norm(e.point(a)));
  for (const Cand& sp : spans) {
    if (sp.lb > d) break;
    // Samples of the span, then Newton from the best of them.
    const int ns = c.deg + 2;
    double bt = sp.t0, bd = 1e300;
    for (int k = 0; k <= ns; ++k) {
      double tt = sp.t0 + (sp.t1 - sp.t0) * k / ns;
      double dd = dist(e.point(tt), P);
      if (dd < bd) {
        bd = dd;
        bt = tt;
      }
    }
    polish(e, P, a, b, bt, wrap, t, foot, d);
  }
  return d < 1e300;
}

bool nearestOnCrv(const CrvEnt& e, JsPoint P, double a, double b, double& t, JsPoint& foot, double& d) {
  if (e.dim() == 2) P.z = 0.0;
  if (!e.onSrf) return nearestPruned(e, P, a, b, t, foot, d);
  // A curve on a surface: samples of every span (its image bends where the
  // surface does, so more than the curve's own degree asks for).
  std::vector<double> br = breaksOf(e.c, a, b);
  int per = 2 * (e.c.deg + 1) + 12;
  std::vector<std::pair<double, double>> s;  // (distance, t)
  for (size_t i = 0; i + 1 < br.size(); ++i)
    for (int k = (i == 0 ? 0 : 1); k <= per; ++k) {
      double tt = br[i] + (br[i + 1] - br[i]) * k / per;
      s.emplace_back(dist(e.point(tt), P), tt);
    }
  // Local minima of the samples, best first.
  std::vector<std::pair<double, double>> cand;
  for (size_t i = 0; i < s.size(); ++i) {
    bool lm = (i == 0 || s[i].first <= s[i - 1].first) && (i + 1 == s.size() || s[i].first <= s[i + 1].first);
    if (lm) cand.push_back(s[i]);
  }
  std::sort(cand.begin(), cand.end());
  if (cand.size() > 8) cand.resize(8);
  d = 1e300;
  for (auto& c : cand) polish(e, P, a, b, c.second, false, t, foot, d);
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
    double tt = std::isfinite(t0) ? t0 : e.c.t0;
    newtonCrv(e, P, e.c.t0, e.c.t1, tt, false, 60);
    JsPoint f = e.point(tt);
    double dd = dist(f, P);
    if (mode != 0 && !(dd <= tol)) {
      double tg;
      JsPoint fg{};
      double dg;
      if (nearestOnCrv(e, P, e.c.t0, e.c.t1, tg, fg, dg) && dg < dd) {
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
