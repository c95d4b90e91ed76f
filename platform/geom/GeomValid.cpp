#include "geom/GeomValid.h"

#include <algorithm>
#include <cmath>

#include "core/JkMsg.h"
#include "geom/GeomTol.h"

namespace {
const char* Op(const char* op) { return op ? op : "geometry"; }

bool Fin(double v) { return std::isfinite(v); }

// Largest distance of a control point (dehomogenised) from the first one.
double Spread(const double* cps, int n, int stride, int rational) {
  int dim = stride - (rational ? 1 : 0);
  double p0[3] = {0, 0, 0};
  double w0 = rational ? cps[stride - 1] : 1.0;
  for (int k = 0; k < dim; ++k) p0[k] = cps[k] / w0;
  double best = 0.0;
  for (int i = 1; i < n; ++i) {
    const double* q = cps + static_cast<size_t>(i) * stride;
    double w = rational ? q[stride - 1] : 1.0;
    double d2 = 0.0;
    for (int k = 0; k < dim; ++k) {
      double d = q[k] / w - p0[k];
      d2 += d * d;
    }
    best = std::max(best, d2);
  }
  return std::sqrt(best);
}

int PointsFault(const double* cps, int n, int stride, int rational, int* detail) {
  for (int i = 0; i < n; ++i) {
    const double* q = cps + static_cast<size_t>(i) * stride;
    for (int k = 0; k < stride; ++k) {
      if (!Fin(q[k])) {
        if (detail) *detail = i;
        return kGeomNonFinite;
      }
    }
    if (rational && !(q[stride - 1] > 0.0)) {
      if (detail) *detail = i;
      return kGeomWeight;
    }
  }
  return kGeomOk;
}

int IntervalFault(const JsKnotVec* kv, int ncp) {
  if (!Fin(kv->t0) || !Fin(kv->t1)) return kGeomNonFinite;
  double lo = kv->knots[kv->degree];
  double hi = kv->knots[ncp];
  double slack = 1e-12 * (std::fabs(lo) + std::fabs(hi) + 1.0);
  if (!(kv->t0 < kv->t1) || kv->t0 < lo - slack || kv->t1 > hi + slack) return kGeomInterval;
  return kGeomOk;
}

// Mean-speed bound of a control polygon over a parameter length.
double PolyLen(const double* cps, int n, int stride, int rational, int step, int count) {
  int dim = stride - (rational ? 1 : 0);
  double len = 0.0;
  for (int i = 1; i < count; ++i) {
    const double* a = cps + static_cast<size_t>((i - 1) * step) * stride;
    const double* b = cps + static_cast<size_t>(i * step) * stride;
    double wa = rational ? a[stride - 1] : 1.0;
    double wb = rational ? b[stride - 1] : 1.0;
    double d2 = 0.0;
    for (int k = 0; k < dim; ++k) {
      double d = b[k] / wb - a[k] / wa;
      d2 += d * d;
    }
    len += std::sqrt(d2);
  }
  (void)n;
  return len;
}
}  // namespace

int GeomLog(int n, const char* op) {
  JkErrLogFmt(GeomErrBase(), n, "", 0, Op(op));
  return n;
}

int GeomLogI(int n, const char* op, int a) {
  JkErrLogFmt(GeomErrBase(), n, "", 0, Op(op), a);
  return n;
}

int GeomLogII(int n, const char* op, int a, int b) {
  JkErrLogFmt(GeomErrBase(), n, "", 0, Op(op), a, b);
  return n;
}

int GeomLogParam(const char* op, double t, double t0, double t1) {
  JkErrLogFmt(GeomErrBase(), kGeomParam, "", 0, Op(op), t, t0, t1);
  return kGeomParam;
}

int GeomLogInterval(const char* op, double t0, double t1) {
  JkErrLogFmt(GeomErrBase(), kGeomInterval, "", 0, Op(op), t0, t1);
  return kGeomInterval;
}

double GeomTolForDim(int dim) { return dim == 2 ? JgTolPoint2 : JgTolPoint; }

int GeomKnotFault(const JsKnotVec* kv, int ncp, int* detail) {
  if (!kv) return kGeomNull;
  if (kv->degree < 1 || ncp < kv->degree + 1) {
    if (detail) *detail = kv->degree;
    return kGeomDegree;
  }
  if (kv->nknots != ncp + kv->degree + 1) {
    if (detail) *detail = kv->nknots;
    return kGeomKnotCount;
  }
  if (!kv->knots) return kGeomNoArray;
  for (int i = 0; i < kv->nknots; ++i) {
    if (!Fin(kv->knots[i])) {
      if (detail) *detail = i;
      return kGeomNonFinite;
    }
    if (i > 0 && kv->knots[i] < kv->knots[i - 1]) {
      if (detail) *detail = i;
      return kGeomKnotDecr;
    }
  }
  // The domain must have length.
  if (!(kv->knots[ncp] > kv->knots[kv->degree])) return kGeomInterval;
  return kGeomOk;
}

