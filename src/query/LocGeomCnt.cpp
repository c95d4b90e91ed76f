// Use counts and states of a topology table's geometry records.
#include "query/LocGeomCnt.h"

#include "table/TopoErr.h"

int JkLocGeomCntSub(int n, int geomIdx, JsApplTopTable* tt, int* remaining) {
  if (remaining) *remaining = 0;
  if (geomIdx < 0 || n < 1) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLocGeomCntSub");
  JsLocGeomDat* g = nullptr;
  int st = JkTtGetPtr(tt->list_geom, geomIdx, &g);
  if (st != 0) return st;
  if (g->mod == JK_TT_DELETED) return 0;
  if (g->cnt - n < 0) return TopoErrLog(TOPO_ERR_USE_COUNT, "JkLocGeomCntSub");
  g->cnt -= n;
  if (g->mod == JK_TT_UN_MODIFIED) g->mod = JK_TT_MODIFIED;
  if (remaining) *remaining = g->cnt;
  return 0;
}

int JkLocGeomMark(int state, int geomIdx, JsApplTopTable* tt) {
  if (geomIdx < 0) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLocGeomMark");
  JsLocGeomDat* g = nullptr;
  int st = JkTtGetPtr(tt->list_geom, geomIdx, &g);
  if (st != 0) return st;
  g->mod = state;
  if (state == JK_TT_DELETED && g->db_idx >= 0) {
    JsDbIdx* rec = nullptr;
    st = JkTtGetPtr(tt->list_idxs, g->db_idx, &rec);
    if (st != 0) return st;
    rec->cnt = 0;
  }
  return 0;
}
