// Vertex gaps at the ends of the edge and pre-edge curves meeting at a vertex,
// the cached vertex tolerance, the application tolerance and the form for
// the imported kernel.
#include "query/VtxTol.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/EdgGap.h"
#include "query/EdgGeomUtil.h"
#include "query/EdgTol.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

using namespace tq;

namespace {

using Gap = std::optional<double>;

// The distance from p to the surface point at an end of a 2D curve.
double UvEnd(const JsNurbSurf* srf, const JsNurbCurv* uv, int end, const JsPoint& p) {
  // A point that cannot be evaluated counts as distance 0, which adds nothing to a maximum but
  // wins a minimum.
  JsPoint2 q{};
  JsPoint s{};
  if (JkCrvEvalEndPnt(uv, end, &q) != 0 || !SrfPointClamped(srf, q.u, q.v, &s)) return 0.0;
  return Dist(s, p);
}

// The same at an end of a refined pre-edge.
double RfnEnd(const JsGeomEnt& ent, int end, const JsPoint& p) {
  JsPoint s{};
  if (!RefinedPoint(ent, end == 0 ? ent.crv->kv.t0 : ent.crv->kv.t1, &s)) return 0.0;
  return Dist(s, p);
}

// One pre-image at the vertex: its 2D curve and surface, and the refined
// pre-edge when it has a refinement. False when it is passed over (its entry
// or loop cannot be read or the loop is deleted) or its geometry fails.
struct Image {
  JsNurbCurv* uv = nullptr;
  JsNurbSurf* srf = nullptr;
  JsGeomEnt rfn = UvOnSrf(nullptr, nullptr);
  // 0 stands for an unknown direction; callers then take the nearer of the two ends.
  int dir = 0;
  // ReadImage can stop halfway, so the destructor releases whatever has been filled by then.
  ~Image() {
    JkGeomEntPurge(&rfn);
    JkCrvFree(&uv);
    JkSrfFree(&srf);
  }
};

// VtxEdgGap goes on after kSkip but stops at kFail; JkVtxGetTolForKernel passes over both.
enum class Read { kSkip, kOk, kFail };

Read ReadImage(JsApplTopTable* tt, int edge, int i, bool refine, Image* im) {
  JsEdge* e = nullptr;
  JsXRef2 img{};
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || JkListGet(e->list_img, i, &img) != 0) return Read::kSkip;
  if (JkTtGetPtr(tt->tbl_loop, img.a, &lp) != 0 || lp->mod == JK_TT_DELETED) return Read::kSkip;
  // Taken by value, so the loop record is not needed after the calls below.
  const JsXRef2 face = lp->face_indx;
  // An unreadable direction is not a failure of the image; it only loses the choice between near
  // and far end.
  if (JkPEdgGetEdgDir(tt, img.b, img.a, &im->dir) != 0) im->dir = 0;
  if (JkPEdgGetCrv2d(tt, img.b, img.a, &im->uv) != 0) return Read::kFail;
  if (JkFaceGetSrf(tt, face.b, face.a, &im->srf) != 0) return Read::kFail;
  if (refine && JkPEdgMkRefine(tt, img.b, img.a, im->srf, &im->rfn) != 0) return Read::kFail;
  return Read::kOk;
}

// The near end of a pre-edge at the vertex (the start when the vertex is the
// edge's start and the pre-edge runs with the edge, or the reverse).
int NearEnd(bool atStart, int dir) { return (atStart && dir > 0) || (!atStart && dir < 0) ? 0 : 1; }

