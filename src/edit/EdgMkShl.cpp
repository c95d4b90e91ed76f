// The shell edge maker: an edge on a copy of a curve, its vertices entered
// for one shell by the healing step, its type from the curve's control
// points.
#include "edit/EdgMkShl.h"

#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "edit/EntMkGeom.h"
#include "geom/GeomTol.h"
#include "edit/VtxTabUpdtShl.h"
#include "table/TopoErr.h"

namespace {

// Whether every control point lies within JgTolPoint of the first one,
// each read with its weight divided out when the curve is rational.
bool CtlPntsCollapsed(const JsNurbCurv* crv) {
  const int dim = crv->rational ? crv->stride - 1 : crv->stride;
  if (crv->ncp < 1 || dim < 1 || !crv->cps) return false;
  const auto coord = [&](int i, int k) {
    const double* p = crv->cps + static_cast<long>(i) * crv->stride;
    const double w = crv->rational ? p[dim] : 1.0;
    return p[k] / w;
  };
  const double lim = JgTolPoint * JgTolPoint;
  for (int i = 1; i < crv->ncp; ++i) {
    double d2 = 0.0;
    for (int k = 0; k < dim; ++k) {
      const double d = coord(i, k) - coord(0, k);
      d2 += d * d;
    }
    if (!(d2 <= lim)) return false;
  }
  return true;
}

}  // namespace

int JkEdgMkShl(JsApplTopTable* tt, const JsNurbCurv* crv, double tol, int vtx1, int vtx2, int shlArg, int* edge) {
  try {
    if (edge) *edge = -1;
    if (!tt || !crv || !edge) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgMkShl");
    if (JgFtrVersion < 700 || vtx2 == -1) return JkEdgMk(tt, crv, tol, vtx1, edge);
    if (shlArg != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgMkShl: a shell-of-vertex list");
    int idx = -1;
    if (EdgAppendOnCrv(tt, crv, CtlPntsCollapsed(crv) ? JK_EDG_DEGEN : JK_EDG_STD, &idx) != 0)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgMkShl: the curve cannot be entered");
    if (VtxTabUpdtShl(tt, vtx1, vtx2, nullptr, idx) != 0) {
      JkEdgeDel(tt, idx);
      return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgMkShl: the edge's vertices");
    }
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, idx, &e) != 0) return 1;
    if (crv->kv.degree == 0 && e->vertices[0] == e->vertices[1]) e->type = JK_EDG_DEGEN;
    *edge = idx;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkEdgMkShl");
  }
}
