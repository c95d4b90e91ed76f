// The pole edge of a face at a vertex, read straight from the records so that
// a damaged list costs an answer of -1 and no exception.
#include "query/PoleEdge.h"

int PoleEdgeAtVtxOnFace(const JsApplTopTable* tt, int shell, int face, int vtx) {
  if (!tt) return -1;
  JsVertex* v = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, vtx, &v) != 0 || !v->edges) return -1;
  const JsXRef2 want{shell, face};
  int pole = -1;
  for (int i = 0; i < v->edges->count; ++i) {
    int32_t* ei = nullptr;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(v->edges, i, &ei) != 0 || JkTtGetPtr(tt->tbl_edge, *ei, &e) != 0) continue;
    if (e->mod == JK_TT_DELETED || e->type != JK_EDG_DEGEN) continue;
    for (int j = 0; j < JkTtCount(e->list_img); ++j) {
      JsXRef2* ref = nullptr;
      JsLoop* lp = nullptr;
      if (JkTtGetPtr(e->list_img, j, &ref) != 0 || JkTtGetPtr(tt->tbl_loop, ref->a, &lp) != 0) continue;
      if (lp->mod != JK_TT_DELETED && lp->face_indx == want) {
        pole = *ei;
        break;
      }
    }
  }
  return pole;
}
