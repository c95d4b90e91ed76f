// The face reference of a loop subtree, walked on an explicit stack.
#include "edit/LpTreeSetFaceRef.h"

#include <vector>

#include "table/TopoErr.h"

// Gathers the loops reachable from loop in one pass and writes face_indx in a second, so a broken
// or cyclic link is found before any loop has been moved to the new face.
int LpTreeSetFaceRef(JsApplTopTable* tt, int loop, JsXRef2 face) {
  const char* op = "LpTreeSetFaceRef";
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    const int n = JkTtCount(tt->tbl_loop);
    std::vector<char> seen(static_cast<size_t>(n > 0 ? n : 0), 0);
    std::vector<int> order, stack{loop};
    while (!stack.empty()) {
      const int l = stack.back();
      stack.pop_back();
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
      // Tested after the fetch, which has to refuse an index outside the table before seen can be
      // indexed with l.
      if (seen[static_cast<size_t>(l)]) return TopoErrLog(TOPO_ERR_LOOP_TREE, op);
      seen[static_cast<size_t>(l)] = 1;
      order.push_back(l);
      if (lp->lp_nxt >= 0) stack.push_back(lp->lp_nxt);
      if (lp->lp_in >= 0) stack.push_back(lp->lp_in);
    }
    for (int l : order) {
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
      // A loop that already names the face is not touched, so its modification state stays as it
      // was.
      if (lp->face_indx == face) continue;
      lp->face_indx = face;
      JkTtTouch(lp);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
