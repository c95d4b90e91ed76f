// Replacing a pre-edge's 2D curve: the new geometry record first, then the
// release of the old one.
#include "query/PEdgCrv.h"

#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

namespace {

// The live pre-edge record {loop, preEdge}.
int PcGetPEdge(JsApplTopTable* tt, int preEdge, int loop, JsPreEdge** pe) {
  // Callers get a live record or 1. A deleted pre-edge still sets *pe, so only the status tells
  // whether it may be used.
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  if (JkTtGetPtr(lp->list_uvcv, preEdge, pe) != 0) return 1;
  return (*pe)->mod == JK_TT_DELETED ? 1 : 0;
}

}  // namespace

int JkPEdgSetCrv2d(JsApplTopTable* tt, int preEdge, int loop, const JsNurbCurv* crv) {
  const char* op = "JkPEdgSetCrv2d";
  try {
    // Stride less the rational flag is the number of coordinates: 2 - 0 for a plain 2D curve and 3
    // - 1 for a weighted one, while a plain 3D curve gives 3 and is refused.
    if (!tt || preEdge < 0 || loop < 0 || !crv || crv->stride - crv->rational != 2) {
      return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    }
    JsPreEdge* pe = nullptr;
    if (PcGetPEdge(tt, preEdge, loop, &pe) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    int fresh = -1;
    if (int st = JkTopTabAddGeom(tt, JK_ADDGEOM_UVCURVE, crv, -1, nullptr, &fresh)) return st;
    // The pre-edge is fetched again after the insertion, and once more after the release, so no
    // pointer from before a table change is used after it.
    if (PcGetPEdge(tt, preEdge, loop, &pe) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    const int old = pe->uvcv;
    // A negative index means there is nothing to release, and a record already DELETED does not
    // lose another use.
    if (old >= 0) {
      JsLocGeomDat* g = nullptr;
      if (int st = JkTtGetPtr(tt->list_geom, old, &g)) return st;
      if (g->mod != JK_TT_DELETED) {
        int left = 0;
        if (int st = JkLocGeomCntSub(1, old, tt, &left)) return st;
        if (left == 0) {
          if (int st = JkLocGeomMark(JK_TT_DELETED, old, tt)) return st;
        }
      }
    }
    if (PcGetPEdge(tt, preEdge, loop, &pe) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    pe->uvcv = fresh;
    JkTtTouch(pe);
    if (pe->edg_indx >= 0) JkEdgClearTol(tt, pe->edg_indx);
    pe->interval[0] = crv->kv.t0;
    pe->interval[1] = crv->kv.t1;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
