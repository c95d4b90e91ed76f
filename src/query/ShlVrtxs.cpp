// The vertices of a shell through the edges its faces use.
#include "query/ShlVrtxs.h"

#include "core/JkList.h"
#include "query/EdgesGetVrtxs.h"
#include "query/EntLists.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

int JkShlGetVrtxs(JsApplTopTable* tt, int shell, int edgeSel, JsListObj** list) {
  if (!tt || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlGetVrtxs");
  // Declared outside the try so that both the normal exit and the handler can free it.
  JsListObj* edges = nullptr;
  try {
    JsShell* shl = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0 || shl->mod == JK_TT_DELETED) return 1;
    // Made only once the shell is accepted, so a rejected shell leaves a null *list null. A list
    // made here stays with the caller even when a later read fails.
    if (!*list) {
      if (int st = ttutil::IntListMk(10, 10, list)) return st;
    }
    int st = JkShlGetEdges(tt, shell, edgeSel, &edges);
    if (st == 0 && edges) st = EdgesGetVrtxs(tt, edges, list);
    JkListDel(&edges);
    return st;
  } catch (...) {
    JkListDel(&edges);
    return TopoErrCaught("JkShlGetVrtxs");
  }
}
