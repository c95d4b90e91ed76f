// The zero-length curve that stands for a degenerate edge's geometry.
#include "table/EdgDegen.h"

#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "table/TopoErr.h"

int JkEdgMkDegenCv(JsApplTopTable* tt, JsEdge* edge, JsNurbCurv** crv) {
  if (crv) *crv = nullptr;
  if (!tt || !edge || !crv) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgMkDegenCv");
  if (edge->type != JK_EDG_DEGEN) return 1;
  JsVertex* v = nullptr;
  const int st = JkTtGetPtr(tt->tbl_vrtx, edge->vertices[0], &v);
  if (st != 0) return st;
  // The line maker refuses a line of no length: a unit line is made and its
  // end put back onto its start.
  const JsPoint p = v->pnt;
  const JsPoint q{p.x + 1.0, p.y, p.z};
  int s = MakeLine(&p, &q, 3, crv);
  if (s == 0) s = JkCrvOwriteCpt(*crv, 1, &p);
  if (s != 0) {
    JkCrvFree(crv);
    return s;
  }
  (*crv)->shape = JK_SHAPE_DEGEN;
  return 0;
}
