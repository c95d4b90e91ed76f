// Visible shells of a shape, shape explode and the vertex split of every
// shell of a table.
#include "edit/ShapeExplode.h"

#include "common/DbCallbacks.h"
#include "table/TableHooks.h"
#include "core/JkMem.h"
#include "edit/EntDel.h"
#include "edit/Unshare.h"
#include "table/ShellChain.h"
#include "table/TopTabObjInit.h"
#include "table/TopoErr.h"

int JkShpGetVisShls(JsApplTopTable* tt, int shape, int* nShells, int* nVisible, int** visible) {
  if (nShells) *nShells = 0;
  if (nVisible) *nVisible = 0;
  if (visible) *visible = nullptr;
  if (!tt || !nShells || !nVisible || !visible) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShpGetVisShls");
  JsListObj* shells = nullptr;
  int* arr = nullptr;
  int st = JkShpGetShls(tt, shape, &shells);
  const int n = JkTtCount(shells);
  if (st == 0 && n > 0) {
    *nShells = n;
    // Sized for all n shells although only the first kept slots get filled; the caller may read
    // nVisible entries and no more.
    if (JkMemAlloc(static_cast<size_t>(n) * sizeof(int), &arr) != 0) {
      st = TopoErrLog(TOPO_ERR_NO_MEMORY, "JkShpGetVisShls");
    }
    int kept = 0;
    for (int i = 0; st == 0 && i < n; ++i) {
      int shl = -1;
      st = JkListGet(shells, i, &shl);
      if (st != 0) break;
      int vis = 1;
      if (JkDbInqShellVis && (st = JkDbInqShellVis(tt, shl, &vis)) != 0) break;
      if (vis) arr[kept++] = shl;
    }
    if (st == 0 && kept > 0) {
      *nVisible = kept;
      *visible = arr;
      // Clearing arr passes the array to the caller; on a failure, or with no visible shell, it is
      // still set and is freed below.
      arr = nullptr;
    }
  }
  JkMemFree(&arr);
  JkListDel(&shells);
  return st;
}

int JkShapeExplode(JsApplTopTable* tt, int shape) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShapeExplode");
  JsShape fresh{};
  // One initialised record serves as the template: JkTtSet is given it once per new shape with
  // only shl_indx changed.
  JkTopTabObjInit(JK_TT_SHAPE, JK_TT_ADDED, &fresh);
  JsShape* shp = nullptr;
  int st = JkTtGetPtr(tt->tbl_shape, shape, &shp);
  if (st != 0) return st;
  const int first = shp->shl_indx;
  if (first < 0) return 0;
  // The whole chain is read before it is cut, so a DELETED or cyclic chain
  // leaves the shape as it was.
  bool deleted = false;
  st = ShlChainWalk(tt->tbl_shell, first, "JkShapeExplode", [&](int, JsShell* rec) {
    deleted = rec->mod == JK_TT_DELETED;
    return deleted;
  });
  if (st != 0) return st;
  if (deleted) return 1;

  // New shapes are appended, so they occupy the indices from k on and the vertex pass can find
  // them without a list.
  const int k = JkTtCount(tt->tbl_shape);
  // Each step reads next and gives it a shape before cutting the link, so a failing JkTtSet leaves
  // that shell still reachable from its predecessor. With chain 4, 7, 9 and k = 2, shape 2 gets
  // shell 7 and shape 3 gets shell 9, while the original keeps 4.
  for (int cur = first;;) {
    JsShell* rec = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_shell, cur, &rec)) != 0) return st;
    const int next = rec->shl_nxt;
    if (next < 0) break;
    fresh.shl_indx = next;
    if ((st = JkTtSet(tt->tbl_shape, JkTtCount(tt->tbl_shape), &fresh)) != 0) return st;
    rec->shl_nxt = -1;
    JkTtTouch(rec);
    cur = next;
  }
  int* scratch = nullptr;
  for (int s = k; st == 0 && s < JkTtCount(tt->tbl_shape); ++s) {
    // One buffer with an int per vertex, at least one, serves all the calls.
    if (!scratch) {
      const int nv = JkTtCount(tt->tbl_vrtx);
      if (JkMemAlloc(static_cast<size_t>(nv > 0 ? nv : 1) * sizeof(int), &scratch) != 0) {
        st = TopoErrLog(TOPO_ERR_NO_MEMORY, "JkShapeExplode");
        break;
      }
    }
    st = JkShpSetVtxRef(tt, s, scratch);
  }
  JkMemFree(&scratch);
  return st;
}

int JkTTVtxSpltShl(JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTTVtxSpltShl");
  if (JkTtCount(tt->tbl_shell) <= 1) return 0;
  // Walking down keeps vertices that a split appends out of the walk, since they get indices above
  // v.
  for (int v = JkTtCount(tt->tbl_vrtx) - 1; v >= 0; --v) {
    JsVertex* rec = nullptr;
    int st = JkTtGetPtr(tt->tbl_vrtx, v, &rec);
    if (st != 0) return st;
    if (rec->mod != JK_TT_MODIFIED && rec->mod != JK_TT_ADDED) continue;
    if ((st = JkVtxSplitShl(tt, v, 1)) != 0) return st;
  }
  return 0;
}
