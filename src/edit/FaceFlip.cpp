// The flip of a face's sense, with the face and its edges marked modified.
#include "edit/FaceFlip.h"

#include <vector>

#include "core/JkListOwner.h"
#include "edit/LoopDirs.h"
#include "table/TtEntLists.h"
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
    // The edges first, each fetched: what can fail fails before anything
    // is written.
    JsListObj* list = nullptr;
    const JkListOwnerFree owner(&list);
    int st = JkFaceGetEdges(tt, shell, face, &list);
    std::vector<JsEdge*> edges;
    for (int i = 0; st == 0 && i < JkTtCount(list); ++i) {
      int e = -1;
      JsEdge* er = nullptr;
      st = JkListGet(list, i, &e) != 0 ? 1 : JkTtGetPtr(tt->tbl_edge, e, &er);
      if (st == 0) edges.push_back(er);
    }
    if (st != 0) return st;
    fc->face_dir = -fc->face_dir;
    JkFaceMarkMod(fc, 1);
    for (JsEdge* er : edges) JkTtTouch(er);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkFaceFlip");
  }
}
