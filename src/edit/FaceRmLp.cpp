// Removing a loop from its face.
#include "edit/FaceRmLp.h"

#include "edit/EntDel.h"
#include "query/LoopFaceQry.h"
#include "table/TopoErr.h"

int JkFaceRmLp(JsApplTopTable* tt, int shell, int face, int loop, int* outcome) {
  if (!tt || !outcome) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceRmLp");
  *outcome = JK_RMLP_NONE;
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
  if (shl->mod == JK_TT_DELETED) return 0;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc) return 1;
  if (JkFaceGetMod(fc) == JK_TT_DELETED) return 0;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  // The loop's own back reference is compared before the first write, so a loop of another face is
  // refused with both faces unchanged.
  if (lp->face_indx != JsXRef2{shell, face}) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkFaceRmLp");
  const int after = lp->lp_nxt;
  // With lp_indx 7, loop 7 and lp_nxt -1 no outer boundary would remain, so the whole face goes.
  // An inner loop with lp_nxt -1 fails the first test and is unlinked below.
  if (fc->lp_indx == loop && after < 0) {
    const JsXRef2 ref{shell, face};
    if (JkFaceDel(tt, &ref, nullptr) != 0 || JkShlDelChk(tt, shell, nullptr) != 0) return 1;
    *outcome = JK_RMLP_FACE;
    return 0;
  }
  if (fc->lp_indx == loop) {
    fc->lp_indx = after;
    JkFaceMarkMod(fc, 0);
  } else {
    // A loop that is not the face's first is named by its enclosing loop's lp_in or its
    // predecessor's lp_nxt; relation tells which one takes over after.
    int relation = 0, prev = -1;
    JsLoop* pr = nullptr;
    if (JkLoopGetPrv(tt, loop, &relation, &prev) != 0 || prev < 0) return 1;
    if (JkTtGetPtr(tt->tbl_loop, prev, &pr) != 0) return 1;
    (relation == JK_LPPRV_IN ? pr->lp_in : pr->lp_nxt) = after;
    JkTtTouch(pr);
  }
  // The deletion follows lp_nxt: cleared, so that the loops just relinked
  // after the removed one stay.
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  lp->lp_nxt = -1;
  if (JkLoopDel(tt, loop) != 0) return 1;
  *outcome = JK_RMLP_LOOP;
  return 0;
}
