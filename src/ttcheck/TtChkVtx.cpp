// The vertex step of the table check: application data, the stored gap, and
// the ends of the edge and pre-edge curves at each vertex against the gap
// computed now; and the count of a vertex's edges on each of its faces.
#include <algorithm>
#include <cmath>
#include <set>

#include "core/JkList.h"
#include "edit/ChkQuery.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "query/LoopFaceGeom.h"
#include "query/VtxTol.h"
#include "table/TtEntLists.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"
#include "table/check/PuErr.h"
#include "ttcheck/TtChkGeom.h"
#include "ttcheck/TtChkVtxEdg.h"

using namespace ttchk;

namespace {

enum class Step { kNext, kEnd };

// The ends of the edge's 3D curve against the vertex (110). A curve that
// cannot be copied records 206 and ends the check.
Step EdgeEnds(JsApplTopTable* tt, int v, const JsPoint& p, int edge, double gap) {
  CrvCopy crv;
  if (JkEdgGetCrv(tt, edge, &crv.p) != 0 || !crv.p) {
    PuErrSet(2, 206, tt, edge);
    return Step::kEnd;
  }
  JsPoint a{}, b{};
  if (JkCrvEvalPnt(crv.p, crv.p->kv.t0, &a) != 0 || JkCrvEvalPnt(crv.p, crv.p->kv.t1, &b) != 0) return Step::kNext;
  const double d = std::min(Dist(a, p), Dist(b, p));
  if (d > gap && d > TolPointExactMin()) PuErrSet(1, 110, tt, v, edge, d, gap);
  return Step::kNext;
}

// The ends of each pre-edge curve of the edge on its surface (111). Deleted
// loops and pre-edges are passed over, as the gap measure passes them over.
Step ImageEnds(JsApplTopTable* tt, int v, const JsPoint& p, int edge, double gap) {
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return Step::kEnd;
  const int n = JkTtCount(e->list_img);
  for (int i = 0; i < n; ++i) {
    JsXRef2 img{};
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || JkListGet(e->list_img, i, &img) != 0) return Step::kEnd;
    int mod = JK_TT_DELETED;
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, img.a, &lp) != 0 || JkPEdgGetModAt(tt, img.a, img.b, &mod) != 0) return Step::kEnd;
    if (lp->mod == JK_TT_DELETED || mod == JK_TT_DELETED) continue;
    SrfCopy srf;
    CrvCopy uv;
    if (LoopGetSrf(tt, img.a, &srf.p) != 0 || JkPEdgGetCrv2d(tt, img.b, img.a, &uv.p) != 0 || !srf.p || !uv.p)
      return Step::kEnd;
    JsPoint a{}, b{};
    if (!UvPoint(uv.p, srf.p, uv.p->kv.t0, &a) || !UvPoint(uv.p, srf.p, uv.p->kv.t1, &b)) continue;
    const double d = std::min(Dist(a, p), Dist(b, p));
    if (d > gap && d > TolPointExactMin()) PuErrSet(1, 111, tt, v, img.a, img.b, d, gap);
  }
  return Step::kNext;
}

// One vertex; kEnd when a read failure ends the whole check.
Step CheckVertex(JsApplTopTable* tt, int v) {
  JsVertex* vx = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, v, &vx) != 0) return Step::kEnd;
  if (vx->mod == JK_TT_DELETED) return Step::kNext;
  if (vx->app.data || vx->app.kind > 0) PuErrSet(1, 104, tt, v);
  const double gap = JkVtxGetFreshGap(tt, v);
  if (JkTtGetPtr(tt->tbl_vrtx, v, &vx) != 0) return Step::kEnd;
  if (JkTtTolIsSet(JkVtxGetTol2(vx))) {
    const double tol = JkVtxGetTol(tt, v);
    if ((gap > JgChkTolCvSame || tol > JgChkTolCvSame) && std::fabs(gap - tol) > TolPointExactMin())
      PuErrSet(1, 113, tt, v, gap, tol);
    if (JkTtGetPtr(tt->tbl_vrtx, v, &vx) != 0) return Step::kEnd;
  }
  const JsPoint p = vx->pnt;
  const int n = JkTtCount(vx->edges);
  for (int i = 0; i < n; ++i) {
    int edge = -1;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, v, &vx) != 0 || JkListGet(vx->edges, i, &edge) != 0) return Step::kEnd;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return Step::kEnd;
    if (e->mod == JK_TT_DELETED || (e->vertices[0] != v && e->vertices[1] != v)) continue;
    if (e->geom_idx >= 0 && e->type != JK_EDG_DEGEN && EdgeEnds(tt, v, p, edge, gap) == Step::kEnd) return Step::kEnd;
    if (ImageEnds(tt, v, p, edge, gap) == Step::kEnd) return Step::kEnd;
  }
  return Step::kNext;
}

}  // namespace

int JkTopTabChkVtxs(JsApplTopTable* tt) {
  try {
    if (!tt) return 0;
    const int n = JkTtCount(tt->tbl_vrtx);
    for (int v = 0; v < n; ++v) {
      if (CheckVertex(tt, v) == Step::kEnd) break;
    }
    return 0;
  } catch (...) {
    TopoErrCaught("JkTopTabChkVtxs");
    return 0;
  }
}

int JkVtxChkFaceEdgs(JsApplTopTable* tt, int vertex) {
  try {
    JsListObj* faces = nullptr;
    JsListObj* shells = nullptr;
    int count = 0;
    if (int st = JkVtxGetFaces(tt, vertex, &faces, &shells, &count)) return st;
    struct Lists {
      JsListObj** a;
      JsListObj** b;
      ~Lists() {
        JkListDel(a);
        JkListDel(b);
      }
    } guard{&faces, &shells};
    // The vertex's standard edges (neither seams nor degenerate).
    std::set<int> own;
    JsVertex* vx = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_vrtx, vertex, &vx)) return st;
    for (int i = 0; i < JkTtCount(vx->edges); ++i) {
      int edge = -1;
      JsEdge* e = nullptr;
      if (int st = JkListGet(vx->edges, i, &edge)) return st;
      if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) continue;
      if (e->type != JK_EDG_SEAM && e->type != JK_EDG_DEGEN) own.insert(edge);
    }
    for (int f = 0; f < count; ++f) {
      int face = -1, shell = -1;
      if (int st = JkListGet(faces, f, &face)) return st;
      if (int st = JkListGet(shells, f, &shell)) return st;
      JsListObj* edges = nullptr;
      if (int st = JkFaceGetEdges(tt, shell, face, &edges)) return st;
      int matches = 0;
      bool many = false;
      for (int k = 0; k < JkTtCount(edges) && !many; ++k) {
        int edge = -1;
        if (JkListGet(edges, k, &edge) == 0 && own.count(edge)) many = ++matches > 2;
      }
      JkListDel(&edges);
      if (!many) continue;
      JsFace* fc = nullptr;
      if (int st = JkFaceGet(tt, shell, face, nullptr, &fc)) return st;
      PuErrSet(1, 115, tt, vertex, fc ? fc->lp_indx : -1);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkVtxChkFaceEdgs");
  }
}
