// Points: coincidence, distances, feet on planes and on entities, and the
// least-squares plane of a point set.
#include "geom/GeomPoint.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

#include "geom/GeomProject.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"

using namespace geomk;

int JkPntSame(int dim, const double* p, const double* q, double tol) {
  // A null pointer or a dim outside 1 to 4 answers "not the same" without logging. A distance
  // equal to tol still counts as the same, and a NaN coordinate makes the comparison false, so it
  // gives 0.
  if (!p || !q || dim < 1 || dim > 4) return 0;
  return JkPntDist2Pnt(dim, p, q) <= tol ? 1 : 0;
}

double JkDistPntLin(const JsPoint* p, const JsPoint* a, const JsPoint* b) {
  if (!p || !a || !b) return 0.0;
  const JsPoint d = *b - *a, w = *p - *a;
  const double dd = dot(d, d);
  if (!(dd > 0.0)) return norm(w);
  // The cross product's length is the wanted distance times the length of d, so dividing the
  // squares needs one root only. With a at the origin, b = (2,0,0) and p = (5,3,0), c is (0,0,-6)
  // and the result is sqrt(36 / 4) = 3.
  const JsPoint c = cross(w, d);
  return std::sqrt(dot(c, c) / dd);
}

double JkDistPntSeg(const JsPoint* p, const JsPoint* a, const JsPoint* b, double* t, JsPoint* foot) {
  if (!p || !a || !b) return 0.0;
  const JsPoint d = *b - *a, w = *p - *a;
  const double dd = dot(d, d);
  // Clamping turns the foot on the endless line into the nearest point of the segment. With a at
  // the origin, b = (2,0,0) and p = (5,3,0), the quotient 10 / 4 = 2.5 becomes 1, so b is nearest.
  const double s = dd > 0.0 ? std::clamp(dot(w, d) / dd, 0.0, 1.0) : 0.0;
  // At the far end b is taken as it stands, since a + 1 * (b - a) can round to a slightly
  // different point.
  const JsPoint f = s >= 1.0 ? *b : *a + s * d;
  if (t) *t = s;
  if (foot) *foot = f;
  return dist(*p, f);
}

int JkPnt3Same(const JsPoint* p, const JsPoint* q, double tol) {
  if (!p || !q) return 0;
  return dist(*p, *q) <= tol ? 1 : 0;
}

int JkPt2Same(double tolU, double tolV, const double* p, const double* q) {
  if (!p || !q) return 0;
  return std::fabs(p[0] - q[0]) <= tolU && std::fabs(p[1] - q[1]) <= tolV ? 1 : 0;
}

int JkPt2Same(double tolU, double tolV, const JsPoint2* p, const JsPoint2* q) {
  // The address of u is handed on as a two-element array, so v has to follow u directly in
  // JsPoint2.
  return p && q ? JkPt2Same(tolU, tolV, &p->u, &q->u) : 0;
}

double JkPt3Dist2Pnt(const JsPoint* p, const JsPoint* q) { return p && q ? dist(*p, *q) : 0.0; }

double JkPt3Dist2Pnt(const double* p, const double* q) { return JkPntDist2Pnt(3, p, q); }

double JkPntDist2Pnt(int dim, const double* p, const double* q) {
  if (!p || !q || dim < 1) return 0.0;
  double s = 0.0;
  for (int k = 0; k < dim; ++k) s += (p[k] - q[k]) * (p[k] - q[k]);
  return std::sqrt(s);
}

int JkPntOnPlnMat(const JsPoint* p, const JsMat3* m, JsPoint* out) {
  return Op("JkPntOnPlnMat", Out(out)).run([&](const Op& op) -> int {
    if (!op.given(p, m, out)) return 1;
    JsPoint o{m->m[0][3], m->m[1][3], m->m[2][3]};
    JsPoint n{m->m[0][2], m->m[1][2], m->m[2][2]};
    return JkPntProjPlane(p, &o, &n, out);
  });
}

int JkPntProjPlane(const JsPoint* p, const JsPoint* o, const JsPoint* n, JsPoint* out) {
  return Op("JkPntProjPlane", Out(out)).run([&](const Op& op) -> int {
    if (!op.given(p, o, n, out)) return 1;
    JsPoint u = *n;
    if (!finite(*p) || !finite(*o) || !finite(u)) return fail(kGeomNonFinite, op);
    if (!unit(u)) return fail(kGeomZeroVec, op);
    *out = *p - dot(*p - *o, u) * u;
    return 0;
  });
}

