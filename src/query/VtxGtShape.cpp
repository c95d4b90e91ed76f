// The shape of a vertex: its record's shape index.
#include "query/VtxGtShape.h"

#include "table/TopoErr.h"

int JkVtxGtShape(JsApplTopTable* tt, int vtx, int* shape) {
  if (!tt || !shape) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxGtShape");
  JsVertex* vx = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &vx)) return st;
  *shape = vx->shape_indx;
  return 0;
}
