/*
 * Finds nearest points between points, curves and surfaces, and carries curves between space and
 * the parameter plane of a surface. The search has two layers: the Newton iterations newtonCrv and
 * newtonSrf improve one start locally, while nearestOnCrv and nearestOnSrf collect several starts,
 * polish each with them and keep the nearest foot. The exported functions check their input, build
 * the kernel's view of the records, run one of the layers and turn its outcome into a return code.
 * Curve conversion is exact on an affinely parameterised plane and a fit of sampled points
 * elsewhere. State kept between calls lives in a JsSrfPtMesh, which DistPntSrfMeshInit makes,
 * DistPntSrfWithMeshEnt uses and SfPtMeshDealloc releases.
 */
#include "geom/GeomProject.h"

#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Line.hxx>

#include <algorithm>
#include <cstring>
#include <new>

#include "core/JkMem.h"
#include "geom/GeomFit.h"
#include "geom/GeomIsectKern.h"
#include "geom/GeomKern.h"
#include "geom/GeomOcct.h"
#include "geom/GeomProjectKern.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace geomprj {

// ---- curves -----------------------------------------------------------------------
bool newtonCrv(const CrvEnt& e, V3 P, double a, double b, double& t, bool wrap, int maxIt) {
  // A 2D curve lies in z = 0, so a z left in P would add a constant offset to every distance
  // compared below.
  if (e.dim() == 2) P.z = 0.0;
  double range = b - a;
  t = wrap ? t : clampd(t, a, b);
  V3 d[3];
  e.eval(t, 2, d);
  double dc = dist(d[0], P);
  for (int it = 0; it < maxIt; ++it) {
    V3 r = d[0] - P;
    double f = dot(r, d[1]);
    // Newton on f(t) = (C - P) . C', whose zero is a perpendicular foot; the derivative is C'.C' +
    // (C - P).C''. Where that is not positive the step could climb towards a farthest point, so
    // the next line falls back to C'.C' alone, which points downhill.
    double fp = dot(d[1], d[1]) + dot(r, d[2]);
    if (!(fp > 1e-300)) fp = dot(d[1], d[1]);
    if (!(fp > 1e-300)) return dc < 1e-300;  // stationary curve point
    double dt = -f / fp;
    // Caps a step at half the interval, so that a nearly flat derivative cannot throw t across the
    // whole curve.
    if (std::fabs(dt) > 0.5 * range) dt = dt > 0 ? 0.5 * range : -0.5 * range;
    double tn = t, dn = dc;
    V3 dd[3];
    bool improved = false;
    // Backtracking: the step is halved up to 30 times until the distance does not grow. With wrap,
    // t runs through the seam of a closed curve; without it, t stops at the end of the interval.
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
      // The tiny slack accepts an equal distance, so a step at rounding level counts as progress
      // and the loop ends through the step test below.
      if (dn <= dc * (1 + 1e-15) + 1e-300) {
        improved = true;
        break;
      }
      dt *= 0.5;
    }
    if (!improved) return true;  // no descent left: settled
    double step = std::fabs(tn - t);
    // A move through the seam looks long in t but is short on the curve: on [0, 1], going from
    // 0.98 to 0.02 gives 0.96, which becomes 0.04.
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

// A plain curve: spans ordered by the distance of P from the box of their
// control points (the span lies inside it); spans that cannot beat the best
// point found are never looked at.
static bool nearestPruned(const CrvEnt& e, V3 P, double a, double b, double& t, V3& foot, double& d) {
  // Each span gets a lower bound for its distance, and the spans are then worked through in order
  // of that bound. The caller has already set P.z to 0 for a 2D curve. t, foot and d describe the
  // best foot found; d stays 1e300 and the result is false when no span overlaps [a, b].
  const Crv& c = e.c;
  struct Cand {
    double lb;
    double t0, t1;
  };
  std::vector<Cand> spans;
  spans.reserve((size_t)c.ncp);
  for (int i = c.deg; i < c.ncp; ++i) {
    double s0 = std::max(a, c.U[i]), s1 = std::min(b, c.U[i + 1]);
    // Repeated knots give spans of zero length, which are skipped, as are spans wholly outside [a,
    // b].
    if (!(c.U[i + 1] > c.U[i]) || s1 < s0) continue;
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int j = i - c.deg; j <= i; ++j) {
      const double* q = c.P + (size_t)j * c.stride;
      // Control points of a rational curve are stored multiplied by their weight, so they are
      // divided by it before they enter the box.
      double w = c.rat ? q[c.dim] : 1.0;
      double x[3] = {q[0] / w, q[1] / w, c.dim == 3 ? q[2] / w : 0.0};
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], x[k]);
        hi[k] = std::max(hi[k], x[k]);
      }
    }
    double pc[3] = {P.x, P.y, P.z}, g = 0;
    for (int k = 0; k < 3; ++k) {
      // Distance to the box along one axis, 0 when P is between its sides. With P = (0, 5, 0) and
      // a box from (1, 1, 0) to (2, 3, 0) the parts are 1, 2 and 0, so the bound is sqrt(5).
      double e1 = pc[k] < lo[k] ? lo[k] - pc[k] : (pc[k] > hi[k] ? pc[k] - hi[k] : 0.0);
      g += e1 * e1;
    }
    spans.push_back(Cand{std::sqrt(g), s0, s1});
  }
  std::sort(spans.begin(), spans.end(), [](const Cand& x, const Cand& y) { return x.lb < y.lb; });
  d = 1e300;
  // Wrapping needs more than the closed flag: the points at a and b must coincide as well. On a
  // mere part of a closed curve, a jump from b to a would leap across space.
  bool wrap = c.closed && b - a > 0 && dist(e.point(a), e.point(b)) < 1e-12 * (1 + norm(e.point(a)));
  for (const Cand& sp : spans) {
    // The spans are sorted by bound, so once one bound exceeds the best distance all later ones do
    // too.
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
    // Newton may range over all of [a, b], not just this span, so a start near a span's end can
    // slide into the neighbouring span.
    newtonCrv(e, P, a, b, bt, wrap, 60);
    V3 q = e.point(bt);
    double dq = dist(q, P);
    if (dq < d) {
      d = dq;
      t = bt;
      foot = q;
    }
  }
  return d < 1e300;
}

// Global search over [a, b]. A plain curve goes to nearestPruned; a curve on a surface has no
// control points in space to bound it, so it is sampled span by span instead. Returns false only
// if no finite distance came out.
bool nearestOnCrv(const CrvEnt& e, V3 P, double a, double b, double& t, V3& foot, double& d) {
  if (e.dim() == 2) P.z = 0.0;
  if (!e.onSrf) return nearestPruned(e, P, a, b, t, foot, d);
  // Candidate samples: every span of the curve, more on a curve on a surface.
  std::vector<double> br{a};
  for (int i = e.c.deg + 1; i < e.c.ncp; ++i)
    if (e.c.U[i] > br.back() && e.c.U[i] < b) br.push_back(e.c.U[i]);
  br.push_back(b);
  // Intervals per span: a cubic uv curve on a surface gets 2 * 4 + 12 = 20, since the surface can
  // bend the image more than the uv curve's degree suggests.
  int per = 2 * (e.c.deg + 1) + (e.onSrf ? 12 : 2);
  std::vector<std::pair<double, double>> s;  // (distance, t)
  for (size_t i = 0; i + 1 < br.size(); ++i)
    for (int k = (i == 0 ? 0 : 1); k <= per; ++k) {
      // From the second span on, k starts at 1, so the point shared by two spans is sampled once.
      double tt = br[i] + (br[i + 1] - br[i]) * k / per;
      s.emplace_back(dist(e.point(tt), P), tt);
    }
  // Local minima of the samples, best first.
  std::vector<std::pair<double, double>> cand;
  for (size_t i = 0; i < s.size(); ++i) {
    // The comparisons allow equality, so a flat run of equal distances yields candidates instead
    // of none. The first and last samples are compared with their single neighbour, which keeps
    // feet at the ends of the range.
    bool lm = (i == 0 || s[i].first <= s[i - 1].first) && (i + 1 == s.size() || s[i].first <= s[i + 1].first);
    if (lm) cand.push_back(s[i]);
  }
  std::sort(cand.begin(), cand.end());
  // Bounds the work: at most eight Newton runs, started from the nearest local minima.
  if (cand.size() > 8) cand.resize(8);
  bool wrap = e.c.closed && !e.onSrf && b - a > 0 && dist(e.point(a), e.point(b)) < 1e-12 * (1 + norm(e.point(a)));
  d = 1e300;
  for (auto& c : cand) {
    double tt = c.second;
    newtonCrv(e, P, a, b, tt, wrap, 60);
    V3 q = e.point(tt);
    double dq = dist(q, P);
    if (dq < d) {
      d = dq;
      t = tt;
      foot = q;
    }
  }
  return d < 1e300;
}

