// Bounding boxes of a shape and of a whole table from their shells' boxes.
#include "query/TtBndBox.h"

#include "geom/GeomBox.h"
#include "table/TopoErr.h"

int JkShapGetBndBox(JsApplTopTable* tt, int shape, double* box) {
  if (!tt || !box) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShapGetBndBox");
  JsShape* shp = nullptr;
  if (JkTtGetPtr(tt->tbl_shape, shape, &shp) != 0) return 1;
  double out[6];
  JkBndBoxInit(3, out);
  // A chain that runs longer than the shell list is cyclic.
  int steps = 0;
  for (int s = shp->shl_indx; s != -1; ++steps) {
    JsShell* shl = nullptr;
    if (steps > JkTtCount(tt->tbl_shell) || JkTtGetPtr(tt->tbl_shell, s, &shl) != 0) return 1;
    JkBndBoxMrg(3, out, shl->box, out);
    s = shl->shl_nxt;
  }
  for (int k = 0; k < 6; ++k) box[k] = out[k];
  return 0;
}

int JkTTGetBndBox(JsApplTopTable* tt, double* box) {
  if (!tt || !box) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTTGetBndBox");
  if (!tt->tbl_shape) return 0;
  double out[6];
  JkBndBoxInit(3, out);
  for (int i = 0; i < JkTtCount(tt->tbl_shape); ++i) {
    JsShape* shp = nullptr;
    if (JkTtGetPtr(tt->tbl_shape, i, &shp) != 0) return 1;
    if (shp->mod == JK_TT_DELETED) continue;
    double one[6];
    if (const int st = JkShapGetBndBox(tt, i, one); st != 0) return st;
    JkBndBoxMrg(3, out, one, out);
  }
  for (int k = 0; k < 6; ++k) box[k] = out[k];
  return 0;
}
