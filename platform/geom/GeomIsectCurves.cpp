// Curve-curve intersection of curve entities (adaptive polylines, a box sweep,
// Gauss-Newton, overlapping stretches) and the making of intersection records.
#include "geom/GeomIsectKern.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geom/GeomCopy.h"
#include "geom/GeomProjectKern.h"

using namespace geomk;

namespace geomisx {
// ---- curve-curve -----------------------------------------------------------------
namespace {

struct Seg {
  double t0, t1;
  JsPoint p0{}, p1{};
  double sag;  // how far the curve leaves the chord
};

// Adaptive polyline of a curve entity: every span sampled, each piece split
// until the curve stays within flat of its chord (measured at three points).
std::vector<Seg> polyline(const CrvEnt& e, double a, double b, double flat) {
  std::vector<double> br = breaksOf(e.c, a, b);
  int per = e.c.deg + 1 + (e.onSrf ? 6 : 0);
  std::vector<Seg> out;
  std::vector<Seg> stack;
  for (size_t i = 0; i + 1 < br.size(); ++i)
    for (int k = per - 1; k >= 0; --k) {
      double t0 = br[i] + (br[i + 1] - br[i]) * k / per, t1 = br[i] + (br[i + 1] - br[i]) * (k + 1) / per;
      stack.push_back(Seg{t0, t1, e.point(t0), e.point(t1), 0});
      // Process in order: pieces are pushed back to front.
      (void)0;
    }
  std::reverse(stack.begin(), stack.end());
  // Depth-first in parameter order.
  std::vector<Seg> work(stack.rbegin(), stack.rend());
  while (!work.empty()) {
    Seg s = work.back();
    work.pop_back();
    JsPoint d = s.p1 - s.p0;
    double L = norm(d);
    double sag = 0;
    for (double f : {0.25, 0.5, 0.75}) {
      JsPoint q = e.point(s.t0 + f * (s.t1 - s.t0)) - s.p0;
      double dev = L > 1e-300 ? norm(cross(q, d)) / L : norm(q);
      sag = std::max(sag, dev);
    }
    if (sag > flat && s.t1 - s.t0 > 1e-9 * (b - a) && out.size() < 200000) {
      double m = 0.5 * (s.t0 + s.t1);
      JsPoint pm = e.point(m);
      work.push_back(Seg{m, s.t1, pm, s.p1, 0});
      work.push_back(Seg{s.t0, m, s.p0, pm, 0});
      continue;
    }
    // Allow for what the three samples cannot see.
    s.sag = 1.5 * sag + 1e-15 * (norm(s.p0) + 1);
    out.push_back(s);
  }
  return out;
}

// Closest points of two segments (parameters in [0, 1]).
double segSeg(JsPoint p0, JsPoint p1, JsPoint q0, JsPoint q1, double& a, double& b) {
  JsPoint d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  double A = dot(d1, d1), E = dot(d2, d2), F = dot(d2, r);
  if (A <= 1e-300 && E <= 1e-300) {
    a = b = 0;
    return norm(r);
  }
  if (A <= 1e-300) {
    a = 0;
    b = clampd(F / E, 0, 1);
  } else {
    double C = dot(d1, r);
    if (E <= 1e-300) {
      b = 0;
      a = clampd(-C / A, 0, 1);
    } else {
      double B = dot(d1, d2), den = A * E - B * B;
      a = den > 1e-300 * A * E ? clampd((B * F - C * E) / den, 0, 1) : 0;
      b = (B * a + F) / E;
      if (b < 0) {
        b = 0;
        a = clampd(-C / A, 0, 1);
      } else if (b > 1) {
        b = 1;
        a = clampd((B - C) / A, 0, 1);
      }
    }
  }
  return dist(p0 + a * d1, q0 + b * d2);
}

}  // namespace

// Gauss-Newton on |A(s) - B(t)|^2 with the parameters clamped; the distance
// never grows. Converges quadratically at a crossing and still reaches the
// touching point of a tangency.
double refineCC(const CrvEnt& A, const CrvEnt& B, double a0, double a1, double b0, double b1, double& s, double& t) {
  JsPoint da[3]{}, db[3]{};
  A.eval(s, 1, da);
  B.eval(t, 1, db);
  double d = dist(da[0], db[0]);
  for (int it = 0; it < 80; ++it) {
    JsPoint r = da[0] - db[0];
    double m11 = dot(da[1], da[1]), m12 = -dot(da[1], db[1]), m22 = dot(db[1], db[1]);
    double g1 = dot(da[1], r), g2 = -dot(db[1], r);
    double lam = 1e-12 * (m11 + m22);
    double det = (m11 + lam) * (m22 + lam) - m12 * m12;
    if (!(det > 0)) break;
    double ds = -((m22 + lam) * g1 - m12 * g2) / det;
    double dt = -((m11 + lam) * g2 - m12 * g1) / det;
    bool ok = false;
    double sn = s, tn = t;
    JsPoint ea[3]{}, eb[3]{};
    for (int h = 0; h < 40; ++h) {
      sn = clampd(s + ds, a0, a1);
      tn = clampd(t + dt, b0, b1);
      A.eval(sn, 1, ea);
      B.eval(tn, 1, eb);
      double dn = dist(ea[0], eb[0]);
      if (dn <= d) {
        ok = dn < d || (sn == s && tn == t);
        d = dn;
        break;
      }
      ds *= 0.5;
      dt *= 0.5;
    }
    if (!ok) break;
    bool small = std::fabs(sn - s) <= 1e-15 * (a1 - a0 + std::fabs(s)) && std::fabs(tn - t) <= 1e-15 * (b1 - b0 + std::fabs(t));
    s = sn;
    t = tn;
    std::copy(ea, ea + 3, da);
    std::copy(eb, eb + 3, db);
    if (small || d == 0) break;
  }
  return d;
}

void curveCurve(const CrvEnt& A, const CrvEnt& B, double tol, bool coin, std::vector<CcHit>& hits,
                std::vector<CcOverlap>& laps) {
  hits.clear();
  laps.clear();
  double a0 = A.c.t0, a1 = A.c.t1, b0 = B.c.t0, b1 = B.c.t1;
  // Size of the job, for the polyline flatness.
  JsPoint pa = A.point(a0), pb = B.point(b0);
  double size = std::max(1e-9, std::max(dist(pa, A.point(a1)), dist(pb, B.point(b1))));
  double flat = std::max(tol, 1e-3 * size);
  std::vector<Seg> SA = polyline(A, a0, a1, flat), SB = polyline(B, b0, b1, flat);
  // Sweep along x of the segment boxes.
  struct Box {
    double lo[3], hi[3];
    int i;
  };
  auto boxes = [tol](const std::vector<Seg>& S) {
    std::vector<Box> bx(S.size());
    for (size_t i = 0; i < S.size(); ++i) {
      double g = S[i].sag + tol;
      const JsPoint &p = S[i].p0, &q = S[i].p1;
      bx[i].lo[0] = std::min(p.x, q.x) - g;
      bx[i].hi[0] = std::max(p.x, q.x) + g;
      bx[i].lo[1] = std::min(p.y, q.y) - g;
      bx[i].hi[1] = std::max(p.y, q.y) + g;
      bx[i].lo[2] = std::min(p.z, q.z) - g;
      bx[i].hi[2] = std::max(p.z, q.z) + g;
      bx[i].i = (int)i;
    }
    std::sort(bx.begin(), bx.end(), [](const Box& x, const Box& y) { return x.lo[0] < y.lo[0]; });
    return bx;
  };
  std::vector<Box> BA = boxes(SA), BB = boxes(SB);
  std::vector<std::pair<double, double>> starts;
  size_t jb = 0;
  for (const Box& x : BA) {
    while (jb < BB.size() && BB[jb].hi[0] < x.lo[0] - 1e300) ++jb;
    for (size_t j = 0; j < BB.size(); ++j) {
      const Box& y = BB[j];
      if (y.lo[0] > x.hi[0]) break;
      if (y.hi[0] < x.lo[0] || y.hi[1] < x.lo[1] || y.lo[1] > x.hi[1] || y.hi[2] < x.lo[2] || y.lo[2] > x.hi[2]) continue;
      const Seg &sa = SA[x.i], &sb = SB[y.i];
      double u, w;
      double d = segSeg(sa.p0, sa.p1, sb.p0, sb.p1, u, w);
      if (d > sa.sag + sb.sag + tol) continue;
      starts.emplace_back(sa.t0 + u * (sa.t1 - sa.t0), sb.t0 + w * (sb.t1 - sb.t0));
    }
  }
  // Ends of each curve on the other (overlaps start or stop there).
  auto endOn = [&](const CrvEnt& P, double pt, const CrvEnt& Q, double q0, double q1, bool first) {
    double tq;
    JsPoint f{};
    double d;
    if (geomprj::nearestOnCrv(Q, P.point(pt), q0, q1, tq, f, d) && d <= tol) {
      if (first) starts.emplace_back(pt, tq);
      else starts.emplace_back(tq, pt);
    }
  };
  endOn(A, a0, B, b0, b1, true);
  endOn(A, a1, B, b0, b1, true);
  endOn(B, b0, A, a0, a1, false);
  endOn(B, b1, A, a0, a1, false);
  double ptolA = 1e-9 * (a1 - a0), ptolB = 1e-9 * (b1 - b0);
  for (auto& st : starts) {
    double s = st.first, t = st.second;
    double d = refineCC(A, B, a0, a1, b0, b1, s, t);
    if (d > tol) continue;
    bool dup = false;
    JsPoint p = A.point(s);
    for (CcHit& h : hits)
      if ((std::fabs(h.s - s) <= ptolA && std::fabs(h.t - t) <= ptolB) || (dist(h.p, p) <= 0.1 * tol && std::fabs(h.s - s) < 1e-6 * (a1 - a0))) {
        if (d < h.d) h = CcHit{s, t, d, p};
        dup = true;
        break;
      }
    if (!dup) hits.push_back(CcHit{s, t, d, p});
  }
  std::sort(hits.begin(), hits.end(), [](const CcHit& x, const CcHit& y) { return x.s < y.s; });
  // Overlapping stretches: consecutive solutions joined by a run of A that
  // stays on B (the midpoints and quarter points well inside tol).
  auto onB = [&](double s, double tGuess, double lim, double& tOut) {
    double t = tGuess;
    JsPoint p = A.point(s);
    geomprj::newtonCrv(B, p, b0, b1, t, false, 40);
    tOut = t;
    return dist(B.point(t), p) <= lim;
  };
  std::vector<char> used(hits.size(), 0);
  for (size_t i = 0; i + 1 < hits.size();) {
    size_t j = i;
    while (j + 1 < hits.size()) {
      bool joined = true;
      for (double f : {0.25, 0.5, 0.75}) {
        double s = hits[j].s + f * (hits[j + 1].s - hits[j].s);
        double tg = hits[j].t + f * (hits[j + 1].t - hits[j].t), tt;
        if (!onB(s, tg, 0.01 * tol, tt)) joined = false;
      }
      if (!joined) break;
      ++j;
    }
    if (j == i) {
      ++i;
      continue;
    }
    // Widen the stretch to where A leaves B (bisection on the tolerance).
    auto widen = [&](double sIn, double tIn, double sOut) {
      double lo = sIn, hi = sOut, tl = tIn;
      double tt;
      if (onB(sOut, tIn, tol, tt)) return std::make_pair(sOut, tt);
      for (int k = 0; k < 60; ++k) {
        double m = 0.5 * (lo + hi);
        if (onB(m, tl, tol, tt)) {
          lo = m;
          tl = tt;
        } else {
          hi = m;
        }
      }
      return std::make_pair(lo, tl);
    };
    double sPrev = i > 0 ? hits[i - 1].s : a0, sNext = j + 1 < hits.size() ? hits[j + 1].s : a1;
    auto lo = widen(hits[i].s, hits[i].t, sPrev);
    auto hi = widen(hits[j].s, hits[j].t, sNext);
    CcOverlap o{lo.first, hi.first, lo.second, hi.second};
    if (dist(A.point(o.s0), A.point(o.s1)) > tol) {
      laps.push_back(o);
      for (size_t k = i; k <= j; ++k) used[k] = 1;
    }
    i = j + 1;
  }
  if (!laps.empty()) {
    std::vector<CcHit> keep;
    for (size_t k = 0; k < hits.size(); ++k) {
      bool inside = used[k];
      for (auto& o : laps)
        if (hits[k].s >= o.s0 - ptolA && hits[k].s <= o.s1 + ptolA) inside = true;
      if (!inside) keep.push_back(hits[k]);
    }
    hits.swap(keep);
  }
  if (!coin) {
    // Without coincidence detection an overlap shows as its two ends.
    for (auto& o : laps) {
      hits.push_back(CcHit{o.s0, o.t0, 0, A.point(o.s0)});
      hits.push_back(CcHit{o.s1, o.t1, 0, A.point(o.s1)});
    }
    laps.clear();
    std::sort(hits.begin(), hits.end(), [](const CcHit& x, const CcHit& y) { return x.s < y.s; });
  }
}

// ---- records ----------------------------------------------------------------------
void initRec(JsGenIsect& r, const JsGeomEnt* a, const JsGeomEnt* b) {
  std::memset(&r, 0, sizeof r);
  if (a) r.ent[0] = *a;
  if (b) r.ent[1] = *b;
}

bool appendRec(JsListObj* list, JsGenIsect& r) {
  if (JkListSet(list, list->count, &r) != 0) {
    JkGenIsectPurge(&r);
    return false;
  }
  return true;
}

void pointRec(JsGenIsect& r, const JsGeomEnt* a, RecSide sa, const JsGeomEnt* b, RecSide sb, JsPoint p, double d) {
  initRec(r, a, b);
  r.kind = 0;
  const RecSide sides[2] = {sa, sb};
  for (int k = 0; k < 2; ++k) {
    r.side[k].type = sides[k].type;
    r.side[k].par[0] = sides[k].a;
    r.side[k].par[1] = sides[k].b;
  }
  r.res.type = JK_IGEOM_POINT;
  r.res.pnt = p;
  r.dist = d;
}

int appendPoint(JsListObj* list, const JsGeomEnt* a, RecSide sa, const JsGeomEnt* b, RecSide sb, JsPoint p, double d,
                const char* op) {
  JsGenIsect r;
  pointRec(r, a, sa, b, sb, p, d);
  return appendRec(list, r) ? 0 : fail(kGeomNoMem, op, "result list");
}

}  // namespace geomisx
