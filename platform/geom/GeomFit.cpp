// The adaptive least-squares fitter that turns every point run of the layer
// into a curve, and the loft refit of several curves to one common form.
#include "geom/GeomFit.h"

#include <Eigen/Sparse>
#include <algorithm>
#include <cstring>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace geomfit {

namespace {

// A fit that fails is logged under op, unless op is null (an attempt).
int fitFail(int num, const char* op, const char* detail) { return op ? fail(num, op, detail) : 1; }

std::vector<double> flatKnots(const std::vector<double>& br, int deg) {
  std::vector<double> U;
  for (int k = 0; k < deg; ++k) U.push_back(br.front());
  for (double b : br) U.push_back(b);
  for (int k = 0; k < deg; ++k) U.push_back(br.back());
  return U;
}

}  // namespace

bool leastSquares(const std::vector<double>& U, int deg, const std::vector<double>& t, const std::vector<JsPoint>& Q,
                  std::vector<JsPoint>& P) {
  int n = (int)U.size() - deg - 1;  // control points
  int m = (int)t.size();
  if (n < deg + 1 || m < n) return false;
  P.assign(n, JsPoint{});
  P[0] = Q.front();
  P[n - 1] = Q.back();
  return leastSquaresFixed(U, deg, t, Q, P, 1, 1);
}

bool leastSquaresFixed(const std::vector<double>& U, int deg, const std::vector<double>& t,
                       const std::vector<JsPoint>& Q, std::vector<JsPoint>& P, int lo, int hi) {
  int n = (int)U.size() - deg - 1;  // control points
  int m = (int)t.size();
  if (n < deg + 1 || (int)P.size() != n || (int)Q.size() < m || lo < 1 || hi < 1 || lo + hi > n) return false;
  int nu = n - lo - hi;  // unknowns lo..n-hi-1
  if (nu == 0) return true;
  if (m < nu) return false;
  std::vector<Eigen::Triplet<double>> trip;
  Eigen::MatrixXd rhs = Eigen::MatrixXd::Zero(nu, 3);
  std::vector<double> N(deg + 1);
  // Accumulate the normal equations directly (banded, width 2 deg + 1).
  std::vector<double> band((size_t)nu * (2 * deg + 1), 0.0);
  for (int k = 0; k < m; ++k) {
    int s = geomk::span(deg, n, U.data(), t[k]);
    nrb::BasisDers(s, t[k], deg, 0, U.data(), N.data());
    JsPoint r = Q[k];
    for (int j = 0; j <= deg; ++j) {
      int c = s - deg + j;
      if (c < lo || c > n - 1 - hi) r = r - N[j] * P[c];
    }
    for (int a = 0; a <= deg; ++a) {
      int ca = s - deg + a;
      if (ca < lo || ca > n - 1 - hi) continue;
      rhs(ca - lo, 0) += N[a] * r.x;
      rhs(ca - lo, 1) += N[a] * r.y;
      rhs(ca - lo, 2) += N[a] * r.z;
      for (int b = 0; b <= deg; ++b) {
        int cb = s - deg + b;
        if (cb < lo || cb > n - 1 - hi) continue;
        band[(size_t)(ca - lo) * (2 * deg + 1) + (cb - ca + deg)] += N[a] * N[b];
      }
    }
  }
  for (int i = 0; i < nu; ++i)
    for (int d = 0; d <= 2 * deg; ++d) {
      int j = i + d - deg;
      if (j < 0 || j >= nu) continue;
      double v = band[(size_t)i * (2 * deg + 1) + d];
      if (v != 0.0) trip.emplace_back(i, j, v);
    }
  Eigen::SparseMatrix<double> A(nu, nu);
  A.setFromTriplets(trip.begin(), trip.end());
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver(A);
  if (solver.info() != Eigen::Success) return false;
  Eigen::MatrixXd X = solver.solve(rhs);
  if (solver.info() != Eigen::Success || !X.allFinite()) return false;
  for (int i = 0; i < nu; ++i) P[i + lo] = JsPoint{X(i, 0), X(i, 1), X(i, 2)};
  return true;
}

