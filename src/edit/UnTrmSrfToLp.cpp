// The natural boundary of a face: the four sides of its surface's parameter
// rectangle as one loop, with the seam of a closed surface shared by the
// two sides that lie on it.
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EdgPEdgRef.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/SrfToFace.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/EntLists.h"
#include "query/GeomLoad.h"
#include "query/GeomSlot.h"
#include "query/ShlVrtxs.h"
#include "table/TopTabObjInit.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

constexpr double kSideLineTol = 1e-9;  // point tolerance of the side lines' maker

// What the operation holds while it works, released on every path.
struct UnTrmWork {
  JsNurbSurf* srf = nullptr;
  JsListObj* cands = nullptr;  // int32 vertex indices offered for reuse
  JsNurbCurv* line = nullptr;
  JsNurbCurv* c3 = nullptr;
  ~UnTrmWork() {
    JkSrfFree(&srf);
    JkListDel(&cands);
    JkCrvFree(&line);
    JkCrvFree(&c3);
  }
};

// Control point i of a curve with its weight divided out (3D).
JsPoint ControlPoint(const JsNurbCurv* c, int i) {
  const double* q = c->cps + static_cast<long>(i) * c->stride;
  const int dim = c->stride - c->rational;
  const double w = c->rational ? q[c->stride - 1] : 1.0;
  return {q[0] / w, dim > 1 ? q[1] / w : 0.0, dim > 2 ? q[2] / w : 0.0};
}

// Every control point the same point as the first within JgTolPoint.
bool CollapsedToPoint(const JsNurbCurv* c) {
  const JsPoint p0 = ControlPoint(c, 0);
  for (int i = 1; i < c->ncp; ++i) {
    const JsPoint p = ControlPoint(c, i);
    if (!JkPntSame(3, &p.x, &p0.x, JgTolPoint)) return false;
  }
  return true;
}

// The point of the curve at the start (end 0) or end of its interval; a
// curve the geometry layer cannot evaluate there (one collapsed to a point)
// gives its first or last control point.
JsPoint CurveEnd(const JsNurbCurv* c, int end) {
  JsPoint p{};
  if (JkCrvEvalPnt(c, end == 0 ? c->kv.t0 : c->kv.t1, &p) == 0) return p;
  return ControlPoint(c, end == 0 ? 0 : c->ncp - 1);
}

// The vertex of the shape at p: a candidate within JgTolPoint or a new one,
// which then joins the candidates.
int CornerVertex(JsApplTopTable* tt, UnTrmWork& w, const JsPoint& p, int shape, int* vtx) {
  const int before = JkTtCount(tt->tbl_vrtx);
  if (int st = JkVtxMkCkLst(tt, w.cands, &p, JgTolPoint, shape, vtx)) return st;
  if (*vtx < before) return 0;
  const int32_t v = *vtx;
  return JkListSet(w.cands, w.cands->count, &v);
}

// A new edge on the image of the side line (w.line) on the surface, between
// the vertices at its ends, with an empty pre-image list.
int SideEdge(JsApplTopTable* tt, UnTrmWork& w, int shape, int* edge) {
  *edge = -1;
  JkCrvFree(&w.c3);
  if (int st = JkCrvUVtoNrb(w.srf, w.line, JgTolPoint, &w.c3)) return st;
  JsEdge rec{};
  JkTopTabObjInit(JK_TT_EDGE, JK_TT_ADDED, &rec);
  rec.interval[0] = w.c3->kv.t0;
  rec.interval[1] = w.c3->kv.t1;
  for (int end = 0; end < 2; ++end) {
    if (int st = CornerVertex(tt, w, CurveEnd(w.c3, end), shape, &rec.vertices[end])) return st;
  }
  rec.type = rec.vertices[0] == rec.vertices[1] && CollapsedToPoint(w.c3) ? JK_EDG_DEGEN : JK_EDG_STD;
  if (int st = JkTopTabAddGeom(tt, JK_ADDGEOM_CURVE, w.c3, -1, nullptr, &rec.geom_idx)) return st;
  if (!tt->tbl_edge && JkListMk(3, static_cast<int>(sizeof(JsEdge)), 2000, 2000, 0, &tt->tbl_edge) != 0) return 1;
  if (int st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 1, 0, &rec.list_img)) return st;
  const int idx = tt->tbl_edge->count;
  if (int st = JkTtSet(tt->tbl_edge, idx, &rec)) {
    JkListDel(&rec.list_img);
    return st;
  }
  *edge = idx;
  if (int st = JkVtxAddEdg(tt, rec.vertices[0], idx)) return st;
  return JkVtxAddEdg(tt, rec.vertices[1], idx);
}

// The loop of the face {shell, face}: its lp_indx, or a new empty one that
// becomes it.
int FaceLoop(JsApplTopTable* tt, int shell, int face, int* loop) {
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc) return 1;
  *loop = fc->lp_indx;
  if (*loop >= 0) return 0;
  if (!tt->tbl_loop && JkListMk(3, static_cast<int>(sizeof(JsLoop)), 1000, 1000, 0, &tt->tbl_loop) != 0) return 1;
  JsLoop rec{};
  JkTopTabObjInit(JK_TT_LOOP, JK_TT_ADDED, &rec);
  rec.face_indx = {shell, face};
  if (int st = JkListMk(2, static_cast<int>(sizeof(JsPreEdge)), 4, 4, 0, &rec.list_uvcv)) return st;
  const int idx = tt->tbl_loop->count;
  if (int st = JkTtSet(tt->tbl_loop, idx, &rec)) {
    JkListDel(&rec.list_uvcv);
    return st;
  }
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc) return 1;
  fc->lp_indx = idx;
  *loop = idx;
  return 0;
}

