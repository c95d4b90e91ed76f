// Loops placed into loop trees by point containment against candidate
// containers.
#include "edit/LoopInsInner.h"

#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "query/IdxListItr.h"
#include "query/LoopPtChk.h"
#include "query/OrLpContain.h"
#include "table/TopoErr.h"

namespace {

// Whether the two loops have live pre-edges on one edge.
int ShareEdge(JsApplTopTable* tt, int a, int b, bool* shared) {
  *shared = false;
  JsLoop* la = nullptr;
  JsLoop* lb = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, a, &la) != 0 || JkTtGetPtr(tt->tbl_loop, b, &lb) != 0) return 1;
  for (int i = 0; i < JkTtCount(la->list_uvcv); ++i) {
    JsPreEdge* pa = nullptr;
    if (JkTtGetPtr(la->list_uvcv, i, &pa) != 0) return 1;
    if (pa->mod == JK_TT_DELETED || pa->edg_indx < 0) continue;
    for (int j = 0; j < JkTtCount(lb->list_uvcv); ++j) {
      JsPreEdge* pb = nullptr;
      if (JkTtGetPtr(lb->list_uvcv, j, &pb) != 0) return 1;
      if (pb->mod != JK_TT_DELETED && pb->edg_indx == pa->edg_indx) {
        *shared = true;
        return 0;
      }
    }
  }
  return 0;
}

}  // namespace

int JkLoopInsInner(JsApplTopTable* tt, JsListObj* candidates, int loop, double tol, int checkShared) {
  if (!tt || !candidates) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopInsInner");
  try {
    JsPoint2 pt{};
    if (JkLoopGetPtOnLp(tt, loop, &pt) != 0) return 1;
    for (int i = 0; i < candidates->count; ++i) {
      int32_t c = -1;
      if (int st = JkListGet(candidates, i, &c)) return st;
      if (checkShared) {
        bool shared = false;
        if (int st = ShareEdge(tt, c, loop, &shared)) return st;
        if (shared) continue;
      }
      int r = -1;
      const int st = JkOrLpContainPt(tt, &pt, c, 1, tol, &r, nullptr);
      if (st == JK_ORLP_RAY_REJECTED && JgFtrVersion >= 2200) continue;
      if (st != 0) return st;
      if (r != 1) continue;
      JsLoop* cl = nullptr;
      JsLoop* lp = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, c, &cl) != 0 || JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
      lp->face_indx = cl->face_indx;
      lp->lp_nxt = cl->lp_in;
      cl->lp_in = loop;
      JkTtTouch(lp);
      JkTtTouch(cl);
      return 0;
    }
    return JK_LOOP_NO_CONTAINER;
  } catch (...) {
    return TopoErrCaught("JkLoopInsInner");
  }
}

int JkLoopInsInners(JsApplTopTable* tt, JsListObj* candidates, JsListObj* loops, double tol, int checkShared,
                    int deleteUnplaced, JsListObj* unplaced) {
  if (!tt || !candidates || !loops) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopInsInners");
  try {
    JsListItr itr{};
    if (JkListItrInit2(loops, 0, &itr) != 0) return 1;
    for (;;) {
      int loop = -1;
      JsLoop* lp = nullptr;
      const int step = JkLpIdxListItr(tt, &itr, nullptr, &loop, &lp);
      if (step == kJkListItrEnd) return 0;
      if (step != 0) return 1;
      if (lp->mod == JK_TT_DELETED) continue;
      lp->lp_nxt = -1;
      lp->lp_in = -1;
      JkTtTouch(lp);
      const int st = JkLoopInsInner(tt, candidates, loop, tol, checkShared);
      if (st == 0) continue;
      if (st != JK_LOOP_NO_CONTAINER) return st;
      if (deleteUnplaced) {
        if (int d = JkLoopDel2(tt, loop, 1)) return d;
      } else if (unplaced) {
        const int32_t l = loop;
        if (int a = JkListSet(unplaced, unplaced->count, &l)) return a;
      } else {
        return JK_LOOP_NO_CONTAINER;
      }
    }
  } catch (...) {
    return TopoErrCaught("JkLoopInsInners");
  }
}
