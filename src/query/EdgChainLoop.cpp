// Edge chains between two edges through the minimal edge path, and the
// edges of the loop trees of selected faces. The loop trees are walked with
// an explicit stack in the order of a depth-first walk (a loop, its inner
// loops, then its next sibling), bounded by the table's loop count.
#include "query/EdgChainLoop.h"

#include <utility>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "query/EdgGtShape.h"
#include "query/EdgMinPath.h"
#include "query/IdxListItr.h"
#include "query/RefSet.h"
#include "table/EdgFaceList.h"
#include "table/TtUtil.h"

namespace {

// Writing at index count makes the list one longer; whatever status the write gives is folded to
// 1.
int Append(JsListObj* list, int value) { return JkListSet(list, list->count, &value) != 0 ? 1 : 0; }

// The start (end 0) or end (end 1) vertex of an edge.
int EdgVtx(JsApplTopTable* tt, int edge, int end, int* vtx) {
  JsEdge* rec = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &rec)) return st;
  if (!rec) return 1;
  *vtx = rec->vertices[end];
  return 0;
}

// Fills list in the order a, path, b and leaves undoing to the caller: *bAdded reports that b
// entered block here, so that a search without a path can take it out again.
int ChainBtwn(JsApplTopTable* tt, int endA, int a, int endB, int b, JsIntSet* skip, JsIntSet* block, JsListObj* list,
              int* found, bool* bAdded) {
  // This test has to come before a is put in block below; the other way round a would count as
  // blocked and would not be listed.
  if ((!block || !JkIntSetContains(block, a)) && (!skip || !JkIntSetContains(skip, a))) {
    if (Append(list, a)) return 1;
  }
  if (JkIntSetAdd(block, a) != 0) return 1;
  if (b >= 0) {
    int added = 0;
    if (JkIntSetAdd(block, b, &added) != 0) return 1;
    *bAdded = added != 0;
  }
  int shlA = -1, shlB = -1;
  if (int st = JkEdgGtShlIndx(tt, a, &shlA)) return st;
  if (b >= 0) {
    if (int st = JkEdgGtShlIndx(tt, b, &shlB)) return st;
  }
  // With b = -1, shlB is still -1 and differs from a valid shlA, so a call without a second edge
  // ends here with just a handled. *found keeps the 0 the caller gave it.
  if (shlA < 0 || shlA != shlB || a == b) return 0;
  int from = -1, to = -1;
  // The two flags read opposite ways: endA 0 leaves a at vertices[1], while endB 0 enters b at
  // vertices[0]. With a = (4,5), b = (8,9) and both flags 0 the path runs from 5 to 8.
  if (int st = EdgVtx(tt, a, endA == 0 ? 1 : 0, &from)) return st;
  if (int st = EdgVtx(tt, b, endB == 0 ? 0 : 1, &to)) return st;
  if (int st = JkEdgMinPath(tt, from, to, skip, block, &list, found)) return st;
  // A b that was in block beforehand is not listed, even when the path reaches it.
  if (*found && *bAdded && (!skip || !JkIntSetContains(skip, b))) {
    if (Append(list, b)) return 1;
  }
  return 0;
}

// The pre-edges of a loop from its first live one along next, until the
// walk is back there or a pre-edge cannot be read.
int LoopEdges(JsApplTopTable* tt, int mode, int loop, JsIntSet* faceSet, JsIntSet* seen, JsListObj* result) {
  JsLoop* lp = nullptr;
  int first = -1;
  // A loop whose first pre-edge cannot be had counts as one without edges, not as a failure.
  if (JkLoopGetPEdg(tt, loop, &lp, &first, nullptr) != 0) return 0;
  const int count = JkTtCount(lp->list_uvcv);
  int p = first;
  for (int steps = 0;; ++steps) {
    // A sound ring of count pre-edges is back at first after count steps. With count 4 the walk
    // returns at steps 3, so reaching steps 4 means that next runs in a circle that misses first.
    if (steps >= count) return 1;
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, p, &pe) != 0 || !pe) return 0;
    const int e = pe->edg_indx;
    int added = 0;
    // The edge goes into seen before the mode is looked at, so an edge the mode turns down is not
    // tested again at its other use. A negative edge index leaves added at 0 and the walk simply
    // moves on.
    if (e >= 0 && JkIntSetAdd(seen, e, &added) != 0) return 1;
    if (added) {
      bool take = true;
      if (mode == JK_EDGLP_BOUNDARY || mode == JK_EDGLP_INSIDE || mode == JK_EDGLP_CLOSED_BOUNDARY) {
        if (mode == JK_EDGLP_CLOSED_BOUNDARY && JkEdgIsOpen(tt, e) == 1) {
          take = false;
        } else {
          int on = 0;
          if (JkPEdgOnFcSet(tt, loop, p, faceSet, &on) != 0) return 1;
          // Inside and boundary are complements over the same answer. The modes not named in these
          // branches keep take true.
          take = mode == JK_EDGLP_INSIDE ? on != 0 : on == 0;
        }
      } else if (mode == JK_EDGLP_OPEN) {
        take = JkEdgIsOpen(tt, e) == 1;
      }
      if (take && Append(result, e)) return 1;
    }
    p = pe->next;
    if (p == first) return 0;
  }
}

}  // namespace

