#include "geom/GeomOcct.h"

#include <GeomConvert.hxx>
#include <Geom2dConvert.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <vector>

#include "geom/GeomKern.h"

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

void toArrays(const std::vector<double>& k, const std::vector<int>& m, TColStd_Array1OfReal& K, TColStd_Array1OfInteger& M) {
  for (size_t i = 0; i < k.size(); ++i) {
    K.SetValue((int)i + 1, k[i]);
    M.SetValue((int)i + 1, m[i]);
  }
}

// Open CASCADE refuses interior multiplicities above the degree and end
// multiplicities above degree + 1.
bool multsFit(const std::vector<int>& m, int deg) {
  for (size_t i = 0; i < m.size(); ++i) {
    int lim = (i == 0 || i + 1 == m.size()) ? deg + 1 : deg;
    if (m[i] > lim) return false;
  }
  return deg >= 1 && deg <= 25;
}

bool flatKnots(const TColStd_Array1OfReal& K, const TColStd_Array1OfInteger& M, std::vector<double>& U) {
  for (int i = K.Lower(); i <= K.Upper(); ++i)
    for (int j = 0; j < M(i); ++j) U.push_back(K(i));
  return true;
}

}  // namespace

Handle(Geom_BSplineCurve) toOcc(const JsNurbCurv* c) {
  try {
    if (!c || !c->kv.knots || !c->cps) return nullptr;
    int p = c->kv.degree, n = c->ncp, dim = c->stride - (c->rational ? 1 : 0);
    std::vector<double> k;
    std::vector<int> m;
    if (!splitKnots(c->kv.knots, c->kv.nknots, k, m) || !multsFit(m, p)) return nullptr;
    TColStd_Array1OfReal K(1, (int)k.size());
    TColStd_Array1OfInteger M(1, (int)m.size());
    toArrays(k, m, K, M);
    TColgp_Array1OfPnt P(1, n);
    TColStd_Array1OfReal W(1, n);
    for (int i = 0; i < n; ++i) {
      const double* q = c->cps + (size_t)i * c->stride;
      double w = c->rational ? q[dim] : 1.0;
      P.SetValue(i + 1, gp_Pnt(q[0] / w, q[1] / w, dim == 3 ? q[2] / w : 0.0));
      W.SetValue(i + 1, w);
    }
    if (c->rational) return new Geom_BSplineCurve(P, W, K, M, p);
    return new Geom_BSplineCurve(P, K, M, p);
  } catch (...) {
    return nullptr;
  }
}

