// The pre-edge explode: a private copy of a shared edge for one of its
// pre-edges.
#include "edit/PEdgExplode.h"

#include "core/JkGlobals.h"
#include "edit/EdgPEdgRef.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"
#include "table/TtRecFlags.h"

// Gives the pre-edge its own edge in a fixed order: copy the shared edge, enter the pre-edge in
// the copy's reference list, take it out of the old edge's list, and only then switch edg_indx. Up
// to the removal from the old list a failure can still be taken back by deleting the copy.
int JkPEdgExplode(JsApplTopTable* tt, const JsXRef2* pe, int* edge) {
  try {
    if (edge) *edge = -1;
    if (!tt || !pe || !edge) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgExplode");
    JsLoop* lp = nullptr;
    JsPreEdge* pr = nullptr;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, pe->a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, pe->b, &pr) != 0 ||
        JkTtGetPtr(tt->tbl_edge, pr->edg_indx, &e) != 0)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgExplode: the pre-edge or its edge");
    const int old = pr->edg_indx;
    if (JkTtCount(e->list_img) < 2) {
      *edge = old;
      return 0;
    }
    JsNurbCurv* crv = nullptr;
    if (e->geom_idx >= 0 && JkTopTabEdgePtrGetGeom(tt, e, &crv) != 0)
      return TopoErrLog(TOPO_ERR_GEOM, "JkPEdgExplode: the edge's curve");
    // Copied to locals because making the new edge appends to the edge table, after which e may no
    // longer point at the record.
    const int v0 = e->vertices[0], v1 = e->vertices[1];
    const double iv[2] = {e->interval[0], e->interval[1]};
    const int type = e->type;
    const int exact = JkEdgGetExact2(e);
    int ne = -1;
    int st = JkEdgMkOldVrts(tt, crv, JgTolPoint, -1, exact == 1 ? 1 : 0, v0, v1, &ne);
    // Released before the status is looked at, so the failure return below has no curve left to
    // free.
    JkCrvFree(&crv);
    if (st != 0) {
      if (ne >= 0) JkEdgeDel(tt, ne);
      return st;
    }
    // Until the reference has moved a failure takes the new edge away again.
    const auto undo = [&](int status) {
      JkEdgeDel(tt, ne);
      return status;
    };
    JsEdge* n = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_edge, ne, &n)) != 0) return undo(st);
    n->interval[0] = iv[0];
    n->interval[1] = iv[1];
    n->type = type;
    JkEdgSetExact2(n, static_cast<char>(exact));
    if ((st = JkEdgAddPEdgRf(tt, ne, pe)) != 0) return undo(st);
    // If the old edge will not let go, the entry just added to the new edge is withdrawn first, so
    // that undo deletes an edge without references.
    if ((st = JkEdgeDrefPedg(tt, pe, old, 0)) != 0) {
      JkEdgeDrefPedg(tt, pe, ne, 0);
      return undo(st);
    }
    // Both records are fetched afresh, as the pointers from the start are not relied on across the
    // calls in between.
    if ((st = JkTtGetPtr(tt->tbl_loop, pe->a, &lp)) != 0 || (st = JkTtGetPtr(lp->list_uvcv, pe->b, &pr)) != 0)
      return st;
    pr->edg_indx = ne;
    JkTtTouch(pr);
    // A closed edge has v0 equal to v1 and touches its vertex twice, which changes nothing more; a
    // negative index is skipped.
    for (int v : {v0, v1}) {
      JsVertex* vr = nullptr;
      if (v >= 0 && JkTtGetPtr(tt->tbl_vrtx, v, &vr) == 0) JkTtTouch(vr);
    }
    *edge = ne;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkPEdgExplode");
  }
}
