// Makers that copy curves into the table: pre-edges, edges with their end
// vertices, and loops from profile nodes.
#include "edit/EntMkGeom.h"

#include <vector>

#include "core/JkGlobals.h"
#include "edit/EdgMkShl.h"
#include "edit/EdgPEdgRef.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/SrfToFace.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/GeomSlot.h"
#include "table/TopTabObjInit.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// Curve kinds whose pre-edges are exact: lines, arcs and circles.
bool ExactKind(int kind) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 11:
    case 20:
    case 21:
    case 22:
    case 23: return true;
    default: return false;
  }
}

// Every control point within JgTolPoint of the first (weights divided out).
bool CollapsedNet(const JsNurbCurv* c) {
  // The stride counts the doubles of one control point with its weight, so a rational curve of
  // stride 4 has 3 coordinates and its weight sits at index 3.
  const int dim = c->stride - c->rational;
  const auto at = [&](int i, int k) {
    const double* q = c->cps + static_cast<long>(i) * c->stride;
    return c->rational ? q[k] / q[c->stride - 1] : q[k];
  };
  // Squared lengths are compared, which saves a root per point. A point exactly at the tolerance
  // still counts as collapsed, and a curve with a single control point is collapsed because the
  // loop never runs.
  const double tol2 = JgTolPoint * JgTolPoint;
  for (int i = 1; i < c->ncp; ++i) {
    double d2 = 0.0;
    for (int k = 0; k < dim; ++k) d2 += (at(i, k) - at(0, k)) * (at(i, k) - at(0, k));
    if (d2 > tol2) return false;
  }
  return true;
}

// The first or last control point of a curve (weight divided out): the end
// point of a clamped curve.
JsPoint EndControlPoint(const JsNurbCurv* c, int end) {
  const double* q = c->cps + static_cast<long>(end == 0 ? 0 : c->ncp - 1) * c->stride;
  const int dim = c->stride - c->rational;
  const double w = c->rational ? q[c->stride - 1] : 1.0;
  // A curve with two coordinates gets z = 0.
  return {q[0] / w, q[1] / w, dim > 2 ? q[2] / w : 0.0};
}

}  // namespace

int JkPEdgMk(JsApplTopTable* tt, int loop, const JsNurbCurv* uv, int edge, int* pe) {
  try {
    if (pe) *pe = -1;
    if (!tt || !pe) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgMk");
    JsPreEdge rec{};
    JkTopTabObjInit(JK_TT_PEDGE, JK_TT_ADDED, &rec);
    rec.interval[0] = 1e20;
    rec.interval[1] = -1e20;
    rec.exact = uv ? (ExactKind(uv->kind) ? 1 : 0) : -1;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
    if (!lp->list_uvcv && JkListMk(2, static_cast<int>(sizeof(JsPreEdge)), 10, 10, 0, &lp->list_uvcv) != 0) return 1;
    if (uv) {
      if (int st = JkTopTabAddGeom(tt, JK_ADDGEOM_UVCURVE, uv, -1, nullptr, &rec.uvcv)) return st;
      rec.interval[0] = uv->kv.t0;
      rec.interval[1] = uv->kv.t1;
      // The count is tested before the append below, so 0 means this is the loop's first pre-edge.
      // The box is then taken over rather than merged, since whatever an empty loop's box holds
      // must not widen the result.
      if (lp->list_uvcv->count == 0) {
        for (int k = 0; k < 4; ++k) lp->box[k] = uv->box[k];
      } else if (JkBndBoxMrg(2, lp->box, uv->box, lp->box) != 0) {
        return 1;
      }
    } else {
      rec.uvcv = -1;
      rec.interval[0] = rec.interval[1] = 0.0;
    }
    rec.edg_indx = edge;
    rec.loop_index = loop;
    rec.edge_dir = 0;
    rec.loop_dir = 0;
    rec.next = -1;
    // An index equal to the count makes the set below an append, so it has to be read before that
    // call.
    const int idx = lp->list_uvcv->count;
    if (int st = JkTtSet(lp->list_uvcv, idx, &rec)) return st;
    *pe = idx;
    if (edge < 0) return 0;
    // The reference names the pre-edge by loop and position, so it can only be added once the
    // record is stored. *pe is already set by then, and a caller sees the position even if adding
    // the reference fails.
    const JsXRef2 ref{loop, idx};
    return JkEdgAddPEdgRf(tt, edge, &ref);
  } catch (...) {
    return TopoErrCaught("JkPEdgMk");
  }
}

