// An edge's 3D curve evaluated at its two ends.
#include "split/EdgEvalEnds.h"

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"

int JkEdgEvalEnds(JsApplTopTable* tt, int edge, int nder, JsEvalCurv* start, JsEvalCurv* end) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgEvalEnds");
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  const double t0 = e->interval[0], t1 = e->interval[1];
  JsNurbCurv* crv = nullptr;
  int st = JkEdgGetCrv(tt, edge, &crv);
  // The side argument is 1 at the low bound and 0 at the high one, the same pairing TangentAway
  // uses.
  if (st == 0 && start) st = JkCrvEvalGeom(crv, t0, nder, 1, start);
  if (st == 0 && end) st = JkCrvEvalGeom(crv, t1, nder, 0, end);
  // Failed evaluations come through here too, so the fetched copy is released whatever the status.
  JkCrvFree(&crv);
  return st;
}
