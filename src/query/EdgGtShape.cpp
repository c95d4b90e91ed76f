// The shape of an edge, read from its vertices, and its shell, read from
// its first use.
#include "query/EdgGtShape.h"

#include "query/VtxGtShape.h"
#include "table/TopoErr.h"

int JkEdgGtShape(JsApplTopTable* tt, int edge, int* shape) {
  if (!tt || !shape) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgGtShape");
  JsEdge* e = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
  if (st != 0) return st;
  int v = e->vertices[0] >= 0 ? e->vertices[0] : e->vertices[1];
  if (v < 0) return 1;
  return JkVtxGtShape(tt, v, shape);
}

int JkEdgGtShlIndx(JsApplTopTable* tt, int edge, int* shell) {
  // A null shell is redirected to a local, so the code below can write the result without testing
  // for it.
  int none = -1;
  if (!shell) shell = &none;
  *shell = -1;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgGtShlIndx");
  JsEdge* e = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
  if (st != 0) return 1;
  for (int i = 0; i < JkTtCount(e->list_img); ++i) {
    JsXRef2* ref = nullptr;
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if ((st = JkTtGetPtr(e->list_img, i, &ref)) != 0) return st;
    if (JkTtGetPtr(tt->tbl_loop, ref->a, &lp) != 0) return 1;
    // ref->b counts within the loop's own pre-edge list, so the loop has to be fetched first. The
    // order of the tests matters too: pe->mod is read only after its fetch has succeeded. A dead
    // use moves the search on to the next pre-image.
    if (lp->mod == JK_TT_DELETED || JkTtGetPtr(lp->list_uvcv, ref->b, &pe) != 0 || pe->mod == JK_TT_DELETED) continue;
    *shell = lp->face_indx.a;
    return 0;
  }
  return 0;
}
