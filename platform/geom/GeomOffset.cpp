// Geodesic offsets of curves across surfaces, fitted as uv curves.
#include "geom/GeomOffset.h"

#include <algorithm>
#include <cstring>

#include "geom/GeomCopy.h"
#include "geom/GeomFit.h"
#include "geom/GeomIsectKern.h"
#include "geom/GeomKern.h"
#include "geom/GeomProject.h"
#include "geom/GeomProjectKern.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace {

struct OffCtx {
  CrvEnt c;  // the curve on the surface (onSrf for a uv curve)
  bool uvGiven = false;
  Srf s;  // the surface walked on
  Srf b;  // the surface the result lies on
  bool toBase = false;
  double box[4], bbox[4];
  double dist = 0;
  int side = 1;
  bool offDomain = false;
};

// Walks from the curve point at t across the surface, geodesically, by the
// offset distance; answers the point and its uv on the result surface.
bool walk(OffCtx& x, double t, double uvSeed[2], JsPoint& uvOut) {
  JsPoint d[2]{};
  double u, v;
  JsPoint P{};
  if (x.uvGiven) {
    JsPoint q[2]{};
    evalCrv(x.c.c, t, 1, q);
    u = clampd(q[0].x, x.s.u.k0, x.s.u.k1);
    v = clampd(q[0].y, x.s.v.k0, x.s.v.k1);
    JsPoint S[3]{};
    evalSrf(x.s, u, v, 1, S);
    P = S[0];
    d[1] = q[1].x * S[1] + q[1].y * S[2];
  } else {
    x.c.eval(t, 1, d);
    P = d[0];
    u = uvSeed[0];
    v = uvSeed[1];
    geomprj::newtonSrf(x.s, P, x.box, u, v, 60, 0.0);
    if (dist(pointSrf(x.s, u, v), P) > 1e-3 * (1 + norm(P))) {
      JsPoint f{};
      double dd;
      if (geomprj::nearestOnSrf(x.s, P, x.box, u, v, f, dd) == geomprj::kFootNotFound) return false;
    }
  }
  uvSeed[0] = u;
  uvSeed[1] = v;
  JsPoint T = d[1];
  if (!unit(T)) return false;
  // Short steps: the chord of each is within (h^3 / 24 r^2) of its arc.
  int steps = x.dist > 0 ? 64 : 0;
  double h = steps ? x.dist / steps : 0;
  JsPoint p = pointSrf(x.s, u, v);
  for (int k = 0; k < steps; ++k) {
    JsPoint n{};
    if (!normalSrf(x.s, u, v, n)) return false;
    JsPoint w = x.side ? cross(n, T) : cross(T, n);
    if (!unit(w)) return false;
    JsPoint q = p + h * w;
    double us = u, vs = v;
    int r = geomprj::newtonSrf(x.s, q, x.box, u, v, 40, 0.0);
    JsPoint pn = pointSrf(x.s, u, v);
    // The projection shortens the step on a curved surface: stretch it so
    // the chord walked is h.
    double c = dist(pn, p);
    if (c > 0 && r == geomprj::kFootInside && std::fabs(c - h) > 1e-12 * h) {
      q = p + (h * h / c) * w;
      u = us;
      v = vs;
      r = geomprj::newtonSrf(x.s, q, x.box, u, v, 40, 0.0);
      pn = pointSrf(x.s, u, v);
    }
    if (r == geomprj::kFootOnBound && dist(pn, q) > 1e-3 * h) {
      x.offDomain = true;
      return false;
    }
    // Carry the curve's tangent along (kept perpendicular to the walk).
    JsPoint nn{};
    normalSrf(x.s, u, v, nn);
    T = T - dot(T, nn) * nn;
    JsPoint step = pn - p;
    if (unit(step)) T = T - dot(T, step) * step;
    if (!unit(T)) return false;
    p = pn;
  }
  if (x.toBase) {
    double bu = 0.5 * (x.b.u.k0 + x.b.u.k1), bv = 0.5 * (x.b.v.k0 + x.b.v.k1);
    JsPoint f{};
    double dd;
    if (geomprj::nearestOnSrf(x.b, p, x.bbox, bu, bv, f, dd) == geomprj::kFootNotFound) return false;
    uvOut = JsPoint{bu, bv, 0};
    return true;
  }
  uvOut = JsPoint{u, v, 0};
  return true;
}

