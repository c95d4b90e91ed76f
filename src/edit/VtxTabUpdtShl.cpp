// An edge's vertices at its curve's ends within one shell.
#include "edit/VtxTabUpdtShl.h"

#include "edit/EntMk.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "edit/VtxInShl.h"
#include "table/TopoErr.h"

namespace {

int DegenPoint(JsApplTopTable* tt, const JsEdge& e, double p[3]) {
  JsLocGeomDat* g = nullptr;
  if (int st = JkTtGetPtr(tt->list_geom, e.geom_idx, &g)) return st;
  const JsNurbCurv* c = g->geom_ent.kind == JK_TTGEOM_CURVE ? g->geom_ent.crv : nullptr;
  const int dim = c ? (c->rational ? c->stride - 1 : c->stride) : 0;
  if (!c || c->ncp < 1 || !c->cps || dim < 2 || dim > 3) return TopoErrLog(TOPO_ERR_GEOM, "VtxTabUpdtShl");
  const double w = c->rational ? c->cps[dim] : 1.0;
  for (int k = 0; k < dim; ++k) p[k] = c->cps[k] / w;
  return 0;
}

}  // namespace

int VtxTabUpdtShl(JsApplTopTable* tt, int shape, int shell, JsListObj* shellOfVertex, int edge) {
  const char* op = "VtxTabUpdtShl";
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    for (int end = 0; end < 2; ++end) {
      JsEdge* e = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
      double p[3] = {0.0, 0.0, 0.0};
      if (e->type == JK_EDG_DEGEN) {
        // A degenerate edge is one point: its stored curve's first control
        // point (a curve collapsed to a point is not evaluated, and the
        // edge's own curve would be made at the vertex not found yet).
        if (int st = DegenPoint(tt, *e, p)) return st;
      } else if (int st = JkEdgEval(tt, edge, e->interval[end], 0, p, nullptr, nullptr)) {
        return st;
      }
      const JsPoint pt{p[0], p[1], p[2]};
      int v = -1;
      if (int st = JkVtxMkShl(tt, &pt, JgTolPoint, shape, shell, shellOfVertex, &v)) return st;
      if (int st = JkVtxAddEdg(tt, v, edge)) return st;
      if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
      e->vertices[end] = v;
      JkTtTouch(e);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
