#pragma once
// Makers and checks of the projection, intersection, recognition, fitting,
// offset and profile tests.
#include <cmath>
#include <cstring>
#include <vector>

#include "GeomTestUtil.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecords.h"
#include "geom/GeomTol.h"

namespace hardtest {

constexpr double kPi = 3.14159265358979323846;

inline JsPoint P(double x, double y, double z = 0) { return JsPoint{x, y, z}; }
inline double Dist(const JsPoint& a, const JsPoint& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}
inline JsPoint Unit(JsPoint v) {
  double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return JsPoint{v.x / n, v.y / n, v.z / n};
}
inline JsPoint Cross(JsPoint a, JsPoint b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A plane: origin + u X + v Y, u in [0, w], v in [0, h].
inline JsNurbSurf* Plane(JsPoint o, JsPoint X, JsPoint Y, double w, double h) {
  X = Unit(X);
  Y = Unit(Y);
  JsPlaneDef d{};
  d.width = w;
  d.height = h;
  d.frame.ident = 0;
  JsPoint Z = Cross(X, Y);
  JsPoint cols[4] = {X, Y, Z, o};
  for (int c = 0; c < 4; ++c) {
    d.frame.m[0][c] = cols[c].x;
    d.frame.m[1][c] = cols[c].y;
    d.frame.m[2][c] = cols[c].z;
  }
  JsNurbSurf* s = nullptr;
  JkNrbMkSrf(0, &d, &s);
  return s;
}

// A line of dim 2 or 3.
inline JsNurbCurv* Line(JsPoint a, JsPoint b, int dim = 3) {
  double p[3] = {a.x, a.y, a.z}, q[3] = {b.x, b.y, b.z};
  JsNurbCurv* c = nullptr;
  JkNrbMkCrv(1, dim, p, q, 0.0, &c);
  return c;
}

// A 2D circle and arc.
inline JsNurbCurv* Circle2(double cx, double cy, double r) {
  double d[3] = {cx, cy, r};
  JsNurbCurv* c = nullptr;
  JkNrbMkCrv(22, 2, d, 0.0, &c);
  return c;
}
inline JsNurbCurv* Arc2(double cx, double cy, double r, double a0, double a1) {
  double d[5] = {r, a0, a1, cx, cy};
  JsNurbCurv* c = nullptr;
  JkNrbMkCrv(23, 2, d, 0.0, &c);
  return c;
}

// A surface of revolution of a profile about an axis over [0, 2 pi].
inline JsNurbSurf* Revolve(JsNurbCurv* prof, JsPoint o, JsPoint axis) {
  JsRevDef rev{o, axis, prof, 0.0, 2 * kPi};
  JsNurbSurf* s = nullptr;
  JkNrbMkSrf(6, &rev, &s);
  JkCrvFree(prof);
  return s;
}

// A sphere of radius r about c (a half circle revolved about the z axis
// through c); null when it cannot be made.
inline JsNurbSurf* Sphere(JsPoint c, double r) {
  JsArc3Form d = geomtest::ArcForm(c, P(0, -1, 0), P(0, 0, -1), r, 0, kPi);
  JsNurbCurv* half = nullptr;
  if (JkNrbMkCrv(21, 3, &d, 0.0, &half) != 0) return nullptr;
  return Revolve(half, c, P(0, 0, 1));
}

// A new 2D cubic Bezier curve over [0, 1] with the control points
// cp = x0 y0 ... x3 y3 (null when it cannot be made).
inline JsNurbCurv* Cubic2(const double cp[8]) {
  double k[8] = {0, 0, 0, 0, 1, 1, 1, 1}, d[8];
  std::memcpy(d, cp, sizeof d);
  JsNurbCurv tmp{};
  tmp.kind = 13;
  tmp.flags = JK_NRB_BORROWED;
  tmp.kv.degree = 3;
  tmp.kv.nknots = 8;
  tmp.kv.knots = k;
  tmp.kv.t1 = 1;
  tmp.stride = 2;
  tmp.ncp = 4;
  tmp.cps = d;
  tmp.app.kind = -1;
  return JkCrvCpy(&tmp);
}

// Cylinder of radius r about the axis through o along a (unit), from h0 to h1.
inline JsNurbSurf* Cylinder(JsPoint o, JsPoint a, double r, double h0, double h1) {
  a = Unit(a);
  JsPoint x = std::fabs(a.x) < 0.9 ? Unit(Cross(a, P(1, 0, 0))) : Unit(Cross(a, P(0, 1, 0)));
  JsPoint p0{o.x + h0 * a.x + r * x.x, o.y + h0 * a.y + r * x.y, o.z + h0 * a.z + r * x.z};
  JsPoint p1{o.x + h1 * a.x + r * x.x, o.y + h1 * a.y + r * x.y, o.z + h1 * a.z + r * x.z};
  return Revolve(Line(p0, p1), o, a);
}

// Torus about z: tube radius r around the circle of radius R in z = 0.
inline JsNurbSurf* Torus(double R, double r) {
  JsCircle3Form d = geomtest::CircleForm(P(R, 0, 0), P(0, 1, 0), r);  // the tube circle in the xz plane
  JsNurbCurv* c = nullptr;
  JkNrbMkCrv(20, 3, &d, 0.0, &c);
  return Revolve(c, P(0, 0, 0), P(0, 0, 1));
}

inline JsGeomEnt CurveEnt(const JsNurbCurv* c) {
  JsGeomEnt e;
  std::memset(&e, 0, sizeof e);
  e.kind = JK_ENT_CURVE;
  e.crv = const_cast<JsNurbCurv*>(c);
  e.id = e.id2 = -1;
  return e;
}
inline JsGeomEnt SurfEnt(const JsNurbSurf* s) {
  JsGeomEnt e;
  std::memset(&e, 0, sizeof e);
  e.kind = JK_ENT_SURF;
  e.srf = const_cast<JsNurbSurf*>(s);
  e.id = e.id2 = -1;
  return e;
}
inline JsGeomEnt UvEnt(const JsNurbCurv* c, const JsNurbSurf* s) {
  JsGeomEnt e = CurveEnt(c);
  e.kind = JK_ENT_UVCURVE;
  e.srf = const_cast<JsNurbSurf*>(s);
  return e;
}

inline JsPoint SrfPt(const JsNurbSurf* s, double u, double v) {
  JsEvalSurf e{};
  JkSrfEvalGeom(s, u, v, 0, &e);
  return e.pnt;
}
inline JsPoint CrvPt(const JsNurbCurv* c, double t) {
  JsEvalCurv e{};
  JkCrvEvalGeom(c, t, 0, 1, &e);
  return e.pnt;
}

// An intersection list and its release.
struct IsectList {
  JsListObj* l = nullptr;
  IsectList() { JkListMk(2, sizeof(JsGenIsect), 8, 8, 0, &l); }
  ~IsectList() {
    for (int i = 0; l && i < l->count; ++i) JkGenIsectPurge(&at(i));
    JkListDel(&l);
  }
  int count() const { return l ? l->count : 0; }
  JsGenIsect& at(int i) { return static_cast<JsGenIsect*>(l->data)[i]; }
};

#ifdef TARVO_TEST_HOOKS
using geomtest::LastAlert;
#endif

// Alert numbers of Geom.ALERT that the tests of this half read.
enum : int {
  kAlertKind = 206,  // an entity of a kind the operation does not take
};

#ifdef TARVO_TEST_HOOKS
// Error-log entries added since construction (through the test hooks, like
// LastAlert).
struct ErrWatch {
  int start;
  ErrWatch() : start(JkErrTestCount()) {}
  int added() const { return JkErrTestCount() - start; }
};
#endif  // TARVO_TEST_HOOKS

}  // namespace hardtest
