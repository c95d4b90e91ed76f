// A loop from an ordered list of edges.
#include "repair/LoopFromEdges.h"

#include <vector>

#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/EntMkGeom.h"
#include "table/TopoErr.h"

namespace {

int Vtxs(JsApplTopTable* tt, int edge, int v[2]) {
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  v[0] = e->vertices[0];
  v[1] = e->vertices[1];
  return 0;
}

// edge_dir of the pre-edge on edge a followed by one on edge b.
int DirTowards(JsApplTopTable* tt, int count, int reversed, int a, int b, int* dir) {
  int va[2], vb[2];
  if (int st = Vtxs(tt, a, va)) return st;
  if (int st = Vtxs(tt, b, vb)) return st;
  // Two edges that close a loop share both vertices, so the looser test below would hold either
  // way and say nothing. Edges 1-2 and 2-1 give 1 when not reversed (2 meets 2) and -1 when
  // reversed (1 against 2).
  if (count == 2) {
    *dir = va[reversed ? 0 : 1] == vb[0] ? 1 : -1;
  } else {
    *dir = va[1] == vb[0] || va[1] == vb[1] ? 1 : -1;
  }
  return 0;
}

int Build(JsApplTopTable* tt, int count, const int* edges, int reversed, int loop) {
  std::vector<int> pes(static_cast<size_t>(count), -1);
  std::vector<int> dirs(static_cast<size_t>(count), 1);
  for (int i = 0; i < count; ++i) {
    // The returned index is kept because next refers to pre-edges by their index in the loop's
    // list, not by edge.
    if (int st = JkPEdgMk(tt, loop, nullptr, edges[i], &pes[static_cast<size_t>(i)])) return st;
  }
  for (int i = 0; i + 1 < count; ++i) {
    if (int st = DirTowards(tt, count, reversed, edges[i], edges[i + 1], &dirs[static_cast<size_t>(i)])) return st;
  }
  // With one or two edges the closing direction cannot be read off shared vertices, so reversed
  // decides it.
  if (count <= 2) {
    dirs[static_cast<size_t>(count - 1)] = reversed ? -1 : 1;
  } else if (int st =
                 DirTowards(tt, count, reversed, edges[count - 1], edges[0], &dirs[static_cast<size_t>(count - 1)])) {
    return st;
  }
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  for (int i = 0; i < count; ++i) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, pes[static_cast<size_t>(i)], &pe)) return st;
    // The modulo closes the ring; a single pre-edge points to itself.
    pe->next = pes[static_cast<size_t>((i + 1) % count)];
    pe->loop_dir = 1;
    pe->edge_dir = dirs[static_cast<size_t>(i)];
  }
  return 0;
}

}  // namespace

int JkLoopFromEdges(JsApplTopTable* tt, int count, const int* edges, int reversed, int* loop) {
  const char* op = "JkLoopFromEdges";
  if (loop) *loop = -1;
  if (!tt || !edges || !loop || count < 1) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    int lp = -1;
    if (int st = JkLoopMk(tt, &lp)) return st;
    if (int st = Build(tt, count, edges, reversed, lp)) {
      // Deletes the loop with the pre-edges made so far. The caller's edges stay, and *loop keeps
      // its -1.
      JkLpDel(tt, lp, nullptr, 0);
      return st;
    }
    *loop = lp;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
