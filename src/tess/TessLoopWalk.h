#pragma once
// Internal: the walk of a face's loop tree that the boundary steps share: a
// loop, then the chain of its inner loops (when inner loops are taken), then
// its next sibling, in that order, on an explicit stack bounded by the
// table's loop count.
#include <vector>

#include "handles/JkTopoHndl.h"
#include "table/TopTable.h"

// What the visitor answers for each loop.
enum class TessLoopNext {
  kInner,    // go on, inner loops included
  kNoInner,  // go on, this loop's inner loops left out
  kStop,     // end the walk (the visitor keeps its own status)
};
// Results of TessLoopWalk besides 0.
enum : int {
  kTessWalkFetch = 1,  // a loop record could not be fetched (*bad names it)
  kTessWalkCycle = 2,  // the tree reaches more loops than the table has (*bad: the loop met)
};

// Visits first and its siblings with visit(loop index, loop record). 0 when
// the walk ended or was stopped.
template <class Visit>
int TessLoopWalk(JsApplTopTable* tt, int first, bool inner, int* bad, Visit visit) {
  const int limit = tt ? JkTtCount(tt->tbl_loop) : 0;
  std::vector<int> stack = {first};
  int visits = 0;
  while (!stack.empty()) {
    const int lp = stack.back();
    stack.pop_back();
    if (lp == -1) continue;
    JsLoop* rec = tt ? static_cast<JsLoop*>(JkTtHndlFind(tt->tbl_loop, static_cast<int>(sizeof(JsLoop)), lp)) : nullptr;
    if (bad) *bad = lp;
    if (!rec) return kTessWalkFetch;
    if (++visits > limit) return kTessWalkCycle;
    const TessLoopNext next = visit(lp, rec);
    if (next == TessLoopNext::kStop) return 0;
    stack.push_back(rec->lp_nxt);
    if (inner && next == TessLoopNext::kInner && rec->lp_in >= 0) stack.push_back(rec->lp_in);
  }
  return 0;
}

// The order in which the boundary steps visit a loop's pre-edges: until a
// live one is met, pre-edge k at step k (deleted ones passed over); then the
// next of the one visited before, until that index leaves the list, comes
// back to the first live pre-edge or names a deleted one, or n steps were
// made. visit(step, live ordinal, index, record) answers false to stop.
template <class Visit>
void TessPEdgWalk(const JsLoop* loop, Visit visit) {
  const int n = JkTtCount(loop->list_uvcv);
  const int size = static_cast<int>(sizeof(JsPreEdge));
  int first = -1, prev = -1, ordinal = 0;
  for (int k = 0; k < n; ++k) {
    int idx = k;
    if (first >= 0) {
      idx = static_cast<const JsPreEdge*>(JkTtHndlFind(loop->list_uvcv, size, prev))->next;
      if (idx < 0 || idx >= n || idx == first) return;
    }
    JsPreEdge* rec = static_cast<JsPreEdge*>(JkTtHndlFind(loop->list_uvcv, size, idx));
    if (!rec) return;
    if (rec->mod == JK_TT_DELETED) {
      if (first >= 0) return;
      continue;
    }
    if (first < 0) first = idx;
    if (!visit(k, ordinal++, idx, rec)) return;
    prev = idx;
  }
}
