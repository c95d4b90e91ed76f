// The intersection table's life cycle: its lists made and released, its
// records purged and initialised, cut curves appended.
#include "isect/IsectTabOps.h"

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "isect/CutPreImgInit.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// The arrays of a record's curve: the first when owned and not null, the
// second when it was allocated apart (or there is no first to hold it);
// both pointers cleared.
void ReleaseCurveArrays(JsNurbCurv* c) {
  // Borrowed arrays belong to another owner, so they are left alone and only the pointers below
  // are cleared.
  if (!(c->flags & JK_NRB_BORROWED)) {
    // Decided before the knots are freed, since the test reads that pointer. With both arrays in
    // one block (split bit clear, knots set) apart is false and a single free covers the two.
    const bool apart = (c->flags & JK_NRB_SPLIT) || !c->kv.knots;
    if (c->kv.knots) JkMemFree(&c->kv.knots);
    if (apart && c->cps) JkMemFree(&c->cps);
  }
  c->kv.knots = nullptr;
  c->cps = nullptr;
}

// A deep copy of c into the by-value curve of a record.
int CopyInto(const JsNurbCurv* c, JsNurbCurv* into) {
  JsNurbCurv* copy = JkCrvCpy(c);
  if (!copy) return TopoErrLog(TOPO_ERR_NO_MEMORY, "IsectTabAddCut: curve copy");
  *into = *copy;
  // Frees only the copied curve's header. Its knot and control point arrays now belong to *into,
  // and the purge of that record releases them.
  JkMemFree(&copy);
  return 0;
}

// Either end failing gives 1; the evaluator's own status is dropped and the caller logs its own
// error.
int EndPoints(const JsNurbCurv* c, JsPoint* p0, JsPoint* p1) {
  if (JkCrvEvalEndPnt(c, 0, p0) != 0 || JkCrvEvalEndPnt(c, 1, p1) != 0) return 1;
  return 0;
}

}  // namespace

int IsectTabInit(JsShapeIsectTable* tab) {
  if (!tab) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabInit");
  *tab = JsShapeIsectTable{};
  if (int st = JkListMk(JK_ISECT_LIST_KIND, static_cast<int>(sizeof(JsCutEdge)), JK_ISECT_ROOM_CUT_EDGE,
                        JK_ISECT_ROOM_CUT_EDGE, 0, &tab->list_cut_edge))
    return st;
  if (int st = JkListMk(JK_ISECT_LIST_KIND, static_cast<int>(sizeof(JsCutPreImg)), JK_ISECT_ROOM_PREIMG,
                        JK_ISECT_ROOM_PREIMG, 0, &tab->list_preimg))
    return st;
  return JkListMk(JK_ISECT_LIST_KIND, static_cast<int>(sizeof(JsCutUvIsect)), JK_ISECT_ROOM_ISECT, JK_ISECT_ROOM_ISECT,
                  0, &tab->list_isect);
}

int IsectTabInit2(JsShapeIsectTable* tab) {
  if (!tab) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabInit2");
  *tab = JsShapeIsectTable{};
  return 0;
}

int IsectTabDelete(JsShapeIsectTable* tab) {
  if (!tab) return 0;
  int st = 0;
  for (int i = 0; i < JkTtCount(tab->list_cut_edge); ++i) {
    JsCutEdge* e = nullptr;
    // A failed read ends this loop only: the pre-images are still purged and the three lists still
    // deleted.
    if ((st = JkTtGetPtr(tab->list_cut_edge, i, &e)) != 0) break;
    IsectTabCutEdgePurge(e);
  }
  for (int i = 0; i < JkTtCount(tab->list_preimg); ++i) {
    JsCutPreImg* p = nullptr;
    const int pst = JkTtGetPtr(tab->list_preimg, i, &p);
    if (pst != 0) {
      // The first failure is the one reported, so a status from the cut edge loop is not
      // overwritten here.
      if (st == 0) st = pst;
      break;
    }
    IsectTabCutPreImgPurge(p);
  }
  JkListDel(&tab->list_cut_edge);
  JkListDel(&tab->list_preimg);
  JkListDel(&tab->list_isect);
  return st;
}

void IsectTabCutEdgePurge(JsCutEdge* rec) {
  if (!rec) return;
  JkListDel(&rec->list_preimg);
  // For any other geometry type the crv field is not touched.
  if (rec->geom.type == JK_ISECT_GEOM_CURVE) ReleaseCurveArrays(&rec->geom.crv);
}