// ---- surfaces ------------------------------------------------------------------------
int newtonSrf(const Srf& s, V3 P, const double box[4], double& u, double& v, int maxIt, double uvTol) {
  double u0 = box[0], u1 = box[1], v0 = box[2], v1 = box[3];
  u = clampd(u, u0, u1);
  v = clampd(v, v0, v1);
  double tu = uvTol > 0 ? uvTol : 1e-15 * (u1 - u0 + std::fabs(u));
  double tv = uvTol > 0 ? uvTol : 1e-15 * (v1 - v0 + std::fabs(v));
  // Holds the point, then Su, Sv, Suu, Suv and Svv, in the order the sums below use them.
  V3 S[6];
  evalSrf(s, u, v, 2, S);
  double dc = dist(S[0], P);
  bool settled = false;
  for (int it = 0; it < maxIt && !settled; ++it) {
    V3 r = S[0] - P;
    double f1 = dot(r, S[1]), f2 = dot(r, S[2]);
    // Second derivatives of half the squared distance. The terms with r are the curvature part,
    // which can make the matrix indefinite when P is far from the surface on its hollow side.
    double a11 = dot(S[1], S[1]) + dot(r, S[3]);
    double a12 = dot(S[1], S[2]) + dot(r, S[4]);
    double a22 = dot(S[2], S[2]) + dot(r, S[5]);
    double det = a11 * a22 - a12 * a12;
    // Full Newton is kept only for a positive definite matrix, since otherwise its step may lead
    // to a saddle or a maximum. The negated form also catches NaN.
    if (!(a11 > 0 && det > 1e-300 * (a11 * a22 + 1e-300))) {
      // Not convex here: Gauss-Newton.
      a11 = dot(S[1], S[1]);
      a12 = dot(S[1], S[2]);
      a22 = dot(S[2], S[2]);
      det = a11 * a22 - a12 * a12;
    }
    double du, dv;
    if (det > 1e-300) {
      du = -(a22 * f1 - a12 * f2) / det;
      dv = -(a11 * f2 - a12 * f1) / det;
    } else if (a11 > 1e-300) {
      // The tangents are parallel or one of them vanishes, so the 2 by 2 system has no unique
      // solution; the step then follows one parameter alone.
      du = -f1 / a11;
      dv = 0;
    } else if (a22 > 1e-300) {
      du = 0;
      dv = -f2 / a22;
    } else {
      break;  // a pole with no direction to go
    }
    // Active bounds: a coordinate on its bound pushed outwards stays there,
    // and the other moves alone.
    bool fixU = (u <= u0 && du < 0) || (u >= u1 && du > 0);
    bool fixV = (v <= v0 && dv < 0) || (v >= v1 && dv > 0);
    if (fixU && !fixV) {
      du = 0;
      double b22 = dot(S[2], S[2]) + dot(r, S[5]);
      if (!(b22 > 1e-300)) b22 = dot(S[2], S[2]);
      dv = b22 > 1e-300 ? -f2 / b22 : 0;
    } else if (fixV && !fixU) {
      dv = 0;
      double b11 = dot(S[1], S[1]) + dot(r, S[3]);
      if (!(b11 > 1e-300)) b11 = dot(S[1], S[1]);
      du = b11 > 1e-300 ? -f1 / b11 : 0;
    } else if (fixU && fixV) {
      // Both coordinates are held in a corner. The zero step passes the distance test and meets
      // the step tolerance, so the loop ends as settled.
      du = dv = 0;
    }
    // Limit the step to half the patch.
    double lim_u = 0.5 * (u1 - u0), lim_v = 0.5 * (v1 - v0);
    // One factor scales both parts, which keeps the direction of the step. With both limits 0.5, a
    // step of (2, 0.4) gets sc = 0.25 and becomes (0.5, 0.1).
    double sc = 1.0;
    if (std::fabs(du) > lim_u) sc = std::min(sc, lim_u / std::fabs(du));
    if (std::fabs(dv) > lim_v) sc = std::min(sc, lim_v / std::fabs(dv));
    du *= sc;
    dv *= sc;
    bool improved = false;
    double un = u, vn = v, dn = dc;
    V3 T[6];
    for (int h = 0; h < 30; ++h) {
      un = clampd(u + du, u0, u1);
      vn = clampd(v + dv, v0, v1);
      evalSrf(s, un, vn, 2, T);
      dn = dist(T[0], P);
      if (dn <= dc * (1 + 1e-15) + 1e-300) {
        improved = true;
        break;
      }
      du *= 0.5;
      dv *= 0.5;
    }
    // Thirty halvings brought no descent: the current point stands and is still put through the
    // bound test below.
    if (!improved) break;
    settled = std::fabs(un - u) <= tu && std::fabs(vn - v) <= tv;
    u = un;
    v = vn;
    dc = dn;
    // The derivatives at the accepted point were already computed while testing it, so the next
    // round starts without another evaluation.
    std::copy(T, T + 6, S);
  }
  bool onBound = u <= u0 || u >= u1 || v <= v0 || v >= v1;
  if (onBound) {
    // A foot on the bound counts as interior when the gradient does not push out.
    V3 r = S[0] - P;
    // f1 and f2 are the slopes of half the squared distance. At u = u0 a positive f1 means that a
    // smaller u would be nearer still, that is, outside the box.
    double f1 = dot(r, S[1]), f2 = dot(r, S[2]);
    double g = 1e-9 * (norm(S[1]) + norm(S[2])) * (dc + 1e-300);
    bool out = (u <= u0 && f1 > g) || (u >= u1 && f1 < -g) || (v <= v0 && f2 > g) || (v >= v1 && f2 < -g);
    // A point that already lies on the surface is a true foot even on the edge, where rounding
    // could give the slopes either sign.
    if (out && dc > 1e-12) return 5;
  }
  return 0;
}

// Grid of sample points of a surface over a box, for candidates.
void gridCandidates(const Srf& s, const double box[4], V3 P, std::vector<std::pair<double, std::pair<double, double>>>& cand,
                    int maxCand) {
  // Splits the range at the inner knots, so that the samples follow the surface's patches;
  // repeated knots enter once.
  auto breaks = [](const Crv& c, double a, double b) {
    std::vector<double> br{a};
    for (int i = c.deg + 1; i < c.ncp; ++i)
      if (c.U[i] > br.back() && c.U[i] < b) br.push_back(c.U[i]);
    br.push_back(b);
    return br;
  };
  std::vector<double> bu = breaks(s.u, box[0], box[1]), bv = breaks(s.v, box[2], box[3]);
  auto params = [](const std::vector<double>& br, int per, int cap) {
    std::vector<double> t;
    int spans = (int)br.size() - 1;
    // Thins the samples when a direction has many spans. A cubic with 30 spans wants 30 * 6 = 180
    // intervals and gets 120 / 30 = 4 per span. At least 2 per span remain, so the cap gives way
    // for long knot vectors: 100 spans still make 200 intervals.
    if (spans * per > cap) per = std::max(2, cap / std::max(1, spans));
    for (int i = 0; i < spans; ++i)
      for (int k = (i == 0 ? 0 : 1); k <= per; ++k) t.push_back(br[i] + (br[i + 1] - br[i]) * k / per);
    return t;
  };
  std::vector<double> us = params(bu, s.u.deg + 3, 120), vs = params(bv, s.v.deg + 3, 120);
  // Distances are stored row by row, v outside and u inside, so that the neighbour test below does
  // not evaluate the surface again.
  std::vector<double> D(us.size() * vs.size());
  for (size_t j = 0; j < vs.size(); ++j)
    for (size_t i = 0; i < us.size(); ++i) D[j * us.size() + i] = dist(pointSrf(s, us[i], vs[j]), P);
  cand.clear();
  for (size_t j = 0; j < vs.size(); ++j)
    for (size_t i = 0; i < us.size(); ++i) {
      double d = D[j * us.size() + i];
      // A sample is a candidate when none of its up to eight neighbours is strictly nearer. Ties
      // pass, so a point at equal distance from a whole region, such as a sphere's centre, still
      // gives candidates.
      bool lm = true;
      for (int dj = -1; dj <= 1 && lm; ++dj)
        for (int di = -1; di <= 1 && lm; ++di) {
          long jj = (long)j + dj, ii = (long)i + di;
          if ((di || dj) && jj >= 0 && ii >= 0 && jj < (long)vs.size() && ii < (long)us.size() &&
              D[jj * us.size() + ii] < d)
            lm = false;
        }
      if (lm) cand.push_back({d, {us[i], vs[j]}});
    }
  std::sort(cand.begin(), cand.end());
  if ((int)cand.size() > maxCand) cand.resize(maxCand);
}

