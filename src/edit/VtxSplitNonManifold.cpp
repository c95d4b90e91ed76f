// The non-manifold vertex split: the fans of faces round a vertex are found
// by swinging from pre-edge to pre-edge through the loops and across edges
// of two pre-images; every fan after the first moves to a vertex of its own.
#include "edit/VtxSplitNonManifold.h"

#include <algorithm>
#include <set>

#include "common/JkException.h"
#include "core/JkList.h"
#include "edit/EntMk.h"
#include "edit/LoopLinks.h"
#include "handles/JkTopoHndl.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

namespace {

constexpr const char* kSrc = "src\\vtx\\JkVtxSplitNonManifold";
// Raise sites (the exception's line).
enum : int {
  kLineLoopLink = 1,  // a neighbour in a loop cannot be found
  kLineMkVtx = 2,     // a new vertex cannot be made or take its edges
  kLineVtxList = 3,   // the vertex's edge list cannot be rebuilt
};

// A walk round the vertex that does not come back within its limit.
struct NoManifold : JK::JkException {
  NoManifold() : JK::JkException(kSrc, 4) {}
};

[[noreturn]] void Raise(int line) { throw JK::JkException(kSrc, line); }
[[noreturn]] void Missing() { JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH); }

JsEdge* EdgeOf(JsApplTopTable* tt, int edge) {
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) Missing();
  return e;
}

JsVertex* VertexOf(JsApplTopTable* tt, int vtx) {
  JsVertex* v = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, vtx, &v) != 0) Missing();
  return v;
}

JsPreEdge* PreEdgeOf(JsApplTopTable* tt, JsXRef2 r) {
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, r.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, r.b, &pe) != 0) Missing();
  return pe;
}

JsXRef2 ImageAt(JsApplTopTable* tt, int edge, int k) {
  JsXRef2 r{};
  if (JkListGet(EdgeOf(tt, edge)->list_img, k, &r) != 0) Missing();
  return r;
}

std::vector<int> EdgesAt(JsApplTopTable* tt, int vtx) {
  JsVertex* v = VertexOf(tt, vtx);
  std::vector<int> out(static_cast<size_t>(JkTtCount(v->edges)));
  for (size_t k = 0; k < out.size(); ++k)
    if (JkListGet(v->edges, static_cast<int>(k), &out[k]) != 0) Missing();
  return out;
}

// From pre-edge p at end k of its edge: the neighbour in p's loop that meets
// the vertex there and the end of its edge at the vertex; across an edge of
// two pre-images the walk goes on from the other one.
std::pair<JsXRef2, int> PEdgSwing(JsApplTopTable* tt, JsXRef2 p, int k) {
  const JsPreEdge* pe = PreEdgeOf(tt, p);
  const int d = pe->edge_dir == 1 ? k : 1 - k;
  const int d2 = pe->loop_dir == 1 ? d : 1 - d;
  int q = -1;
  if (d2 == 0) {
    if (JkPEdgGetPrv(tt, p.b, p.a, &q) != 0) Raise(kLineLoopLink);
  } else {
    q = pe->next;
  }
  const JsXRef2 qr{p.a, q};
  const JsPreEdge* qe = PreEdgeOf(tt, qr);
  const int d3 = qe->loop_dir == 1 ? 1 - d2 : d2;
  const int end = qe->edge_dir == 1 ? d3 : 1 - d3;
  const JsEdge* qedge = EdgeOf(tt, qe->edg_indx);
  if (JkTtCount(qedge->list_img) != 2) return {qr, end};
  const int edge = qe->edg_indx;
  const JsXRef2 a = ImageAt(tt, edge, 0);
  return {a == qr ? ImageAt(tt, edge, 1) : a, end};
}

// Appends the edge ends met from the start pre-edge until the walk comes
// back to (its edge, k0) (true) or reaches an edge of other than two
// pre-images (false).
bool VtxFanWalk(JsApplTopTable* tt, JsXRef2 start, int k0, size_t limit, std::vector<JsEdgEnd>* fan) {
  const int e0 = PreEdgeOf(tt, start)->edg_indx;
  JsXRef2 cur = start;
  int k = k0;
  for (;;) {
    const std::pair<JsXRef2, int> next = PEdgSwing(tt, cur, k);
    cur = next.first;
    k = next.second;
    const int e = PreEdgeOf(tt, cur)->edg_indx;
    if (e == e0 && k == k0) return true;
    fan->push_back({e, k});
    if (JkTtCount(EdgeOf(tt, e)->list_img) != 2) return false;
    if (fan->size() > limit) throw NoManifold();
  }
}

