// Constrained smoothing fits: the displacement of a curve's or surface's
// control points found by one sparse weighted least-squares solve (Eigen's
// LDLT of the normal equations) over position, normal, smoothing and
// regularisation rows.
#include "geom/GeomFem.h"

#include <Eigen/Sparse>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geom/GeomFail.h"
#include "geom/GeomGrid.h"
#include "geom/GeomKern.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

constexpr double kBase = 1e-4;  // the smoothing that is always there, and the regularisation
constexpr int kMinDeg = 3;      // degree a deforming fit works at
constexpr int kMinSpans = 4;    // spans a deforming fit works with, each way
constexpr int kMaxCrvSpans = 64;
// Serves as an absolute floor for lengths and for the sine of a turn, and is scaled by L * L where
// it bounds a cross product of tangents.
constexpr double kTinyLen = 1e-14;

using Entries = std::vector<std::pair<int, double>>;

// The normal equations of sum w (a.x - b)^2, some unknowns fixed.
class Lsq {
 public:
  explicit Lsq(int n) : fixed_(n, false), val_(n, 0.0), g_(Eigen::VectorXd::Zero(n)) {}
  // Unknown i takes the value v (before any row is added).
  void Fix(int i, double v) {
    // Row moves the terms of fixed unknowns to the right-hand side as it is called, so a row added
    // earlier would keep its terms for i in trip_ and g_ and spoil the identity row Solve writes.
    fixed_[i] = true;
    val_[i] = v;
  }
  // Adds w a a^T to the matrix and w b a to the right-hand side. With x1 fixed at 2, the row x0 +
  // x1 = 5 becomes x0 = 3, and only x0 gets entries.
  void Row(const Entries& a, double b, double w) {
    // Written as a negation so that a NaN weight is dropped along with zero and negative ones.
    if (!(w > 0)) return;
    free_.clear();
    for (const auto& [i, c] : a) {
      if (fixed_[i])
        b -= c * val_[i];
      else
        free_.push_back({i, c});
    }
    for (const auto& [i, ci] : free_) {
      g_[i] += w * ci * b;
      // The same (i, j) may be added many times, by one row or by several; setFromTriplets sums
      // the duplicates.
      for (const auto& [j, cj] : free_) trip_.emplace_back(i, j, w * ci * cj);
    }
  }
  bool Solve(Eigen::VectorXd* x) {
    const int n = static_cast<int>(fixed_.size());
    for (int i = 0; i < n; ++i) {
      if (!fixed_[i]) continue;
      // Row never adds entries for a fixed unknown, so this 1 is alone in its row and column and
      // the solution returns val_[i] unchanged.
      trip_.emplace_back(i, i, 1.0);
      g_[i] = val_[i];
    }
    Eigen::SparseMatrix<double> H(n, n);
    H.setFromTriplets(trip_.begin(), trip_.end());
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt(H);
    if (ldlt.info() != Eigen::Success) return false;
    *x = ldlt.solve(g_);
    // A factorisation can succeed and still give overflowed numbers, so the solution itself is
    // tested before a caller moves control points by it.
    return ldlt.info() == Eigen::Success && x->allFinite();
  }

 private:
  std::vector<bool> fixed_;
  std::vector<double> val_;
  Eigen::VectorXd g_;
  std::vector<Eigen::Triplet<double>> trip_;
  Entries free_;
};

// Counts the knot intervals of non-zero width inside the domain; repeated knots add none. Degree 1
// with knots 0 0 1 2 2 has three control points and two spans.
int Spans(const nrb::Bs& b) {
  int s = 0;
  for (int i = b.p; i < b.n(); ++i) s += b.U[i] < b.U[i + 1] ? 1 : 0;
  return s;
}

// Raised to degree deg at least, then the widest span halved until there are
// spans of them.
void Refine(nrb::Bs& b, int deg, int spans) {
  if (b.p < deg) nrb::Elevate(b, deg - b.p);
  while (Spans(b) < spans) {
    // The first of equally wide spans wins. A single span [0, 1] brought to four is cut at 0.5,
    // then 0.25, then 0.75. The choice depends on the knots alone, so rows sharing a knot vector
    // are refined alike.
    int at = b.p;
    for (int i = b.p; i < b.n(); ++i)
      if (b.U[i + 1] - b.U[i] > b.U[at + 1] - b.U[at]) at = i;
    nrb::InsertOnce(b, 0.5 * (b.U[at] + b.U[at + 1]));
  }
}

