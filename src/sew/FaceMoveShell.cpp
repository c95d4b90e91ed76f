// The move of a face between shells with its loop tree and its history.
#include "sew/FaceMoveShell.h"

#include <vector>

#include "table/FcXRef.h"
#include "table/TopoErr.h"

namespace {

// Visits every live loop reached from loop through lp_nxt and lp_in, each
// once; a DELETED loop ends its branch. 1 when a loop cannot be read. An
// explicit stack, so that a deep tree cannot overflow the call stack.
template <class Fn>
int WalkLoopTree(JsApplTopTable* tt, int loop, Fn&& visit) {
  std::vector<char> seen(static_cast<size_t>(JkTtCount(tt->tbl_loop)), 0);
  std::vector<int> todo;
  if (loop >= 0) todo.push_back(loop);
  while (!todo.empty()) {
    const int l = todo.back();
    todo.pop_back();
    JsLoop* lp = nullptr;
    if (l >= JkTtCount(tt->tbl_loop) || JkTtGetPtr(tt->tbl_loop, l, &lp) != 0) return 1;
    if (seen[static_cast<size_t>(l)] || lp->mod == JK_TT_DELETED) continue;
    seen[static_cast<size_t>(l)] = 1;
    visit(lp);
    if (lp->lp_nxt >= 0) todo.push_back(lp->lp_nxt);
    if (lp->lp_in >= 0) todo.push_back(lp->lp_in);
  }
  return 0;
}

}  // namespace

int LpTreeSetFace(JsApplTopTable* tt, int shell, int face, int loop) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "LpTreeSetFace");
  try {
    return WalkLoopTree(tt, loop, [&](JsLoop* lp) {
      lp->face_indx = {shell, face};
      JkTtTouch(lp);
    });
  } catch (...) {
    return TopoErrCaught("LpTreeSetFace");
  }
}

int JkFaceMoveShell(JsApplTopTable* tt, const JsXRef2* face, int dest, int* newFace) {
  if (newFace) *newFace = -1;
  if (!tt || !face || !newFace) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceMoveShell");
  try {
    JsShell* to = nullptr;
    JsFace* fc = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, dest, &to) != 0 || !to->list_face) return 1;
    if (JkFaceGet(tt, face->a, face->b, nullptr, &fc) != 0) return 1;
    if (fc->mod == JK_TT_DELETED) return 0;
    // A loop tree that cannot be walked fails the move before it starts.
    if (WalkLoopTree(tt, fc->lp_indx, [](JsLoop*) {}) != 0) return 1;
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