// The gap between the vertex v at p and its edge; nullopt when the edge or
// its curve cannot be had.
Gap VtxEdgGap(JsApplTopTable* tt, int edge, int v, const JsPoint& p) {
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return std::nullopt;
  const bool atStart = e->vertices[0] == v, atEnd = e->vertices[1] == v;
  // An edge that does not end at the vertex adds no gap. Answering nullopt here would make
  // FreshGap give up on the whole vertex.
  if (!atStart && !atEnd) return 0.0;
  const int type = e->type, n = JkTtCount(e->list_img);
  JsNurbCurv* crv = nullptr;
  if (JkEdgGetCrv(tt, edge, &crv) != 0) return std::nullopt;
  const double basic = TolPointBasic();
  JsPoint q0{}, q1{};
  JkCrvEvalEndPnt(crv, 0, &q0);
  JkCrvEvalEndPnt(crv, 1, &q1);
  double g = 0.0;
  // Both ends of a closed edge meet at the vertex, so the worse one counts.
  if (atStart && atEnd) {
    g = std::max(Dist(p, q0), Dist(p, q1));
    if (type == JK_EDG_DEGEN) {
      // knots[degree] and knots[ncp] bound the full domain of the curve; for degree 3 with 4
      // control points they are knots[3] and knots[4]. If t0 or t1 differs from them, the curve is
      // trimmed and only the piece in use may be measured.
      const double k0 = crv->kv.knots[crv->kv.degree], k1 = crv->kv.knots[crv->ncp];
      JsNurbCurv* piece = nullptr;
      if (std::fabs(crv->kv.t0 - k0) > 1e-9 || std::fabs(crv->kv.t1 - k1) > 1e-9)
        ExtractSubCurve(crv, crv->kv.t0, crv->kv.t1, &piece);
      // The whole of a degenerate edge stands for one point, so the extent of its curve counts on
      // top of the edge's gap.
      const double size = JkBndBoxSize(3, piece ? piece->box : crv->box);
      JkCrvFree(&piece);
      g = std::max(g, JkEdgGetGap(tt, edge) + size);
    }
  } else {
    g = std::max(0.0, Dist(p, atStart ? q0 : q1));
  }
  JkCrvFree(&crv);
  for (int i = 0; i < n; ++i) {
    Image im;
    const Read r = ReadImage(tt, edge, i, true, &im);
    if (r == Read::kSkip) continue;
    // The gap found so far is still answered, but later pre-images are not looked at.
    if (r == Read::kFail) break;
    const bool rfn = im.rfn.ref != nullptr;
    if (atStart && atEnd) {
      g = std::max({g, UvEnd(im.srf, im.uv, 0, p), UvEnd(im.srf, im.uv, 1, p)});
      if (rfn) g = std::max({g, RfnEnd(im.rfn, 0, p), RfnEnd(im.rfn, 1, p)});
    } else if (im.dir != 0) {
      const int nearE = NearEnd(atStart, im.dir);
      // The image's direction only suggests which end belongs to the vertex; JkVtxNearFarGap takes
      // the other end when it is clearly closer.
      g = std::max(g, JkVtxNearFarGap(UvEnd(im.srf, im.uv, nearE, p), UvEnd(im.srf, im.uv, 1 - nearE, p), basic));
      if (rfn) {
        const double dn = RfnEnd(im.rfn, nearE, p), df = RfnEnd(im.rfn, 1 - nearE, p);
        // The same choice as JkVtxNearFarGap: df is never negative, so dn > df + basic already
        // implies dn > basic.
        g = std::max(g, dn > df + basic ? df : dn);
      }
    } else {
      // Without a direction the nearer end is taken to be the one at the vertex.
      g = std::max(g, std::min(UvEnd(im.srf, im.uv, 0, p), UvEnd(im.srf, im.uv, 1, p)));
      if (rfn) g = std::max(g, std::min(RfnEnd(im.rfn, 0, p), RfnEnd(im.rfn, 1, p)));
    }
  }
  return g;
}

// The vertex record; a null table is logged.
JsVertex* VertexAt(JsApplTopTable* tt, int vertex) { return ttutil::VtxAt(tt, vertex, "vertex tolerance"); }

