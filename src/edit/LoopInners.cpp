// The loops one level inside a loop, read along lp_nxt from its lp_in with
// the chain bounded by a mark per loop.
#include "edit/LoopInners.h"

#include <vector>

#include "table/TopoErr.h"
#include "table/TtUtil.h"

int JkLoopGetInners(JsApplTopTable* tt, int loop, JsListObj** inners) {
  if (!tt || !inners) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopGetInners");
  if (*inners && (*inners)->elemSize != static_cast<int>(sizeof(int32_t)))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopGetInners");
  try {
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
    if (lp->lp_in < 0) return 0;  // no inner loops: nothing is made
    const int n = JkTtCount(tt->tbl_loop);
    std::vector<char> seen(static_cast<size_t>(n), 0);
    std::vector<int32_t> level;
    for (int at = lp->lp_in; at >= 0;) {
      JsLoop* x = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, at, &x) != 0) return 1;
      if (seen[static_cast<size_t>(at)]) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkLoopGetInners");
      seen[static_cast<size_t>(at)] = 1;
      if (x->mod != JK_TT_DELETED) level.push_back(at);
      at = x->lp_nxt;
    }
    const bool made = !*inners;
    if (made && ttutil::IntListMk(level.empty() ? 4 : static_cast<int>(level.size()), 4, inners) != 0) return 1;
    for (const int32_t l : level) {
      if (const int st = JkListSet(*inners, (*inners)->count, &l); st != 0) {
        if (made) JkListDel(inners);
        return st;
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkLoopGetInners");
  }
}
