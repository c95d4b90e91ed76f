// Deleting everything a topology table holds.
#include "core/JkMem.h"
#include "table/EdgRep.h"
#include "table/FcXRef.h"
#include "table/TtGeomFree.h"
#include "table/TopTabLife.h"
#include "table/TtAttr.h"
#include "table/TableHooks.h"

namespace {

// Each record of a list as T, in order; the first failing step's status.
template <class T, class Fn>
int ForEach(JsListObj* list, Fn fn) {
  if (!list) return 0;
  if (list->elemSize != static_cast<int>(sizeof(T))) return JkListSizeError();
  for (int i = 0; i < list->count; ++i) {
    T* rec = nullptr;
    int st = JkListGetPtr(list, i, &rec);
    if (st != 0) return st;
    st = fn(rec);
    if (st != 0) return st;
  }
  return 0;
}

int KillRing(JsTtEntBase* rec) { return TtBaseKillAttrAll(rec); }

}  // namespace

int JkTopTabDel(JsApplTopTable* tt) {
  if (!tt) return 0;
  int st = 0;

  // 1. Geometry, through the database hook (by type while none is installed).
  // A release the hook fails stops the deletion with the hook's status.
  if (tt->list_geom) {
    int (*freeGeom)(void*, JsGeomEnt*) = JkDbFreeGeom ? JkDbFreeGeom : JkTtGeomFreeByType;
    int hook = 0;
    st = ForEach<JsLocGeomDat>(tt->list_geom, [&](JsLocGeomDat* g) { return hook = freeGeom(tt, &g->geom_ent); });
    if (hook != 0) return hook;
    if (st != 0) return JK_TOPTABDEL_GEOM_UNREAD;
    if ((st = JkListDel(&tt->list_geom)) != 0) return st;
  }
  // 2. Database indices.
  if ((st = JkListDel(&tt->list_idxs)) != 0) return st;
  // 3. Loops with their pre-edges (and every attribute ring on them).
  st = ForEach<JsLoop>(tt->tbl_loop, [](JsLoop* lp) {
    int s = ForEach<JsPreEdge>(lp->list_uvcv, [](JsPreEdge* pe) { return KillRing(pe); });
    if (s != 0) return s;
    if ((s = JkListDel(&lp->list_uvcv)) != 0) return s;
    return KillRing(lp);
  });
  if (st != 0) return st;
  if ((st = JkListDel(&tt->tbl_loop)) != 0) return st;
  // 4. Shells with their faces: labels, attribute rings, face lists.
  st = ForEach<JsShell>(tt->tbl_shell, [](JsShell* shl) {
    int s = ForEach<JsFace>(shl->list_face, [](JsFace* fc) {
      JkMemFree(&fc->label);
      return KillRing(fc);
    });
    if (s != 0) return s;
    if ((s = JkListDel(&shl->list_face)) != 0) return s;
    return KillRing(shl);
  });
  if (st != 0) return st;
  if ((st = JkListDel(&tt->tbl_shell)) != 0) return st;
  // 5. Edges: pre-image lists and display representations.
  st = ForEach<JsEdge>(tt->tbl_edge, [](JsEdge* e) {
    int s = JkListDel(&e->list_img);
    if (s != 0) return s;
    if ((s = FreeEdgRep(e)) != 0) return s;
    return KillRing(e);
  });
  if (st != 0) return st;
  if ((st = JkListDel(&tt->tbl_edge)) != 0) return st;
  // 6. Vertices: edge lists.
  st = ForEach<JsVertex>(tt->tbl_vrtx, [](JsVertex* v) {
    int s = JkListDel(&v->edges);
    if (s != 0) return s;
    return KillRing(v);
  });
  if (st != 0) return st;
  if ((st = JkListDel(&tt->tbl_vrtx)) != 0) return st;
  // 7. Shapes, then the third list.
  st = ForEach<JsShape>(tt->tbl_shape, [](JsShape* s) { return KillRing(s); });
  if (st != 0) return st;
  if ((st = JkListDel(&tt->tbl_shape)) != 0) return st;
  st = ForEach<JsTtRegion>(tt->tbl_reserved, [](JsTtRegion* r) {
    int s = JkListDel(&r->list);
    if (s != 0) return s;
    return KillRing(r);
  });
  if (st != 0) return st;
  if ((st = JkListDel(&tt->tbl_reserved)) != 0) return st;
  // 8. The face cross-reference table.
  if (tt->fc_xref) {
    if ((st = JkFcXRefFree(tt->fc_xref)) != 0) return st;
    JkMemFree(&tt->fc_xref);
  }
  return 0;
}