// Goes from the pre-edge to its edge and walks that edge's list of uses until one lies on a
// selected face.
int JkPEdgOnFcSet(JsApplTopTable* tt, int loop, int pe, JsIntSet* faceSet, int* onSet) {
  try {
    if (!tt || !onSet) return 1;
    *onSet = 0;
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || !lp) return 1;
    JsPreEdge* rec = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0 || !rec) return 1;
    JsEdge* edge = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, rec->edg_indx, &edge) != 0 || !edge) return 1;
    JsListItr itr{};
    if (JkListItrInit2(edge->list_img, 0, &itr) != 0) return 1;
    for (;;) {
      JsXRef2 at{-1, -1};
      JsLoop* useLoop = nullptr;
      const int st = JkPeIdxListItr(tt, &itr, nullptr, &at, &useLoop, nullptr);
      if (st == kJkListItrEnd) return 0;
      if (st != 0) return 1;
      // The use asked about is left out, as its own face may be in the set. An edge used twice by
      // one selected face still counts as on the set, because its second use has another pre-edge
      // index.
      if (at.a == loop && at.b == pe) continue;
      // Only the face number is compared, not the shell, so faceSet has to belong to the loop's
      // shell.
      if (JkIntSetContains(faceSet, useLoop->face_indx.b)) {
        *onSet = 1;
        return 0;
      }
    }
  } catch (...) {
    return DbErrCaught("JkPEdgOnFcSet");
  }
}

