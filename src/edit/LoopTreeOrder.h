#pragma once
// Internal: the loops of a face's loop tree in the order a recursion over
// lp_nxt, then lp_in, meets them, walked with an explicit stack and a mark
// per loop so that a cyclic or shared tree ends with a status.
#include <vector>

#include "table/NestWalk.h"
#include "table/TopTable.h"
#include "table/TopoErr.h"

namespace edit_detail {

// Fills order with the loops from loop: each loop, then the loops after it on
// its level (lp_nxt, with their trees), then the loops inside it (lp_in).
// skipDeleted leaves out a DELETED loop and does not follow its links. A loop
// met twice gives 1 (TOPO_ERR_LOOP_TREE logged for op); a loop that cannot be
// read gives the list's status; the marks that cannot be made give 1
// (TOPO_ERR_NO_MEMORY logged). Nothing is changed: callers act on the order
// once the whole tree has been read.
inline int LoopTreeOrder(JsListObj* loops, int loop, bool skipDeleted, const char* op, std::vector<int>* order) {
  ttwalk::Marks seen(JkTtCount(loops));
  if (!seen.ok()) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
  std::vector<int> stack{loop};
  while (!stack.empty()) {
    const int cur = stack.back();
    stack.pop_back();
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(loops, cur, &lp)) return st;
    if (!seen.Mark(cur)) return TopoErrLog(TOPO_ERR_LOOP_TREE, op);
    if (skipDeleted && lp->mod == JK_TT_DELETED) continue;
    order->push_back(cur);
    if (lp->lp_in >= 0) stack.push_back(lp->lp_in);
    if (lp->lp_nxt >= 0) stack.push_back(lp->lp_nxt);
  }
  return 0;
}

}  // namespace edit_detail
