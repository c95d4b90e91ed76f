// Curves fitted to runs of points: the three-point circle tangent in closed
// form, and the cubic approximation by the layer's least-squares fitter with
// the exact interpolation as its last resort.
#include "geom/GeomPtsFit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"
#include "geom/GeomFit.h"
#include "geom/GeomInterp.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace {

constexpr int kDeg = 3;

JsPoint Pnt(int dim, const double* p) { return JsPoint{p[0], p[1], dim == 3 ? p[2] : 0.0}; }

bool Finite(int dim, const double* p) {
  for (int k = 0; k < dim; ++k)
    if (!std::isfinite(p[k])) return false;
  return true;
}

// (b - a) / |b - a|^2: the point b inverted about a.
JsPoint Inverted(const JsPoint& a, const JsPoint& b) {
  const JsPoint d = b - a;
  return (1.0 / dot(d, d)) * d;
}

// The clamped knots of nc control points over the parameters t: interior
// knots placed so that every span holds parameters.
std::vector<double> SpreadKnots(const std::vector<double>& t, int nc) {
  const int n = static_cast<int>(t.size());
  std::vector<double> U(static_cast<size_t>(nc + kDeg + 1), 0.0);
  for (int k = nc; k <= nc + kDeg; ++k) U[k] = 1.0;
  const double d = static_cast<double>(n) / (nc - kDeg);
  for (int j = 1; j <= nc - kDeg - 1; ++j) {
    const int i = std::clamp(static_cast<int>(j * d), 1, n - 1);
    const double a = j * d - i;
    U[kDeg + j] = (1.0 - a) * t[i - 1] + a * t[i];
  }
  return U;
}

// The largest distance of the curve at t[k] from Q[k].
double WorstMiss(const std::vector<double>& U, const std::vector<JsPoint>& P, const std::vector<double>& t,
                 const std::vector<JsPoint>& Q) {
  const int nc = static_cast<int>(P.size());
  std::vector<double> cp(static_cast<size_t>(nc) * 3);
  for (int i = 0; i < nc; ++i) {
    cp[i * 3] = P[i].x;
    cp[i * 3 + 1] = P[i].y;
    cp[i * 3 + 2] = P[i].z;
  }
  Crv cv;
  cv.deg = kDeg;
  cv.ncp = nc;
  cv.dim = 3;
  cv.stride = 3;
  cv.U = U.data();
  cv.P = cp.data();
  cv.k0 = cv.t0 = 0.0;
  cv.k1 = cv.t1 = 1.0;
  double worst = 0.0;
  for (size_t k = 0; k < t.size(); ++k) worst = std::max(worst, dist(pointCrv(cv, t[k]), Q[k]));
  return worst;
}

}  // namespace

int JkGet3PtArcTan(int dim, const double* p0, const double* p1, const double* p2, int at, double* tan) {
  return Op("JkGet3PtArcTan", Out(tan, dim == 2 || dim == 3 ? dim : 1)).run([&](const Op& op) -> int {
    if (!op.out(tan) || !op.given(p0, p1, p2)) return 1;
    if (dim != 2 && dim != 3) return op.fail(kGeomRange, "dimension not 2 or 3");
    if (at < 0 || at > 2) return op.fail(kGeomRange, "point index not 0, 1 or 2");
    if (!Finite(dim, p0) || !Finite(dim, p1) || !Finite(dim, p2)) return op.fail(kGeomNonFinite);
    const JsPoint a = Pnt(dim, p0), b = Pnt(dim, p1), c = Pnt(dim, p2);
    if (dist(a, b) <= JgTolPoint || dist(b, c) <= JgTolPoint || dist(a, c) <= JgTolPoint)
      return op.fail(kGeomDegenerate, "two of the points coincide");
    // Inverted about the point, the circle becomes a line through the other
    // two images, parallel to the tangent there; the images' order gives
    // the sense in which the points run.
    JsPoint d{};
    if (at == 0) d = Inverted(a, b) - Inverted(a, c);
    if (at == 1) d = Inverted(b, c) - Inverted(b, a);
    if (at == 2) d = Inverted(c, a) - Inverted(c, b);
    const double len = norm(d);
    if (!(len > 0.0)) return op.fail(kGeomDegenerate, "no tangent");
    tan[0] = d.x / len;
    tan[1] = d.y / len;
    if (dim == 3) tan[2] = d.z / len;
    return 0;
  });
}

