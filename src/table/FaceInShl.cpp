// Membership of a face in a part of a shell tree, walked on an explicit
// stack bounded by the shell count.
#include "table/FaceInShl.h"

#include <utility>
#include <vector>

#include "table/TopoErr.h"

int JkFaceIsInShl(JsApplTopTable* tt, const JsXRef2* face, int start, int inner, int following) {
  try {
    if (!tt || !face || start < 0) return 0;
    // Shells still to visit, each with whether its shl_nxt is walked after
    // it: always inside an inner chain, only with following on the top chain.
    std::vector<std::pair<int, bool>> stack{{start, following != 0}};
    const int limit = JkTtCount(tt->tbl_shell);
    for (int visits = 0; !stack.empty(); ++visits) {
      if (visits > limit) {
        TopoErrLog(TOPO_ERR_SHELL_TREE, "JkFaceIsInShl");
        return 0;
      }
      const auto [cur, next] = stack.back();
      stack.pop_back();
      JsShell* shl = nullptr;
      if (JkTtGetPtr(tt->tbl_shell, cur, &shl) != 0) return 0;
      if (face->a == cur && face->b >= 0 && face->b < JkTtCount(shl->list_face)) return 1;
      if (next && shl->shl_nxt >= 0) stack.emplace_back(shl->shl_nxt, true);
      if (inner && shl->shl_in >= 0) stack.emplace_back(shl->shl_in, true);
    }
    return 0;
  } catch (...) {
    TopoErrCaught("JkFaceIsInShl");
    return 0;
  }
}
