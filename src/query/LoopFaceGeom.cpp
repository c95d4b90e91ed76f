// The surface of a loop's face and a face's direction flag, derived from its
// surface when not yet known.
#include "query/LoopFaceGeom.h"

#include "geom/GeomCopy.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"

int LoopGetSrf(JsApplTopTable* tt, int loop, JsNurbSurf** srf) {
  const char* op = "LoopGetSrf";
  if (!tt || !srf) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *srf = nullptr;
  JsLoop* lp = nullptr;
  if (loop < 0 || loop >= JkTtCount(tt->tbl_loop)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  return JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, srf);
}

int JkFaceGetDirFlg(JsApplTopTable* tt, int face, int shell, int* dir) {
  const char* op = "JkFaceGetDirFlg";
  if (!tt || !dir) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (!tt->tbl_shell) return JK_FACE_NO_SHELL_LIST;
  if (shell < 0 || shell >= JkTtCount(tt->tbl_shell)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc) return 1;
  if (fc->face_dir != 0) {
    *dir = fc->face_dir;
    return 0;
  }
  JsNurbSurf* srf = nullptr;
  if (int st = JkFaceGetSrf(tt, face, shell, &srf)) return st;
  const int d = srf->dir != 0 ? 1 : -1;
  JkSrfFree(&srf);
  // The fetch may have loaded geometry into the table: read the face again.
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc) return 1;
  fc->face_dir = d;
  *dir = d;
  return 0;
}
