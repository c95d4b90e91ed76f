// The parent query of the face cross-reference table: the root a face was
// split from, or the face it was merged into.
#include "table/FcXRef.h"

#include "table/TopoErr.h"

namespace {
// The inner list of outer for a shell (null when absent).
JsListObj* ShellList(JsListObj* outer, int shell) {
  if (!outer || outer->elemSize != static_cast<int>(sizeof(JsListObj*))) return nullptr;
  JsListObj* inner = nullptr;
  return JkListGet(outer, shell, &inner) == 0 ? inner : nullptr;
}
}  // namespace

int JkFcXRefParent(const JsFcXRefTable* tbl, const JsXRef2* face, JsXRef2* parent) {
  if (!face || !parent) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefParent");
  *parent = {-1, -1};
  if (!tbl) return 0;
  // The shell decides which list answers, not the face.
  JsListObj* inner = ShellList(tbl->split_back, face->a);
  if (!inner) inner = ShellList(tbl->merge_back, face->a);
  if (!inner || inner->elemSize != static_cast<int>(sizeof(JsFcXRefBack))) return 0;
  JsFcXRefBack back{};
  if (JkListGet(inner, face->b, &back) == 0) *parent = back.other;
  return 0;
}
