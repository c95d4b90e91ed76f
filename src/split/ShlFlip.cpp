// Turning every face of a shell, one face at a time.
#include "split/ShlFlip.h"

#include "edit/FaceFlip.h"
#include "table/TopoErr.h"

int JkShlFlip(JsApplTopTable* tt, int shell) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlFlip");
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
  const int n = JkTtCount(shl->list_face);
  for (int f = 0; f < n; ++f) {
    JsShell* rec = nullptr;
    if (int st = JkFaceFlip(tt, &rec, shell, f)) return st;
  }
  return 0;
}
