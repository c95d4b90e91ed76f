// A new degenerate edge made at a point or between given vertices.
#include "repair/EdgNewDegn.h"

#include <initializer_list>

#include "core/JkList.h"
#include "edit/EntMk.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

namespace {

// A vertex made without an edge list gets one, so that the new edge is
// found from it.
int EnsureEdgeList(JsApplTopTable* tt, int vtx) {
  JsVertex* v = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v)) return st;
  return v->edges ? 0 : ttutil::IntListMk(4, 4, &v->edges);
}

}  // namespace

int JkEdgMkNewDegn(JsApplTopTable* tt, double tol, int shape, const JsPoint* pt, int vtx, int vtx2, int* newEdge) {
  if (newEdge) *newEdge = -1;
  if (!tt || !newEdge || (vtx < 0 && !pt)) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgMkNewDegn");
  if (vtx < 0) {
    if (int st = JkVtxMk(tt, pt, tol, shape, &vtx)) return st;
  }
  if (vtx2 < 0) vtx2 = vtx;
  for (int v : {vtx, vtx2}) {
    if (int st = EnsureEdgeList(tt, v)) return st;
  }
  if (int st = JkEdgMkDegen(tt, vtx, newEdge)) return st;
  JsEdge* rec = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, *newEdge, &rec)) return st;
  JkEdgSetExact2(rec, 1);
  rec->geom_idx = -1;
  rec->sorted = 0;
  rec->vertices[1] = vtx2;
  return vtx2 == vtx ? 0 : JkVtxAddEdg(tt, vtx2, *newEdge);
}
