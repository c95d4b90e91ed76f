// Profiles made into oriented loops: the curves' directions along the chain,
// the shared edge maker and the loop maker itself.
#include "edit/PrfToLoop.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/JkGlobals.h"
#include "edit/CrvCollapsed.h"
#include "edit/EdgPEdgRef.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/EntMkGeom.h"
#include "edit/LoopLinks.h"
#include "edit/VtxMerge.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/FaceLim.h"
#include "query/GeomSlot.h"
#include "query/LoopArea.h"
#include "table/TopTabObjInit.h"
#include "table/TopoErr.h"

namespace {

// Where the curves are evaluated for the surface's parameter tolerance: off
// the middle, so that a symmetric curve is not met at a special point.
constexpr double kProbeAt = 0.57359;

double Dist2(const JsPoint2& a, const JsPoint2& b) { return (a.u - b.u) * (a.u - b.u) + (a.v - b.v) * (a.v - b.v); }

int Ends(const JsNurbCurv* c, JsPoint2* s, JsPoint2* e) {
  if (JkCrvEvalEndPnt(c, 0, s) != 0 || JkCrvEvalEndPnt(c, 1, e) != 0) return 1;
  return 0;
}

// Deletes what a failed make left: edges and vertices from the given counts
// on (both deleters leave a DELETED record alone).
void DropFrom(JsApplTopTable* tt, int edgeFrom, int vtxFrom) {
  for (int e = JkTtCount(tt->tbl_edge) - 1; e >= edgeFrom; --e) JkEdgeDel(tt, e);
  for (int v = JkTtCount(tt->tbl_vrtx) - 1; v >= vtxFrom; --v) JkVtxDel(tt, v);
}

// The start (end 0) or end point of a 3D curve; a curve collapsed to a point
// (flagged so, or the image of a side along a pole), which the geometry
// layer does not evaluate, gives its clamped end control point.
int CurveEnd(const JsNurbCurv* c, int end, JsPoint* p) {
  if (!edit_detail::CrvCollapsed(c)) return JkCrvEvalEndPnt(c, end, p);
  if (c->ncp < 1 || !c->cps || c->stride - c->rational != 3) return 1;
  const double* q = c->cps + static_cast<long>(end == 0 ? 0 : c->ncp - 1) * c->stride;
  const double w = c->rational ? q[3] : 1.0;
  if (w == 0.0) return 1;
  *p = {q[0] / w, q[1] / w, q[2] / w};
  return 0;
}

// Merges the live vertices of the list that coincide within tol, each into
// the first of its kind; a merged vertex's later entries name the kept one.
int MergeCoincident(JsApplTopTable* tt, std::vector<int>& vtx, double tol) {
  for (size_t i = 0; i < vtx.size(); ++i) {
    for (size_t j = i + 1; j < vtx.size(); ++j) {
      if (vtx[i] == vtx[j]) continue;
      JsVertex* a = nullptr;
      JsVertex* b = nullptr;
      if (JkTtGetPtr(tt->tbl_vrtx, vtx[i], &a) != 0 || JkTtGetPtr(tt->tbl_vrtx, vtx[j], &b) != 0) return 1;
      if (a->mod == JK_TT_DELETED || b->mod == JK_TT_DELETED || !JkPnt3Same(&a->pnt, &b->pnt, tol)) continue;
      const int gone = vtx[j];
      if (JkVtxMerge(tt, vtx[i], gone) != 0) return 1;
      std::replace(vtx.begin(), vtx.end(), gone, vtx[i]);
    }
  }
  return 0;
}

// The straight segment from p to q, also where the two coincide (a curve
// collapsed to a point, flagged degenerate), which the line maker refuses:
// a unit line from p is made and its far end moved onto q.
int Segment(const JsPoint& p, const JsPoint& q, JsNurbCurv** c3) {
  const JsPoint far{p.x + 1.0, p.y, p.z};
  if (MakeLine(&p, &far, 3, c3) != 0) return 1;
  JsNurbCurv* c = *c3;
  if (c->ncp != 2 || c->rational || c->stride != 3) {
    JkCrvFree(c3);
    return 1;
  }
  const double end[3] = {q.x, q.y, q.z}, start[3] = {p.x, p.y, p.z};
  for (int k = 0; k < 3; ++k) {
    c->cps[3 + k] = end[k];
    c->box[2 * k] = std::min(start[k], end[k]);
    c->box[2 * k + 1] = std::max(start[k], end[k]);
  }
  c->shape = JkPnt3Same(&p, &q, JgTolPoint) ? JK_SHAPE_DEGEN : JK_SHAPE_STRAIGHT;
  return 0;
}

// The 3D curve of profile curve c: its image on the surface, or the segment
// between the surface points of its ends when it is smaller than the
// surface's parameter tolerance there.
int EdgeCurve(double tol, const JsNurbSurf* srf, const JsNurbCurv* c, JsNurbCurv** c3) {
  *c3 = nullptr;
  JsPoint at{};
  if (JkCrvEvalPnt(c, c->kv.t0 + kProbeAt * (c->kv.t1 - c->kv.t0), &at) != 0) return 1;
  const double uv[2] = {at.x, at.y};
  double du = 0.0, dv = 0.0;
  if (JkSrfGetUVTol(srf, uv, tol, &du, &dv) != 0) return 1;
  const double eu = c->box[1] - c->box[0], ev = c->box[3] - c->box[2];
  // A vanishing parameter step counts the curve as large: its image is taken.
  const bool large = du <= 0.0 || dv <= 0.0 || eu / du + ev / dv >= 1.0;
  if (large) {
    if (JkCrvUVtoNrb(srf, c, tol, c3) != 0) return 1;
    if (!c->kv.closed && !srf->uk.closed && !srf->vk.closed) (*c3)->kv.closed = 0;
    return 0;
  }
  JsPoint2 s{}, e{};
  if (Ends(c, &s, &e) != 0) return 1;
  JsEvalSurf ps{}, pe{};
  if (JkSrfEvalGeom(srf, s.u, s.v, 0, &ps) != 0 || JkSrfEvalGeom(srf, e.u, e.v, 0, &pe) != 0) return 1;
  return Segment(ps.pnt, pe.pnt, c3);
}

}  // namespace

