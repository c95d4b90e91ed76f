// The two lookups the shell copies are used with: the shape of a shell, and
// the associated entities of an entity as a plain array.
#include <cstring>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "query/EntAsoc.h"
#include "query/ShellTree.h"
#include "sew/ShlCopy.h"
#include "table/TopoErr.h"

// Takes the answer from the faces, not from the shell: the live faces that have a loop are tried
// in index order through JkLpGtShape, and the first one that yields an index of 0 or more decides.
// *shape is set to -1 before anything can fail, so it also reads -1 with the status 1 of a deleted
// shell, a shell without faces or one whose faces give no shape.
int JkShellGetShape(JsApplTopTable* tt, int shell, int* shape) {
  if (shape) *shape = -1;
  if (!tt || !shape) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShellGetShape");
  try {
    JsShell* s = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, shell, &s) != 0 || s->mod == JK_TT_DELETED || JkTtCount(s->list_face) == 0) return 1;
    for (int f = 0; f < JkTtCount(s->list_face); ++f) {
      JsShell* cur = nullptr;
      JsFace* fc = nullptr;
      if (JkTtGetPtr(tt->tbl_shell, shell, &cur) != 0 || JkTtGetPtr(cur->list_face, f, &fc) != 0) return 1;
      if (fc->mod == JK_TT_DELETED || fc->lp_indx < 0) continue;
      int found = -1;
      if (JkLpGtShape(tt, fc->lp_indx, &found) == 0 && found >= 0) {
        *shape = found;
        return 0;
      }
    }
    return 1;
  } catch (...) {
    return TopoErrCaught("JkShellGetShape");
  }
}

int JkTopTabGetDat2(JsApplTopTable* tt, int fromKind, const JsXRef2* ref, int toKind, JsTtfFilter* filter, int* count,
                    JsXRef2** out) {
  if (count) *count = 0;
  if (out) *out = nullptr;
  if (!tt || !ref || !count || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabGetDat2");
  JsListObj* list = nullptr;
  try {
    int st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 20, 10, 0, &list);
    if (st == 0) st = JkTopTabGetAsoc2(tt, fromKind, ref, toKind, filter, list);
    const int n = JkTtCount(list);
    if (st == 0 && n > 0) {
      JsXRef2* arr = nullptr;
      // The array is handed out only when each element was read; a half-filled one is freed here.
      // With no entities found the status stays 0, the count 0 and the array null.
      if ((st = JkMemAlloc(sizeof(JsXRef2) * static_cast<size_t>(n), &arr)) == 0) {
        for (int i = 0; i < n && st == 0; ++i) st = JkListGet(list, i, &arr[i]);
        if (st == 0) {
          *out = arr;
          *count = n;
        } else {
          JkMemFree(&arr);
        }
      }
    }
    JkListDel(&list);
    return st;
  } catch (...) {
    // The list is declared outside the try block so that it can be freed here too.
    JkListDel(&list);
    return TopoErrCaught("JkTopTabGetDat2");
  }
}

int JkTopTabGetDat(JsApplTopTable* tt, int fromKind, const JsXRef2* ref, int toKind, int* count, JsXRef2** out) {
  return JkTopTabGetDat2(tt, fromKind, ref, toKind, nullptr, count, out);
}
