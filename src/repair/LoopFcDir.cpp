// The face direction of a loop: its face reference, then the face's flag.
#include "repair/LoopFcDir.h"

#include "query/LoopFaceGeom.h"
#include "table/TopoErr.h"

int LoopGetFcDir(JsApplTopTable* tt, int loop, int* dir) {
  const char* op = "LoopGetFcDir";
  if (!tt || !dir) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (loop < 0 || loop >= JkTtCount(tt->tbl_loop)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  return JkFaceGetDirFlg(tt, lp->face_indx.b, lp->face_indx.a, dir);
}
