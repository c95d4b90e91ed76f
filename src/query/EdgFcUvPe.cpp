// The pre-image of an edge on one face, a seam's two sides told apart by the
// distance of their points at the edge parameter to a uv point.
#include "query/EdgFcUvPe.h"

#include <cmath>

#include "core/JkList.h"
#include "query/EdgEval.h"
#include "query/EdgTToPEdgT.h"
#include "table/TopoErr.h"

int JkEdgFcGetUvPe(JsApplTopTable* tt, int edge, int face, int shell, const JsPoint2* uv, double t, int* preEdge,
                   int* loop) {
  const char* op = "JkEdgFcGetUvPe";
  if (!tt || !preEdge || !loop) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *preEdge = *loop = -1;
  JsEdge* e = nullptr;
  if (edge < 0 || edge >= JkTtCount(tt->tbl_edge)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  JsXRef2 found[2] = {{-1, -1}, {-1, -1}};
  int n = 0;
  const int count = JkTtCount(e->list_img);
  for (int i = 0; i < count; ++i) {
    JsXRef2 r{};
    if (int st = JkListGet(e->list_img, i, &r)) return st;
    JsLoop* lp = nullptr;
    if (r.a < 0 || r.a >= JkTtCount(tt->tbl_loop)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    if (int st = JkTtGetPtr(tt->tbl_loop, r.a, &lp)) return st;
    if (lp->face_indx.a != shell || lp->face_indx.b != face) continue;
    // A third pre-image on one face replaces the second: the last one found
    // is the one kept.
    found[n < 2 ? n++ : 1] = r;
  }
  if (n == 0) return 0;
  int pick = 0;
  if (n == 2) {
    if (!uv) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    double dist[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      double s = 0.0;
      if (int st = JkEdgTToPEdgT(tt, edge, t, found[k].b, found[k].a, &s)) return st;
      double p[3] = {0, 0, 0};
      if (int st = JkPEdgEvalPt2D(tt, found[k].b, found[k].a, s, 0, p, nullptr, nullptr)) return st;
      dist[k] = std::hypot(p[0] - uv->u, p[1] - uv->v);
    }
    pick = dist[1] < dist[0] ? 1 : 0;
  }
  *loop = found[pick].a;
  *preEdge = found[pick].b;
  return 0;
}
