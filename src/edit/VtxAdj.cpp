// Removing an edge from a vertex's edge list, and the vertex with it when it
// is left without edges.
#include "edit/VtxAdj.h"

#include "edit/EntDel.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

int JkVtxDrefEdg(JsApplTopTable* tt, int vtx, int edge, int deleteWhenEmpty) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxDrefEdg");
  JsVertex* v = nullptr;
  int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v);
  if (st != 0) return st;
  if (v->mod == JK_TT_DELETED) return 0;
  if (!v->edges || v->edges->count == 0) return deleteWhenEmpty ? JkVtxDel(tt, vtx) : 0;
  JsListObj* edges = v->edges;
  bool removed = false;
  for (int i = 0; i < edges->count; ++i) {
    int32_t* e = nullptr;
    st = JkTtGetPtr(edges, i, &e);
    if (st != 0) return st;
    if (*e == edge) {
      st = JkListDelElem(edges, i, i);
      if (st != 0) return st;
      removed = true;
      break;
    }
  }
  if (removed && edges->count == 0 && deleteWhenEmpty) {
    st = JkVtxDel(tt, vtx);
    if (st != 0) return st;
  }
  if (removed) JkVtxClearTol2(v);
  return 0;
}
