// The vertices of a loop tree, walked on an explicit stack.
#include "repair/LoopGetVtxR.h"

#include <vector>

#include "query/EntLists.h"
#include "table/TopoErr.h"

int JkLoopGetVtxR(JsApplTopTable* tt, int loop, JsListObj** list) {
  if (!tt || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopGetVtxR");
  try {
    const int nLoops = JkTtCount(tt->tbl_loop);
    std::vector<char> seen(static_cast<size_t>(nLoops > 0 ? nLoops : 0), 0);
    std::vector<int> stack{loop};
    while (!stack.empty()) {
      const int l = stack.back();
      stack.pop_back();
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
      if (seen[static_cast<size_t>(l)]) continue;
      seen[static_cast<size_t>(l)] = 1;
      if (lp->mod == JK_TT_DELETED) continue;
      if (int st = JkLoopGetVtx(tt, l, list)) return st;
      // The following loops first, then the inner ones, as a recursion would.
      if (lp->lp_in != -1) stack.push_back(lp->lp_in);
      if (lp->lp_nxt != -1) stack.push_back(lp->lp_nxt);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkLoopGetVtxR");
  }
}
