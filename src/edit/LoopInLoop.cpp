// Loop-in-loop classification through a point on the candidate loop.
#include "edit/LoopInLoop.h"

#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "query/GeomLoad.h"
#include "query/OrLpContain.h"
#include "table/TopoErr.h"

namespace {

// A point on the loop: its first live pre-edge's 2D curve at the middle of
// the pre-edge's interval.
int PointOnLoop(JsApplTopTable* tt, int loop, const JsLoop* lp, JsPoint2* pt) {
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) return 1;
    if (pe->mod == JK_TT_DELETED) continue;
    JsNurbCurv* crv = nullptr;
    if (JkPEdgGetCrv2d(tt, i, loop, &crv) != 0 || !crv) return 1;
    JsEvalCurv ev{};
    const int st = JkCrvEvalGeom(crv, 0.5 * (pe->interval[0] + pe->interval[1]), 0, 0, &ev);
    JkCrvFree(&crv);
    if (st != 0) return 1;
    *pt = {ev.pnt.x, ev.pnt.y};
    return 0;
  }
  return 1;
}

}  // namespace

int JkLpInLpChk(JsApplTopTable* tt, const void*, int container, int candidate, double tol, int mode, int* result) {
  if (!tt || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLpInLpChk");
  try {
    JsLoop* a = nullptr;
    JsLoop* b = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, container, &a) != 0 || JkTtGetPtr(tt->tbl_loop, candidate, &b) != 0) return 1;
    if (mode != 0 && !JkBndBoxIsect(2, a->box, b->box, 0.0)) {
      *result = mode == 1 ? -1 : 1;
      return 0;
    }
    JsPoint2 pt{};
    if (PointOnLoop(tt, candidate, b, &pt) != 0) return 1;
    int r = 0;
    const int st = JkOrLpContainPt(tt, &pt, container, mode, tol, &r, nullptr);
    if (st == 0) *result = r;
    return st;
  } catch (...) {
    return TopoErrCaught("JkLpInLpChk");
  }
}
