// Recording face splits in the face cross-reference table, flattened to the
// root face, and the removal of a piece and the end-cap marks.
#include <vector>

#include "table/FcXRef.h"
#include "table/FcXRefLists.h"
#include "table/TopoErr.h"

using namespace fcxref;

int32_t JgXrefSplit = 0;

namespace {

int Split2(JsFcXRefTable* tbl, const JsXRef2& x, int n, const JsXRef2* pieces) {
  // A piece of an earlier split: the new pieces take its place in the root's
  // record, so that every piece is listed directly under the root.
  JsXRef2 root = x;
  const JsXRef2* back = Back(tbl->split_back, x);
  const JsFcXRefSplit* old = back ? Rec<JsFcXRefSplit>(tbl->split_fwd, *back) : nullptr;
  std::vector<JsXRef2> next;
  if (old) {
    const JsXRef2 r = *back;
    // A root that kept its own index and now moves to one piece hands the
    // record to that piece.
    root = (r == x && n == 1) ? pieces[0] : r;
    bool placed = false;
    for (int i = 0; i < old->count; ++i) {
      if (old->pieces[i] != x) {
        next.push_back(old->pieces[i]);
      } else if (!placed) {
        next.insert(next.end(), pieces, pieces + n);
        placed = true;
      }
    }
    if (!placed) next.insert(next.end(), pieces, pieces + n);
  } else {
    next.assign(pieces, pieces + n);
  }
  // The new array first, so that a refused allocation loses no history.
  JsFcXRefSplit rec{root, -1, static_cast<int32_t>(next.size()), nullptr};
  if (JkMemDup(next.size() * sizeof(JsXRef2), next.data(), &rec.pieces) != 0) return 1;
  if (old) {
    const JsXRef2 r = *back;
    int st = Del(tbl->split_back, x);
    if (st == 0) st = DropSplit(tbl, r);
    if (st != 0) {
      JkMemFree(&rec.pieces);
      return st;
    }
  }
  if (int st = Replace<JsFcXRefSplit, &JsFcXRefSplit::pieces>(tbl->split_fwd, tbl->split_back, root, rec)) return st;
  JgXrefSplit = 1;
  return 0;
}

}  // namespace

int JkFcXRefSplit2(JsFcXRefTable* tbl, const JsXRef2* face, int n, const JsXRef2* pieces) {
  if (!tbl) return 0;
  if (!face || n < 1 || !pieces) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefSplit2");
  try {
    return Split2(tbl, *face, n, pieces);
  } catch (...) {
    return TopoErrCaught("JkFcXRefSplit2");
  }
}

int JkFcXRefSplit(JsFcXRefTable* tbl, const JsXRef2* face, int n, const int* faces) {
  if (!tbl) return 0;
  if (!face || n < 1 || !faces) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefSplit");
  try {
    std::vector<JsXRef2> pieces(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) pieces[i] = {face->a, faces[i]};
    return Split2(tbl, *face, n, pieces.data());
  } catch (...) {
    return TopoErrCaught("JkFcXRefSplit");
  }
}

int JkFcXRefRmSplit(JsFcXRefTable* tbl, const JsFcXRefBack* back) {
  if (!tbl) return 0;
  if (!back) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefRmSplit");
  const JsFcXRefBack s = *back;  // back may point into the list it edits
  if (JsFcXRefSplit* rec = Rec<JsFcXRefSplit>(tbl->split_fwd, s.other)) {
    int k = 0;
    for (int i = 0; i < rec->count; ++i)
      if (rec->pieces[i] != s.face) rec->pieces[k++] = rec->pieces[i];
    rec->count = k;
    if (k == 0)
      if (int st = DropSplit(tbl, s.other)) return st;
  }
  return Del(tbl->split_back, s.face);
}

int JkFcXRefEndCap(JsFcXRefTable* tbl, const JsXRef2* face) {
  if (!tbl || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefEndCap");
  const int32_t f = face->b;
  return Put(tbl->end_caps, *face, f);
}

int JkFcXRefSplitSiblings(const JsFcXRefTable* tbl, const JsXRef2* face, std::vector<JsXRef2>* out) {
  if (!face || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefSplitSiblings");
  try {
    out->clear();
    if (!tbl) return 0;
    const JsXRef2* root = Back(tbl->split_back, *face);
    const JsFcXRefSplit* rec = root ? Rec<JsFcXRefSplit>(tbl->split_fwd, *root) : nullptr;
    if (rec && rec->pieces) out->assign(rec->pieces, rec->pieces + rec->count);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkFcXRefSplitSiblings");
  }
}
