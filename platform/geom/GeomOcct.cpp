// Our curve and surface records into Open CASCADE's B-splines (one half of
// the converter; it reads the records alone, so the tests that use Open
// CASCADE as their oracle build it too). Every call inside catch (...).
#include "geom/GeomOcct.h"

#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <cmath>
#include <vector>

namespace geomocc {

namespace {

// Flat knots into distinct values and multiplicities.
bool splitKnots(const double* U, int nk, std::vector<double>& k, std::vector<int>& m) {
  for (int i = 0; i < nk; ++i) {
    if (!k.empty() && U[i] - k.back() <= 1e-15 * (1.0 + std::fabs(U[i]))) {
      ++m.back();
    } else {
      if (!k.empty() && U[i] < k.back()) return false;
      k.push_back(U[i]);
      m.push_back(1);
    }
  }
  return k.size() >= 2;
}

void toArrays(const std::vector<double>& k, const std::vector<int>& m, TColStd_Array1OfReal& K,
              TColStd_Array1OfInteger& M) {
  for (size_t i = 0; i < k.size(); ++i) {
    K.SetValue((int)i + 1, k[i]);
    M.SetValue((int)i + 1, m[i]);
  }
}

// Open CASCADE refuses interior multiplicities above the degree, end
// multiplicities above degree + 1 and degrees above its own limit.
bool multsFit(const std::vector<int>& m, int deg) {
  for (size_t i = 0; i < m.size(); ++i) {
    int lim = (i == 0 || i + 1 == m.size()) ? deg + 1 : deg;
    if (m[i] > lim) return false;
  }
  return deg >= 1 && deg <= Geom_BSplineCurve::MaxDegree();
}

// Our control point (homogeneous q, weight w) as an Open CASCADE pole.
void pole(gp_Pnt& out, const double* q, double w, int dim) {
  out = gp_Pnt(q[0] / w, q[1] / w, dim == 3 ? q[2] / w : 0.0);
}
void pole(gp_Pnt2d& out, const double* q, double w, int) { out = gp_Pnt2d(q[0] / w, q[1] / w); }

// One converter for both curve kinds: Curve is Geom_BSplineCurve (poles
// TColgp_Array1OfPnt) or Geom2d_BSplineCurve (TColgp_Array1OfPnt2d).
template <class Curve, class Poles>
Handle(Curve) curveToOcc(const JsNurbCurv* c) {
  try {
    if (!c || !c->kv.knots || !c->cps) return nullptr;
    int p = c->kv.degree, n = c->ncp, dim = c->stride - (c->rational ? 1 : 0);
    std::vector<double> k;
    std::vector<int> m;
    if (!splitKnots(c->kv.knots, c->kv.nknots, k, m) || !multsFit(m, p)) return nullptr;
    TColStd_Array1OfReal K(1, (int)k.size());
    TColStd_Array1OfInteger M(1, (int)m.size());
    toArrays(k, m, K, M);
    Poles P(1, n);
    TColStd_Array1OfReal W(1, n);
    for (int i = 0; i < n; ++i) {
      const double* q = c->cps + (size_t)i * c->stride;
      double w = c->rational ? q[dim] : 1.0;
      pole(P.ChangeValue(i + 1), q, w, dim);
      W.SetValue(i + 1, w);
    }
    if (c->rational) return new Curve(P, W, K, M, p);
    return new Curve(P, K, M, p);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

Handle(Geom_BSplineCurve) toOcc(const JsNurbCurv* c) { return curveToOcc<Geom_BSplineCurve, TColgp_Array1OfPnt>(c); }

Handle(Geom2d_BSplineCurve) toOcc2d(const JsNurbCurv* c) {
  return curveToOcc<Geom2d_BSplineCurve, TColgp_Array1OfPnt2d>(c);
}

Handle(Geom_BSplineSurface) toOcc(const JsNurbSurf* s) {
  try {
    if (!s || !s->uk.knots || !s->vk.knots || !s->cps) return nullptr;
    int du = s->uk.degree, dv = s->vk.degree;
    int nu = s->uk.nknots - du - 1, nv = s->vk.nknots - dv - 1;
    if (nu < 2 || nv < 2 || nu * nv != s->ncp) return nullptr;
    std::vector<double> ku, kv;
    std::vector<int> mu, mv;
    if (!splitKnots(s->uk.knots, s->uk.nknots, ku, mu) || !multsFit(mu, du)) return nullptr;
    if (!splitKnots(s->vk.knots, s->vk.nknots, kv, mv) || !multsFit(mv, dv)) return nullptr;
    TColStd_Array1OfReal KU(1, (int)ku.size()), KV(1, (int)kv.size());
    TColStd_Array1OfInteger MU(1, (int)mu.size()), MV(1, (int)mv.size());
    toArrays(ku, mu, KU, MU);
    toArrays(kv, mv, KV, MV);
    TColgp_Array2OfPnt P(1, nu, 1, nv);
    TColStd_Array2OfReal W(1, nu, 1, nv);
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i) {
        const double* q = s->cps + ((size_t)j * nu + i) * s->stride;
        double w = s->rational ? q[3] : 1.0;
        P.SetValue(i + 1, j + 1, gp_Pnt(q[0] / w, q[1] / w, q[2] / w));
        W.SetValue(i + 1, j + 1, w);
      }
    if (s->rational) return new Geom_BSplineSurface(P, W, KU, KV, MU, MV, du, dv);
    return new Geom_BSplineSurface(P, KU, KV, MU, MV, du, dv);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace geomocc
