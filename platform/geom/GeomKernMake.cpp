#include "geom/GeomKern.h"

#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/NurbsCore.h"
namespace geomk {

bool initCrv(JsNurbCurv* c, int dim, int rat, int deg, int ncp, const char* op) {
  std::memset(c, 0, sizeof *c);
  int stride = dim + (rat ? 1 : 0);
  int nk = ncp + deg + 1;
  double* blk = nullptr;
  if (JkMemAlloc(sizeof(double) * (size_t)(nk + ncp * stride), &blk) != 0) return fail(kErrMem, op, "curve arrays"), false;
  std::memset(blk, 0, sizeof(double) * (size_t)(nk + ncp * stride));
  c->kind = JK_CRV_FREE;
  c->flags = 0;
  c->kv.degree = deg;
  c->kv.nknots = nk;
  c->kv.knots = blk;
  c->rational = rat ? 1 : 0;
  c->stride = stride;
  c->ncp = ncp;
  c->cps = blk + nk;
  c->app.kind = -1;
  return true;
}

JsNurbCurv* newCrv(int dim, int rat, int deg, int ncp, const char* op) {
  JsNurbCurv* c = nullptr;
  if (JkMemAlloc(sizeof(JsNurbCurv), &c) != 0) return fail(kErrMem, op, "curve record"), nullptr;
  if (!initCrv(c, dim, rat, deg, ncp, op)) {
    JkMemFree(&c);
    return nullptr;
  }
  return c;
}

void finishCrv(JsNurbCurv* c, bool keepInterval) {
  int p = c->kv.degree;
  if (!keepInterval) {
    c->kv.t0 = c->kv.knots[p];
    c->kv.t1 = c->kv.knots[c->ncp];
  }
  nrb::CrvBox(c);
}

JsNurbSurf* newSrf(int rat, int du, int nu, int dv, int nv, const char* op) {
  JsNurbSurf* s = nullptr;
  if (JkMemAlloc(sizeof(JsNurbSurf), &s) != 0) return fail(kErrMem, op, "surface record"), nullptr;
  std::memset(s, 0, sizeof *s);
  int stride = 3 + (rat ? 1 : 0);
  int nku = nu + du + 1, nkv = nv + dv + 1;
  size_t n = (size_t)nku + nkv + (size_t)nu * nv * stride;
  double* blk = nullptr;
  if (JkMemAlloc(sizeof(double) * n, &blk) != 0) {
    JkMemFree(&s);
    fail(kErrMem, op, "surface arrays");
    return nullptr;
  }
  std::memset(blk, 0, sizeof(double) * n);
  s->kind = JK_SRF_FREE;
  s->dir = 1;
  s->uk.degree = du;
  s->uk.nknots = nku;
  s->uk.knots = blk;
  s->vk.degree = dv;
  s->vk.nknots = nkv;
  s->vk.knots = blk + nku;
  s->rational = rat ? 1 : 0;
  s->stride = stride;
  s->ncp = nu * nv;
  s->cps = blk + nku + nkv;
  s->app.kind = -1;
  s->planar = -1;
  return s;
}

void finishSrf(JsNurbSurf* s) {
  int nu = s->uk.nknots - s->uk.degree - 1, nv = s->vk.nknots - s->vk.degree - 1;
  s->uk.t0 = s->uk.knots[s->uk.degree];
  s->uk.t1 = s->uk.knots[nu];
  s->vk.t0 = s->vk.knots[s->vk.degree];
  s->vk.t1 = s->vk.knots[nv];
  nrb::SrfBox(s);
}

void purgeCrv(JsNurbCurv* c) {
  if (!c) return;
  if (!(c->flags & JK_NRB_BORROWED)) {
    if (c->flags & JK_NRB_SPLIT) JkMemFree(&c->cps);
    JkMemFree(&c->kv.knots);
  }
  c->kv.knots = nullptr;
  c->cps = nullptr;
}

// The layer's own release (borrowed and split arrays honoured).
void freeCrv(JsNurbCurv*& c) { JkCrvFree(&c); }

void freeSrf(JsNurbSurf*& s) { JkSrfFree(&s); }

JsNurbCurv* copyCrv(const JsNurbCurv* c, const char* op) {
  int dim = c->stride - (c->rational ? 1 : 0);
  JsNurbCurv* r = newCrv(dim, c->rational, c->kv.degree, c->ncp, op);
  if (!r) return nullptr;
  double* k = r->kv.knots;
  double* p = r->cps;
  *r = *c;
  r->flags = 0;
  r->kv.knots = k;
  r->cps = p;
  std::memcpy(k, c->kv.knots, sizeof(double) * (size_t)c->kv.nknots);
  std::memcpy(p, c->cps, sizeof(double) * (size_t)c->ncp * c->stride);
  return r;
}

void reverseCrv(JsNurbCurv* c) {
  int nk = c->kv.nknots, n = c->ncp, st = c->stride;
  double* U = c->kv.knots;
  double a = U[0], b = U[nk - 1];
  std::vector<double> k(U, U + nk);
  for (int i = 0; i < nk; ++i) U[i] = a + b - k[nk - 1 - i];
  for (int i = 0; i < n / 2; ++i)
    for (int d = 0; d < st; ++d) std::swap(c->cps[(size_t)i * st + d], c->cps[(size_t)(n - 1 - i) * st + d]);
  double t0 = c->kv.t0, t1 = c->kv.t1;
  c->kv.t0 = a + b - t1;
  c->kv.t1 = a + b - t0;
}

}  // namespace geomk