int offsetCurve(const JsNurbSurf* srf, const JsNurbCurv* crv, const JsNurbSurf* base, double dist, double tol, int side,
                JsNurbCurv** out, const Op& op) {
  if (!op.out(out)) return 1;
  *out = nullptr;
  OffCtx x;
  if (!curveEnt(crv, x.c, op)) return 1;
  if (!op.srf(srf, x.s)) return 1;
  if (base && (!op.srf(base, x.b))) return 1;
  if (!std::isfinite(dist) || dist < 0) return fail(kGeomRange, op, "offset distance");
  if (!op.tol(tol)) return 1;
  x.uvGiven = x.c.c.dim == 2;
  x.toBase = base != nullptr;
  x.dist = dist;
  x.side = side ? 1 : 0;
  geomprj::knotBox(x.s, x.box);
  if (base) geomprj::knotBox(x.b, x.bbox);
  // Parameter tolerance of the result from tol at the result surface's speed.
  double uvTol = geomprj::uvTolAt(base ? x.b : x.s, tol);
  double seed[2] = {0.5 * (x.s.u.k0 + x.s.u.k1), 0.5 * (x.s.v.k0 + x.s.v.k1)};
  if (!x.uvGiven) {
    // Seed at the curve's start (global).
    JsPoint f{};
    double dd;
    geomprj::nearestOnSrf(x.s, x.c.point(x.c.c.t0), x.box, seed[0], seed[1], f, dd);
  }
  auto f = [&](double t, JsPoint& q) { return walk(x, t, seed, q); };
  std::vector<double> br = breaksOf(x.c.c, x.c.c.t0, x.c.c.t1);
  JsNurbCurv* r = geomfit::fitAdaptiveNew(f, x.c.c.t0, x.c.c.t1, 2, std::max(3, x.c.c.deg), br, uvTol, op);
  if (!r) return x.offDomain ? 100 : 1;
  *out = r;
  return 0;
}

}  // namespace

int OffsetCrvOnSrf(const JsNurbSurf* srf, const JsNurbCurv* crv, const JsNurbSurf* base, double dist, double tol,
                   int side, int opt, int mode, JsNurbCurv** out) {
  (void)opt;
  (void)mode;
  return Op("OffsetCrvOnSrf", Out::made(out)).run([&](const Op& op) {
    return offsetCurve(srf, crv, base, dist, tol, side, out, op);
  });
}

int JkOffCrvOnSrf(const JsNurbSurf* srf, const JsNurbCurv* crv, double d0, double d1, double tol, int opt,
                  JsNurbCurv** uv) {
  (void)opt;
  return Op("JkOffCrvOnSrf", Out::made(uv)).run([&](const Op& op) -> int {
    if (!op.out(uv)) return 1;
    *uv = nullptr;
    if (!std::isfinite(d0) || !std::isfinite(d1) || d0 != d1) return fail(kGeomRange, op, "offset distances");
    return offsetCurve(srf, crv, nullptr, std::fabs(d0), tol, d0 > 0 ? 1 : 0, uv, op);
  });
}

int OffsetCvOnSf(const JsNurbSurf* srf, const JsNurbCurv* crv, const JsNurbCurv* prev, const JsNurbCurv* next,
                 double dist, double tol, int side, int mode, JsNurbCurv** out) {
  (void)mode;
  return Op("OffsetCvOnSf", Out::made(out)).run([&](const Op& op) -> int {
    int st = offsetCurve(srf, crv, nullptr, dist, tol, side, out, op);
    if (st != 0) return st;
    // Trim the ends at the neighbours where the offset meets them.
    CrvEnt O;
    if (!view(*out, O.c)) return 0;
    double lo = O.c.t0, hi = O.c.t1, range = hi - lo;
    for (int k = 0; k < 2; ++k) {
      const JsNurbCurv* nb = k == 0 ? prev : next;
      if (!nb) continue;
      CrvEnt N;
      if (!op.curve(nb, N)) {
        JkCrvFree(out);
        return 1;
      }
      std::vector<geomisx::CcHit> hits;
      std::vector<geomisx::CcOverlap> laps;
      geomisx::curveCurve(O, N, JgTolPoint2, false, hits, laps);
      for (auto& h : hits) {
        if (k == 0 && h.s < lo + 0.25 * range) lo = std::max(lo, h.s);
        if (k == 1 && h.s > hi - 0.25 * range) hi = std::min(hi, h.s);
      }
    }
    if (hi > lo) {
      (*out)->kv.t0 = lo;
      (*out)->kv.t1 = hi;
    }
    return 0;
  });
}
