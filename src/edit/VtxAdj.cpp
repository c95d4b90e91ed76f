// Removing an edge from a vertex's edge list, and the vertex with it when it
// is left without edges; replacing one edge of the list by another.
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

int JkVtxEdgRplc(JsApplTopTable* tt, int vtx, int oldEdge, int newEdge) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxEdgRplc");
  JsVertex* v = nullptr;
  int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v);
  if (st != 0) return st;
  // Replacing an edge by itself is no change; taken literally it would see
  // the new edge listed and drop the only entry.
  if (oldEdge == newEdge || !v->edges || v->edges->count == 0) return 0;
  JsListObj* edges = v->edges;
  bool newListed = false;
  int at = -1;
  for (int i = 0; i < edges->count; ++i) {
    int32_t* e = nullptr;
    st = JkTtGetPtr(edges, i, &e);
    if (st != 0) return st;
    if (*e == newEdge) newListed = true;
    if (*e == oldEdge && at < 0) at = i;
  }
  if (at < 0) return 0;
  if (newListed) {
    st = JkListDelElem(edges, at, at);
    if (st != 0) return st;
  } else {
    int32_t* e = nullptr;
    st = JkTtGetPtr(edges, at, &e);
    if (st != 0) return st;
    *e = newEdge;
  }
  JkVtxClearTol2(v);
  JkTtTouch(v);
  return 0;
}
