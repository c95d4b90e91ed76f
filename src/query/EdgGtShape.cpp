// The shape of an edge, read from its vertices.
#include "query/EdgGtShape.h"

#include "table/TopoErr.h"

int JkEdgGtShape(JsApplTopTable* tt, int edge, int* shape) {
  if (!tt || !shape) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgGtShape");
  JsEdge* e = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
  if (st != 0) return st;
  int v = e->vertices[0] >= 0 ? e->vertices[0] : e->vertices[1];
  if (v < 0) return 1;
  JsVertex* vx = nullptr;
  st = JkTtGetPtr(tt->tbl_vrtx, v, &vx);
  if (st != 0) return st;
  *shape = vx->shape_indx;
  return 0;
}