int JkLoopTreeGetEdgs(JsApplTopTable* tt, int mode, int loop, JsIntSet* faceSet, JsIntSet* seen, JsListObj* result) {
  try {
    if (!tt || !seen || !result) return DbErrLog(kDbErrNullArg, "JkLoopTreeGetEdgs");
    if (mode < JK_EDGLP_ALL || mode > JK_EDGLP_CLOSED_BOUNDARY)
      return DbErrLog(kDbErrBadArg, "JkLoopTreeGetEdgs: mode");
    const int loopCount = JkTtCount(tt->tbl_loop);
    // Each entry carries its own mode because the mode can change on the way down to the inner
    // loops.
    std::vector<std::pair<int, int>> stack{{loop, mode}};
    for (int visits = 0; !stack.empty();) {
      const auto [l, m] = stack.back();
      stack.pop_back();
      // Links are pushed without a test; the negative ones that end a chain are dropped here,
      // before they count as visits.
      if (l < 0) continue;
      // A tree reaches each loop once, so with 5 loops in the table a sixth visit proves a cycle.
      if (++visits > loopCount) return DbErrLog(kDbErrBadArg, "JkLoopTreeGetEdgs: a loop tree leading back on itself");
      if (JkEscPoll()) return 1;
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
      if (!lp) return DbErrLog(kDbErrBadArg, "JkLoopTreeGetEdgs: loop");
      const int next = lp->lp_nxt, inner = lp->lp_in;
      if (m != JK_EDGLP_HOLES) {
        if (int st = LoopEdges(tt, m, l, faceSet, seen, result)) return st;
      }
      // The sibling goes below the inner loops so that they are walked first.
      stack.push_back({next, m});
      // In holes mode the loop itself gives no edges and its inner loops are walked in loops mode,
      // which goes on to siblings but no deeper. For loop 0 with inner loop 1 and 1's sibling 2,
      // the edges of 1 and 2 are taken and loops nested inside them are not.
      if (m == JK_EDGLP_HOLES) {
        stack.push_back({inner, JK_EDGLP_LOOPS});
      } else if (m != JK_EDGLP_LOOPS) {
        stack.push_back({inner, m});
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught("JkLoopTreeGetEdgs");
  }
}

int JkEdgChainBtwn(JsApplTopTable* tt, int endA, int a, int endB, int b, JsIntSet* skip, JsIntSet* block,
                   JsListObj** chain, int* found) {
  JsListObj* made = nullptr;
  JsIntSet local{};
  JkIntSetInit(&local);
  try {
    if (!found) return DbErrLog(kDbErrNullArg, "JkEdgChainBtwn");
    *found = 0;
    if (!tt) return DbErrLog(kDbErrNullArg, "JkEdgChainBtwn");
    // A list passed in is extended in place and stays the caller's, including edges appended
    // before a failure; made is set only for a list created here.
    JsListObj* list = chain ? *chain : nullptr;
    if (!list) {
      if (ttutil::IntListMk(10, 10, &made) != 0) return 1;
      list = made;
    }
    JsIntSet* used = block ? block : &local;
    bool bAdded = false;
    int st = ChainBtwn(tt, endA, a, endB, b, skip, used, list, found, &bAdded);
    // Only b is taken back after a search without a path; a stays in block. The local set needs no
    // undoing since it is purged below.
    if (st == 0 && !*found && bAdded && block) st = JkIntSetDelVal(block, b) != 0 ? 1 : 0;
    if (st == 0 && made && chain) {
      *chain = made;
      // Clearing made hands the list over; otherwise the delete below would free what *chain now
      // points to.
      made = nullptr;
    }
    JkListDel(&made);
    JkIntSetPurge(&local);
    return st;
  } catch (...) {
    JkListDel(&made);
    JkIntSetPurge(&local);
    return DbErrCaught("JkEdgChainBtwn");
  }
}

int JkEdgLoop(JsApplTopTable* tt, int mode, JsListObj* faceRefs, JsListObj* extra, JsListObj* excluded,
              JsListObj** out) {
  JsListObj* refSet = nullptr;
  JsListObj* result = nullptr;
  JsIntSet seen{};
  JkIntSetInit(&seen);
  // Every exit after the first allocation goes through here. A result that was handed out has been
  // set to null before, so it is not freed.
  auto finish = [&](int st) {
    JkListDel(&result);
    JkIntSetPurge(&seen);
    JkRefSetDel(&refSet);
    return st;
  };
  try {
    if (!out) return DbErrLog(kDbErrNullArg, "JkEdgLoop");
    *out = nullptr;
    if (!tt) return DbErrLog(kDbErrNullArg, "JkEdgLoop");
    // An empty request succeeds before the mode is checked, so an unknown mode is not reported in
    // that case.
    if (JkTtCount(faceRefs) == 0 && JkTtCount(extra) == 0) return 0;
    if (mode < JK_EDGLP_ALL || mode > JK_EDGLP_CLOSED_BOUNDARY) return DbErrLog(kDbErrBadArg, "JkEdgLoop: mode");
    if (int st = JkRefSetMk(faceRefs, &refSet)) return finish(st);
    if (JkEscPoll()) return finish(1);
    // Excluded edges enter seen without being listed, which makes both the extra edges and the
    // loop walks pass over them. This has to be done first.
    for (int i = 0; i < JkTtCount(excluded); ++i) {
      if (JkEscPoll()) return finish(1);
      int e = -1;
      if (JkListGet(excluded, i, &e) != 0 || JkIntSetAdd(&seen, e) != 0) return finish(1);
    }
    if (ttutil::IntListMk(10, 10, &result) != 0) return finish(1);
    for (int i = 0; i < JkTtCount(extra); ++i) {
      if (JkEscPoll()) return finish(1);
      int e = -1, added = 0;
      if (JkListGet(extra, i, &e) != 0 || JkIntSetAdd(&seen, e, &added) != 0) return finish(1);
      // With excluded {9} and extra {7, 7, 9} only one 7 is appended.
      if (added && Append(result, e)) return finish(1);
    }
    for (int i = 0; i < JkTtCount(faceRefs); ++i) {
      JsXRef2 ref{-1, -1};
      if (JkListGet(faceRefs, i, &ref) != 0) return finish(1);
      if (ref.a < 0 || ref.b < 0) continue;
      JsIntSet* faces = nullptr;
      if (JkRefSetGetEnts(refSet, ref.a, &faces) != 0) return finish(1);
      JsFace* fc = nullptr;
      if (int st = JkFaceGet(tt, ref.a, ref.b, nullptr, &fc)) return finish(st);
      if (!fc) return finish(DbErrLog(kDbErrBadArg, "JkEdgLoop: face"));
      // All faces share one seen set, so an edge between two selected faces is judged at the first
      // of them and skipped at the second.
      if (int st = JkLoopTreeGetEdgs(tt, mode, fc->lp_indx, faces, &seen, result)) return finish(st);
    }
    // An empty list is not handed out; finish frees it and *out stays null.
    if (result->count > 0) {
      *out = result;
      result = nullptr;
    }
    return finish(0);
  } catch (...) {
    finish(0);
    return DbErrCaught("JkEdgLoop");
  }
}
