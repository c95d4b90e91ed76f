// The boundary match of a surface: the old net plus the Coons patch of the
// moves of its four sides, all brought to common bases (exact for polynomial
// records; rational ones are approximated by Open CASCADE first).
#include "geom/GeomSrfMchBnd.h"

#include <GeomAbs_Shape.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <GeomConvert_ApproxSurface.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "geom/GeomCoons.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"
#include "geom/GeomGrid.h"
#include "geom/GeomOcct.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "geom/GeomValid.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

// How close an approximation of a rational record keeps to it, against the
// point tolerance.
constexpr double kApproxFrac = 0.01;
constexpr int kApproxMaxDeg = 9;
constexpr int kApproxMaxSeg = 200;

// Side k runs from corner kFrom[k] to kTo[k] the way its parameter grows
// (sides 2 and 3 run against the counter-clockwise order).
constexpr int kFrom[4] = {0, 1, 3, 0};
constexpr int kTo[4] = {1, 2, 2, 3};

using Vec = std::array<double, 3>;

// A surface released on every way out.
struct OwnedSrf {
  JsNurbSurf* p = nullptr;
  OwnedSrf() = default;
  OwnedSrf(const OwnedSrf&) = delete;
  OwnedSrf& operator=(const OwnedSrf&) = delete;
  ~OwnedSrf() { JkSrfFree(&p); }
};

// The knots of b mapped linearly onto [a, e], the ends exact.
void MapKnots(std::vector<double>& U, int p, double a, double e) {
  const double a0 = U[static_cast<size_t>(p)], e0 = U[U.size() - 1 - static_cast<size_t>(p)];
  const double s = (e - a) / (e0 - a0);
  for (double& k : U) k = a + (k - a0) * s;
  for (int i = 0; i <= p; ++i) {
    U[static_cast<size_t>(i)] = a;
    U[U.size() - 1 - static_cast<size_t>(i)] = e;
  }
}

// The distinct interior knots of U with their multiplicities.
std::vector<std::pair<double, int>> Interior(const std::vector<double>& U, int p) {
  std::vector<std::pair<double, int>> out;
  const size_t lo = static_cast<size_t>(p) + 1, hi = U.size() - 1 - static_cast<size_t>(p);
  for (size_t i = lo; i < hi;) {
    size_t j = i;
    while (j < hi && U[j] == U[i]) ++j;
    out.emplace_back(U[i], static_cast<int>(j - i));
    i = j;
  }
  return out;
}

// A curve as a polynomial 3D B-spline over its interval: a rational one
// approximated within tol. false when the approximation fails.
bool Polynomial(const JsNurbCurv* c, double tol, nrb::Bs& out) {
  if (!c->rational) {
    out = nrb::Lift(c, 3, 0);
    return true;
  }
  JsNurbCurv rec{};
  try {
    Handle(Geom_BSplineCurve) h = geomocc::toOcc(c);
    if (h.IsNull()) return false;
    h->Segment(c->kv.t0, c->kv.t1);
    GeomConvert_ApproxCurve ap(h, tol, GeomAbs_C2, kApproxMaxSeg, kApproxMaxDeg);
    if (!ap.HasResult() || ap.MaxError() > tol) return false;
    if (geomocc::fromOcc(ap.Curve(), 3, &rec) != 0) return false;
    out = nrb::Lift(&rec, 3, 0);
    JkCrvPurge(&rec);
    return true;
  } catch (...) {
    JkCrvPurge(&rec);
    return false;
  }
}

// A surface as a polynomial one over the same parameters: a rational one
// approximated within tol. Null when that fails (or memory runs out).
JsNurbSurf* PolynomialSrf(const JsNurbSurf* s, double tol) {
  if (!s->rational) return JkSrfCpyNoLoops(s);
  try {
    Handle(Geom_BSplineSurface) h = geomocc::toOcc(s);
    if (h.IsNull()) return nullptr;
    GeomConvert_ApproxSurface ap(h, tol, GeomAbs_C2, GeomAbs_C2, kApproxMaxDeg, kApproxMaxDeg, kApproxMaxSeg, 1);
    if (!ap.HasResult() || ap.MaxError() > tol) return nullptr;
    JsNurbSurf* r = geomocc::fromOcc(ap.Surface());
    if (!r) return nullptr;
    r->kind = s->kind;
    r->dir = s->dir;
    r->uk.closed = s->uk.closed;
    r->vk.closed = s->vk.closed;
    return r;
  } catch (...) {
    return nullptr;
  }
}

// Row idx (a side in u) or column idx (a side in v) of a polynomial grid.
nrb::Bs SideOf(const geomgrid::Grid& g, bool row, int idx) {
  nrb::Bs b = row ? g.u : g.v;
  b.stride = 3;
  b.P.clear();
  const int n = row ? g.nu() : g.nv();
  for (int m = 0; m < n; ++m) {
    const std::vector<double>& q = row ? g.P[idx][m] : g.P[m][idx];
    b.P.insert(b.P.end(), q.begin(), q.begin() + 3);
  }
  return b;
}