int GeomCrvFault(const JsNurbCurv* c, bool degenerate, int* detail) {
  if (!c) return kGeomNull;
  int rat = c->rational ? 1 : 0;
  if (c->rational != 0 && c->rational != 1) return kGeomStride;
  if (c->stride - rat < 2 || c->stride - rat > 3) {
    if (detail) *detail = c->stride;
    return kGeomStride;
  }
  if (c->ncp < 2 || c->kv.degree < 1 || c->ncp < c->kv.degree + 1) {
    if (detail) *detail = c->kv.degree;
    return kGeomDegree;
  }
  int f = GeomKnotFault(&c->kv, c->ncp, detail);
  if (f) return f;
  if (!c->cps) return kGeomNoArray;
  f = PointsFault(c->cps, c->ncp, c->stride, rat, detail);
  if (f) return f;
  f = IntervalFault(&c->kv, c->ncp);
  if (f) return f;
  if (degenerate && Spread(c->cps, c->ncp, c->stride, rat) <= GeomTolForDim(c->stride - rat))
    return kGeomDegenCrv;
  return kGeomOk;
}

int GeomSrfFault(const JsNurbSurf* s, bool degenerate, int* detail) {
  if (!s) return kGeomNull;
  int rat = s->rational ? 1 : 0;
  if (s->rational != 0 && s->rational != 1) return kGeomStride;
  if (s->stride - rat != 3) {
    if (detail) *detail = s->stride;
    return kGeomStride;
  }
  int nu = s->uk.nknots - s->uk.degree - 1;
  int nv = s->vk.nknots - s->vk.degree - 1;
  if (s->uk.degree < 1 || s->vk.degree < 1 || nu < s->uk.degree + 1 || nv < s->vk.degree + 1) {
    if (detail) *detail = s->uk.degree < 1 ? s->uk.degree : s->vk.degree;
    return kGeomDegree;
  }
  if (s->ncp != nu * nv) {
    if (detail) *detail = s->ncp;
    return kGeomSrfCount;
  }
  int f = GeomKnotFault(&s->uk, nu, detail);
  if (f) return f;
  f = GeomKnotFault(&s->vk, nv, detail);
  if (f) return f;
  if (!s->cps) return kGeomNoArray;
  f = PointsFault(s->cps, s->ncp, s->stride, rat, detail);
  if (f) return f;
  f = IntervalFault(&s->uk, nu);
  if (f) return f;
  f = IntervalFault(&s->vk, nv);
  if (f) return f;
  if (s->ntrim < 0 || (s->ntrim > 0 && !s->trim)) return kGeomTrim;
  if (degenerate && Spread(s->cps, s->ncp, s->stride, rat) <= JgTolPoint) return kGeomDegenSrf;
  return kGeomOk;
}

static int LogCrvFault(int f, int detail, const JsNurbCurv* c, const char* op) {
  switch (f) {
    case kGeomKnotCount:
      return GeomLogII(f, op, c->kv.nknots, c->ncp + c->kv.degree + 1);
    case kGeomKnotDecr:
    case kGeomWeight:
      return GeomLogI(f, op, detail);
    case kGeomDegree:
      return GeomLogII(f, op, c->kv.degree, c->ncp);
    case kGeomStride:
      return GeomLogII(f, op, c->stride, c->rational);
    case kGeomInterval:
      return GeomLogInterval(op, c->kv.t0, c->kv.t1);
    default:
      return GeomLog(f, op);
  }
}

int GeomCheckCrv(const JsNurbCurv* c, const char* op, bool degenerate) {
  int detail = 0;
  int f = GeomCrvFault(c, degenerate, &detail);
  if (f == kGeomOk) return 0;
  return LogCrvFault(f, detail, c, op);
}

int GeomCheckSrf(const JsNurbSurf* s, const char* op, bool degenerate) {
  int detail = 0;
  int f = GeomSrfFault(s, degenerate, &detail);
  if (f == kGeomOk) return 0;
  switch (f) {
    case kGeomKnotCount:
      return GeomLogII(f, op, detail, -1);
    case kGeomKnotDecr:
    case kGeomWeight:
      return GeomLogI(f, op, detail);
    case kGeomDegree:
      return GeomLogII(f, op, detail, s->ncp);
    case kGeomStride:
      return GeomLogII(f, op, s->stride, s->rational);
    case kGeomSrfCount:
      JkErrLogFmt(GeomErrBase(), f, "", 0, op ? op : "geometry", s->ncp, GeomSrfNu(s), GeomSrfNv(s));
      return f;
    case kGeomInterval:
      return GeomLogInterval(op, s->uk.t0, s->uk.t1);
    default:
      return GeomLog(f, op);
  }
}

