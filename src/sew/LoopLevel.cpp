// A loop's level in its face's loop tree.
#include "sew/LoopLevel.h"

#include "table/NestWalk.h"
#include "table/TopoErr.h"

namespace {

// Depth-first search of target in the loop chain from cur at depth; every
// loop is passed once (marks), so a cyclic tree answers 1.
int SearchLevel(JsListObj* loops, int cur, int target, int depth, ttwalk::Marks* marks, int* level,
                bool* found) {
  if (depth > ttwalk::kMaxNestDepth) return 1;
  while (cur >= 0) {
    if (!marks->Mark(cur)) return 1;
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(loops, cur, &lp) != 0 || lp->mod == JK_TT_DELETED) return 1;
    if (cur == target) {
      *level = depth;
      *found = true;
      return 0;
    }
    if (lp->lp_in >= 0) {
      const int st = SearchLevel(loops, lp->lp_in, target, depth + 1, marks, level, found);
      if (st != 0 || *found) return st;
    }
    cur = lp->lp_nxt;
  }
  return 0;
}

}  // namespace

int JkLoopGetLevel(JsApplTopTable* tt, int loop, int* level) {
  if (!tt || !level) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopGetLevel");
  *level = -1;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || lp->mod == JK_TT_DELETED) return 1;
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, &shl, &fc) != 0) return 1;
  if (shl->mod == JK_TT_DELETED || JkFaceGetMod(fc) == JK_TT_DELETED) return 1;
  ttwalk::Marks marks(JkTtCount(tt->tbl_loop));
  if (!marks.ok()) return 1;
  int depth = -1;
  bool found = false;
  if (SearchLevel(tt->tbl_loop, fc->lp_indx, loop, 0, &marks, &depth, &found) != 0 || !found) return 1;
  *level = depth;
  return 0;
}
