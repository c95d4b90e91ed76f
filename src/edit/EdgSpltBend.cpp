// The edge split at a bend: nearest point, split and the independent
// pre-edges of every face at the new vertex.
#include "edit/EdgSpltBend.h"

#include <cmath>

#include "edit/EdgSplit.h"
#include "query/EdgeMkRefine.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/Unshare.h"
#include "geom/GeomCopy.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "query/EdgEval.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

namespace {

struct EntHold {
  JsGeomEnt ent{1, {nullptr}, nullptr, nullptr, -1, -1};
  ~EntHold() { JkGeomEntPurge(&ent); }
};

struct SrfHold {
  JsNurbSurf* srf = nullptr;
  ~SrfHold() { JkSrfFree(&srf); }
};

// The point of the edge nearest to bend and its curve parameter.
int NearestOnEdge(JsApplTopTable* tt, int edge, JsPoint* bend, double* t, JsPoint* at) {
  EntHold refined;
  if (int st = JkEdgeMkRefine(tt, edge, &refined.ent)) return st;
  JsGeomEnt target{0, {nullptr}, nullptr, nullptr, -1, -1};
  target.pnt = bend;
  double par[2] = {0.0, 0.0};
  double d = 0.0;
  if (int st = JkNrbEvalDist(&refined.ent, &target, 3, par, nullptr, at, nullptr, &d)) return st;
  *t = par[0];
  return 0;
}

// Sets the ends of the inexact pre-edge pairs of the two edges at the split
// vertex to its point projected onto each face's surface.
int UnsharePEdges(JsApplTopTable* tt, int edge, int newEdge, const JsPoint& vtxPnt, double tol) {
  JsEdge* olde = nullptr;
  JsEdge* newe = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &olde)) return st;
  if (int st = JkTtGetPtr(tt->tbl_edge, newEdge, &newe)) return st;
  const int n = JkTtCount(olde->list_img);
  for (int i = 0; i < n; ++i) {
    JsXRef2* pRef = nullptr;
    JsXRef2* qRef = nullptr;
    if (int st = JkTtGetPtr(olde->list_img, i, &pRef)) return st;
    if (int st = JkTtGetPtr(newe->list_img, i, &qRef)) return st;
    const JsXRef2 p = *pRef, q = *qRef;
    if (JkPEdgGetExact(tt, p.a, p.b) == 1) continue;
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    JsPreEdge* qe = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, p.a, &lp)) return st;
    if (int st = JkTtGetPtr(lp->list_uvcv, p.b, &pe)) return st;
    JsLoop* lq = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, q.a, &lq)) return st;
    if (int st = JkTtGetPtr(lq->list_uvcv, q.b, &qe)) return st;
    const double s = std::fabs(pe->interval[0] - qe->interval[1]) <= 1e-9 ? pe->interval[0] : pe->interval[1];
    JsPoint2 uv{0.0, 0.0};
    {
      SrfHold srf;
      if (int st = JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &srf.srf)) return st;
      double start[3] = {0.0, 0.0, 0.0};
      if (int st = JkPEdgEvalPt2D(tt, p.b, p.a, s, 0, start, nullptr, nullptr)) return st;
      const JsPoint2 uv0{start[0], start[1]};
      const double ur[2] = {srf.srf->uk.t0, srf.srf->uk.t1}, vr[2] = {srf.srf->vk.t0, srf.srf->vk.t1};
      JsPoint foot{};
      // A foot on a bound of the ranges is an answer: an edge's point lies on
      // its face's boundary, often on the surface's own bound.
      const int pr =
          JkSrfPrjPntGlbl(srf.srf, &vtxPnt, &uv0, ur, vr, 100, tol / 100.0, 1e-12, 0, nullptr, 0, &uv, &foot);
      if (pr < 0 && pr != JK_PRJ_ON_BOUND) return 1;
    }
    if (int st = JkPEUnshare(tt, &p, &q, &uv, 1)) return st;
    // The unshare may have grown the lists: fetch the edges again.
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &olde)) return st;
    if (int st = JkTtGetPtr(tt->tbl_edge, newEdge, &newe)) return st;
  }
  return 0;
}

}  // namespace

namespace {

int SpltBend(JsApplTopTable* tt, int edge, JsPoint* bend, double tol, int* newEdge, int* newVtx) {
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  const int v0 = e->vertices[0], v1 = e->vertices[1];
  double t = 0.0;
  JsPoint at{};
  if (int st = NearestOnEdge(tt, edge, bend, &t, &at)) return st;
  JsVertex* start = nullptr;
  JsVertex* end = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, v0, &start)) return st;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, v1, &end)) return st;
  const double tol2 = tol * tol, d0 = JkPt3Dist2Pnt(&at, &start->pnt), d1 = JkPt3Dist2Pnt(&at, &end->pnt);
  if (d0 * d0 < tol2 || d1 * d1 < tol2) return 1;
  int vtx = -1;
  if (int st = JkVtxMkUnique(tt, &at, start->shape_indx, &vtx)) return st;
  int made = -1;
  if (int st = JkEdgSpltAtT(tt, edge, &t, &made, &vtx)) {
    // The vertex was made for the split alone: it goes with it.
    JkVtxDel(tt, vtx);
    return st;
  }
  *newEdge = made;
  *newVtx = vtx;
  if (JkEdgGetExact(tt, edge) == 0) {
    if (int st = JkEdgesUnshare(tt, edge, made, vtx, 1)) return st;
  }
  return UnsharePEdges(tt, edge, made, at, tol);
}

}  // namespace

int JkEdgSpltBend(JsApplTopTable* tt, int edge, JsPoint* bend, double tol, int* newEdge, int* newVtx) {
  if (newEdge) *newEdge = -1;
  if (newVtx) *newVtx = -1;
  if (!tt || !bend || !newEdge || !newVtx) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgSpltBend");
  try {
    return SpltBend(tt, edge, bend, tol, newEdge, newVtx);
  } catch (...) {
    return TopoErrCaught("JkEdgSpltBend");
  }
}
