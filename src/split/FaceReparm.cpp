// A linear reparametrisation of a face's surface carrying the face's uv
// curves and loop boxes along. Every geometry is written back through the
// table's assignment, which gives an entity on a shared record a record of
// its own: a uv curve used twice by the face (a slit) is mapped once per
// pre-edge from its stored form, and a curve or surface another entity uses
// stays as that entity had it.
#include "split/FaceReparm.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkList.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "query/EntAcc.h"
#include "query/GeomAssign.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// x' = a x + b.
struct LinMap {
  double a;
  double b;
  double operator()(double x) const { return a * x + b; }
};

// The map of one knot direction onto [lo, hi]; false for a zero span.
bool DirMap(const JsKnotVec& kv, double lo, double hi, LinMap* m) {
  const int p = kv.degree;
  const int n = kv.nknots;
  if (!kv.knots || p < 0 || n - p - 1 <= p) return false;
  const double k0 = kv.knots[p];
  const double k1 = kv.knots[n - p - 1];
  if (!(k1 - k0 > 0.0) || !std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) return false;
  m->a = (hi - lo) / (k1 - k0);
  m->b = lo - m->a * k0;
  return true;
}

// The stored parameter range clamped into [K[0], K[n - 1]].
void ClampRange(JsKnotVec* kv) {
  if (!kv->knots || kv->nknots < 2) return;
  const double first = kv->knots[0];
  const double last = kv->knots[kv->nknots - 1];
  kv->t0 = std::clamp(kv->t0, first, last);
  kv->t1 = std::clamp(kv->t1, first, last);
}

void MapKnots(JsKnotVec* kv, const LinMap& m) {
  ClampRange(kv);
  for (int i = 0; i < kv->nknots; ++i) kv->knots[i] = m(kv->knots[i]);
  kv->t0 = m(kv->t0);
  kv->t1 = m(kv->t1);
}

// Maps a uv curve's points (weighted coordinates of a rational curve scale
// with the weight, so that its points map alike) and its box.
void MapUvCurve(JsNurbCurv* c, const LinMap& mu, const LinMap& mv) {
  for (int i = 0; i < c->ncp; ++i) {
    double* q = c->cps + static_cast<size_t>(i) * c->stride;
    const double w = c->rational ? q[c->stride - 1] : 1.0;
    q[0] = mu.a * q[0] + mu.b * w;
    q[1] = mv.a * q[1] + mv.b * w;
  }
  c->box[0] = mu(c->box[0]);
  c->box[1] = mu(c->box[1]);
  c->box[2] = mv(c->box[2]);
  c->box[3] = mv(c->box[3]);
}

}  // namespace

int JkFaceReparm(JsApplTopTable* tt, int shell, int face, double u0, double u1, double v0, double v1) {
  const char* op = "JkFaceReparm";
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  const JsXRef2 fref{shell, face};
  // The stored range is clamped into the knots first, so that the fetch
  // below (restricted to that range) can be made.
  JsFace* fc = nullptr;
  JsLocGeomDat* g = nullptr;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || JkTtGetPtr(tt->list_geom, fc->surf, &g) != 0) return 1;
  if (g->geom_ent.kind == JK_ENT_SURF && g->geom_ent.blk) {
    JsNurbSurf* stored = static_cast<JsNurbSurf*>(g->geom_ent.blk);
    for (JsKnotVec* kv : {&stored->uk, &stored->vk}) ClampRange(kv);
  }
  JsNurbSurf* srf = nullptr;
  if (JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &fref, nullptr, reinterpret_cast<void**>(&srf)) != 0 || !srf) return 1;
  LinMap mu{}, mv{};
  if (!DirMap(srf->uk, u0, u1, &mu) || !DirMap(srf->vk, v0, v1, &mv)) {
    JkSrfFree(&srf);
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceReparm: a zero knot span or an empty range");
  }
  JsListObj* pedgs = nullptr;
  int st = JkFaceGetPEdgs(tt, shell, face, &pedgs);
  if (st == 0) st = JkUnlckNrbKntCP(2, srf);
  if (st == 0) {
    MapKnots(&srf->uk, mu);
    MapKnots(&srf->vk, mv);
    void* owner = nullptr;
    st = JkTopTabSetGeom(tt, JK_SETGEOM_FACE, &fref, &owner, srf);
  }
  JkSrfFree(&srf);
  std::vector<int> loops;
  for (int i = 0; st == 0 && i < JkTtCount(pedgs); ++i) {
    JsXRef2 ref{};
    if (JkListGet(pedgs, i, &ref) != 0) {
      st = 1;
      break;
    }
    if (std::find(loops.begin(), loops.end(), ref.a) == loops.end()) loops.push_back(ref.a);
    JsNurbCurv* crv = nullptr;
    st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&crv));
    if (st == 0 && !crv) st = 1;
    if (st == 0) st = JkUnlckNrbKntCP(1, crv);
    if (st == 0) {
      MapUvCurve(crv, mu, mv);
      void* owner = nullptr;
      st = JkTopTabSetGeom(tt, JK_SETGEOM_PREEDGE, &ref, &owner, crv);
    }
    if (crv) JkCrvFree(&crv);
  }
  JkListDel(&pedgs);
  for (int lp : loops) {
    if (st != 0) break;
    JsLoop* rec = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, lp, &rec) != 0) {
      st = 1;
      break;
    }
    rec->box[0] = mu(rec->box[0]);
    rec->box[1] = mu(rec->box[1]);
    rec->box[2] = mv(rec->box[2]);
    rec->box[3] = mv(rec->box[3]);
    JkTtTouch(rec);
  }
  return st;
}