Vec PtOf(const nrb::Bs& b, int i) {
  const double* q = &b.P[static_cast<size_t>(i) * 3];
  return {q[0], q[1], q[2]};
}

// The straight move from a to b over [0, 1].
nrb::Bs LineMove(const Vec& a, const Vec& b) {
  nrb::Bs l;
  l.p = 1;
  l.stride = 3;
  l.U = {0, 0, 1, 1};
  l.P = {a[0], a[1], a[2], b[0], b[1], b[2]};
  return l;
}

// The move of a side onto a curve over [0, 1]: target - old, bent so that it
// starts with ms and ends with me (the moves of its corners).
nrb::Bs CurveMove(nrb::Bs old, nrb::Bs target, const Vec& ms, const Vec& me) {
  nrb::MakeCompatible(old, target);
  nrb::Bs d = target;
  for (size_t k = 0; k < d.P.size(); ++k) d.P[k] -= old.P[k];
  const int n = d.n();
  const Vec d0 = PtOf(d, 0), d1 = PtOf(d, n - 1);
  for (int i = 0; i < n; ++i) {
    double g = 0.0;
    for (int k = 1; k <= d.p; ++k) g += d.U[static_cast<size_t>(i + k)];
    g = d.p > 0 ? g / d.p : d.U[static_cast<size_t>(i)];
    double* q = &d.P[static_cast<size_t>(i) * 3];
    for (int k = 0; k < 3; ++k) q[k] += (1 - g) * (ms[k] - d0[k]) + g * (me[k] - d1[k]);
  }
  return d;
}

// Raises every row (u) or column (v) of g to degree p and inserts the knots
// others holds that g lacks.
void Conform(geomgrid::Grid& g, bool inU, int p, const std::vector<std::pair<double, int>>& others) {
  auto op = [&](nrb::Bs& r) {
    if (r.p < p) nrb::Elevate(r, p - r.p);
    for (const auto& [t, m] : others) nrb::InsertTo(r, t, m);
  };
  if (inU) {
    geomgrid::EachRow(g, op);
  } else {
    geomgrid::EachColumn(g, op);
  }
}

