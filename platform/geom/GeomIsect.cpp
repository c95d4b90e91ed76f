/*
 * Intersects points, curves and surfaces with one another and classifies how curves cross or
 * enclose. The exported calls check their input, turn the records into evaluators and pass the
 * work to the solvers, whose answers go out as JsGenIsect records or plain arrays. curveCurve is
 * the shared core: it serves pairs of entities and, piece against piece, self-intersection. Pairs
 * with a surface start from the OpenCASCADE algorithms, and the trace between two given points
 * falls back on march and correct when these give no usable curve.
 */
#include "geom/GeomIsect.h"

#include <Eigen/Dense>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_IntSS.hxx>
#include <Geom_BSplineCurve.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFit.h"
#include "geom/GeomIsectKern.h"
#include "geom/GeomKern.h"
#include "geom/GeomOcct.h"
#include "geom/GeomProject.h"
#include "geom/GeomProjectKern.h"
#include "geom/GeomRecogKern.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace geomisx {

// ---- curve-curve -----------------------------------------------------------------
namespace {

// One straight piece of a polyline. The end parameters are kept with the end points so that a
// place on the chord can be turned back into a curve parameter by linear interpolation, which is
// how curveCurve gets its Newton starts from segSeg.
struct Seg {
  double t0, t1;
  V3 p0, p1;
  double sag;  // how far the curve leaves the chord
};

// Adaptive polyline of a curve entity: every span sampled, each piece split
// until the curve stays within flat of its chord (measured at three points).
std::vector<Seg> polyline(const CrvEnt& e, double a, double b, double flat) {
  std::vector<double> br{a};
  // Pieces must not straddle a knot, where the curve may bend more sharply than three samples
  // show. The test against the last break keeps one copy of a repeated knot: degree 2 with knots 0
  // 0 0 1 1 2 2 2 over 0 to 2 gives the breaks 0, 1, 2.
  for (int i = e.c.deg + 1; i < e.c.ncp; ++i)
    if (e.c.U[i] > br.back() && e.c.U[i] < b) br.push_back(e.c.U[i]);
  br.push_back(b);
  // A cubic starts with 4 pieces a span, and with 10 when it runs in the parameter plane of a
  // surface, because the surface adds bends that the degree of the curve does not show.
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
  // The order of the finished pieces carries no meaning for curveCurve: it sorts their boxes and
  // finds each piece again by its index.
  while (!work.empty()) {
    Seg s = work.back();
    work.pop_back();
    V3 d = s.p1 - s.p0;
    double L = norm(d);
    double sag = 0;
    for (double f : {0.25, 0.5, 0.75}) {
      V3 q = e.point(s.t0 + f * (s.t1 - s.t0)) - s.p0;
      // Distance of the sample from the line through the chord. A piece whose ends coincide has no
      // such line, so the distance from its start point is taken instead; this makes a small
      // closed loop count as bent and get split.
      double dev = L > 1e-300 ? norm(cross(q, d)) / L : norm(q);
      sag = std::max(sag, dev);
    }
    // Two stops besides flatness keep this loop finite: a piece shorter than a billionth of the
    // range is kept as it is, and so is each remaining piece once 200000 have been put out. Such
    // pieces may exceed flat, but their sag still records how far, so the box test in curveCurve
    // allows for it.
    if (sag > flat && s.t1 - s.t0 > 1e-9 * (b - a) && out.size() < 200000) {
      double m = 0.5 * (s.t0 + s.t1);
      V3 pm = e.point(m);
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
double segSeg(V3 p0, V3 p1, V3 q0, V3 q1, double& a, double& b) {
  V3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  double A = dot(d1, d1), E = dot(d2, d2), F = dot(d2, r);
  // A segment of zero length is treated as a point, since the general formulas below divide by the
  // squared lengths A and E.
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
      // The closest place on the first line with both taken as unbounded. For nearly parallel
      // segments den is close to zero and the quotient means nothing, so a starts at 0 and b
      // follows from it; the result is a start for refineCC and need not be the only closest pair.
      a = den > 1e-300 * A * E ? clampd((B * F - C * E) / den, 0, 1) : 0;
      b = (B * a + F) / E;
      // When b leaves the second segment it is set to the nearer end and a is found again for that
      // end. With p from (0,0) to (4,0) and q from (3,1) to (3,2), a is 0.75 and b comes out as
      // -1, so b becomes 0, a stays 0.75 and the distance is 1.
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
  V3 da[3], db[3];
  A.eval(s, 1, da);
  B.eval(t, 1, db);
  double d = dist(da[0], db[0]);
  for (int it = 0; it < 80; ++it) {
    V3 r = da[0] - db[0];
    // Normal equations of the linearised gap r + A' ds - B' dt. The second unknown enters with a
    // minus sign, hence the signs of m12 and g2.
    double m11 = dot(da[1], da[1]), m12 = -dot(da[1], db[1]), m22 = dot(db[1], db[1]);
    double g1 = dot(da[1], r), g2 = -dot(db[1], r);
    // The small damping keeps the determinant above zero where the tangents are parallel, so that
    // a tangency still gets a usable step. If both derivatives vanish det is 0 and the loop ends
    // with the start values.
    double lam = 1e-12 * (m11 + m22);
    double det = (m11 + lam) * (m22 + lam) - m12 * m12;
    if (!(det > 0)) break;
    double ds = -((m22 + lam) * g1 - m12 * g2) / det;
    double dt = -((m11 + lam) * g2 - m12 * g1) / det;
    bool ok = false;
    double sn = s, tn = t;
    V3 ea[3], eb[3];
    // The full step is tried first and then halved up to 40 times until the distance does not
    // grow. Clamping happens inside the loop, so a step that points out of the range slides along
    // its border.
    for (int h = 0; h < 40; ++h) {
      sn = clampd(s + ds, a0, a1);
      tn = clampd(t + dt, b0, b1);
      A.eval(sn, 1, ea);
      B.eval(tn, 1, eb);
      double dn = dist(ea[0], eb[0]);
      if (dn <= d) {
        // An equal distance counts as success only when the parameters did not move, which means
        // the point is final. An equal distance at another place ends the iteration and keeps the
        // old parameters, so the loop cannot wander along coincident curves.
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

// Finds where A and B come within tol of each other, as single points in hits and as shared
// stretches in laps. Both curves are cut into polylines, pairs of pieces that may touch give
// starts, refineCC polishes each start, and neighbouring solutions are then joined where A stays
// on B between them. On return hits is sorted by the parameter of A. Both lists are cleared first,
// so callers get the results of this pair alone.
void curveCurve(const CrvEnt& A, const CrvEnt& B, double tol, bool coin, std::vector<CcHit>& hits,
                std::vector<CcOverlap>& laps) {
  hits.clear();
  laps.clear();
  double a0 = A.c.t0, a1 = A.c.t1, b0 = B.c.t0, b1 = B.c.t1;
  // Size of the job, for the polyline flatness.
  V3 pa = A.point(a0), pb = B.point(b0);
  // The flatness is a thousandth of the larger end-to-end distance but not below tol: with ends
  // 100 apart and tol 0.001, pieces may bulge by 0.1. A coarse polyline is enough because the
  // bulge is carried in sag and the final accuracy comes from refineCC.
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
      // Growing each box by the piece's own sag plus tol means that two pieces whose curves come
      // within tol of each other have overlapping boxes, so the box test drops no pair on which
      // the exact distance test would have found a start.
      double g = S[i].sag + tol;
      const V3 &p = S[i].p0, &q = S[i].p1;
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
      // The boxes are sorted by their lower x, so once one begins beyond the current box the later
      // ones do too and the scan can end.
      if (y.lo[0] > x.hi[0]) break;
      if (y.hi[0] < x.lo[0] || y.hi[1] < x.lo[1] || y.lo[1] > x.hi[1] || y.hi[2] < x.lo[2] || y.lo[2] > x.hi[2]) continue;
      const Seg &sa = SA[x.i], &sb = SB[y.i];
      double u, w;
      double d = segSeg(sa.p0, sa.p1, sb.p0, sb.p1, u, w);
      // The chords may be apart by both bulges and the tolerance while the curves still meet, so
      // this test is deliberately wide. False starts cost time but do no harm, because refineCC's
      // distance is checked against tol afterwards.
      if (d > sa.sag + sb.sag + tol) continue;
      starts.emplace_back(sa.t0 + u * (sa.t1 - sa.t0), sb.t0 + w * (sb.t1 - sb.t0));
    }
  }
  // Ends of each curve on the other (overlaps start or stop there).
  auto endOn = [&](const CrvEnt& P, double pt, const CrvEnt& Q, double q0, double q1, bool first) {
    double tq;
    V3 f;
    double d;
    if (geomprj::nearestOnCrv(Q, P.point(pt), q0, q1, tq, f, d) && d <= tol) {
      if (first) starts.emplace_back(pt, tq);
      else starts.emplace_back(tq, pt);
    }
  };
  // An overlap begins or ends where one curve ends on the other, and starts taken from the middle
  // of pieces could slide past that place. Each of the four ends is therefore projected onto the
  // other curve and added as a start, in the order parameter of A, parameter of B.
  endOn(A, a0, B, b0, b1, true);
  endOn(A, a1, B, b0, b1, true);
  endOn(B, b0, A, a0, a1, false);
  endOn(B, b1, A, a0, a1, false);
  // Parameter tolerances are relative to the range, so that curves over 0 to 1 and over 0 to 1000
  // are treated alike.
  double ptolA = 1e-9 * (a1 - a0), ptolB = 1e-9 * (b1 - b0);
  for (auto& st : starts) {
    double s = st.first, t = st.second;
    double d = refineCC(A, B, a0, a1, b0, b1, s, t);
    if (d > tol) continue;
    bool dup = false;
    V3 p = A.point(s);
    for (CcHit& h : hits)
      if ((std::fabs(h.s - s) <= ptolA && std::fabs(h.t - t) <= ptolB) || (dist(h.p, p) <= 0.1 * tol && std::fabs(h.s - s) < 1e-6 * (a1 - a0))) {
        // Several starts usually run into the same solution. One hit is kept for them, the one
        // with the smallest distance.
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
    // Newton from the guess rather than a global search: the guess comes from a neighbouring
    // solution, so the foot stays on the same branch of B even when B passes close to itself.
    double t = tGuess;
    V3 p = A.point(s);
    geomprj::newtonCrv(B, p, b0, b1, t, false, 40);
    tOut = t;
    return dist(B.point(t), p) <= lim;
  };
  std::vector<char> used(hits.size(), 0);
  // Takes the longest run of hits i to j in which A lies on B between each pair of neighbours. The
  // limit inside a run is a hundredth of tol, so two separate crossings at a shallow angle are not
  // taken for an overlap merely because the curves stay within tol between them.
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
      // If A is still on B at the far limit the whole way is accepted. Otherwise 60 halvings close
      // in on the place where the distance passes tol; lo is the last parameter known to be on B,
      // and its foot tl seeds the next projection.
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
    // Widening stops at the neighbouring hits, or at the ends of A when there are none, so two
    // stretches cannot run over each other's hits.
    double sPrev = i > 0 ? hits[i - 1].s : a0, sNext = j + 1 < hits.size() ? hits[j + 1].s : a1;
    auto lo = widen(hits[i].s, hits[i].t, sPrev);
    auto hi = widen(hits[j].s, hits[j].t, sNext);
    // s0 is not above s1, but t0 is greater than t1 when B runs against A along the stretch. Code
    // that uses the B range must allow for both orders.
    CcOverlap o{lo.first, hi.first, lo.second, hi.second};
    // A stretch whose two ends lie within tol of each other is not recorded, and its hits remain
    // as points.
    if (dist(A.point(o.s0), A.point(o.s1)) > tol) {
      laps.push_back(o);
      for (size_t k = i; k <= j; ++k) used[k] = 1;
    }
    i = j + 1;
  }
  if (!laps.empty()) {
    std::vector<CcHit> keep;
    // Hits that belong to a stretch are removed, whether they formed it or were swallowed when it
    // was widened, so a place is not reported both as a point and as part of an overlap.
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
      // The ends are given distance 0 rather than a measured one; on a widened stretch the true
      // gap there may be anything up to tol.
      hits.push_back(CcHit{o.s0, o.t0, 0, A.point(o.s0)});
      hits.push_back(CcHit{o.s1, o.t1, 0, A.point(o.s1)});
    }
    laps.clear();
    std::sort(hits.begin(), hits.end(), [](const CcHit& x, const CcHit& y) { return x.s < y.s; });
  }
}

// ---- records ----------------------------------------------------------------------
void initRec(JsGenIsect& r, const JsGeomEnt* a, const JsGeomEnt* b) {
  // Clearing comes first because the callers fill only the fields of their own case and
  // JkGenIsectPurge may later look at the rest. The entities are copied as structures, so the
  // record points at the caller's curves, surfaces and points, which must outlive it.
  std::memset(&r, 0, sizeof r);
  if (a) r.ent[0] = *a;
  if (b) r.ent[1] = *b;
}

// Puts the record at the end of the list. On failure the record is purged here, so a caller just
// reports the error; on success the caller must leave the record's curves alone, because the list
// element now refers to them.
bool appendRec(JsListObj* list, JsGenIsect& r) {
  if (JkListSet(list, list->count, &r) != 0) {
    JkGenIsectPurge(&r);
    return false;
  }
  return true;
}

// ---- surface-surface trace -------------------------------------------------------------
// Corrector: the point on both surfaces nearest to the plane through q
// perpendicular to dir (Newton on four unknowns).
bool correct(const Srf& s1, const Srf& s2, V3 q, V3 dir, double uv[4], V3& p) {
  for (int it = 0; it < 40; ++it) {
    V3 A[3], B[3];
    evalSrf(s1, uv[0], uv[1], 1, A);
    evalSrf(s2, uv[2], uv[3], 1, B);
    V3 F = A[0] - B[0];
    // The fourth equation fixes the place along the curve. The two surfaces alone give three
    // equations for four unknowns, and without this plane Newton could slide anywhere along the
    // intersection.
    double g = dot(A[0] - q, dir);
    Eigen::Matrix4d J;
    J << A[1].x, A[2].x, -B[1].x, -B[2].x, A[1].y, A[2].y, -B[1].y, -B[2].y, A[1].z, A[2].z, -B[1].z, -B[2].z,
        dot(dir, A[1]), dot(dir, A[2]), 0, 0;
    Eigen::Vector4d r(F.x, F.y, F.z, g);
    // Full pivoting still gives an answer when the matrix is singular, as it is where the surfaces
    // touch. Infinite or undefined steps are caught by the next test.
    Eigen::Vector4d x = J.fullPivLu().solve(-r);
    if (!x.allFinite()) return false;
    uv[0] = clampd(uv[0] + x(0), s1.u.k0, s1.u.k1);
    uv[1] = clampd(uv[1] + x(1), s1.v.k0, s1.v.k1);
    uv[2] = clampd(uv[2] + x(2), s2.u.k0, s2.u.k1);
    uv[3] = clampd(uv[3] + x(3), s2.v.k0, s2.v.k1);
    if (x.cwiseAbs().maxCoeff() < 1e-15 * (1 + std::fabs(uv[0]) + std::fabs(uv[2]))) break;
  }
  V3 A = pointSrf(s1, uv[0], uv[1]), B = pointSrf(s2, uv[2], uv[3]);
  p = 0.5 * (A + B);
  // The clamping can stop Newton at the border of a patch with the surfaces still apart, so the
  // gap is measured afresh. The limit is fixed and relative to the size of the coordinates; the
  // caller's tolerance is applied later by gapOnBoth. On failure uv has been changed, which is why
  // march passes a copy.
  return dist(A, B) < 1e-6 * (1 + norm(A));
}

// Unit tangent of the intersection curve as the cross product of the two normals. It fails where a
// normal is missing or the normals are parallel, that is where the surfaces touch. The sign
// depends on the orientation of the surfaces, so march turns the result to match its own
// direction.
bool tangentDir(const Srf& s1, const Srf& s2, const double uv[4], V3& t) {
  V3 n1, n2;
  if (!normalSrf(s1, uv[0], uv[1], n1) || !normalSrf(s2, uv[2], uv[3], n2)) return false;
  t = cross(n1, n2);
  return unit(t);
}

// Marching from a to b: predictor along n1 x n2, corrector onto both
// surfaces. Used when the modelling kernel gives no curve through both points.
bool march(const Srf& s1, const Srf& s2, const JsSSiPnt& a, const JsSSiPnt& b, const JsPoint* dirs, double tol,
           std::vector<V3>& pts, std::vector<std::array<double, 4>>& uvs) {
  double uv[4] = {a.uv[0].u, a.uv[0].v, a.uv[1].u, a.uv[1].v};
  V3 P = v3(a.pnt), Bp = v3(b.pnt);
  V3 t;
  if (!tangentDir(s1, s2, uv, t)) return false;
  // A given direction settles which way to leave a. Without one the march heads for b, which says
  // nothing on a closed loop where b coincides with a; there a direction is what fixes the sense.
  if (dirs && norm(v3(dirs[0])) > 0) {
    if (dot(t, v3(dirs[0])) < 0) t = -t;
  } else if (dot(t, Bp - P) < 0) {
    t = -t;
  }
  double L = dist(P, Bp);
  bool closedLoop = L < tol;
  // The first step is a fortieth of the distance between the points: 0.25 for points 10 apart. A
  // closed loop has no such distance to go by and starts with 0.01.
  double h = std::max(closedLoop ? 1e-2 : L / 40.0, 1e-6);
  pts.push_back(P);
  uvs.push_back({uv[0], uv[1], uv[2], uv[3]});
  double travelled = 0;
  for (int step = 0; step < 20000; ++step) {
    V3 q = P + h * t;
    double w[4] = {uv[0], uv[1], uv[2], uv[3]};
    V3 np;
    // Seed the corrector with the parameter step of the tangent.
    V3 A[3], B[3];
    evalSrf(s1, uv[0], uv[1], 1, A);
    evalSrf(s2, uv[2], uv[3], 1, B);
    double x, y;
    // affineInv expresses the step in space by the two partial derivatives, which gives the
    // matching step in u and v. Starting Newton there instead of at the old parameters keeps it on
    // the same branch of the intersection.
    geomprj::affineInv(A[1], A[2], h * t, x, y);
    w[0] = clampd(w[0] + x, s1.u.k0, s1.u.k1);
    w[1] = clampd(w[1] + y, s1.v.k0, s1.v.k1);
    geomprj::affineInv(B[1], B[2], h * t, x, y);
    w[2] = clampd(w[2] + x, s2.u.k0, s2.u.k1);
    w[3] = clampd(w[3] + y, s2.v.k0, s2.v.k1);
    // A failed correction is retried with half the step from the same place, since P, t and uv
    // have not yet been changed. The march gives up when the step gets down to about a billionth
    // of the distance.
    if (!correct(s1, s2, q, t, w, np)) {
      h *= 0.5;
      if (h < 1e-9 * (1 + L)) return false;
      continue;
    }
    V3 nt;
    if (!tangentDir(s1, s2, w, nt)) return false;
    if (dot(nt, t) < 0) nt = -nt;
    // Step control by the turn of the tangent.
    double turn = norm(nt - t);
    // Both tangents have unit length, so 0.1 is a turn of nearly 6 degrees. A sharper turn rejects
    // the step; below 0.02 the next step grows by half, and between these limits it stays as it
    // is.
    if (turn > 0.1) {
      h *= 0.5;
      continue;
    }
    // Reaching b: the next step passes it.
    double db = dist(np, Bp);
    // Distance to b measured along the tangent at the current point. b is reached when it lies
    // within this step and close to the tangent line; the given point itself then becomes the last
    // point, so the trace ends exactly on it. On a closed loop b is also the start, hence the
    // demand that more than four steps' length has been covered.
    double ahead = dot(Bp - P, t);
    if ((!closedLoop || travelled > 4 * h) && ahead >= 0 && ahead <= h * 1.05 && dist(P + ahead * t, Bp) < std::max(h * 0.5, 10 * tol)) {
      pts.push_back(Bp);
      uvs.push_back({b.uv[0].u, b.uv[0].v, b.uv[1].u, b.uv[1].v});
      return true;
    }
    (void)db;
    P = np;
    t = nt;
    std::copy(w, w + 4, uv);
    pts.push_back(P);
    uvs.push_back({uv[0], uv[1], uv[2], uv[3]});
    travelled += h;
    if (turn < 0.02) h *= 1.5;
    // The cap keeps at least about ten steps between the points, so that a nearly straight start
    // does not lead to steps that jump over a later bend.
    if (!closedLoop && h > L / 10) h = L / 10;
    // Left the patch: no way to b.
    if ((uv[0] <= s1.u.k0 || uv[0] >= s1.u.k1 || uv[1] <= s1.v.k0 || uv[1] >= s1.v.k1) &&
        (uv[2] <= s2.u.k0 || uv[2] >= s2.u.k1 || uv[3] <= s2.v.k0 || uv[3] >= s2.v.k1) && step > 2)
      return false;
  }
  return false;
}

}  // namespace geomisx

using namespace geomisx;

// ---- exported: entity intersections -----------------------------------------------------
namespace {

const char* kIsectOp = "JkIsectGeomEnts";

// Picks one working tolerance from the record. Without a surface in it a positive tol wins; next
// comes the smaller of du0 and dv0 when both are positive; then tol again, but just for work in
// 3D, since a distance in space says little about u and v. Otherwise the library defaults apply:
// du0 1e-4 and dv0 2e-4 with a surface set give 1e-4.
double tolFor(const JsTol2* tol, int dim) {
  if (tol) {
    if (tol->srf == nullptr && tol->tol > 0) return tol->tol;
    double du = tol->du0, dv = tol->dv0;
    if (du > 0 && dv > 0) return std::min(du, dv);
    if (tol->tol > 0 && dim == 3) return tol->tol;
  }
  return dim == 2 ? JgTolPoint2 : JgTolPoint;
}

bool isCurveKind(int k) { return k == JK_ENT_CURVE || k == JK_ENT_CURVE10 || (k >= 11 && k <= 14); }

// Point on a curve entity.
int pointCurve(const JsGeomEnt* pe, const JsGeomEnt* ce, bool pointFirst, const JsTol2* tol, JsListObj* list,
               const char* op) {
  if (!pe->pnt) return fail(kErrNull, op, "null point");
  CrvEnt e;
  if (!curveEnt(ce, e, op)) return 1;
  double tl = tolFor(tol, e.dim());
  V3 P = v3(*pe->pnt);
  double t, d;
  V3 f;
  if (!geomprj::nearestOnCrv(e, P, e.c.t0, e.c.t1, t, f, d)) return 0;
  // A point off the curve is not an error: the call succeeds and adds nothing, so callers tell the
  // cases apart by the list's count.
  if (d > tl) return 0;
  JsGenIsect r;
  // The sides of the record follow the order in which the caller gave the entities, while the
  // solver takes the point first. cs is the index of the curve's side.
  int cs = pointFirst ? 1 : 0;
  initRec(r, pointFirst ? pe : ce, pointFirst ? ce : pe);
  r.kind = 0;
  r.side[cs].type = JK_IGEOM_POINT;
  r.side[cs].par[0] = t;
  r.side[1 - cs].type = JK_IGEOM_POINT;
  r.side[1 - cs].par[0] = 0;
  r.res.type = JK_IGEOM_POINT;
  r.res.pnt = jp(f);
  r.dist = d;
  return appendRec(list, r) ? 0 : fail(kErrMem, op, "result list");
}

int curveCurveEnts(const JsGeomEnt* ea, const JsGeomEnt* eb, const JsTol2* tol, JsListObj* list, const char* op) {
  CrvEnt A, B;
  if (!curveEnt(ea, A, op) || !curveEnt(eb, B, op)) return 1;
  // uv curves on one surface meet in its parameter space.
  if (A.onSrf && B.onSrf && ea->srf == eb->srf) {
    // With the surface switched off both curves are plain 2D curves, so the tolerance below
    // becomes the 2D one and the reported point holds u and v with z 0. The comparison is by
    // pointer: equal surfaces in two records are still solved in space.
    A.onSrf = B.onSrf = false;
  }
  // Mixed spaces meet in model space (a plain 2D curve counts as z = 0).
  int dim = (A.dim() == 3 || B.dim() == 3) ? 3 : 2;
  double tl = tolFor(tol, dim);
  if (!(tl > 0)) return fail(kErrTol, op, "tolerance");
  std::vector<CcHit> hits;
  std::vector<CcOverlap> laps;
  curveCurve(A, B, tl, JgGeomCCiCoinOn != 0, hits, laps);
  for (auto& h : hits) {
    JsGenIsect r;
    initRec(r, ea, eb);
    r.kind = 0;
    r.side[0].type = JK_IGEOM_POINT;
    r.side[0].par[0] = h.s;
    r.side[1].type = JK_IGEOM_POINT;
    r.side[1].par[0] = h.t;
    r.res.type = JK_IGEOM_POINT;
    r.res.pnt = jp(h.p);
    r.dist = h.d;
    if (!appendRec(list, r)) return fail(kErrMem, op, "result list");
  }
  for (auto& o : laps) {
    JsGenIsect r;
    initRec(r, ea, eb);
    r.kind = 1;
    r.side[0].type = JK_IGEOM_CURVE;
    r.side[0].par[0] = o.s0;
    r.side[0].par[1] = o.s1;
    r.side[1].type = JK_IGEOM_CURVE;
    r.side[1].par[0] = o.t0;
    r.side[1].par[1] = o.t1;
    // The stretch itself: a copy of the first curve over the stretch.
    JsNurbCurv* c = copyCrv(ea->crv, op);
    if (!c) return 1;
    // Only the parameter interval is narrowed; control points and knots remain those of the whole
    // curve. A reader of this curve must respect t0 and t1.
    c->kv.t0 = o.s0;
    c->kv.t1 = o.s1;
    r.res.type = JK_IGEOM_CURVE;
    r.res.crv = *c;
    // The structure's contents have just been taken over by the record, so only the outer
    // structure is released. Freeing the curve as a whole here would leave the record with
    // dangling pointers.
    JkMemFree(&c);
    r.dist = 0;
    if (!appendRec(list, r)) return fail(kErrMem, op, "result list");
  }
  return 0;
}

// Curve (3D) against a surface through the modelling kernel, polished by Newton.
int curveSurf(const JsGeomEnt* ce, const JsGeomEnt* se, bool curveFirst, const JsTol2* tol, JsListObj* list,
              const char* op) {
  CrvEnt e;
  if (!curveEnt(ce, e, op)) return 1;
  if (e.onSrf || e.c.dim != 3) return fail(kErrKind, op, "a 3D curve is needed against a surface");
  Srf s;
  if (!useSrf(se->srf, s, op)) return 1;
  double tl = tolFor(tol, 3);
  Handle(Geom_BSplineCurve) hc = geomocc::toOcc(ce->crv);
  Handle(Geom_BSplineSurface) hs = geomocc::toOcc(se->srf);
  if (hc.IsNull() || hs.IsNull()) return fail(kErrOcct, op, "conversion");
  std::vector<std::array<double, 3>> roots;
  try {
    GeomAPI_IntCS cs(hc, hs);
    if (!cs.IsDone()) return fail(kErrOcct, op, "curve-surface intersection");
    for (int i = 1; i <= cs.NbPoints(); ++i) {
      double u, v, w;
      cs.Parameters(i, u, v, w);
      // The kernel reports u and v before the curve parameter; the roots are stored with the curve
      // parameter first, as the Newton step below orders its unknowns.
      roots.push_back({w, u, v});
    }
  } catch (...) {
    return fail(kErrOcct, op, "curve-surface intersection");
  }
  int cs = curveFirst ? 0 : 1;
  for (auto& r0 : roots) {
    double t = clampd(r0[0], e.c.t0, e.c.t1), u = r0[1], v = r0[2];
    // Newton on C(t) - S(u, v) = 0.
    for (int it = 0; it < 30; ++it) {
      V3 C[2], S[3];
      e.eval(t, 1, C);
      evalSrf(s, u, v, 1, S);
      V3 F = C[0] - S[0];
      Eigen::Matrix3d J;
      // The columns are the curve's derivative and the negated partial derivatives of the surface,
      // matching the unknowns t, u and v. Where the curve is tangent to the surface the matrix is
      // singular and the pivoting solver still returns some step, so the gap test after the loop
      // decides whether the root counts.
      J << C[1].x, -S[1].x, -S[2].x, C[1].y, -S[1].y, -S[2].y, C[1].z, -S[1].z, -S[2].z;
      Eigen::Vector3d x = J.fullPivLu().solve(Eigen::Vector3d(-F.x, -F.y, -F.z));
      if (!x.allFinite()) break;
      t = clampd(t + x(0), e.c.t0, e.c.t1);
      u = clampd(u + x(1), s.u.k0, s.u.k1);
      v = clampd(v + x(2), s.v.k0, s.v.k1);
      if (x.cwiseAbs().maxCoeff() < 1e-15 * (1 + std::fabs(t) + std::fabs(u) + std::fabs(v))) break;
    }
    V3 p = e.point(t);
    double d = dist(p, pointSrf(s, u, v));
    // A root that clamping moved off the true intersection, for example one just outside the
    // patch, fails here and is left out without an error.
    if (d > tl) continue;
    JsGenIsect r;
    initRec(r, curveFirst ? ce : se, curveFirst ? se : ce);
    r.kind = 0;
    r.side[cs].type = JK_IGEOM_POINT;
    r.side[cs].par[0] = t;
    r.side[1 - cs].type = JK_IGEOM_UV;
    r.side[1 - cs].par[0] = u;
    r.side[1 - cs].par[1] = v;
    r.res.type = JK_IGEOM_POINT;
    r.res.pnt = jp(p);
    r.dist = d;
    if (!appendRec(list, r)) return fail(kErrMem, op, "result list");
  }
  return 0;
}

// Surface against surface: each curve of the modelling kernel's answer, with
// its uv curves on both surfaces.
int surfSurf(const JsGeomEnt* ea, const JsGeomEnt* eb, const JsTol2* tol, JsListObj* list, const char* op) {
  if (!checkSrf(ea->srf, op) || !checkSrf(eb->srf, op)) return 1;
  double tl = tolFor(tol, 3);
  Handle(Geom_BSplineSurface) h1 = geomocc::toOcc(ea->srf), h2 = geomocc::toOcc(eb->srf);
  if (h1.IsNull() || h2.IsNull()) return fail(kErrOcct, op, "conversion");
  std::vector<Handle(Geom_Curve)> lines;
  try {
    GeomAPI_IntSS ss(h1, h2, tl);
    if (!ss.IsDone()) return fail(kErrOcct, op, "surface-surface intersection");
    for (int i = 1; i <= ss.NbLines(); ++i) lines.push_back(ss.Line(i));
  } catch (...) {
    return fail(kErrOcct, op, "surface-surface intersection");
  }
  for (auto& L : lines) {
    JsGenIsect r;
    initRec(r, ea, eb);
    r.kind = 0;
    if (geomocc::fromOccCurve(L, L->FirstParameter(), L->LastParameter(), 3, &r.res.crv) != 0) continue;
    r.res.type = JK_IGEOM_CURVE;
    JsNurbCurv* uv1 = nullptr;
    JsNurbCurv* uv2 = nullptr;
    Srf s1;
    view(ea->srf, s1);
    // Mostly a thousandth of the spatial tolerance, with a small share of the first surface's
    // domain so that it does not vanish: for a domain of 1 by 1 and tl 0.001 it is 2e-9 + 1e-6.
    // Both uv curves use this value.
    double uvTol = 1e-9 * (s1.u.k1 - s1.u.k0 + s1.v.k1 - s1.v.k0) + tl * 1e-3;
    if (CrvSpaceToUV(&r.res.crv, ea->srf, uvTol, 1e-9, 3, &uv1) == 0 &&
        CrvSpaceToUV(&r.res.crv, eb->srf, uvTol, 1e-9, 3, &uv2) == 0) {
      r.side[0].type = JK_IGEOM_UVCURVE;
      // The record takes over the contents of both uv curves, so only the outer structures are
      // freed below.
      r.side[0].crv = *uv1;
      r.side[1].type = JK_IGEOM_UVCURVE;
      r.side[1].crv = *uv2;
      JkMemFree(&uv1);
      JkMemFree(&uv2);
    } else {
      if (uv1) freeCrv(uv1);
      if (uv2) freeCrv(uv2);
      JkGenIsectPurge(&r);
      return 1;
    }
    if (!appendRec(list, r)) return fail(kErrMem, op, "result list");
  }
  return 0;
}

// Dispatches on the two kinds. The solvers for mixed kinds take their entities in a fixed order,
// and the flag tells them how to order the record's sides. A pair with no solver, such as two
// points or a point and a surface, is an error and not an empty result.
int isectPair(const JsGeomEnt* a, const JsGeomEnt* b, const JsTol2* tol, JsListObj* list, const char* op) {
  if (!a || !b) return fail(kErrNull, op, "null entity");
  bool ca = isCurveKind(a->kind) || a->kind == JK_ENT_UVCURVE, cb = isCurveKind(b->kind) || b->kind == JK_ENT_UVCURVE;
  if (ca && cb) return curveCurveEnts(a, b, tol, list, op);
  if (a->kind == JK_ENT_POINT && cb) return pointCurve(a, b, true, tol, list, op);
  if (ca && b->kind == JK_ENT_POINT) return pointCurve(b, a, false, tol, list, op);
  if (ca && b->kind == JK_ENT_SURF) return curveSurf(a, b, true, tol, list, op);
  if (a->kind == JK_ENT_SURF && cb) return curveSurf(b, a, false, tol, list, op);
  if (a->kind == JK_ENT_SURF && b->kind == JK_ENT_SURF) return surfSurf(a, b, tol, list, op);
  return fail(kErrKind, op, "entity kinds that do not meet");
}

// Tests each entity of the first set against each of the second. The element size is checked first
// because a list set up for another record type would be overwritten with records of the wrong
// size. The first failing pair ends the run, and records added before it stay in the list. A count
// of 0 succeeds with nothing added.
int isectAll(int nA, const JsGeomEnt* entsA, int nB, const JsGeomEnt* entsB, const JsTol2* tol, JsListObj* list,
             const char* op) {
  if (!entsA || !entsB || !list) return fail(kErrNull, op, "null entities or list");
  if (nA < 0 || nB < 0) return fail(kErrRange, op, "negative count");
  if (list->elemSize != (int)sizeof(JsGenIsect)) return fail(kErrKind, op, "list of another element size");
  for (int i = 0; i < nA; ++i)
    for (int j = 0; j < nB; ++j) {
      int st = isectPair(&entsA[i], &entsB[j], tol, list, op);
      if (st != 0) return st;
    }
  return 0;
}

}  // namespace

int JkIsectGeomEnts(int nA, const JsGeomEnt* entsA, int nB, const JsGeomEnt* entsB, int opt, const JsTol2* tol,
                    JsListObj* list) {
  (void)opt;
  try {
    return isectAll(nA, entsA, nB, entsB, tol, list, kIsectOp);
  } catch (...) {
    return fail(kErrInternal, kIsectOp, "exception");
  }
}

int JkGeomIsect(int nA, const JsGeomEnt* entsA, int nB, const JsGeomEnt* entsB, int opt, const JsTol2* tol,
                JsListObj* list) {
  (void)opt;
  try {
    return isectAll(nA, entsA, nB, entsB, tol, list, "JkGeomIsect");
  } catch (...) {
    return fail(kErrInternal, "JkGeomIsect", "exception");
  }
}

// Solves a straight line against a plane, cylinder or sphere by formula. done tells whether the
// answer is complete: a return of 0 with done 0 means that the curve is not straight or the
// surface is of another form, and a general method is needed; done 1 with nothing added means that
// there is no intersection point. A caller must not read an empty list as a miss without looking
// at done.
int IsectCSAnalyt(const JsGeomEnt* line, const JsGeomEnt* srf, int opt, const JsTol2* tol, JsListObj* list,
                  int* done) {
  static const char* op = "IsectCSAnalyt";
  (void)opt;
  try {
    if (!done) return fail(kErrNull, op, "null output");
    *done = 0;
    if (!line || !srf || !list) return fail(kErrNull, op, "null argument");
    if (list->elemSize != (int)sizeof(JsGenIsect)) return fail(kErrKind, op, "list of another element size");
    if (!isCurveKind(line->kind) || srf->kind != JK_ENT_SURF) return fail(kErrKind, op, "a line and a surface are needed");
    CrvEnt e;
    if (!curveEnt(line, e, op)) return 1;
    Srf s;
    if (!useSrf(srf->srf, s, op)) return 1;
    if (e.c.dim != 3) return fail(kErrKind, op, "a 3D line is needed");
    // The curve must be straight: its control points on the chord.
    V3 P0 = e.point(e.c.t0), P1 = e.point(e.c.t1);
    V3 D = P1 - P0;
    double L = norm(D);
    if (!(L > 0)) return fail(kErrDegenerate, op, "line of zero length");
    for (int i = 0; i < e.c.ncp; ++i) {
      const double* q = e.c.P + (size_t)i * e.c.stride;
      // Rational control points are stored multiplied by their weight, so they are divided by it
      // before their distance from the chord is measured.
      double w = e.c.rat ? q[3] : 1.0;
      V3 c{q[0] / w, q[1] / w, q[2] / w};
      if (norm(cross(c - P0, D)) / L > 1e-12 * (1 + L)) return 0;  // not a line: not ours
    }
    // From here D has unit length, so each value put into ws is a true distance from P0 along the
    // line.
    D = (1.0 / L) * D;
    geomrec::SrfForm f;
    if (!geomrec::recogSrf(s, JgTolPoint * 1e-3, f)) return 0;
    std::vector<double> ws;  // distances along D from P0
    V3 O = f.origin, A = f.axis;
    if (f.kind == geomrec::kPlane) {
      double den = dot(f.axis, D);
      if (std::fabs(den) < 1e-14) {
        *done = 1;
        return 0;  // parallel: no point (a line in the plane is not a point answer)
      }
      ws.push_back(dot(O - P0, f.axis) / den);
    } else if (f.kind == geomrec::kCylinder || f.kind == geomrec::kSphere) {
      V3 r = P0 - O;
      V3 dd = D, rr = r;
      // For a cylinder the parts along the axis are removed, which leaves a line against a circle
      // in the plane across the axis. A line parallel to the axis then has no direction left; a
      // drops to zero and the call ends with no points.
      if (f.kind == geomrec::kCylinder) {
        dd = D - dot(D, A) * A;
        rr = r - dot(r, A) * A;
      }
      double a = dot(dd, dd), b = 2 * dot(dd, rr), c = dot(rr, rr) - f.r1 * f.r1;
      if (a < 1e-300) {
        *done = 1;
        return 0;
      }
      double disc = b * b - 4 * a * c;
      double tl = tolFor(tol, 3);
      if (disc < 0) {
        // A graze within tolerance counts as a touching point.
        double w = -b / (2 * a);
        // The nearest point of the line to the centre or axis. It counts when its distance differs
        // from the radius by no more than the tolerance, so a line that passes a hair outside
        // still gives one point.
        V3 q = rr + w * dd;
        if (std::fabs(norm(q) - f.r1) <= tl) ws.push_back(w);
      } else {
        double sq = std::sqrt(disc);
        // Adding the root with the sign of b avoids subtracting two nearly equal numbers; the
        // second solution follows from the product c/a. For a line starting 5 from the centre of
        // radius 3 and running through it, a is 1, b -10 and c 16, so q is 8 and the solutions are
        // 8 and 2. When q is 0, b is 0 too and the double root is used directly.
        double q = -0.5 * (b + (b >= 0 ? sq : -sq));
        double w1 = q / a, w2 = std::fabs(q) > 0 ? c / q : -b / (2 * a);
        ws.push_back(std::min(w1, w2));
        if (std::fabs(w1 - w2) > 1e-12 * (1 + L)) ws.push_back(std::max(w1, w2));
      }
    } else {
      return 0;
    }
    double tl = tolFor(tol, 3);
    double box[4];
    geomprj::knotBox(s, box);
    for (double w : ws) {
      // The formulas treat the line and the surface as unbounded. The two projections below bring
      // back the real limits, the patch of the surface and the ends of the line, and also give the
      // parameters for the record. The curve parameter cannot be taken from w, since a straight
      // curve need not run at even speed.
      V3 p = P0 + w * D;
      // Foot on the surface's own parameters.
      double u, v, d;
      V3 ft;
      if (geomprj::nearestOnSrf(s, srf->srf, p, box, u, v, ft, d, nullptr) == 1) continue;
      if (d > tl) continue;  // outside the surface's patch
      double t;
      V3 fc;
      double dc;
      if (!geomprj::nearestOnCrv(e, p, e.c.t0, e.c.t1, t, fc, dc) || dc > tl) continue;
      JsGenIsect r;
      initRec(r, line, srf);
      r.kind = 0;
      r.side[0].type = JK_IGEOM_POINT;
      r.side[0].par[0] = t;
      r.side[1].type = JK_IGEOM_UV;
      r.side[1].par[0] = u;
      r.side[1].par[1] = v;
      r.res.type = JK_IGEOM_POINT;
      r.res.pnt = jp(p);
      r.dist = d;
      if (!appendRec(list, r)) return fail(kErrMem, op, "result list");
    }
    *done = 1;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// Finds the places a curve passes twice, in space when a surface is given and otherwise in the
// curve's own coordinates. The curve is cut into pieces that curveCurve tests in pairs. The
// outputs are set to none first and written again only when the records are complete; no crossing
// is a success with found 0.
int JkCrvSelfIsect(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol, int* found, int* n, JsGenIsect** recs,
                   int opt) {
  static const char* op = "JkCrvSelfIsect";
  (void)opt;
  try {
    if (!found || !n || !recs) return fail(kErrNull, op, "null output");
    *found = 0;
    *n = 0;
    *recs = nullptr;
    if (!(tol > 0)) return fail(kErrTol, op, "tolerance");
    CrvEnt e;
    if (!curveEnt(crv, e, op)) return 1;
    if (srf) {
      if (!useSrf(srf, e.s, op)) return 1;
      e.onSrf = true;
    }
    // Pieces at the knots: each piece against every later one; neighbours
    // share an end point that does not count.
    std::vector<double> br = geomfit::breaksOf(e.c, e.c.t0, e.c.t1);
    if (br.size() < 3) {
      // One span: split it so that a loop within it is found.
      br = {e.c.t0, 0.5 * (e.c.t0 + e.c.t1), e.c.t1};
    }
    std::vector<CcHit> all;
    bool closed = dist(e.point(e.c.t0), e.point(e.c.t1)) <= tol;
    for (size_t i = 0; i + 1 < br.size(); ++i)
      for (size_t j = i + 1; j + 1 < br.size(); ++j) {
        // Both copies describe the same curve, narrowed to one piece each by their parameter
        // limits, so the parameters returned are those of the whole curve and need no conversion.
        CrvEnt A = e, B = e;
        A.c.t0 = br[i];
        A.c.t1 = br[i + 1];
        B.c.t0 = br[j];
        B.c.t1 = br[j + 1];
        std::vector<CcHit> hits;
        std::vector<CcOverlap> laps;
        // Coincidence is switched off, so a stretch the curve runs over twice comes back as its
        // two end points and laps stays empty.
        curveCurve(A, B, tol, false, hits, laps);
        for (auto& h : hits) {
          bool shared = (j == i + 1 && std::fabs(h.s - br[i + 1]) < 1e-9 * (e.c.t1 - e.c.t0) &&
                         std::fabs(h.t - br[j]) < 1e-9 * (e.c.t1 - e.c.t0));
          // On a closed curve the first and last pieces meet at the seam, which is no more a
          // crossing than the shared end of two neighbours.
          bool seam = closed && i == 0 && j + 2 == br.size() && std::fabs(h.s - e.c.t0) < 1e-9 * (e.c.t1 - e.c.t0) &&
                      std::fabs(h.t - e.c.t1) < 1e-9 * (e.c.t1 - e.c.t0);
          if (!shared && !seam && std::fabs(h.s - h.t) > 1e-9 * (e.c.t1 - e.c.t0)) all.push_back(h);
        }
      }
    if (all.empty()) return 0;
    JsGenIsect* out = nullptr;
    if (JkMemAlloc(sizeof(JsGenIsect) * all.size(), &out) != 0) return fail(kErrMem, op, "records");
    JsGeomEnt ent;
    std::memset(&ent, 0, sizeof ent);
    ent.kind = srf ? JK_ENT_UVCURVE : JK_ENT_CURVE;
    // The records refer to the caller's own curve and surface and do not own them. The const is
    // removed only because the entity structure holds plain pointers.
    ent.crv = const_cast<JsNurbCurv*>(crv);
    ent.srf = const_cast<JsNurbSurf*>(srf);
    ent.id = ent.id2 = -1;
    for (size_t k = 0; k < all.size(); ++k) {
      initRec(out[k], &ent, &ent);
      out[k].side[0].type = JK_IGEOM_POINT;
      out[k].side[0].par[0] = all[k].s;
      out[k].side[1].type = JK_IGEOM_POINT;
      out[k].side[1].par[0] = all[k].t;
      out[k].res.type = JK_IGEOM_POINT;
      out[k].res.pnt = jp(all[k].p);
      out[k].dist = all[k].d;
    }
    *recs = out;
    *n = (int)all.size();
    *found = 1;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// Parameters and points where a curve, or a uv curve carried onto a surface, meets a plane. The
// signed distance to the plane is sampled, and each sign change or near touch is then narrowed
// down. Points are returned in increasing parameter; pts and ts are new arrays for the caller to
// free, and ts may be null. No meeting is a success with n 0.
int JkSrfCrvXRefPln(const JsNurbCurv* uv, const JsNurbSurf* srf, const JsPoint* org, const JsPoint* nrm, double tol,
                    int* n, JsPoint** pts, double** ts) {
  static const char* op = "JkSrfCrvXRefPln";
  try {
    if (!n || !pts) return fail(kErrNull, op, "null output");
    *n = 0;
    *pts = nullptr;
    if (ts) *ts = nullptr;
    if (!org || !nrm || !finite(org) || !finite(nrm)) return fail(kErrNonFinite, op, "plane");
    V3 N = v3(*nrm);
    // Normalising makes f a true distance, which the comparisons with tol below depend on.
    if (!unit(N)) return fail(kErrDegenerate, op, "zero plane normal");
    CrvEnt e;
    if (!curveEnt(uv, e, op)) return 1;
    if (srf) {
      if (!useSrf(srf, e.s, op)) return 1;
      e.onSrf = true;
    }
    if (!(tol > 0)) tol = JgTolPoint;
    V3 X = v3(*org);
    auto f = [&](double t) { return dot(e.point(t) - X, N); };
    std::vector<double> roots;
    std::vector<double> br = geomfit::breaksOf(e.c, e.c.t0, e.c.t1);
    // A cubic gets 4 x 4 + 8 = 24 steps a span. Two crossings between neighbouring samples leave
    // no sign change, so a coarser grid would lose more of them. Later spans begin at k = 1,
    // because their first sample is the last one of the span before.
    int per = 4 * (e.c.deg + 1) + 8;
    std::vector<double> smp;
    for (size_t i = 0; i + 1 < br.size(); ++i)
      for (int k = (i == 0 ? 0 : 1); k <= per; ++k) smp.push_back(br[i] + (br[i + 1] - br[i]) * k / per);
    std::vector<double> fv(smp.size());
    for (size_t i = 0; i < smp.size(); ++i) fv[i] = f(smp[i]);
    for (size_t i = 0; i < smp.size(); ++i) {
      // A sample practically on the plane is a root in itself. The bracket test below skips a pair
      // whose right end is such a sample, as that root is taken in the next round. A curve lying
      // in the plane makes each sample a root: 49 points for two cubic spans.
      if (std::fabs(fv[i]) <= tol * 1e-6) {
        roots.push_back(smp[i]);
        continue;
      }
      if (i + 1 < smp.size() && ((fv[i] < 0) != (fv[i + 1] < 0)) && std::fabs(fv[i + 1]) > tol * 1e-6) {
        // Bracketed: bisection to the end (robust, 60 halvings).
        double a = smp[i], b = smp[i + 1], fa = fv[i];
        for (int k = 0; k < 80; ++k) {
          double m = 0.5 * (a + b), fm = f(m);
          if ((fm < 0) == (fa < 0)) {
            a = m;
            fa = fm;
          } else {
            b = m;
          }
        }
        roots.push_back(0.5 * (a + b));
      } else if (i > 0 && i + 1 < smp.size() && std::fabs(fv[i]) < std::fabs(fv[i - 1]) &&
                 std::fabs(fv[i]) < std::fabs(fv[i + 1]) && (fv[i] < 0) == (fv[i - 1] < 0) &&
                 (fv[i] < 0) == (fv[i + 1] < 0)) {
        // A touching point: golden-section search on |f|.
        double a = smp[i - 1], b = smp[i + 1];
        for (int k = 0; k < 100; ++k) {
          double m1 = a + (b - a) * 0.381966, m2 = a + (b - a) * 0.618034;
          if (std::fabs(f(m1)) < std::fabs(f(m2))) b = m2; else a = m1;
        }
        double m = 0.5 * (a + b);
        // The search finds the lowest place whether or not the curve reaches the plane, so the
        // distance is tested here. A touch may miss by the full tol.
        if (std::fabs(f(m)) <= tol) roots.push_back(m);
      }
    }
    std::sort(roots.begin(), roots.end());
    std::vector<double> uniq;
    for (double r : roots)
      if (uniq.empty() || std::fabs(r - uniq.back()) > 1e-9 * (e.c.t1 - e.c.t0)) uniq.push_back(r);
    if (uniq.empty()) return 0;
    JsPoint* P = nullptr;
    if (JkMemAlloc(sizeof(JsPoint) * uniq.size(), &P) != 0) return fail(kErrMem, op, "points");
    double* T = nullptr;
    if (ts && JkMemAlloc(sizeof(double) * uniq.size(), &T) != 0) {
      JkMemFree(&P);
      return fail(kErrMem, op, "parameters");
    }
    for (size_t i = 0; i < uniq.size(); ++i) {
      P[i] = jp(e.point(uniq[i]));
      if (T) T[i] = uniq[i];
    }
    *pts = P;
    if (ts) *ts = T;
    *n = (int)uniq.size();
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// ---- surface-surface between two points -----------------------------------------------
namespace {

// Largest gap of a curve from both surfaces (samples, Newton from a's uv).
double gapOnBoth(const Srf& S1, const Srf& S2, const JsSSiPnt& a, const JsNurbCurv* c3) {
  CrvEnt e;
  if (!view(c3, e.c)) return 1e300;
  double gap = 0;
  double box1[4], box2[4];
  geomprj::knotBox(S1, box1);
  geomprj::knotBox(S2, box2);
  double u1 = a.uv[0].u, v1 = a.uv[0].v, u2 = a.uv[1].u, v2 = a.uv[1].v;
  int ns = 64;
  for (int k = 0; k <= ns; ++k) {
    V3 P = e.point(e.c.t0 + (e.c.t1 - e.c.t0) * k / ns);
    // u1, v1 and u2, v2 are carried from sample to sample: each foot is the start for the next,
    // which works because neighbouring samples lie close together.
    geomprj::newtonSrf(S1, P, box1, u1, v1, 40, 0.0);
    geomprj::newtonSrf(S2, P, box2, u2, v2, 40, 0.0);
    double g1 = dist(pointSrf(S1, u1, v1), P), g2 = dist(pointSrf(S2, u2, v2), P);
    // So large a gap more often means that Newton lost its way than that the curve left the
    // surface. A global search settles it and also gives the following samples a good start again.
    if (g1 > 1e-3 * (1 + norm(P))) {
      V3 f;
      double d;
      geomprj::nearestOnSrf(S1, nullptr, P, box1, u1, v1, f, d, nullptr);
      g1 = d;
    }
    if (g2 > 1e-3 * (1 + norm(P))) {
      V3 f;
      double d;
      geomprj::nearestOnSrf(S2, nullptr, P, box2, u2, v2, f, d, nullptr);
      g2 = d;
    }
    gap = std::max(gap, std::max(g1, g2));
  }
  return gap;
}

// Length of a curve entity between two parameters (chords of samples).
double chordLen(const CrvEnt& e, double a, double b, int n = 64) {
  double L = 0;
  V3 p = e.point(a);
  for (int k = 1; k <= n; ++k) {
    V3 q = e.point(a + (b - a) * k / n);
    L += dist(p, q);
    p = q;
  }
  return L;
}

// The 3D curve through the trace: from the modelling kernel's curve when one
// holds both points and stays on both surfaces, else from our own marching.
bool traceCurve(const Srf& s1, const Srf& s2, const JsNurbSurf* r1, const JsNurbSurf* r2, const JsSSiPnt& a,
                const JsSSiPnt& b, const JsPoint* dirs, double tol, JsNurbCurv* out, bool& closed, const char* op) {
  V3 A = v3(a.pnt), B = v3(b.pnt);
  closed = dist(A, B) <= tol;
  // 1. The modelling kernel's intersection curves.
  try {
    Handle(Geom_BSplineSurface) h1 = geomocc::toOcc(r1), h2 = geomocc::toOcc(r2);
    if (!h1.IsNull() && !h2.IsNull()) {
      GeomAPI_IntSS ss(h1, h2, tol * 0.1);
      if (ss.IsDone()) {
        for (int i = 1; i <= ss.NbLines(); ++i) {
          JsNurbCurv c;
          Handle(Geom_Curve) L = ss.Line(i);
          if (geomocc::fromOccCurve(L, L->FirstParameter(), L->LastParameter(), 3, &c) != 0) continue;
          CrvEnt e;
          view(&c, e.c);
          double ta, tb, da, db;
          V3 fa, fb;
          // The curve is usable only if both given points lie on it; the parameters found here are
          // where it is cut or where the loop is entered.
          bool okA = geomprj::nearestOnCrv(e, A, e.c.t0, e.c.t1, ta, fa, da) && da <= tol;
          bool okB = geomprj::nearestOnCrv(e, B, e.c.t0, e.c.t1, tb, fb, db) && db <= tol;
          if (!okA || !okB) {
            purgeCrv(&c);
            continue;
          }
          bool cClosed = dist(e.point(e.c.t0), e.point(e.c.t1)) <= tol;
          // When a and b coincide a full loop is wanted, and an open curve that merely passes
          // through the point will not do.
          if (closed && !cClosed) {
            purgeCrv(&c);
            continue;
          }
          double lo = std::min(ta, tb), hi = std::max(ta, tb);
          if (cClosed) {
            // Refit from a along the loop: the whole loop when a and b meet,
            // else the arc to b that the direction (or else the shorter way)
            // picks.
            V3 d1[2];
            e.eval(ta, 1, d1);
            double per = e.c.t1 - e.c.t0;
            bool fwd;
            if (dirs || closed) {
              fwd = !(dirs && dot(d1[1], v3(dirs[0])) < 0);
            } else {
              double inner = chordLen(e, lo, hi);
              double outer = chordLen(e, hi, e.c.t1) + chordLen(e, e.c.t0, lo);
              // inner is the arc between the two parameters and outer the one across the seam.
              // Forward is right when the shorter arc is inner and b comes after a, or when it is
              // outer and b comes before a. With a period of 10, a at 8, b at 1 and the outer arc
              // shorter, the way is forward and len is 1 - 8 + 10 = 3.
              fwd = (inner <= outer) == (tb >= ta);
            }
            double len = per;
            if (!closed) len = fwd ? (tb >= ta ? tb - ta : tb - ta + per) : (ta >= tb ? ta - tb : ta - tb + per);
            auto f = [&](double s, V3& q) {
              double t = fwd ? ta + s : ta - s;
              while (t > e.c.t1) t -= per;
              while (t < e.c.t0) t += per;
              q = e.point(t);
              return true;
            };
            // The fit gets a tenth of the tolerance so that its error, added to that of the
            // kernel's curve, still passes the check against tol in gapOnBoth.
            int st = geomfit::fitAdaptive(f, 0.0, len, 3, 3, {}, tol * 0.1, out, op);
            purgeCrv(&c);
            if (st == 0 && gapOnBoth(s1, s2, a, out) <= tol) return true;
            if (st == 0) purgeCrv(out);
            continue;
          }
          if (!(hi - lo > 0)) {
            purgeCrv(&c);
            continue;
          }
          // The piece between the two points, as it stands, oriented a to b.
          Handle(Geom_BSplineCurve) bs = geomocc::toOcc(&c);
          purgeCrv(&c);
          if (bs.IsNull()) continue;
          try {
            bs->Segment(lo, hi);
          } catch (...) {
            continue;
          }
          if (geomocc::fromOcc(bs, 3, out) != 0) continue;
          // The piece was cut from the lower to the higher parameter; it is turned round when a
          // has the higher one, as callers expect the curve to start at a.
          if (ta > tb) reverseCrv(out);
          if (gapOnBoth(s1, s2, a, out) <= tol) return true;
          purgeCrv(out);
        }
      }
    }
  } catch (...) {
    // Fall through to our own tracer.
  }
  // 2. Our own marching.
  std::vector<V3> pts;
  std::vector<std::array<double, 4>> uvs;
  if (!march(s1, s2, a, b, dirs, tol, pts, uvs) || pts.size() < 2) return false;
  // Chord-length parameter; each target point is corrected onto both surfaces.
  std::vector<double> s{0.0};
  // Cumulated chord length makes the parameter roughly the arc length, so the fit gets samples
  // spread evenly along the curve.
  for (size_t i = 1; i < pts.size(); ++i) s.push_back(s.back() + dist(pts[i - 1], pts[i]));
  if (!(s.back() > 0)) return false;
  auto f = [&](double x, V3& q) {
    // Finds the trace segment that holds x. At the far end upper_bound runs off the array, and the
    // limit to the last segment brings it back.
    size_t k = std::upper_bound(s.begin(), s.end(), x) - s.begin();
    if (k == 0) k = 1;
    if (k >= s.size()) k = s.size() - 1;
    double w = (x - s[k - 1]) / (s[k] - s[k - 1]);
    V3 g = (1 - w) * pts[k - 1] + w * pts[k];
    double uv[4];
    for (int j = 0; j < 4; ++j) uv[j] = (1 - w) * uvs[k - 1][j] + w * uvs[k][j];
    V3 t = pts[k] - pts[k - 1];
    if (!unit(t)) {
      q = g;
      return true;
    }
    V3 p;
    // The interpolated point lies on a chord and so slightly off the surfaces. It is brought back
    // in the plane across the segment, so that x keeps its meaning as the place along the trace.
    if (!correct(s1, s2, g, t, uv, p)) return false;
    q = p;
    return true;
  };
  if (geomfit::fitAdaptive(f, 0.0, s.back(), 3, 3, {}, tol * 0.1, out, op) != 0) return false;
  if (gapOnBoth(s1, s2, a, out) <= tol) return true;
  // Releases the rejected fit, so that on false out holds nothing the caller would have to free.
  purgeCrv(out);
  return false;
}

}  // namespace

// Intersection curve of two surfaces from point a to point b, with its uv curves on both. Returns
// 0 for an open curve and 5 for a closed one, which is also a success, so callers must not treat
// each nonzero result as a failure. The record is cleared at the start and filled only when all
// three curves exist; after an error from a later check it is therefore empty and needs no purge.
int JkSSi2PtValSlvr(const JsNurbSurf* s1, const JsNurbSurf* s2, const JsSSiPnt* a, const JsSSiPnt* b,
                    const JsPoint* dirs, int n, int o1, int o2, int o3, double step, double tol, double d[4], int o4,
                    JsGenIsect* rec) {
  static const char* op = "JkSSi2PtValSlvr";
  (void)n;
  (void)o1;
  (void)o2;
  (void)o3;
  (void)step;
  (void)d;
  (void)o4;
  try {
    if (!rec) return fail(kErrNull, op, "null record");
    std::memset(rec, 0, sizeof *rec);
    if (!a || !b) return fail(kErrNull, op, "null point");
    if (!finite(&a->pnt) || !finite(&b->pnt) || !finite(&a->uv[0]) || !finite(&a->uv[1]) || !finite(&b->uv[0]) ||
        !finite(&b->uv[1]))
      return fail(kErrNonFinite, op, "point");
    if (!(tol > 0) || !std::isfinite(tol)) return fail(kErrTol, op, "tolerance");
    Srf S1, S2;
    if (!checkSrf(s1, op) || !checkSrf(s2, op)) return 1;
    if (!view(s1, S1) || !view(s2, S2)) return fail(kErrBadSurf, op, "surface outside the kernel's limits");
    // Both points must lie on both surfaces.
    for (const JsSSiPnt* p : {a, b}) {
      V3 P = v3(p->pnt);
      // uv[0] belongs to the first surface and uv[1] to the second. The march starts from these
      // parameters, so a pair that does not match its point is refused here instead of leading the
      // trace astray.
      if (dist(pointSrf(S1, p->uv[0].u, p->uv[0].v), P) > tol || dist(pointSrf(S2, p->uv[1].u, p->uv[1].v), P) > tol)
        return fail(kErrNoPath, op, "a given point is not on both surfaces");
    }
    JsNurbCurv c3;
    std::memset(&c3, 0, sizeof c3);
    bool closed = false;
    if (!traceCurve(S1, S2, s1, s2, *a, *b, dirs, tol, &c3, closed, op))
      return fail(kErrNoPath, op, "no intersection curve from the first point to the second");
    // Ends on the given points; every point on both surfaces.
    CrvEnt e;
    view(&c3, e.c);
    double gap = gapOnBoth(S1, S2, *a, &c3);
    // The end check needs its own test because gapOnBoth only sees distance from the surfaces: a
    // curve can lie on both and still stop short of b.
    if (gap > tol || dist(e.point(e.c.t0), v3(a->pnt)) > tol || dist(e.point(e.c.t1), v3(b->pnt)) > tol) {
      purgeCrv(&c3);
      return fail(kErrNoPath, op, "the traced curve leaves the surfaces");
    }
    // The uv curves on both surfaces, to a thousandth of the tolerance in
    // space. The scale comes from the surface's speed, not from the distance
    // between its domain corners, which is zero on a closed surface.
    auto uvTol = [tol](const Srf& S) { return std::max(geomprj::uvTolAt(S, 2e-3 * tol), 1e-12); };
    JsNurbCurv* uv1 = nullptr;
    JsNurbCurv* uv2 = nullptr;
    if (CrvSpaceToUV(&c3, s1, uvTol(S1), 1e-9, 3, &uv1) != 0 || CrvSpaceToUV(&c3, s2, uvTol(S2), 1e-9, 3, &uv2) != 0) {
      if (uv1) freeCrv(uv1);
      purgeCrv(&c3);
      return 1;
    }
    rec->kind = 0;
    rec->ent[0].kind = JK_ENT_SURF;
    rec->ent[0].srf = const_cast<JsNurbSurf*>(s1);
    rec->ent[0].id = rec->ent[0].id2 = -1;
    rec->ent[1].kind = JK_ENT_SURF;
    rec->ent[1].srf = const_cast<JsNurbSurf*>(s2);
    rec->ent[1].id = rec->ent[1].id2 = -1;
    rec->side[0].type = JK_IGEOM_UVCURVE;
    // From here the record owns the contents of the three curves. The outer structures of the uv
    // curves are freed below, and c3 is a local whose contents pass over as they are.
    rec->side[0].crv = *uv1;
    rec->side[1].type = JK_IGEOM_UVCURVE;
    rec->side[1].crv = *uv2;
    JkMemFree(&uv1);
    JkMemFree(&uv2);
    rec->res.type = JK_IGEOM_CURVE;
    rec->res.crv = c3;
    rec->dist = gap;
    return closed ? 5 : 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// Tells whether each surface lies on the other within tol, judged at a grid of 8 by 8 points over
// its domain. The two answers are independent: a small patch cut from a large plane gives aOnB 1
// and bOnA 0, and only 1 for both means that they cover the same area, as far as the samples show.
int JkSfSfDupChk(const JsNurbSurf* a, const JsNurbSurf* b, double tol, int flagA, int flagB, int* aOnB, int* bOnA) {
  static const char* op = "JkSfSfDupChk";
  (void)flagA;
  (void)flagB;
  try {
    if (!aOnB || !bOnA) return fail(kErrNull, op, "null output");
    *aOnB = *bOnA = 0;
    if (!(tol > 0)) return fail(kErrTol, op, "tolerance");
    Srf A, B;
    if (!checkSrf(a, op) || !checkSrf(b, op)) return 1;
    if (!view(a, A) || !view(b, B)) return fail(kErrBadSurf, op, "surface outside the kernel's limits");
    auto onOther = [tol](const Srf& P, const JsNurbSurf* qr, const Srf& Q) {
      double box[4];
      geomprj::knotBox(Q, box);
      int n = 7;
      double u = 0, v = 0;
      bool seeded = false;
      for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
          V3 p = pointSrf(P, P.u.k0 + (P.u.k1 - P.u.k0) * i / n, P.v.k0 + (P.v.k1 - P.v.k0) * j / n);
          double d;
          V3 f;
          double uu = u, vv = v;
          if (seeded) geomprj::newtonSrf(Q, p, box, uu, vv, 40, 0.0);
          // The foot of the previous sample is a good start within a row but a poor one at the
          // beginning of the next, where the sample jumps back across the surface. A Newton result
          // that misses tol is therefore checked by a global search before the surfaces are called
          // different.
          if (!seeded || dist(pointSrf(Q, uu, vv), p) > tol) {
            if (geomprj::nearestOnSrf(Q, qr, p, box, uu, vv, f, d, nullptr) == 1) return false;
          }
          if (dist(pointSrf(Q, uu, vv), p) > tol) return false;
          u = uu;
          v = vv;
          seeded = true;
        }
      return true;
    };
    *aOnB = onOther(A, b, B) ? 1 : 0;
    *bOnA = onOther(B, a, A) ? 1 : 0;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// ---- classification at crossings ---------------------------------------------------------
namespace {

// Component of a x b along z (the frame's z axis, or (0, 0, 1)).
double turnZ(V3 a, V3 b, const JsMat3* frame) {
  V3 z{0, 0, 1};
  // The third column of the frame is its z axis in the outer coordinates. Seen from the other side
  // of the plane, left and right change places, so the sign of each classification depends on it.
  if (frame && !frame->ident) z = V3{frame->m[0][2], frame->m[1][2], frame->m[2][2]};
  return dot(cross(a, b), z);
}

}  // namespace

// Tells to which side of a boundary a curve goes at a crossing: res 1 for the left of the
// boundary's direction and -1 for the right, with fwd 0 reversing the boundary. Returns 0 when the
// tangents decide, 6 when they are parallel and a look ahead decides, and 4 when neither does; res
// is then not written.
int JkIntIsectClsfy(const JsGeomEnt* bnd, double t, int fwd, const JsMat3* frame, const JsGeomEnt* crv, double s,
                    int opt, const double tol[2], int flag, int* res) {
  static const char* op = "JkIntIsectClsfy";
  (void)opt;
  (void)flag;
  try {
    if (!res) return fail(kErrNull, op, "null result");
    if (!std::isfinite(t) || !std::isfinite(s)) return fail(kErrNonFinite, op, "parameter");
    CrvEnt B, C;
    if (!curveEnt(bnd, B, op) || !curveEnt(crv, C, op)) return 1;
    if (B.onSrf) B.onSrf = false;  // classified in the parameter space
    if (C.onSrf) C.onSrf = false;
    if (t < B.c.t0 - 1e-9 * (B.c.t1 - B.c.t0) || t > B.c.t1 + 1e-9 * (B.c.t1 - B.c.t0) ||
        s < C.c.t0 - 1e-9 * (C.c.t1 - C.c.t0) || s > C.c.t1 + 1e-9 * (C.c.t1 - C.c.t0))
      return fail(kErrRange, op, "parameter outside the curve");
    t = clampd(t, B.c.t0, B.c.t1);
    s = clampd(s, C.c.t0, C.c.t1);
    double tl = tol ? std::max(1e-15, std::min(tol[0], tol[1])) : JgTolPoint2;
    V3 db[3], dc[3];
    B.eval(t, 2, db);
    C.eval(s, 2, dc);
    V3 tb = db[1], tc = dc[1];
    if (!fwd) tb = -tb;
    if (!unit(tb) || !unit(tc)) return fail(kErrDegenerate, op, "no tangent at the crossing");
    double cr = turnZ(tb, tc, frame);
    // Both tangents have unit length, so cr is the sine of the angle between them. With the
    // boundary along +x and the curve along +y it is 1 and res is 1; with fwd 0 it is -1.
    if (std::fabs(cr) > 1e-6) {
      *res = cr > 0 ? 1 : -1;
      return 0;
    }
    // Tangent: look a little ahead along the curve and see on which side of
    // the boundary it lies.
    double span = C.c.t1 - s;
    if (!(span > 0)) return 4;
    double len = norm(dc[1]);
    // Look-ahead in parameter: a thousandth of the curve's range or the parameter step for ten
    // tolerances, whichever is more, but not past the end. For a range of 1, a speed of 2 and tl
    // 1e-6 that is 0.001.
    double h = std::min(span, std::max(10 * tl, 1e-3 * (C.c.t1 - C.c.t0) * len) / std::max(len, 1e-300));
    for (int k = 0; k < 12; ++k, h *= 0.5) {
      V3 q = C.point(s + h);
      double tt = t;
      geomprj::newtonCrv(B, q, B.c.t0, B.c.t1, tt, false, 40);
      V3 bq[2];
      B.eval(tt, 1, bq);
      V3 tan = fwd ? bq[1] : -bq[1];
      double side = turnZ(tan, q - bq[0], frame);
      // side is the offset from the boundary times the length of its derivative, so multiplying
      // the tolerance by the same length compares plain distances. An offset within tolerance
      // decides nothing.
      if (std::fabs(side) > tl * norm(tan)) {
        *res = side > 0 ? 1 : -1;
        return 6;
      }
    }
    return 4;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// Tells whether a candidate direction at a vertex points into the material between the boundary
// curves that meet there. Each curve becomes a ray with an angle in the xy plane and a mark for
// the side its material is on; the nearest ray clockwise of the candidate gives the answer, 1
// inside and -1 outside. Returns 4 with res 0 when the candidate runs along one of the rays.
int JkNMVtxIsctClfy(int n, const JsGeomEnt* crvs, const double* ts, const int* fwd, const void* eval,
                    const JsGeomEnt* crv3d, double t, int flag, const double tol[2], int* res) {
  static const char* op = "JkNMVtxIsctClfy";
  (void)eval;
  (void)flag;
  (void)tol;
  try {
    if (!res || !crvs || !ts || !fwd || !crv3d) return fail(kErrNull, op, "null argument");
    if (n < 2) return fail(kErrRange, op, "fewer than two boundary curves");
    CrvEnt C;
    if (!curveEnt(crv3d, C, op)) return 1;
    C.onSrf = false;
    V3 dc[2];
    C.eval(clampd(t, C.c.t0, C.c.t1), 1, dc);
    V3 dir = dc[1];
    if (!unit(dir)) return fail(kErrDegenerate, op, "candidate without direction");
    // Directions leaving the vertex along each boundary curve, with the
    // material on the left of a curve that leaves along the loop (and on the
    // right of one that arrives).
    struct Ray {
      double ang;
      int in;  // +1 material counter-clockwise of the ray, -1 clockwise
    };
    std::vector<Ray> rays;
    for (int i = 0; i < n; ++i) {
      CrvEnt B;
      if (!curveEnt(&crvs[i], B, op)) return 1;
      B.onSrf = false;
      double ti = clampd(ts[i], B.c.t0, B.c.t1);
      V3 d[2];
      B.eval(ti, 1, d);
      V3 out = d[1];
      // Leaving the vertex: forward from the start, backward from the end.
      bool atEnd = std::fabs(ti - B.c.t1) < std::fabs(ti - B.c.t0);
      if (atEnd) out = -out;
      if (!unit(out)) return fail(kErrDegenerate, op, "boundary curve without direction");
      bool alongLoop = fwd[i] != 0;
      // A curve leaving along the loop has the material on its left.
      int in = alongLoop == !atEnd ? 1 : -1;
      rays.push_back(Ray{std::atan2(out.y, out.x), in});
    }
    double a = std::atan2(dir.y, dir.x);
    // Nearest ray clockwise of the candidate decides: material lies
    // counter-clockwise of it when its flag is +1.
    double best = 1e300;
    int side = 0;
    for (auto& r : rays) {
      // Angle from the ray counter-clockwise to the candidate, brought into 0 to 2 pi. At a square
      // corner with a leaving curve at 0 degrees (+1) and an arriving one at 90 degrees (-1), a
      // candidate at 45 is 45 and 315 away, so the first decides and it is inside; one at 180 is
      // 180 and 90 away, so the second decides and it is outside.
      double d = a - r.ang;
      while (d < 0) d += 2 * M_PI;
      while (d >= 2 * M_PI) d -= 2 * M_PI;
      if (d < 1e-9 || 2 * M_PI - d < 1e-9) {
        *res = 0;
        return 4;
      }
      if (d < best) {
        best = d;
        side = r.in;
      }
    }
    *res = side;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// Signed area by Green's theorem over the chain (Gauss points per span).
static int loopOrient(int n, const JsNurbCurv* const* crvs, int* orient) {
  static const char* op = "JkGetLoopOrient";
  if (!orient) return fail(kErrNull, op, "null output");
  if (n < 1 || !crvs) return fail(kErrRange, op, "no curves");
  double area = 0, size = 0;
  V3 prevEnd{}, first{};
  for (int i = 0; i < n; ++i) {
    CrvEnt e;
    if (!curveEnt(crvs[i], e, op)) return 1;
    V3 a = e.point(e.c.t0), b = e.point(e.c.t1);
    if (i == 0) first = a;
    else if (dist(a, prevEnd) > std::max(JgTolPoint2, 1e-6 * (1 + norm(a)))) return fail(kErrProfile, op, "gap between curves");
    prevEnd = b;
    static const double gx[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
    static const double gw[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665, 0.2369268850561891};
    // Integration goes from knot to knot because a Gauss rule loses its accuracy across a break in
    // the derivatives. Five points are exact up to degree 9, and the four parts a span keep the
    // error small for rational curves, which are not polynomials.
    std::vector<double> br = geomfit::breaksOf(e.c, e.c.t0, e.c.t1);
    for (size_t k = 0; k + 1 < br.size(); ++k)
      for (int sub = 0; sub < 4; ++sub) {
        double lo = br[k] + (br[k + 1] - br[k]) * sub / 4, hi = br[k] + (br[k + 1] - br[k]) * (sub + 1) / 4;
        for (int g = 0; g < 5; ++g) {
          double tt = 0.5 * (lo + hi) + 0.5 * (hi - lo) * gx[g];
          V3 d[2];
          e.eval(tt, 1, d);
          // Half the integral of x dy - y dx. For the unit square run counter-clockwise from the
          // origin the sides at x = 1 and y = 1 give 0.5 each and the two through the origin give
          // 0, so the area is 1.
          area += 0.5 * gw[g] * 0.5 * (hi - lo) * (d[0].x * d[1].y - d[0].y * d[1].x);
          size = std::max(size, norm(d[0]));
        }
      }
  }
  if (dist(prevEnd, first) > std::max(JgTolPoint2, 1e-6 * (1 + norm(first)))) return fail(kErrProfile, op, "the chain is not closed");
  // Rounding in the sum grows with the square of the coordinates, so the limit does as well. Below
  // it the sign would be noise, as for a chain that runs out and back along the same path.
  if (std::fabs(area) <= 1e-14 * (1 + size * size)) return fail(kErrDegenerate, op, "no area");
  *orient = area > 0 ? 1 : -1;
  return 0;
}

int JkGetLoopOrient(int n, const JsNurbCurv* const* crvs, int* orient) {
  try {
    return loopOrient(n, crvs, orient);
  } catch (...) {
    return fail(kErrInternal, "JkGetLoopOrient", "exception");
  }
}

int JkGetLoopOrient(int n, const JsNurbCurv* crvs, int* orient) {
  try {
    // The null test must come before the addresses are taken, since adding to a null pointer would
    // give addresses that look valid. A count below 1 makes an empty array here and is refused in
    // loopOrient.
    if (!crvs) return fail(kErrNull, "JkGetLoopOrient", "null curves");
    std::vector<const JsNurbCurv*> p(n > 0 ? n : 0);
    for (int i = 0; i < n; ++i) p[i] = &crvs[i];
    return loopOrient(n, p.data(), orient);
  } catch (...) {
    return fail(kErrInternal, "JkGetLoopOrient", "exception");
  }
}
