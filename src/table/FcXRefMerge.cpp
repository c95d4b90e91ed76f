// Recording face merges and moves in the face cross-reference table, with
// merges flattened to their target, and forgetting the merge history.
#include <set>
#include <utility>
#include <vector>

#include "table/FcXRef.h"
#include "table/FcXRefLists.h"
#include "table/TopoErr.h"

using namespace fcxref;

namespace {

// The merge of sources into target (move: one source, recorded only when
// earlier merges fold into it). Sources are resolved in place.
int MergeWorker(JsFcXRefTable* tbl, const JsXRef2& target, int n, JsXRef2* src, bool move) {
  // A source merged before stands for its target, unless that target's
  // record is the single face of a move.
  for (int i = 0; i < n; ++i) {
    const JsXRef2* m = Back(tbl->merge_back, src[i]);
    if (!m) continue;
    const JsFcXRefMerge* mr = Rec<JsFcXRefMerge>(tbl->merge_fwd, *m);
    if (!mr || mr->count != 1) src[i] = *m;
  }
  int extra = 0;
  for (int i = 0; i < n; ++i)
    if (const JsFcXRefMerge* mr = Rec<JsFcXRefMerge>(tbl->merge_fwd, src[i]))
      if (mr->count > 1) extra += mr->count - 1;
  if (move && extra == 0) return 0;

  std::vector<JsXRef2> taken;
  if (extra == 0) {
    taken.assign(src, src + n);
  } else {
    std::set<std::pair<int, int>> seen;
    auto take = [&](const JsXRef2& f) {
      if (seen.insert({f.a, f.b}).second) taken.push_back(f);
    };
    for (int i = 0; i < n; ++i) {
      const JsXRef2 s = src[i];
      JsFcXRefMerge* mr = Rec<JsFcXRefMerge>(tbl->merge_fwd, s);
      if (!mr) {
        take(s);
        continue;
      }
      // Copy first: deleting back pointers may move the merge-forward
      // records of the same shell list.
      const std::vector<JsXRef2> faces(mr->sources, mr->sources + mr->count);
      for (const JsXRef2& f : faces) take((n == 1 && f == src[0]) ? target : f);
      for (const JsXRef2& f : faces)
        if (int st = Del(tbl->merge_back, f)) return st;
      if (int st = DropMerge(tbl, s)) return st;
    }
  }
  JsFcXRefMerge rec{target, static_cast<int32_t>(taken.size()), nullptr};
  if (JkMemDup(taken.size() * sizeof(JsXRef2), taken.data(), &rec.sources) != 0) return 1;
  // A record already under the target (a single move, or the target merged
  // as a single source) is replaced.
  return Replace<JsFcXRefMerge, &JsFcXRefMerge::sources>(tbl->merge_fwd, tbl->merge_back, target, rec);
}

int Move(JsFcXRefTable* tbl, JsXRef2* x, const JsXRef2& y) {
  const JsXRef2* root = Back(tbl->split_back, *x);
  const bool piece = root && Rec<JsFcXRefSplit>(tbl->split_fwd, *root);
  if (int st = MergeWorker(tbl, y, 1, x, true)) return st;
  if (const JsXRef2* mp = Back(tbl->merge_back, *x)) {
    const JsXRef2 m = *mp;
    if (int st = Put(tbl->merge_back, y, JsFcXRefBack{y, m})) return st;
    if (int st = Del(tbl->merge_back, *x)) return st;
    if (JsFcXRefMerge* mr = Rec<JsFcXRefMerge>(tbl->merge_fwd, m))
      for (int i = 0; i < mr->count; ++i)
        if (mr->sources[i] == *x) mr->sources[i] = y;
  }
  if (piece) return JkFcXRefSplit2(tbl, x, 1, &y);
  return 0;
}

}  // namespace

int JkFcXRefMerge(JsFcXRefTable* tbl, const JsXRef2* target, int n, JsXRef2* sources) {
  if (!tbl) return 0;
  if (!target || n < 1 || !sources) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefMerge");
  try {
    return MergeWorker(tbl, *target, n, sources, false);
  } catch (...) {
    return TopoErrCaught("JkFcXRefMerge");
  }
}

int JkFcXRefMove(JsFcXRefTable* tbl, JsXRef2* face, const JsXRef2* moved) {
  if (!tbl) return 0;
  if (!face || !moved) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefMove");
  try {
    return Move(tbl, face, *moved);
  } catch (...) {
    return TopoErrCaught("JkFcXRefMove");
  }
}

int JkFcXRefPrgMrg(JsFcXRefTable* tbl) {
  if (!tbl) return 0;
  JsFcXRefTable keep = *tbl;
  tbl->split_fwd = tbl->split_back = tbl->end_caps = nullptr;
  int st = JkFcXRefFree(tbl);
  if (st == 0) st = JkListMk(0, static_cast<int>(sizeof(JsListObj*)), 5, 5, 0, &tbl->merge_fwd);
  if (st == 0) st = JkListMk(0, static_cast<int>(sizeof(JsListObj*)), 5, 5, 0, &tbl->merge_back);
  tbl->split_fwd = keep.split_fwd;
  tbl->split_back = keep.split_back;
  tbl->end_caps = keep.end_caps;
  return st;
}
