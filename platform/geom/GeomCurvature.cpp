// Curvatures of curves and surfaces and the continuity of two surfaces along
// a curve: principal, normal and curve curvatures from evaluations with
// second derivatives.
#include <algorithm>
#include <cmath>

#include "geom/GeomEval.h"
#include "geom/GeomEvalOp.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"

using namespace geomk;

namespace {
// Fundamental forms at an evaluation with second derivatives.
void Forms(const JsEvalSurf& s, double& E, double& F, double& G, double& L, double& M, double& N) {
  E = dot(s.su, s.su);
  F = dot(s.su, s.sv);
  G = dot(s.sv, s.sv);
  L = dot(s.suu, s.norm);
  M = dot(s.suv, s.norm);
  N = dot(s.svv, s.norm);
}
}  // namespace

namespace {
// The principal curvatures (k1 <= k2) and the Gaussian curvature at (u, v).
int Kappa(const JsNurbSurf* srf, double u, double v, double* k1, double* k2, double* k3, const Op& op) {
  JsEvalSurf s{};
  if (int f = GeomEvalSrf(srf, u, v, 2, 1, 1, 1, &s, op)) return f;
  double E, F, G, L, M, N;
  Forms(s, E, F, G, L, M, N);
  double den = E * G - F * F;
  if (!(den > 0.0)) return fail(kGeomZeroVec, op);
  // The eigenvalues of the shape operator [a b; c d] = I^-1 II. Their
  // half difference from (a - d) and b c, not from H^2 - K: at an umbilic
  // (a sphere) H^2 and K agree to rounding and the root of their
  // difference would be the root of a rounding error.
  const double a = (G * L - F * M) / den, b = (G * M - F * N) / den, c = (E * M - F * L) / den,
               d = (E * N - F * M) / den;
  const double H = 0.5 * (a + d), K = (L * N - M * M) / den;
  const double disc = std::sqrt(std::max(0.0, 0.25 * (a - d) * (a - d) + b * c));
  *k1 = H - disc;
  *k2 = H + disc;
  if (k3) *k3 = K;
  return 0;
}
}  // namespace

int EvalRadCrvKappa(const JsNurbSurf* srf, double* k1, double* k2, double* k3) {
  return Op("EvalRadCrvKappa", Out(k1), Out(k2), Out(k3)).run([&](const Op& op) -> int {
    if (!op.given(srf, k1, k2, k3)) return 1;
    return Kappa(srf, 0.5 * (srf->uk.t0 + srf->uk.t1), 0.5 * (srf->vk.t0 + srf->vk.t1), k1, k2, k3, op);
  });
}

int EvalRadCrvKappa(const JsNurbSurf* srf, double u, double v, double* k1, double* k2) {
  return Op("EvalRadCrvKappa", Out(k1), Out(k2)).run([&](const Op& op) -> int {
    if (!op.given(srf, k1, k2)) return 1;
    return Kappa(srf, u, v, k1, k2, nullptr, op);
  });
}

int JkSrfKrvInDir(const JsEvalSurf* eval, const JsPoint* dir, double* k) {
  return Op("JkSrfKrvInDir", Out(k)).run([&](const Op& op) -> int {
    if (!op.given(eval, dir, k)) return 1;
    if (eval->nder < 2 || !eval->hasNorm) return fail(kGeomCount, op, eval->nder);
    double E, F, G, L, M, N;
    Forms(*eval, E, F, G, L, M, N);
    // Tangent direction in parameters: least squares of Su du + Sv dv = dir.
    double b1 = dot(*dir, eval->su), b2 = dot(*dir, eval->sv);
    double det = E * G - F * F;
    if (!(det > 0.0)) return fail(kGeomZeroVec, op);
    double du = (b1 * G - b2 * F) / det, dv = (E * b2 - F * b1) / det;
    double I = E * du * du + 2 * F * du * dv + G * dv * dv;
    if (!(I > 0.0)) return fail(kGeomZeroVec, op);
    *k = (L * du * du + 2 * M * du * dv + N * dv * dv) / I;
    return 0;
  });
}

int JkSrfKrvAtUv(const JsNurbSurf* srf, const JsPoint2* uv1, const JsPoint2* uv2, double* k, JsPoint* centre) {
  return Op("JkSrfKrvAtUv", Out(k), Out(centre)).run([&](const Op& op) -> int {
    if (!op.given(srf, uv1, uv2, k)) return 1;
    JsEvalSurf s{};
    if (int f = GeomEvalSrf(srf, uv1->u, uv1->v, 2, 1, 1, 1, &s, op)) return f;
    double du = uv2->u - uv1->u, dv = uv2->v - uv1->v;
    JsPoint dir = du * s.su + dv * s.sv;
    if (!(norm(dir) > 0.0)) return fail(kGeomZeroVec, op);
    if (int f = JkSrfKrvInDir(&s, &dir, k)) return f;
    if (centre) *centre = std::fabs(*k) > 1e-300 ? (s.pnt + (1.0 / *k) * s.norm) : s.pnt;
    return 0;
  });
}

