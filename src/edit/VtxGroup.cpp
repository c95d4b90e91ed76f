// The edges of one fan round a vertex, found by walking from a start edge
// through the loops of its faces.
#include "edit/VtxGroup.h"

#include <deque>
#include <vector>

#include "edit/LoopLinks.h"
#include "query/EntAcc.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// Neighbour bits: the next and the previous pre-edge in the loop.
constexpr int kNext = 1;
constexpr int kPrev = 2;

// The live edge at index e, or null.
const JsEdge* LiveEdge(JsApplTopTable* tt, int e) {
  JsEdge* rec = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, e, &rec) != 0 || rec->mod == JK_TT_DELETED) return nullptr;
  return rec;
}

// The pre-edge {loop, pe} with its edge direction known (worked out when it
// is 0), or null when it cannot be read.
const JsPreEdge* PEdgWithDir(JsApplTopTable* tt, const JsXRef2& ref) {
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0) return nullptr;
  if (pe->edge_dir != 0) return pe;
  if (JkPEdgSetEdgDir(tt, ref.b, ref.a) != 0) return nullptr;
  if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0) return nullptr;
  return pe;
}

// Which neighbours of a pre-edge on edge e meet vertex vtx.
int NeighbourMask(const JsEdge& e, const JsPreEdge& pe, int vtx) {
  const bool along = pe.loop_dir * pe.edge_dir == 1;
  int m = 0;
  if (e.vertices[0] == vtx) m |= along ? kPrev : kNext;
  if (e.vertices[1] == vtx) m |= along ? kNext : kPrev;
  return m;
}

int Group(JsApplTopTable* tt, int vtx, int startEdge, JsListObj** group) {
  JsVertex* v = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, vtx, &v) != 0 || v->mod == JK_TT_DELETED) return 1;
  if (!LiveEdge(tt, startEdge)) return 1;
  std::vector<char> seen(static_cast<size_t>(JkTtCount(tt->tbl_edge)), 0);
  std::deque<int> queue{startEdge};
  seen[static_cast<size_t>(startEdge)] = 1;
  while (!queue.empty()) {
    const int edge = queue.front();
    queue.pop_front();
    const JsEdge* e = LiveEdge(tt, edge);
    if (!e) return 1;
    const JsEdge rec = *e;
    for (int i = 0; i < JkTtCount(rec.list_img); ++i) {
      JsXRef2 ref{-1, -1};
      if (JkListGet(rec.list_img, i, &ref) != 0) return 1;
      const JsPreEdge* pe = PEdgWithDir(tt, ref);
      if (!pe) return 1;
      if (pe->mod == JK_TT_DELETED) continue;
      const int m = NeighbourMask(rec, *pe, vtx);
      for (int bit : {kNext, kPrev}) {
        if (!(m & bit)) continue;
        int nb = -1;
        const int st = bit == kNext ? JkPEdgGetNxt(tt, ref.b, ref.a, &nb) : JkPEdgGetPrv(tt, ref.b, ref.a, &nb);
        if (st != 0) return 1;
        JsLoop* lp = nullptr;
        JsPreEdge* npe = nullptr;
        if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, nb, &npe) != 0) return 1;
        const int ne = npe->edg_indx;
        if (ne < 0 || ne >= static_cast<int>(seen.size())) return 1;
        if (seen[static_cast<size_t>(ne)]) continue;
        seen[static_cast<size_t>(ne)] = 1;
        queue.push_back(ne);
      }
    }
  }
  JsListObj* out = nullptr;
  if (ttutil::IntListMk(5, 5, &out) != 0) {
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkVtxGetGroup");
  }
  for (size_t e = 0; e < seen.size(); ++e) {
    if (!seen[e]) continue;
    const int32_t idx = static_cast<int32_t>(e);
    if (JkListSet(out, out->count, &idx) != 0) {
      JkListDel(&out);
      return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkVtxGetGroup");
    }
  }
  *group = out;
  return 0;
}

}  // namespace

int JkVtxGetGroup(JsApplTopTable* tt, int vtx, int startEdge, JsListObj** group) {
  if (group) *group = nullptr;
  if (!tt || !group) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxGetGroup");
  try {
    return Group(tt, vtx, startEdge, group);
  } catch (...) {
    // The walk's own containers are the ones that can throw.
    return TopoErrCaught("JkVtxGetGroup");
  }
}
