// Moving an end of an open boundary edge onto another vertex. Every curve
// copy is released on every path.
#include "repair/EdgMvVtx.h"

#include <cmath>

#include "core/JkList.h"
#include "edit/EntMk.h"
#include "edit/VtxAdj.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/LocGeomCnt.h"
#include "query/PEdgCrv.h"
#include "sew/PEdgEdits.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// An absolute parameter distance: an interval end this close to the knot range's end counts as
// equal, so rounding alone does not cause a cut.
constexpr double kRangeTol = 1e-9;

// Cuts *crv to its interval when that lies inside its knot range, so that
// its end control points are its end points.
int CutToRange(JsNurbCurv** crv) {
  const JsKnotVec& kv = (*crv)->kv;
  // The usable range of a knot vector runs from knot degree to knot nknots - degree - 1: with
  // degree 3 and 10 knots, from knot 3 to knot 6.
  const double k0 = kv.knots[kv.degree], k1 = kv.knots[kv.nknots - kv.degree - 1];
  if (std::fabs(k0 - kv.t0) <= kRangeTol && std::fabs(k1 - kv.t1) <= kRangeTol) return 0;
  JsNurbCurv* cut = nullptr;
  if (int st = ExtractSubCurve(*crv, kv.t0, kv.t1, &cut)) return st;
  // kv refers into this curve, so it must not be read past this release. A failed extraction has
  // returned before it, leaving *crv whole.
  JkCrvFree(crv);
  *crv = cut;
  return 0;
}

}  // namespace

int Edg1FacMvVtx(JsApplTopTable* table, int edge, int oldVertex, int newVertex, const double* uv) {
  const char* op = "Edg1FacMvVtx";
  if (!table) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsNurbCurv* crv = nullptr;
  JsNurbCurv* uvc = nullptr;
  auto done = [&](int st) {
    JkCrvFree(&crv);
    JkCrvFree(&uvc);
    return st;
  };
  try {
    JsEdge* e = nullptr;
    if (JkTtGetPtr(table->tbl_edge, edge, &e) != 0 || !e) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    if (e->vertices[0] != oldVertex && e->vertices[1] != oldVertex) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    // Pre-image 0 is read further down, so an edge without one is refused before its record is
    // touched.
    if (JkTtCount(e->list_img) < 1) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    if (int st = JkTopoGetGeom(table, JK_TTG_EDGE_CRV, e, reinterpret_cast<void**>(&crv))) return done(st);
    if (!crv) return done(TopoErrLog(TOPO_ERR_GEOM, op));
    if (int st = CutToRange(&crv)) return done(st);
    // Read before the vertex field is written, so an unreadable newVertex leaves the edge naming
    // its old one.
    double p[3] = {0, 0, 0};
    if (int st = JkVtxGetCoords(table, newVertex, p)) return done(st);
    // The end to move, 0 first, 1 last.
    int end = 1;
    if (e->vertices[0] == oldVertex) {
      e->vertices[0] = newVertex;
      end = 0;
    } else {
      e->vertices[1] = newVertex;
    }
    // Only an unmodified record is raised to modified; another mark stays as it is.
    if (e->mod == JK_TT_UN_MODIFIED) e->mod = JK_TT_MODIFIED;
    // The 0 keeps oldVertex alive even without edges; the closing call passes 1, once the curves
    // are stored.
    if (int st = JkVtxDrefEdg(table, oldVertex, edge, 0)) return done(st);
    const JsPoint at{p[0], p[1], p[2]};
    if (int st = JkCrvRplcIthCp(crv, end ? crv->ncp - 1 : 0, &at)) return done(st);
    // The record is fetched again after the table calls instead of trusting the pointer across
    // them.
    if (JkTtGetPtr(table->tbl_edge, edge, &e) != 0) return done(1);
    JsXRef2 img{-1, -1};
    if (JkListGet(e->list_img, 0, &img) != 0) return done(1);
    // The test is made on the moved curve: a straight edge of two control points whose first is
    // put on its last now has both at one place and counts as collapsed.
    if (ChkDegenCv(crv, JgTolPoint) == 1) {
      // The edge names the new vertex, so it stands in that vertex's list
      // even though its pre-edge goes.
      if (int st = JkVtxAddEdg(table, newVertex, edge)) return done(st);
      return done(JkRmPEdgFromLp(table, img.b, img.a, 1));
    }
    if (int st = JkVtxAddEdg(table, newVertex, edge)) return done(st);
    if (int st = JkEdgSetCrv(table, edge, crv)) return done(st);
    if (uv) {
      JsLoop* lp = nullptr;
      JsPreEdge* pe = nullptr;
      if (JkTtGetPtr(table->tbl_loop, img.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, img.b, &pe) != 0) return done(1);
      // A pre-edge running against its edge meets the vertex at its other end: end 0 with edge_dir
      // -1 gives peEnd 1, the last uv control point.
      const int peEnd = pe->edge_dir == 1 ? end : 1 - end;
      if (int st = JkTopoGetGeom(table, JK_TTG_PEDGE_CRV, pe, reinterpret_cast<void**>(&uvc))) return done(st);
      if (!uvc) return done(TopoErrLog(TOPO_ERR_GEOM, op));
      // As for the 3D curve, the end control point is the end point only after this cut.
      if (int st = CutToRange(&uvc)) return done(st);
      const JsPoint q{uv[0], uv[1], 0.0};
      if (int st = JkCrvRplcIthCp(uvc, peEnd ? uvc->ncp - 1 : 0, &q)) return done(st);
      if (int st = JkPEdgSetCrv2d(table, img.b, img.a, uvc)) return done(st);
    }
    return done(JkVtxDrefEdg(table, oldVertex, edge, 1));
  } catch (...) {
    return done(TopoErrCaught(op));
  }
}
