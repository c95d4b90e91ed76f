// Use counts and states of a topology table's geometry records, vertex
// coordinates and edge vertices.
#include "query/LocGeomCnt.h"

#include "table/TopoErr.h"

// Keeps the use counts and states of geometry records in step, and reads vertex coordinates and
// edge vertices. A count change turns an unmodified record into a modified one but leaves an added
// one as added. JkLocGeomRelease joins the subtraction and the deleted mark, which the other count
// functions do not set.
int JkLocGeomCntSub(int n, int geomIdx, JsApplTopTable* tt, int* remaining) {
  if (remaining) *remaining = 0;
  if (geomIdx < 0 || n < 1) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLocGeomCntSub");
  JsLocGeomDat* g = nullptr;
  int st = JkTtGetPtr(tt->list_geom, geomIdx, &g);
  if (st != 0) return st;
  if (g->mod == JK_TT_DELETED) return 0;
  // Taking 3 from a count of 2 is refused with the count untouched; taking 2 leaves 0.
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
  // A deleted record's database index record loses all its uses at once.
  if (state == JK_TT_DELETED && g->db_idx >= 0) {
    JsDbIdx* rec = nullptr;
    st = JkTtGetPtr(tt->list_idxs, g->db_idx, &rec);
    if (st != 0) return st;
    rec->cnt = 0;
  }
  return 0;
}

// A negative slot means no geometry, so it succeeds without needing a table.
int JkLocGeomCntAdd(int n, int geomIdx, JsApplTopTable* tt) {
  if (geomIdx < 0 || n < 1) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLocGeomCntAdd");
  JsLocGeomDat* g = nullptr;
  int st = JkTtGetPtr(tt->list_geom, geomIdx, &g);
  if (st != 0) return st;
  if (g->cnt < 0) return TopoErrLog(TOPO_ERR_USE_COUNT, "JkLocGeomCntAdd");
  g->cnt += n;
  if (g->mod == JK_TT_UN_MODIFIED) g->mod = JK_TT_MODIFIED;
  return 0;
}

int JkLocGeomRelease(int geomIdx, JsApplTopTable* tt) {
  if (geomIdx < 0) return 0;
  int remaining = 0;
  if (int st = JkLocGeomCntSub(1, geomIdx, tt, &remaining)) return st;
  // A count of 2 drops to 1 and the record stays; from 1 it reaches 0 and is marked deleted.
  return remaining == 0 ? JkLocGeomMark(JK_TT_DELETED, geomIdx, tt) : 0;
}

int JkLocGeomCntSet(int n, int geomIdx, JsApplTopTable* tt) {
  if (geomIdx < 0 || n < 0) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLocGeomCntSet");
  JsLocGeomDat* g = nullptr;
  int st = JkTtGetPtr(tt->list_geom, geomIdx, &g);
  if (st != 0) return st;
  // An equal count leaves the state alone too.
  if (g->cnt == n) return 0;
  g->cnt = n;
  if (g->mod == JK_TT_UN_MODIFIED) g->mod = JK_TT_MODIFIED;
  return 0;
}

int JkLocGeomCntGet(int geomIdx, JsApplTopTable* tt) {
  if (geomIdx < 0) return 0;
  JsLocGeomDat* g = nullptr;
  // -2 tells a failed read from a count of 0.
  if (!tt || JkTtGetPtr(tt->list_geom, geomIdx, &g) != 0) return -2;
  return g->cnt;
}

int JkVtxGetCoords(JsApplTopTable* tt, int vertex, double* pnt) {
  JsVertex* v = nullptr;
  if (!tt || !pnt || JkTtGetPtr(tt->tbl_vrtx, vertex, &v) != 0) return 1;
  pnt[0] = v->pnt.x;
  pnt[1] = v->pnt.y;
  pnt[2] = v->pnt.z;
  return 0;
}

int JkEdgGetVtxs(JsApplTopTable* tt, int edge, int* vtx) {
  if (!tt || !vtx) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgGetVtxs");
  JsEdge* e = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
  if (st != 0) return st;
  // Copies the stored indices; the vertices themselves are not looked up.
  vtx[0] = e->vertices[0];
  vtx[1] = e->vertices[1];
  return 0;
}
