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
// until the curve stays within flat of its chord (measured at five points).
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
    // How far the curve leaves the chord (the segment, not its line: a
    // piece may run on past the chord's end and turn back).
    double sag = 0;
    for (double f : {0.1, 0.3, 0.5, 0.7, 0.9}) {
      JsPoint q = e.point(s.t0 + f * (s.t1 - s.t0)) - s.p0;
      double lam = L > 1e-300 ? clampd(dot(q, d) / (L * L), 0, 1) : 0;
      sag = std::max(sag, norm(q - lam * d));
    }
    if (sag > flat && s.t1 - s.t0 > 1e-9 * (b - a) && out.size() < 200000) {
      double m = 0.5 * (s.t0 + s.t1);
      JsPoint pm = e.point(m);
      work.push_back(Seg{m, s.t1, pm, s.p1, 0});
      work.push_back(Seg{s.t0, m, s.p0, pm, 0});
      continue;
    }
    // Allow for what the samples cannot see.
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

namespace {
// Newton on |A(s) - B(t)|^2 / 2 with its full Hessian (the curvature terms
// r . A'' and r . B'' kept), each step taken only where the gap falls: the
// least gap of a touching pair, to rounding.
void polishTouch(const CrvEnt& A, const CrvEnt& B, double a0, double a1, double b0, double b1, double& s, double& t,
                 double& d) {
  JsPoint da[3]{}, db[3]{};
  for (int it = 0; it < 30; ++it) {
    A.eval(s, 2, da);
    B.eval(t, 2, db);
    const JsPoint r = da[0] - db[0];
    const double g1 = dot(r, da[1]), g2 = -dot(r, db[1]);
    const double h11 = dot(da[1], da[1]) + dot(r, da[2]), h12 = -dot(da[1], db[1]),
                 h22 = dot(db[1], db[1]) - dot(r, db[2]);
    const double det = h11 * h22 - h12 * h12;
    if (!(det > 0) || !(h11 > 0)) return;  // not a least here
    const double sn = clampd(s - (h22 * g1 - h12 * g2) / det, a0, a1);
    const double tn = clampd(t - (h11 * g2 - h12 * g1) / det, b0, b1);
    const double dn = dist(A.point(sn), B.point(tn));
    if (!(dn <= d) || (sn == s && tn == t)) return;
    s = sn;
    t = tn;
    d = dn;
  }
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
    // Damping in proportion to each parameter's own scale (the speeds of the
    // two curves may differ by many orders), with a trace of the other
    // where a curve stops.
    const double tiny = 1e-24 * (m11 + m22);
    const double a11 = m11 * (1 + 1e-12) + tiny, a22 = m22 * (1 + 1e-12) + tiny;
    double det = a11 * a22 - m12 * m12;
    if (!(det > 0)) break;
    double ds = -(a22 * g1 - m12 * g2) / det;
    double dt = -(a11 * g2 - m12 * g1) / det;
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
    bool small =
        std::fabs(sn - s) <= 1e-15 * (a1 - a0 + std::fabs(s)) && std::fabs(tn - t) <= 1e-15 * (b1 - b0 + std::fabs(t));
    s = sn;
    t = tn;
    std::copy(ea, ea + 3, da);
    std::copy(eb, eb + 3, db);
    if (small || d == 0) break;
  }
  // Near a tangency the gap runs along a flat valley, where Gauss-Newton,
  // which leaves out the curvatures, stops anywhere along it (a line 1e-9
  // off a circle of radius 4 gave a touching point 1.65e-5 from the true
  // one): Newton on the gap with the curvature terms settles at its least.
  const double aa = dot(da[1], da[1]), bb = dot(db[1], db[1]), ab = dot(da[1], db[1]);
  if (d > 0 && aa > 0 && bb > 0 && aa * bb - ab * ab < 1e-6 * aa * bb) polishTouch(A, B, a0, a1, b0, b1, s, t, d);
  return d;
}

