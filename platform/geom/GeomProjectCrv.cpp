// Points onto curves: Newton with step halving, the global nearest point over
// pruned spans (their minima bracketed on each span's Bezier form where the
// degree allows), and the exported point-to-curve projections.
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

// ---- the minima of one span, from its Bezier form -------------------------------
// The distance to P can have a minimum inside a span only where
// g = (C - P) . C' changes sign from - to +. On a span, g is a polynomial
// (for a rational curve, its numerator over a positive w^3 is), so its
// Bernstein coefficients bound its roots: no sign change among them, no
// root; one, exactly one; more, the two halves are looked at in turn. Each
// minimum so bracketed is polished by Newton on the curve itself.
constexpr int kBezDeg = kFixedDeg;  // the degrees taken here
constexpr int kBezN = 3 * kBezDeg;  // coefficients of the highest product, plus one
struct Hom {
  double x, y, z, w;
};

// Binomial coefficients up to kBezN - 1.
const double* binomRow(int n) {
  static const std::vector<std::vector<double>> rows = [] {
    std::vector<std::vector<double>> r(kBezN);
    for (int m = 0; m < kBezN; ++m) {
      r[m].assign(m + 1, 1.0);
      for (int k = 1; k < m; ++k) r[m][k] = r[m - 1][k - 1] + r[m - 1][k];
    }
    return r;
  }();
  return rows[n].data();
}

// The piece of span i over [s0, s1] (inside the span) as Bezier points,
// homogeneous: H[k] is the blossom at s0 (p - k times) and s1 (k times), by
// de Boor with those arguments, every step a convex combination. The levels
// at s0 are shared: after m of them the column holds what every H[k] with
// p - k >= m starts from.
void spanBezier(const Crv& c, int i, double s0, double s1, Hom* H) {
  const int p = c.deg;
  // 1 / (U[idx + p + 1 - r] - U[idx]) for the entry j of level r (idx = i - p + j).
  double inv[kBezDeg + 1][kBezDeg + 1];
  for (int r = 1; r <= p; ++r)
    for (int j = r; j <= p; ++j) {
      const int idx = i - p + j;
      const double den = c.U[idx + p + 1 - r] - c.U[idx];
      inv[r][j] = den > 0.0 ? 1.0 / den : 0.0;
    }
  auto level = [&](Hom* d, int r, double u) {
    for (int j = p; j >= r; --j) {
      const int idx = i - p + j;
      const double a = (u - c.U[idx]) * inv[r][j], b = 1.0 - a;
      d[j] = Hom{b * d[j - 1].x + a * d[j].x, b * d[j - 1].y + a * d[j].y, b * d[j - 1].z + a * d[j].z,
                 b * d[j - 1].w + a * d[j].w};
    }
  };
  Hom col[kBezDeg + 1][kBezDeg + 1];  // col[m]: after m levels at s0
  for (int j = 0; j <= p; ++j) {
    const double* q = c.P + (size_t)(i - p + j) * c.stride;
    col[0][j] = Hom{q[0], q[1], c.dim == 3 ? q[2] : 0.0, c.rat ? q[c.dim] : 1.0};
  }
  for (int m = 1; m <= p; ++m) {
    for (int j = m - 1; j <= p; ++j) col[m][j] = col[m - 1][j];
    level(col[m], m, s0);
  }
  for (int k = 0; k <= p; ++k) {
    Hom d[kBezDeg + 1];
    for (int j = p - k; j <= p; ++j) d[j] = col[p - k][j];
    for (int r = p - k + 1; r <= p; ++r) level(d, r, s1);
    H[k] = d[p];
  }
}

