// Removal of the tiny pre-edges of a loop through the healing layer's
// remover, walked along the loop's chain.
#include "repair/LoopTinyPEdg.h"

#include "core/JkGlobals.h"
#include "repair/TinyPEdg.h"
#include "table/TopoErr.h"

namespace {
constexpr int kVersionShortLoops = 1810;  // from here loops of under four pre-edges are walked too
constexpr int kMinOldLoop = 4;
}  // namespace

int DelTinyPEdgInLp(JsApplTopTable* tt, int loop, const JsTol2* tol, int* deleted) {
  const char* op = "DelTinyPEdgInLp";
  try {
    if (deleted) *deleted = 0;
    if (!tt || !deleted || loop < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    JsLoop* lp = nullptr;
    if (loop >= JkTtCount(tt->tbl_loop) || JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) {
      return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    }
    if (lp->mod == JK_TT_DELETED) return 1;
    const int n = JkTtCount(lp->list_uvcv);
    int first = -1, live = 0;
    for (int i = 0; i < n; ++i) {
      JsPreEdge* pe = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
      if (pe->mod == JK_TT_DELETED) continue;
      if (first < 0) first = i;
      ++live;
    }
    if (live == 0) return 0;
    if (JgFtrVersion < kVersionShortLoops && live < kMinOldLoop) return 0;
    int cur = first;
    for (int steps = 0; steps < n; ++steps) {
      JsPreEdge* pe = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, cur, &pe)) return st;
      const int next = pe->next;
      if (pe->mod != JK_TT_DELETED) {
        int killed = 0;
        if (KillTinyPEdg(tt, cur, loop, tol, &killed) != 0) return 1;
        if (killed) *deleted = 1;
        // The remover may grow the loop table.
        if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
      }
      if (next < 0 || next >= n || next == first) break;
      cur = next;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
