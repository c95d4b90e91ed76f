// The flip of a face's sense, with the face and its edges marked modified.
#include "edit/FaceFlip.h"

#include "edit/LoopDirs.h"
#include "table/TopoErr.h"

int JkFaceFlip(JsApplTopTable* tt, JsShell** shellRec, int shell, int face) {
  try {
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceFlip");
    JsShell* shl = shellRec ? *shellRec : nullptr;
    if (!shl) {
      if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
      if (shellRec) *shellRec = shl;
    }
    JsFace* fc = nullptr;
    if (JkTtGetPtr(shl->list_face, face, &fc) != 0) return 1;
    if (fc->mod == JK_TT_DELETED) return 0;
    fc->face_dir = -fc->face_dir;
    JkFaceMarkMod(fc, 1);
    return JkFaceMarkEdgsMod(tt, shell, face);
  } catch (...) {
    return TopoErrCaught("JkFaceFlip");
  }
}