namespace {

// The crossings, touching points and overlapping stretches of A against B,
// appended region by region in the order of A (stretches may still share a
// part: the caller merges them).
// The flatness of the polylines of A and B: a thousandth of the size of the
// job (the larger chord of the two curves), at least the tolerance.
double flatness(const CrvEnt& A, const CrvEnt& B, double tol) {
  const double size =
      std::max(1e-9, std::max(dist(A.point(A.c.t0), A.point(A.c.t1)), dist(B.point(B.c.t0), B.point(B.c.t1))));
  return std::max(tol, 1e-3 * size);
}

void regions(const CrvEnt& A, const CrvEnt& B, double tol, std::vector<CcHit>& hits, std::vector<CcOverlap>& laps) {
  double a0 = A.c.t0, a1 = A.c.t1, b0 = B.c.t0, b1 = B.c.t1;
  const double flat = flatness(A, B, tol);
  std::vector<Seg> SA = polyline(A, a0, a1, flat), SB = polyline(B, b0, b1, flat);
  std::sort(SA.begin(), SA.end(), [](const Seg& x, const Seg& y) { return x.t0 < y.t0; });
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
  // Starts of the refinement, each with the window it is kept to.
  struct Start {
    double s, t;
    double a0, a1, b0, b1;
  };
  std::vector<Start> starts;
  // The parameter of the point of chord q0 q1 nearest to p.
  auto onChord = [](JsPoint p, JsPoint q0, JsPoint q1) {
    JsPoint d = q1 - q0;
    double dd = dot(d, d);
    return dd > 0 ? clampd(dot(p - q0, d) / dd, 0, 1) : 0.0;
  };
  // B's boxes from the first that may reach x (none is wider than maxW).
  double maxW = 0;
  for (const Box& y : BB) maxW = std::max(maxW, y.hi[0] - y.lo[0]);
  for (const Box& x : BA) {
    size_t j0 =
        std::lower_bound(BB.begin(), BB.end(), x.lo[0] - maxW, [](const Box& y, double v) { return y.lo[0] < v; }) -
        BB.begin();
    for (size_t j = j0; j < BB.size(); ++j) {
      const Box& y = BB[j];
      if (y.lo[0] > x.hi[0]) break;
      if (y.hi[0] < x.lo[0] || y.hi[1] < x.lo[1] || y.lo[1] > x.hi[1] || y.hi[2] < x.lo[2] || y.lo[2] > x.hi[2])
        continue;
      const Seg &sa = SA[x.i], &sb = SB[y.i];
      double u, w;
      double d = segSeg(sa.p0, sa.p1, sb.p0, sb.p1, u, w);
      if (d > sa.sag + sb.sag + tol) continue;
      // The closest points of the chords, and each chord end against the
      // other chord: two roots in one pair of pieces (a narrow lens) each
      // have a start next to them.
      // Each chord point taken to the curve piece under it (a rational piece
      // runs through its chord unevenly), the start kept to the two pieces
      // and one piece's length on either side: a step from it does not run
      // off to a root of other pieces.
      double wa = sa.t1 - sa.t0, wb = sb.t1 - sb.t0;
      auto onPiece = [](const CrvEnt& C, const Seg& g, double f) {
        double tt = g.t0 + f * (g.t1 - g.t0);
        if (f > 0 && f < 1) geomprj::newtonCrv(C, g.p0 + f * (g.p1 - g.p0), g.t0, g.t1, tt, false, 20);
        return tt;
      };
      auto add = [&](double uu, double ww) {
        starts.push_back(Start{onPiece(A, sa, uu), onPiece(B, sb, ww), std::max(a0, sa.t0 - wa),
                               std::min(a1, sa.t1 + wa), std::max(b0, sb.t0 - wb), std::min(b1, sb.t1 + wb)});
      };
      add(u, w);
      add(0, onChord(sa.p0, sb.p0, sb.p1));
      add(1, onChord(sa.p1, sb.p0, sb.p1));
      add(onChord(sb.p0, sa.p0, sa.p1), 0);
      add(onChord(sb.p1, sa.p0, sa.p1), 1);
    }
  }
  // Ends of each curve on the other (overlaps start or stop there).
  auto endOn = [&](const CrvEnt& P, double pt, const CrvEnt& Q, double q0, double q1, bool first) {
    double tq;
    JsPoint f{};
    double d;
    if (geomprj::nearestOnCrv(Q, P.point(pt), q0, q1, tq, f, d) && d <= tol) {
      if (first)
        starts.push_back(Start{pt, tq, a0, a1, b0, b1});
      else
        starts.push_back(Start{tq, pt, a0, a1, b0, b1});
    }
  };
  endOn(A, a0, B, b0, b1, true);
  endOn(A, a1, B, b0, b1, true);
  endOn(B, b0, A, a0, a1, false);
  endOn(B, b1, A, a0, a1, false);
  double ptolA = 1e-9 * (a1 - a0), ptolB = 1e-9 * (b1 - b0);
  std::vector<CcHit> cand;
  // The gap a crossing can be held to by parameters of double precision:
  // where a curve runs so fast that one rounding step of its parameter moves
  // it by more than the tolerance (a rational curve of weights far apart at
  // t = 89 ran at 9e6, 1.3e-7 a step), no pair of parameters comes within
  // the tolerance, and the nearest pair is the root.
  auto held = [&](double s, double t) {
    JsPoint da[2]{}, db[2]{};
    A.eval(s, 1, da);
    B.eval(t, 1, db);
    auto ulp = [](double x) { return std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x); };
    return tol + norm(da[1]) * ulp(s) + norm(db[1]) * ulp(t);
  };
  for (const Start& st : starts) {
    double s = st.s, t = st.t;
    double d = refineCC(A, B, st.a0, st.a1, st.b0, st.b1, s, t);
    if (d > tol && d > held(s, t)) continue;
    bool dup = false;
    for (CcHit& h : cand)
      if (std::fabs(h.s - s) <= ptolA && std::fabs(h.t - t) <= ptolB) {
        if (d < h.d) h = CcHit{s, t, d, A.point(s)};
        dup = true;
        break;
      }
    if (!dup) cand.push_back(CcHit{s, t, d, A.point(s)});
  }
  std::sort(cand.begin(), cand.end(), [](const CcHit& x, const CcHit& y) { return x.s < y.s; });
  // The gap of A at s from B, B's foot followed from tGuess: Newton from
  // tGuess and, where that does not come within the tolerance, from the
  // middles of B's span there and of its neighbours (Newton does not cross a
  // kink of B from the side that looks away), and with wide, B's nearest
  // point over the spans about it (a long rational span; the caller checks
  // that the foot did not jump to another branch).
  auto gapAt = [&](double s, double tGuess, double& tOut, bool wide) {
    JsPoint p = A.point(s);
    double tg = clampd(tGuess, b0, b1), best = 1e300, bt = tg;
    auto from = [&](double t) {
      geomprj::newtonCrv(B, p, b0, b1, t, false, 40);
      double g = dist(B.point(t), p);
      if (g < best) {
        best = g;
        bt = t;
      }
    };
    from(tg);
    // The spans about tg by their knots, not their indices (a repeated knot
    // has spans of no length between its neighbours).
    const int i = span(B.c, tg);
    auto spanStep = [&](int j, int k) {
      for (; k < 0 && j > B.c.deg; ++k) do
          --j;
        while (j > B.c.deg && !(B.c.U[j + 1] > B.c.U[j]));
      for (; k > 0 && j < B.c.ncp - 1; --k) do
          ++j;
        while (j < B.c.ncp - 1 && !(B.c.U[j + 1] > B.c.U[j]));
      return j;
    };
    if (!(best <= tol))
      for (int j : {spanStep(i, -1), i, spanStep(i, 1)}) {
        if (best <= tol) break;
        if (B.c.U[j + 1] > B.c.U[j]) from(clampd(0.5 * (B.c.U[j] + B.c.U[j + 1]), b0, b1));
      }
    if (wide && !(best <= tol)) {
      // The nearest point of B over the spans about tg.
      double w0 = std::max(b0, B.c.U[spanStep(i, -2)]), w1 = std::min(b1, B.c.U[spanStep(i, 2) + 1]);
      double tn, gn;
      JsPoint f{};
      if (geomprj::nearestOnCrv(B, p, w0, w1, tn, f, gn) && gn < best) {
        best = gn;
        bt = tn;
      }
    }
    tOut = bt;
    return best;
  };
  // The parameters of A from s towards sOut where the gap is looked at, in
  // order: n even steps and the polyline vertices between, each handed to
  // visit until it answers false (the sequences merged as they go, so that
  // a walk that stops early costs little).
  auto probes = [&](double s, double sOut, int n, auto&& visit) {
    const bool up = sOut >= s;
    auto g = up ? std::upper_bound(SA.begin(), SA.end(), s, [](double v, const Seg& x) { return v < x.t0; })
                : std::lower_bound(SA.begin(), SA.end(), s, [](const Seg& x, double v) { return x.t0 < v; });
    long gi = up ? g - SA.begin() : (g - SA.begin()) - 1;
    for (int k = 1; k <= n;) {
      double even = s + (sOut - s) * k / n;
      bool vertex = gi >= 0 && gi < (long)SA.size() && (up ? SA[gi].t0 < even : SA[gi].t0 > even);
      double next = vertex ? SA[gi].t0 : even;
      if (vertex)
        gi += up ? 1 : -1;
      else
        ++k;
      if (!visit(next)) return false;
    }
    return true;
  };
  // One step of B's foot along A, from (s, t) to sn: the new foot within
  // lim of A, and B between the two feet on A between s and sn (its middle
  // point within the tolerance of that piece of A): the foot followed A and
  // did not jump to another branch of B.
  auto step = [&](double s, double t, double sn, double lim, double& tn, double& gap) {
    gap = gapAt(sn, t, tn, true);
    if (!(gap <= lim)) return false;
    JsPoint q = B.point(0.5 * (t + tn));
    double sm = 0.5 * (s + sn);
    geomprj::newtonCrv(A, q, std::min(s, sn), std::max(s, sn), sm, false, 40);
    return dist(A.point(sm), q) <= tol;
  };
  // Two solutions belong to one region when A runs from one to the other
  // without leaving B by more than the tolerance, B's foot followed along.
  auto joined = [&](const CcHit& h, const CcHit& k) {
    double s = h.s, t = h.t, tn, g;
    bool on = probes(h.s, k.s, 4, [&](double sn) {
      if (!step(s, t, sn, tol, tn, g)) return false;
      s = sn;
      t = tn;
      return true;
    });
    return on && std::fabs(t - k.t) <= 1e-6 * (b1 - b0);
  };
  // The end of a region widened from its last solution towards sOut: to the
  // first probe where the gap exceeds the tolerance, then by bisection to
  // where it reaches it.
  auto widen = [&](double sIn, double tIn, double sOut) {
    double lo = sIn, tl = tIn, hi = sOut, tt, g;
    bool out = false;
    probes(sIn, sOut, 4, [&](double sn) {
      if (!step(lo, tl, sn, tol, tt, g)) {
        hi = sn;
        out = true;
        return false;
      }
      lo = sn;
      tl = tt;
      return true;
    });
    if (!out) return std::make_pair(lo, tl);
    for (int k = 0; k < 60; ++k) {
      double m = 0.5 * (lo + hi);
      if (gapAt(m, tl, tt, false) <= tol) {
        lo = m;
        tl = tt;
      } else {
        hi = m;
      }
    }
    return std::make_pair(lo, tl);
  };
  // Regions: chains of solutions in the order of A, each joined to the next
  // one (a solution of another branch of B in between is passed over).
  std::vector<char> used(cand.size(), 0);
  for (size_t i = 0; i < cand.size(); ++i) {
    if (used[i]) continue;
    used[i] = 1;
    std::vector<size_t> chain{i};
    for (size_t k = i + 1; k < cand.size() && k <= chain.back() + 6; ++k)
      if (!used[k] && joined(cand[chain.back()], cand[k])) {
        used[k] = 1;
        chain.push_back(k);
      }
    const CcHit &first = cand[chain.front()], &last = cand[chain.back()];
    size_t best = chain.front();
    for (size_t k : chain)
      if (cand[k].d < cand[best].d) best = k;
    auto lo = widen(first.s, first.t, a0);
    auto hi = widen(last.s, last.t, a1);
    // A stretch that ends where one of the curves ends (within the
    // tolerance) is cut there exactly; the end is the curve's own when the
    // curve stays there from the parameter reached to its end (a curve that
    // comes back through its end point, or the far end of a closed curve,
    // is not it).
    auto near = [tol](const CrvEnt& C, double u, double end) {
      return dist(C.point(0.5 * (u + end)), C.point(end)) <= 2 * tol;
    };
    for (auto* e : {&lo, &hi}) {
      JsPoint q = A.point(e->first);
      for (double bEnd : {b0, b1})
        if ((dist(B.point(e->second), B.point(bEnd)) <= 2 * tol || dist(q, B.point(bEnd)) <= 2 * tol) &&
            near(B, e->second, bEnd)) {
          double sf = e->first;
          geomprj::newtonCrv(A, B.point(bEnd), a0, a1, sf, false, 40);
          *e = {sf, bEnd};
        }
      for (double aEnd : {a0, a1})
        if (dist(q, A.point(aEnd)) <= 2 * tol && near(A, e->first, aEnd)) {
          double tf = e->second;
          geomprj::newtonCrv(B, A.point(aEnd), b0, b1, tf, false, 40);
          *e = {aEnd, tf};
        }
    }
    // An overlap runs on the other curve well inside the tolerance in its
    // middle half (a touching point only reaches into it quadratically),
    // B's foot followed from one end to the other.
    bool lap = dist(A.point(lo.first), A.point(hi.first)) > 10 * tol;
    double s = lo.first, t = lo.second, tn, g;
    const double len = hi.first - lo.first;
    if (lap)
      lap = probes(lo.first, hi.first, 16, [&](double sn) {
        double f = len > 0 ? (sn - lo.first) / len : 0;
        if (!step(s, t, sn, f >= 0.25 && f <= 0.75 ? 0.01 * tol : 2 * tol, tn, g)) return false;
        s = sn;
        t = tn;
        return true;
      });
    if (lap)
      laps.push_back(CcOverlap{lo.first, hi.first, lo.second, hi.second});
    else
      hits.push_back(cand[best]);
  }
}

