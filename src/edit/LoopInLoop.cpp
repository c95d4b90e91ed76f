// Loop-in-loop classification through a point on the candidate loop.
#include "edit/LoopInLoop.h"

#include "geom/GeomBox.h"
#include "query/LoopPtChk.h"
#include "query/OrLpContain.h"
#include "table/TopoErr.h"

// Places the candidate by a single point: for a non-zero mode a box test may answer at once,
// otherwise a point on the candidate is tested against the container. That point speaks for the
// whole loop only if the two do not cross.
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
    if (JkLoopGetPtOnLp(tt, candidate, &pt) != 0) return 1;
    int r = 0;
    const int st = JkOrLpContainPt(tt, &pt, container, mode, tol, &r, nullptr);
    // A failed test leaves *result untouched.
    if (st == 0) *result = r;
    return st;
  } catch (...) {
    return TopoErrCaught("JkLpInLpChk");
  }
}
