// Translating the boxes of a shell tree: the shell, its faces, its nested
// shells and the shells after it, without looking at geometry.
#include "table/ShlTreeXlate.h"

#include <vector>

#include "geom/GeomBox.h"
#include "table/TopoErr.h"

namespace {
// One shell's own part of the walk: its live faces' boxes and its box.
int XlateOne(JsShell* shl, const double vec[3]) {
  const int n = JkTtCount(shl->list_face);
  for (int f = 0; f < n; ++f) {
    JsFace* fc = nullptr;
    if (JkTtGetPtr(shl->list_face, f, &fc) != 0) return 1;
    if (JkFaceGetMod(fc) == JK_TT_DELETED) continue;
    JkBndBoxXlate(fc->box, vec);
    JkFaceMarkMod(fc, 0);
  }
  JkBndBoxXlate(shl->box, vec);
  JkTtTouch(shl);
  return 0;
}
}  // namespace

int JkShlTreeXlate(JsApplTopTable* tt, int shell, const double vec[3]) {
  if (!tt || !vec) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlTreeXlate");
  try {
    const int limit = JkTtCount(tt->tbl_shell);
    std::vector<int> todo{shell};
    int visited = 0;
    while (!todo.empty()) {
      const int cur = todo.back();
      todo.pop_back();
      if (++visited > limit) return TopoErrLog(TOPO_ERR_SHELL_TREE, "JkShlTreeXlate");
      JsShell* shl = nullptr;
      if (JkTtGetPtr(tt->tbl_shell, cur, &shl) != 0) return 1;
      if (XlateOne(shl, vec) != 0) return 1;
      // Nested shells before the following ones, as a recursive walk would.
      if (shl->shl_nxt >= 0) todo.push_back(shl->shl_nxt);
      if (shl->shl_in >= 0) todo.push_back(shl->shl_in);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkShlTreeXlate");
  }
}
