// Open CASCADE's B-spline curves and surfaces into our records (the other
// half of the converter: this one makes records through the kernel).
#include "geom/GeomOcct.h"

#include <GeomConvert.hxx>
#include <Geom2dConvert.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom2d_TrimmedCurve.hxx>

#include "geom/GeomKern.h"

namespace geomocc {

namespace {

double zOf(const gp_Pnt& q) { return q.Z(); }
double zOf(const gp_Pnt2d&) { return 0.0; }

// Open CASCADE's curve into a record of dimension dim (a 2D curve: 2).
template <class Curve>
int curveFromOcc(const Handle(Curve) & h, int dim, JsNurbCurv* out) {
  try {
    if (h.IsNull() || (dim != 2 && dim != 3)) return 1;
    Handle(Curve) c = h;
    if (c->IsPeriodic()) {
      c = Handle(Curve)::DownCast(h->Copy());
      c->SetNotPeriodic();
    }
    int n = c->NbPoles(), p = c->Degree();
    bool rat = c->IsRational();
    const TColStd_Array1OfReal& U = c->KnotSequence();
    if (U.Length() != n + p + 1) return 1;
    if (!geomk::initCrv(out, dim, rat, p, n, "geometry conversion")) return 1;
    for (int i = 0; i < U.Length(); ++i) out->kv.knots[i] = U(U.Lower() + i);
    for (int i = 0; i < n; ++i) {
      auto q = c->Pole(i + 1);
      double w = rat ? c->Weight(i + 1) : 1.0;
      double* d = out->cps + (size_t)i * out->stride;
      d[0] = q.X() * w;
      d[1] = q.Y() * w;
      if (dim == 3) d[2] = zOf(q) * w;
      if (rat) d[dim] = w;
    }
    geomk::finishCrv(out);
    return 0;
  } catch (...) {
    return 1;
  }
}

}  // namespace

int fromOcc(const Handle(Geom_BSplineCurve) & h, int dim, JsNurbCurv* out) { return curveFromOcc(h, dim, out); }

int fromOcc(const Handle(Geom2d_BSplineCurve) & h, JsNurbCurv* out) { return curveFromOcc(h, 2, out); }

namespace {

// Any bounded curve over [t0, t1] as a B-spline (BSpline, built through
// Trimmed and Convert: the 3D or the 2D family), then into a record.
template <class BSpline, class Trimmed, class Convert, class Any>
int anyFromOcc(const Handle(Any) & h, double t0, double t1, int dim, JsNurbCurv* out) {
  try {
    if (h.IsNull() || !(t1 > t0)) return 1;
    Handle(BSpline) b = Handle(BSpline)::DownCast(h);
    if (b.IsNull() || std::fabs(b->FirstParameter() - t0) > 1e-12 || std::fabs(b->LastParameter() - t1) > 1e-12) {
      Handle(Trimmed) tc = new Trimmed(h, t0, t1);
      b = Convert::CurveToBSplineCurve(tc);
    }
    return curveFromOcc(b, dim, out);
  } catch (...) {
    return 1;
  }
}

}  // namespace

int fromOccCurve(const Handle(Geom_Curve) & h, double t0, double t1, int dim, JsNurbCurv* out) {
  return anyFromOcc<Geom_BSplineCurve, Geom_TrimmedCurve, GeomConvert>(h, t0, t1, dim, out);
}

int fromOccCurve2d(const Handle(Geom2d_Curve) & h, double t0, double t1, JsNurbCurv* out) {
  return anyFromOcc<Geom2d_BSplineCurve, Geom2d_TrimmedCurve, Geom2dConvert>(h, t0, t1, 2, out);
}

JsNurbSurf* fromOcc(const Handle(Geom_BSplineSurface) & h) {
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
    const TColStd_Array1OfReal &U = s->UKnotSequence(), &V = s->VKnotSequence();
    if (U.Length() != nu + du + 1 || V.Length() != nv + dv + 1) return nullptr;
    JsNurbSurf* r = geomk::newSrf(rat, du, nu, dv, nv, "geometry conversion");
    if (!r) return nullptr;
    for (int i = 0; i < U.Length(); ++i) r->uk.knots[i] = U(U.Lower() + i);
    for (int i = 0; i < V.Length(); ++i) r->vk.knots[i] = V(V.Lower() + i);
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
    // A direction whose end rows meet is closed (Open CASCADE's test at its
    // own resolution).
    r->uk.closed = s->IsUClosed() ? 1 : 0;
    r->vk.closed = s->IsVClosed() ? 1 : 0;
    geomk::finishSrf(r);
    return r;
  } catch (...) {
    return nullptr;
  }
}

}  // namespace geomocc
