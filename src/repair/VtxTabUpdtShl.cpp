// An edge's vertices at its curve's ends within one shell.
#include "repair/VtxTabUpdtShl.h"

#include "edit/EntMk.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "repair/VtxInShl.h"
#include "table/TopoErr.h"

// Walks both ends of the edge: the curve is evaluated at the interval's end, JkVtxMkShl answers
// the vertex for that point within JgTolPoint, and the edge is entered with the vertex before the
// vertex is written into the edge. A failure at end 1 returns with end 0 already stored.
int VtxTabUpdtShl(JsApplTopTable* tt, int shape, int shell, JsListObj* shellOfVertex, int edge) {
  const char* op = "VtxTabUpdtShl";
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    for (int end = 0; end < 2; ++end) {
      JsEdge* e = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
      double p[3] = {0.0, 0.0, 0.0};
      if (int st = JkEdgEval(tt, edge, e->interval[end], 0, p, nullptr, nullptr)) return st;
      const JsPoint pt{p[0], p[1], p[2]};
      int v = -1;
      if (int st = JkVtxMkShl(tt, &pt, JgTolPoint, shape, shell, shellOfVertex, &v)) return st;
      if (int st = JkVtxAddEdg(tt, v, edge)) return st;
      // The edge pointer is fetched again because the two calls above work on the whole table; the
      // earlier pointer is not carried across them.
      if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
      e->vertices[end] = v;
      JkTtTouch(e);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
