// Adding a pre-edge's reference to the edge it uses; removing it, and the
// edge with it when nothing uses the edge any more.
#include "edit/EdgPEdgRef.h"

#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

// Keeps an edge's pre-image list in step with the pre-edges that use it. One function takes a
// {loop, pre-edge} pair out and can delete an edge left unused; the other enters a pair at most
// once. Both edit only the edge's side, so the pre-edge's own edg_indx must be kept in agreement
// by the caller.
int JkEdgeDrefPedg(JsApplTopTable* tt, const JsXRef2* ref, int edge, int deleteIfUnused) {
  if (!tt || !ref) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgeDrefPedg");
  JsEdge* e = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
  if (st != 0) return st;
  if (!e->list_img || e->list_img->count == 0) {
    if (deleteIfUnused && e->mod != JK_TT_DELETED) return JkEdgeDel(tt, edge);
    return 0;
  }
  JsListObj* img = e->list_img;
  for (int i = 0; i < img->count; ++i) {
    JsXRef2* x = nullptr;
    st = JkTtGetPtr(img, i, &x);
    if (st != 0) return st;
    if (*x == *ref) {
      st = JkListDelElem(img, i, i);
      if (st != 0) return st;
      JkTtTouch(e);
      break;
    }
  }
  // A pair that was not found leaves the count above 0, so the deletion below is reached only when
  // the last pair has just gone.
  if (img->count > 0 || !deleteIfUnused || e->mod == JK_TT_DELETED) {
    JkEdgClearTol2(e);
    return 0;
  }
  return JkEdgeDel(tt, edge);
}

int JkEdgAddPEdgRf(JsApplTopTable* tt, int edge, const JsXRef2* ref) {
  if (!tt || !ref) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgAddPEdgRf");
  JsEdge* e = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
  if (st != 0) return st;
  if (!e->list_img) {
    if ((st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 1, 0, &e->list_img)) != 0) return st;
    JkTtTouch(e);
  }
  if (JkListConvert(2, e->list_img) != 0) return 1;
  for (int i = 0; i < e->list_img->count; ++i) {
    JsXRef2* x = nullptr;
    if ((st = JkTtGetPtr(e->list_img, i, &x)) != 0) return st;
    if (*x == *ref) return 0;
  }
  // Setting at index count appends; a failed append is answered only after the resets below.
  st = JkListSet(e->list_img, e->list_img->count, ref);
  JkEdgClearTol2(e);
  if (JgFtrVersion >= 2000) e->sorted = 0;
  JkTtTouch(e);
  return st;
}