int GeomCheckEnt(const JsGeomEnt* e, const char* op) {
  if (!e) return GeomLog(kGeomNull, op);
  switch (e->kind) {
    case JK_ENT_POINT:
      if (!e->pnt) return GeomLog(kGeomNull, op);
      return GeomCheckFinite(&e->pnt->x, 3, op);
    case JK_ENT_CURVE:
    case JK_ENT_CURVE10:
      return GeomCheckCrv(e->crv, op);
    case JK_ENT_SURF:
      return GeomCheckSrf(e->srf, op);
    case JK_ENT_UVCURVE: {
      int f = GeomCheckCrv(e->crv, op);
      if (f) return f;
      return GeomCheckSrf(e->srf, op);
    }
    default:
      return GeomLogI(kGeomBadKind, op, e->kind);
  }
}

int GeomCheckFinite(const double* v, int n, const char* op) {
  if (!v) return GeomLog(kGeomNull, op);
  for (int i = 0; i < n; ++i)
    if (!Fin(v[i])) return GeomLog(kGeomNonFinite, op);
  return 0;
}

double GeomCrvParTol(const JsNurbCurv* c) {
  double span = c->kv.t1 - c->kv.t0;
  int rat = c->rational ? 1 : 0;
  double len = PolyLen(c->cps, c->ncp, c->stride, rat, 1, c->ncp);
  double tol = GeomTolForDim(c->stride - rat);
  double floor = 1e-12 * (std::fabs(c->kv.t0) + std::fabs(c->kv.t1) + 1.0);
  if (!(len > tol)) return std::max(floor, 1e-9 * span);
  return std::max(floor, tol * span / len);
}

static double SrfParTol(const JsNurbSurf* s, bool u) {
  const JsKnotVec& kv = u ? s->uk : s->vk;
  int nu = GeomSrfNu(s), nv = GeomSrfNv(s);
  int rat = s->rational ? 1 : 0;
  double len = 0.0;
  if (u) {
    for (int j = 0; j < nv; ++j)
      len = std::max(len, PolyLen(s->cps + static_cast<size_t>(j) * nu * s->stride, nu, s->stride, rat, 1, nu));
  } else {
    for (int i = 0; i < nu; ++i)
      len = std::max(len, PolyLen(s->cps + static_cast<size_t>(i) * s->stride, nv, s->stride, rat, nu, nv));
  }
  double span = kv.t1 - kv.t0;
  double floor = 1e-12 * (std::fabs(kv.t0) + std::fabs(kv.t1) + 1.0);
  if (!(len > JgTolPoint)) return std::max(floor, 1e-9 * span);
  return std::max(floor, JgTolPoint * span / len);
}

double GeomSrfParTolU(const JsNurbSurf* s) { return SrfParTol(s, true); }
double GeomSrfParTolV(const JsNurbSurf* s) { return SrfParTol(s, false); }

int GeomCheckCrvParam(const JsNurbCurv* c, double* t, const char* op) {
  if (!t) return GeomLog(kGeomNull, op);
  if (!Fin(*t)) return GeomLog(kGeomNonFinite, op);
  if (*t >= c->kv.t0 && *t <= c->kv.t1) return 0;
  double tol = GeomCrvParTol(c);
  if (*t < c->kv.t0 - tol || *t > c->kv.t1 + tol) return GeomLogParam(op, *t, c->kv.t0, c->kv.t1);
  *t = std::clamp(*t, c->kv.t0, c->kv.t1);
  return 0;
}

int GeomCheckSrfParam(const JsNurbSurf* s, double* u, double* v, const char* op) {
  if (!u || !v) return GeomLog(kGeomNull, op);
  if (!Fin(*u) || !Fin(*v)) return GeomLog(kGeomNonFinite, op);
  if (*u < s->uk.t0 || *u > s->uk.t1) {
    double tol = GeomSrfParTolU(s);
    if (*u < s->uk.t0 - tol || *u > s->uk.t1 + tol) return GeomLogParam(op, *u, s->uk.t0, s->uk.t1);
    *u = std::clamp(*u, s->uk.t0, s->uk.t1);
  }
  if (*v < s->vk.t0 || *v > s->vk.t1) {
    double tol = GeomSrfParTolV(s);
    if (*v < s->vk.t0 - tol || *v > s->vk.t1 + tol) return GeomLogParam(op, *v, s->vk.t0, s->vk.t1);
    *v = std::clamp(*v, s->vk.t0, s->vk.t1);
  }
  return 0;
}
