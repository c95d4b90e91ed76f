// The deletion of a shape that has no shell left.
#include "edit/EntDel.h"
#include "isect/ShapeFaceQry.h"
#include "table/TopoErr.h"

int JkShapeDelChk(JsApplTopTable* tt, int shape) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShapeDelChk");
  JsShape* s = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shape, shape, &s)) return st;
  if (s->mod == JK_TT_DELETED || s->shl_indx >= 0) return 0;
  s->mod = JK_TT_DELETED;
  if (s->db_idx >= 0) return JkDbIdxCntSub(1, s->db_idx, tt);
  return 0;
}
