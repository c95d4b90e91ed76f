// Opening a face along a seam edge: the shell split at the seam, then at
// each end that is no pole the edges on one side moved to a new vertex.
#include "split/EdgeSplitSeam.h"

#include <algorithm>

#include "common/JkException.h"
#include "edit/EntMk.h"
#include "sew/ShlSplit.h"
#include "table/TtUtil.h"

namespace {

[[noreturn]] void Raise(int line) { throw JK::JkException(JK_SEAMSPLIT_FILE, line); }

// A record the split needs: a missing one raises.
template <class T>
T* Found(T* rec) {
  if (!rec) Raise(JK_SEAMSPLIT_LINE_LOOKUP);
  return rec;
}
JsEdge* EdgeAt(JsApplTopTable* tt, int e) { return Found(ttutil::EdgeAt(tt, e)); }
JsLoop* LoopAt(JsApplTopTable* tt, int lp) { return Found(ttutil::LoopAt(tt, lp)); }
JsPreEdge* PEdgAt(JsLoop* lp, int pe) { return Found(ttutil::PEdgAt(lp, pe)); }

// The pre-edge of the loop whose next is pe (-1 when none).
int PrevPEdg(JsLoop* lp, int pe) {
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i)
    if (PEdgAt(lp, i)->next == pe) return i;
  return -1;
}

}  // namespace

void SeamSideEdgesAtVtx(JsApplTopTable* tt, const JcTtEdgHndl& edge, int side, std::vector<int>* edges,
                        std::vector<int>* ends) {
  edges->clear();
  ends->clear();
  edges->push_back(edge.ent());
  ends->push_back(side < 0 ? -1 : 1);
  // Each collected edge is walked from the end that touches the vertex: the
  // start edge from the given side, a neighbour from the end it was met at.
  for (size_t k = 0; k < edges->size(); ++k) {
    const int e = (*edges)[k];
    const int s = (*ends)[k] < 0 ? -1 : 1;
    const int uses = JkTtCount(EdgeAt(tt, e)->list_img);
    for (int u = 0; u < uses; ++u) {
      JsXRef2 ref{};
      if (JkListGet(EdgeAt(tt, e)->list_img, u, &ref) != 0) Raise(JK_SEAMSPLIT_LINE_LOOKUP);
      JsLoop* lp = LoopAt(tt, ref.a);
      const JsPreEdge* pe = PEdgAt(lp, ref.b);
      const int prod = pe->edge_dir * pe->loop_dir;
      const int nb = s * prod == 1 ? pe->next : PrevPEdg(lp, ref.b);
      if (nb < 0) continue;
      const JsPreEdge* q = PEdgAt(lp, nb);
      const int e2 = q->edg_indx;
      if (e2 < 0 || std::find(edges->begin(), edges->end(), e2) != edges->end()) continue;
      edges->push_back(e2);
      ends->push_back(-(s * prod * q->edge_dir * q->loop_dir));
    }
  }
}

void JkEdgeSplitSeam(JsApplTopTable* tt, const JcTtEdgHndl& edge) {
  const int e = edge.ent();
  JsEdge* rec = EdgeAt(tt, e);
  JsXRef2 first{};
  if (JkListGet(rec->list_img, 0, &first) != 0) Raise(JK_SEAMSPLIT_LINE_LOOKUP);
  const JsXRef2 face = LoopAt(tt, first.a)->face_indx;
  if (ShlSpltAtEdge(tt, face.a, e) != 0) Raise(JK_SEAMSPLIT_LINE_SHELL);
  const int e2 = JkTtCount(tt->tbl_edge) - 1;
  for (int k = 0; k < 2; ++k) {
    std::vector<int> edges, ends;
    SeamSideEdgesAtVtx(tt, JcTtEdgHndl(tt, JsXRef2{-1, e2}), k == 0 ? -1 : 1, &edges, &ends);
    bool pole = false;
    for (int c : edges) {
      const JsEdge* ce = EdgeAt(tt, c);
      if (ce->type != JK_EDG_DEGEN) continue;
      JsXRef2 u{};
      if (JkListGet(ce->list_img, 0, &u) != 0) continue;
      if (LoopAt(tt, u.a)->face_indx == face) pole = true;
    }
    if (pole) continue;
    const int v = EdgeAt(tt, e2)->vertices[k];
    JsVertex* vx = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, v, &vx) != 0) Raise(JK_SEAMSPLIT_LINE_LOOKUP);
    const JsPoint pt = vx->pnt;
    int w = -1;
    if (JkVtxMkUnique(tt, &pt, vx->shape_indx, &w) != 0) Raise(JK_SEAMSPLIT_LINE_VERTEX);
    for (size_t i = 0; i < edges.size(); ++i) {
      JsEdge* ce = EdgeAt(tt, edges[i]);
      const bool open = ce->vertices[0] != ce->vertices[1];
      ce->vertices[ends[i] == -1 ? 0 : 1] = w;
      JkTtTouch(ce);
      if (JkVtxAddEdg(tt, w, edges[i]) != 0) Raise(JK_SEAMSPLIT_LINE_ADD);
      if (open && JkVtxRmEdg(tt, v, edges[i]) != 0) Raise(JK_SEAMSPLIT_LINE_REMOVE);
    }
  }
}