// fn(edge) for each edge entry of the vertex that can be read.
template <class Fn>
bool EachEdge(JsApplTopTable* tt, int vertex, Fn fn) {
  JsVertex* v = VertexAt(tt, vertex);
  if (!v) return false;
  for (int k = 0; k < JkTtCount(v->edges); ++k) {
    int edge = -1;
    // The vertex is fetched again for each entry because fn may load geometry or set directions,
    // after which the old pointer need not hold.
    if ((v = VertexAt(tt, vertex)) == nullptr || JkListGet(v->edges, k, &edge) != 0) continue;
    // A false from fn ends the walk and becomes the answer; a vertex without edges answers true
    // without calling fn.
    if (!fn(edge)) return false;
  }
  return true;
}

Gap FreshGap(JsApplTopTable* tt, int vertex) {
  JsVertex* v = VertexAt(tt, vertex);
  if (!v) return std::nullopt;
  // A copy, since the record may move while the edges are evaluated.
  const JsPoint p = v->pnt;
  double g = 0.0;
  const bool ok = EachEdge(tt, vertex, [&](int edge) {
    const Gap e = VtxEdgGap(tt, edge, vertex, p);
    if (e) g = std::max(g, *e);
    // One edge without a gap makes the whole result unavailable, so a partial maximum is never
    // passed off as the vertex's gap.
    return e.has_value();
  });
  if (!ok) return std::nullopt;
  // Keeps the result above 0: a vertex without edges, or one that fits exactly, gets 1e-12.
  return g + 1e-12;
}

}  // namespace

double JkVtxNearFarGap(double nearDist, double farDist, double basic) {
  // With basic 0.001, distances 0.5 near and 0.01 far give 0.01, as the far end is closer by more
  // than basic; 0.0105 and 0.01 differ by less, so the near 0.0105 stays.
  return nearDist > basic && nearDist > farDist + basic ? farDist : nearDist;
}

double JkVtxGetFreshGap(JsApplTopTable* tt, int vertex) { return FreshGap(tt, vertex).value_or(TolPointBasic()); }

double JkVtxGetTol(JsApplTopTable* tt, int vertex) {
  JsVertex* v = VertexAt(tt, vertex);
  if (!v) return TolPointBasic();
  // Before this feature version nothing is computed or stored here; an unset tolerance just reads
  // as the basic one.
  if (FtrBefore(kFtrV1910)) return JkTtTolIsSet(v->tol) ? v->tol : TolPointBasic();
  if (!JkTtTolIsSet(v->tol)) {
    const Gap g = FreshGap(tt, vertex);
    // The pointer from before FreshGap is not reused. When no gap can be had, the basic tolerance
    // is answered without being stored, so the next call tries again.
    if (!g || !(v = VertexAt(tt, vertex))) return TolPointBasic();
    v->tol = *g;
    JkTtTouch(v);
  }
  return v->tol;
}

int JkVtxSetAppTol(JsApplTopTable* tt, double tol, int vertex) {
  const char* op = "JkVtxSetAppTol";
  // Older feature versions report success without storing anything, and this comes before the
  // argument check, so even a null table answers 0.
  if (FtrBefore(kFtrV2000)) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsVertex* v = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, vertex, &v)) return st;
  if (v->app.kind != 0) {
    // The slot holds one kind of application data; a block of another kind is refused, not
    // overwritten.
    if (v->app.kind != JK_VTX_APP_TOL || !v->app.data) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    JsVtxAppTol* blk = static_cast<JsVtxAppTol*>(v->app.data);
    // Repeated calls only raise the value: 0.01 followed by 0.005 stays 0.01.
    if (tol > blk->tol) blk->tol = tol;
    return 0;
  }
  JsVtxAppTol* blk = nullptr;
  if (JkMemAlloc(sizeof(JsVtxAppTol), &blk) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
  blk->set = 1;
  blk->tol = tol;
  // Attached only once the block is filled, so a failed allocation leaves the vertex as it was.
  v->app.kind = JK_VTX_APP_TOL;
  v->app.data = blk;
  return 0;
}

