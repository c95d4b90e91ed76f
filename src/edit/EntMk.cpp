// The geometry-free makers of a topology table: loops, vertices, degenerate
// edges and a vertex's edge list.
#include "edit/EntMk.h"

#include <cmath>

#include "edit/EntDel.h"
#include "geom/GeomEval.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "table/TopTabObjInit.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

namespace {

// Makes a missing table list as the table's reservation would (array list).
int EnsureList(JsListObj** list, int elemSize, int capacity) {
  // An existing list must have records of the expected size, because the makers below store whole
  // records by index.
  if (*list) return (*list)->elemSize == elemSize ? 0 : JkListSizeError();
  return JkListMk(3, elemSize, capacity, capacity, 0, list);
}

// The vertex and the position of edge in its edge list (-1: not listed or
// no list); 1 (logged as op) for a negative edge, the status of a failing read.
int VtxEdgeAt(JsApplTopTable* tt, int vtx, int edge, const char* op, JsVertex** v, int* at) {
  // The caller must preset *at to -1: it is written only when the edge is found.
  if (edge < 0 || !tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx, v)) return st;
  for (int i = 0; i < JkTtCount((*v)->edges); ++i) {
    int32_t* e = nullptr;
    if (int st = JkTtGetPtr((*v)->edges, i, &e)) return st;
    if (*e == edge) {
      *at = i;
      return 0;
    }
  }
  return 0;
}

}  // namespace

int JkLoopMk(JsApplTopTable* tt, int* loop) {
  if (loop) *loop = -1;
  if (!tt || !loop) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopMk");
  int st = EnsureList(&tt->tbl_loop, static_cast<int>(sizeof(JsLoop)), 1000);
  if (st != 0) return st;
  JsLoop rec{};
  JkTopTabObjInit(JK_TT_LOOP, JK_TT_ADDED, &rec);
  if ((st = JkListMk(2, static_cast<int>(sizeof(JsPreEdge)), 10, 10, 0, &rec.list_uvcv)) != 0) return st;
  // New records are appended at count, so a DELETED slot is not reused and indexes held elsewhere
  // keep their meaning.
  const int idx = tt->tbl_loop->count;
  if ((st = JkTtSet(tt->tbl_loop, idx, &rec)) != 0) {
    // Until the table has taken the record, its list belongs to this function; without this a
    // failed store would leak it. The other makers do the same.
    JkListDel(&rec.list_uvcv);
    return st;
  }
  *loop = idx;
  return 0;
}

// Makes a new vertex without comparing it with existing ones, so a second one at the same point is
// possible. JkVtxMk and JkVtxMkCkLst search first and come here when nothing fits.
int JkVtxMkUnique(JsApplTopTable* tt, const JsPoint* pt, int shape, int* vtx) {
  if (vtx) *vtx = -1;
  if (!tt || !pt || !vtx) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxMkUnique");
  int st = EnsureList(&tt->tbl_vrtx, static_cast<int>(sizeof(JsVertex)), 1500);
  if (st != 0) return st;
  JsVertex rec{};
  JkTopTabObjInit(JK_TT_VERTEX, JK_TT_ADDED, &rec);
  rec.pnt = *pt;
  rec.shape_indx = shape;
  if ((st = ttutil::IntListMk(3, 1, &rec.edges)) != 0) return st;
  const int idx = tt->tbl_vrtx->count;
  if ((st = JkTtSet(tt->tbl_vrtx, idx, &rec)) != 0) {
    JkListDel(&rec.edges);
    return st;
  }
  *vtx = idx;
  return 0;
}

int JkVtxMk(JsApplTopTable* tt, const JsPoint* pt, double tol, int shape, int* vtx) {
  if (vtx) *vtx = -1;
  if (!tt || !pt || !vtx) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxMk");
  for (int i = 0; i < JkTtCount(tt->tbl_vrtx); ++i) {
    JsVertex* v = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, i, &v) != 0) return 1;
    if (v->mod == JK_TT_DELETED || v->shape_indx != shape) continue;
    const double dx = v->pnt.x - pt->x, dy = v->pnt.y - pt->y, dz = v->pnt.z - pt->z;
    // The comparison is strict and the first match in table order wins, not the nearest. With tol
    // 0.01 a vertex 0.009 away is reused and one exactly 0.01 away is not; tol 0 matches nothing,
    // so a new vertex is made.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < tol) {
      *vtx = i;
      return 0;
    }
  }
  return JkVtxMkUnique(tt, pt, shape, vtx) != 0 ? 1 : 0;
}