int fitAdaptive(const Target& f, double a, double b, int dim, int deg, std::vector<double> br, double tol,
                JsNurbCurv* out, const char* op) {
  if (!(b > a) || !(tol > 0)) return fitFail(kGeomRange, op, "empty fitting interval or tolerance");
  if (br.size() < 2) br = {a, b};
  deg = std::max(1, std::min(deg, kMaxFitDeg));
  const int maxCp = 4000;
  for (int round = 0; round < 30; ++round) {
    std::vector<double> U = flatKnots(br, deg);
    int n = (int)U.size() - deg - 1;
    if (n > maxCp) break;
    // Samples: deg + 3 per span (ends shared), enough for a determined fit.
    std::vector<double> t;
    std::vector<JsPoint> Q;
    int per = deg + 3;
    for (size_t s = 0; s + 1 < br.size(); ++s)
      for (int k = (s == 0 ? 0 : 1); k <= per; ++k) {
        double tt = br[s] + (br[s + 1] - br[s]) * k / per;
        JsPoint q{};
        if (!f(tt, q)) return fitFail(kGeomFitTol, op, "a point of the curve cannot be made");
        t.push_back(tt);
        Q.push_back(q);
      }
    std::vector<JsPoint> P;
    if (!leastSquares(U, deg, t, Q, P)) return fitFail(kGeomFitTol, op, "singular fitting system");
    // Check between the samples.
    std::vector<double> nb{br[0]};
    bool ok = true;
    geomk::Crv cv;
    std::vector<double> cp((size_t)n * 3);
    for (int i = 0; i < n; ++i) {
      cp[i * 3] = P[i].x;
      cp[i * 3 + 1] = P[i].y;
      cp[i * 3 + 2] = P[i].z;
    }
    cv.deg = deg;
    cv.ncp = n;
    cv.dim = 3;
    cv.rat = 0;
    cv.stride = 3;
    cv.U = U.data();
    cv.P = cp.data();
    cv.k0 = cv.t0 = a;
    cv.k1 = cv.t1 = b;
    for (size_t s = 0; s + 1 < br.size(); ++s) {
      double err = 0;
      for (int k = 0; k < per; ++k) {
        double tt = br[s] + (br[s + 1] - br[s]) * (k + 0.5) / per;
        JsPoint q{};
        if (!f(tt, q)) return fitFail(kGeomFitTol, op, "a point of the curve cannot be made");
        JsPoint c = geomk::pointCrv(cv, tt);
        err = std::max(err, geomk::dist(c, q));
      }
      // Sample points too (the fit is not interpolating): sample k of span s
      // stands at s * per + k, the spans sharing their ends.
      for (int k = 1; k < per; ++k) {
        size_t at = s * per + k;
        err = std::max(err, geomk::dist(geomk::pointCrv(cv, t[at]), Q[at]));
      }
      if (err > tol) {
        ok = false;
        nb.push_back(0.5 * (br[s] + br[s + 1]));
      }
      nb.push_back(br[s + 1]);
    }
    if (ok) {
      if (!geomk::initCrv(out, dim, 0, deg, n, op)) return 1;
      std::memcpy(out->kv.knots, U.data(), sizeof(double) * U.size());
      for (int i = 0; i < n; ++i) {
        out->cps[(size_t)i * dim] = P[i].x;
        out->cps[(size_t)i * dim + 1] = P[i].y;
        if (dim == 3) out->cps[(size_t)i * dim + 2] = P[i].z;
      }
      geomk::finishCrv(out);
      return 0;
    }
    br.swap(nb);
  }
  return fitFail(kGeomFitTol, op, "the fit does not reach its tolerance");
}