// Cartesian control points and weights of stored (weighted) ones.
void Split(const std::vector<double>& hom, int dim, int rat, JsPoint* p, double* w) {
  *w = rat ? hom[dim] : 1.0;
  // Stored coordinates are multiplied by the weight: (6, 4, 2) with weight 2 gives (3, 2, 1).
  // Without weights *w is 1, so callers can multiply by it again in either case.
  const double k = 1.0 / *w;
  *p = JsPoint{hom[0] * k, dim > 1 ? hom[1] * k : 0.0, dim > 2 ? hom[2] * k : 0.0};
}

// The rational basis of a net (nu x nv points of weights W, u fastest) at
// (u, v): the control points that count, with R, dR/du and dR/dv.
struct Basis {
  // Parallel to R, Ru and Rv: entry e of each belongs to control point idx[e], numbered j * nu +
  // i.
  std::vector<int> idx;
  std::vector<double> R, Ru, Rv;
};
Basis SrfBasis(const nrb::Bs& bu, const nrb::Bs& bv, int nu, int nv, const std::vector<double>& W, double u, double v) {
  const int pu = bu.p, pv = bv.p;
  const int su = geomk::span(pu, nu, bu.U.data(), u), sv = geomk::span(pv, nv, bv.U.data(), v);
  // Each array holds the degree + 1 function values first, then as many first derivatives, hence
  // the offsets pu + 1 and pv + 1 below.
  std::vector<double> Nu(2 * (pu + 1)), Nv(2 * (pv + 1));
  nrb::BasisDers(su, u, pu, 1, bu.U.data(), Nu.data());
  nrb::BasisDers(sv, v, pv, 1, bv.U.data(), Nv.data());
  Basis b;
  double w = 0, wu = 0, wv = 0;
  for (int j = 0; j <= pv; ++j)
    for (int i = 0; i <= pu; ++i) {
      const int k = (sv - pv + j) * nu + (su - pu + i);
      b.idx.push_back(k);
      b.R.push_back(Nu[i] * Nv[j] * W[k]);
      b.Ru.push_back(Nu[pu + 1 + i] * Nv[j] * W[k]);
      b.Rv.push_back(Nu[i] * Nv[pv + 1 + j] * W[k]);
      w += b.R.back();
      wu += b.Ru.back();
      wv += b.Rv.back();
    }
  for (size_t k = 0; k < b.idx.size(); ++k) {
    // R[k] has to be divided before the next two lines, which use the finished value in the
    // quotient rule (A' - R w') / w. For A = 2, w = 4, A' = 1, w' = 2: R = 0.5 and its derivative
    // is (1 - 0.5 * 2) / 4 = 0.
    b.R[k] /= w;
    b.Ru[k] = (b.Ru[k] - b.R[k] * wu) / w;
    b.Rv[k] = (b.Rv[k] - b.R[k] * wv) / w;
  }
  return b;
}

// With R as coefficients this is the surface or curve point, with Ru or Rv the partial derivative.
JsPoint Combine(const std::vector<int>& idx, const std::vector<double>& c, const std::vector<JsPoint>& P) {
  JsPoint s{0, 0, 0};
  for (size_t k = 0; k < idx.size(); ++k) s = s + c[k] * P[idx[k]];
  return s;
}
double Coord(const JsPoint& p, int m) { return m == 0 ? p.x : m == 1 ? p.y : p.z; }