double JkVtxGtTolIfSet(JsApplTopTable* tt, int vertex) {
  JsVertex* v = VertexAt(tt, vertex);
  if (!v) return -1e-12;
  // The slightly negative value means that neither tolerance is set. Otherwise the larger one
  // wins: 0.02 from the application and 0.01 stored give 0.02.
  double a = -1e-12;
  if (v->app.kind == JK_VTX_APP_TOL && v->app.data) a = static_cast<const JsVtxAppTol*>(v->app.data)->tol;
  return std::max(a, JkTtTolIsSet(v->tol) ? v->tol : -1e-12);
}

double FreeVtxSetEdgGap(JsApplTopTable* tt, int edge, int vertex) {
  JsVertex* v = VertexAt(tt, vertex);
  if (!v) return TolPointBasic();
  const double current = JkTtTolIsSet(v->tol) ? v->tol : TolPointBasic();
  JsPoint p = v->pnt;
  JsNurbCurv* crv = nullptr;
  if (JkEdgGetCrv(tt, edge, &crv) != 0) return current;
  // Both entities only borrow: pt points at the local p and ce at crv. The curve is therefore
  // freed once, after the distance call, and the entities are not purged.
  JsGeomEnt pt{}, ce{};
  pt.kind = JK_ENT_POINT;
  pt.pnt = &p;
  pt.id = pt.id2 = -1;
  ce.kind = JK_ENT_CURVE;
  ce.crv = crv;
  ce.id = ce.id2 = -1;
  double parA[2] = {0, 0}, parB[2] = {0, 0};
  const int st = JkNrbEvalDist(&pt, &ce, 3, parA, parB, nullptr, nullptr, nullptr);
  JkCrvFree(&crv);
  double gap = 0.0;
  // parB belongs to the second entity, so parB[0] is the curve parameter closest to the vertex,
  // where the edge's gap is taken. Any failure leaves the stored tolerance alone.
  if (st != 0 || JkEdgUnRfnGapAtT(tt, edge, parB[0], &gap) != 0 || !(v = VertexAt(tt, vertex))) return current;
  // The tolerance is never lowered, and a vertex without one gets at least the basic tolerance.
  v->tol = std::max(gap, current);
  return v->tol;
}

double JkVtxGetTolForKernel(JsApplTopTable* tt, int vertex) {
  JsVertex* v = VertexAt(tt, vertex);
  if (!v) return TolPointBasic();
  const JsPoint p = v->pnt;
  // Stays 0 for a vertex without edges; no basic tolerance is put in its place.
  double val = 0.0;
  EachEdge(tt, vertex, [&](int edge) {
    JsEdge* e = nullptr;
    // The callback returns true on every path, so an edge that cannot be read is left out and the
    // others still count.
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return true;
    val = std::max(val, JkEdgGetTolForKernel(tt, edge));
    // Fetched again because the edge's tolerance query may have moved the record.
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return true;
    const bool atStart = e->vertices[0] == vertex, atEnd = e->vertices[1] == vertex;
    const int n = JkTtCount(e->list_img);
    for (int i = 0; (atStart || atEnd) && i < n; ++i) {
      Image im;
      // Images are read without their refinements here; those enter through VtxEdgGap below.
      if (ReadImage(tt, edge, i, false, &im) != Read::kOk) continue;
      if (atStart && atEnd)
        val = std::max({val, UvEnd(im.srf, im.uv, 0, p), UvEnd(im.srf, im.uv, 1, p)});
      else if (im.dir != 0)
        val = std::max(val, UvEnd(im.srf, im.uv, NearEnd(atStart, im.dir), p));
      else
        val = std::max(val, std::min(UvEnd(im.srf, im.uv, 0, p), UvEnd(im.srf, im.uv, 1, p)));
    }
    const Gap g = VtxEdgGap(tt, edge, vertex, p);
    JsVertex* vv = VertexAt(tt, vertex);
    // The full gap counts only above the vertex's own tolerance: with 0.01 stored, a gap of 0.008
    // adds nothing and one of 0.02 raises the result to at least 0.02.
    if (g && vv && *g > vv->tol) val = std::max(val, *g);
    return true;
  });
  return val;
}