int PrfLpCrvDirs(const JsTrmBndNode* prf, int* dirs) {
  if (!prf || !dirs || prf->ncrv < 0 || (prf->ncrv > 0 && !prf->crvs))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "PrfLpCrvDirs");
  try {
    const int n = prf->ncrv;
    if (n < 2) return 0;
    JsPoint2 ps{}, pe{};
    if (Ends(&prf->crvs[n - 1], &ps, &pe) != 0) return 1;
    for (int i = 0; i + 1 < n; ++i) {
      JsPoint2 s{}, e{};
      if (Ends(&prf->crvs[i], &s, &e) != 0) return 1;
      const double a = std::min(Dist2(s, pe), Dist2(s, ps));
      const double b = std::min(Dist2(e, ps), Dist2(e, pe));
      dirs[i] = b <= a ? -1 : 1;
      if (i == 0) {
        if (dirs[0] == -1) {
          dirs[n - 1] = Dist2(e, pe) <= Dist2(e, ps) ? 1 : -1;
        } else {
          dirs[n - 1] = Dist2(s, pe) <= Dist2(s, ps) ? 1 : -1;
        }
      }
      ps = s;
      pe = e;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("PrfLpCrvDirs");
  }
}

int JkEdgMkUnique(JsApplTopTable* tt, const JsNurbCurv* crv, int shape, int* start, int* end, int* edge) {
  if (edge) *edge = -1;
  if (!tt || !crv || !start || !end || !edge) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgMkUnique");
  const int vtxFrom = JkTtCount(tt->tbl_vrtx);
  const int edgeFrom = JkTtCount(tt->tbl_edge);
  const int s0 = *start, e0 = *end;
  const auto fail = [&]() {
    DropFrom(tt, edgeFrom, vtxFrom);
    *start = s0;
    *end = e0;
    *edge = -1;
    return 1;
  };
  try {
    if (!tt->tbl_edge && JkListMk(3, static_cast<int>(sizeof(JsEdge)), 1500, 1500, 0, &tt->tbl_edge) != 0) return 1;
    JsEdge rec{};
    JkTopTabObjInit(JK_TT_EDGE, JK_TT_ADDED, &rec);
    if (JkTopTabAddGeom(tt, JK_ADDGEOM_CURVE, crv, -1, nullptr, &rec.geom_idx) != 0) return fail();
    if (*start < 0) {
      JsPoint p{};
      if (CurveEnd(crv, 0, &p) != 0 || JkVtxMkUnique(tt, &p, shape, start) != 0) return fail();
    }
    if (*end < 0) {
      const JsKnotVec& kv = crv->kv;
      const bool whole = kv.knots && kv.nknots > 2 * kv.degree + 1 && std::abs(kv.knots[kv.degree] - kv.t0) < 1e-9 &&
                         std::abs(kv.knots[kv.nknots - kv.degree - 1] - kv.t1) < 1e-9;
      if (kv.closed && whole) {
        *end = *start;
      } else {
        JsPoint p{};
        if (CurveEnd(crv, 1, &p) != 0 || JkVtxMkUnique(tt, &p, shape, end) != 0) return fail();
      }
    }
    rec.exact = 1;
    rec.interval[0] = crv->kv.t0;
    rec.interval[1] = crv->kv.t1;
    rec.type = JK_EDG_STD;
    rec.vertices[0] = *start;
    rec.vertices[1] = *end;
    if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 1, 0, &rec.list_img) != 0) return fail();
    const int idx = JkTtCount(tt->tbl_edge);
    if (JkTtSet(tt->tbl_edge, idx, &rec) != 0) {
      JkListDel(&rec.list_img);
      return fail();
    }
    if (JkVtxAddEdg(tt, *start, idx) != 0 || JkVtxAddEdg(tt, *end, idx) != 0) return fail();
    *edge = idx;
    return 0;
  } catch (...) {
    TopoErrCaught("JkEdgMkUnique");
    return fail();
  }
}

