// Shell-tree box refresh: each shell of a tree, siblings in order, a shell's
// nested tree right after it.
#include "query/ShlTreeBox.h"

#include "common/DbMsg.h"
#include "query/FaceLim.h"
#include "table/NestWalk.h"

namespace {

int TreeBoxes(JsApplTopTable* tt, int shell, ttwalk::Marks* seen, int depth) {
  if (depth > ttwalk::kMaxNestDepth) return 1;
  for (int cur = shell; cur >= 0;) {
    // A shell met twice means a cycle of links: stop rather than go round.
    if (!seen->Mark(cur)) return 1;
    int st = JkShlSetBndBox(tt, cur);
    if (st != 0) return st;
    JsShell* shl = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_shell, cur, &shl)) != 0) return st;
    if (shl->shl_in >= 0 && (st = TreeBoxes(tt, shl->shl_in, seen, depth + 1)) != 0) return st;
    cur = shl->shl_nxt;
  }
  return 0;
}

}  // namespace

int JkShlTreeBndBox(JsApplTopTable* table, int shell) {
  try {
    if (shell < 0) return 0;
    if (!table) return 1;
    ttwalk::Marks seen(JkTtCount(table->tbl_shell));
    if (!seen.ok()) return 1;
    return TreeBoxes(table, shell, &seen, 0);
  } catch (...) {
    return DbErrCaught("JkShlTreeBndBox");
  }
}

int JkShapSetBndBox(JsApplTopTable* table, int shape) {
  try {
    if (!table) return 1;
    JsShape* shp = nullptr;
    const int st = JkTtGetPtr(table->tbl_shape, shape, &shp);
    return st != 0 ? st : JkShlTreeBndBox(table, shp->shl_indx);
  } catch (...) {
    return DbErrCaught("JkShapSetBndBox");
  }
}
