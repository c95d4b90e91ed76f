// Curves into a surface's parameter space and uv curves out into model space:
// exact on affine planes, fitted elsewhere.
#include "geom/GeomProject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "geom/GeomCopy.h"
#include "geom/GeomFit.h"
#include "geom/GeomKern.h"
#include "geom/GeomProjectKern.h"

using namespace geomk;
using namespace geomprj;
// ---- exported: curves into and out of parameter space --------------------------------
namespace {

// A run of projected parameters of a closed direction made continuous (each
// the representative of its value nearest to the one before), then moved by
// whole periods so that it starts inside the domain.
void unwrap(std::vector<double>& x, bool closed, double k0, double k1) {
  if (!closed || x.empty()) return;
  double per = k1 - k0;
  for (size_t i = 1; i < x.size(); ++i) x[i] = x[i - 1] + std::remainder(x[i] - x[i - 1], per);
  double shift = GeomPeriodic(x[0], true, k0, k1) - x[0];
  if (x[0] + shift >= k1) shift -= per;
  for (double& e : x) e += shift;
}

// A copy of curve c (record src) of dimension dim with every control point
// mapped through the affine map (exact for the homogeneous points); the
// interval and the closed flag are kept. Null on allocation failure.
template <class Map>
JsNurbCurv* mapAffine(const Crv& c, const JsNurbCurv* src, int dim, Map map, const char* op) {
  JsNurbCurv* r = newCrv(dim, c.rat, c.deg, c.ncp, op);
  if (!r) return nullptr;
  std::memcpy(r->kv.knots, src->kv.knots, sizeof(double) * (size_t)src->kv.nknots);
  for (int i = 0; i < c.ncp; ++i) {
    const double* q = c.P + (size_t)i * c.stride;
    double w = c.rat ? q[c.dim] : 1.0;
    JsPoint P = map(JsPoint{q[0] / w, q[1] / w, c.dim == 3 ? q[2] / w : 0.0});
    double* o = r->cps + (size_t)i * r->stride;
    o[0] = P.x * w;
    o[1] = P.y * w;
    if (dim == 3) o[2] = P.z * w;
    if (c.rat) o[dim] = w;
  }
  finishCrv(r);
  r->kv.t0 = c.t0;
  r->kv.t1 = c.t1;
  r->kv.closed = src->kv.closed;
  return r;
}

// Fits the uv curve of the nearest points of a 3D curve on a surface. On a
// closed direction the search runs on across the seam and the uv curve stays
// continuous: it may run past the bound of the domain by less than a period
// (a closed direction is evaluated periodically).
JsNurbCurv* projectCurve(const Crv& c, const Srf& s, double uvTol, const char* op) {
  double box[4];
  knotBox(s, box);
  // The representative of a projected parameter nearest to the one it
  // started from.
  auto near = [](const Crv& d, double x, double from) {
    return d.closed ? from + std::remainder(x - from, d.k1 - d.k0) : x;
  };
  // Dense samples of the projection, each from the one before, then a fit of
  // them.
  std::vector<double> br = breaksOf(c, c.t0, c.t1);
  int per = 4 * (c.deg + 1);
  std::vector<double> ts, us, vs;
  for (size_t i = 0; i + 1 < br.size(); ++i)
    for (int k = (i == 0 ? 0 : 1); k <= per; ++k) {
      double t = br[i] + (br[i + 1] - br[i]) * k / per;
      JsPoint P = pointCrv(c, t);
      double u = 0, v = 0, d;
      JsPoint f{};
      int r = geomprj::kFootNotFound;
      if (!us.empty()) {
        u = us.back();
        v = vs.back();
        r = newtonSrf(s, P, box, u, v, 60, 0.0);
        // A jump means the local search lost the curve: search globally.
        if (dist(pointSrf(s, u, v), P) > 10 * uvTol + 1e-6 * (1 + norm(P))) r = geomprj::kFootNotFound;
      }
      if (r == geomprj::kFootNotFound) r = nearestOnSrf(s, P, box, u, v, f, d);
      if (r == geomprj::kFootNotFound) return fail(kGeomNotFound, op, "no foot of a curve point"), nullptr;
      if (!us.empty()) {
        u = near(s.u, u, us.back());
        v = near(s.v, v, vs.back());
      }
      ts.push_back(t);
      us.push_back(u);
      vs.push_back(v);
    }
  unwrap(us, s.u.closed != 0, s.u.k0, s.u.k1);
  unwrap(vs, s.v.closed != 0, s.v.k0, s.v.k1);
  // The target between samples: the local projection from the interpolation
  // of the samples, taken as the representative nearest to it (kept: the
  // fitter asks again for the samples of the spans it does not split).
  std::map<double, JsPoint> made;
  auto f = [&](double t, JsPoint& q) {
    auto it = made.find(t);
    if (it != made.end()) {
      q = it->second;
      return true;
    }
    size_t k = std::upper_bound(ts.begin(), ts.end(), t) - ts.begin();
    if (k == 0) k = 1;
    if (k >= ts.size()) k = ts.size() - 1;
    double a = (t - ts[k - 1]) / (ts[k] - ts[k - 1]);
    double u = us[k - 1] + a * (us[k] - us[k - 1]), v = vs[k - 1] + a * (vs[k] - vs[k - 1]);
    double uu = u, vv = v;
    newtonSrf(s, pointCrv(c, t), box, uu, vv, 60, 0.0);
    q = JsPoint{near(s.u, uu, u), near(s.v, vv, v), 0.0};
    made.emplace(t, q);
    return true;
  };
  return geomfit::fitAdaptiveNew(f, c.t0, c.t1, 2, std::max(3, c.deg), br, uvTol, op);
}

}  // namespace

