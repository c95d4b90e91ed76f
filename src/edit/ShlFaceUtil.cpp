// One-face shells from surfaces, the in-place face deletion and the deletion
// of a shell with its nested shells.
#include "edit/ShlFaceUtil.h"

#include <vector>

#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "core/JkList.h"
#include "edit/EntDel.h"
#include "edit/TrmFaceUnq.h"
#include "geom/GeomTol.h"
#include "query/LocGeomCnt.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"

namespace {

// Works depth first: nested shells go before the shell that holds them, and siblings before the
// shell itself. With siblings 5 and 8 behind shell 3, the trees inside 3, 5 and 8 are deleted
// first, then 8, 5 and 3.
int DelShl(JsApplTopTable* tt, int shell, int withSiblings, int depth) {
  if (shell < 0) return 0;
  const int limit = JkTtCount(tt->tbl_shell);
  // Nesting without a repeat cannot go deeper than the number of shells, so a greater depth means
  // that the links run in a cycle.
  if (depth > limit) return TopoErrLog(TOPO_ERR_SHELL_TREE, "JkShlDelShl");
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
  if (shl->mod == JK_TT_DELETED) return 0;
  // The links are copied before anything is deleted, so the walk does not depend on what the
  // deletions leave in the record.
  const int inner = shl->shl_in;
  int next = shl->shl_nxt;
  if (DelShl(tt, inner, 1, depth + 1) != 0) return 1;
  if (withSiblings) {
    std::vector<int> noted;
    // Each sibling is noted once; a chain longer than the shell list is
    // cyclic and is not walked round again.
    while (next >= 0 && next != shell) {
      if (static_cast<int>(noted.size()) >= limit) return TopoErrLog(TOPO_ERR_SHELL_CHAIN, "JkShlDelShl");
      JsShell* sib = nullptr;
      if (JkTtGetPtr(tt->tbl_shell, next, &sib) != 0) return 1;
      if (sib->mod == JK_TT_DELETED) break;
      const int sibIn = sib->shl_in;
      const int sibNext = sib->shl_nxt;
      if (DelShl(tt, sibIn, 1, depth + 1) != 0) return 1;
      noted.push_back(next);
      next = sibNext;
    }
    for (auto it = noted.rbegin(); it != noted.rend(); ++it) {
      if (JkShlDel(tt, *it) != 0) return 1;
    }
  }
  return JkShlDel(tt, shell) != 0 ? 1 : 0;
}

}  // namespace

int JkSrfToShl(JsApplTopTable* tt, JsNurbSurf* srf, int* shapeOut, int* shellOut, int* faceOut) {
  if (!tt || !srf) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkSrfToShl");
  try {
    int shape = -1, shell = -1, face = -1;
    if (int st = JkFirstShp(tt, &shape)) return st;
    // Written at once, so a later failure still leaves the caller with the shape index.
    if (shapeOut) *shapeOut = shape;
    if (int st = JkShlMk(tt, JK_TT_ADDED, 1, shape, &shell)) return st;
    if (shellOut) *shellOut = shell;
    JsShell* shl = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
    shl->open_flag = 1;
    if (int st = TrmFaceMkUnique(JgTolPoint, tt, shell, srf, &face)) {
      // No face, no shell: the open shell made for it goes again.
      JkShlDel(tt, shell);
      if (shellOut) *shellOut = -1;
      return st;
    }
    if (faceOut) *faceOut = face;
    if (!JkDbLblFaceNew) return 0;
    int number = 1;
    // The new shell and face stay in the table whatever the hook answers; its status is only
    // passed on.
    return JkDbLblFaceNew(tt, shell, face, nullptr, &number);
  } catch (...) {
    return TopoErrCaught("JkSrfToShl");
  }
}

int JkFaceDelLoc(JsApplTopTable* tt, const JsXRef2* face) {
  if (!tt || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceDelLoc");
  try {
    JsFace* fc = nullptr;
    if (int st = JkFaceGet(tt, face->a, face->b, nullptr, &fc)) return st;
    // Stops a second deletion from releasing the same database index and surface use twice.
    if (JkFaceGetMod(fc) == JK_TT_DELETED) return 1;
    JkFaceSetMod(fc, JK_TT_DELETED);
    int st = 0;
    if (fc->db_idx >= 0 && (st = JkDbIdxCntSub(1, fc->db_idx, tt)) != 0) return st;
    if (fc->surf >= 0) {
      int left = 0;
      if ((st = JkLocGeomCntSub(1, fc->surf, tt, &left)) != 0) return st;
      // The surface record may serve other faces: with two uses, left becomes 1 and the record
      // stays; only at 0 is it marked DELETED.
      if (left == 0 && (st = JkLocGeomMark(JK_TT_DELETED, fc->surf, tt)) != 0) return st;
      fc->surf = -1;
    }
    if (fc->lp_indx >= 0) return JkLoopDel(tt, fc->lp_indx);
    return st;
  } catch (...) {
    return TopoErrCaught("JkFaceDelLoc");
  }
}

int JkShlDelShl(JsApplTopTable* tt, int shell, int withSiblings) {
  // Tested before the table, so a negative shell gives 0 even with a null table.
  if (shell < 0) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlDelShl");
  try {
    return DelShl(tt, shell, withSiblings, 0);
  } catch (...) {
    return TopoErrCaught("JkShlDelShl");
  }
}
