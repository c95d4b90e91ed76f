// The move of a face between shells with its loop tree and its history.
#include "sew/FaceMoveShell.h"

#include "table/FcXRef.h"
#include "table/NestWalk.h"
#include "table/TopoErr.h"

namespace {

// Points every loop reached from loop through lp_nxt and lp_in at the face
// {shell, face}; a DELETED loop ends its branch.
int LpTreeSetFace(JsApplTopTable* tt, int shell, int face, int loop) {
  ttwalk::Marks marks(JkTtCount(tt->tbl_loop));
  if (!marks.ok()) return 1;
  bool stopped = false;
  const int st = ttwalk::TreeWalk<ttwalk::LoopLinks>(tt->tbl_loop, loop, &marks, [&](int, JsLoop* lp) {
    if (lp->mod == JK_TT_DELETED) return ttwalk::Visit::kSkip;
    lp->face_indx = {shell, face};
    JkTtTouch(lp);
    return ttwalk::Visit::kGo;
  }, &stopped, 0);
  return st != 0 ? 1 : 0;
}

}  // namespace

int JkFaceMoveShell(JsApplTopTable* tt, const JsXRef2* face, int dest, int* newFace) {
  if (newFace) *newFace = -1;
  if (!tt || !face || !newFace) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceMoveShell");
  try {
    JsShell* to = nullptr;
    JsFace* fc = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, dest, &to) != 0 || !to->list_face) return 1;
    if (JkFaceGet(tt, face->a, face->b, nullptr, &fc) != 0) return 1;
    if (fc->mod == JK_TT_DELETED) return 0;
    JsFace copy = *fc;
    const int idx = to->list_face->count;
    copy.shell_indx = dest;
    JkFaceMarkMod(&copy, 0);
    if (JkTtSet(to->list_face, idx, &copy) != 0) return 1;
    // The moved face owns what the record held; the old slot lets go of it.
    if (JkFaceGet(tt, face->a, face->b, nullptr, &fc) != 0) return 1;
    fc->mod = JK_TT_DELETED;
    fc->db_idx = -1;
    fc->surf = -1;
    fc->lp_indx = -1;
    fc->ft_indx = -1;
    fc->label = nullptr;
    fc->attrs = nullptr;
    fc->app = {0, nullptr};
    *newFace = idx;
    if (LpTreeSetFace(tt, dest, idx, copy.lp_indx) != 0) return 1;
    JsXRef2 from = *face;
    const JsXRef2 moved{dest, idx};
    return JkFcXRefMove(tt->fc_xref, &from, &moved);
  } catch (...) {
    return TopoErrCaught("JkFaceMoveShell");
  }
}