int CrvSpaceToUV(const JsNurbCurv* crv, const JsNurbSurf* srf, double uvTol, double parTol, int dim, JsNurbCurv** uv) {
  (void)parTol;
  (void)dim;
  return Op("CrvSpaceToUV", Out::made(uv)).run([&](const Op& op) -> int {
    if (!op.out(uv)) return 1;
    *uv = nullptr;
    Crv c;
    Srf s;
    if (!op.crv(crv, c)) return 1;
    if (!op.srf(srf, s)) return 1;
    if (!(uvTol > 0) || !std::isfinite(uvTol)) return fail(kGeomTolerance, op, "parameter tolerance");
    JsPoint O{}, A{}, B{};
    double u0, v0;
    if (affinePlane(s, O, A, B, u0, v0)) {
      // Exact: the affine inverse applied to the control points.
      auto toUv = [&](JsPoint P) {
        double x, y;
        affineInv(A, B, P - O, x, y);
        return JsPoint{u0 + x, v0 + y, 0.0};
      };
      *uv = mapAffine(c, crv, 2, toUv, op);
      return *uv ? 0 : 1;
    }
    JsNurbCurv* r = projectCurve(c, s, uvTol, op);
    if (!r) return 1;
    *uv = r;
    return 0;
  });
}

int PrjCvOnXRectPln(double uvTol, const JsNurbCurv* crv, const JsNurbSurf* plane, JsNurbCurv** uv) {
  return CrvSpaceToUV(crv, plane, uvTol, 1e-9, 3, uv);
}

int NrmPrjCv1To1(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol, JsNrmPrjRes* res) {
  return Op("NrmPrjCv1To1", Out(res)).run([&](const Op& op) -> int {
    if (!op.out(res)) return 1;
    res->crv[0] = res->crv[1] = res->crv[2] = nullptr;
    Crv c;
    Srf s;
    if (!op.crv(crv, c)) return 1;
    if (c.dim != 3) return fail(kGeomBadCurve, op, "a 3D curve is needed");
    if (!op.srf(srf, s)) return 1;
    if (!op.tol(tol)) return 1;
    JsNurbCurv* uvc = nullptr;
    if (CrvSpaceToUV(crv, srf, uvTolAt(s, tol), 1e-9, 3, &uvc) != 0) return 1;
    JsNurbCurv* c3 = nullptr;
    if (JkCrvUVtoNrb(srf, uvc, tol, &c3) != 0) {
      JkCrvFree(&uvc);
      return 1;
    }
    JsNurbCurv* cp = copyCrv(crv, op);
    if (!cp) {
      JkCrvFree(&uvc);
      JkCrvFree(&c3);
      return 1;
    }
    res->crv[0] = uvc;
    res->crv[1] = c3;
    res->crv[2] = cp;
    return 0;
  });
}

int JkCrvUVtoNrb(const JsNurbSurf* srf, const JsNurbCurv* uv, double tol, JsNurbCurv** crv) {
  return Op("JkCrvUVtoNrb", Out::made(crv)).run([&](const Op& op) -> int {
    if (!op.out(crv)) return 1;
    *crv = nullptr;
    Crv c;
    Srf s;
    if (!op.crv(uv, c)) return 1;
    if (!op.srf(srf, s)) return 1;
    if (!op.tol(tol)) return 1;
    JsPoint O{}, A{}, B{};
    double u0, v0;
    if (affinePlane(s, O, A, B, u0, v0)) {
      auto toSpace = [&](JsPoint P) { return O + (P.x - u0) * A + (P.y - v0) * B; };
      *crv = mapAffine(c, uv, 3, toSpace, op);
      return *crv ? 0 : 1;
    }
    CrvEnt e;
    e.c = c;
    e.s = s;
    e.onSrf = true;
    auto f = [&e](double t, JsPoint& q) {
      q = e.point(t);
      return true;
    };
    // Breaks: the uv curve's knots and where it crosses knot lines of the surface.
    std::vector<double> br = breaksOf(c, c.t0, c.t1);
    JsNurbCurv* r = geomfit::fitAdaptiveNew(f, c.t0, c.t1, 3, std::max(3, c.deg), br, tol, op);
    if (!r) return 1;
    r->kv.closed = uv->kv.closed;
    *crv = r;
    return 0;
  });
}

int JkUv2CrvGen(const JsNurbCurv* uv, const JsNurbSurf* srf, double tol, int opt, JsNurbCurv** crv) {
  (void)opt;
  return JkCrvUVtoNrb(srf, uv, tol, crv);
}
