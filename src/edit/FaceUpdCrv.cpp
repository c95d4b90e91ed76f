// Edge curves made again from the parameter curves of one face, with the
// edges' vertices moved onto the new curve ends.
#include "edit/FaceUpdCrv.h"

#include "common/DbMsg.h"
#include "core/JkList.h"
#include "geom/GeomKnots.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/EdgGeomUtil.h"
#include "query/EntAcc.h"
#include "query/GeomAssign.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

struct PEdgList {
  JsListObj* l = nullptr;
  PEdgList() = default;
  PEdgList(const PEdgList&) = delete;
  PEdgList& operator=(const PEdgList&) = delete;
  ~PEdgList() { JkListDel(&l); }
};

// The vertex at end `end` of the edge to the curve point at t.
int MoveVertex(JsApplTopTable* tt, int edge, int end, double t) {
  double p[3] = {0, 0, 0};
  if (int st = JkEdgEval(tt, edge, t, 0, p, nullptr, nullptr)) return st;
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  JsVertex* v = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, e->vertices[end], &v)) return st;
  v->pnt = {p[0], p[1], p[2]};
  JkTtTouch(v);
  JkTtTouch(e);
  return 0;
}

// The edge of the pre-edge img ({loop, pre-edge}) given the curve its
// parameter curve makes on srf.
int UpdateEdge(JsApplTopTable* tt, const JsNurbSurf* srf, const JsXRef2& img) {
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
  JsPreEdge* pe = nullptr;
  if (int st = JkTtGetPtr(lp->list_uvcv, img.b, &pe)) return st;
  const int edge = pe->edg_indx, dir = pe->edge_dir;
  tq::OwnedCrv crv;
  {
    tq::OwnedCrv uv;
    void* loop = nullptr;
    if (int st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &img, &loop, reinterpret_cast<void**>(&uv.p))) return st;
    if (int st = JkCrvUVtoNrb(srf, uv.p, JgTolPoint, &crv.p)) return st;
  }
  if (dir == -1) {
    if (int st = JkCrvRvrsDir(crv.p)) return st;
  }
  const JsXRef2 ref{-1, edge};
  if (int st = JkTopTabSetGeom(tt, JK_SETGEOM_EDGE, &ref, nullptr, crv.p)) return st;
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  const double t0 = e->interval[0], t1 = e->interval[1];
  if (int st = MoveVertex(tt, edge, 0, t0)) return st;
  return MoveVertex(tt, edge, 1, t1);
}

}  // namespace

int JkFaceUpdCrv(JsApplTopTable* tt, int shell, int face) {
  const char* op = "JkFaceUpdCrv";
  try {
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    tq::OwnedSrf srf;
    if (int st = JkFaceGetSrf(tt, face, shell, &srf.p)) return st;
    PEdgList pes;
    if (int st = JkFaceGetPEdgs(tt, shell, face, &pes.l)) return st;
    for (int i = 0; i < JkTtCount(pes.l); ++i) {
      JsXRef2 img{-1, -1};
      if (int st = JkListGet(pes.l, i, &img)) return st;
      if (int st = UpdateEdge(tt, srf.p, img)) return st;
    }
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}
