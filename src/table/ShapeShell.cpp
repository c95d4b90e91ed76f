// Shapes and shells of a topology table: making them, linking a shell into a
// shape's chain and finding the first shape.
#include "core/JkMem.h"
#include "table/TopTabObjInit.h"
#include "table/ShellChain.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"

int JkShapeMk(JsApplTopTable* tt, int* shape) {
  if (!tt || !shape) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShapeMk");
  if (!tt->tbl_shape) {
    int st = JkTopTabResiz(1, 1, 0, 1, 4, 4, 1, 10, tt);
    if (st != 0) return st;
  }
  JsShape rec{};
  JkTopTabObjInit(JK_TT_SHAPE, JK_TT_ADDED, &rec);
  int idx = tt->tbl_shape->count;
  int st = JkTtSet(tt->tbl_shape, idx, &rec);
  if (st != 0) return st;
  *shape = idx;
  return 0;
}

int JkShlMk(JsApplTopTable* tt, int mod, int faceCapacity, int shape, int* shell) {
  if (shell) *shell = -1;
  if (!tt || !shell) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlMk");
  if (!tt->tbl_shell) {
    int st = JkTopTabResiz(0, 2, 0, 0, 0, 0, 0, 0, tt);
    if (st != 0) return st;
  }
  if (tt->tbl_shell->elemSize != static_cast<int>(sizeof(JsShell))) return JkListSizeError();
  JsShell rec{};
  JkTopTabObjInit(JK_TT_SHELL, mod, &rec);
  int st = JkListMk(2, static_cast<int>(sizeof(JsFace)), faceCapacity, 1, 0, &rec.list_face);
  if (st != 0) return st;
  int idx = tt->tbl_shell->count;
  st = JkTtSet(tt->tbl_shell, idx, &rec);
  if (st != 0) {
    // The record did not make it into the table: its face list is ours.
    JkListDel(&rec.list_face);
    return st;
  }
  *shell = idx;
  if (shape >= 0) return JkShlAddToShp(tt, shape, idx);
  return 0;
}

int JkShlAddToShp(JsApplTopTable* tt, int shape, int shell) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlAddToShp");
  JsShape* shp = nullptr;
  if (JkTtGetPtr(tt->tbl_shape, shape, &shp) != 0 || !shp) return 1;
  JsShell* added = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &added) != 0 || !added) return 1;
  if (shp->shl_indx < 0) {
    shp->shl_indx = shell;
    JkTtTouch(shp);
    return 0;
  }
  if (shp->shl_indx == shell) return 0;
  // Walk to the last shell of the chain; a shell already in it stays where
  // it is. A cyclic chain is refused as it stands, nothing is relinked.
  JsShell* last = nullptr;
  bool linked = false;
  int st = ShlChainWalk(tt->tbl_shell, shp->shl_indx, "JkShlAddToShp", [&](int idx, JsShell* rec) {
    linked = idx == shell;
    last = rec;
    return linked;
  });
  if (st != 0 || linked) return st;
  last->shl_nxt = shell;
  JkTtTouch(last);
  return 0;
}

int JkFirstShp(JsApplTopTable* tt, int* shape) {
  if (!tt || !shape) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFirstShp");
  if (tt->tbl_shape) {
    for (int i = 0; i < tt->tbl_shape->count; ++i) {
      JsShape* rec = nullptr;
      int st = JkTtGetPtr(tt->tbl_shape, i, &rec);
      if (st != 0) return st;
      if (rec->mod != JK_TT_DELETED) {
        *shape = i;
        return 0;
      }
    }
  }
  int st = JkTopTabResiz(1, 1, 1, 1, 1, 1, 100, 100, tt);
  if (st != 0) return st;
  int made = -1;
  st = JkShapeMk(tt, &made);
  if (st != 0) return st;
  *shape = made;
  return 0;
}
