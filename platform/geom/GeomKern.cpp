// The kernel's views of curve and surface records, the one knot span search
// of the layer, and curve entities (uv curves through their surface).
#include "geom/GeomKern.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace geomk {
// ---- views ------------------------------------------------------------------
static bool viewKnots(const JsKnotVec& kv, int ncp, Crv& c) {
  c.deg = kv.degree;
  c.ncp = ncp;
  c.U = kv.knots;
  c.closed = kv.closed;
  if (c.deg < 1 || c.deg > nrb::kMaxDeg || ncp < c.deg + 1 || !c.U) return false;
  c.k0 = c.U[c.deg];
  c.k1 = c.U[ncp];
  c.t0 = kv.t0;
  c.t1 = kv.t1;
  // A record without a usable interval runs over its knot domain.
  if (!(c.t1 > c.t0) || c.t0 < c.k0 - 1e-9 * (1 + std::fabs(c.k0)) || c.t1 > c.k1 + 1e-9 * (1 + std::fabs(c.k1))) {
    c.t0 = c.k0;
    c.t1 = c.k1;
  }
  return c.k1 > c.k0;
}

bool view(const JsNurbCurv* r, Crv& c) {
  if (!r || !r->cps) return false;
  c = Crv{};
  if (!viewKnots(r->kv, r->ncp, c)) return false;
  c.rat = r->rational ? 1 : 0;
  c.stride = r->stride;
  c.dim = r->stride - c.rat;
  c.P = r->cps;
  return c.dim == 2 || c.dim == 3;
}

bool view(const JsNurbSurf* r, Srf& s) {
  if (!r || !r->cps) return false;
  s = Srf{};
  int nu = r->uk.nknots - r->uk.degree - 1;
  int nv = r->vk.nknots - r->vk.degree - 1;
  if (nu < 1 || nv < 1 || nu * nv != r->ncp) return false;
  if (!viewKnots(r->uk, nu, s.u) || !viewKnots(r->vk, nv, s.v)) return false;
  s.rat = r->rational ? 1 : 0;
  s.stride = r->stride;
  s.P = r->cps;
  s.u.rat = s.v.rat = s.rat;
  s.u.stride = s.v.stride = s.stride;
  s.u.dim = s.v.dim = s.stride - s.rat;
  return s.stride - s.rat == 3;
}

int span(int deg, int ncp, const double* U, double t, int side) {
  int n = ncp - 1;
  if (t >= U[n + 1]) {
    // At the end: the last non-empty span.
    int k = n;
    while (k > deg && U[k] >= U[k + 1]) --k;
    return k;
  }
  if (t <= U[deg]) {
    int k = deg;
    while (k < n && U[k + 1] <= U[k]) ++k;
    return k;
  }
  // U[deg] < t < U[n + 1]: the span is the one lo with U[lo] <= t < U[lo + 1].
  // Guess it as if the knots were evenly spaced and walk from there: most
  // knot vectors are near uniform, so this is a step or two where a
  // bisection takes log2(n) dependent loads.
  // (Clamped as a double: a NaN guess becomes 0 and the cast stays defined.)
  double g = (t - U[deg]) / (U[n + 1] - U[deg]) * (n + 1 - deg);
  g = g >= 0.0 ? std::min(g, static_cast<double>(n - deg)) : 0.0;
  int lo = deg + static_cast<int>(g);
  int steps = 0;
  while (lo > deg && t < U[lo] && ++steps < 4) --lo;
  while (lo < n && t >= U[lo + 1] && ++steps < 4) ++lo;
  if (!(U[lo] <= t && t < U[lo + 1])) {
    int a = deg, hi = n + 1;
    while (hi - a > 1) {
      int mid = (a + hi) / 2;
      if (t < U[mid])
        hi = mid;
      else
        a = mid;
    }
    lo = a;
  }
  if (side == nrb::kSideBelow && t == U[lo]) {
    // Limit from below: the span that ends at this knot.
    int k = lo - 1;
    while (k > deg && U[k] >= U[k + 1]) --k;
    if (k >= deg && U[k] < U[k + 1]) return k;
  }
  return lo;
}

int span(const Crv& c, double t, int side) { return span(c.deg, c.ncp, c.U, t, side); }

std::vector<double> breaksOf(const Crv& c, double a, double b) {
  std::vector<double> br{a};
  for (int i = c.deg + 1; i < c.ncp; ++i)
    if (c.U[i] > a + 1e-12 * (b - a) && c.U[i] < b - 1e-12 * (b - a) && c.U[i] > br.back()) br.push_back(c.U[i]);
  br.push_back(b);
  return br;
}

void CrvEnt::eval(double t, int nd, JsPoint* out, int side) const {
  if (!onSrf) {
    evalCrv(c, t, nd, out, side);
    return;
  }
  JsPoint uv[3]{};
  evalCrv(c, t, std::min(nd, 2), uv, side);
  double u = inDomain(s.u, uv[0].x), v = inDomain(s.v, uv[0].y);
  JsPoint S[6]{};
  evalSrf(s, u, v, std::min(nd, 2), S);
  out[0] = S[0];
  if (nd >= 1) out[1] = uv[1].x * S[1] + uv[1].y * S[2];
  if (nd >= 2) {
    double a = uv[1].x, b = uv[1].y;
    out[2] = (a * a) * S[3] + (2 * a * b) * S[4] + (b * b) * S[5] + uv[2].x * S[1] + uv[2].y * S[2];
  }
}

bool curveEnt(const JsNurbCurv* c, CrvEnt& out, const char* op) {
  if (GeomCheckCrv(c, op)) return false;
  out = CrvEnt{};
  if (!view(c, out.c)) return fail(kGeomBadCurve, op, "curve outside the kernel's limits"), false;
  return true;
}

bool curveEnt(const JsGeomEnt* e, CrvEnt& out, const char* op) {
  if (!e) return fail(kGeomNull, op, "null entity"), false;
  if (isPlainCurveKind(e->kind)) return curveEnt(e->crv, out, op);
  if (!isCurveKind(e->kind)) return fail(kGeomEntKind, op, "entity is not a curve"), false;
  // A uv curve on its surface.
  if (!curveEnt(e->crv, out, op)) return false;
  if (!useSrf(e->srf, out.s, op)) return false;
  if (out.c.dim != 2 && out.c.dim != 3) return fail(kGeomBadCurve, op, "uv curve dimension"), false;
  out.onSrf = true;
  return true;
}

}  // namespace geomk