int JkCrvEvalCrvtr(const JsNurbCurv* crv, double t, double* k, JsPoint* dir) {
  return Op("JkCrvEvalCrvtr", Out(k), Out(dir)).run([&](const Op& op) -> int {
    if (!op.given(k)) return 1;
    JsEvalCurv e{};
    if (int f = GeomEvalCrv(crv, t, 2, 1, &e, op)) return f;
    const JsPoint& d1 = e.deriv[0];
    const JsPoint& d2 = e.deriv[1];
    double s = norm(d1);
    if (!(s > 1e-300)) return fail(kGeomZeroVec, op);
    JsPoint c = cross(d1, d2);
    *k = norm(c) / (s * s * s);
    if (dir) {
      // Principal normal: the part of d2 across the tangent.
      JsPoint tn = (1.0 / s) * d1;
      JsPoint nrm = d2 - dot(d2, tn) * tn;
      if (*k > 1e-300 && unit(nrm))
        *dir = nrm;
      else
        *dir = JsPoint{0, 0, 0};
    }
    return 0;
  });
}

int JkSrfsEvalCont(const JsNurbCurv* crv, const JsNurbSurf* s1, const JsNurbSurf* s2, const JsNurbCurv* uv1,
                   const JsNurbCurv* uv2, double t0, double t1, int a, int mask, double tol1, double tol2, int b,
                   int* result) {
  (void)a;
  (void)b;
  return Op("JkSrfsEvalCont", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(result)) return 1;
    *result = -1;
    if (int f = GeomCheckCrv(crv, op)) return f;
    if (int f = GeomCheckSrf(s1, op)) return f;
    if (int f = GeomCheckSrf(s2, op)) return f;
    if (int f = GeomCheckCrv(uv1, op)) return f;
    if (int f = GeomCheckCrv(uv2, op)) return f;
    if (int f = GeomCheckCrvParam(crv, &t0, op)) return f;
    if (int f = GeomCheckCrvParam(crv, &t1, op)) return f;
    int level = 2;
    if (!(mask & 4)) level = 1;
    if (!(mask & 2)) level = 0;
    const int n = 16;
    for (int i = 0; i <= n && level >= 0; ++i) {
      double f = static_cast<double>(i) / n;
      JsEvalCurv e, w1, w2;
      if (int st = GeomEvalCrv(crv, t0 + (t1 - t0) * f, 1, 1, &e, op)) return st;
      if (int st = GeomEvalCrv(uv1, uv1->kv.t0 + (uv1->kv.t1 - uv1->kv.t0) * f, 0, 1, &w1, op)) return st;
      if (int st = GeomEvalCrv(uv2, uv2->kv.t0 + (uv2->kv.t1 - uv2->kv.t0) * f, 0, 1, &w2, op)) return st;
      JsEvalSurf a1, a2;
      if (int st = GeomEvalSrf(s1, w1.pnt.x, w1.pnt.y, 2, 1, 1, 1, &a1, op)) return st;
      if (int st = GeomEvalSrf(s2, w2.pnt.x, w2.pnt.y, 2, 1, 1, 1, &a2, op)) return st;
      if (dist(a1.pnt, e.pnt) > tol1 || dist(a2.pnt, e.pnt) > tol1) {
        level = -1;
        break;
      }
      if (level < 1) continue;
      double c = dot(a1.norm, a2.norm);
      double ang = std::atan2(norm(cross(a1.norm, a2.norm)), std::fabs(c));
      if (ang > tol2) {
        level = 0;
        continue;
      }
      if (level < 2) continue;
      // Normal curvatures across the curve, the second taken with the first's normal.
      JsPoint tan = e.deriv[0];
      if (!unit(tan)) continue;
      JsPoint across = cross(a1.norm, tan);
      double k1 = 0, k2 = 0;
      if (JkSrfKrvInDir(&a1, &across, &k1) || JkSrfKrvInDir(&a2, &across, &k2)) return 1;
      if (c < 0) k2 = -k2;
      if (std::fabs(k1 - k2) > tol2 * std::max(1.0, std::max(std::fabs(k1), std::fabs(k2)))) level = 1;
    }
    *result = level;
    return 0;
  });
}