// Global foot of P within box: grid candidates plus one from Open CASCADE, each polished by
// newtonSrf. Returns 0 or 5 as newtonSrf does for the winning candidate, and 1 when nothing was
// found. occProjector, if given, must be a GeomAPI_ProjectPointOnSurf already set up for this
// surface and box; Perform overwrites its results. When it is null one is built from rec, and a
// null rec leaves just the grid.
int nearestOnSrf(const Srf& s, const JsNurbSurf* rec, V3 P, const double box[4], double& u, double& v, V3& foot,
                 double& d, void* occProjector) {
  std::vector<std::pair<double, std::pair<double, double>>> cand;
  gridCandidates(s, box, P, cand, 6);
  // Open CASCADE's extrema search adds its own candidate (robust on surfaces
  // whose nearest point the grid misses).
  try {
    GeomAPI_ProjectPointOnSurf* pr = static_cast<GeomAPI_ProjectPointOnSurf*>(occProjector);
    GeomAPI_ProjectPointOnSurf local;
    if (!pr && rec) {
      Handle(Geom_BSplineSurface) h = geomocc::toOcc(rec);
      if (!h.IsNull()) {
        local.Init(h, box[0], box[1], box[2], box[3]);
        pr = &local;
      }
    }
    if (pr) {
      pr->Perform(gp_Pnt(P.x, P.y, P.z));
      if (pr->IsDone() && pr->NbPoints() > 0) {
        double uu, vv;
        pr->LowerDistanceParameters(uu, vv);
        // Goes in after the grid list was sorted and cut, so it is not dropped; the order is no
        // matter, since every candidate is polished.
        cand.push_back({pr->LowerDistance(), {uu, vv}});
      }
    }
  } catch (...) {
    // The grid candidates stand.
  }
  d = 1e300;
  int code = 1;
  for (auto& c : cand) {
    double uu = c.second.first, vv = c.second.second;
    int r = newtonSrf(s, P, box, uu, vv, 60, 0.0);
    V3 q = pointSrf(s, uu, vv);
    double dq = dist(q, P);
    // The code belongs to the nearest foot alone, so a worse candidate that ran into the bound
    // does not mark the result with 5.
    if (dq < d) {
      d = dq;
      u = uu;
      v = vv;
      foot = q;
      code = r;
    }
  }
  return d < 1e300 ? code : 1;
}

// The full knot range in both directions, in the order umin, umax, vmin, vmax that the searches
// expect.
void knotBox(const Srf& s, double box[4]) {
  box[0] = s.u.k0;
  box[1] = s.u.k1;
  box[2] = s.v.k0;
  box[3] = s.v.k1;
}

// A plane whose parameterisation is affine: S(u, v) = O + (u - u0) A + (v - v0) B.
bool affinePlane(const Srf& s, V3& O, V3& A, V3& B, double& u0, double& v0) {
  u0 = s.u.k0;
  v0 = s.v.k0;
  double du = s.u.k1 - s.u.k0, dv = s.v.k1 - s.v.k0;
  O = pointSrf(s, u0, v0);
  A = (1.0 / du) * (pointSrf(s, s.u.k1, v0) - O);
  B = (1.0 / dv) * (pointSrf(s, u0, s.v.k1) - O);
  double size = norm(A) * du + norm(B) * dv;
  // Parallel or vanishing sides span no plane, and affineInv would divide by a zero determinant.
  if (!(norm(cross(A, B)) > 0)) return false;
  for (int j = 0; j <= 4; ++j)
    for (int i = 0; i <= 4; ++i) {
      // 25 test points, spaced unevenly so that a surface agreeing with the map at regular
      // fractions is not mistaken for affine. For i = 0 to 4 the fractions of the u range are 0,
      // 0.298, 0.435, 0.733 and 0.870.
      double u = u0 + du * (i + 0.37 * (i % 2)) / 4.6, v = v0 + dv * (j + 0.41 * (j % 2)) / 4.6;
      V3 q = O + (u - u0) * A + (v - v0) * B;
      if (dist(q, pointSrf(s, u, v)) > 1e-12 * size) return false;
    }
  return true;
}

// Turns a distance in space into one in parameters through the faster of the two tangents at the
// middle of the domain, halved as a margin. With tol = 0.01 and a speed of 100 the result is
// 0.00005. It is an estimate from one point; with no speed there, tol is returned as it is.
double uvTolAt(const Srf& s, double tol) {
  V3 d[3];
  evalSrf(s, 0.5 * (s.u.k0 + s.u.k1), 0.5 * (s.v.k0 + s.v.k1), 1, d);
  double sp = std::max(norm(d[1]), norm(d[2]));
  return sp > 0 ? 0.5 * tol / sp : tol;
}

// Solves x A + y B = q in the least-squares sense.
void affineInv(V3 A, V3 B, V3 q, double& x, double& y) {
  double a = dot(A, A), b = dot(A, B), c = dot(B, B), p = dot(A, q), r = dot(B, q);
  double det = a * c - b * b;
  x = (c * p - b * r) / det;
  y = (a * r - b * p) / det;
}

}  // namespace geomprj

using namespace geomprj;

// ---- exported: curves ---------------------------------------------------------------
static bool pointIn(const JsPoint* p, const char* op) {
  // The comma calls fail first and then yields this function's own false. Later functions whose
  // error value is -10 or 0 use the same form.
  if (!p) return fail(kErrNull, op, "null point"), false;
  if (!finite(p)) return fail(kErrNonFinite, op, "point"), false;
  return true;
}

