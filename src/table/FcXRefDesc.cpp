// The descendants of a face in the split and merge history of the face
// cross-reference table, breadth first, each entry once.
#include "table/FcXRefDesc.h"

#include <set>
#include <utility>

#include "core/JkGlobals.h"
#include "table/FcXRef.h"
#include "table/FcXRefLists.h"
#include "table/TopoErr.h"

int GetDescendents(JsApplTopTable* tt, const JsXRef2* root, JsListObj* list) {
  if (!tt || !root || !list || list->elemSize != static_cast<int>(sizeof(JsXRef2)))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "GetDescendents");
  // A history that leads back to an entry listed already would grow the list
  // for ever: each entry is listed once.
  std::set<std::pair<int, int>> seen;
  auto add = [&](const JsXRef2& r) {
    if (!seen.insert({r.a, r.b}).second) return 0;
    return JkListSet(list, list->count, &r) != 0 ? 1 : 0;
  };
  const int base = list->count;
  if (add(*root) != 0) return 1;
  const JsFcXRefTable* x = tt->fc_xref;
  for (int i = base; x && i < list->count; ++i) {
    JsXRef2 cur{};
    if (JkListGet(list, i, &cur) != 0) return 1;
    if (const JsFcXRefSplit* s = fcxref::Rec<JsFcXRefSplit>(x->split_fwd, cur)) {
      for (int k = 0; s->pieces && k < s->count; ++k)
        if (add(s->pieces[k]) != 0) return 1;
    }
    if (JgFtrVersion >= 1230) {
      if (const JsFcXRefBack* m = fcxref::Rec<JsFcXRefBack>(x->merge_back, cur)) {
        if (m->other != cur && add(m->other) != 0) return 1;
      }
    }
  }
  return 0;
}
