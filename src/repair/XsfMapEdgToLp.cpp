// The edge of a face mapped to its pre-edge, its loop's index among the
// face's loops and its position in the loop's walk.
#include "repair/XsfMapEdgToLp.h"

#include <unordered_set>
#include <vector>

#include "query/EntAcc.h"
#include "table/TopoErr.h"

namespace {

// The loop's index in the face's loop order (first loop, then depth first,
// the next sibling's subtree before the inner loop's); -1 when absent.
int LoopIndex(JsApplTopTable* tt, int first, int loop, int* at) {
  *at = -1;
  // An explicit stack replaces recursion; count is the number of loops taken off before the
  // current one, which is the index sought.
  std::vector<int> stack{first};
  std::unordered_set<int> seen;
  for (int count = 0; !stack.empty(); ++count) {
    const int l = stack.back();
    stack.pop_back();
    if (l == loop) {
      *at = count;
      return 0;
    }
    // A loop met twice means that the links form a cycle or share a subtree; stopping here also
    // guarantees that the walk ends.
    if (!seen.insert(l).second) return TopoErrLog(TOPO_ERR_LOOP_TREE, "XsfMapEdgToLp");
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
    // The inner loop is pushed first so that the sibling comes off first. If A has sibling B and
    // inner loop C, and B has inner loop D, the order is A, B, D, C and C gets index 3.
    if (lp->lp_in >= 0) stack.push_back(lp->lp_in);
    if (lp->lp_nxt >= 0) stack.push_back(lp->lp_nxt);
  }
  return 0;
}

}  // namespace

int XsfMapEdgToLp(JsApplTopTable* tt, const JsXRef2* face, int edge, int* found, int* loop, int* pedge, int* trimLoop,
                  int* trimCrv, int* prevPEdg, int* nextPEdg) {
  // The outputs are preset before the argument check, skipping null ones, so they hold -1 even
  // when the call is refused.
  int* outs[] = {loop, pedge, trimLoop, trimCrv, prevPEdg, nextPEdg};
  for (int* o : outs)
    if (o) *o = -1;
  if (found) *found = 0;
  if (!tt || !face || !found || !loop || !pedge || !trimLoop || !trimCrv || !prevPEdg || !nextPEdg)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfMapEdgToLp");
  try {
    int pe = -1, lpIdx = -1;
    if (int st = JkEdgFcGetPEdg(tt, edge, face->b, face->a, &pe, &lpIdx)) return st;
    if (pe < 0 || lpIdx < 0) return JK_XSF_NO_PEDGE;
    *loop = lpIdx;
    *pedge = pe;
    JsFace* fc = nullptr;
    if (int st = JkFaceGet(tt, face->a, face->b, nullptr, &fc)) return st;
    int at = -1;
    if (int st = LoopIndex(tt, fc->lp_indx, lpIdx, &at)) return st;
    if (at < 0) return JK_XSF_LOOP_NOT_IN_FACE;
    *trimLoop = at;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, lpIdx, &lp)) return st;
    const int n = JkTtCount(lp->list_uvcv);
    std::vector<int> walk;
    std::vector<char> seen(static_cast<size_t>(n), 0);
    int k = -1;
    // The walk starts at the first pre-edge not marked deleted, so positions count from there.
    for (int i = 0; i < n && k < 0; ++i) {
      JsPreEdge* p = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, i, &p)) return st;
      if (p->mod != JK_TT_DELETED) k = i;
    }
    // Ends on returning to a visited pre-edge, on a next index outside the list, or at a deleted
    // pre-edge; the seen marks keep a faulty chain from looping forever.
    while (k >= 0 && k < n && !seen[static_cast<size_t>(k)]) {
      JsPreEdge* p = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, k, &p)) return st;
      if (p->mod == JK_TT_DELETED) break;
      seen[static_cast<size_t>(k)] = 1;
      walk.push_back(k);
      k = p->next;
    }
    const int m = static_cast<int>(walk.size());
    for (int i = 0; i < m; ++i) {
      // If the walk never meets pe, the status is still 0, but found stays 0 and the position and
      // neighbours stay -1, so callers must test found.
      if (walk[static_cast<size_t>(i)] != pe) continue;
      *found = 1;
      *trimCrv = i;
      *prevPEdg = walk[static_cast<size_t>((i + m - 1) % m)];
      *nextPEdg = walk[static_cast<size_t>((i + 1) % m)];
      // Neighbours wrap around: with m = 4, position 0 has walk[3] before it and walk[1] after it;
      // a loop of one pre-edge is its own neighbour on both sides.
      break;
    }
    return 0;
  } catch (...) {
    return TopoErrLog(TOPO_ERR_INTERNAL, "XsfMapEdgToLp");
  }
}
