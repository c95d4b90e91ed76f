// A vertex against an edge: its projection onto the edge's curve and the end
// vertex nearer to a point.
#include "split/EdgVtxQry.h"

#include "core/JkGlobals.h"
#include "geom/GeomTol.h"
#include "geom/GeomCopy.h"
#include "geom/GeomProject.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "table/TopoErr.h"

// Both queries leave the table's records as they find them and answer through the caller's
// pointers, checking each read before using its result. The projection works on a fetched curve
// that it must free itself, which it does before looking at the projection's status so that the
// failing path frees it too.
int JkEdgPrjVtx(JsApplTopTable* tt, int edge, int vertex, double* t, double* pnt, double* dist) {
  if (!tt || !t) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgPrjVtx");
  double p[3];
  if (JkVtxGetCoords(tt, vertex, p) != 0) return 1;
  JsNurbCurv* crv = nullptr;
  if (JkEdgGetCrv(tt, edge, &crv) != 0 || !crv) return 1;
  JsGeomEnt ent{};
  ent.kind = JK_ENT_CURVE;
  ent.crv = crv;
  const JsPoint q{p[0], p[1], p[2]};
  double d = 0.0;
  // The solver writes to this local, so the caller's start value survives a failure.
  double s = *t;
  JsPoint on{};
  const int st = JkPntOnCrvPrj(&q, &ent, *t, JgTolPoint, 1, &d, &s, &on);
  JkCrvFree(&crv);
  if (st != 0) return 1;
  *t = s;
  if (pnt) {
    pnt[0] = on.x;
    pnt[1] = on.y;
    pnt[2] = on.z;
  }
  if (dist) *dist = d;
  return 0;
}

int JkEdgGetVtxNrPt(JsApplTopTable* tt, int edge, const double* pnt, int* vtx) {
  // Set before the argument check, so each failing return leaves -1.
  if (vtx) *vtx = -1;
  if (!tt || !pnt || !vtx) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgGetVtxNrPt");
  JsEdge* ed = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &ed) != 0 || ed->mod == JK_TT_DELETED) return 1;
  double d2[2];
  for (int k = 0; k < 2; ++k) {
    JsVertex* vx = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, ed->vertices[k], &vx) != 0 || vx->mod == JK_TT_DELETED) return 1;
    const double dx = vx->pnt.x - pnt[0], dy = vx->pnt.y - pnt[1], dz = vx->pnt.z - pnt[2];
    // Squares order like distances, so no root is needed: 1 against 9 picks the first vertex, and
    // a tie also keeps it.
    d2[k] = dx * dx + dy * dy + dz * dz;
  }
  *vtx = d2[1] < d2[0] ? ed->vertices[1] : ed->vertices[0];
  return 0;
}