// The Bernstein coefficients of g (its numerator for a rational curve) on
// the piece; answers their count.
int stationaryCoefs(const Hom* H, int p, JsPoint P, double* g) {
  const double *bp = binomRow(p), *bq = binomRow(p - 1);
  auto xyz = [](const Hom& h) { return JsPoint{h.x, h.y, h.z}; };
  bool rational = false;
  for (int k = 0; k <= p; ++k) rational |= H[k].w != 1.0;
  if (!rational) {
    // (C - P) of degree p times C' of degree p - 1 (less its positive factor).
    const int n = 2 * p - 1;
    const double* bn = binomRow(n);
    for (int m = 0; m <= n; ++m) g[m] = 0.0;
    for (int k = 0; k <= p; ++k)
      for (int l = 0; l < p; ++l) g[k + l] += bp[k] * bq[l] / bn[k + l] * dot(xyz(H[k]) - P, xyz(H[l + 1]) - xyz(H[l]));
    return n + 1;
  }
  // (A - P w) . (A' w - A w'), of degree p + 2p - 1.
  const int ng = 2 * p - 1, n = 3 * p - 1;
  const double *bg = binomRow(ng), *bn = binomRow(n);
  JsPoint G[2 * kBezDeg];
  for (int m = 0; m <= ng; ++m) G[m] = JsPoint{0, 0, 0};
  for (int k = 0; k <= p; ++k)
    for (int l = 0; l < p; ++l) {
      const JsPoint dA = xyz(H[l + 1]) - xyz(H[l]);
      const double dw = H[l + 1].w - H[l].w;
      G[k + l] = G[k + l] + (bp[k] * bq[l] / bg[k + l]) * (H[k].w * dA - dw * xyz(H[k]));
    }
  for (int q = 0; q <= n; ++q) g[q] = 0.0;
  for (int k = 0; k <= p; ++k)
    for (int m = 0; m <= ng; ++m) g[k + m] += bp[k] * bg[m] / bn[k + m] * dot(xyz(H[k]) - H[k].w * P, G[m]);
  return n + 1;
}

// Where on [lo, hi] (of the piece's own parameter 0..1) the Bernstein
// polynomial b (n coefficients) changes sign from - to +: brackets of width
// at most 1/64 of the piece, their middles appended to out.
void signUps(const double* b, int n, double lo, double hi, int depth, std::vector<double>& out) {
  // A root on an end (a halving met it exactly) is a start too.
  if (b[0] == 0.0) out.push_back(lo);
  if (b[n - 1] == 0.0) out.push_back(hi);
  int changes = 0;
  double prev = 0.0;
  for (int k = 0; k < n; ++k)
    if (b[k] != 0.0) {
      if (prev != 0.0 && (b[k] > 0.0) != (prev > 0.0)) ++changes;
      prev = b[k];
    }
  if (changes == 0) return;
  double first = 0.0;
  for (int k = 0; k < n && first == 0.0; ++k) first = b[k];
  // One root: a minimum only when the polynomial rises through it.
  if (changes == 1 && !(first < 0.0 && prev > 0.0)) return;
  if ((changes == 1 && hi - lo <= 1.0 / 64) || depth >= 40) {
    // (At the depth limit, roots too close to part: the middle is polished
    // all the same.)
    out.push_back(0.5 * (lo + hi));
    return;
  }
  // De Casteljau at the middle: the two halves' coefficients.
  double left[kBezN], right[kBezN], w[kBezN];
  for (int k = 0; k < n; ++k) w[k] = b[k];
  for (int r = 0; r < n; ++r) {
    left[r] = w[0];
    right[n - 1 - r] = w[n - 1 - r];
    for (int k = 0; k + 1 < n - r; ++k) w[k] = 0.5 * (w[k] + w[k + 1]);
  }
  const double mid = 0.5 * (lo + hi);
  signUps(left, n, lo, mid, depth + 1, out);
  signUps(right, n, mid, hi, depth + 1, out);
}

