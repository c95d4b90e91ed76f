// Face cluster edges: one counting pass over the cluster's pre-edges, then
// the boundary, shared and lone-face answers read from the counts.
#include "sew/FclstEdges.h"

#include <vector>

#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "sew/FaceLoopEdges.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"
#include "table/TtUtil.h"

namespace {

// A null handle gets a new plain list of elemSize entries; a given list is
// emptied.
int Prepare(JsListObj** list, int elemSize) {
  if (*list) {
    if ((*list)->elemSize != elemSize) return JkListSizeError();
    return JkListReset(*list);
  }
  return JkListMk(2, elemSize, 10, 10, 0, list);
}

// The face is live when its shell and its record are readable and neither
// is DELETED; 1 when it cannot be read.
int IsLive(JsApplTopTable* tt, const JsXRef2& f, bool* live) {
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, f.a, f.b, &shl, &fc)) return st;
  *live = shl->mod != JK_TT_DELETED && fc->mod != JK_TT_DELETED;
  return 0;
}

// Counts the uses of the face's edges by its live pre-edges; an edge met
// the first time is appended to all.
int CountFace(JsApplTopTable* tt, const JsXRef2& f, std::vector<int>* uses, JsListObj* all) {
  std::vector<int> lps;
  if (int st = SewFaceLoops(tt, f, &lps)) return st;
  for (int lp : lps) {
    std::vector<int> edges;
    if (int st = SewLoopEdges(tt, lp, &edges)) return st;
    for (int edge : edges) {
      if ((*uses)[edge] < 1) {
        (*uses)[edge] = 1;
        if (int st = JkListSet(all, all->count, &edge)) return st;
      } else {
        ++(*uses)[edge];
      }
    }
  }
  return 0;
}

// Whether any edge of the face is used more than once by the cluster.
int SharesEdge(JsApplTopTable* tt, const JsXRef2& f, const std::vector<int>& uses, bool* shares) {
  JsListObj* edges = nullptr;
  int st = JkFaceGetEdges(tt, f.a, f.b, &edges);
  *shares = false;
  for (int i = 0; st == 0 && i < JkTtCount(edges); ++i) {
    int e = -1;
    st = JkListGet(edges, i, &e);
    if (st == 0 && e >= 0 && e < static_cast<int>(uses.size()) && uses[e] > 1) *shares = true;
  }
  JkListDel(&edges);
  return st;
}

int Gather(JsApplTopTable* tt, int n, const JsXRef2* faces, JsListObj** all, JsListObj** bndry, JsListObj** shared,
           JsListObj** lone) {
  if (int st = Prepare(all, sizeof(int32_t))) return st;
  if (int st = Prepare(bndry, sizeof(int32_t))) return st;
  if (int st = Prepare(shared, sizeof(int32_t))) return st;
  if (int st = Prepare(lone, sizeof(JsXRef2))) return st;
  if (n <= 0 || !faces) return 0;
  std::vector<int> uses(JkTtCount(tt->tbl_edge), 0);
  std::vector<bool> live(n, false);
  for (int i = 0; i < n; ++i) {
    bool lv = false;
    if (int st = IsLive(tt, faces[i], &lv)) return st;
    live[i] = lv;
    if (!lv) continue;
    if (int st = CountFace(tt, faces[i], &uses, *all)) return st;
  }
  for (int i = 0; i < n; ++i) {
    if (!live[i]) continue;
    bool shares = false;
    if (int st = SharesEdge(tt, faces[i], uses, &shares)) return st;
    if (!shares) {
      if (int st = JkListSet(*lone, (*lone)->count, &faces[i])) return st;
    }
  }
  for (int i = 0; i < (*all)->count; ++i) {
    int e = -1;
    if (int st = JkListGet(*all, i, &e)) return st;
    JsListObj* into = uses[e] == 1 ? *bndry : uses[e] == 2 ? *shared : nullptr;
    if (into) {
      if (int st = JkListSet(into, into->count, &e)) return st;
    }
  }
  return 0;
}

// The four lists of one cluster, released with the object.
struct Lists {
  JsListObj* all = nullptr;
  JsListObj* bndry = nullptr;
  JsListObj* shared = nullptr;
  JsListObj* lone = nullptr;
  ~Lists() {
    JkListDel(&all);
    JkListDel(&bndry);
    JkListDel(&shared);
    JkListDel(&lone);
  }
  int Get(JsApplTopTable* tt, int n, const JsXRef2* faces) {
    return Gather(tt, n, faces, &all, &bndry, &shared, &lone);
  }
};

// Hands the list out as an array (count always; the array only when asked
// for and not empty).
int HandOut(JsListObj* list, int* count, int** array) {
  *count = JkTtCount(list);
  if (!array || *count == 0) return 0;
  int n = 0;
  if (int st = JkListCnvrtArr(static_cast<int>(sizeof(int32_t)), list, &n, reinterpret_cast<void**>(array))) {
    *count = 0;
    return st;
  }
  return 0;
}

}  // namespace

int FclstGetEdges(JsApplTopTable* tt, int n, const JsXRef2* faces, JsListObj** all, JsListObj** bndry,
                  JsListObj** shared, JsListObj** lone) {
  const char* op = "FclstGetEdges";
  try {
    if (!tt || !all || !bndry || !shared || !lone) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    return Gather(tt, n, faces, all, bndry, shared, lone) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

int FclstGetSharedEdges(JsApplTopTable* tt, const JsXRef2* a, const JsXRef2* b, int* count, int** array) {
  const char* op = "FclstGetSharedEdges";
  try {
    if (array) *array = nullptr;
    if (!count) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    *count = 0;
    if (!tt || !a || !b) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    JsListObj* result = nullptr;
    if (ttutil::IntListMk(10, 10, &result) != 0) return 1;
    int st = 0;
    if (*a == *b) {
      JsListObj* edges = nullptr;
      st = JkFaceGetEdges(tt, a->a, a->b, &edges);
      for (int i = 0; st == 0 && i < JkTtCount(edges); ++i) {
        int e = -1;
        JsEdge* ed = nullptr;
        if ((st = JkListGet(edges, i, &e)) == 0 && (st = JkTtGetPtr(tt->tbl_edge, e, &ed)) == 0 &&
            ed->type == JK_EDG_SEAM)
          st = JkListSet(result, result->count, &e);
      }
      JkListDel(&edges);
    } else {
      const JsXRef2 pair[2] = {*a, *b};
      Lists lists;
      st = lists.Get(tt, 2, pair);
      for (int i = 0; st == 0 && i < JkTtCount(lists.shared); ++i) {
        int e = -1;
        JsEdge* ed = nullptr;
        if ((st = JkListGet(lists.shared, i, &e)) == 0 && (st = JkTtGetPtr(tt->tbl_edge, e, &ed)) == 0 &&
            ed->type != JK_EDG_SEAM)
          st = JkListSet(result, result->count, &e);
      }
    }
    if (st == 0) st = HandOut(result, count, array);
    JkListDel(&result);
    if (st != 0) *count = 0;
    return st != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

int FclstGetBndryEdges(JsApplTopTable* tt, int n, const JsXRef2* faces, int* count, int** array) {
  const char* op = "FclstGetBndryEdges";
  try {
    if (!count || !array) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    *count = 0;
    *array = nullptr;
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    Lists lists;
    if (lists.Get(tt, n, faces) != 0) return 1;
    return HandOut(lists.bndry, count, array) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}
