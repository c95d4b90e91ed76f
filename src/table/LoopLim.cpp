// Loop boxes: the stored limits of a loop tree, and the tight and the
// extremum box of a loop's pre-edge curves.
#include "table/LoopLim.h"

#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

// Walks the loop tree depth first: the loop's own box, then its lp_nxt chain, then, with inner
// set, its lp_in tree. A path without repeats cannot hold more loops than the table does, so a
// depth beyond the table's count proves that the links lead back on themselves. The recursion ends
// there with an error instead of running on.
int Lim(JsApplTopTable* tt, int loop, int init, int inner, double* box, int depth) {
  if (depth > JkTtCount(tt->tbl_loop)) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkLoopGetLim");
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  if (init) {
    for (int k = 0; k < 4; ++k) box[k] = lp->box[k];
  } else {
    JkBndBoxMrg(2, box, lp->box, box);
  }
  const int next = lp->lp_nxt, in = lp->lp_in;
  if (next >= 0) {
    // Passes init as 0 whatever the caller gave, because only the first box may replace the
    // contents of box; a second replacement would lose what has been merged so far.
    if (int st = Lim(tt, next, 0, inner, box, depth + 1)) return st;
  }
  if (inner && in >= 0) return Lim(tt, in, 0, inner, box, depth + 1);
  return 0;
}

}  // namespace

int JkLoopGetLim(JsApplTopTable* tt, int loop, int init, int inner, double* box) {
  if (!tt || !box) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopGetLim");
  return Lim(tt, loop, init, inner, box, 0);
}

int JkLoopGtTiteBox(JsApplTopTable* tt, int loop, int siblings, double* box) {
  if (!tt || !box) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopGtTiteBox");
  JkBndBoxInit(2, box);
  // The visit count bounds the walk when the lp_nxt links form a ring. The walk then ends with 0,
  // and the loops met twice do not change the result, since merging the same extents again leaves
  // a union as it was.
  for (int visited = 0; loop >= 0 && visited <= JkTtCount(tt->tbl_loop); ++visited) {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
    if (lp->mod == JK_TT_DELETED || JkTtCount(lp->list_uvcv) == 0) return 0;
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
      JsPreEdge* pe = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
      if (pe->mod == JK_TT_DELETED) continue;
      JsNurbCurv* crv = nullptr;
      if (int st = JkPEdgGetCrv2d(tt, i, loop, &crv)) return st;
      // The status is kept until the fetched copy is released, so a curve that cannot be measured
      // does not leak.
      int st = JkCrvMrgExtremumBox(crv, box);
      JkCrvFree(&crv);
      if (st != 0) return st;
      // Fetching the curve may have moved the loop records, and both the loop condition and the
      // step to lp_nxt read lp after this point.
      if (int s2 = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return s2;
    }
    if (!siblings) return 0;
    loop = lp->lp_nxt;
  }
  return 0;
}

int JkLoopGtExtremumBox(JsApplTopTable* tt, int loop, double* box) {
  if (!tt || !box) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopGtExtremumBox");
  JkBndBoxInit(2, box);
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  const int n = JkTtCount(lp->list_uvcv);
  for (int i = 0; i < n; ++i) {
    // Loading a curve may move the records: each pass fetches them again.
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
    if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
    if (pe->mod == JK_TT_DELETED) continue;
    JsNurbCurv* crv = nullptr;
    if (int st = JkPEdgGetCrv2d(tt, i, loop, &crv)) return st;
    // Below three control points the polygon is the curve itself.
    const int st = crv->ncp < 3 ? JkBndBoxMrg(2, box, crv->box, box) : JkCrvMrgExtremumBox(crv, box);
    JkCrvFree(&crv);
    if (st != 0) return st;
  }
  return 0;
}