int JkPrfToLoop(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face, const JsNurbSurf* srf,
                const JsTrmBndNode* prf, int depth, int* loop) {
  if (loop) *loop = -1;
  if (!tt || !face || !srf || !prf || !loop || prf->ncrv <= 0 || !prf->crvs || depth < 0)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPrfToLoop");
  const int vtxFrom = JkTtCount(tt->tbl_vrtx);
  const int edgeFrom = JkTtCount(tt->tbl_edge);
  int lp = -1;
  int oldFirst = -2;  // the face's lp_indx before it was set here (-2: not set)
  JsNurbCurv* c3 = nullptr;
  const auto fail = [&]() {
    JkCrvFree(&c3);
    if (lp >= 0) JkLoopDel(tt, lp);
    DropFrom(tt, edgeFrom, vtxFrom);
    JsFace* fc = nullptr;
    if (oldFirst != -2 && JkFaceGet(tt, face->a, face->b, nullptr, &fc) == 0) fc->lp_indx = oldFirst;
    *loop = -1;
    return 1;
  };
  try {
    if (JkLoopMk(tt, &lp) != 0) return fail();
    JsLoop* lr = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, lp, &lr) != 0) return fail();
    lr->face_indx = *face;
    const bool validFace = face->a >= 0 && face->b >= 0;
    if (depth == 0 && validFace) {
      JsShell* shl = nullptr;
      JsFace* fc = nullptr;
      if (JkFaceGet(tt, face->a, face->b, &shl, &fc) != 0) return fail();
      if (shl->mod == JK_TT_DELETED || fc->mod == JK_TT_DELETED) return fail();
      oldFirst = fc->lp_indx;
      fc->lp_indx = lp;
    }
    const int n = prf->ncrv;
    std::vector<int> dirs(n, 1);
    if (n >= 2 && PrfLpCrvDirs(prf, dirs.data()) != 0) return fail();
    for (int i = 0; i < n; ++i) {
      int pe = -1;
      if (JkPEdgMk(tt, lp, &prf->crvs[i], -1, &pe) != 0 || pe != i) return fail();
      JsPreEdge* pr = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, lp, &lr) != 0 || JkTtGetPtr(lr->list_uvcv, pe, &pr) != 0) return fail();
      pr->next = (i + 1) % n;
      pr->edge_dir = 1;
      pr->loop_dir = dirs[i];
    }
    double area = 0.0;
    if (JkLoopUvArea(tt, lp, &area) != 0) return fail();
    const bool reversed = depth % 2 == 0 ? area < 0.0 : area > 0.0;
    if (reversed) {
      if (JkLoopRvrsDir(tt, lp) != 0) return fail();
      for (int& d : dirs) d = -d;
    }
    if (JgFtrVersion >= 701 && validFace && JkLoopSetUVBox(tt, lp, 1) != 0) return fail();
    std::vector<int> merge;
    merge.reserve(n);
    int first = -1, prevEnd = -1;
    std::vector<std::pair<int, bool>> made;  // edge, its curve flagged degenerate
    for (int k = 0; k < n; ++k) {
      const int i = reversed ? n - 1 - k : k;
      if (EdgeCurve(tol, srf, &prf->crvs[i], &c3) != 0) return fail();
      int vs = k == 0 ? -1 : prevEnd;
      int ve = k > 0 && k == n - 1 ? first : -1;
      if (dirs[i] == -1) std::swap(vs, ve);
      int e = -1;
      if (JkEdgMkUnique(tt, c3, shape, &vs, &ve, &e) != 0) return fail();
      if (dirs[i] == -1) std::swap(vs, ve);
      const bool closed = c3->kv.closed != 0;
      made.emplace_back(e, edit_detail::CrvCollapsed(c3));
      JkCrvFree(&c3);
      if (k == 0) {
        first = vs;
        if (!closed) merge.push_back(vs);
      }
      if (k + 1 < n) merge.push_back(ve);
      prevEnd = ve;
      JsPreEdge* pr = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, lp, &lr) != 0 || JkTtGetPtr(lr->list_uvcv, i, &pr) != 0) return fail();
      pr->edg_indx = e;
      const JsXRef2 img{lp, i};
      if (JkEdgAddPEdgRf(tt, e, &img) != 0) return fail();
    }
    for (const auto& [e, degen] : made) {
      JsEdge* er = nullptr;
      if (!degen) continue;
      if (JkTtGetPtr(tt->tbl_edge, e, &er) != 0) return fail();
      er->type = JK_EDG_DEGEN;
    }
    if (MergeCoincident(tt, merge, tol) != 0) return fail();
    *loop = lp;
    return 0;
  } catch (...) {
    TopoErrCaught("JkPrfToLoop");
    return fail();
  }
}