int JkAproxPtsCvDg3(int dim, int n, const double* pts, const double* tan0, const double* tan1, double tol,
                    JsNurbCurv** out) {
  return Op("JkAproxPtsCvDg3", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    *out = nullptr;
    if (!op.given(pts) || !op.tol(tol)) return 1;
    if (dim != 2 && dim != 3) return op.fail(kGeomRange, "dimension not 2 or 3");
    if (n < 2) return op.fail(kGeomCount, "fewer than 2 points");
    for (int k = 0; k < n; ++k)
      if (!Finite(dim, pts + static_cast<size_t>(k) * dim)) return op.fail(kGeomNonFinite);
    // The end directions as unit vectors.
    JsPoint dirs[2] = {};
    const double* given[2] = {tan0, tan1};
    for (int e = 0; e < 2; ++e) {
      if (!given[e]) continue;
      if (!Finite(dim, given[e])) return op.fail(kGeomNonFinite);
      const JsPoint v = Pnt(dim, given[e]);
      const double len = norm(v);
      if (!(len > 0.0)) return op.fail(kGeomZeroVec);
      dirs[e] = (1.0 / len) * v;
    }
    std::vector<double> t(static_cast<size_t>(n));
    double range[2] = {0.0, 0.0};
    if (MkUParam(n, dim, nullptr, pts, 1, range, kJkParamChord, 0, t.data()) != 0) return 1;
    std::vector<JsPoint> Q(static_cast<size_t>(n));
    double chord = 0.0;
    for (int k = 0; k < n; ++k) {
      Q[k] = Pnt(dim, pts + static_cast<size_t>(k) * dim);
      if (k > 0) chord += dist(Q[k - 1], Q[k]);
    }
    const int lo = tan0 ? 2 : 1, hi = tan1 ? 2 : 1;
    // Least squares, from one span up, while fewer control points than
    // points are asked for.
    for (int nc = kDeg + 1; nc == kDeg + 1 || nc < n; nc += std::max(1, (nc - kDeg) / 2)) {
      if (nc - lo - hi > n - 2) break;
      const std::vector<double> U = SpreadKnots(t, nc);
      std::vector<JsPoint> P(static_cast<size_t>(nc));
      P.front() = Q.front();
      P.back() = Q.back();
      // A clamped cubic leaves its ends at 3 (P1 - P0) / U[4] and
      // 3 (Pn - Pn-1) / (1 - U[n - 1]): both at the chord polygon's speed.
      if (tan0) P[1] = Q.front() + (U[kDeg + 1] * chord / kDeg) * dirs[0];
      if (tan1) P[nc - 2] = Q.back() - ((1.0 - U[nc - 1]) * chord / kDeg) * dirs[1];
      if (!geomfit::leastSquaresFixed(U, kDeg, t, Q, P, lo, hi)) continue;
      if (WorstMiss(U, P, t, Q) > tol) continue;
      JsNurbCurv* c = newCrv(dim, 0, kDeg, nc, op);
      if (!c) return 1;
      std::memcpy(c->kv.knots, U.data(), sizeof(double) * U.size());
      for (int i = 0; i < nc; ++i) {
        c->cps[static_cast<size_t>(i) * dim] = P[i].x;
        c->cps[static_cast<size_t>(i) * dim + 1] = P[i].y;
        if (dim == 3) c->cps[static_cast<size_t>(i) * dim + 2] = P[i].z;
      }
      finishCrv(c);
      *out = c;
      return 0;
    }
    // Every point held: the interpolation with the end directions.
    double tans[8] = {dirs[0].x, dirs[0].y, dirs[0].z, 0.0, dirs[1].x, dirs[1].y, dirs[1].z, 0.0};
    int32_t tanIdx[2] = {0, n - 1};
    JsInterpData data{};
    data.dim = dim;
    data.npts = n;
    data.pts = pts;
    data.ntan = (tan0 ? 1 : 0) + (tan1 ? 1 : 0);
    data.tans = tan0 ? tans : tans + 4;
    data.tanIdx = tan0 ? tanIdx : tanIdx + 1;
    data.scalar = 1.0;
    JsKnotVec kv{};
    if (MkAugKnot(&data, kDeg, t.data(), kJkInterpOpen, t[n - 1], &kv) != 0) return 1;
    JsNurbCurv* c = nullptr;
    if (JkMemAlloc(sizeof(JsNurbCurv), reinterpret_cast<void**>(&c)) != 0 || !c) {
      JkMemFree(&kv.knots);
      return op.fail(kGeomNoMem);
    }
    std::memset(c, 0, sizeof *c);
    const int st = PntDerivInterp(&data, kDeg, t.data(), &kv, kJkInterpOpen, range, c);
    JkMemFree(&kv.knots);
    if (st != 0) {
      JkCrvFree(&c);
      return 1;
    }
    *out = c;
    return 0;
  });
}