Handle(Geom2d_BSplineCurve) toOcc2d(const JsNurbCurv* c) {
  try {
    if (!c || !c->kv.knots || !c->cps) return nullptr;
    int p = c->kv.degree, n = c->ncp, dim = c->stride - (c->rational ? 1 : 0);
    std::vector<double> k;
    std::vector<int> m;
    if (!splitKnots(c->kv.knots, c->kv.nknots, k, m) || !multsFit(m, p)) return nullptr;
    TColStd_Array1OfReal K(1, (int)k.size());
    TColStd_Array1OfInteger M(1, (int)m.size());
    toArrays(k, m, K, M);
    TColgp_Array1OfPnt2d P(1, n);
    TColStd_Array1OfReal W(1, n);
    for (int i = 0; i < n; ++i) {
      const double* q = c->cps + (size_t)i * c->stride;
      double w = c->rational ? q[dim] : 1.0;
      P.SetValue(i + 1, gp_Pnt2d(q[0] / w, q[1] / w));
      W.SetValue(i + 1, w);
    }
    if (c->rational) return new Geom2d_BSplineCurve(P, W, K, M, p);
    return new Geom2d_BSplineCurve(P, K, M, p);
  } catch (...) {
    return nullptr;
  }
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

int fromOcc(const Handle(Geom_BSplineCurve)& h, int dim, JsNurbCurv* out) {
  try {
    if (h.IsNull() || (dim != 2 && dim != 3)) return 1;
    Handle(Geom_BSplineCurve) c = h;
    if (c->IsPeriodic()) {
      c = Handle(Geom_BSplineCurve)::DownCast(h->Copy());
      c->SetNotPeriodic();
    }
    int n = c->NbPoles(), p = c->Degree();
    bool rat = c->IsRational();
    std::vector<double> U;
    TColStd_Array1OfReal K(1, c->NbKnots());
    TColStd_Array1OfInteger M(1, c->NbKnots());
    c->Knots(K);
    c->Multiplicities(M);
    flatKnots(K, M, U);
    if ((int)U.size() != n + p + 1) return 1;
    if (!geomk::initCrv(out, dim, rat, p, n, "geometry conversion")) return 1;
    for (size_t i = 0; i < U.size(); ++i) out->kv.knots[i] = U[i];
    for (int i = 0; i < n; ++i) {
      gp_Pnt q = c->Pole(i + 1);
      double w = rat ? c->Weight(i + 1) : 1.0;
      double* d = out->cps + (size_t)i * out->stride;
      d[0] = q.X() * w;
      d[1] = q.Y() * w;
      if (dim == 3) d[2] = q.Z() * w;
      if (rat) d[dim] = w;
    }
    geomk::finishCrv(out);
    return 0;
  } catch (...) {
    return 1;
  }
}

int fromOcc(const Handle(Geom2d_BSplineCurve)& h, JsNurbCurv* out) {
  try {
    if (h.IsNull()) return 1;
    Handle(Geom2d_BSplineCurve) c = h;
    if (c->IsPeriodic()) {
      c = Handle(Geom2d_BSplineCurve)::DownCast(h->Copy());
      c->SetNotPeriodic();
    }
    int n = c->NbPoles(), p = c->Degree();
    bool rat = c->IsRational();
    std::vector<double> U;
    TColStd_Array1OfReal K(1, c->NbKnots());
    TColStd_Array1OfInteger M(1, c->NbKnots());
    c->Knots(K);
    c->Multiplicities(M);
    flatKnots(K, M, U);
    if ((int)U.size() != n + p + 1) return 1;
    if (!geomk::initCrv(out, 2, rat, p, n, "geometry conversion")) return 1;
    for (size_t i = 0; i < U.size(); ++i) out->kv.knots[i] = U[i];
    for (int i = 0; i < n; ++i) {
      gp_Pnt2d q = c->Pole(i + 1);
      double w = rat ? c->Weight(i + 1) : 1.0;
      double* d = out->cps + (size_t)i * out->stride;
      d[0] = q.X() * w;
      d[1] = q.Y() * w;
      if (rat) d[2] = w;
    }
    geomk::finishCrv(out);
    return 0;
  } catch (...) {
    return 1;
  }
}

int fromOccCurve(const Handle(Geom_Curve)& h, double t0, double t1, int dim, JsNurbCurv* out) {
  try {
    if (h.IsNull() || !(t1 > t0)) return 1;
    Handle(Geom_BSplineCurve) b = Handle(Geom_BSplineCurve)::DownCast(h);
    if (b.IsNull() || std::fabs(b->FirstParameter() - t0) > 1e-12 || std::fabs(b->LastParameter() - t1) > 1e-12) {
      Handle(Geom_TrimmedCurve) tc = new Geom_TrimmedCurve(h, t0, t1);
      b = GeomConvert::CurveToBSplineCurve(tc);
    }
    return fromOcc(b, dim, out);
  } catch (...) {
    return 1;
  }
}

int fromOccCurve2d(const Handle(Geom2d_Curve)& h, double t0, double t1, JsNurbCurv* out) {
  try {
    if (h.IsNull() || !(t1 > t0)) return 1;
    Handle(Geom2d_BSplineCurve) b = Handle(Geom2d_BSplineCurve)::DownCast(h);
    if (b.IsNull() || std::fabs(b->FirstParameter() - t0) > 1e-12 || std::fabs(b->LastParameter() - t1) > 1e-12) {
      Handle(Geom2d_TrimmedCurve) tc = new Geom2d_TrimmedCurve(h, t0, t1);
      b = Geom2dConvert::CurveToBSplineCurve(tc);
    }
    return fromOcc(b, out);
  } catch (...) {
    return 1;
  }
}

JsNurbSurf* fromOcc(const Handle(Geom_BSplineSurface)& h) {
  try {
    if (h.IsNull()) return nullptr;
    Handle(Geom_BSplineSurface) s = h;
    if (s->IsUPeriodic() || s->IsVPeriodic()) {
      s = Handle(Geom_BSplineSurface)::DownCast(h->Copy());
      if (s->IsUPeriodic()) s->SetUNotPeriodic();
      if (s->IsVPeriodic()) s->SetVNotPeriodic();
    }
    int nu = s->NbUPoles(), nv = s->NbVPoles(), du = s->UDegree(), dv = s->VDegree();
    bool rat = s->IsURational() || s->IsVRational();
    std::vector<double> U, V;
    TColStd_Array1OfReal KU(1, s->NbUKnots()), KV(1, s->NbVKnots());
    TColStd_Array1OfInteger MU(1, s->NbUKnots()), MV(1, s->NbVKnots());
    s->UKnots(KU);
    s->VKnots(KV);
    s->UMultiplicities(MU);
    s->VMultiplicities(MV);
    flatKnots(KU, MU, U);
    flatKnots(KV, MV, V);
    if ((int)U.size() != nu + du + 1 || (int)V.size() != nv + dv + 1) return nullptr;
    JsNurbSurf* r = geomk::newSrf(rat, du, nu, dv, nv, "geometry conversion");
    if (!r) return nullptr;
    for (size_t i = 0; i < U.size(); ++i) r->uk.knots[i] = U[i];
    for (size_t i = 0; i < V.size(); ++i) r->vk.knots[i] = V[i];
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i) {
        gp_Pnt q = s->Pole(i + 1, j + 1);
        double w = rat ? s->Weight(i + 1, j + 1) : 1.0;
        double* d = r->cps + ((size_t)j * nu + i) * r->stride;
        d[0] = q.X() * w;
        d[1] = q.Y() * w;
        d[2] = q.Z() * w;
        if (rat) d[3] = w;
      }
    geomk::finishSrf(r);
    return r;
  } catch (...) {
    return nullptr;
  }
}

}  // namespace geomocc
