// The pre-edges that leave a vertex, and the test for a vertex left without
// live edges.
#include "query/VtxOutPEdgs.h"

#include "table/PEdgDir.h"
#include "table/TopoErr.h"

namespace {

constexpr int kRefListSize = 5;
constexpr int kRefListGrow = 5;

// The direction product of the pre-edge {loop, pe}: loop_dir x edge_dir, x
// face_dir with useFaceDir; a product 0 has its edge direction set again.
int DirProduct(JsApplTopTable* tt, const JsXRef2& ref, int useFaceDir, int* d) {
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0) return 1;
  // Stays 1 without useFaceDir, so the factor drops out of the product.
  int faceDir = 1;
  if (useFaceDir) {
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc) != 0) return 1;
    faceDir = fc->face_dir;
  }
  *d = pe->loop_dir * pe->edge_dir * faceDir;
  // Only the edge direction is set again here. If another factor is 0 the product stays 0, which
  // is still a success, and the caller then matches neither end.
  if (*d == 0) {
    if (JkPEdgSetEdgDir(tt, ref.b, ref.a) != 0) return 1;
    if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0) return 1;
    *d = pe->loop_dir * pe->edge_dir * faceDir;
  }
  return 0;
}

}  // namespace

int VtxGetOutPedgs(JsApplTopTable* tt, int vertex, int useFaceDir, int maxTwoUses, JsListObj** list) {
  if (!tt || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxGetOutPedgs");
  // A list passed in is appended to, so its elements must have the size of the pairs written
  // below.
  if (*list && (*list)->elemSize != static_cast<int>(sizeof(JsXRef2)))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxGetOutPedgs: list");
  JsVertex* vx = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, vertex, &vx) != 0 || vx->mod == JK_TT_DELETED) return 1;
  // After a later failure the list, even one made here, keeps the pairs appended so far and stays
  // with the caller.
  if (!*list && JkListMk(2, static_cast<int>(sizeof(JsXRef2)), kRefListSize, kRefListGrow, 0, list) != 0) return 1;
  const int nEdges = JkTtCount(vx->edges);
  for (int i = 0; i < nEdges; ++i) {
    if (JkTtGetPtr(tt->tbl_vrtx, vertex, &vx) != 0) return 1;  // a direction fix may move the lists
    int e = -1;
    JsEdge* ed = nullptr;
    if (JkListGet(vx->edges, i, &e) != 0 || JkTtGetPtr(tt->tbl_edge, e, &ed) != 0) return 1;
    const int uses = JkTtCount(ed->list_img);
    if (maxTwoUses && uses > 2) return 1;
    // The end vertices are copied out because ed is fetched again for each use, after DirProduct
    // may have set a direction.
    const int v0 = ed->vertices[0];
    const int v1 = ed->vertices[1];
    for (int u = 0; u < uses; ++u) {
      if (JkTtGetPtr(tt->tbl_edge, e, &ed) != 0) return 1;
      JsXRef2 ref{};
      if (JkListGet(ed->list_img, u, &ref) != 0) return 1;
      int d = 0;
      if (DirProduct(tt, ref, useFaceDir, &d) != 0) return 1;
      // Product 1 runs from v0 to v1 and so leaves v0; product -1 leaves v1. On a closed edge,
      // where both ends are this vertex, either sign matches.
      if ((d == 1 && v0 == vertex) || (d == -1 && v1 == vertex)) {
        // Setting at index count appends.
        if (JkListSet(*list, (*list)->count, &ref) != 0) return 1;
        // The first match ends the scan of a two-use edge, so a closed edge, whose uses could both
        // match, still adds one pair.
        if (useFaceDir && uses == 2) break;
      }
    }
  }
  return 0;
}

int JkVtxVoidChk(JsApplTopTable* tt, int vertex, int* isVoid) {
  // Cleared before the argument check, so every error return with a usable pointer reads as not
  // void.
  if (isVoid) *isVoid = 0;
  if (!tt || !isVoid) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxVoidChk");
  JsVertex* vx = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, vertex, &vx) != 0) return 1;
  if (vx->mod == JK_TT_DELETED) return 0;
  for (int i = 0; i < JkTtCount(vx->edges); ++i) {
    int e = -1;
    JsEdge* ed = nullptr;
    if (JkListGet(vx->edges, i, &e) != 0 || JkTtGetPtr(tt->tbl_edge, e, &ed) != 0) return 1;
    // One live edge settles the answer, so entries after it are not read.
    if (ed->mod != JK_TT_DELETED) return 0;
  }
  *isVoid = 1;
  return 0;
}
