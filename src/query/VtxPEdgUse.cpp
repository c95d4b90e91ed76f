// The parameter point of a vertex on a face and the other use of an edge.
#include "query/VtxPEdgUse.h"

#include "query/EdgEval.h"
#include "query/EntAcc.h"
#include "table/TopoErr.h"

int JkVtxGetUv(JsApplTopTable* tt, int vertex, int face, int shell, double uv[3], int* seam) {
  if (seam) *seam = 0;
  if (!tt || !uv || !seam) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxGetUv");
  try {
    JsVertex* vtx = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, vertex, &vtx) != 0) return 1;
    if (JkTtCount(vtx->edges) == 0) return JK_VTX_NOT_ON_FACE;
    // References to a face hold the shell first, the reverse of this function's parameter order.
    const JsXRef2 onFace{shell, face};
    JsEdge* edge = nullptr;
    JsXRef2 use{-1, -1};
    // use.a doubles as the found flag. The outer loop stops before fetching another edge, so edge
    // still points at the one that owns the match.
    for (int i = 0; i < JkTtCount(vtx->edges) && use.a < 0; ++i) {
      int32_t e = -1;
      if (JkListGet(vtx->edges, i, &e) != 0 || JkTtGetPtr(tt->tbl_edge, e, &edge) != 0) return 1;
      for (int k = 0; k < JkTtCount(edge->list_img); ++k) {
        JsXRef2 img{};
        JsLoop* lp = nullptr;
        if (JkListGet(edge->list_img, k, &img) != 0 || JkTtGetPtr(tt->tbl_loop, img.a, &lp) != 0) return 1;
        if (lp->face_indx == onFace) {
          use = img;
          break;
        }
      }
    }
    if (use.a < 0) return JK_VTX_NOT_ON_FACE;
    if (edge->type == JK_EDG_SEAM) *seam = 1;
    int dir = 0;
    if (JkPEdgGetEdgDir(tt, use.b, use.a, &dir) != 0) return 1;
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, use.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, use.b, &pe) != 0) return 1;
    // The pre-edge starts at the vertex when it runs with the edge from vertices[0] or against it
    // from vertices[1]. For the vertex at vertices[1] and dir -1 that gives interval[0]; dir 1
    // gives interval[1]. A closed edge with dir 1 or -1 takes interval[0], and a dir of 0 always
    // takes interval[1].
    const bool atStart = (vertex == edge->vertices[0] && dir == 1) || (vertex == edge->vertices[1] && dir == -1);
    const double s = atStart ? pe->interval[0] : pe->interval[1];
    // Any evaluation failure becomes 1, so its status cannot be mistaken for JK_VTX_NOT_ON_FACE.
    return JkPEdgEvalPt2D(tt, use.b, use.a, s, 0, uv, nullptr, nullptr) != 0 ? 1 : 0;
  } catch (...) {
    return TopoErrCaught("JkVtxGetUv");
  }
}

int JkPEdgGetAdjRad(JsApplTopTable* tt, const JsXRef2* preEdge, int, JsXRef2* other) {
  if (!tt || !preEdge || !other) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetAdjRad");
  JsLoop* lp = nullptr;
  int st = JkTtGetPtr(tt->tbl_loop, preEdge->a, &lp);
  if (st != 0) return st;
  JsPreEdge* pe = nullptr;
  if ((st = JkTtGetPtr(lp->list_uvcv, preEdge->b, &pe)) != 0) return st;
  JsEdge* edge = nullptr;
  if ((st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &edge)) != 0) return st;
  if (JkTtCount(edge->list_img) < 2) return JK_PEDG_NO_ADJ;
  // For uses [A, B, C] a query with B answers A, and one with A answers B.
  for (int k = 0; k < JkTtCount(edge->list_img); ++k) {
    // The scan writes straight into *other, so it can be changed even when the answer is a failure
    // or JK_PEDG_NO_ADJ; use it only after 0.
    if ((st = JkListGet(edge->list_img, k, other)) != 0) return st;
    if (*other != *preEdge) return 0;
  }
  return JK_PEDG_NO_ADJ;
}
