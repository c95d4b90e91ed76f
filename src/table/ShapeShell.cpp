// Shapes and shells of a topology table: making, linking, the first shape
// and shape deletion.
#include "core/JkMem.h"
#include "edit/EntDel.h"
#include "query/TopTabObjInit.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"

int JkShapeMk(JsApplTopTable* tt, int* shape) {
  if (!tt || !shape) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkShapeMk");
    return 1;
  }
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
  if (!tt || !shell) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlMk");
    return 1;
  }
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
  if (!tt) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlAddToShp");
    return 1;
  }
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
  // Walk to the last shell of the chain. A chain longer than the shell list
  // is cyclic: it is refused as it stands, nothing is relinked.
  const int limit = JkTtCount(tt->tbl_shell);
  int cur = shp->shl_indx;
  JsShell* last = nullptr;
  for (int steps = 0;; ++steps) {
    if (steps > limit) {
      TopoErrLog(TOPO_ERR_SHELL_CHAIN, "JkShlAddToShp");
      return 1;
    }
    JsShell* rec = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, cur, &rec) != 0 || !rec) return 1;
    if (rec->shl_nxt == shell) return 0;
    if (rec->shl_nxt < 0) {
      last = rec;
      break;
    }
    cur = rec->shl_nxt;
  }
  last->shl_nxt = shell;
  JkTtTouch(last);
  return 0;
}

int JkFirstShp(JsApplTopTable* tt, int* shape) {
  if (!tt || !shape) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkFirstShp");
    return 1;
  }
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
  if (made < 0) return 1;
  *shape = made;
  return 0;
}

int JkShapeDel(JsApplTopTable* tt, int shape) {
  if (shape < 0) return 0;
  if (!tt) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkShapeDel");
    return 1;
  }
  JsListObj* shells = nullptr;
  int st = JkShpGetShls(tt, shape, &shells);
  if (st == 0 && shells) {
    for (int i = 0; i < shells->count; ++i) {
      int shl = -1;
      st = JkListGet(shells, i, &shl);
      if (st != 0) break;
      st = JkShlDel(tt, shl);
      if (st != 0) break;
    }
  }
  if (st == 0) {
    JsShape* rec = nullptr;
    st = JkTtGetPtr(tt->tbl_shape, shape, &rec);
    if (st == 0 && rec->mod != JK_TT_DELETED && rec->shl_indx < 0) {
      rec->mod = JK_TT_DELETED;
      if (rec->db_idx >= 0) st = JkDbIdxCntSub(1, rec->db_idx, tt);
    }
  }
  JkListDel(&shells);
  return st;
}