// The squared distance of P from the box of the Bezier points H (the piece
// lies in their hull).
double boxGap2(const Hom* H, int p, JsPoint P) {
  double g2 = 0.0;
  const double pc[3] = {P.x, P.y, P.z};
  for (int k = 0; k < 3; ++k) {
    double lo = 1e300, hi = -1e300;
    for (int j = 0; j <= p; ++j) {
      const double x = (k == 0 ? H[j].x : k == 1 ? H[j].y : H[j].z) / H[j].w;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    const double o = pc[k] < lo ? lo - pc[k] : (pc[k] > hi ? pc[k] - hi : 0.0);
    g2 += o * o;
  }
  return g2;
}

// The least foot on the piece [s0, s1] with Bezier points H offered: its
// ends, then a Newton polish from each bracketed minimum.
void pieceMinima(const CrvEnt& e, const Hom* H, double s0, double s1, JsPoint P, Best& best) {
  const int p = e.c.deg;
  const JsPoint a{H[0].x / H[0].w, H[0].y / H[0].w, H[0].z / H[0].w};
  const JsPoint b{H[p].x / H[p].w, H[p].y / H[p].w, H[p].z / H[p].w};
  best.offer(s0, a, dist(a, P));
  best.offer(s1, b, dist(b, P));
  double g[kBezN];
  const int n = stationaryCoefs(H, p, P, g);
  std::vector<double> ups;
  signUps(g, n, 0.0, 1.0, 0, ups);
  for (double tau : ups) polish(e, P, s0, s1, s0 + tau * (s1 - s0), best);
}

// The Bezier forms of every span of the curve last projected onto in this
// thread, with copies of the knots and control points they were made from:
// they serve a later call only while those compare equal, so a curve edited
// in place is seen (the comparison reads every number once, far less than
// making the forms).
struct SpanForms {
  const double* U = nullptr;
  const double* P = nullptr;
  int deg = 0, ncp = 0, stride = 0, rat = 0, dim = 0;
  std::vector<double> knots, cps;
  std::vector<int> span;  // the span of each form
  std::vector<Hom> bez;   // deg + 1 points a form
};
thread_local SpanForms tForms __attribute__((tls_model("initial-exec")));

const SpanForms& spanForms(const Crv& c) {
  SpanForms& f = tForms;
  const size_t nk = (size_t)c.ncp + c.deg + 1, np = (size_t)c.ncp * c.stride;
  const bool same = f.U == c.U && f.P == c.P && f.deg == c.deg && f.ncp == c.ncp && f.stride == c.stride &&
                    f.rat == c.rat && f.dim == c.dim && std::equal(f.knots.begin(), f.knots.end(), c.U) &&
                    std::equal(f.cps.begin(), f.cps.end(), c.P);
  if (same) return f;
  f.U = c.U;
  f.P = c.P;
  f.deg = c.deg;
  f.ncp = c.ncp;
  f.stride = c.stride;
  f.rat = c.rat;
  f.dim = c.dim;
  f.knots.assign(c.U, c.U + nk);
  f.cps.assign(c.P, c.P + np);
  f.span.clear();
  f.bez.clear();
  for (int i = c.deg; i < c.ncp; ++i) {
    if (!(c.U[i + 1] > c.U[i])) continue;
    f.span.push_back(i);
    f.bez.resize(f.bez.size() + (size_t)c.deg + 1);
    spanBezier(c, i, c.U[i], c.U[i + 1], &f.bez[f.bez.size() - (size_t)c.deg - 1]);
  }
  return f;
}

// A plain curve of degree 2 to kBezDeg: the spans' Bezier forms (cached),
// the span whose form's box is nearest first, then every span whose box
// comes nearer than the best foot so far, nearest first. A span cut by [a, b]
// gets the form of its part made on the spot.
bool nearestBezier(const CrvEnt& e, JsPoint P, double a, double b, double& t, JsPoint& foot, double& d) {
  const Crv& c = e.c;
  const SpanForms& f = spanForms(c);
  const int p = c.deg;
  struct Cand {
    double lb;
    size_t k;  // the form
  };
  std::vector<Cand> cand;
  cand.reserve(f.span.size());
  size_t nearest = 0;
  for (size_t k = 0; k < f.span.size(); ++k) {
    const int i = f.span[k];
    if (c.U[i + 1] < a || c.U[i] > b) continue;
    const double g2 = boxGap2(&f.bez[k * (size_t)(p + 1)], p, P);
    if (!cand.empty() && g2 < cand[nearest].lb) nearest = cand.size();
    cand.push_back(Cand{g2, k});
  }
  Best best;
  auto look = [&](const Cand& x) {
    const int i = f.span[x.k];
    const double s0 = std::max(a, c.U[i]), s1 = std::min(b, c.U[i + 1]);
    if (s0 == c.U[i] && s1 == c.U[i + 1]) {
      pieceMinima(e, &f.bez[x.k * (size_t)(p + 1)], s0, s1, P, best);
    } else if (s1 >= s0) {
      Hom H[kBezDeg + 1];
      spanBezier(c, i, s0, s1, H);
      if (boxGap2(H, p, P) <= best.d * best.d) pieceMinima(e, H, s0, s1, P, best);
    }
  };
  if (!cand.empty()) {
    const Cand first = cand[nearest];
    cand.erase(cand.begin() + (long)nearest);
    look(first);
  }
  const double bound = best.d * best.d;
  cand.erase(std::remove_if(cand.begin(), cand.end(), [bound](const Cand& x) { return x.lb > bound; }), cand.end());
  std::sort(cand.begin(), cand.end(), [](const Cand& x, const Cand& y) { return x.lb < y.lb; });
  for (const Cand& x : cand) {
    if (x.lb > best.d * best.d) break;
    look(x);
  }
  t = best.t;
  foot = best.foot;
  d = best.d;
  return d < 1e300;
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
  if (!e.onSrf && e.c.deg >= 2 && e.c.deg <= kBezDeg) return nearestBezier(e, P, a, b, t, foot, d);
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

int JkDistPntCurv(const JsPoint* p, const JsNurbCurv* crv, double* t, JsPoint* q) {
  double d = 0.0;
  return JkDistPntCrv(p, crv, 0, t, q, &d);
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