std::vector<JsEdgEnd> VtxEdgeEndFan(JsApplTopTable* tt, JsEdgEnd start, size_t limit) {
  std::vector<JsEdgEnd> fan = {start};
  const int n = JkTtCount(EdgeOf(tt, start.first)->list_img);
  if (n == 0) return fan;
  if (VtxFanWalk(tt, ImageAt(tt, start.first, 0), start.second, limit, &fan)) return fan;
  if (n > 1) VtxFanWalk(tt, ImageAt(tt, start.first, 1), start.second, limit, &fan);
  return fan;
}

std::vector<std::vector<JsEdgEnd>> Groups(JsApplTopTable* tt, int vtx) {
  const std::vector<int> edges = EdgesAt(tt, vtx);
  const size_t limit = 2 * edges.size();
  std::set<JsEdgEnd> visited;
  std::vector<std::vector<JsEdgEnd>> fans;
  for (int e : edges) {
    for (int end = 0; end < 2; ++end) {
      if (EdgeOf(tt, e)->vertices[end] != vtx || visited.count({e, end})) continue;
      fans.push_back(VtxEdgeEndFan(tt, {e, end}, limit));
      visited.insert(fans.back().begin(), fans.back().end());
    }
  }
  return fans;
}

void VtxSplitByFans(JsApplTopTable* tt, int vtx, const std::vector<std::vector<JsEdgEnd>>& fans) {
  const JsVertex* v = VertexOf(tt, vtx);
  const JsPoint pnt = v->pnt;
  const int shape = v->shape_indx;
  for (size_t f = 1; f < fans.size(); ++f) {
    int nv = -1;
    if (JkVtxMkUnique(tt, &pnt, shape, &nv) != 0) Raise(kLineMkVtx);
    for (const JsEdgEnd& ee : fans[f]) {
      if (JkVtxAddEdg(tt, nv, ee.first) != 0) Raise(kLineMkVtx);
      JsEdge* e = EdgeOf(tt, ee.first);
      e->vertices[ee.second] = nv;
      JkTtTouch(e);
    }
  }
  JsVertex* vx = VertexOf(tt, vtx);
  JkVtxClearTol2(vx);
  JkTtTouch(vx);
  if (!vx->edges || JkListReset(vx->edges) != 0) Raise(kLineVtxList);
  for (const JsEdgEnd& ee : fans[0])
    if (JkVtxAddEdg(tt, vtx, ee.first) != 0) Raise(kLineVtxList);
}

// True when an edge at the vertex is degenerate or has more than two
// pre-images.
bool Refused(JsApplTopTable* tt, int vtx) {
  for (int e : EdgesAt(tt, vtx)) {
    const JsEdge* ed = EdgeOf(tt, e);
    if (ed->type == JK_EDG_DEGEN || JkTtCount(ed->list_img) > 2) return true;
  }
  return false;
}

}  // namespace

int VtxEdgeEndGroups(JsApplTopTable* tt, int vtx, std::vector<std::vector<JsEdgEnd>>* fans) {
  if (!tt || !fans) return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxEdgeEndGroups");
  fans->clear();
  try {
    *fans = Groups(tt, vtx);
    return 0;
  } catch (const NoManifold&) {
    return TopoErrLog(TOPO_ERR_NO_MANIFOLD, "VtxEdgeEndGroups");
  } catch (...) {
    return TopoErrCaught("VtxEdgeEndGroups");
  }
}

int JkVtxSplitNonManifold(JsApplTopTable* tt, int vtx) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxSplitNonManifold");
  try {
    if (Refused(tt, vtx)) return 0;
    const std::vector<std::vector<JsEdgEnd>> fans = Groups(tt, vtx);
    if (fans.size() < 2) return 0;
    VtxSplitByFans(tt, vtx, fans);
    return 0;
  } catch (const NoManifold&) {
    return TopoErrLog(TOPO_ERR_NO_MANIFOLD, "JkVtxSplitNonManifold");
  } catch (...) {
    return TopoErrCaught("JkVtxSplitNonManifold");
  }
}