int Match(const Op& op, const JsNurbSurf* srf, const JsNurbCurv* const* crvs, const int* edgeKeep,
          const int* cornerKeep, JsNurbSurf** out) {
  if (int f = GeomCheckSrf(srf, op)) return f;
  for (int k = 0; k < 4; ++k) {
    if ((edgeKeep[k] != 0 && edgeKeep[k] != 1) || (cornerKeep[k] != 0 && cornerKeep[k] != 1)) {
      return op.fail(kGeomParam, "a keep flag other than 0 or 1");
    }
  }
  for (int k = 0; k < 4; ++k) {
    const JsNurbCurv* c = crvs[k];
    if (!c) continue;
    if (int f = GeomCheckCrv(c, op, false)) return f;
    if (c->stride - (c->rational ? 1 : 0) != 3) return op.fail(kGeomDimMismatch, "a boundary curve not in 3D");
    if (edgeKeep[k]) return op.fail(kGeomBadCurve, "a curve for a kept side");
  }
  for (int k = 0; k < 4; ++k) {
    if (!cornerKeep[k] && (edgeKeep[k] || edgeKeep[(k + 3) % 4])) {
      return op.fail(kGeomParam, "a moving corner on a kept side");
    }
  }
  const double tol = kApproxFrac * JgTolPoint;
  // The part of the surface over its interval, polynomial.
  const double ur[2] = {srf->uk.t0, srf->uk.t1}, vr[2] = {srf->vk.t0, srf->vk.t1};
  OwnedSrf part, poly;
  if (ExtractSubSf(srf, ur, vr, &part.p) != 0) return 1;
  poly.p = PolynomialSrf(part.p, tol);
  if (!poly.p) return op.fail(kGeomFitTol, "the rational surface");
  geomgrid::Grid g = geomgrid::ToGrid(poly.p);
  // The header words the new surface keeps.
  JsNurbSurf tmpl{};
  tmpl.dir = poly.p->dir;
  const int closedU = poly.p->uk.closed, closedV = poly.p->vk.closed;
  const int nu = g.nu(), nv = g.nv();
  // Old sides the way their parameters grow, over [0, 1].
  nrb::Bs side[4] = {SideOf(g, true, 0), SideOf(g, false, nu - 1), SideOf(g, true, nv - 1), SideOf(g, false, 0)};
  for (nrb::Bs& s : side) nrb::Reparam(s, 0.0, 1.0);
  const Vec oldC[4] = {PtOf(side[0], 0), PtOf(side[0], side[0].n() - 1), PtOf(side[2], side[2].n() - 1),
                       PtOf(side[2], 0)};
  // The curves the way the sides' parameters grow.
  nrb::Bs target[4];
  for (int k = 0; k < 4; ++k) {
    if (!crvs[k]) continue;
    if (!Polynomial(crvs[k], tol, target[k])) return op.fail(kGeomFitTol, "a rational boundary curve");
    if (k >= 2) nrb::Reverse(target[k], target[k].U[static_cast<size_t>(target[k].p)], target[k].U.back());
    nrb::Reparam(target[k], 0.0, 1.0);
  }
  // The corners' moves: onto the curve ends that meet there.
  Vec move[4];
  for (int c = 0; c < 4; ++c) {
    move[c] = {0, 0, 0};
    if (cornerKeep[c]) continue;
    Vec sum{0, 0, 0};
    int cnt = 0;
    for (int k = 0; k < 4; ++k) {
      if (!crvs[k] || (kFrom[k] != c && kTo[k] != c)) continue;
      const nrb::Bs& t = target[k];
      const Vec e = PtOf(t, kFrom[k] == c ? 0 : t.n() - 1);
      for (int m = 0; m < 3; ++m) sum[m] += e[m];
      ++cnt;
    }
    if (cnt > 0) {
      for (int m = 0; m < 3; ++m) move[c][m] = sum[m] / cnt - oldC[c][m];
    }
  }
  nrb::Bs d[4];
  for (int k = 0; k < 4; ++k) {
    const Vec& ms = move[kFrom[k]];
    const Vec& me = move[kTo[k]];
    d[k] = crvs[k] ? CurveMove(side[k], target[k], ms, me) : LineMove(ms, me);
  }
  const geomcoons::Net net = geomcoons::CoonsNet(d[0], d[1], d[2], d[3]);
  geomgrid::Grid dg;
  dg.u = net.u;
  dg.v = net.v;
  dg.st = 3;
  dg.rat = 0;
  const int du = static_cast<int>(net.u.U.size()) - net.u.p - 1, dv = static_cast<int>(net.v.U.size()) - net.v.p - 1;
  dg.P.assign(static_cast<size_t>(dv), std::vector<std::vector<double>>(static_cast<size_t>(du)));
  for (int j = 0; j < dv; ++j)
    for (int i = 0; i < du; ++i) {
      const double* q = &net.P[(static_cast<size_t>(j) * du + i) * 3];
      dg.P[j][i].assign(q, q + 3);
    }
  // Common bases over [0, 1]^2, then the nets added.
  MapKnots(g.u.U, g.u.p, 0.0, 1.0);
  MapKnots(g.v.U, g.v.p, 0.0, 1.0);
  const int pu = std::max(g.u.p, dg.u.p), pv = std::max(g.v.p, dg.v.p);
  if (g.u.p < pu) Conform(g, true, pu, {});
  if (dg.u.p < pu) Conform(dg, true, pu, {});
  if (g.v.p < pv) Conform(g, false, pv, {});
  if (dg.v.p < pv) Conform(dg, false, pv, {});
  const auto gu = Interior(g.u.U, pu), gv = Interior(g.v.U, pv);
  Conform(g, true, pu, Interior(dg.u.U, pu));
  Conform(g, false, pv, Interior(dg.v.U, pv));
  Conform(dg, true, pu, gu);
  Conform(dg, false, pv, gv);
  if (g.nu() != dg.nu() || g.nv() != dg.nv()) return op.fail(kGeomInternal, "bases that do not agree");
  for (int j = 0; j < g.nv(); ++j)
    for (int i = 0; i < g.nu(); ++i)
      for (int m = 0; m < 3; ++m) g.P[j][i][m] += dg.P[j][i][m];
  MapKnots(g.u.U, g.u.p, ur[0], ur[1]);
  MapKnots(g.v.U, g.v.p, vr[0], vr[1]);
  tmpl.kind = JK_SRF_FREE;
  tmpl.shape = JK_SHAPE_UNKNOWN;
  tmpl.planar = -1;
  JsNurbSurf* s = geomgrid::GridToSrf(g, &tmpl);
  if (!s) return op.fail(kGeomNoMem);
  s->uk.closed = closedU && edgeKeep[1] && edgeKeep[3] ? 1 : 0;
  s->vk.closed = closedV && edgeKeep[0] && edgeKeep[2] ? 1 : 0;
  *out = s;
  return 0;
}

}  // namespace

int SrfMchBnd2Crv(const JsNurbSurf* srf, const JsNurbCurv* const* crvs, const int* edgeKeep, const int* cornerKeep,
                  JsNurbSurf** out) {
  return Op("SrfMchBnd2Crv", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    *out = nullptr;
    if (!op.given(srf, crvs, edgeKeep, cornerKeep)) return 1;
    return Match(op, srf, crvs, edgeKeep, cornerKeep, out);
  });
}
