// The pre-edge named by an edge's pre-image, read as a copy.
#include "sew/EdgGetPEdg.h"

#include "core/JkList.h"
#include "table/TopoErr.h"

// Follows an edge's i-th pre-image through the loop table to the pre-edge in that loop's list, and
// copies it out once both records are fetched, so a failed read leaves the indices at -1 and the
// output record untouched.
int JkEdgGetPEdg(JsApplTopTable* tt, const JsEdge* edge, int i, int* loop, int* pe, JsPreEdge* out) {
  if (loop) *loop = -1;
  if (pe) *pe = -1;
  if (!tt || !edge || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgGetPEdg");
  try {
    if (!edge->list_img || i < 0 || i >= edge->list_img->count) return 1;
    JsXRef2 img{};
    if (JkListGet(edge->list_img, i, &img) != 0) return 1;
    JsLoop* lp = nullptr;
    JsPreEdge* rec = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, img.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, img.b, &rec) != 0) return 1;
    *out = *rec;
    if (loop) *loop = img.a;
    if (pe) *pe = img.b;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkEdgGetPEdg");
  }
}
