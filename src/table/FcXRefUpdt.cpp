// Clearing the face cross-reference history that deleted faces have made
// meaningless: merges into deleted faces, deleted split pieces merged
// nowhere, and splits whose pieces were all merged back into one of them.
#include <vector>

#include "core/JkGlobals.h"
#include "table/FcXRef.h"
#include "table/FcXRefLists.h"
#include "table/TopoErr.h"

using namespace fcxref;

namespace {

// The merge targets of deleted faces keep their record from this version on
// while they have split pieces.
constexpr int kKeepSplitTargetVersion = 1400;

bool Deleted(JsApplTopTable* tt, const JsXRef2& f) {
  JsFace* face = nullptr;
  return JkFaceGet(tt, f.a, f.b, nullptr, &face) == 0 && face && JkFaceGetMod(face) == JK_TT_DELETED;
}

int PurgeDeleted(JsApplTopTable* tt, JsFcXRefTable* tbl) {
  int st = ForEachKey(tbl->merge_fwd, [&](const JsXRef2& t) {
    if (!Deleted(tt, t)) return 0;
    if (JgFtrVersion >= kKeepSplitTargetVersion) {
      const JsFcXRefSplit* sp = Rec<JsFcXRefSplit>(tbl->split_fwd, t);
      if (sp && sp->count != 0) return 0;
    }
    const JsFcXRefMerge* mr = Rec<JsFcXRefMerge>(tbl->merge_fwd, t);
    if (!mr) return 0;
    const std::vector<JsXRef2> faces(mr->sources, mr->sources + mr->count);
    for (const JsXRef2& f : faces)
      if (Del(tbl->merge_back, f) != 0) return 1;
    return DropMerge(tbl, t);
  });
  if (st != 0) return st;
  return ForEachKey(tbl->split_back, [&](const JsXRef2& x) {
    const JsFcXRefBack* b = Rec<JsFcXRefBack>(tbl->split_back, x);
    if (!b || !Deleted(tt, x)) return 0;
    const JsXRef2* m = Back(tbl->merge_back, x);
    if (m && m->a != -1) return 0;
    const JsFcXRefBack s = *b;
    return JkFcXRefRmSplit(tbl, &s);
  });
}

// A split of R whose pieces all went back into one target T (each piece
// DELETED or T itself) becomes the merge of R into T.
int CollapseSplits(JsApplTopTable* tt, JsFcXRefTable* tbl) {
  return ForEachKey(tbl->split_fwd, [&](const JsXRef2& r) {
    const JsFcXRefSplit* sp = Rec<JsFcXRefSplit>(tbl->split_fwd, r);
    if (!sp || sp->count == 0) return 0;
    const std::vector<JsXRef2> pieces(sp->pieces, sp->pieces + sp->count);
    const JsXRef2* t0 = Back(tbl->merge_back, pieces[0]);
    if (!t0) return 0;
    const JsXRef2 t = *t0;
    for (const JsXRef2& p : pieces) {
      const JsXRef2* m = Back(tbl->merge_back, p);
      if (!m || *m != t) return 0;
      if (p != t && !Deleted(tt, p)) return 0;
    }
    JsFcXRefMerge* mr = Rec<JsFcXRefMerge>(tbl->merge_fwd, t);
    if (!mr) return 1;
    auto isPiece = [&](const JsXRef2& f) {
      for (const JsXRef2& p : pieces)
        if (p == f) return true;
      return false;
    };
    int k = 0;
    bool first = true;
    for (int i = 0; i < mr->count; ++i) {
      const JsXRef2 f = mr->sources[i];
      if (!isPiece(f)) {
        mr->sources[k++] = f;
      } else if (first) {
        mr->sources[k++] = r;
        first = false;
      }
    }
    mr->count = k;
    for (const JsXRef2& p : pieces) {
      if (Del(tbl->merge_back, p) != 0 || Del(tbl->split_back, p) != 0) return 1;
    }
    if (Put(tbl->merge_back, r, JsFcXRefBack{r, t}) != 0) return 1;
    return DropSplit(tbl, r);
  });
}

}  // namespace

int JkFcXRefUpdt(JsApplTopTable* tt) {
  if (!tt || !tt->fc_xref) return 0;
  try {
    if (PurgeDeleted(tt, tt->fc_xref) != 0) return 1;
    return CollapseSplits(tt, tt->fc_xref) != 0 ? 1 : 0;
  } catch (...) {
    return TopoErrCaught("JkFcXRefUpdt");
  }
}
