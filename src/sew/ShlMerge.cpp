// The merge of shells pair by pair and the closed/open flag of shells.
#include "sew/ShlMerge.h"

#include <utility>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "sew/CoinEdgMerge.h"
#include "edit/EntDel.h"
#include "edit/ShlTreeMove.h"
#include "geom/GeomBox.h"
#include "query/ShellTree.h"
#include "query/ShlVrtxs.h"
#include "sew/FaceMoveShell.h"
#include "table/FcXRef.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

int SetFlag(JsApplTopTable* tt, int shell) {
  int err = 0;
  const int closed = JkShlIsClsd(tt, shell, &err);
  // The error is tested before the answer is used, so a failed check never changes the flag.
  if (err != 0) return err;
  JsShell* shl = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
  const int want = closed ? 0 : 1;
  // Only a real change marks the shell, so recomputing a correct flag leaves an unmodified shell
  // unmodified.
  if (shl->open_flag != want) {
    shl->open_flag = want;
    JkTtTouch(shl);
  }
  return 0;
}

// Gives every vertex of gone the shape keepShape.
int MoveVertices(JsApplTopTable* tt, int gone, int keepShape) {
  JsListObj* vtxs = nullptr;
  int st = JkShlGetVrtxs(tt, gone, 0, &vtxs);
  // Failures leave the loop by break or by its condition, not by return, so that the vertex list
  // is freed below in each case.
  for (int i = 0; st == 0 && i < JkTtCount(vtxs); ++i) {
    int v = -1;
    JsVertex* vx = nullptr;
    if ((st = JkListGet(vtxs, i, &v)) != 0 || (st = JkTtGetPtr(tt->tbl_vrtx, v, &vx)) != 0) break;
    vx->shape_indx = keepShape;
    // From feature version 2000 on, the vertex changes shape without being marked modified.
    if (FtrBefore(kFtrV2000)) JkTtTouch(vx);
  }
  JkListDel(&vtxs);
  return st;
}

// Below feature version 1500 every slot of gone moves, DELETED ones too, so
// that face i lands at n + i; the loop trees follow by the same offset.
int MoveFacesBySlot(JsApplTopTable* tt, int keep, int gone) {
  JsShell* ks = nullptr;
  JsShell* gs = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, keep, &ks) != 0 || JkTtGetPtr(tt->tbl_shell, gone, &gs) != 0) return 1;
  // Taken before the first append, as it is the offset of the whole move: with 4 slots in keep,
  // face 2 of gone lands in slot 6 and its references go from {gone, 2} to {keep, 6}.
  const int n = JkTtCount(ks->list_face);
  const int m = JkTtCount(gs->list_face);
  for (int i = 0; i < m; ++i) {
    JsFace* fc = nullptr;
    // Both shells and the face are fetched anew on each turn, so no record pointer is held across
    // the append to the kept face list.
    if (JkTtGetPtr(tt->tbl_shell, gone, &gs) != 0 || JkTtGetPtr(gs->list_face, i, &fc) != 0) return 1;
    JsFace copy = *fc;
    JkTtTouch(&copy);
    // Only a live face with a loop has a loop tree to redirect; a deleted slot is still copied, or
    // the faces after it would miss their offset.
    if (copy.mod != JK_TT_DELETED && copy.lp_indx >= 0 && JkLoopTreeSetFace(tt, copy.lp_indx, keep, n) != 0) return 1;
    copy.shell_indx = keep;
    if (JkTtGetPtr(tt->tbl_shell, keep, &ks) != 0 || JkTtSet(ks->list_face, JkTtCount(ks->list_face), &copy) != 0)
      return 1;
    JsXRef2 from{gone, i};
    const JsXRef2 to{keep, n + i};
    if (int st = JkFcXRefMove(tt->fc_xref, &from, &to)) return st;
    // The moved record owns the label, attributes, application data and
    // database index; the slot left behind lets go of them.
    if (JkTtGetPtr(tt->tbl_shell, gone, &gs) != 0 || JkTtGetPtr(gs->list_face, i, &fc) != 0) return 1;
    *fc = copy;
    fc->mod = JK_TT_DELETED;
    fc->shell_indx = gone;
    fc->db_idx = -1;
    fc->label = nullptr;
    fc->attrs = nullptr;
    fc->app = {0, nullptr};
  }
  return 0;
}

int MoveFaces(JsApplTopTable* tt, int keep, int gone) {
  if (FtrBefore(kFtrV1500)) return MoveFacesBySlot(tt, keep, gone);
  JsShell* gs = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, gone, &gs) != 0) return 1;
  const int m = JkTtCount(gs->list_face);
  for (int i = 0; i < m; ++i) {
    const JsXRef2 ref{gone, i};
    int moved = -1;
    if (int st = JkFaceMoveShell(tt, &ref, keep, &moved)) return st;
  }
  return 0;
}