// Whether A and B are one curve over [c0, c1] in the same parameter (one of
// them the other re-cut, as a piece keeps the parameters of its curve): the
// two points at each parameter of either polyline over it, and halfway
// between, within near; and the stretch longer than a touching point (its
// points measured in finite numbers).
bool sameOver(const CrvEnt& A, const CrvEnt& B, double c0, double c1, double flat, double near, double tol) {
  // Two curves that are not one part at once at a few even parameters,
  // before either polyline is made.
  for (int k = 0; k <= 4; ++k) {
    const double u = c0 + (c1 - c0) * k / 4;
    if (!(dist(A.point(u), B.point(u)) <= near)) return false;
  }
  std::vector<double> at;
  for (const CrvEnt* e : {&A, &B})
    for (const Seg& g : polyline(*e, c0, c1, flat)) {
      at.push_back(g.t0);
      at.push_back(0.5 * (g.t0 + g.t1));
    }
  at.push_back(c1);
  const JsPoint start = A.point(c0);
  bool away = false;
  for (double u : at) {
    const JsPoint p = A.point(u);
    const double from = dist(p, start);
    // A distance that overflows is no measure: the general search answers
    // (and the answer's check refuses it).
    if (!(dist(p, B.point(u)) <= near) || !std::isfinite(from)) return false;
    away = away || from > 10 * tol;
  }
  return away;
}

}  // namespace

