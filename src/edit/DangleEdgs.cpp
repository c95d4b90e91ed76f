// Finding and deleting the edges that no live pre-edge uses.
#include "edit/DangleEdgs.h"

#include "core/JkMem.h"
#include "edit/EntDel.h"
#include "query/ShellClsfy.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

// Gathers the indices of unused edges in one pass over the edge table, then deletes from that
// saved array, so the search does not run on a table being changed. Exceptions stop at each entry
// point and become a status through TopoErrCaught.
int GetDangleEdgs(JsApplTopTable* tt, int* count, int** edges) {
  try {
    if (count) *count = 0;
    if (edges) *edges = nullptr;
    if (!tt || !count || !edges) return 1;
    if (JkTtCount(tt->tbl_edge) == 0) return 0;
    JsListObj* found = nullptr;
    if (ttutil::IntListMk(10, 10, &found) != 0) return 1;
    int st = 0;
    for (int e = 0; e < JkTtCount(tt->tbl_edge) && st == 0; ++e) {
      int dangling = 0;
      st = JkEdgDanglChk(tt, e, &dangling) != 0 ? 1 : 0;
      // Writing at index count appends: with two entries stored, the third goes to index 2.
      if (st == 0 && dangling) st = JkListSet(found, found->count, &e) != 0 ? 1 : 0;
    }
    if (st == 0 && found->count > 0) {
      int n = 0;
      int* arr = nullptr;
      st = JkListCnvrtArr(static_cast<int>(sizeof(int)), found, &n, &arr) != 0 ? 1 : 0;
      if (st == 0) {
        *count = n;
        *edges = arr;
      }
    }
    // Failures above are carried in st instead of returned, so the list is released for them too.
    JkListDel(&found);
    return st;
  } catch (...) {
    return TopoErrCaught("GetDangleEdgs");
  }
}

int JkDelDangleEdgs(JsApplTopTable* tt, int* deleted) {
  try {
    if (deleted) *deleted = 0;
    if (!tt || !deleted) return 1;
    int n = 0;
    int* edges = nullptr;
    if (GetDangleEdgs(tt, &n, &edges) != 0) return 1;
    int st = 0;
    // Stops at the first failure without undoing earlier deletions: for edges 4, 7, 9 failing at
    // 7, the result is 1 with *deleted 1, and 9 is not tried.
    for (int k = 0; k < n && st == 0; ++k) {
      if (JkEdgeDel(tt, edges[k]) != 0) {
        st = 1;
      } else {
        *deleted = 1;
      }
    }
    if (edges) JkMemFree(&edges);
    return st;
  } catch (...) {
    return TopoErrCaught("JkDelDangleEdgs");
  }
}
