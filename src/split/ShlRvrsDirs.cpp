// Turning every face of a shell round.
#include "split/ShlRvrsDirs.h"

#include "table/TopoErr.h"

// Turns the shell by changing the sign of face_dir in place, so a second call gives back the old
// directions.
int JkShlRvrsDirs(JsApplTopTable* tt, int shell) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlRvrsDirs");
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
  for (int i = 0; i < JkTtCount(shl->list_face); ++i) {
    JsFace* fc = nullptr;
    if (JkTtGetPtr(shl->list_face, i, &fc) != 0) return 1;
    if (fc->mod == JK_TT_DELETED) continue;
    fc->face_dir = -fc->face_dir;
    JkFaceMarkMod(fc, 0);
  }
  return 0;
}