int ProjPntOnPlane(const JsPoint* p, const JsPoint* dir, const JsPoint* o, const JsPoint* n, JsPoint* out) {
  return Op("ProjPntOnPlane", Out(out)).run([&](const Op& op) -> int {
    if (!op.given(p, dir, o, n, out)) return 1;
    JsPoint d = *dir, u = *n;
    if (!finite(*p) || !finite(*o) || !finite(d) || !finite(u)) return fail(kGeomNonFinite, op);
    if (!unit(d) || !unit(u)) return fail(kGeomZeroVec, op);
    const double c = dot(d, u);
    // Both vectors are unit by now, so c is the sine of the angle between line and plane, whatever
    // lengths the caller passed. The negated comparison also stops a NaN before the division by c.
    if (!(std::fabs(c) > 1e-12)) return fail(kGeomNoMeet, op);
    *out = *p + (dot(*o - *p, u) / c) * d;
    return 0;
  });
}

bool GeomPtsPrincipal(int n, const JsPoint* pts, JsPoint* centre, JsPoint axes[3], double* spread) {
  Eigen::Vector3d c = Eigen::Vector3d::Zero();
  for (int i = 0; i < n; ++i) {
    if (!finite(pts[i])) return false;
    c += Eigen::Vector3d(pts[i].x, pts[i].y, pts[i].z);
  }
  // The mean needs n of at least 1, which is left to the caller; JkMovePts2Pln checks it first.
  c /= n;
  Eigen::Matrix3d cov = Eigen::Matrix3d::Zero();
  double far = 0.0;
  for (int i = 0; i < n; ++i) {
    Eigen::Vector3d d = Eigen::Vector3d(pts[i].x, pts[i].y, pts[i].z) - c;
    cov += d * d.transpose();
    far = std::max(far, d.norm());
  }
  // The solver sorts its eigenvalues in increasing order, so column 0 is the direction of least
  // spread (the plane's normal) and column 2 that of the largest. The sum is not divided by n
  // because scaling it leaves the directions alone. The sign of an axis is arbitrary.
  Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> es(cov);
  for (int k = 0; k < 3; ++k) {
    Eigen::Vector3d a = es.eigenvectors().col(k).normalized();
    axes[k] = JsPoint{a.x(), a.y(), a.z()};
  }
  *centre = JsPoint{c.x(), c.y(), c.z()};
  *spread = far;
  return true;
}

int JkMovePts2Pln(int n, JsPoint* pts, double tol, JsPoint2* uv) {
  return Op("JkMovePts2Pln", Out(pts, n), Out(uv, n)).run([&](const Op& op) -> int {
    if (!op.given(pts)) return 1;
    if (n < 1) return fail(kGeomCount, op, n);
    JsPoint centre, axes[3];
    double spread = 0.0;
    if (!GeomPtsPrincipal(n, pts, &centre, axes, &spread)) return fail(kGeomNonFinite, op);
    const Eigen::Vector3d c(centre.x, centre.y, centre.z), nz(axes[0].x, axes[0].y, axes[0].z),
        x(axes[2].x, axes[2].y, axes[2].z);
    Eigen::Vector3d y = nz.cross(x);
    // This pass only measures: one point beyond tol ends the call before the next pass has
    // overwritten any of them.
    for (int i = 0; i < n; ++i) {
      Eigen::Vector3d d = Eigen::Vector3d(pts[i].x, pts[i].y, pts[i].z) - c;
      if (std::fabs(d.dot(nz)) > tol) return fail(kGeomNoMeet, op);
    }
    for (int i = 0; i < n; ++i) {
      Eigen::Vector3d d = Eigen::Vector3d(pts[i].x, pts[i].y, pts[i].z) - c;
      Eigen::Vector3d q = c + d - d.dot(nz) * nz;
      if (uv) uv[i] = JsPoint2{d.dot(x), d.dot(y)};
      pts[i] = JsPoint{q.x(), q.y(), q.z()};
    }
    return 0;
  });
}

int JkMovePts2Pln(int n, JsPoint* pts, double tol) { return JkMovePts2Pln(n, pts, tol, nullptr); }

int JkPntMk(int type, const JsGeomEnt* ent, const JsPoint* p, JsPoint* foot) {
  return Op("JkPntMk", Out(foot)).run([&](const Op& op) -> int {
    if (!op.given(p, foot)) return 1;
    if (!finite(*p)) return fail(kGeomNonFinite, op);
    if (type == 0) {
      *foot = *p;
      return 0;
    }
    // The entity is checked only now because type 0 never reads it and may come without one.
    if (!op.given(ent)) return 1;
    double d = 0.0;
    if (type == 8) {
      if (ent->kind != JK_ENT_CURVE && ent->kind != JK_ENT_CURVE10) return fail(kGeomBadKind, op, ent->kind);
      double t = 0.0;
      return JkDistPntCrv(p, ent->crv, 0, &t, foot, &d);
    }
    if (type == 9) {
      if (ent->kind != JK_ENT_SURF && ent->kind != JK_ENT_UVCURVE) return fail(kGeomBadKind, op, ent->kind);
      JsPoint2 uv{};
      return DistPntSrf(p, ent->srf, 0, &uv, foot, &d);
    }
    return fail(kGeomBadKind, op, type);
  });
}
