// A trimmed face from a surface whose untrimmed boundary keeps unique
// parameter corners.
#include "split/TrmFaceMkUnqPrm.h"

#include "core/JkMem.h"
#include "edit/EntDel.h"
#include "edit/SrfToFace.h"
#include "table/TopoErr.h"

// The face is made first because both loop builders take it by its shell and face index. *face is
// filled only once the loop exists, so the caller never receives the index of a face that was
// deleted again.
int TrmFaceMkUnqPrm(double tol, JsApplTopTable* tt, int shape, int shell, const JsNurbSurf* srf, int* face) {
  if (face) *face = -1;
  if (!tt || !srf || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, "TrmFaceMkUnqPrm");
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0 || shl->mod == JK_TT_DELETED) return 1;
  int made = -1;
  if (JkSrfToFace(tt, shell, srf, -1, 0, 0, &made) != 0 || made < 0) return 1;
  const JsXRef2 ref{shell, made};
  int loop = -1;
  const int st = srf->ntrim <= 0 || !srf->trim ? JkDefPrfToLoopPrm(tol, tt, shape, &ref, srf, &loop)
                                               : JkSrfBndToLoop(tol, tt, shape, &ref, srf, srf->trim, 0, 0, &loop);
  if (st != 0) {
    JsFace* fc = nullptr;
    // The attached data is freed while the face record can still be looked up, that is before
    // JkFaceDel.
    if (JkFaceGet(tt, shell, made, nullptr, &fc) == 0 && fc->app.data) JkMemFree(&fc->app.data);
    JkFaceDel(tt, &ref, nullptr);
    return 1;
  }
  *face = made;
  return 0;
}
