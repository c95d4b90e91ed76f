// The open-edge ring through an open edge: a walk from vertex to vertex that
// takes, at each, the one other open edge there, bounded by marking the
// vertices it has passed.
#include "query/OpnEdgRing.h"

#include "core/JkIntSet.h"
#include "core/JkMem.h"
#include "query/LoopFaceQry.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

bool IsOpen(const JsEdge* e) {
  return e->mod != JK_TT_DELETED && e->type != JK_EDG_DEGEN && JkTtCount(e->list_img) == 1;
}

// The number of distinct open edges at the vertex and the first two of them.
int OpenAtVertex(JsApplTopTable* tt, int vtx, int* n, int first[2]) {
  *n = 0;
  first[0] = first[1] = -1;
  JsVertex* v = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, vtx, &v) != 0) return 1;
  int count = 0;
  int* edges = nullptr;
  if (JkVtxGetEdgs(v->edges, &count, &edges) != 0) return 1;
  int st = 0;
  for (int k = 0; k < count; ++k) {
    JsEdge* e = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_edge, edges[k], &e)) != 0) break;
    if (!IsOpen(e)) continue;
    if (*n < 2) first[*n] = edges[k];
    ++*n;
  }
  JkMemFree(&edges);
  return st != 0 ? 1 : 0;
}

// The status of a vertex that must meet exactly two open edges.
int TwoOpen(int n) {
  if (n < 2) return JK_OPN_RING_UNCLOSED;
  return n > 2 ? JK_OPN_RING_BRANCHED : 0;
}

int WalkRing(JsApplTopTable* tt, int edge, JsListObj* ring) {
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  const int a = e->vertices[0], b = e->vertices[1];
  int n = 0, open[2];
  if (a == b) {
    if (OpenAtVertex(tt, a, &n, open) != 0) return 1;
    if (n != 1) return JK_OPN_RING_BRANCHED;
    return JkListSet(ring, 0, &open[0]);
  }
  if (OpenAtVertex(tt, b, &n, open) != 0) return 1;
  if (int st = TwoOpen(n)) return st;
  if (int st = JkListSet(ring, 0, &edge)) return st;
  JsIntSet visited{};
  JkIntSetInit(&visited);
  int st = JkIntSetAdd(&visited, a);
  if (st == 0) st = JkIntSetAdd(&visited, b);
  for (int vtx = a, used = edge; st == 0;) {
    if ((st = OpenAtVertex(tt, vtx, &n, open)) != 0 || (st = TwoOpen(n)) != 0) break;
    const int next = open[0] == used ? open[1] : open[0];
    JsEdge* ne = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_edge, next, &ne)) != 0) break;
    if ((st = JkListSet(ring, ring->count, &next)) != 0) break;
    const int far = ne->vertices[0] == vtx ? ne->vertices[1] : ne->vertices[0];
    if (far == b) break;
    int added = 0;
    if ((st = JkIntSetAdd(&visited, far, &added)) != 0) break;
    if (!added) st = JK_OPN_RING_BRANCHED;
    vtx = far;
    used = next;
  }
  JkIntSetPurge(&visited);
  return st;
}

}  // namespace

int JkOpnEdgConnEdg(JsApplTopTable* tt, int edge, JsListObj** ring) {
  if (!tt || !ring) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkOpnEdgConnEdg");
  *ring = nullptr;
  if (ttutil::IntListMk(10, 10, ring) != 0) return 1;
  const int st = WalkRing(tt, edge, *ring);
  if (st != 0) JkListDel(ring);
  return st;
}
