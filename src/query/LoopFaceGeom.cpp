// The surface and the direction flag of a loop's face.
#include "query/LoopFaceGeom.h"

#include "geom/GeomCopy.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

int LoopGetSrf(JsApplTopTable* tt, int loop, JsNurbSurf** srf) {
  if (!srf) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopGetSrf");
  *srf = nullptr;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopGetSrf");
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  return JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, srf);
}

int JkFaceGetDirFlg(JsApplTopTable* tt, int face, int shell, int* dir) {
  if (!tt || !dir) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceGetDirFlg");
  if (!tt->tbl_shell) return JK_FACE_NO_SHELL_LIST;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc) return 1;
  if (fc->face_dir == 0) {
    const JsXRef2 ref{shell, face};
    JsNurbSurf* srf = nullptr;
    if (JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &ref, nullptr, reinterpret_cast<void**>(&srf)) != 0 || !srf) return 1;
    fc->face_dir = srf->dir != 0 ? 1 : -1;
    JkSrfFree(&srf);
  }
  *dir = fc->face_dir;
  return 0;
}