// The diagonal of the points' box. P must not be empty, as P[0] seeds both corners.
double BoxSize(const std::vector<JsPoint>& P) {
  JsPoint lo = P[0], hi = P[0];
  for (const JsPoint& p : P) {
    lo = JsPoint{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = JsPoint{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  return geomk::dist(lo, hi);
}

// A difference row of the net (coefficients c at points k) for coordinate m
// over L, with the net's own difference on the right when fairing.
void DiffRow(Lsq& lsq, const std::vector<JsPoint>& P0, const std::vector<std::pair<int, double>>& pts, int dim,
             double L, bool fair, double w) {
  // The unknowns are displacements, so the moved net's difference is own plus the row. Asking the
  // row for -own flattens the net itself; asking for 0 keeps the net's shape and smooths only the
  // change. Points at 0, 3, 4 have second difference -2, so fairing with L = 1 asks the
  // displacements for +2.
  for (int m = 0; m < dim; ++m) {
    Entries a;
    double own = 0;
    for (const auto& [k, c] : pts) {
      a.push_back({dim * k + m, c / L});
      own += c * Coord(P0[k], m) / L;
    }
    lsq.Row(a, fair ? -own : 0.0, w);
  }
}

// Zero passes: Row then drops the rows it belongs to, which switches that term off.
bool WeightOk(double w) { return std::isfinite(w) && w >= 0; }

// Solves for control point displacements with the weights held constant, which makes every row
// linear in the unknowns. All arguments are checked before the net is built, and *out stays null
// on each failure after the first test.
int SrfFem(const JsNurbSurf* srf, int n, const JsSrfFemCons* cons, const double fair[4], double wu, double wv,
           int option, JsNurbSurf** out, const Op& op) {
  if (!op.out(out)) return 1;
  *out = nullptr;
  if (!op.given(cons, fair)) return 1;
  if (int f = GeomCheckSrf(srf, op)) return f;
  if (GeomSrfDim(srf) != 3) return op.fail(kGeomBadSurf, "not a 3D surface");
  if (n < 1) return op.fail(kGeomCount, n);
  if (option != JK_SRF_FEM_FAIR && option != JK_SRF_FEM_DEFORM) return op.fail(kGeomBadKind, option);
  if (!WeightOk(wu) || !WeightOk(wv)) return op.fail(kGeomRange, "smoothing weight");
  for (int k = 0; k < 4; ++k)
    if (!WeightOk(fair[k])) return op.fail(kGeomRange, "fairing weight");
  // The parameter check gets pointers to these copies, not to the caller's constraints, and the
  // basis is later evaluated at the copies.
  std::vector<JsPoint2> uv(n);
  for (int c = 0; c < n; ++c) {
    const JsSrfFemCons& k = cons[c];
    if (k.type != JK_FEM_POS && k.type != JK_FEM_POS_END && k.type != JK_FEM_NORMAL)
      return op.fail(kGeomBadKind, k.type);
    if (!WeightOk(k.weight)) return op.fail(kGeomRange, "constraint weight");
    const JsPoint q{k.x, k.y, k.z};
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) return op.fail(kGeomNonFinite);
    if (k.type == JK_FEM_NORMAL && !(geomk::norm(q) > kTinyLen)) return op.fail(kGeomZeroVec);
    uv[c] = JsPoint2{k.u, k.v};
    if (int f = GeomCheckSrfParam(srf, &uv[c].u, &uv[c].v, op)) return f;
  }
  // The net over the interval, raised and refined when deforming.
  geomgrid::Grid g = geomgrid::ToGrid(srf);
  const bool deform = option == JK_SRF_FEM_DEFORM;
  geomgrid::EachRow(g, [&](nrb::Bs& r) {
    r = nrb::Sub(r, srf->uk.t0, srf->uk.t1);
    if (deform) Refine(r, kMinDeg, kMinSpans);
  });
  geomgrid::EachColumn(g, [&](nrb::Bs& c) {
    c = nrb::Sub(c, srf->vk.t0, srf->vk.t1);
    if (deform) Refine(c, kMinDeg, kMinSpans);
  });
  // Read only after both passes, because refinement changes the number of points each way.
  const int nu = g.nu(), nv = g.nv(), N = nu * nv;
  std::vector<JsPoint> P0(N);
  std::vector<double> W(N);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) Split(g.P[j][i], 3, g.rat, &P0[j * nu + i], &W[j * nu + i]);
  const double L = BoxSize(P0);
  // L divides the position and difference rows, making their residuals independent of the model's
  // size, so it must not vanish.
  if (!(L > kTinyLen)) return op.fail(kGeomDegenSrf);
  Lsq lsq(3 * N);
  for (int c = 0; c < n; ++c) {
    const JsSrfFemCons& k = cons[c];
    const Basis b = SrfBasis(g.u, g.v, nu, nv, W, uv[c].u, uv[c].v);
    if (k.type != JK_FEM_NORMAL) {
      // Moving the control points by D moves this point by the sum of R D, so the row asks that
      // sum for q - s0. With q = 5, s0 = 3 and L = 10 the right-hand side is 0.2.
      const JsPoint s0 = Combine(b.idx, b.R, P0);
      const JsPoint q{k.x, k.y, k.z};
      for (int m = 0; m < 3; ++m) {
        Entries a;
        for (size_t e = 0; e < b.idx.size(); ++e) a.push_back({3 * b.idx[e] + m, b.R[e] / L});
        lsq.Row(a, (Coord(q, m) - Coord(s0, m)) / L, k.weight);
      }
      continue;
    }
    // The tangents turned by the least rotation that takes the surface's
    // normal there onto the target's plane (either sense of the target),
    // then asked of the surface: a tangent plane found by shrinking a
    // tangent would be no tangent plane at all.
    JsPoint nrm = (1.0 / geomk::norm(JsPoint{k.x, k.y, k.z})) * JsPoint{k.x, k.y, k.z};
    const JsPoint tu = Combine(b.idx, b.Ru, P0), tv = Combine(b.idx, b.Rv, P0);
    JsPoint n0 = geomk::cross(tu, tv);
    const double n0len = geomk::norm(n0);
    if (!(n0len > kTinyLen * L * L)) continue;  // no tangent plane here (a pole)
    n0 = (1.0 / n0len) * n0;
    // Either sense of the target describes the same plane; taking the one on n0's side keeps the
    // turn within 90 degrees.
    if (geomk::dot(n0, nrm) < 0) nrm = -nrm;
    const JsPoint axis = geomk::cross(n0, nrm);
    const double sn = geomk::norm(axis), cs = geomk::dot(n0, nrm);
    // Both normals have unit length, so sn and cs are the sine and cosine of the turn. When they
    // already agree there is no axis; a zero one makes turn() return the tangent practically
    // unchanged.
    const JsPoint ax = sn > kTinyLen ? (1.0 / sn) * axis : JsPoint{0, 0, 0};
    auto turn = [&](const JsPoint& t) {
      // Rodrigues' rotation of t about ax. With ax = (0, 0, 1), cs = 0 and sn = 1, the tangent (1,
      // 0, 0) becomes (0, 1, 0).
      return cs * t + sn * geomk::cross(ax, t) + ((1 - cs) * geomk::dot(ax, t)) * ax;
    };
    const std::pair<const std::vector<double>*, JsPoint> dirs[2] = {{&b.Ru, tu}, {&b.Rv, tv}};
    for (const auto& [d, t0] : dirs) {
      // Not zero, since the cross product of the two tangents passed the test above. Dividing by
      // it measures the error relative to the tangent, whatever the parametrisation's speed.
      const double len = geomk::norm(t0);
      const JsPoint want = turn(t0);
      for (int m = 0; m < 3; ++m) {
        Entries a;
        for (size_t e = 0; e < b.idx.size(); ++e) a.push_back({3 * b.idx[e] + m, (*d)[e] / len});
        lsq.Row(a, (Coord(want, m) - Coord(t0, m)) / len, k.weight);
      }
    }
  }
  const bool fairSelf = option == JK_SRF_FEM_FAIR;
  // kBase stays in both weights, so some smoothing remains when wu, wv or the fairing factors are
  // zero.
  const double wUU = kBase + wu * fair[0], wVV = kBase + wv * fair[3];
  // The geometric mean of the two weights, so the twist term vanishes when either is zero: wu = 4
  // and wv = 9 give 6 times the two mixed factors.
  const double wUV = std::sqrt(wu * wv) * (fair[1] + fair[2]);
  auto at = [&](int i, int j) { return j * nu + i; };
  for (int j = 0; j < nv; ++j)
    for (int i = 1; i + 1 < nu; ++i)
      DiffRow(lsq, P0, {{at(i - 1, j), 1.0}, {at(i, j), -2.0}, {at(i + 1, j), 1.0}}, 3, L, fairSelf, wUU);
  for (int j = 1; j + 1 < nv; ++j)
    for (int i = 0; i < nu; ++i)
      DiffRow(lsq, P0, {{at(i, j - 1), 1.0}, {at(i, j), -2.0}, {at(i, j + 1), 1.0}}, 3, L, fairSelf, wVV);
  // The mixed difference of a cell is zero when its four corners form a parallelogram, so these
  // rows resist twist.
  if (wUV > 0)
    for (int j = 0; j + 1 < nv; ++j)
      for (int i = 0; i + 1 < nu; ++i)
        DiffRow(lsq, P0, {{at(i, j), 1.0}, {at(i + 1, j), -1.0}, {at(i, j + 1), -1.0}, {at(i + 1, j + 1), 1.0}}, 3, L,
                fairSelf, wUV);
  // Pulls each displacement weakly towards zero. This puts a positive term on every unknown's
  // diagonal, so points that no constraint reaches are still determined.
  for (int k = 0; k < N; ++k) DiffRow(lsq, P0, {{k, 1.0}}, 3, L, false, kBase);
  Eigen::VectorXd D;
  if (!lsq.Solve(&D)) return op.fail(kGeomSingular);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const int k = at(i, j);
      const double w = W[k];
      std::vector<double>& h = g.P[j][i];
      // Back to stored form, multiplied by the unchanged weight; a rational point's fourth entry
      // is left alone.
      h[0] = (P0[k].x + D[3 * k]) * w;
      h[1] = (P0[k].y + D[3 * k + 1]) * w;
      h[2] = (P0[k].z + D[3 * k + 2]) * w;
    }
  JsNurbSurf* s = geomgrid::GridToSrf(g, srf);
  if (!s) return op.fail(kGeomNoMem);
  // The points have moved freely, so a primitive kind or shape known for the source need not hold
  // for the result.
  s->kind = JK_SRF_FREE;
  s->planar = -1;
  s->shape = JK_SHAPE_UNKNOWN;
  s->uk.closed = srf->uk.closed;
  s->vk.closed = srf->vk.closed;
  *out = s;
  return 0;
}