// Local projection: the foot reached from t0 is returned even if another part of the curve is
// nearer. t0 is clamped to the curve's interval. tol must be finite but does not steer the
// iteration, which runs to rounding level.
int JkPntProjCurv(const JsPoint* p, const JsGeomEnt* ent, double t0, double tol, double* t, JsPoint* pt) {
  static const char* op = "JkPntProjCurv";
  try {
    if (!pointIn(p, op)) return 1;
    if (!t || !pt) return fail(kErrNull, op, "null output");
    if (!std::isfinite(t0) || !std::isfinite(tol)) return fail(kErrNonFinite, op, "start or tolerance");
    CrvEnt e;
    if (!curveEnt(ent, e, op)) return 1;
    double tt = t0;
    // newtonCrv reports false only at a stationary point, where the derivative vanishes and gives
    // no direction, unless P lies on that point.
    if (!newtonCrv(e, v3(*p), e.c.t0, e.c.t1, tt, false, 60)) return fail(kErrNoConverge, op, "no foot point");
    *t = tt;
    *pt = jp(e.point(tt));
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// JkDistPntCrv of an entity or a bare curve record (Rec).
template <class Rec>
static int distPntCrv(const JsPoint* p, const Rec* ent, int mode, double* t, JsPoint* pt, double* d) {
  static const char* op = "JkDistPntCrv";
  try {
    if (!pointIn(p, op)) return 1;
    CrvEnt e;
    if (!curveEnt(ent, e, op)) return 1;
    // Mode 2 searches the whole knot range k0..k1, every other mode the curve's own interval
    // t0..t1, which a trimmed curve may have narrower.
    double a = mode == 2 ? e.c.k0 : e.c.t0, b = mode == 2 ? e.c.k1 : e.c.t1;
    double tt = a, dd = 0;
    V3 f;
    if (!nearestOnCrv(e, v3(*p), a, b, tt, f, dd)) return fail(kErrNotFound, op, "no nearest point");
    if (t) *t = tt;
    if (pt) *pt = jp(f);
    if (d) *d = dd;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

int JkDistPntCrv(const JsPoint* p, const JsGeomEnt* ent, int mode, double* t, JsPoint* pt, double* d) {
  return distPntCrv(p, ent, mode, t, pt, d);
}

int JkDistPntCrv(const JsPoint* p, const JsNurbCurv* crv, int mode, double* t, JsPoint* pt, double* d) {
  return distPntCrv(p, crv, mode, t, pt, d);
}

// Mode 0: the search stays within the curve's interval.
int DistPntCrv(const JsPoint* p, const JsGeomEnt* ent, double* t, JsPoint* pt, double* d) {
  return JkDistPntCrv(p, ent, 0, t, pt, d);
}

int DistPntCrv(const JsPoint* p, const JsNurbCurv* crv, double* t, JsPoint* pt, double* d) {
  return JkDistPntCrv(p, crv, 0, t, pt, d);
}

// Local projection from t0, with a global search as a second attempt when mode is nonzero and the
// first foot misses tol. Only d is a required output.
int JkPntOnCrvPrj(const JsPoint* p, const JsGeomEnt* ent, double t0, double tol, int mode, double* d, double* t,
                  JsPoint* pt) {
  static const char* op = "JkPntOnCrvPrj";
  try {
    if (!pointIn(p, op)) return 1;
    if (!d) return fail(kErrNull, op, "null output");
    CrvEnt e;
    if (!curveEnt(ent, e, op)) return 1;
    V3 P = v3(*p);
    if (e.dim() == 2) P.z = 0;
    // A start that is not finite is no error here, unlike in JkPntProjCurv; the beginning of the
    // interval replaces it.
    double tt = std::isfinite(t0) ? t0 : e.c.t0;
    newtonCrv(e, P, e.c.t0, e.c.t1, tt, false, 60);
    V3 f = e.point(tt);
    double dd = dist(f, P);
    // Written as a negation so that a NaN tolerance also leads to the global search. Its foot
    // replaces the local one only when strictly nearer, so ties keep the foot reached from t0.
    if (mode != 0 && !(dd <= tol)) {
      double tg;
      V3 fg;
      double dg;
      if (nearestOnCrv(e, P, e.c.t0, e.c.t1, tg, fg, dg) && dg < dd) {
        tt = tg;
        f = fg;
        dd = dg;
      }
    }
    *d = dd;
    if (t) *t = tt;
    if (pt) *pt = jp(f);
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// Local projection that may cross the seam of a closed curve, where JkPntProjCurv would stop at
// the end of the interval.
int JkPntPrjCrvWrap(const JsPoint* p, const JsGeomEnt* ent, double s, double tol, double* t, JsPoint* pt) {
  static const char* op = "JkPntPrjCrvWrap";
  try {
    if (!pointIn(p, op)) return 1;
    if (!t || !pt) return fail(kErrNull, op, "null output");
    if (!std::isfinite(s) || !std::isfinite(tol)) return fail(kErrNonFinite, op, "start or tolerance");
    CrvEnt e;
    if (!curveEnt(ent, e, op)) return 1;
    V3 a = e.point(e.c.t0), b = e.point(e.c.t1);
    // Closedness is measured from the distance of the end points, not read from the curve's flag,
    // so a gap up to tol still wraps.
    bool closed = dist(a, b) <= std::max(tol, 1e-12);
    double tt = s;
    if (closed) {
      // Brings the start into the interval by whole periods: on [0, 1], 2.3 becomes 0.3. An open
      // curve skips this and newtonCrv clamps the start instead.
      double r = e.c.t1 - e.c.t0;
      while (tt < e.c.t0) tt += r;
      while (tt > e.c.t1) tt -= r;
    }
    if (!newtonCrv(e, v3(*p), e.c.t0, e.c.t1, tt, closed, 60)) return fail(kErrNoConverge, op, "no foot point");
    *t = tt;
    *pt = jp(e.point(tt));
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// ---- exported: surfaces -------------------------------------------------------------
static bool surfIn(const JsNurbSurf* srf, Srf& s, const char* op) {
  if (!checkSrf(srf, op)) return false;
  if (!view(srf, s)) return fail(kErrBadSurf, op, "surface outside the kernel's limits"), false;
  return true;
}

// Foot of p within the given ranges. Returns 0, or -5 when the ranges or the surface's edge cut
// the search short, or -10 on an error. With -5, uv and foot still hold the best point inside the
// box.
int JkSrfPrjPntGlbl(const JsNurbSurf* srf, const JsPoint* p, const JsPoint2* uv0, const double urange[2],
                    const double vrange[2], int maxIter, double tol, double uvTol, int refine, double* work,
                    int reuse, JsPoint2* uv, JsPoint* foot) {
  static const char* op = "JkSrfPrjPntGlbl";
  (void)work;
  (void)reuse;
  (void)refine;
  try {
    Srf s;
    if (!pointIn(p, op) || !surfIn(srf, s, op)) return -10;
    if (!uv) return fail(kErrNull, op, "null output"), -10;
    if (!std::isfinite(tol) || !std::isfinite(uvTol)) return fail(kErrNonFinite, op, "tolerance"), -10;
    double box[4];
    knotBox(s, box);
    // A range that is null, not finite or not increasing is ignored; otherwise it can only narrow
    // the box. On a knot range 0..1, {0.5, 3} gives 0.5..1, while {2, 3} gives 2..1 and fails the
    // test below.
    if (urange && std::isfinite(urange[0]) && std::isfinite(urange[1]) && urange[1] > urange[0]) {
      box[0] = std::max(box[0], urange[0]);
      box[1] = std::min(box[1], urange[1]);
    }
    if (vrange && std::isfinite(vrange[0]) && std::isfinite(vrange[1]) && vrange[1] > vrange[0]) {
      box[2] = std::max(box[2], vrange[0]);
      box[3] = std::min(box[3], vrange[1]);
    }
    if (!(box[1] > box[0]) || !(box[3] > box[2])) return fail(kErrRange, op, "parameter ranges outside the surface"), -10;
    V3 P = v3(*p);
    double u, v;
    int code;
    // A usable start inside the box selects the local search and thus the foot near that start.
    // Without one the global search runs, and maxIter and uvTol then play no part.
    bool inside = uv0 && finite(uv0) && uv0->u >= box[0] && uv0->u <= box[1] && uv0->v >= box[2] && uv0->v <= box[3];
    if (inside) {
      u = uv0->u;
      v = uv0->v;
      // Newton stops at a thousandth of uvTol. Zero or a negative uvTol passes 0, which newtonSrf
      // takes as its own rounding-level limit.
      code = newtonSrf(s, P, box, u, v, maxIter > 0 ? maxIter : 100, std::max(0.0, uvTol) * 1e-3);
    } else {
      V3 f;
      double d;
      code = nearestOnSrf(s, srf, P, box, u, v, f, d, nullptr);
      if (code == 1) return fail(kErrNotFound, op, "no nearest point"), -10;
    }
    uv->u = u;
    uv->v = v;
    if (foot) *foot = jp(pointSrf(s, u, v));
    return code == 5 ? -5 : 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception"), -10;
  }
}

// Nearest point over the whole knot range. A foot held by the surface's edge counts as success
// here, as only code 1 is a failure. uv, foot and d may each be null.
int DistPntSrf(const JsPoint* p, const JsNurbSurf* srf, int opt, JsPoint2* uv, JsPoint* foot, double* d) {
  static const char* op = "DistPntSrf";
  (void)opt;
  try {
    Srf s;
    if (!pointIn(p, op) || !surfIn(srf, s, op)) return 1;
    double box[4];
    knotBox(s, box);
    double u, v, dd;
    V3 f;
    if (nearestOnSrf(s, srf, v3(*p), box, u, v, f, dd, nullptr) == 1) return fail(kErrNotFound, op, "no nearest point");
    if (uv) *uv = JsPoint2{u, v};
    if (foot) *foot = jp(f);
    if (d) *d = dd;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// Keeps what repeated queries on one surface would otherwise rebuild each time: the view, the knot
// box and the Open CASCADE projector. The surface record is borrowed; SfPtMeshDealloc does not
// release it, and the queries still hand it to nearestOnSrf.
struct JsSrfPtMesh {
  const JsNurbSurf* srf = nullptr;  // the surface it was made for (identity check)
  Srf s;
  double box[4] = {};
  GeomAPI_ProjectPointOnSurf proj;
  bool hasProj = false;
};

// Makes the handle that DistPntSrfWithMeshEnt uses. *mesh is null after every failure past the
// null check, and the caller passes the handle to SfPtMeshDealloc when done.
int DistPntSrfMeshInit(const JsNurbSurf* srf, int opt, JsSrfPtMesh** mesh) {
  static const char* op = "DistPntSrfMeshInit";
  (void)opt;
  try {
    if (!mesh) return fail(kErrNull, op, "null output");
    *mesh = nullptr;
    Srf s;
    if (!surfIn(srf, s, op)) return 1;
    void* mem = nullptr;
    if (JkMemAlloc(sizeof(JsSrfPtMesh), &mem) != 0) return fail(kErrMem, op, "mesh");
    // The memory comes from JkMemAlloc, so the object is constructed in place; it must end with a
    // destructor call and JkMemFree, not with delete.
    JsSrfPtMesh* m = new (mem) JsSrfPtMesh();
    m->srf = srf;
    m->s = s;
    knotBox(s, m->box);
    // The projector is an aid, not a requirement: if it cannot be built, the mesh is still
    // returned and hasProj stays false.
    try {
      Handle(Geom_BSplineSurface) h = geomocc::toOcc(srf);
      if (!h.IsNull()) {
        m->proj.Init(h, m->box[0], m->box[1], m->box[2], m->box[3]);
        m->hasProj = true;
      }
    } catch (...) {
      m->hasProj = false;
    }
    *mesh = m;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// DistPntSrf with the prepared projector. A null srf means the mesh's own surface. The query
// writes its results into the mesh's projector, so calls sharing a mesh must not overlap.
int DistPntSrfWithMeshEnt(const JsPoint* p, const JsNurbSurf* srf, int opt, JsSrfPtMesh** mesh, JsPoint2* uv,
                          JsPoint* foot, double* d) {
  static const char* op = "DistPntSrfWithMeshEnt";
  (void)opt;
  try {
    if (!mesh || !*mesh) return fail(kErrNull, op, "null mesh");
    if (!pointIn(p, op)) return 1;
    JsSrfPtMesh* m = *mesh;
    // The records are compared by address, so an equal copy of the surface takes the slower way
    // without the mesh, with the same kind of result.
    if (srf && srf != m->srf) {
      // A mesh of another surface: the surface given wins.
      return DistPntSrf(p, srf, opt, uv, foot, d);
    }
    double u, v, dd;
    V3 f;
    // Without a prepared projector null is passed, and nearestOnSrf then tries to build one from
    // the surface for this query.
    if (nearestOnSrf(m->s, m->srf, v3(*p), m->box, u, v, f, dd, m->hasProj ? &m->proj : nullptr) == 1)
      return fail(kErrNotFound, op, "no nearest point");
    if (uv) *uv = JsPoint2{u, v};
    if (foot) *foot = jp(f);
    if (d) *d = dd;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// Destroys the object, frees its memory and clears the handle, so a null or already released
// handle is accepted and gives 0.
int SfPtMeshDealloc(JsSrfPtMesh** mesh) {
  if (!mesh || !*mesh) return 0;
  try {
    (*mesh)->~JsSrfPtMesh();
  } catch (...) {
  }
  void* mem = *mesh;
  JkMemFree(&mem);
  *mesh = nullptr;
  return 0;
}

// A parameter point lies at a pole when a unit parameter step there moves the
// point by (almost) nothing in one direction.
static bool atPole(const Srf& s, double u, double v) {
  V3 d[3];
  evalSrf(s, u, v, 1, d);
  // Speed times the length of the domain estimates how far the point moves over the full range,
  // which makes the test independent of how the parameters are scaled.
  double su = norm(d[1]) * (s.u.k1 - s.u.k0), sv = norm(d[2]) * (s.v.k1 - s.v.k0);
  double tol = JgTolPoint * 1e-3;
  return su < tol || sv < tol;
}

// Tells whether two parameter points are the same point in space, as the two sides of a seam are.
// Gives 1 only if they are; 0 also stands for an error and for either point at a pole.
int JkSameSrfPtNoPole(const JsNurbSurf* srf, const JsPoint2* a, const JsPoint2* b) {
  static const char* op = "JkSameSrfPtNoPole";
  try {
    Srf s;
    if (!surfIn(srf, s, op)) return 0;
    if (!a || !b) return fail(kErrNull, op, "null point"), 0;
    if (!finite(a) || !finite(b)) return fail(kErrNonFinite, op, "parameter point"), 0;
    // Points outside the knot range are moved to its edge before the comparison.
    double ua = clampd(a->u, s.u.k0, s.u.k1), va = clampd(a->v, s.v.k0, s.v.k1);
    double ub = clampd(b->u, s.u.k0, s.u.k1), vb = clampd(b->v, s.v.k0, s.v.k1);
    // At a pole many parameter values share one point in space, so coincidence there says nothing
    // about the parameters; the answer is 0 even for a equal to b.
    if (atPole(s, ua, va) || atPole(s, ub, vb)) return 0;
    return dist(pointSrf(s, ua, va), pointSrf(s, ub, vb)) < JgTolPoint ? 1 : 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception"), 0;
  }
}

// Right-handed frame at the foot of p: columns x, y, the surface normal and, as the fourth, the
// foot itself.
int JkSrfPtGetDtm(const JsNurbSurf* srf, const JsPoint* p, JsMat3* frame) {
  static const char* op = "JkSrfPtGetDtm";
  try {
    Srf s;
    if (!pointIn(p, op) || !surfIn(srf, s, op)) return 1;
    if (!frame) return fail(kErrNull, op, "null output");
    double box[4];
    knotBox(s, box);
    double u, v, dd;
    V3 f;
    if (nearestOnSrf(s, srf, v3(*p), box, u, v, f, dd, nullptr) == 1) return fail(kErrNotFound, op, "no foot point");
    V3 d[3];
    evalSrf(s, u, v, 1, d);
    V3 n;
    if (!normalSrf(s, u, v, n)) return fail(kErrDegenerate, op, "no normal at the foot");
    // Removes the normal's share from Su, so that x is exactly perpendicular to n.
    V3 x = d[1] - dot(d[1], n) * n;
    if (!unit(x)) {
      // Su vanishes, as at a pole: the v tangent takes the role of y and x follows as y cross n.
      // With y = (0, 1, 0) and n = (0, 0, 1), x is (1, 0, 0). If Sv vanishes too, some direction
      // perpendicular to n serves.
      x = d[2] - dot(d[2], n) * n;
      if (!unit(x)) x = perp(n);
      x = cross(x, n);
    }
    V3 y = cross(n, x);
    frame->ident = 0;
    V3 cols[4] = {x, y, n, f};
    for (int c = 0; c < 4; ++c) {
      frame->m[0][c] = cols[c].x;
      frame->m[1][c] = cols[c].y;
      frame->m[2][c] = cols[c].z;
    }
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// First hit of the ray from p along dir. Returns 0 with uv and hit set, 1 on an error, and 2 when
// the ray meets nothing, which leaves both outputs untouched.
int JkPntOnSrf(const JsNurbSurf* srf, const JsPoint* p, const JsPoint* dir, double tol, JsPoint2* uv, JsPoint* hit) {
  static const char* op = "JkPntOnSrf";
  try {
    Srf s;
    if (!pointIn(p, op) || !pointIn(dir, op) || !surfIn(srf, s, op)) return 1;
    if (!uv || !hit) return fail(kErrNull, op, "null output");
    V3 D = v3(*dir);
    if (!unit(D)) return fail(kErrDegenerate, op, "zero direction");
    // A negative or NaN tolerance is replaced by the default.
    if (!(tol >= 0)) tol = JgTolPoint;
    Handle(Geom_BSplineSurface) h = geomocc::toOcc(srf);
    if (h.IsNull()) return fail(kErrOcct, op, "surface conversion");
    double best = 1e300, bu = 0, bv = 0;
    try {
      Handle(Geom_Line) L = new Geom_Line(gp_Pnt(p->x, p->y, p->z), gp_Dir(D.x, D.y, D.z));
      GeomAPI_IntCS cs(L, h);
      if (cs.IsDone())
        for (int i = 1; i <= cs.NbPoints(); ++i) {
          double u, v, w;
          cs.Parameters(i, u, v, w);
          // w is the signed length along the unit direction. Hits behind p count only up to tol,
          // which keeps a start point lying on the surface itself; among the rest the smallest w
          // wins.
          if (w >= -tol && w < best) {
            best = w;
            bu = u;
            bv = v;
          }
        }
    } catch (...) {
      return fail(kErrOcct, op, "line-surface intersection");
    }
    if (best >= 1e300) return 2;
    // Polish: Newton on S(u, v) - (p + w D) = 0 in (u, v, w).
    double u = bu, v = bv, w = best;
    for (int it = 0; it < 20; ++it) {
      V3 S[3];
      evalSrf(s, u, v, 1, S);
      V3 r = S[0] - (v3(*p) + w * D);
      // Solve [Su Sv -D] x = -r.
      V3 a = S[1], b = S[2], c = -D;
      double det = dot(a, cross(b, c));
      // The determinant vanishes where the ray is tangent to the surface or the tangents
      // degenerate; the intersection found so far then stands.
      if (std::fabs(det) < 1e-300) break;
      // Cramer's rule for the changes of u, v and w: in each, -r takes the place of one column.
      double x = -dot(r, cross(b, c)) / det, y = -dot(a, cross(r, c)) / det, z = -dot(a, cross(b, r)) / det;
      u = clampd(u + x, s.u.k0, s.u.k1);
      v = clampd(v + y, s.v.k0, s.v.k1);
      w += z;
      if (std::fabs(x) + std::fabs(y) < 1e-15 * (1 + std::fabs(u) + std::fabs(v))) break;
    }
    // The hit is evaluated from the surface at the polished u and v, so it lies on the surface; w
    // served only the iteration.
    uv->u = u;
    uv->v = v;
    *hit = jp(pointSrf(s, u, v));
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// ---- exported: curves into and out of parameter space --------------------------------
namespace {

// Unwraps the u (v) of a run of projected points on a closed direction so the
// run stays continuous, then moves it back into the domain as far as it goes.
void unwrap(std::vector<double>& x, bool closed, double k0, double k1) {
  if (!closed || x.empty()) return;
  double per = k1 - k0;
  for (size_t i = 1; i < x.size(); ++i) {
    while (x[i] - x[i - 1] > 0.5 * per) x[i] -= per;
    while (x[i] - x[i - 1] < -0.5 * per) x[i] += per;
  }
  // The whole run shifts by full periods, which keeps it continuous. Its lowest value ends up in
  // the domain, while the upper part may stick out beyond k1.
  double lo = *std::min_element(x.begin(), x.end());
  double shift = 0;
  while (lo + shift < k0 - 1e-9 * per) shift += per;
  while (lo + shift >= k1 - 1e-9 * per) shift -= per;
  for (double& e : x) e += shift;
}

// A copy of curve c (record src) of dimension dim with every control point
// mapped through the affine map (exact for the homogeneous points); the
// interval and the closed flag are kept. Null on allocation failure.
template <class Map>
JsNurbCurv* mapAffine(const Crv& c, const JsNurbCurv* src, int dim, Map map, const char* op) {
  JsNurbCurv* r = newCrv(dim, c.rat, c.deg, c.ncp, op);
  if (!r) return nullptr;
  // The knots carry over unchanged because the new curve has the same degree and number of control
  // points.
  std::memcpy(r->kv.knots, src->kv.knots, sizeof(double) * (size_t)src->kv.nknots);
  for (int i = 0; i < c.ncp; ++i) {
    const double* q = c.P + (size_t)i * c.stride;
    // The map acts on the true point, so the weight is divided out first and multiplied back
    // below; this is why weights must not be zero.
    double w = c.rat ? q[c.dim] : 1.0;
    V3 P = map(V3{q[0] / w, q[1] / w, c.dim == 3 ? q[2] / w : 0.0});
    double* o = r->cps + (size_t)i * r->stride;
    o[0] = P.x * w;
    o[1] = P.y * w;
    if (dim == 3) o[2] = P.z * w;
    if (c.rat) o[dim] = w;
  }
  finishCrv(r);
  // Set after finishCrv, so that the source's interval and closed flag are what the new curve ends
  // up with.
  r->kv.t0 = c.t0;
  r->kv.t1 = c.t1;
  r->kv.closed = src->kv.closed;
  return r;
}

// Fits the uv curve of the nearest points of a 3D curve on a surface.
JsNurbCurv* projectCurve(const Crv& c, const Srf& s, const JsNurbSurf* srec, double uvTol, const char* op) {
  double box[4];
  knotBox(s, box);
  // Dense samples of the projection, unwrapped, then a fit of them.
  std::vector<double> br = geomfit::breaksOf(c, c.t0, c.t1);
  // Sampling steps per span: a cubic gets 4 * 4 = 16.
  int per = 4 * (c.deg + 1);
  std::vector<double> ts, us, vs;
  double pu = 0, pv = 0;
  bool have = false;
  for (size_t i = 0; i + 1 < br.size(); ++i)
    for (int k = (i == 0 ? 0 : 1); k <= per; ++k) {
      double t = br[i] + (br[i + 1] - br[i]) * k / per;
      V3 P = pointCrv(c, t);
      double u, v, d;
      V3 f;
      int r;
      // Each sample starts from the foot of the one before. This follows one branch of the surface
      // and spares a global search per sample.
      if (have) {
        u = pu;
        v = pv;
        r = newtonSrf(s, P, box, u, v, 60, 0.0);
        // A jump means the local search lost the curve: search globally.
        if (dist(pointSrf(s, u, v), P) > 10 * uvTol + 1e-6 * (1 + norm(P))) r = nearestOnSrf(s, srec, P, box, u, v, f, d, nullptr);
      } else {
        r = nearestOnSrf(s, srec, P, box, u, v, f, d, nullptr);
      }
      if (r == 1) return nullptr;
      ts.push_back(t);
      us.push_back(u);
      vs.push_back(v);
      pu = u;
      pv = v;
      have = true;
    }
  // Must come before the fit: the lambda below interpolates between neighbouring samples, and a
  // seam jump from 0.99 to 0.01 would pass through 0.5.
  unwrap(us, s.u.closed != 0, s.u.k0, s.u.k1);
  unwrap(vs, s.v.closed != 0, s.v.k0, s.v.k1);
  // The target between samples: local projection seeded by interpolation of
  // the samples, continuous with them.
  auto f = [&](double t, V3& q) {
    // Finds the sample interval that holds t. At the last sample upper_bound returns the end, so k
    // is pulled back and a becomes 1.
    size_t k = std::upper_bound(ts.begin(), ts.end(), t) - ts.begin();
    if (k == 0) k = 1;
    if (k >= ts.size()) k = ts.size() - 1;
    double a = (t - ts[k - 1]) / (ts[k] - ts[k - 1]);
    double u = us[k - 1] + a * (us[k] - us[k - 1]), v = vs[k - 1] + a * (vs[k] - vs[k - 1]);
    double uu = u, vv = v;
    // Project within the (possibly shifted) copy of the domain.
    double shiftU = 0, shiftV = 0;
    if (s.u.closed) {
      double per = s.u.k1 - s.u.k0;
      while (uu + shiftU > s.u.k1) shiftU -= per;
      while (uu + shiftU < s.u.k0) shiftU += per;
    }
    if (s.v.closed) {
      double per = s.v.k1 - s.v.k0;
      while (vv + shiftV > s.v.k1) shiftV -= per;
      while (vv + shiftV < s.v.k0) shiftV += per;
    }
    uu += shiftU;
    vv += shiftV;
    newtonSrf(s, pointCrv(c, t), box, uu, vv, 60, 0.0);
    // Undoes the shift, so the fit sees the unwrapped value. On 0..1 a seed of 1.05 is projected
    // at 0.05 and handed back near 1.05.
    q = V3{uu - shiftU, vv - shiftV, 0.0};
    return true;
  };
  // The fitted uv curve has degree 3 or more, even for a straight source curve, as its image in
  // the parameter plane may bend.
  return geomfit::fitAdaptiveNew(f, c.t0, c.t1, 2, std::max(3, c.deg), br, uvTol, op);
}

}  // namespace

// Returns 0 with a new uv curve that the caller owns, or 1 with *uv null. Points off the surface
// are taken to their nearest points.
int CrvSpaceToUV(const JsNurbCurv* crv, const JsNurbSurf* srf, double uvTol, double parTol, int dim, JsNurbCurv** uv) {
  static const char* op = "CrvSpaceToUV";
  (void)parTol;
  (void)dim;
  try {
    if (!uv) return fail(kErrNull, op, "null output");
    *uv = nullptr;
    Crv c;
    Srf s;
    if (!useCrv(crv, c, op)) return 1;
    if (!surfIn(srf, s, op)) return 1;
    if (!(uvTol > 0) || !std::isfinite(uvTol)) return fail(kErrTol, op, "parameter tolerance");
    V3 O, A, B;
    double u0, v0;
    // On such a plane the uv curve keeps the degree, knots and weights of the source. uvTol must
    // still be valid, although the exact way does not use it.
    if (affinePlane(s, O, A, B, u0, v0)) {
      // Exact: the affine inverse applied to the control points.
      auto toUv = [&](V3 P) {
        double x, y;
        affineInv(A, B, P - O, x, y);
        return uv3(u0 + x, v0 + y);
      };
      *uv = mapAffine(c, crv, 2, toUv, op);
      return *uv ? 0 : 1;
    }
    JsNurbCurv* r = projectCurve(c, s, srf, uvTol, op);
    if (!r) return fail(kErrFit, op, "projection into parameter space");
    *uv = r;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// Another argument order for CrvSpaceToUV; the surface is not required to be a plane.
int PrjCvOnXRectPln(double uvTol, const JsNurbCurv* crv, const JsNurbSurf* plane, JsNurbCurv** uv) {
  return CrvSpaceToUV(crv, plane, uvTol, 1e-9, 3, uv);
}

// Fills res with three new curves: the uv curve, its image in space and a copy of the source. It
// is all or nothing: on failure the slots stay null and whatever was already made is freed.
int NrmPrjCv1To1(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol, JsNrmPrjRes* res) {
  static const char* op = "NrmPrjCv1To1";
  try {
    if (!res) return fail(kErrNull, op, "null output");
    res->crv[0] = res->crv[1] = res->crv[2] = nullptr;
    Crv c;
    Srf s;
    if (!useCrv(crv, c, op)) return 1;
    if (c.dim != 3) return fail(kErrBadCurve, op, "a 3D curve is needed");
    if (!surfIn(srf, s, op)) return 1;
    if (!(tol > 0) || !std::isfinite(tol)) return fail(kErrTol, op, "tolerance");
    JsNurbCurv* uvc = nullptr;
    // tol is a distance in space, while CrvSpaceToUV wants one in parameters, hence the
    // conversion.
    if (CrvSpaceToUV(crv, srf, uvTolAt(s, tol), 1e-9, 3, &uvc) != 0) return 1;
    JsNurbCurv* c3 = nullptr;
    if (JkCrvUVtoNrb(srf, uvc, tol, &c3) != 0) {
      freeCrv(uvc);
      return 1;
    }
    JsNurbCurv* cp = copyCrv(crv, op);
    if (!cp) {
      freeCrv(uvc);
      freeCrv(c3);
      return 1;
    }
    res->crv[0] = uvc;
    res->crv[1] = c3;
    res->crv[2] = cp;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// The opposite of CrvSpaceToUV: the 3D image of a uv curve. Returns 0 with a new curve that the
// caller owns, or 1 with *crv null.
int JkCrvUVtoNrb(const JsNurbSurf* srf, const JsNurbCurv* uv, double tol, JsNurbCurv** crv) {
  static const char* op = "JkCrvUVtoNrb";
  try {
    if (!crv) return fail(kErrNull, op, "null output");
    *crv = nullptr;
    Crv c;
    Srf s;
    if (!useCrv(uv, c, op)) return 1;
    if (!surfIn(srf, s, op)) return 1;
    if (!(tol > 0) || !std::isfinite(tol)) return fail(kErrTol, op, "tolerance");
    V3 O, A, B;
    double u0, v0;
    if (affinePlane(s, O, A, B, u0, v0)) {
      // The x and y of a uv control point are u and v, and the affine map places them in space
      // exactly.
      auto toSpace = [&](V3 P) { return O + (P.x - u0) * A + (P.y - v0) * B; };
      *crv = mapAffine(c, uv, 3, toSpace, op);
      return *crv ? 0 : 1;
    }
    // Elsewhere the curve is joined with the surface into one entity, whose point(t) is the
    // surface point at uv(t), and that is fitted within tol.
    CrvEnt e;
    e.c = c;
    e.s = s;
    e.onSrf = true;
    auto f = [&e](double t, V3& q) {
      q = e.point(t);
      return true;
    };
    // Breaks: the uv curve's knots and where it crosses knot lines of the surface.
    std::vector<double> br = geomfit::breaksOf(c, c.t0, c.t1);
    JsNurbCurv* r = geomfit::fitAdaptiveNew(f, c.t0, c.t1, 3, std::max(3, c.deg), br, tol, op);
    if (!r) return 1;
    r->kv.closed = uv->kv.closed;
    *crv = r;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

// ---- exported: closest points of two entities ------------------------------------------
namespace {

bool isCurveKind(int k) { return k == JK_ENT_CURVE || k == JK_ENT_CURVE10 || (k >= 11 && k <= 14) || k == JK_ENT_UVCURVE; }

// Result of a pair search. A curve uses the first parameter slot and a surface both, as u and v; d
// stays 1e300 until something is found.
struct DistRes {
  double pa[2] = {0, 0}, pb[2] = {0, 0};
  V3 a, b;
  double d = 1e300;
};

bool pointCurve(V3 P, const CrvEnt& e, double* par, V3& foot, double& d) {
  double t;
  if (!nearestOnCrv(e, P, e.c.t0, e.c.t1, t, foot, d)) return false;
  par[0] = t;
  return true;
}

bool pointSurf(V3 P, const Srf& s, const JsNurbSurf* rec, double* par, V3& foot, double& d) {
  double box[4];
  knotBox(s, box);
  double u, v;
  if (nearestOnSrf(s, rec, P, box, u, v, foot, d, nullptr) == 1) return false;
  par[0] = u;
  par[1] = v;
  return true;
}

// Nearest points of two curves: a grid of samples, then Gauss-Newton.
void curveCurve(const CrvEnt& A, const CrvEnt& B, DistRes& r) {
  // The grid grows with the control points: 10 of them give 8 * 12 = 96 intervals, and the cap of
  // 400 bounds the number of pairs.
  int na = 8 * (A.c.ncp + 2), nb = 8 * (B.c.ncp + 2);
  na = std::min(na, 400);
  nb = std::min(nb, 400);
  std::vector<V3> pb(nb + 1);
  // The points of B are computed once and reused for every sample of A.
  for (int j = 0; j <= nb; ++j) pb[j] = B.point(B.c.t0 + (B.c.t1 - B.c.t0) * j / nb);
  std::vector<std::pair<double, std::pair<double, double>>> best;
  for (int i = 0; i <= na; ++i) {
    double s = A.c.t0 + (A.c.t1 - A.c.t0) * i / na;
    V3 p = A.point(s);
    double bd = 1e300, bt = B.c.t0;
    for (int j = 0; j <= nb; ++j) {
      double d = dist(p, pb[j]);
      if (d < bd) {
        bd = d;
        bt = B.c.t0 + (B.c.t1 - B.c.t0) * j / nb;
      }
    }
    // One entry per sample of A with its nearest sample of B; the six nearest pairs then become
    // starts for the refinement.
    best.push_back({bd, {s, bt}});
  }
  std::sort(best.begin(), best.end());
  if (best.size() > 6) best.resize(6);
  for (auto& c : best) {
    double s = c.second.first, t = c.second.second;
    double d = geomisx::refineCC(A, B, A.c.t0, A.c.t1, B.c.t0, B.c.t1, s, t);
    if (d < r.d) {
      r.d = d;
      r.pa[0] = s;
      r.pb[0] = t;
      r.a = A.point(s);
      r.b = B.point(t);
    }
  }
}

// Nearest points of a curve and a surface: samples of the curve projected,
// then a golden-section search on the distance about the best sample.
void curveSurf(const CrvEnt& A, const Srf& s, const JsNurbSurf* rec, DistRes& r) {
  double box[4];
  knotBox(s, box);
  int n = std::min(400, 8 * (A.c.ncp + 2));
  double u = 0, v = 0;
  bool seeded = false;
  // While seeded is false this searches globally and only writes uu and vv; afterwards they are
  // the start on entry and the foot on return.
  auto distAt = [&](double t, double& uu, double& vv, V3& p, V3& f) {
    p = A.point(t);
    double d;
    if (seeded) {
      newtonSrf(s, p, box, uu, vv, 40, 0.0);
      f = pointSrf(s, uu, vv);
      d = dist(f, p);
    } else {
      nearestOnSrf(s, rec, p, box, uu, vv, f, d, nullptr);
    }
    return d;
  };
  double bt = A.c.t0, bd = 1e300;
  double bu = 0, bv = 0;
  for (int i = 0; i <= n; ++i) {
    double t = A.c.t0 + (A.c.t1 - A.c.t0) * i / n;
    V3 p, f;
    double d = distAt(t, u, v, p, f);
    seeded = true;
    // Every few samples a global look keeps the track honest.
    if (i % 16 == 0) {
      // The tracked foot can stay on a part of the surface that is no longer the nearest. If the
      // global foot is nearer, the track continues from there.
      double uu, vv, dg;
      V3 fg;
      if (nearestOnSrf(s, rec, p, box, uu, vv, fg, dg, nullptr) != 1 && dg < d) {
        d = dg;
        u = uu;
        v = vv;
      }
    }
    if (d < bd) {
      bd = d;
      bt = t;
      bu = u;
      bv = v;
    }
  }
  double h = (A.c.t1 - A.c.t0) / n;
  // The bracket is one sample step to each side of the best sample, cut off at the curve's ends.
  double lo = std::max(A.c.t0, bt - h), hi = std::min(A.c.t1, bt + h);
  for (int k = 0; k < 80; ++k) {
    double m1 = lo + 0.381966011250105 * (hi - lo), m2 = lo + 0.618033988749895 * (hi - lo);
    // Both trials start from the foot of the best sample, so that neither inherits a drift of the
    // other.
    double u1 = bu, v1 = bv, u2 = bu, v2 = bv;
    V3 p, f;
    double d1 = distAt(m1, u1, v1, p, f), d2 = distAt(m2, u2, v2, p, f);
    // Each step keeps 0.618 of the bracket, so 80 steps shrink it to rounding level. This relies
    // on the distance having a single minimum inside the bracket.
    if (d1 < d2) hi = m2; else lo = m1;
  }
  double t = 0.5 * (lo + hi);
  V3 p, f;
  double d = distAt(t, bu, bv, p, f);
  r.d = d;
  r.pa[0] = t;
  r.pb[0] = bu;
  r.pb[1] = bv;
  r.a = p;
  r.b = f;
}

}  // namespace

// Distance between two entities, with the parameters and points where it occurs. Handled are point
// with point, curve or surface, curve with curve, and curve with surface; two surfaces are
// refused. The outputs may each be null.
int JkNrbEvalDist(const JsGeomEnt* a, const JsGeomEnt* b, int mode, double parA[2], double parB[2], JsPoint* ptA,
                  JsPoint* ptB, double* d) {
  static const char* op = "JkNrbEvalDist";
  (void)mode;
  try {
    if (!a || !b) return fail(kErrNull, op, "null entity");
    DistRes r;
    bool swap = false;
    const JsGeomEnt* x = a;
    const JsGeomEnt* y = b;
    // Order the pair: point first, then curves, then surfaces.
    auto rank = [](int k) { return k == JK_ENT_POINT ? 0 : (k == JK_ENT_SURF ? 2 : 1); };
    // With the lower rank first, each mixed pair needs one branch; swap remembers to exchange the
    // results at the end. Unknown kinds rank with the curves and are refused further down.
    if (rank(x->kind) > rank(y->kind)) {
      std::swap(x, y);
      swap = true;
    }
    int kx = x->kind, ky = y->kind;
    bool cx = isCurveKind(kx), cy = isCurveKind(ky);
    if (kx == JK_ENT_POINT) {
      if (!x->pnt) return fail(kErrNull, op, "null point");
      if (!finite(x->pnt)) return fail(kErrNonFinite, op, "point");
      V3 P = v3(*x->pnt);
      r.a = P;
      if (ky == JK_ENT_POINT) {
        if (!y->pnt || !finite(y->pnt)) return fail(kErrNonFinite, op, "point");
        r.b = v3(*y->pnt);
        r.d = dist(r.a, r.b);
      } else if (cy) {
        CrvEnt e;
        if (!curveEnt(y, e, op)) return 1;
        // A 2D curve measures in the plane z = 0, so the reported point is flattened too and
        // agrees with the distance.
        if (e.dim() == 2) r.a.z = 0;
        if (!pointCurve(r.a, e, r.pb, r.b, r.d)) return fail(kErrNotFound, op, "no nearest point");
      } else if (ky == JK_ENT_SURF) {
        Srf s;
        if (!useSrf(y->srf, s, op)) return 1;
        if (!pointSurf(P, s, y->srf, r.pb, r.b, r.d)) return fail(kErrNotFound, op, "no nearest point");
      } else {
        return fail(kErrKind, op, "entity kind");
      }
    } else if (cx && cy) {
      CrvEnt A, B;
      if (!curveEnt(x, A, op) || !curveEnt(y, B, op)) return 1;
      curveCurve(A, B, r);
    } else if (cx && ky == JK_ENT_SURF) {
      CrvEnt A;
      Srf s;
      if (!curveEnt(x, A, op)) return 1;
      if (!useSrf(y->srf, s, op)) return 1;
      if (A.dim() != 3) return fail(kErrKind, op, "a 2D curve has no distance to a surface");
      curveSurf(A, s, y->srf, r);
    } else {
      return fail(kErrKind, op, "entity kinds without a distance here");
    }
    // Back to the caller's order. For a = surface and b = point the search left u and v in pb, and
    // the exchange puts them into pa.
    if (swap) {
      std::swap(r.a, r.b);
      std::swap(r.pa[0], r.pb[0]);
      std::swap(r.pa[1], r.pb[1]);
    }
    // Tested against the caller's a, not the reordered x. A point leaves parA untouched, a curve
    // writes parA[0], and only a surface writes parA[1] as well.
    if (parA && a->kind != JK_ENT_POINT) {
      parA[0] = r.pa[0];
      if (a->kind == JK_ENT_SURF) parA[1] = r.pa[1];
    }
    if (parB && b->kind != JK_ENT_POINT) {
      parB[0] = r.pb[0];
      if (b->kind == JK_ENT_SURF) parB[1] = r.pb[1];
    }
    if (ptA) *ptA = jp(r.a);
    if (ptB) *ptB = jp(r.b);
    if (d) *d = r.d;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}
