// Face-list explode: the checks of its arguments and faces. The groups are
// moved or copied once the shell operations it builds on are in place.
#include "sew/FcLstExplode.h"

#include "common/DbMsg.h"
#include "table/TopoErr.h"

int JkFcLstExplode(int mode, int copy, int copyArg, int n, const JsXRef2* faces, JsApplTopTable* tt, int* count,
                   int** shells) {
  const char* op = "JkFcLstExplode";
  try {
    static_cast<void>(mode);
    static_cast<void>(copy);
    static_cast<void>(copyArg);
    if (!count || !shells) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    *count = 0;
    *shells = nullptr;
    if (n <= 0 || !faces) return 0;
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    for (int i = 0; i < n; ++i) {
      JsFace* fc = nullptr;
      if (JkFaceGet(tt, faces[i].a, faces[i].b, nullptr, &fc) != 0 || fc->mod == JK_TT_DELETED)
        return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    }
    return TopoErrLog(TOPO_ERR_NOT_BUILT, op);
  } catch (...) {
    return DbErrCaught(op);
  }
}