void IsectTabCutPreImgPurge(JsCutPreImg* rec) {
  if (!rec) return;
  JkListDel(&rec->list_isect);
  if (rec->geom.type == JK_ISECT_GEOM_UVCRV) ReleaseCurveArrays(&rec->geom.crv);
}

void CutEdgeInit(JsCutEdge* rec) {
  if (!rec) return;
  // Overwritten without release: a record that already owns curve arrays or a list must be purged
  // first, or they are lost.
  rec->geom = JsIsectGeom{};
  rec->list_preimg = nullptr;
  rec->edg_indx = rec->edg_indx2 = -1;
  rec->isect_type = 0;
  rec->multi_coin = 0;
  rec->vtx_indx[0] = rec->vtx_indx[1] = -1;
  for (int32_t& s : rec->spare_indx) s = -1;
  rec->spare_flag = 0;
  rec->spare_indx2 = -1;
  rec->coin_cut_edge = -1;
  rec->apart_block = 0;
  rec->degen = 0;
  rec->join_edge[0] = rec->join_edge[1] = -1;
}

int IsectTabAddCut(JsShapeIsectTable* tab, const JsNurbCurv* crv, const JsNurbCurv* uv, const JsXRef2* face,
                   int* edgeIdx, int* preIdx) {
  const char* op = "IsectTabAddCut";
  // Set before the argument check, so a failed call leaves both indices at -1.
  if (edgeIdx) *edgeIdx = -1;
  if (preIdx) *preIdx = -1;
  if (!tab || !tab->list_cut_edge || !tab->list_preimg || !crv || (uv && !face))
    return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsCutEdge e{};
  CutEdgeInit(&e);
  e.geom.type = JK_ISECT_GEOM_CURVE;
  e.t_range[0] = crv->kv.t0;
  e.t_range[1] = crv->kv.t1;
  // The end points are evaluated before anything is copied, so an early return here or for uv
  // below has nothing to release.
  if (EndPoints(crv, &e.end_pnt[0], &e.end_pnt[1]) != 0) return TopoErrLog(TOPO_ERR_GEOM, op);
  JsCutPreImg p{};
  CutPreImgInit(&p);
  if (uv) {
    p.geom.type = JK_ISECT_GEOM_UVCRV;
    p.face = *face;
    // The index the edge is about to get: with 4 cut edges in the table this is 4, and the append
    // below fills slot 4. Nothing may be appended to that list in between.
    p.cut_edge_indx = JkTtCount(tab->list_cut_edge);
    p.t_range[0] = uv->kv.t0;
    p.t_range[1] = uv->kv.t1;
    JsPoint ends[2]{};
    if (EndPoints(uv, &ends[0], &ends[1]) != 0) return TopoErrLog(TOPO_ERR_GEOM, op);
    for (int k = 0; k < 2; ++k) p.end_uv[k] = JsPoint2{ends[k].x, ends[k].y};
  }
  if (int st = CopyInto(crv, &e.geom.crv)) return st;
  if (uv) {
    if (int st = CopyInto(uv, &p.geom.crv)) {
      IsectTabCutEdgePurge(&e);
      return st;
    }
    // Likewise the index the pre-image will get, stored in the edge's list before the pre-image
    // itself is appended.
    const int pi = JkTtCount(tab->list_preimg);
    if (ttutil::IntListMk(1, 1, &e.list_preimg) != 0 || JkListSet(e.list_preimg, 0, &pi) != 0) {
      IsectTabCutEdgePurge(&e);
      IsectTabCutPreImgPurge(&p);
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
  }
  const int ei = JkTtCount(tab->list_cut_edge);
  // Once this succeeds, the table's record holds the curve arrays and the list, so the local e is
  // not purged on any later path.
  if (JkListSet(tab->list_cut_edge, ei, &e) != 0) {
    IsectTabCutEdgePurge(&e);
    IsectTabCutPreImgPurge(&p);
    return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
  }
  if (uv) {
    const int pi = JkTtCount(tab->list_preimg);
    if (JkListSet(tab->list_preimg, pi, &p) != 0) {
      JsCutEdge* added = nullptr;
      // The edge is purged through the table's record and then removed. It is the last element, so
      // no other index shifts and no edge is left naming a pre-image that was not added.
      if (JkTtGetPtr(tab->list_cut_edge, ei, &added) == 0) IsectTabCutEdgePurge(added);
      JkListDelElem(tab->list_cut_edge, ei, ei);
      IsectTabCutPreImgPurge(&p);
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
    if (preIdx) *preIdx = pi;
  }
  if (edgeIdx) *edgeIdx = ei;
  return 0;
}
