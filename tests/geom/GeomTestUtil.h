#pragma once
// Shared makers of the geometry tests.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMsg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecords.h"
#include "geom/GeomTol.h"

namespace geomtest {

constexpr double kPi = 3.14159265358979323846;

// A curve record over caller-owned vectors (flags borrowed: JkCrvPurge of it
// frees nothing).
struct OwnedCrv {
  std::vector<double> knots, cps;
  JsNurbCurv c{};
  OwnedCrv(int deg, std::vector<double> k, std::vector<double> p, int stride, int rational = 0)
      : knots(std::move(k)), cps(std::move(p)) {
    c.kind = 13;
    c.flags = JK_NRB_BORROWED;
    c.kv.degree = deg;
    c.kv.nknots = static_cast<int>(knots.size());
    c.kv.knots = knots.data();
    c.kv.t0 = knots[deg];
    c.kv.t1 = knots[knots.size() - 1 - deg];
    c.rational = rational;
    c.stride = stride;
    c.ncp = static_cast<int>(cps.size()) / stride;
    c.cps = cps.data();
    c.app.kind = -1;
  }
  OwnedCrv(const OwnedCrv& o) : knots(o.knots), cps(o.cps), c(o.c) {
    c.kv.knots = knots.data();
    c.cps = cps.data();
  }
};

// A surface record over caller-owned vectors (flags borrowed).
struct OwnedSrf {
  std::vector<double> u, v, cps;
  JsNurbSurf s{};
  OwnedSrf(int pu, std::vector<double> U, int pv, std::vector<double> V, std::vector<double> P, int rat)
      : u(std::move(U)), v(std::move(V)), cps(std::move(P)) {
    s.kind = JK_SRF_FREE;
    s.flags = JK_NRB_BORROWED;
    s.dir = 1;
    s.uk.degree = pu;
    s.uk.nknots = (int)u.size();
    s.uk.knots = u.data();
    s.uk.t0 = u[pu];
    s.uk.t1 = u[u.size() - 1 - pu];
    s.vk.degree = pv;
    s.vk.nknots = (int)v.size();
    s.vk.knots = v.data();
    s.vk.t0 = v[pv];
    s.vk.t1 = v[v.size() - 1 - pv];
    s.rational = rat;
    s.stride = 3 + rat;
    s.ncp = (int)cps.size() / s.stride;
    s.cps = cps.data();
    s.app.kind = -1;
    s.planar = -1;
  }
  OwnedSrf(const OwnedSrf& o) : u(o.u), v(o.v), cps(o.cps), s(o.s) {
    s.uk.knots = u.data();
    s.vk.knots = v.data();
    s.cps = cps.data();
  }
};

// A 3D cubic with an interior double knot, a wiggle and no symmetry.
inline OwnedCrv Cubic3() {
  return OwnedCrv(3, {0, 0, 0, 0, 0.3, 0.5, 0.5, 1, 1, 1, 1},
                  {0, 0, 0, 1, 2, 0.5, 2, 3, -1, 3.5, 1, 0.2, 4, -1, 1, 5, 0.5, 2, 6, 2, 1.5}, 3);
}
// A rational 2D quadratic.
inline OwnedCrv Rational2() {
  return OwnedCrv(2, {0, 0, 0, 1, 2, 2, 2}, {0, 0, 1, 0.5 * 1.5, 1.0 * 1.5, 1.5, 2 * 0.7, 0.3 * 0.7, 0.7, 3, 1, 1}, 3,
                  1);
}

// The 3D arc form (curve kind 21) of the arc about c in the plane of the
// normal n, radius r, angles a0 to a1 from the direction x (made
// perpendicular to n) towards n x x.
inline JsArc3Form ArcForm(JsPoint c, JsPoint n, JsPoint x, double r, double a0, double a1) {
  auto unit = [](JsPoint v) {
    double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return JsPoint{v.x / l, v.y / l, v.z / l};
  };
  n = unit(n);
  double xn = x.x * n.x + x.y * n.y + x.z * n.z;
  JsPoint X = unit(JsPoint{x.x - xn * n.x, x.y - xn * n.y, x.z - xn * n.z});
  JsPoint Y{n.y * X.z - n.z * X.y, n.z * X.x - n.x * X.z, n.x * X.y - n.y * X.x};
  return JsArc3Form{{{X.x, Y.x, n.x, c.x}, {X.y, Y.y, n.y, c.y}, {X.z, Y.z, n.z, c.z}, {0, 0, 0, 1}}, r, a0, a1};
}
// The 3D circle form (curve kind 20) about c in the plane of the normal n,
// radius r, starting across the axis n leans least towards.
inline JsCircle3Form CircleForm(JsPoint c, JsPoint n, double r) {
  double l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  JsPoint u{n.x / l, n.y / l, n.z / l};
  JsPoint ax = std::fabs(u.x) < 0.6 ? JsPoint{1, 0, 0} : (std::fabs(u.y) < 0.6 ? JsPoint{0, 1, 0} : JsPoint{0, 0, 1});
  JsPoint x{u.y * ax.z - u.z * ax.y, u.z * ax.x - u.x * ax.z, u.x * ax.y - u.y * ax.x};
  JsArc3Form a = ArcForm(c, u, x, r, 0, 0);
  JsCircle3Form f{};
  std::memcpy(f.place, a.place, sizeof f.place);
  f.radius = r;
  return f;
}

inline JsNurbCurv* Circle3(double r, JsPoint c = {1, 2, 3}, JsPoint n = {0.3, -0.4, 0.8}) {
  JsCircle3Form d = CircleForm(c, n, r);
  JsNurbCurv* out = nullptr;
  JkNrbMkCrv(20, 3, &d, 0.0, &out);
  return out;
}

// A sphere of radius r about c (surface of revolution of a half circle).
inline JsNurbSurf* Sphere(double r, JsPoint c = {0, 0, 0}) {
  // From the south pole up the xz half plane.
  JsArc3Form d = ArcForm(c, {0, -1, 0}, {0, 0, -1}, r, 0, kPi);
  JsNurbCurv* prof = nullptr;
  JkNrbMkCrv(21, 3, &d, 0.0, &prof);
  JsRevDef rev{c, {0, 0, 1}, prof, 0.0, 2 * kPi};
  JsNurbSurf* s = nullptr;
  JkNrbMkSrf(6, &rev, &s);
  JkCrvFree(prof);
  return s;
}

// A cylinder of radius r and height h about the z axis.
inline JsNurbSurf* Cylinder(double r, double h) {
  double a[3] = {r, 0, 0}, b[3] = {r, 0, h};
  JsNurbCurv* line = nullptr;
  JkNrbMkCrv(1, 3, a, b, 0.0, &line);
  JsRevDef rev{{0, 0, 0}, {0, 0, 1}, line, 0.0, 2 * kPi};
  JsNurbSurf* s = nullptr;
  JkNrbMkSrf(6, &rev, &s);
  JkCrvFree(line);
  return s;
}

inline JsPoint Pt(const JsNurbCurv* c, double t) {
  JsEvalCurv e{};
  JkCrvEvalGeom(c, t, 0, 1, &e);
  return e.pnt;
}

#ifdef TARVO_TEST_HOOKS
// The number of the error log's last entry within the layer's alert file
// (-1 when there is none or it is not the layer's). It reads the log through
// the test hooks, so it exists only in the builds that have them (the
// benchmarks of the release build include this file for its makers).
inline int LastAlert() {
  int n = JkErrTestCount();
  JkErrLogEntry e{};
  if (n < 1 || JkErrTestEntry(n - 1, &e) != 0 || e.base != JkGeomTestErrBase()) return -1;
  return e.number;
}
#endif  // TARVO_TEST_HOOKS

inline double Dist(const JsPoint& a, const JsPoint& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The largest distance between two curves at n + 1 parameters of a's interval.
inline double MaxDev(const JsNurbCurv* a, const JsNurbCurv* b, int n = 1000) {
  double worst = 0.0;
  for (int i = 0; i <= n; ++i) {
    double t = a->kv.t0 + (a->kv.t1 - a->kv.t0) * i / n;
    worst = std::max(worst, Dist(Pt(a, t), Pt(b, t)));
  }
  return worst;
}

}  // namespace geomtest
