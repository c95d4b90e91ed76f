// The face direction of a loop and the side test of its sibling and inner
// loop.
#include "repair/LoopQry.h"

#include "edit/LoopInLoop.h"
#include "sew/LoopFaceQry.h"
#include "table/TopoErr.h"

int LoopGetFcDir(JsApplTopTable* tt, int loop, int* dir) {
  if (!tt || !dir) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopGetFcDir");
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  return JkFaceGetDirFlg(tt, lp->face_indx.b, lp->face_indx.a, dir);
}

int LoopChkInNxt(JsApplTopTable* tt, int loop, double tol, int* result) {
  if (!tt || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopChkInNxt");
  *result = 0;
  JsLoop* lp = nullptr;
  if (const int st = JkTtGetPtr(tt->tbl_loop, loop, &lp); st != 0) return st;
  const JsXRef2 face = lp->face_indx;
  const int links[2] = {lp->lp_nxt, lp->lp_in};
  for (int k = 0; k < 2; ++k) {
    if (links[k] < 0) continue;
    int r = 0;
    if (const int st = JkLpInLpChk(tt, &face, loop, links[k], tol, 0, &r); st != 0) return st;
    if (r != 1) {
      *result = k + 1;
      return 0;
    }
  }
  return 0;
}