int JkVtxMkCkLst(JsApplTopTable* tt, const JsListObj* vertices, const JsPoint* pt, double tol, int shape, int* vtx) {
  if (vtx) *vtx = -1;
  if (!tt || !pt || !vtx) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxMkCkLst");
  if (vertices && vertices->elemSize != static_cast<int>(sizeof(int32_t))) return JkListSizeError();
  for (int i = 0; i < JkTtCount(vertices); ++i) {
    int32_t idx = -1;
    JsVertex* v = nullptr;
    if (JkListGet(vertices, i, &idx) != 0 || JkTtGetPtr(tt->tbl_vrtx, idx, &v) != 0) return 1;
    // Entries that are deleted or belong to another shape are passed over, but one that cannot be
    // read ends the search with 1.
    if (v->mod == JK_TT_DELETED || v->shape_indx != shape) continue;
    const double dx = v->pnt.x - pt->x, dy = v->pnt.y - pt->y, dz = v->pnt.z - pt->z;
    if (tol > std::sqrt(dx * dx + dy * dy + dz * dz)) {
      *vtx = idx;
      return 0;
    }
  }
  // The new vertex is not put on the caller's list. A caller making several points has to append
  // it, or the next call will not find it.
  return JkVtxMkUnique(tt, pt, shape, vtx) != 0 ? 1 : 0;
}

int JkVtxAddEdg(JsApplTopTable* tt, int vtx, int edge) {
  JsVertex* v = nullptr;
  int at = -1;
  if (int st = VtxEdgeAt(tt, vtx, edge, "JkVtxAddEdg", &v, &at)) return st;
  // A vertex without an edge list is left alone, and an edge is listed once at most, which matters
  // for closed edges. Both cases give 0.
  if (!v->edges || at >= 0) return 0;
  JkVtxClearTol2(v);
  const int32_t e = edge;
  return JkTtSet(v->edges, v->edges->count, &e);
}

int JkVtxRmEdg(JsApplTopTable* tt, int vtx, int edge) {
  JsVertex* v = nullptr;
  int at = -1;
  if (int st = VtxEdgeAt(tt, vtx, edge, "JkVtxRmEdg", &v, &at)) return st;
  if (!v->edges) return 0;
  if (at >= 0) {
    if (int st = JkListDelElem(v->edges, at, at)) return st;
    JkVtxClearTol2(v);
  }
  // A vertex whose list is empty is deleted, also when it was empty before and edge was not on it.
  // After a 0 the caller must not assume that the vertex is still live.
  return v->edges->count == 0 ? JkVtxDel(tt, vtx) : 0;
}

int JkEdgMkDegen(JsApplTopTable* tt, int vtx, int* edge) {
  if (edge) *edge = -1;
  if (!tt || !edge) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgMkDegen");
  int st = EnsureList(&tt->tbl_edge, static_cast<int>(sizeof(JsEdge)), 1500);
  if (st != 0) return st;
  JsEdge rec{};
  JkTopTabObjInit(JK_TT_EDGE, JK_TT_ADDED, &rec);
  // There is no curve to take a range from, so the interval is simply 0 to 1.
  rec.interval[0] = 0.0;
  rec.interval[1] = 1.0;
  rec.type = JK_EDG_DEGEN;
  rec.vertices[0] = rec.vertices[1] = vtx;
  if ((st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 1, 0, &rec.list_img)) != 0) return st;
  const int idx = tt->tbl_edge->count;
  if ((st = JkTtSet(tt->tbl_edge, idx, &rec)) != 0) {
    JkListDel(&rec.list_img);
    return st;
  }
  *edge = idx;
  // *edge is already set at this point, so a failure to list the edge at its vertex still tells
  // the caller which record was made.
  return JkVtxAddEdg(tt, vtx, idx);
}

