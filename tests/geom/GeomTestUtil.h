#pragma once
// Shared makers of the geometry tests.
#include <algorithm>
#include <cmath>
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

// A 3D cubic with an interior double knot, a wiggle and no symmetry.
inline OwnedCrv Cubic3() {
  return OwnedCrv(3, {0, 0, 0, 0, 0.3, 0.5, 0.5, 1, 1, 1, 1},
                  {0, 0, 0, 1, 2, 0.5, 2, 3, -1, 3.5, 1, 0.2, 4, -1, 1, 5, 0.5, 2, 6, 2, 1.5}, 3);
}
// A rational 2D quadratic.
inline OwnedCrv Rational2() {
  return OwnedCrv(2, {0, 0, 0, 1, 2, 2, 2}, {0, 0, 1, 0.5 * 1.5, 1.0 * 1.5, 1.5, 2 * 0.7, 0.3 * 0.7, 0.7, 3, 1, 1},
                  3, 1);
}

inline JsNurbCurv* Circle3(double r, JsPoint c = {1, 2, 3}, JsPoint n = {0.3, -0.4, 0.8}) {
  double d[7] = {c.x, c.y, c.z, n.x, n.y, n.z, r};
  JsNurbCurv* out = nullptr;
  JkNrbMkCrv(20, 3, d, 0.0, &out);
  return out;
}

// A sphere of radius r about c (surface of revolution of a half circle).
inline JsNurbSurf* Sphere(double r, JsPoint c = {0, 0, 0}) {
  double d[12] = {c.x, c.y, c.z, 0, -1, 0, 0, 0, -1, r, 0, kPi};  // from the south pole up the xz half plane
  JsNurbCurv* prof = nullptr;
  JkNrbMkCrv(21, 3, d, 0.0, &prof);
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

// The number of the error log's last entry within the layer's alert file
// (-1 when there is none or it is not the layer's).
inline int LastAlert() {
  int n = JkErrTestCount();
  JkErrLogEntry e{};
  if (n < 1 || JkErrTestEntry(n - 1, &e) != 0 || e.base != JkGeomTestErrBase()) return -1;
  return e.number;
}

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
