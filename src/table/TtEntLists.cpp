// The edges of a face, each once, gathered through its loop tree.
#include "table/TtEntLists.h"

#include "table/TopoErr.h"

namespace {

int LoopTreeEdges(JsApplTopTable* tt, int loop, JsListObj* keyed, int depth) {
  if (loop < 0) return 0;
  // Stops links that run in a circle. Three distinct loops use depths 0 to 2 at most, so depth 4
  // on a real index means that some loop came up twice.
  if (depth > JkTtCount(tt->tbl_loop)) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkFaceGetEdges");
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  // A deleted loop gives no edges, but its links are still followed to reach the live loops behind
  // it.
  if (lp->mod != JK_TT_DELETED) {
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
      JsPreEdge* pe = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
      if (pe->mod == JK_TT_DELETED || pe->edg_indx < 0) continue;
      // The edge index is also the key, so pre-edges on edges 7, 3, 7 leave just 3 and 7.
      if (int st = JkListSet(keyed, pe->edg_indx, &pe->edg_indx)) return st;
    }
  }
  const int next = lp->lp_nxt, in = lp->lp_in;
  if (int st = LoopTreeEdges(tt, next, keyed, depth + 1)) return st;
  return LoopTreeEdges(tt, in, keyed, depth + 1);
}

}  // namespace

int JkFaceGetEdges(JsApplTopTable* tt, int shell, int face, JsListObj** list) {
  if (!tt || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceGetEdges");
  int st = 0;
  if (*list) {
    if ((*list)->elemSize != 4) {
      st = JkListSizeError();
    } else if ((st = JkListReset(*list)) == 0) {
      st = JkListConvert(0, *list);
    }
  } else {
    st = JkListMk(0, 4, 10, 10, 0, list);
  }
  JsFace* fc = nullptr;
  if (st == 0) st = JkFaceGet(tt, shell, face, nullptr, &fc);
  if (st == 0) st = LoopTreeEdges(tt, fc->lp_indx, *list, 0);
  if (st == 0) st = JkListConvert(2, *list);
  // This also deletes a list the caller passed in, even one refused for its element size.
  if (st != 0) JkListDel(list);
  return st;
}
