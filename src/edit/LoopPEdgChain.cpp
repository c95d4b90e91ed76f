// A loop's pre-edge chain in order, and the removal of the pre-edges it
// leaves out once it closes.
#include "edit/LoopPEdgChain.h"

#include <vector>

#include "edit/EntDel.h"
#include "table/TopoErr.h"

int HealLpGetPeLst(JsApplTopTable* tt, int loop, JsLoop* lp, int* len, int* chain, int* state) {
  const char* op = "HealLpGetPeLst";
  try {
    if (!tt || !len || !chain || !state) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    *len = 0;
    *state = JK_LP_CHAIN_OPEN;
    if (!lp && (loop < 0 || loop >= JkTtCount(tt->tbl_loop) || JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0)) {
      return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    }
    const int n = JkTtCount(lp->list_uvcv);
    if (lp->mod == JK_TT_DELETED || n == 0) {
      *state = JK_LP_CHAIN_NONE;
      return 0;
    }
    std::vector<char> seen(n, 0);
    int visited = 0, start = -1;
    for (int i = 0; i < n; ++i) {
      chain[i] = -1;
      JsPreEdge* pe = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) {
        *state = JK_LP_CHAIN_CLOSED;
        return st;
      }
      if (pe->mod == JK_TT_DELETED) {
        seen[i] = 1;
        ++visited;
      } else if (start < 0) {
        start = i;
      }
    }
    if (start < 0) {
      *state = JK_LP_CHAIN_NONE;
      return 0;
    }
    bool closed = false;
    int count = 0;
    for (int cur = start, steps = 0; steps <= n; ++steps) {
      if (seen[cur]) {
        closed = cur == start;
        break;
      }
      chain[count++] = cur;
      seen[cur] = 1;
      ++visited;
      JsPreEdge* pe = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, cur, &pe)) {
        *len = count;
        *state = JK_LP_CHAIN_CLOSED;
        return st;
      }
      if (pe->next < 0 || pe->next >= n) break;
      cur = pe->next;
    }
    *len = count;
    if (!closed) return 0;
    *state = JK_LP_CHAIN_CLOSED;
    for (int i = 0; i < n && visited < n; ++i) {
      if (seen[i]) continue;
      const JsXRef2 ref{loop, i};
      if (int st = JkPEdgDel(tt, &ref, &lp)) return st;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