int UnTrmSrfToLp(JsApplTopTable* tt, int shell, int face) {
  UnTrmWork w;
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, shell, face, &shl, &fc) != 0 || !fc || fc->mod == JK_TT_DELETED || shl->mod == JK_TT_DELETED)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkUnTrmSrfToLp: face");
  if (int st = JkFaceGetSrf(tt, face, shell, &w.srf)) return st;
  if (!w.srf) return 1;
  int shape = -1;
  if (int st = JkShlGetInfo(tt, shell, nullptr, &shape, nullptr, nullptr)) return st;
  int lp = -1;
  if (int st = FaceLoop(tt, shell, face, &lp)) return st;
  if (int st = JkShlGetVrtxs(tt, shell, JK_SHL_EDGES_ALL, &w.cands)) return st;
  if (!w.cands && ttutil::IntListMk(8, 8, &w.cands) != 0) return 1;
  JsLoop* lr = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, lp, &lr)) return st;
  if (JkTtCount(lr->list_uvcv) > 0) return 0;
  if (!lr->list_uvcv && JkListMk(2, static_cast<int>(sizeof(JsPreEdge)), 4, 4, 0, &lr->list_uvcv) != 0) return 1;

  // The parameter rectangle from the knots.
  JsKnotVec* kv[2] = {&w.srf->uk, &w.srf->vk};
  for (JsKnotVec* k : kv) {
    k->t0 = k->knots[k->degree];
    k->t1 = k->knots[k->nknots - k->degree - 1];
  }
  const double c[4][2] = {{w.srf->uk.t0, w.srf->vk.t0},
                          {w.srf->uk.t1, w.srf->vk.t0},
                          {w.srf->uk.t1, w.srf->vk.t1},
                          {w.srf->uk.t0, w.srf->vk.t1}};
  // From 1900 the two sides on a seam share one edge: side 3 side 1's when
  // the surface closes in u, else side 2 side 0's when it closes in v.
  int seamFrom = -1, seamTo = -1;
  if (FtrFrom(kFtrV1900) && w.srf->uk.closed) {
    seamFrom = 1;
    seamTo = 3;
  } else if (FtrFrom(kFtrV1900) && w.srf->vk.closed) {
    seamFrom = 0;
    seamTo = 2;
  }
  int sideEdge[4] = {-1, -1, -1, -1};
  for (int k = 0; k < 4; ++k) {
    JkCrvFree(&w.line);
    if (int st = JkNrbMkCrv(1, 2, c[k], c[(k + 1) % 4], kSideLineTol, &w.line)) return st;
    JsPreEdge pe{};
    JkTopTabObjInit(JK_TT_PEDGE, JK_TT_ADDED, &pe);
    if (int st = JkTopTabAddGeom(tt, JK_ADDGEOM_UVCURVE, w.line, -1, nullptr, &pe.uvcv)) return st;
    pe.interval[0] = w.line->kv.t0;
    pe.interval[1] = w.line->kv.t1;
    pe.loop_index = lp;
    pe.next = (k + 1) % 4;
    pe.edge_dir = 1;
    if (k == seamTo) {
      pe.edge_dir = -1;
      sideEdge[k] = sideEdge[seamFrom];
    } else if (int st = SideEdge(tt, w, shape, &sideEdge[k])) {
      return st;
    }
    pe.edg_indx = sideEdge[k];
    if (int st = JkTtGetPtr(tt->tbl_loop, lp, &lr)) return st;
    if (JkBndBoxMrg(2, lr->box, w.line->box, lr->box) != 0) return 1;
    if (int st = JkTtSet(lr->list_uvcv, k, &pe)) return st;
    const JsXRef2 img{lp, k};
    if (int st = JkEdgAddPEdgRf(tt, sideEdge[k], &img)) return st;
    if (k == seamTo) {
      JsEdge* e = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_edge, sideEdge[k], &e)) return st;
      e->type = JK_EDG_SEAM;
    }
  }

  if (JkTtGetPtr(tt->tbl_loop, lp, &lr) != 0 || JkFaceGet(tt, shell, face, &shl, &fc) != 0 || !fc) return 1;
  lr->face_indx = {shell, face};
  JkTtTouch(lr);
  JkBndBoxMrg(3, fc->box, w.srf->box, fc->box);
  JkBndBoxMrg(3, shl->box, fc->box, shl->box);
  JkTtTouch(shl);
  JkFaceMarkMod(fc, 1);
  return 0;
}

}  // namespace

int JkUnTrmSrfToLp(JsApplTopTable* tt, int shell, int face) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkUnTrmSrfToLp");
  try {
    return UnTrmSrfToLp(tt, shell, face);
  } catch (...) {
    return TopoErrCaught("JkUnTrmSrfToLp");
  }
}
