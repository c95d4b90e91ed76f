// The direction flag of a loop's face.
#include "repair/LoopFcDir.h"

#include "query/LoopFaceGeom.h"
#include "table/TopoErr.h"

int LoopGetFcDir(JsApplTopTable* tt, int loop, int* dir) {
  if (!tt || !dir) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopGetFcDir");
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  // face_indx is a {shell, face} pair, and this query takes the face (b) before the shell (a).
  return JkFaceGetDirFlg(tt, lp->face_indx.b, lp->face_indx.a, dir);
}
