// Pre-edge accessors that compute a missing direction on first use.
#include "query/EntAcc.h"

#include "table/PEdgDir.h"
#include "table/TopoErr.h"

int JkPEdgGetEdgDir(JsApplTopTable* tt, int preEdge, int loop, int* dir) {
  const char* op = "JkPEdgGetEdgDir";
  if (!dir) {
    TopoErrLog(TOPO_ERR_BAD_ARG, op);
    return JK_TT_NO_PEDGE_LIST;
  }
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, preEdge, &pe)) return st;
  if (pe->edge_dir != 1 && pe->edge_dir != -1) {
    if (JkPEdgSetEdgDir(tt, preEdge, loop) != 0) return 1;
    if (int st = JkTtGetPtr(lp->list_uvcv, preEdge, &pe)) return st;
  }
  *dir = pe->edge_dir;
  return 0;
}
