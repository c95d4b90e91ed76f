// The set of a face's edges, gathered over its loop tree with an explicit
// stack.
#include <vector>

#include "common/JkException.h"
#include "isect/ShapeFaceQry.h"
#include "table/TopoErr.h"

namespace {

constexpr const char* kFile = "src/face/JkFaceGetEdgesSet";
constexpr int kLineShell = 33;
constexpr int kLineFace = 39;
constexpr int kLineLoop = 71;
constexpr int kLinePEdge = 78;

template <class T>
T* Rec(JsListObj* list, int i, int line) {
  T* p = nullptr;
  if (JkTtGetPtr(list, i, &p) != 0 || !p) throw JK::JkException(kFile, line);
  return p;
}

void Gather(const JsApplTopTable* tt, int shell, int face, std::set<int>& edges) {
  JsShell* shl = Rec<JsShell>(tt->tbl_shell, shell, kLineShell);
  if (shl->mod == JK_TT_DELETED) return;
  JsFace* fc = Rec<JsFace>(shl->list_face, face, kLineFace);
  if (JkFaceGetMod(fc) == JK_TT_DELETED) return;
  // Each loop is pushed once per link that names it: a tree visits at most
  // every loop of the table once.
  const int bound = JkTtCount(tt->tbl_loop);
  std::vector<int> stack;
  if (fc->lp_indx >= 0) stack.push_back(fc->lp_indx);
  int visited = 0;
  while (!stack.empty()) {
    if (++visited > bound) throw JK::JkException(kFile, kLineLoop);
    const int l = stack.back();
    stack.pop_back();
    JsLoop* lp = Rec<JsLoop>(tt->tbl_loop, l, kLineLoop);
    if (lp->mod != JK_TT_DELETED) {
      for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
        JsPreEdge* pe = Rec<JsPreEdge>(lp->list_uvcv, i, kLinePEdge);
        if (pe->mod != JK_TT_DELETED && pe->edg_indx >= 0) edges.insert(pe->edg_indx);
      }
    }
    // The next sibling before the inner loops.
    if (lp->lp_in >= 0) stack.push_back(lp->lp_in);
    if (lp->lp_nxt >= 0) stack.push_back(lp->lp_nxt);
  }
}

}  // namespace

int JkFaceGetEdgesSet(const JsApplTopTable* tt, int shell, int face, std::set<int>& edges) {
  try {
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceGetEdgesSet");
    Gather(tt, shell, face, edges);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkFaceGetEdgesSet");
  }
}