int JkEdgMkOldVrts(JsApplTopTable* tt, const JsNurbCurv* crv, double tol, int shape, int exact, int start, int end,
                   int* edge) {
  if (edge) *edge = -1;
  if (!tt || !edge || (!crv && start < 0)) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgMkOldVrts");
  int st = EnsureList(&tt->tbl_edge, static_cast<int>(sizeof(JsEdge)), 1500);
  if (st != 0) return st;
  JsEdge rec{};
  JkTopTabObjInit(JK_TT_EDGE, JK_TT_ADDED, &rec);
  if (!crv) {
    // Without a curve the edge is marked exact whatever the exact argument says, and end is
    // ignored: both ends are start, which the check above requires to be given.
    JkEdgSetExact2(&rec, 1);
    rec.vertices[0] = rec.vertices[1] = start;
    rec.type = JK_EDG_DEGEN;
    rec.interval[0] = 0.0;
    rec.interval[1] = 1.0;
  } else {
    for (int k = 0; k < 2; ++k) {
      // A reference to the parameter, so that a vertex found or made here replaces the negative
      // start or end and is used when the record is filled.
      int& v = k == 0 ? start : end;
      if (v >= 0) continue;
      // A closed curve shares its start vertex. This works because k = 0 runs first and has
      // already settled start.
      if (k == 1 && crv->kv.closed) {
        v = start;
        continue;
      }
      JsPoint p{};
      if ((st = JkCrvEvalEndPnt(crv, k, &p)) != 0) return st;
      // A short open curve can also end up with one vertex: if its ends are 0.005 apart and tol is
      // 0.01, the search for the end finds the vertex of the start.
      if ((st = JkVtxMk(tt, &p, tol, shape, &v)) != 0) return st;
    }
    if ((st = JkTopTabAddGeom(tt, JK_ADDGEOM_CURVE, crv, -1, nullptr, &rec.geom_idx)) != 0) return st;
    JkEdgSetExact2(&rec, static_cast<char>(exact));
    rec.vertices[0] = start;
    rec.vertices[1] = end;
    rec.interval[0] = crv->kv.t0;
    rec.interval[1] = crv->kv.t1;
    rec.type = JK_EDG_STD;
  }
  if ((st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 1, 0, &rec.list_img)) != 0) return st;
  const int idx = tt->tbl_edge->count;
  if ((st = JkTtSet(tt->tbl_edge, idx, &rec)) != 0) {
    JkListDel(&rec.list_img);
    return st;
  }
  *edge = idx;
  if ((st = JkVtxAddEdg(tt, rec.vertices[0], idx)) != 0) return st;
  // With one vertex at both ends the edge has been listed already, so the second call is left out.
  return rec.vertices[1] != rec.vertices[0] ? JkVtxAddEdg(tt, rec.vertices[1], idx) : 0;
}

int JkEdgSetCrv(JsApplTopTable* tt, int edge, const JsNurbCurv* crv) {
  if (!tt || !crv || edge < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgSetCrv");
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || e->mod == JK_TT_DELETED) return 1;
  const int old = e->geom_idx;
  JsLocGeomDat* g = nullptr;
  // Reads the old record only to make sure that it can be released later, before anything has been
  // changed.
  if (old >= 0 && JkTtGetPtr(tt->list_geom, old, &g) != 0) return 1;
  // The new curve is entered before the old one loses its use, so that a
  // curve that cannot be entered leaves the edge on its old, live record.
  int geom = -1;
  if (JkTopTabAddGeom(tt, JK_ADDGEOM_CURVE, crv, -1, nullptr, &geom) != 0) return 1;
  // Fetched again by index, because JkTopTabAddGeom adds to the geometry list and the earlier
  // pointer may no longer hold.
  if (old >= 0 && JkTtGetPtr(tt->list_geom, old, &g) == 0 && g->mod != JK_TT_DELETED) {
    int remaining = 0;
    if (JkLocGeomCntSub(1, old, tt, &remaining) == 0 && remaining == 0) JkLocGeomMark(JK_TT_DELETED, old, tt);
  }
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  e->geom_idx = geom;
  JkTtTouch(e);
  JkEdgClearTol2(e);
  // The interval follows the new curve's parameter range. The vertices are not moved or compared,
  // so the caller must pass a curve whose ends fit them.
  e->interval[0] = crv->kv.t0;
  e->interval[1] = crv->kv.t1;
  return 0;
}
