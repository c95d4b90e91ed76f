// The blend match: a cubic span appended to the first uv curve that carries
// it along its end tangent to the start of the second, along that curve's.
#include "repair/XsfEdgMtchBlnd.h"

#include <cmath>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecords.h"
#include "geom/GeomKnots.h"
#include "repair/CrvRecEdit.h"
#include "table/TopoErr.h"

namespace {

constexpr int kMethodBlend = 2;
constexpr double kSame = 1e-12;

// v / |v| scaled to len, or the step towards `to` when v vanishes.
JsPoint Handle(const JsPoint& from, const JsPoint& v, const JsPoint& to, double len) {
  const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!(n > kSame))
    return {from.x + (to.x - from.x) / 3.0, from.y + (to.y - from.y) / 3.0, from.z + (to.z - from.z) / 3.0};
  const double s = len / n;
  return {from.x + v.x * s, from.y + v.y * s, from.z + v.z * s};
}

int Dim(const JsNurbCurv* c) { return c->stride - (c->rational ? 1 : 0); }

}  // namespace

int XsfEdgMtchBlnd(const JsNurbSurf* srf, JsNurbCurv* c1, JsNurbCurv* c2, int method) {
  (void)srf;
  const char* op = "XsfEdgMtchBlnd";
  if (!c1 || !c2) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (method != kMethodBlend) return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfEdgMtchBlnd: method");
  const int dim = Dim(c1);
  if ((dim != 2 && dim != 3) || Dim(c2) != dim) return TopoErrLog(TOPO_ERR_GEOM, op);
  JsPoint e{}, s{};
  if (JkCrvEvalEndPnt(c1, 1, &e) != 0 || JkCrvEvalEndPnt(c2, 0, &s) != 0) return 1;
  const double gap = std::sqrt((s.x - e.x) * (s.x - e.x) + (s.y - e.y) * (s.y - e.y) + (s.z - e.z) * (s.z - e.z));
  if (gap <= kSame) return JkCrvOwriteCpt(c1, 1, &s);
  JsPoint d1[2], d2[2];
  if (JkCrvEvalDeriv(c1, c1->kv.t1, 1, d1) != 0 || JkCrvEvalDeriv(c2, c2->kv.t0, 1, d2) != 0) return 1;
  const JsPoint te = d1[1], ts = d2[1];
  // The Bezier span: each handle a third of the gap along its tangent.
  const JsPoint neg{-ts.x, -ts.y, -ts.z};
  const JsPoint p[4] = {e, Handle(e, te, s, gap / 3.0), Handle(s, neg, e, gap / 3.0), s};
  double cps[12];
  for (int k = 0; k < 4; ++k) {
    const double xyz[3] = {p[k].x, p[k].y, p[k].z};
    for (int d = 0; d < dim; ++d) cps[k * dim + d] = xyz[d];
  }
  double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  JsNurbCurv span{};
  span.kind = JK_CRV_FREE;
  span.flags = JK_NRB_BORROWED;
  span.kv.degree = 3;
  span.kv.nknots = 8;
  span.kv.t0 = 0.0;
  span.kv.t1 = 1.0;
  span.kv.knots = knots;
  span.stride = dim;
  span.ncp = 4;
  span.cps = cps;
  span.app.kind = -1;
  const JsNurbCurv* pair[2] = {c1, &span};
  JsNurbCurv* joined = nullptr;
  if (JkNrbMkCrv(9, dim, pair, 0.0, &joined) != 0 || !joined) {
    JkCrvFree(&joined);
    return 1;
  }
  const JsAppData app = c1->app;
  if (CrvCpyToRec(joined, c1) != 0) {
    JkCrvFree(&joined);
    return 1;
  }
  c1->kind = JK_CRV_FREE;
  c1->app = app;
  JkCrvFree(&joined);
  return 0;
}
