// The connectivity graph's loop merge: one loop of a face emptied into
// another, cycle by cycle, with every reference to a moved pre-edge renamed.
#include <vector>

#include "common/JkException.h"
#include "edit/EntDel.h"
#include "handles/JkTopoHndl.h"
#include "split/FaceConGraph.h"

namespace {

[[noreturn]] void Raise(int line) { throw JK::JkException(JK_FCG_FILE, line); }

// Whether loop t lies in the tree held by loop f (its lp_in chain and theirs).
bool HeldBy(JsApplTopTable* tt, int f, int t) {
  std::vector<int> todo{JkFcgRec<JsLoop>(tt->tbl_loop, f)->lp_in};
  const int bound = JkTtCount(tt->tbl_loop);
  for (int steps = 0; !todo.empty(); ++steps) {
    if (steps > bound) Raise(JK_FCG_LINE_LOOP_TREE);
    const int l = todo.back();
    todo.pop_back();
    if (l < 0) continue;
    if (l == t) return true;
    const JsLoop* lp = JkFcgRec<JsLoop>(tt->tbl_loop, l);
    todo.push_back(lp->lp_nxt);
    todo.push_back(lp->lp_in);
  }
  return false;
}

// Renames the edge's pre-image references from -> to.
void RenameRefs(JsApplTopTable* tt, int edge, JsXRef2 from, JsXRef2 to) {
  JsEdge* e = JkFcgRec<JsEdge>(tt->tbl_edge, edge);
  for (int i = 0; i < JkTtCount(e->list_img); ++i) {
    JsXRef2* r = nullptr;
    if (JkTtGetPtr(e->list_img, i, &r) != 0) Raise(JK_FCG_LINE_LIST);
    if (*r == from) {
      *r = to;
      JkTtTouch(e);
    }
  }
}

// Takes loop f out of its face's loop tree (the face or the loop linking to
// it takes f's lp_nxt) and hangs the loops f held under t.
void Unlink(JsApplTopTable* tt, int f, int t) {
  JsLoop* lf = JkFcgRec<JsLoop>(tt->tbl_loop, f);
  const int nxt = lf->lp_nxt, held = lf->lp_in;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, lf->face_indx.a, lf->face_indx.b, nullptr, &fc) != 0) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  if (fc->lp_indx == f) {
    fc->lp_indx = nxt;
    JkFaceMarkMod(fc, 0);
  } else {
    std::vector<int> todo{fc->lp_indx};
    const int bound = JkTtCount(tt->tbl_loop);
    bool found = false;
    for (int steps = 0; !todo.empty() && !found; ++steps) {
      if (steps > bound) Raise(JK_FCG_LINE_LOOP_TREE);
      const int l = todo.back();
      todo.pop_back();
      if (l < 0) continue;
      JsLoop* lp = JkFcgRec<JsLoop>(tt->tbl_loop, l);
      if (lp->lp_nxt == f || lp->lp_in == f) {
        (lp->lp_nxt == f ? lp->lp_nxt : lp->lp_in) = nxt;
        JkTtTouch(lp);
        found = true;
      } else {
        todo.push_back(lp->lp_nxt);
        todo.push_back(lp->lp_in);
      }
    }
  }
  lf = JkFcgRec<JsLoop>(tt->tbl_loop, f);
  lf->lp_nxt = -1;
  lf->lp_in = -1;
  if (held < 0) return;
  JsLoop* lt = JkFcgRec<JsLoop>(tt->tbl_loop, t);
  JkTtTouch(lt);
  if (lt->lp_in < 0) {
    lt->lp_in = held;
    return;
  }
  const int bound = JkTtCount(tt->tbl_loop);
  JsLoop* last = JkFcgRec<JsLoop>(tt->tbl_loop, lt->lp_in);
  for (int steps = 0; last->lp_nxt >= 0; ++steps) {
    if (steps > bound) Raise(JK_FCG_LINE_LOOP_TREE);
    last = JkFcgRec<JsLoop>(tt->tbl_loop, last->lp_nxt);
  }
  last->lp_nxt = held;
  JkTtTouch(last);
}

}  // namespace

