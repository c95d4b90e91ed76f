// Records the kernel makes for its results: curves and surfaces in one block,
// finished with their interval and box.
#include "geom/GeomKern.h"

#include "core/JkMem.h"
#include "geom/NurbsCore.h"

namespace geomk {

// Allocates curve and surface records with degree, kind and rational flag set, and completes them
// once their arrays are filled. newCrv wraps initCrv around a fresh record, and a rational result
// gets one extra value per control point for the weight. finishCrv and finishSrf read the knots,
// so they must run after the knots are written.
bool initCrv(JsNurbCurv* c, int dim, int rat, int deg, int ncp, const char* op) {
  if (!nrb::InitCrv(c, ncp + deg + 1, ncp, dim + (rat ? 1 : 0))) return fail(kGeomNoMem, op, "curve arrays"), false;
  c->kind = JK_CRV_FREE;
  c->kv.degree = deg;
  c->rational = rat ? 1 : 0;
  return true;
}

JsNurbCurv* newCrv(int dim, int rat, int deg, int ncp, const char* op) {
  JsNurbCurv* c = nullptr;
  if (JkMemAlloc(sizeof(JsNurbCurv), &c) != 0) return fail(kGeomNoMem, op, "curve record"), nullptr;
  if (!initCrv(c, dim, rat, deg, ncp, op)) JkMemFree(&c);
  return c;
}

void finishCrv(JsNurbCurv* c, bool keepInterval) {
  int p = c->kv.degree;
  if (!keepInterval) {
    // The knots at index p and ncp bound the domain: degree 3 with 7 control points has 11 knots,
    // and the interval runs from knot 3 to knot 7.
    c->kv.t0 = c->kv.knots[p];
    c->kv.t1 = c->kv.knots[c->ncp];
  }
  nrb::CrvBox(c);
}

JsNurbSurf* newSrf(int rat, int du, int nu, int dv, int nv, const char* op) {
  JsNurbSurf* s = nrb::NewSrf(nu + du + 1, nv + dv + 1, nu * nv, 3 + (rat ? 1 : 0));
  if (!s) return fail(kGeomNoMem, op, "surface record"), nullptr;
  s->kind = JK_SRF_FREE;
  s->dir = 1;
  s->uk.degree = du;
  s->vk.degree = dv;
  s->rational = rat ? 1 : 0;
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

}  // namespace geomk
