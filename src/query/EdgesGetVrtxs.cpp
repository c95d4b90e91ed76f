// The vertices at the ends of a list of edges, each once.
#include "query/EdgesGetVrtxs.h"

#include <vector>

#include "core/JkList.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

int EdgesGetVrtxs(JsApplTopTable* tt, JsListObj* edges, JsListObj** list) {
  if (!tt || !edges || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgesGetVrtxs");
  try {
    if (!*list) {
      if (int st = ttutil::IntListMk(10, 10, list)) return st;
    }
    // One flag per slot of the vertex table, which makes the duplicate test a lookup instead of a
    // scan of the list.
    std::vector<char> seen(static_cast<size_t>(JkTtCount(tt->tbl_vrtx)), 0);
    int st = 0;
    // Entries the caller brought along are flagged first. With {4} in the list, edges (4, 7) and
    // (7, 9) extend it to {4, 7, 9}.
    for (int i = 0; st == 0 && i < JkTtCount(*list); ++i) {
      int v = -1;
      st = JkListGet(*list, i, &v);
      if (st == 0 && v >= 0 && v < static_cast<int>(seen.size())) seen[static_cast<size_t>(v)] = 1;
    }
    for (int i = 0; st == 0 && i < JkTtCount(edges); ++i) {
      int e = -1;
      JsEdge* ed = nullptr;
      if ((st = JkListGet(edges, i, &e)) != 0 || (st = JkTtGetPtr(tt->tbl_edge, e, &ed)) != 0) break;
      if (ed->mod == JK_TT_DELETED) continue;
      for (int end = 0; st == 0 && end < 2; ++end) {
        const int v = ed->vertices[end];
        // The range test must come before the lookup in seen. A closed edge, with the same vertex
        // at both ends, adds it once because the flag is set in between.
        if (v < 0 || v >= static_cast<int>(seen.size()) || seen[static_cast<size_t>(v)]) continue;
        seen[static_cast<size_t>(v)] = 1;
        // Writing at index count appends.
        st = JkListSet(*list, (*list)->count, &v);
      }
    }
    return st;
  } catch (...) {
    return TopoErrCaught("EdgesGetVrtxs");
  }
}