JkPEdgMergeMap LoopMergeInto(JsApplTopTable* tt, int firstLoop, int a, int b) {
  JkPEdgMergeMap moved;
  if (a == b) return moved;
  const int t = b == firstLoop ? b : a, f = t == a ? b : a;
  if (HeldBy(tt, f, t)) Raise(JK_FCG_LINE_LOOP_TREE);
  const int limit = JkTtCount(JkFcgRec<JsLoop>(tt->tbl_loop, f)->list_uvcv) +
                    JkTtCount(JkFcgRec<JsLoop>(tt->tbl_loop, t)->list_uvcv) + 1;
  // Old index in f to new index in t, -1 while not moved.
  std::vector<int> newAt;
  for (int start = 0; start < JkTtCount(JkFcgRec<JsLoop>(tt->tbl_loop, f)->list_uvcv); ++start) {
    newAt.resize(JkTtCount(JkFcgRec<JsLoop>(tt->tbl_loop, f)->list_uvcv), -1);
    if (newAt[start] >= 0 ||
        JkFcgRec<JsPreEdge>(JkFcgRec<JsLoop>(tt->tbl_loop, f)->list_uvcv, start)->mod == JK_TT_DELETED)
      continue;
    for (int cur = start;;) {
      JsListObj* from = JkFcgRec<JsLoop>(tt->tbl_loop, f)->list_uvcv;
      JsListObj* into = JkFcgRec<JsLoop>(tt->tbl_loop, t)->list_uvcv;
      if (!into) Raise(JK_FCG_LINE_LIST);
      JsPreEdge pe = *JkFcgRec<JsPreEdge>(from, cur);
      const int at = JkTtCount(into);
      if (at + 1 > limit) Raise(JK_FCG_LINE_OVERFILL);
      newAt.resize(JkTtCount(from), -1);
      newAt[cur] = at;
      moved[{f, cur}] = {t, at};
      pe.loop_index = t;
      const int next = pe.next;
      bool ends = true;
      if (next >= 0) {
        if (next >= static_cast<int>(newAt.size())) Raise(JK_FCG_LINE_LIST);
        if (newAt[next] >= 0) {
          pe.next = newAt[next];
        } else {
          if (JkFcgRec<JsPreEdge>(from, next)->mod == JK_TT_DELETED) Raise(JK_FCG_LINE_LIST);
          pe.next = at + 1;
          ends = false;
        }
      }
      JkTtTouch(&pe);
      if (JkTtSet(into, at, &pe) != 0) Raise(JK_FCG_LINE_LIST);
      RenameRefs(tt, pe.edg_indx, {f, cur}, {t, at});
      if (ends) break;
      cur = next;
    }
  }
  JsLoop* lf = JkFcgRec<JsLoop>(tt->tbl_loop, f);
  for (int i = 0; i < JkTtCount(lf->list_uvcv); ++i) {
    JsPreEdge* pe = JkFcgRec<JsPreEdge>(lf->list_uvcv, i);
    pe->mod = JK_TT_DELETED;
    pe->db_idx = -1;
  }
  // The loop keeps its database index, whose count a revival raises again.
  lf->mod = JK_TT_DELETED;
  if (JkDbIdxCntSub(1, lf->db_idx, tt) != 0) Raise(JK_FCG_LINE_DB_IDX);
  Unlink(tt, f, t);
  JkTtTouch(JkFcgRec<JsLoop>(tt->tbl_loop, t));
  return moved;
}

void PEdgRefRemap(const JkPEdgMergeMap& map, JsXRef2* ref) {
  if (!ref) return;
  auto it = map.find(*ref);
  if (it != map.end()) *ref = it->second;
}
