// The check of a cut edge against an existing edge: the faces of its cut
// pre-images against the faces of the edge's pre-images.
#include "isect/CutEdgOnEdg.h"

#include "table/TopoErr.h"

namespace {

// Whether one of the edge's pre-images lies in a loop of the face.
int EdgeOnFace(JsApplTopTable* tt, JsEdge* edge, const JsXRef2& face, bool* on) {
  *on = false;
  for (int i = 0; i < JkTtCount(edge->list_img); ++i) {
    JsXRef2* img = nullptr;
    if (int st = JkTtGetPtr(edge->list_img, i, &img)) return st;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, img->a, &lp)) return st;
    if (lp->face_indx == face) {
      *on = true;
      return 0;
    }
  }
  return 0;
}

}  // namespace

int JkCutEdgOnEdgChk(JsApplTopTable* tt, JsShapeIsectTable* table, int cutEdge, const int* edgePair, int* flag) {
  const char* op = "JkCutEdgOnEdgChk";
  if (!tt || !table || !flag) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *flag = 0;
  JsCutEdge* ce = nullptr;
  if (int st = JkTtGetPtr(table->list_cut_edge, cutEdge, &ce)) return st;
  const int pair[2] = {edgePair ? edgePair[0] : ce->edg_indx, edgePair ? edgePair[1] : ce->edg_indx2};
  if (pair[0] == -1 && pair[1] == -1) return 0;
  if (pair[0] != -1 && pair[1] != -1 && pair[0] != pair[1]) return 0;
  // The one edge named: {e, -1}, {-1, e} or {e, e}.
  JsEdge* edge = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, pair[0] != -1 ? pair[0] : pair[1], &edge)) return st;
  for (int i = 0; i < JkTtCount(ce->list_preimg); ++i) {
    int32_t k = -1;
    if (int st = JkListGet(ce->list_preimg, i, &k)) return st;
    JsCutPreImg* p = nullptr;
    if (int st = JkTtGetPtr(table->list_preimg, k, &p)) return st;
    bool on = false;
    if (int st = EdgeOnFace(tt, edge, p->face, &on)) return st;
    if (!on) return 0;
  }
  *flag = 1;
  return 0;
}

int CutEdgeOnSharedEdge(JsApplTopTable* tt, JsShapeIsectTable* table, int cutEdge, const int* edgePair, int* result) {
  return JkCutEdgOnEdgChk(tt, table, cutEdge, edgePair, result);
}