// The curve counterpart of SrfFem, with positions only. End constraints can be met exactly through
// Lsq::Fix, and the smoothing acts on the displacement, not on the curve's own shape.
int CrvFem(const JsNurbCurv* crv, int n, const JsCrvFemCons* cons, double w, JsNurbCurv** out, const Op& op) {
  if (!op.out(out)) return 1;
  *out = nullptr;
  if (!op.given(cons)) return 1;
  if (int f = GeomCheckCrv(crv, op)) return f;
  const int dim = GeomCrvDim(crv), rat = crv->rational ? 1 : 0;
  if (dim != 2 && dim != 3) return op.fail(kGeomBadCurve, "not a 2D or 3D curve");
  if (n < 1) return op.fail(kGeomCount, n);
  if (!WeightOk(w)) return op.fail(kGeomRange, "smoothing weight");
  std::vector<double> t(n);
  for (int c = 0; c < n; ++c) {
    const JsCrvFemCons& k = cons[c];
    if (k.type != JK_FEM_POS && k.type != JK_FEM_POS_END) return op.fail(kGeomBadKind, k.type);
    if (!WeightOk(k.weight)) return op.fail(kGeomRange, "constraint weight");
    if (!std::isfinite(k.x) || !std::isfinite(k.y) || !std::isfinite(k.z)) return op.fail(kGeomNonFinite);
    t[c] = k.t;
    if (int f = GeomCheckCrvParam(crv, &t[c], op)) return f;
  }
  const double t0 = crv->kv.t0, t1 = crv->kv.t1;
  nrb::Bs b = nrb::Sub(nrb::FromCrv(crv), t0, t1);
  // With simple inner knots at degree 3 there are three more points than spans: n = 12 gives 9
  // spans and 12 points. n = 5 is raised to 4 spans, n = 100 held at 64.
  Refine(b, kMinDeg, std::clamp(n - kMinDeg, kMinSpans, kMaxCrvSpans));  // as many points as constraints
  const int N = b.n();
  std::vector<JsPoint> P0(N);
  std::vector<double> W(N);
  for (int k = 0; k < N; ++k) {
    std::vector<double> h(b.P.begin() + static_cast<size_t>(k) * b.stride,
                          b.P.begin() + static_cast<size_t>(k + 1) * b.stride);
    Split(h, dim, rat, &P0[k], &W[k]);
  }
  const double L = BoxSize(P0);
  if (!(L > kTinyLen)) return op.fail(kGeomDegenCrv);
  Lsq lsq(dim * N);
  const double parTol = GeomCrvParTol(crv);
  // A pass of its own, since every Fix has to come before the first Row.
  for (int c = 0; c < n; ++c) {
    const JsCrvFemCons& k = cons[c];
    const JsPoint q{k.x, k.y, dim > 2 ? k.z : 0.0};
    // Only an end constraint within parTol of t0 or t1 pins a control point; elsewhere it is an
    // ordinary weighted row. This relies on the curve starting at its first control point and
    // ending at its last.
    const int end = k.type != JK_FEM_POS_END ? -1 : t[c] - t0 <= parTol ? 0 : t1 - t[c] <= parTol ? N - 1 : -1;
    if (end < 0) continue;
    // Not divided by L: the unknowns are displacements in model units, and only the rows are
    // scaled.
    for (int m = 0; m < dim; ++m) lsq.Fix(dim * end + m, Coord(q, m) - Coord(P0[end], m));
  }
  for (int c = 0; c < n; ++c) {
    const JsCrvFemCons& k = cons[c];
    const JsPoint q{k.x, k.y, dim > 2 ? k.z : 0.0};
    const int s = geomk::span(b.p, N, b.U.data(), t[c]);
    std::vector<double> Nb(b.p + 1);
    nrb::BasisDers(s, t[c], b.p, 0, b.U.data(), Nb.data());
    std::vector<int> idx;
    std::vector<double> R;
    double sw = 0;
    for (int i = 0; i <= b.p; ++i) {
      idx.push_back(s - b.p + i);
      R.push_back(Nb[i] * W[s - b.p + i]);
      sw += R.back();
    }
    // Dividing by the summed weights makes the coefficients add up to 1, as the rational form
    // requires.
    for (double& r : R) r /= sw;
    const JsPoint c0 = Combine(idx, R, P0);
    for (int m = 0; m < dim; ++m) {
      Entries a;
      for (size_t e = 0; e < idx.size(); ++e) a.push_back({dim * idx[e] + m, R[e] / L});
      lsq.Row(a, (Coord(q, m) - Coord(c0, m)) / L, k.weight);
    }
  }
  for (int i = 1; i + 1 < N; ++i) DiffRow(lsq, P0, {{i - 1, 1.0}, {i, -2.0}, {i + 1, 1.0}}, dim, L, false, kBase + w);
  for (int k = 0; k < N; ++k) DiffRow(lsq, P0, {{k, 1.0}}, dim, L, false, kBase);
  Eigen::VectorXd D;
  if (!lsq.Solve(&D)) return op.fail(kGeomSingular);
  for (int k = 0; k < N; ++k) {
    double* h = b.P.data() + static_cast<size_t>(k) * b.stride;
    // Stops at dim, so the weight stored after the coordinates keeps its value.
    for (int m = 0; m < dim; ++m) h[m] = (Coord(P0[k], m) + D[dim * k + m]) * W[k];
  }
  JsNurbCurv* c = nrb::ToCrv(b, crv, t0, t1);
  if (!c) return op.fail(kGeomNoMem);
  c->kind = JK_CRV_FREE;
  c->shape = JK_SHAPE_UNKNOWN;
  *out = c;
  return 0;
}

}  // namespace

// The null test of out is made inside the body, so that it is logged under this operation's name
// like the other faults.
int JkSrfFem(const JsNurbSurf* srf, int n, const JsSrfFemCons* cons, const double fair[4], double wu, double wv,
             int option, JsNurbSurf** out) {
  return Op("JkSrfFem", Out::made(out)).run([&](const Op& op) {
    return SrfFem(srf, n, cons, fair, wu, wv, option, out, op);
  });
}

int JkCrvFem(const JsNurbCurv* crv, int n, const JsCrvFemCons* cons, double w, JsNurbCurv** out) {
  return Op("JkCrvFem", Out::made(out)).run([&](const Op& op) { return CrvFem(crv, n, cons, w, out, op); });
}
