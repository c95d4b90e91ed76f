// Faces of a shape's shell tree and its top-level shells.
#include "table/ShapeFaceList.h"

#include <vector>

#include "common/DbCallbacks.h"
#include "table/TableHooks.h"
#include "common/DbMsg.h"
#include "table/NestWalk.h"
#include "table/TtUtil.h"

namespace {

// Gathers a shape's faces with an explicit stack over its shell tree, and separately lists its
// top-level chain. Both walks are bounded by the shell count, one through marks and the other
// through a countdown. The exported functions turn exceptions into a status or -1.
bool Visible(JsApplTopTable* tt, int shell) {
  int vis = 1;
  if (!JkDbInqShellVis || JkDbInqShellVis(tt, shell, &vis) != 0) return true;
  return vis != 0;
}

// Depth first without recursion: a shell, then its next sibling's subtree,
// then its own nested tree. A shell met twice is a damaged tree.
int TreeFaces(JsApplTopTable* tt, int first, int visibleOnly, JsListObj* out) {
  ttwalk::Marks seen(JkTtCount(tt->tbl_shell));
  if (!seen.ok()) return 1;
  std::vector<int> todo{first};
  while (!todo.empty()) {
    const int s = todo.back();
    todo.pop_back();
    // Links are pushed unchecked, so the negative end-of-chain value is dropped here, before it
    // could count as a shell met twice.
    if (s < 0) continue;
    // Mark also answers false for an index past the shell list, so such a link ends the walk with
    // 1.
    if (!seen.Mark(s)) return 1;
    JsShell* shl = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, s, &shl)) return st;
    if (shl->mod == JK_TT_DELETED) continue;
    if (shl->list_face && (!visibleOnly || Visible(tt, s))) {
      for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
        JsFace* fc = nullptr;
        if (int st = JkTtGetPtr(shl->list_face, f, &fc)) return st;
        if (JkFaceGetMod(fc) == JK_TT_DELETED) continue;
        const JsXRef2 ref = {s, f};
        if (int st = JkListSet(out, out->count, &ref)) return st;
      }
    }
    // The stack pops the last push first: shell 0 with shl_in 3 and shl_nxt 1 gives the order 0,
    // 1, 3.
    todo.push_back(shl->shl_in);
    todo.push_back(shl->shl_nxt);
  }
  return 0;
}

}  // namespace

int JkShapeGetFaces(JsApplTopTable* tt, int shape, int visibleOnly, int* count, JsXRef2** faces) {
  try {
    if (!tt || !count || !faces) return 1;
    *count = 0;
    *faces = nullptr;
    JsShape* shp = nullptr;
    // Tested before the fetch, so an empty table answers 0 for whatever shape index is passed.
    if (JkTtCount(tt->tbl_shape) == 0) return 0;
    if (int st = JkTtGetPtr(tt->tbl_shape, shape, &shp)) return st;
    if (shp->mod == JK_TT_DELETED || shp->shl_indx < 0) return 0;
    JsListObj* list = nullptr;
    int st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 20, 10, 0, &list);
    if (st == 0) st = TreeFaces(tt, shp->shl_indx, visibleOnly, list);
    if (st == 0) st = JkListCnvrtArr(-1, list, count, reinterpret_cast<void**>(faces));
    // The working list is released on success and failure alike; the caller receives only the
    // array.
    JkListDel(&list);
    if (st != 0) *count = 0;
    return st;
  } catch (...) {
    return DbErrCaught("JkShapeGetFaces");
  }
}

int JkShpFirstShl(JsApplTopTable* tt, int shape) {
  try {
    JsShape* shp = nullptr;
    if (!tt || JkTtGetPtr(tt->tbl_shape, shape, &shp) != 0) return -1;
    return shp->shl_indx;
  } catch (...) {
    DbErrCaught("JkShpFirstShl");
    return -1;
  }
}

int JkShpGetTopShls(JsApplTopTable* tt, int shape, JsListObj** list) {
  try {
    if (!tt || !list) return 1;
    JsShape* shp = nullptr;
    if (JkTtGetPtr(tt->tbl_shape, shape, &shp) != 0) return 1;
    // Made before the DELETED test, so a deleted shape still yields an empty list.
    if (!*list && ttutil::IntListMk(10, 10, list) != 0) return 1;
    if ((*list)->elemSize != 4) return 1;
    if (shp->mod == JK_TT_DELETED) return 0;
    // A sound chain holds each shell at most once.
    int left = JkTtCount(tt->tbl_shell);
    for (int s = shp->shl_indx; s >= 0;) {
      // With 3 shells left runs 2, 1, 0; a fourth step makes it -1 and fails. Shells appended by
      // then stay in the list.
      if (--left < 0) return 1;
      JsShell* shl = nullptr;
      if (JkTtGetPtr(tt->tbl_shell, s, &shl) != 0) return 1;
      if (shl->mod == JK_TT_DELETED) return 0;
      if (JkListSet(*list, (*list)->count, &s) != 0) return 1;
      s = shl->shl_nxt;
    }
    return 0;
  } catch (...) {
    DbErrCaught("JkShpGetTopShls");
    return 1;
  }
}
