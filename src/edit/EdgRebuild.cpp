// The rebuild of an edge's curve from its first pre-edge or its vertex.
#include "edit/EdgRebuild.h"

#include <utility>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EntMk.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/EntAcc.h"
#include "query/LocGeomCnt.h"
#include "table/EdgDegen.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// The first pre-image's curve mapped onto its face's surface, turned the
// edge's way when turn is set.
int FromPreEdge(JsApplTopTable* tt, const JsEdge* e, bool turn, JsXRef2* from, JsNurbCurv** out) {
  JsXRef2& img = *from;
  if (JkTtCount(e->list_img) == 0 || JkListGet(e->list_img, 0, &img) != 0) return 1;
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
  const JsXRef2 face = lp->face_indx;
  JsNurbSurf* srf = nullptr;
  JsNurbCurv* uv = nullptr;
  int st = JkFaceGetSrfF(tt, face.b, face.a, &srf, 0);
  if (st == 0) st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &img, nullptr, reinterpret_cast<void**>(&uv));
  if (st == 0) st = JkCrvUVtoNrb(srf, uv, JgTolPoint, out);
  int dir = 1;
  if (st == 0 && turn && JkPEdgGetEdgDir(tt, img.b, img.a, &dir) == 0 && dir == -1) st = JkCrvRvrsDir(*out);
  JkCrvFree(&uv);
  JkSrfFree(&srf);
  return st;
}

double Dist2(const JsPoint& p, const double* q) {
  const double dx = p.x - q[0], dy = p.y - q[1], dz = p.z - q[2];
  return dx * dx + dy * dy + dz * dz;
}

// The older documents' form: the curve as the pre-edge gives it, the
// pre-edge's direction worked out again, and the edge's vertices exchanged
// when the curve runs from the second to the first.
int RebuildOld(JsApplTopTable* tt, int edge, JsEdge* e, JsNurbCurv** crv) {
  JsXRef2 img{-1, -1};
  int st = 0;
  if (e->type == JK_EDG_DEGEN) {
    st = JkEdgMkDegenCv(tt, e, crv);
  } else {
    st = FromPreEdge(tt, e, false, &img, crv);
  }
  if (st == 0) st = JkEdgSetCrv(tt, edge, *crv);
  if (st != 0) return st;
  // Every pre-image is measured against the new curve, not only the one it
  // came from: the others would keep a direction against the old curve.
  if (img.a >= 0) {
    if ((st = JkTtGetPtr(tt->tbl_edge, edge, &e)) != 0) return st;
    for (int i = 0; i < JkTtCount(e->list_img); ++i) {
      JsXRef2 pe{};
      if ((st = JkListGet(e->list_img, i, &pe)) != 0) return st;
      if ((st = JkPEdgSetEdgDir(tt, pe.b, pe.a)) != 0) return st;
      if ((st = JkTtGetPtr(tt->tbl_edge, edge, &e)) != 0) return st;
    }
  }
  double v0[3], v1[3];
  if ((st = JkTtGetPtr(tt->tbl_edge, edge, &e)) != 0) return st;
  if ((st = JkVtxGetCoords(tt, e->vertices[0], v0)) != 0 || (st = JkVtxGetCoords(tt, e->vertices[1], v1)) != 0)
    return st;
  JsEvalCurv a{}, b{};
  if ((st = JkCrvEvalGeom(*crv, (*crv)->kv.t0, 0, 0, &a)) != 0) return st;
  if ((st = JkCrvEvalGeom(*crv, (*crv)->kv.t1, 0, 0, &b)) != 0) return st;
  if (Dist2(a.pnt, v1) + Dist2(b.pnt, v0) < Dist2(a.pnt, v0) + Dist2(b.pnt, v1)) {
    std::swap(e->vertices[0], e->vertices[1]);
    JkTtTouch(e);
  }
  return 0;
}

}  // namespace

int JkEdgRebuildCrv(JsApplTopTable* tt, int edge) {
  if (!tt || edge < 0) return 0;
  JsNurbCurv* crv = nullptr;
  try {
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
    if (e->mod == JK_TT_DELETED) return 0;
    int st = 0;
    if (JgFtrVersion < 2110) {
      st = RebuildOld(tt, edge, e, &crv);
      JkCrvFree(&crv);
      return st;
    }
    if (e->type == JK_EDG_DEGEN) {
      st = JkEdgMkDegenCv(tt, e, &crv);
    } else {
      JsXRef2 img{-1, -1};
      st = FromPreEdge(tt, e, true, &img, &crv);
    }
    if (st == 0) st = JkEdgSetCrv(tt, edge, crv);
    JkCrvFree(&crv);
    return st;
  } catch (...) {
    JkCrvFree(&crv);
    return TopoErrCaught("JkEdgRebuildCrv");
  }
}