// Every pair naming gone names keep; {inner, keep} for keep's first inner
// shell reads {keep, inner}.
int RenamePairs(JsApplTopTable* tt, JsListObj* pairs, int keep, int gone) {
  JsShell* ks = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, keep, &ks) != 0) return 1;
  for (int j = 0; j < JkTtCount(pairs); ++j) {
    JsXRef2* p = nullptr;
    if (JkTtGetPtr(pairs, j, &p) != 0) return 1;
    // With the pairs {1, 2} and {2, 3}, merging 2 into 1 turns the second into {1, 3}, so a chain
    // of pairs gathers in one shell. The pair just merged becomes {1, 1}.
    if (p->a == gone) p->a = keep;
    if (p->b == gone) {
      p->b = keep;
      // If shell 4 is the first inner shell of 1, then {4, 2} first becomes {4, 1} and is turned
      // into {1, 4}; unswapped, the outer shell would be merged into its own inner one.
      if (p->a == ks->shl_in) std::swap(p->a, p->b);
    }
  }
  return 0;
}

// Hangs the inner shells of the shell that goes at the end of the kept
// shell's inner chain, so that detaching it does not take them out of the
// tree with it. Left alone when the kept shell lies inside the one that goes
// (its own subtree then moves with it); 1 for a damaged or cyclic tree.
int AdoptInner(JsApplTopTable* tt, int keep, int gone) {
  JsShell* gs = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, gone, &gs) != 0) return 1;
  const int first = gs->shl_in;
  if (first < 0) return 0;
  const int n = JkTtCount(tt->tbl_shell);
  // The subtree below gone is walked with an explicit stack before any link is written. Each shell
  // may be reached once; a second visit means a cycle or a shell hung in two places, and ends with
  // 1.
  std::vector<char> seen(static_cast<size_t>(n), 0);
  std::vector<int> stack{first};
  while (!stack.empty()) {
    const int s = stack.back();
    stack.pop_back();
    if (s < 0 || s >= n || seen[static_cast<size_t>(s)]) return 1;
    seen[static_cast<size_t>(s)] = 1;
    if (s == keep) return 0;
    JsShell* r = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, s, &r) != 0) return 1;
    if (r->shl_nxt >= 0) stack.push_back(r->shl_nxt);
    if (r->shl_in >= 0) stack.push_back(r->shl_in);
  }
  JsShell* ks = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, keep, &ks) != 0) return 1;
  if (ks->shl_in < 0) {
    ks->shl_in = first;
  } else {
    int s = ks->shl_in;
    // A sound sibling chain has at most n shells, so counting the steps turns a cyclic chain into
    // status 1 instead of an endless loop.
    for (int steps = 0;; ++steps) {
      JsShell* r = nullptr;
      if (steps >= n || JkTtGetPtr(tt->tbl_shell, s, &r) != 0) return 1;
      if (r->shl_nxt < 0) {
        // Linking the first shell is enough: its siblings follow through their own shl_nxt.
        r->shl_nxt = first;
        break;
      }
      s = r->shl_nxt;
    }
  }
  if (JkTtGetPtr(tt->tbl_shell, gone, &gs) != 0) return 1;
  // The chain now hangs in keep, so gone must let go of it or the shells would be reachable twice
  // and leave the tree with gone.
  gs->shl_in = -1;
  return 0;
}

int MergePair(JsApplTopTable* tt, JsListObj* pairs, int keep, int gone) {
  JsShell* ks = nullptr;
  JsShell* gs = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, keep, &ks) != 0 || JkTtGetPtr(tt->tbl_shell, gone, &gs) != 0) return 1;
  // A face list of kind 2 is replaced by one of kind 3 before faces are added. The old list is
  // freed only after the conversion succeeded.
  if (ks->list_face && ks->list_face->kind == 2) {
    JsListObj* conv = nullptr;
    if (int st = JkListCnvrt(ks->list_face, 3, &conv)) return st;
    JkListDel(&ks->list_face);
    ks->list_face = conv;
  }
  int keepShape = -1, goneShape = -1;
  // A failed shape lookup counts as no shape, -1, so two shells without one are treated as having
  // the same shape.
  if (JkShlGtShape(tt, keep, &keepShape) != 0) keepShape = -1;
  if (JkShlGtShape(tt, gone, &goneShape) != 0) goneShape = -1;
  const bool otherShape = keepShape != goneShape;
  if (otherShape) {
    // The vertices are looked up through gone, so this has to come before its faces are moved
    // away.
    if (int st = MoveVertices(tt, gone, keepShape)) return st;
  }
  if (JkTtGetPtr(tt->tbl_shell, keep, &ks) != 0 || JkTtGetPtr(tt->tbl_shell, gone, &gs) != 0) return 1;
  if (int st = JkBndBoxMrg(3, ks->box, gs->box, ks->box)) return st;
  if (int st = MoveFaces(tt, keep, gone)) return st;
  // Must precede the detaching below, which would otherwise take the inner shells along.
  if (int st = AdoptInner(tt, keep, gone)) return st;
  const int dt = JkShlDtch(tt, gone, nullptr, nullptr);
  // A shell that hangs in no tree has nothing to detach and the merge goes on; other statuses end
  // it.
  if (dt != 0 && dt != JK_SHL_NOT_IN_TREE) return dt;
  if (otherShape && goneShape >= 0) {
    JsShape* sp = nullptr;
    if (JkTtGetPtr(tt->tbl_shape, goneShape, &sp) != 0) return 1;
    // Meaningful only after the detaching, when a negative shl_indx shows that gone was the last
    // shell of its shape.
    if (sp->shl_indx < 0) sp->mod = JK_TT_DELETED;
  }
  if (int st = RenamePairs(tt, pairs, keep, gone)) return st;
  if (JkTtGetPtr(tt->tbl_shell, keep, &ks) != 0 || JkTtGetPtr(tt->tbl_shell, gone, &gs) != 0) return 1;
  gs->mod = JK_TT_DELETED;
  JkTtTouch(ks);
  if (gs->db_idx >= 0) {
    // The count is lowered while the index is still known; clearing the index afterwards keeps the
    // deleted shell from claiming it again.
    if (int st = JkDbIdxCntSub(1, gs->db_idx, tt)) return st;
    if (JkTtGetPtr(tt->tbl_shell, gone, &gs) != 0) return 1;
    gs->db_idx = -1;
  }
  return 0;
}

