// Merging one vertex into another, used where a gap between two pre-edges is
// closed topologically.
#include "edit/VtxMerge.h"

#include <vector>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EntMk.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

int JkVtxMerge(JsApplTopTable* tt, int kept, int merged) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxMerge");
  try {
    // Merging a vertex with itself would delete it: nothing to do at any
    // version.
    if (kept == merged) return 0;
    JsVertex* k = nullptr;
    JsVertex* m = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, kept, &k) != 0 || JkTtGetPtr(tt->tbl_vrtx, merged, &m) != 0) return 1;
    if (k->mod == JK_TT_DELETED || m->mod == JK_TT_DELETED) return 1;
    if (!k->edges && JkListMk(2, static_cast<int>(sizeof(int32_t)), 4, 4, 0, &k->edges) != 0) {
      return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkVtxMerge");
    }
    std::vector<int> edges;
    for (int i = 0; i < JkTtCount(m->edges); ++i) {
      int e = -1;
      if (JkListGet(m->edges, i, &e) != 0) return 1;
      edges.push_back(e);
    }
    for (int e : edges) {
      JsEdge* rec = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, e, &rec) != 0) return 1;
      bool changed = false;
      for (int32_t& v : rec->vertices) {
        if (v == merged) {
          v = kept;
          changed = true;
        }
      }
      if (changed) JkTtTouch(rec);
      if (JkVtxAddEdg(tt, kept, e) != 0) return 1;
    }
    // The edge list may have grown: fetch the records again.
    if (JkTtGetPtr(tt->tbl_vrtx, kept, &k) != 0 || JkTtGetPtr(tt->tbl_vrtx, merged, &m) != 0) return 1;
    k->pnt = {(k->pnt.x + m->pnt.x) / 2, (k->pnt.y + m->pnt.y) / 2, (k->pnt.z + m->pnt.z) / 2};
    JkVtxClearTol2(k);
    if (!k->attrs) {
      k->attrs = m->attrs;
      m->attrs = nullptr;
    }
    const bool bothAdded = k->mod == JK_TT_ADDED && m->mod == JK_TT_ADDED;
    m->mod = JK_TT_DELETED;
    if (JgFtrVersion < 1450 || !bothAdded) k->mod = JK_TT_MODIFIED;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkVtxMerge");
  }
}