int JkFaceMk(JsApplTopTable* tt, int shell, const JsNurbSurf* srf, int* face, int* loop) {
  if (face) *face = -1;
  if (loop) *loop = -1;
  if (!tt || !srf) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceMk");
  try {
    if (!tt->tbl_loop && JkListMk(3, static_cast<int>(sizeof(JsLoop)), 1000, 1000, 0, &tt->tbl_loop) != 0) return 1;
    // Face and loop name each other, so the loop's index is fixed before the loop exists. It holds
    // only while nothing else is appended to the loop table before the set below.
    const int lp = tt->tbl_loop->count;
    int fc = -1;
    int st = JkSrfToFace(tt, shell, srf, lp, 0, 1, &fc);
    if (st == 0) {
      JsLoop rec{};
      JkTopTabObjInit(JK_TT_LOOP, JK_TT_ADDED, &rec);
      rec.face_indx = {shell, fc};
      st = JkListMk(2, static_cast<int>(sizeof(JsPreEdge)), 4, 5, 0, &rec.list_uvcv) != 0 ? 1 : 0;
      if (st == 0 && JkTtSet(tt->tbl_loop, lp, &rec) != 0) {
        // Until the append succeeds the pre-edge list belongs only to the local record, so it has
        // to be released here or it would leak.
        JkListDel(&rec.list_uvcv);
        st = 1;
      }
    }
    if (fc >= 0 && face) *face = fc;
    if (st != 0) {
      // A face appended before the failure stays, but names no loop that was
      // not made.
      JsFace* f = nullptr;
      if (fc >= 0 && JkFaceGet(tt, shell, fc, nullptr, &f) == 0 && f) f->lp_indx = -1;
      return st;
    }
    if (loop) *loop = lp;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkFaceMk");
  }
}

int EdgMkVtxs(JsApplTopTable* tt, double tol, int shape, int edge) {
  try {
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgMkVtxs");
    // The stored curve itself, also for an edge already typed degenerate
    // (whose fetch would make a curve at its start vertex, which it has not
    // got yet).
    JsEdge* rec = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &rec)) return st;
    JsNurbCurv* crv = nullptr;
    if (int st = JkTTGeomTblCurveGet(tt, 0, rec->geom_idx, &crv)) return st;
    int st = 0;
    // Failures leave this loop by break instead of returning, so that the fetched curve is freed
    // below on those paths too.
    for (int end = 0; end < 2 && st == 0; ++end) {
      JsEdge* e = nullptr;
      JsPoint at{};
      int v = -1;
      if ((st = JkTtGetPtr(tt->tbl_edge, edge, &e)) != 0) break;
      // The type alone does not decide: an edge typed degenerate whose control points are spread
      // out still goes to the evaluator.
      if (e->type == JK_EDG_DEGEN && CollapsedNet(crv)) {
        at = EndControlPoint(crv, end);  // the geometry layer evaluates no collapsed curve
      } else if ((st = JkCrvEvalPnt(crv, e->interval[end], &at)) != 0) {
        break;
      }
      // The second pass can find the vertex made by the first. A curve whose ends lie closer than
      // tol may therefore get one vertex for both ends, for example {7, 7}, and that vertex lists
      // the edge once.
      if ((st = JkVtxMk(tt, &at, tol, shape, &v)) != 0) break;
      if ((st = JkVtxAddEdg(tt, v, edge)) != 0) break;
      // The edge is fetched anew after the vertex calls instead of keeping a pointer across them.
      if ((st = JkTtGetPtr(tt->tbl_edge, edge, &e)) != 0) break;
      e->vertices[end] = v;
    }
    JkCrvFree(&crv);
    return st;
  } catch (...) {
    return TopoErrCaught("EdgMkVtxs");
  }
}

int EdgAppendOnCrv(JsApplTopTable* tt, const JsNurbCurv* crv, int type, int* edge) {
  if (!tt->tbl_edge && JkListMk(3, static_cast<int>(sizeof(JsEdge)), 1500, 1500, 0, &tt->tbl_edge) != 0) return 1;
  JsEdge rec{};
  JkTopTabObjInit(JK_TT_EDGE, JK_TT_ADDED, &rec);
  // The copy comes before the list is made, so a failed copy returns with no list to release.
  if (int st = JkTopTabAddGeom(tt, JK_ADDGEOM_CURVE, crv, -1, nullptr, &rec.geom_idx)) return st;
  rec.interval[0] = crv->kv.t0;
  rec.interval[1] = crv->kv.t1;
  rec.type = type;
  if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 1, 0, &rec.list_img) != 0) return 1;
  const int idx = tt->tbl_edge->count;
  if (JkTtSet(tt->tbl_edge, idx, &rec) != 0) {
    JkListDel(&rec.list_img);
    return 1;
  }
  *edge = idx;
  return 0;
}

