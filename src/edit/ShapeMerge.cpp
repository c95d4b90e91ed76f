// Merging shapes of a table.
#include "edit/ShapeMerge.h"

#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "table/NestWalk.h"
#include "table/ShellChain.h"
#include "table/TopoErr.h"
#include "table/check/TtChkNest.h"
#include "table/TopTabTxn.h"

int JkShapeMerge(JsApplTopTable* tt, int keep, int gone) { return ShapeMergeCore(tt, keep, gone, 1, 0); }

int JkShapeMergeFix(JsApplTopTable* tt, int keep, int gone) { return ShapeMergeCore(tt, keep, gone, 1, 1); }

int JkShapeMerge1(JsApplTopTable* tt, int keep, int gone) { return ShapeMergeCore(tt, keep, gone, 0, 0); }

namespace {

// The order of the steps matters: the vertex pass must come before gone is cleared, because it
// starts from gone's shl_indx and does nothing for a DELETED shape. Until then both shapes name
// the moved shells. A 1 or other positive status from here makes the caller roll the table back.
int MergeShapes(JsApplTopTable* tt, int keep, int gone, int updateVertices, int checkShellTrees) {
  JsShape* k = nullptr;
  JsShape* g = nullptr;
  if (JkTtGetPtr(tt->tbl_shape, keep, &k) != 0 || JkTtGetPtr(tt->tbl_shape, gone, &g) != 0) return 1;
  if (k->shl_indx < 0) {
    k->shl_indx = g->shl_indx;
    JkTtTouch(k);
  } else if (g->shl_indx >= 0) {
    JsShell* last = nullptr;
    // One link joins the chains: keep with shells 1, 2 and gone with 5, 6 give 1, 2, 5, 6 once
    // shell 2 gets shl_nxt 5.
    const int st = ShlChainLast(tt->tbl_shell, k->shl_indx, "ShapeMergeCore", &last);
    if (st != 0) return st;
    last->shl_nxt = g->shl_indx;
    JkTtTouch(last);
  }
  int result = 0;
  if (checkShellTrees) {
    for (int s = 0; s < JkTtCount(tt->tbl_shape); ++s) {
      JsShape* shp = nullptr;
      if (JkTtGetPtr(tt->tbl_shape, s, &shp) != 0) return 1;
      if (shp->mod == JK_TT_DELETED || shp->shl_indx < 0) continue;
      // A bad tree is noted but does not stop the loop, so the remaining shapes are still checked.
      if (JkShlChkNest(tt, shp->shl_indx, 1) != 0) result = JK_SHPMERGE_TREE_BAD;
    }
  }
  if (updateVertices && JkShapeVtxUpdat(tt, keep, gone) != 0) return 1;
  if (JkTtGetPtr(tt->tbl_shape, gone, &g) != 0) return 1;
  g->shl_indx = -1;
  g->mod = JK_TT_DELETED;
  JkDbIdxCntSub(1, g->db_idx, tt);
  return result;
}

}  // namespace

int ShapeMergeCore(JsApplTopTable* tt, int keep, int gone, int updateVertices, int checkShellTrees) {
  // keep is tested first, so two negative indices give the logged 1 and not the 0 of a negative
  // gone.
  if (!tt || keep < 0 || keep == gone) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShapeMergeCore");
  if (gone < 0) return 0;
  JkTopTabTxn txn(tt);
  if (txn.Begin() != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "ShapeMergeCore");
  const int st = MergeShapes(tt, keep, gone, updateVertices, checkShellTrees);
  // JK_SHPMERGE_TREE_BAD is an answer: the merge is made.
  if (st > 0) txn.Rollback();
  return st;
}

int JkShapeVtxUpdat(JsApplTopTable* tt, int newShape, int oldShape) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShapeVtxUpdat");
  JsShape* old = nullptr;
  int st = JkTtGetPtr(tt->tbl_shape, oldShape, &old);
  if (st != 0) return st;
  if (old->mod == JK_TT_DELETED || old->shl_indx < 0) return 0;
  return ttwalk::ShellTreeLoops(tt, old->shl_indx, [&](int, int, int, JsLoop* lp) {
    for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) {
      JsPreEdge* pe = nullptr;
      JsEdge* e = nullptr;
      // Unreadable or DELETED records are stepped over; they do not fail the walk.
      if (JkTtGetPtr(lp->list_uvcv, p, &pe) != 0 || pe->mod == JK_TT_DELETED || pe->edg_indx < 0) continue;
      if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0 || e->mod == JK_TT_DELETED) continue;
      for (int v : e->vertices) {
        JsVertex* vx = nullptr;
        // A vertex can be reached through several edges, but after the first visit it names
        // newShape and is skipped. One that names a third shape is left alone.
        if (v < 0 || JkTtGetPtr(tt->tbl_vrtx, v, &vx) != 0 || vx->shape_indx != oldShape) continue;
        vx->shape_indx = newShape;
        if (JgFtrVersion < 2000) JkTtTouch(vx);
      }
    }
    return ttwalk::Visit::kGo;
  });
}
