// The zero-length curve that stands for a degenerate edge's geometry.
#include "repair/EdgDegen.h"

#include "geom/GeomMake.h"
#include "table/TopoErr.h"

int JkEdgMkDegenCv(JsApplTopTable* tt, JsEdge* edge, JsNurbCurv** crv) {
  if (crv) *crv = nullptr;
  if (!tt || !edge || !crv) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgMkDegenCv");
  if (edge->type != JK_EDG_DEGEN) return 1;
  JsVertex* v = nullptr;
  const int st = JkTtGetPtr(tt->tbl_vrtx, edge->vertices[0], &v);
  if (st != 0) return st;
  return MakeLine(&v->pnt, &v->pnt, 3, crv);
}