int JkEdgMk(JsApplTopTable* tt, const JsNurbCurv* crv, double tol, int shape, int* edge) {
  try {
    if (edge) *edge = -1;
    if (!tt || !crv || !edge) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgMk");
    int idx = -1;
    if (int st = EdgAppendOnCrv(tt, crv, CollapsedNet(crv) ? JK_EDG_DEGEN : JK_EDG_STD, &idx)) return st;
    if (EdgMkVtxs(tt, tol, shape, idx) != 0) return 1;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, idx, &e) != 0) return 1;
    // This test needs the vertices set by EdgMkVtxs. A curve of degenerate shape that ends at two
    // different vertices keeps the type chosen from its control points.
    if (crv->shape == JK_SHAPE_DEGEN && e->vertices[0] == e->vertices[1]) e->type = JK_EDG_DEGEN;
    *edge = idx;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkEdgMk");
  }
}

int JkLoopFromPrf(JsApplTopTable* tt, const JsTrmBndNode* prf, const JsNurbSurf* srf, int shape, int shell, int* loop) {
  if (loop) *loop = -1;
  if (!tt || !prf || !srf || !loop || prf->ncrv < 0 || (prf->ncrv > 0 && !prf->crvs))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopFromPrf");
  int lp = -1;
  if (JkLoopMk(tt, &lp) != 0) return 1;
  std::vector<int> made;
  // Shared exit for failures once the loop exists: it undoes the loop and the edges collected in
  // made, and is also used from the catch block.
  const auto fail = [&]() {
    JkLoopDel(tt, lp);
    for (int e : made) JkEdgeDel(tt, e);
    *loop = -1;
    return 1;
  };
  try {
    const double t = JgTolPoint / 10.0;
    const int n = prf->ncrv;
    int last = -1;
    for (int i = 0; i < n; ++i) {
      JsNurbCurv* c3 = nullptr;
      if (JkCrvUVtoNrb(srf, &prf->crvs[i], t, &c3) != 0) return fail();
      int e = -1;
      int st = 0;
      // JkEdgMk can append an edge and then fail with its index still -1, so new edges are found
      // by comparing counts. With 12 edges before and 13 after, edge 12 is collected. This must
      // happen before the status is checked, or fail would miss it.
      const int before = JkTtCount(tt->tbl_edge);
      if (shell == -1) {
        st = JkEdgMk(tt, c3, t, shape, &e);
      } else {
        st = JkEdgMkShl(tt, c3, t, shape, shell, 0, &e);  // keeps to the shell's vertices
      }
      // The edge holds its own copy of the curve, so the mapped one is freed before any of the
      // returns below.
      JkCrvFree(&c3);
      for (int k = before; k < JkTtCount(tt->tbl_edge); ++k) made.push_back(k);
      if (st != 0) return fail();
      int pe = -1;
      if (JkPEdgMk(tt, lp, &prf->crvs[i], e, &pe) != 0) return fail();
      JsLoop* lr = nullptr;
      JsPreEdge* pr = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, lp, &lr) != 0 || JkTtGetPtr(lr->list_uvcv, pe, &pr) != 0) return fail();
      // The loop started empty and gains one pre-edge per curve, so curve i sits at position i and
      // its successor at i + 1. For three curves this writes 1, 2 and 3; the 3 names no pre-edge
      // and is replaced by 0 after the loop. A single curve ends up linked to itself.
      pr->next = i + 1;
      pr->edge_dir = 1;
      last = pe;
    }
    // last is still -1 when the profile has no curves, and there is then nothing to close.
    if (last >= 0) {
      JsLoop* lr = nullptr;
      JsPreEdge* pr = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, lp, &lr) != 0 || JkTtGetPtr(lr->list_uvcv, last, &pr) != 0) return fail();
      pr->next = 0;
    }
    *loop = lp;
    return 0;
  } catch (...) {
    // The status of the logging call is dropped, because fail has to run and gives 1.
    TopoErrCaught("JkLoopFromPrf");
    return fail();
  }
}
