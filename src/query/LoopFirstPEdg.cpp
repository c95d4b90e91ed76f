// The first live pre-edge of a loop.
#include "query/LoopFirstPEdg.h"

#include "table/TopoErr.h"

int LoopGet1stPEdg(JsApplTopTable* tt, int loop, int* idx, JsPreEdge** rec) {
  if (rec) *rec = nullptr;
  if (!tt || !idx) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopGet1stPEdg");
  *idx = 0;
  JsLoop* lp = nullptr;
  if (const int st = JkTtGetPtr(tt->tbl_loop, loop, &lp); st != 0) return st;
  if (!lp->list_uvcv) return 1;
  for (int i = 0; i < lp->list_uvcv->count; ++i) {
    JsPreEdge* pe = nullptr;
    // An unreadable entry ends the search instead of being skipped, so a later pre-edge is never
    // reported as the first.
    if (const int st = JkTtGetPtr(lp->list_uvcv, i, &pe); st != 0) return st;
    if (pe->mod == JK_TT_DELETED) continue;
    *idx = i;
    if (rec) *rec = pe;
    return 0;
  }
  // *idx is still 0 here, which is also a valid index, so only the status tells a miss.
  return 1;
}
