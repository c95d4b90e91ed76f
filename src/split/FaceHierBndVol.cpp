// The 3D boxes of faces of a table in a hierarchical bounding volume, added
// in a strided order so that the tree is not built from one run of
// neighbouring faces.
#include "split/FaceHierBndVol.h"

#include <cmath>

#include "core/JkGlobals.h"
#include "geom/GeomTol.h"
#include "geom/GeomBox.h"
#include "geom/GeomHierItr.h"
#include "table/TopoErr.h"

namespace {

constexpr int kFaceListSize = 256;
constexpr int kFaceListGrow = 256;
constexpr int kFaceItemKind = 3;

// Every live face of every live shell, in shell and face order.
int AllFaces(JsApplTopTable* tt, JsListObj** list) {
  // The list belongs to the caller even when a later step fails, so the caller deletes it on both
  // paths.
  if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), kFaceListSize, kFaceListGrow, 0, list) != 0) return 1;
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, s, &shl) != 0) return 1;
    if (shl->mod == JK_TT_DELETED) continue;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      JsFace* fc = nullptr;
      if (JkTtGetPtr(shl->list_face, f, &fc) != 0) return 1;
      if (fc->mod == JK_TT_DELETED) continue;
      // Deleted entries are skipped but not renumbered, so s and f stay valid table indices.
      const JsXRef2 ref{s, f};
      if (JkListSet(*list, (*list)->count, &ref) != 0) return 1;
    }
  }
  return 0;
}

}  // namespace

int JkFaceHierBndVolMk(JsApplTopTable* tt, JsListObj* faces, int byRef, JsHierBndVol* filter, JsHierBndVol** vol) {
  if (!tt || !vol) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceHierBndVolMk");
  // The volume is made before the list is checked, so a later error can leave the caller with a
  // new, empty volume to dispose of.
  if (!*vol)
    if (const int st = JkHierBndVolMk(0, 0, vol); st != 0) return st;
  if (!faces && !byRef) return 1;
  if (faces && faces->elemSize != static_cast<int>(sizeof(JsXRef2)))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceHierBndVolMk: face list");
  // Holds only a list made here; the caller's list is never deleted.
  JsListObj* own = nullptr;
  if (!faces) {
    if (AllFaces(tt, &own) != 0) {
      JkListDel(&own);
      return 1;
    }
    faces = own;
  }
  const int n = JkTtCount(faces);
  int st = 0;
  if (n > 0 && (JkTtCount(tt->tbl_shape) == 0 || JkTtCount(tt->tbl_shell) == 0)) st = 1;
  // s * s is greater than n, so each position is visited exactly once. For n = 10, s is 4 and the
  // order is 0, 4, 8, 1, 5, 9, 2, 6, 3, 7.
  const int s = static_cast<int>(std::sqrt(static_cast<double>(n))) + 1;
  int lastShell = -1;
  JsShell* shl = nullptr;
  for (int i = 0; st == 0 && n > 0 && i < s; ++i) {
    for (int j = 0; st == 0 && j < s; ++j) {
      const int k = i + j * s;
      if (k >= n) continue;
      JsXRef2 ref{};
      if (JkListGet(faces, k, &ref) != 0) {
        st = 1;
        break;
      }
      // The shell is looked up again only when the index changes, which spares repeated lookups
      // for neighbours from one shell.
      if (ref.a != lastShell || !shl) {
        shl = nullptr;
        if (JkTtGetPtr(tt->tbl_shell, ref.a, &shl) != 0) {
          st = 1;
          break;
        }
        lastShell = ref.a;
      }
      if (shl->mod == JK_TT_DELETED) continue;
      JsFace* fc = nullptr;
      if (JkTtGetPtr(shl->list_face, ref.b, &fc) != 0) {
        st = 1;
        // This leaves only the inner loop; the st == 0 condition ends the outer one, so the list
        // is still deleted below.
        break;
      }
      if (fc->mod == JK_TT_DELETED) continue;
      JsHierBndItem item{};
      item.kind = kFaceItemKind;
      for (int c = 0; c < 6; ++c) item.box[c] = fc->box[c];
      item.data = nullptr;
      item.user[0] = byRef ? ref.a : 0;
      // Without byRef the item carries the position in the caller's list. Skipped faces still
      // count, so it can index that list directly.
      item.user[1] = byRef ? ref.b : k;
      if (filter) {
        int hits = 0;
        if ((st = JkHierBndVolItr(filter, &item, JgTolPoint, nullptr, nullptr, &hits)) != 0) break;
        // A face that meets nothing in the filter is left out without being an error.
        if (hits == 0) continue;
      }
      st = JkHierBndVolAdd(&item, *vol);
    }
  }
  JkListDel(&own);
  return st;
}