int Merge(JsApplTopTable* tt, JsListObj* pairs, int setClosed, JsListObj** shells) {
  const int n = JkTtCount(pairs);
  for (int i = 0; i < n; ++i) {
    JsXRef2 p{};
    // The pair is read at its turn, not ahead, because the merges before it may have renamed it.
    if (JkListGet(pairs, i, &p) != 0) return 1;
    // Also catches pairs that renaming made void: after {1, 2} is merged, a later {2, 1} reads {1,
    // 1}.
    if (p.a == p.b) continue;
    bool repeat = false;
    for (int j = 0; j < i && !repeat; ++j) {
      JsXRef2 q{};
      if (JkListGet(pairs, j, &q) != 0) return 1;
      repeat = q == p;
    }
    if (repeat) continue;
    JsShell* a = nullptr;
    JsShell* b = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, p.a, &a) != 0 || JkTtGetPtr(tt->tbl_shell, p.b, &b) != 0) return 1;
    if (a->mod == JK_TT_DELETED || b->mod == JK_TT_DELETED) continue;
    if (int st = MergePair(tt, pairs, p.a, p.b)) return st;
  }
  // Without an output list setClosed has no effect, as the flags are recomputed from that list.
  if (!shells) return 0;
  if (int st = ttutil::IntListMk(n, n, shells)) return st;
  // The list goes back only with success.
  for (int i = 0; i < n; ++i) {
    JsXRef2 p{};
    // By now the pairs carry the surviving names, so {1, 2} and {2, 3} put shell 1 in the list
    // once.
    if (JkListGet(pairs, i, &p) != 0 || JkListSetUnique(*shells, &p.a) != 0) {
      JkListDel(shells);
      return 1;
    }
  }
  // Done after all merges, since whether a shell is closed depends on the faces it ends up with.
  for (int i = 0; setClosed && i < JkTtCount(*shells); ++i) {
    int s = -1;
    int st = JkListGet(*shells, i, &s);
    if (st == 0) st = JkShlSetClsdFlg(tt, s);
    if (st != 0) {
      JkListDel(shells);
      return st;
    }
  }
  return 0;
}

}  // namespace

int JkShlMerge(JsApplTopTable* tt, JsListObj* pairs, int setClosed, JsListObj** shells) {
  if (shells) *shells = nullptr;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlMerge");
  if (JkTtCount(pairs) == 0) return 1;
  try {
    return Merge(tt, pairs, setClosed, shells);
  } catch (...) {
    return TopoErrCaught("JkShlMerge");
  }
}

int JkShlSetClsdFlg(JsApplTopTable* tt, int shell) {
  if (!tt || !tt->tbl_shell || shell < JK_SHL_FLG_CHANGED) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlSetClsdFlg");
  try {
    if (shell >= 0) {
      JsShell* shl = nullptr;
      // Reading the record first makes a bad index return the status of the read, not an error of
      // the closedness check.
      if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
      return SetFlag(tt, shell);
    }
    for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
      JsShell* shl = nullptr;
      if (JkTtGetPtr(tt->tbl_shell, s, &shl) != 0) return 1;
      if (shl->mod == JK_TT_DELETED || (shell == JK_SHL_FLG_CHANGED && shl->mod == JK_TT_UN_MODIFIED)) continue;
      if (int st = SetFlag(tt, s)) return st;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkShlSetClsdFlg");
  }
}