JsNurbCurv* fitAdaptiveNew(const Target& f, double a, double b, int dim, int deg, const std::vector<double>& breaks,
                           double tol, const char* op) {
  JsNurbCurv* c = nullptr;
  if (JkMemAlloc(sizeof(JsNurbCurv), &c) != 0) {
    fail(kGeomNoMem, op, "curve record");
    return nullptr;
  }
  std::memset(c, 0, sizeof *c);
  int st = 1;
  try {
    st = fitAdaptive(f, a, b, dim, deg, breaks, tol, c, op);
  } catch (...) {
    JkCrvFree(&c);  // the record (and arrays the fit gave it) go before the failure travels on
    throw;
  }
  if (st != 0) {
    JkMemFree(&c);
    return nullptr;
  }
  return c;
}

}  // namespace geomfit

// Every curve is refitted over [0, 1] on the union of the curves' breaks
// (mapped to [0, 1]) at the highest degree (at least 3), refining the shared
// knot vector until each is within tol; fineTol bounds how close two breaks
// may come before they are merged.
int JkLoftCrvRefit(int n, const JsNurbCurv* const* crvs, double tol, double fineTol, JsNurbCurv** out) {
  return Op("JkLoftCrvRefit", Out::madeEach(out, n)).run([&](const Op& op) -> int {
    if (n < 1 || !crvs || !out) return fail(kGeomNull, op, "no curves");
    if (!op.tol(tol)) return 1;
    for (int i = 0; i < n; ++i) out[i] = nullptr;
    std::vector<geomk::Crv> cv(n);
    int deg = 3, dim = 0;
    std::vector<double> br{0.0, 1.0};
    for (int i = 0; i < n; ++i) {
      if (!geomk::useCrv(crvs[i], cv[i], op)) return 1;
      if (i == 0) dim = cv[i].dim;
      if (cv[i].dim != dim) return fail(kGeomBadCurve, op, "curves of different dimensions");
      deg = std::max(deg, std::min(cv[i].deg, geomfit::kMaxFitDeg));
      for (double b : breaksOf(cv[i], cv[i].t0, cv[i].t1)) br.push_back((b - cv[i].t0) / (cv[i].t1 - cv[i].t0));
    }
    std::sort(br.begin(), br.end());
    double merge = std::max(fineTol > 0 ? fineTol : 0.0, 1e-9);
    std::vector<double> ub;
    for (double b : br)
      if (ub.empty() || b - ub.back() > merge) ub.push_back(b);
    if (ub.back() < 1.0) ub.back() = 1.0;
    // Refine one common knot vector: fit each curve, take the union of the
    // breaks each needed, and repeat until one vector serves all.
    for (int round = 0; round < 8; ++round) {
      std::vector<double> all;
      bool same = true;
      std::vector<JsNurbCurv*> res(n, nullptr);
      // The fits made so far go when a later one throws (out of memory).
      struct Release {
        std::vector<JsNurbCurv*>& r;
        ~Release() {
          for (auto& c : r) JkCrvFree(&c);
        }
      } release{res};
      for (int i = 0; i < n; ++i) {
        const geomk::Crv& c = cv[i];
        auto f = [&c](double s, JsPoint& p) {
          p = geomk::pointCrv(c, c.t0 + s * (c.t1 - c.t0));
          return true;
        };
        res[i] = geomfit::fitAdaptiveNew(f, 0.0, 1.0, dim, deg, ub, tol, op);
        if (!res[i]) return 1;
        geomk::Crv rc;
        geomk::view(res[i], rc);
        std::vector<double> b = breaksOf(rc, 0.0, 1.0);
        if (b.size() != ub.size()) same = false;
        all.insert(all.end(), b.begin(), b.end());
      }
      if (same) {
        for (int i = 0; i < n; ++i) {
          out[i] = res[i];
          res[i] = nullptr;
        }
        return 0;
      }
      std::sort(all.begin(), all.end());
      ub.clear();
      for (double b : all)
        if (ub.empty() || b - ub.back() > 1e-12) ub.push_back(b);
    }
    return fail(kGeomFitTol, op, "no common form within tolerance");
  });
}
