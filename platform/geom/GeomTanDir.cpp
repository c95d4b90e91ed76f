// Tangent directions in the parameter plane, and the common directions of
// two touching surfaces from their second fundamental forms.
#include "geom/GeomTanDir.h"

#include <algorithm>
#include <cmath>

#include "geom/GeomFail.h"

using namespace geomk;

namespace {

double Dot(const JsPoint& a, const JsPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
JsPoint Cross(const JsPoint& a, const JsPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
JsPoint Scale(const JsPoint& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
JsPoint Add(const JsPoint& a, const JsPoint& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// (du, dv) of dir by the normal equations of [Su Sv]; false when singular.
bool Solve(const JsEvalSurf& ev, const JsPoint& dir, JsPoint2* duv) {
  const double e = Dot(ev.su, ev.su), f = Dot(ev.su, ev.sv), g = Dot(ev.sv, ev.sv);
  const double det = e * g - f * f;
  if (!(det > 1e-30 * (e * g)) || !(e * g > 0.0)) return false;
  const double bu = Dot(ev.su, dir), bv = Dot(ev.sv, dir);
  duv->u = (g * bu - f * bv) / det;
  duv->v = (e * bv - f * bu) / det;
  return std::isfinite(duv->u) && std::isfinite(duv->v);
}

// Normal curvature of the evaluated surface along the unit tangent t,
// measured against the normal n.
bool Curvature(const JsEvalSurf& ev, const JsPoint& n, const JsPoint& t, double* k) {
  JsPoint2 d{};
  if (!Solve(ev, t, &d)) return false;
  const JsPoint img = Add(Scale(ev.su, d.u), Scale(ev.sv, d.v));
  const double first = Dot(img, img);
  if (!(first > 0.0)) return false;
  const double second = Dot(ev.suu, n) * d.u * d.u + 2.0 * Dot(ev.suv, n) * d.u * d.v + Dot(ev.svv, n) * d.v * d.v;
  *k = second / first;
  return std::isfinite(*k);
}

}  // namespace

int SrfPrjVec(const JsEvalSurf* ev, const JsPoint* dir, JsPoint2* duv) {
  return Op("SrfPrjVec", Out(duv)).run([&](const Op& op) -> int {
    if (!op.given(ev) || !op.point(dir) || !op.out(duv)) return 1;
    if (ev->nder < 1) return op.fail(kGeomParam, "first derivatives not evaluated");
    if (!Solve(*ev, *dir, duv)) return op.fail(kGeomSingular, "first derivatives");
    return 0;
  });
}

int SSiDegenCvTan1(const JsEvalSurf* a, const JsEvalSurf* b, double tol, int* n, JsPoint dirs[4]) {
  return Op("SSiDegenCvTan1", Out(dirs, n)).run([&](const Op& op) -> int {
    if (!op.given(a, b) || !op.out(n, dirs)) return 1;
    *n = 0;
    if (a->nder < 2 || b->nder < 2 || !a->hasNorm || !b->hasNorm)
      return op.fail(kGeomParam, "second derivatives and normals not evaluated");
    const JsPoint& nrm = a->norm;
    // An orthonormal frame of the common tangent plane.
    const double su = std::sqrt(Dot(a->su, a->su));
    if (!(su > 0.0)) return op.fail(kGeomSingular, "first derivatives");
    const JsPoint e1 = Scale(a->su, 1.0 / su);
    const JsPoint e2 = Cross(nrm, e1);
    const JsPoint diag = Scale(Add(e1, e2), 1.0 / std::sqrt(2.0));
    double q[3];  // the difference of the curvatures along e1, e2 and their diagonal
    const JsPoint along[3] = {e1, e2, diag};
    for (int i = 0; i < 3; ++i) {
      double ka = 0.0, kb = 0.0;
      if (!Curvature(*a, nrm, along[i], &ka) || !Curvature(*b, nrm, along[i], &kb))
        return op.fail(kGeomSingular, "first derivatives");
      q[i] = ka - kb;
    }
    // q(c, s) = q11 c^2 + 2 q12 c s + q22 s^2 along c e1 + s e2.
    const double q11 = q[0], q22 = q[1], q12 = q[2] - 0.5 * (q11 + q22);
    if (std::fabs(q11) <= tol && std::fabs(q22) <= tol && std::fabs(q12) <= tol) return 0;
    double angles[2];
    int roots = 0;
    if (std::fabs(q22) > std::fabs(q11)) {
      // Roots in s/c: q22 x^2 + 2 q12 x + q11 = 0.
      const double disc = q12 * q12 - q11 * q22;
      if (disc < -tol * tol) return 0;
      const double r = std::sqrt(std::max(disc, 0.0));
      angles[roots++] = std::atan((-q12 + r) / q22);
      if (r > tol) angles[roots++] = std::atan((-q12 - r) / q22);
    } else {
      // Roots in c/s: q11 y^2 + 2 q12 y + q22 = 0 (angle from e2).
      const double disc = q12 * q12 - q11 * q22;
      if (disc < -tol * tol) return 0;
      const double r = std::sqrt(std::max(disc, 0.0));
      angles[roots++] = std::atan2(1.0, (-q12 + r) / q11);
      if (r > tol) angles[roots++] = std::atan2(1.0, (-q12 - r) / q11);
    }
    for (int i = 0; i < roots; ++i) {
      const JsPoint t = Add(Scale(e1, std::cos(angles[i])), Scale(e2, std::sin(angles[i])));
      dirs[(*n)++] = t;
      dirs[(*n)++] = Scale(t, -1.0);
    }
    return 0;
  });
}
