// The loops of a face that border given edges.
#include "split/EdgFaceLp.h"

#include <vector>

#include "core/JkMem.h"
#include "query/EdgGtShape.h"
#include "query/LoopFaceQry.h"
#include "table/TopoErr.h"

int JkEdgGetFaceLp(JsApplTopTable* tt, int edge, int face, int* loop) {
  if (!tt || !loop) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgGetFaceLp");
  *loop = -1;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  for (int k = 0; k < JkTtCount(e->list_img); ++k) {
    JsXRef2 use{};
    JsLoop* lp = nullptr;
    // One unreadable record ends the search instead of being skipped, and *loop is still -1 then.
    if (JkListGet(e->list_img, k, &use) != 0 || JkTtGetPtr(tt->tbl_loop, use.a, &lp) != 0) return 1;
    if (lp->face_indx.b == face) {
      *loop = use.a;
      return 0;
    }
  }
  return JK_EDG_NO_FACE_LOOP;
}

int JkEdgsGtFacLps(JsApplTopTable* tt, int shell, int face, int count, const int* edges, int* nLoops, int** loops) {
  // The outputs are cleared before the argument check and filled only at the very end, so a
  // failing call leaves 0 and null.
  if (nLoops) *nLoops = 0;
  if (loops) *loops = nullptr;
  if (!tt || !nLoops || !loops || count < 0 || (count > 0 && !edges))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgsGtFacLps");
  std::vector<int> found;
  for (int k = 0; k < count; ++k) {
    int edge = edges[k];
    int edgeShell = shell;
    // Falling back to the given shell makes the next test false, so the edge is looked up
    // unmapped.
    if (JkEdgGtShlIndx(tt, edge, &edgeShell) != 0 || edgeShell < 0) edgeShell = shell;
    int mapped = -1;
    if (edgeShell != shell && JkReMapEdgXFac(tt, shell, face, edge, &mapped) == 0) edge = mapped;
    int loop = -1;
    // JK_EDG_NO_FACE_LOOP is not 0, so a single edge without a loop in the face ends the whole
    // call with that status.
    if (int st = JkEdgGetFaceLp(tt, edge, face, &loop)) return st;
    bool seen = false;
    // Loops keep the order in which the edges first reach them; two edges on loop 2 give one
    // entry.
    for (int l : found) seen = seen || l == loop;
    if (!seen) found.push_back(loop);
  }
  // Each edge that gets this far has recorded a loop, so the list is empty only when count is 0.
  if (found.empty()) return 0;
  int* arr = nullptr;
  if (JkMemAlloc(sizeof(int) * found.size(), &arr) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkEdgsGtFacLps");
  for (size_t i = 0; i < found.size(); ++i) arr[i] = found[i];
  *loops = arr;
  *nLoops = static_cast<int>(found.size());
  return 0;
}