void curveCurve(const CrvEnt& A, const CrvEnt& B, double tol, bool coin, std::vector<CcHit>& hits,
                std::vector<CcOverlap>& laps) {
  hits.clear();
  laps.clear();
  const double a0 = A.c.t0, a1 = A.c.t1, b0 = B.c.t0, b1 = B.c.t1;
  const double ptolA = 1e-9 * (a1 - a0), ptolB = 1e-9 * (b1 - b0);
  // One curve the other re-cut: the stretch is their common interval, the
  // same parameter on both. The parts of A outside it are searched on their
  // own, so that a curve that retraces its path there (a segment traced back
  // and forth) does not lead B's foot from this matching onto another: what
  // of A runs along B elsewhere comes back as stretches of its own.
  const double c0 = std::max(a0, b0), c1 = std::min(a1, b1);
  if (c1 - c0 > ptolA && c1 - c0 > ptolB && sameOver(A, B, c0, c1, flatness(A, B, tol), 0.01 * tol, tol)) {
    laps.push_back(CcOverlap{c0, c1, c0, c1});
    for (auto [r0, r1] : {std::make_pair(a0, c0), std::make_pair(c1, a1)}) {
      if (!(r1 - r0 > ptolA)) continue;
      CrvEnt part = A;
      part.c.t0 = r0;
      part.c.t1 = r1;
      regions(part, B, tol, hits, laps);
    }
  } else {
    regions(A, B, tol, hits, laps);
  }
  // Stretches that share a part are one.
  std::sort(laps.begin(), laps.end(), [](const CcOverlap& x, const CcOverlap& y) { return x.s0 < y.s0; });
  for (size_t k = 1; k < laps.size();) {
    CcOverlap &p = laps[k - 1], &q = laps[k];
    if (q.s0 <= p.s1 + ptolA && q.t0 >= std::min(p.t0, p.t1) - ptolB && q.t0 <= std::max(p.t0, p.t1) + ptolB) {
      if (q.s1 > p.s1) {
        p.s1 = q.s1;
        p.t1 = q.t1;
      }
      laps.erase(laps.begin() + (long)k);
    } else {
      ++k;
    }
  }
  // A solution on a stretch is part of it.
  if (!laps.empty()) {
    std::vector<CcHit> keep;
    for (const CcHit& h : hits) {
      bool inside = false;
      for (const CcOverlap& o : laps) inside = inside || (h.s >= o.s0 - ptolA && h.s <= o.s1 + ptolA);
      if (!inside) keep.push_back(h);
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
