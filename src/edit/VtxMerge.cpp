// Merging one vertex into another, used where a gap between two pre-edges is
// closed topologically and where coincident edges become one.
#include "edit/VtxMerge.h"

#include <algorithm>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

uint8_t JgTopoVtxMerged = 0;

namespace {

// kept's edge list followed by the edges of merged it lacks, as a new list
// (*out; null and 1 when an element cannot be read or the list not made).
int MergedEdgeList(const JsVertex* k, const std::vector<int>& moved, JsListObj** out) {
  *out = nullptr;
  const int have = JkTtCount(k->edges);
  ttutil::ListGuard list;  // freed on every way out until it is handed over
  if (ttutil::IntListMk(have + static_cast<int>(moved.size()) + 1, 4, &list.list) != 0) {
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkVtxMerge");
  }
  std::vector<int> all;
  for (int i = 0; i < have; ++i) {
    int e = -1;
    if (JkListGet(k->edges, i, &e) != 0) return 1;
    all.push_back(e);
  }
  for (int e : moved) {
    if (std::find(all.begin(), all.end(), e) == all.end()) all.push_back(e);
  }
  for (size_t i = 0; i < all.size(); ++i) {
    const int32_t e = all[i];
    if (JkListSet(list.list, static_cast<int>(i), &e) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkVtxMerge");
  }
  *out = list.list;
  list.list = nullptr;
  return 0;
}

}  // namespace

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
    // Everything is read and kept's new edge list made before any record
    // changes.
    std::vector<int> edges;
    for (int i = 0; i < JkTtCount(m->edges); ++i) {
      int e = -1;
      JsEdge* rec = nullptr;
      if (JkListGet(m->edges, i, &e) != 0 || JkTtGetPtr(tt->tbl_edge, e, &rec) != 0) return 1;
      edges.push_back(e);
    }
    JsListObj* list = nullptr;
    if (int st = MergedEdgeList(k, edges, &list)) return st;
    for (int e : edges) {
      JsEdge* rec = nullptr;
      JkTtGetPtr(tt->tbl_edge, e, &rec);
      bool changed = false;
      for (int32_t& v : rec->vertices) {
        if (v == merged) {
          v = kept;
          changed = true;
        }
      }
      if (changed) JkTtTouch(rec);
    }
    JkListDel(&k->edges);
    k->edges = list;
    k->pnt = {(k->pnt.x + m->pnt.x) / 2, (k->pnt.y + m->pnt.y) / 2, (k->pnt.z + m->pnt.z) / 2};
    JkVtxClearTol2(k);
    if (!k->app.data && m->app.data) {
      k->app = m->app;
      m->app = JsAppData{};
    }
    const bool bothAdded = k->mod == JK_TT_ADDED && m->mod == JK_TT_ADDED;
    m->mod = JK_TT_DELETED;
    if (FtrBefore(kFtrV1450) || !bothAdded) k->mod = JK_TT_MODIFIED;
    // The release of the index is not part of the merge's answer.
    if (m->db_idx >= 0) (void)JkDbIdxCntSub(1, m->db_idx, tt);
    JgTopoVtxMerged = 1;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkVtxMerge");
  }
}
