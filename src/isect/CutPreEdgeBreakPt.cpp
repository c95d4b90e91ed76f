// Cut pre-edge break points, the pre-edge-to-cut-edge parameter map, and the
// test of two boundary intersections lying far apart along the boundary.
#include "isect/CutPreEdgeBreakPt.h"

#include <cmath>

#include "common/DbFtrVersion.h"
#include "common/DbVec3.h"
#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomLength.h"
#include "geom/GeomProject.h"
#include "handles/JkTopoHndl.h"
#include "isect/CutSplitGeom.h"
#include "query/PEdgTToEdgT.h"
#include "query/VtxTol.h"

namespace {

// Builds the break points of a cut pre-edge and answers questions about them from the intersection
// table. A constructor fills in the uv, the 3D point and the pre-edge parameter, and
// PntProjCutEdge turns that parameter into one on the cut edge. IsCrossing computes its answer
// once through ComputeCrossing, which compares 3D tangents and may then ask SurfacePointsMeet.
// IsectsApartOnBoundary works on two records instead, and measures both ways round the loop with
// BoundaryLengthBetween. Several decisions depend on the feature version, so the order of the
// version tests is part of the result.
constexpr const char* kFile = "src/isect_tab/cut_edge_split/CutPreEdgeBreakPt";

// The line is a fixed number naming the failure, documented in the header; it does not follow the
// position of the call in the source.
[[noreturn]] void Raise(int line, const char* msg = nullptr) {
  if (msg) throw JK::JkException(kFile, line, msg);
  throw JK::JkException(kFile, line);
}

using dbvec::Dot;

bool SameRef(const JsXRef2& a, const JsXRef2& b) { return a.a == b.a && a.b == b.b; }

// The edge parameter of boundary record r's s on its pre-edge.
double EdgeParam(JsApplTopTable* tt, const JsCutUvIsect& r, int line) {
  double e = 0.0;
  if (JkPEdgTToEdgT(tt, r.xref.b, r.xref.a, r.s, &e) != 0) Raise(line);
  return e;
}

// The callers pass e0 and e1 in loop order, so e0 is the larger one on an edge that runs against
// the loop.
double EdgeLength(JsApplTopTable* tt, int edge, double e0, double e1) {
  JsNurbCurv* c = JcTtEdgHndl(tt, edge).crv();
  const double len = ApproximateCurveLength(c, e0, e1);
  JkCrvFree(&c);
  return len;
}

}  // namespace

CutPreEdgeBreakPt::CutPreEdgeBreakPt(JsApplTopTable* tab, YeShapeIsectWrapper* w, int preImg, int atEnd)
    : isect(-1), kind(atEnd ? JK_BP_END : JK_BP_START), crossing(0), table(tab), wrapper(w) {
  const int e = atEnd ? 1 : 0;
  const JsCutPreImg& pre = w->CutPreImgAtConst(preImg);
  const JsCutEdge& edge = w->CutEdgeAtConst(pre.cut_edge_indx);
  if (pre.geom.type == JK_ISECT_GEOM_UVCRV) {
    t = e ? pre.geom.crv.kv.t1 : pre.geom.crv.kv.t0;
    if (JkCrvEvalEndPnt(&pre.geom.crv, e, &uv) != 0) Raise(77);
  } else if (pre.geom.type == JK_ISECT_GEOM_UVPNT) {
    // A point pre-image has no knot interval, so its parameter comes from t_range and both ends
    // share one uv.
    t = pre.t_range[e];
    uv = {pre.geom.par[0], pre.geom.par[1]};
  } else {
    Raise(87, "Bad CutPreImage geometry");
  }
  // A pre-image running against its cut edge starts where the cut edge ends: atEnd 0 with same_dir
  // not 1 gives ce 1, and s becomes the cut edge's upper parameter.
  const int ce = pre.same_dir == 1 ? e : 1 - e;
  if (edge.geom.type == JK_ISECT_GEOM_CURVE) {
    if (JkCrvEvalEndPnt(&edge.geom.crv, ce, &pnt) != 0) Raise(94);
    s = ce ? edge.geom.crv.kv.t1 : edge.geom.crv.kv.t0;
  } else if (edge.geom.type == JK_ISECT_GEOM_POINT) {
    pnt = edge.geom.pnt;
    s = edge.t_range[ce];
  } else {
    Raise(104, "Bad CutEdge geometry");
  }
}

CutPreEdgeBreakPt::CutPreEdgeBreakPt(JsApplTopTable* tab, YeShapeIsectWrapper* w, int preImg, double tol, int isectRec,
                                     int k, bool first)
    : s(1e20), isect(isectRec), kind(k), crossing(-1), table(tab), wrapper(w) {
  const JsCutUvIsect& r = w->IsectRecAtConst(isectRec);
  // An overlap is settled as no crossing here, so IsCrossing will not compute tangents for it.
  if (r.overlap) crossing = 0;
  pnt = r.pnt;
  uv = r.uv;
  t = (!first && r.xref.a == -1 && preImg == r.xref.b) ? r.s : r.t;
  s = PntProjCutEdge(*w, tol, pnt, preImg, t, r.no_proj);
}

double PntProjCutEdge(const YeShapeIsectWrapper& w, double tol, const JsPoint& pnt, int preImg, double t,
                      int linearOnly) {
  const JsCutPreImg& pre = w.CutPreImgAtConst(preImg);
  if (pre.geom.type != JK_ISECT_GEOM_UVCRV) Raise(376, "CutPreEdge geometry is not a curve");
  const JsCutEdge& edge = w.CutEdgeAtConst(pre.cut_edge_indx);
  const double c0 = pre.geom.crv.kv.t0, c1 = pre.geom.crv.kv.t1;
  // The fraction u carries over between the intervals: t 0.5 on [0, 2] gives u 0.25, which on a
  // t_range of [10, 20] is 12.5, or 17.5 for a reversed pre-image.
  const double u = c1 != c0 ? (t - c0) / (c1 - c0) : 0.0;
  const double s0 = edge.t_range[0], s1 = edge.t_range[1];
  const double est = pre.same_dir == 1 ? s0 + u * (s1 - s0) : s1 - u * (s1 - s0);
  if (edge.geom.type == JK_ISECT_GEOM_POINT || linearOnly) return est;
  JsGeomEnt ent{};
  ent.kind = JK_ENT_CURVE;
  ent.crv = const_cast<JsNurbCurv*>(&edge.geom.crv);
  ent.id = ent.id2 = -1;
  double tp = est;
  JsPoint foot{};
  const bool ok = JkPntProjCurv(&pnt, &ent, est, tol, &tp, &foot) == 0;
  // Squared lengths are compared, so 16 tol squared stands for a distance of 4 tol. Beyond that
  // the local projection has probably settled on the wrong part of the curve, and the whole curve
  // is searched.
  const double dx = foot.x - pnt.x, dy = foot.y - pnt.y, dz = foot.z - pnt.z;
  if (!ok || dx * dx + dy * dy + dz * dz > 16.0 * tol * tol) {
    double d = 0.0;
    if (JkDistPntCrv(&pnt, &ent, 0, &tp, &foot, &d) != 0) Raise(402);
  }
  const JsNurbCurv& c = edge.geom.crv;
  // On a closed curve the projection can land on the other side of the seam. With range [0, 1],
  // est 0.02 and tp 0.99 the jump of 0.97 exceeds 0.9, and the end nearer to est, 0, is returned.
  if (c.kv.closed && std::fabs(tp - est) > 0.9 * (c.kv.t1 - c.kv.t0))
    return 0.5 * (c.kv.t0 + c.kv.t1) > est ? c.kv.t0 : c.kv.t1;
  return tp;
}

bool CutPreEdgeBreakPt::IsCrossing(double tol) {
  // The answer is kept from the first call, so a later call with another tol does not change it.
  if (crossing == -1) {
    if (kind != JK_BP_BOUNDARY) {
      crossing = 0;
    } else {
      ComputeCrossing(tol);
    }
  }
  return crossing == 1;
}

void CutPreEdgeBreakPt::ComputeCrossing(double tol) {
  // Set first, so that each early return below leaves a computed answer of no crossing.
  crossing = 0;
  const JsCutUvIsect& r = wrapper->IsectRecAtConst(isect);
  if (r.xref.a == -1) return;
  const JsCutPreImg& pre = wrapper->CutPreImgAtConst(r.preimg_indx);
  if (pre.geom.type != JK_ISECT_GEOM_UVCRV) return;
  const JcTtPEHndl pe(table, r.xref);
  const JcTtEdgHndl edge = pe.edg();
  // A point at a vertex of the boundary edge is not counted as a crossing of that edge; from
  // kFtrV1910 the vertex's own tolerance widens the zone when it is larger than tol.
  for (int v = 0; v < 2; ++v) {
    const JcTtVtxHndl vh = edge.vtx(v);
    double tv = tol;
    if (FtrFrom(kFtrV1910)) tv = std::max(tol, JkVtxGetTol(table, vh.ent()));
    if (jkcut::Dist(pnt, vh.coord()) < tv) return;
  }
  const double lo = std::min(pe.bounds()[0], pe.bounds()[1]), hi = std::max(pe.bounds()[0], pe.bounds()[1]);
  // Only the interior of the pre-edge counts. The negated form also turns away a parameter that is
  // not a number.
  if (!(r.s >= lo + 1e-9 && r.s <= hi - 1e-9)) return;
  jkcut::SrfPtr srf = jkcut::FaceSrf(table, pre.face);
  jkcut::RefinedEnt bnd;
  if (!jkcut::BoundaryEnt(table, r.xref, srf.get(), &bnd)) Raise(238);
  JsPoint tb{}, tc{};
  double lb = 0.0, lc = 0.0;
  if (!jkcut::Tangent3(bnd.ent, srf.get(), tol, r.s, nullptr, &tb, &lb)) Raise(239);
  // A tangent this short has no dependable direction, so no angle is taken from it.
  if (lb < 0.001 * tol) return;
  jkcut::RefinedEnt cut;
  if (!jkcut::CutPreEdgeEnt(table, wrapper->RawIT(), r.preimg_indx, srf.get(), &cut)) Raise(256);
  if (!jkcut::Tangent3(cut.ent, srf.get(), tol, r.t, nullptr, &tc, &lc)) Raise(261);
  if (lc < 0.001 * tol) return;
  // Both tangents are unit vectors, so this is the cosine of the smallest accepted angle: about
  // 8.9 degrees for 0.988 and 5.1 for 0.996. The absolute value below treats opposite directions
  // as parallel too.
  const double limit = FtrFrom(kFtrV1900) ? 0.988 : 0.996;
  if (std::fabs(Dot(tb, tc)) > limit) return;
  // SurfacePointsMeet applies its own factor of 0.01, so the two points must lie within 0.001 of
  // this tol.
  crossing = FtrBefore(kFtrV2000) ? 1 : (SurfacePointsMeet(0.1 * tol) ? 1 : 0);
}

bool CutPreEdgeBreakPt::SurfacePointsMeet(double tol) const {
  if (isect < 0) return false;
  const JsCutUvIsect& r = wrapper->IsectRecAtConst(isect);
  if (r.xref.a == -1) return false;
  const JsCutPreImg& pre = wrapper->CutPreImgAtConst(r.preimg_indx);
  if (pre.geom.type != JK_ISECT_GEOM_UVCRV) return false;
  jkcut::SrfPtr srf = jkcut::FaceSrf(table, pre.face);
  const JsRefineCtx ctx{srf.get(), tol};
  jkcut::RefinedEnt bnd;
  if (!jkcut::BoundaryEnt(table, r.xref, srf.get(), &bnd)) Raise(331);
  JsEvalCurv eb{}, ec{};
  if (JkCvEvalRefine(&bnd.ent, r.s, 0, &ctx, 100.0, &eb) != 0) Raise(332);
  jkcut::RefinedEnt cut;
  if (!jkcut::CutPreEdgeEnt(table, wrapper->RawIT(), r.preimg_indx, srf.get(), &cut)) Raise(341);
  if (JkCvEvalRefine(&cut.ent, r.t, 0, &ctx, 100.0, &ec) != 0) Raise(346);
  JsEvalSurf sb{}, sc{};
  // The refined curves yield uv points; they are mapped through the surface because the gap is
  // judged in 3D. A failed surface evaluation means not met, while a failed curve evaluation above
  // throws.
  if (JkSrfEvalGeom(srf.get(), eb.pnt.x, eb.pnt.y, 0, &sb) != 0) return false;
  if (JkSrfEvalGeom(srf.get(), ec.pnt.x, ec.pnt.y, 0, &sc) != 0) return false;
  return jkcut::Dist(sb.pnt, sc.pnt) < 0.01 * tol;
}

bool PointsWithinTol(const JsPoint& p, const JsPoint& q, double tol) { return jkcut::Dist(p, q) <= tol; }

bool IsectsApartOnBoundary(JsApplTopTable* tt, YeShapeIsectWrapper* w, double tol, int recA, int recB, const double* sA,
                           const double* sB) {
  // Pre-edge ends carry record -1 and have no place on the boundary to compare.
  if (recA < 0 || recB < 0) return false;
  const JsCutUvIsect& a = w->IsectRecAtConst(recA);
  const JsCutUvIsect& b = w->IsectRecAtConst(recB);
  if (a.xref.a < 0 || b.xref.a < 0) return false;
  const JsCutEdge& edge = w->CutEdgeAtConst(w->CutPreImgAtConst(a.preimg_indx).cut_edge_indx);
  if (edge.apart_block != 0) return false;
  JsLoop* la = nullptr;
  JsLoop* lb = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, a.xref.a, &la) != 0) Raise(488);
  if (JkTtGetPtr(tt->tbl_loop, b.xref.a, &lb) != 0) Raise(489);
  JsPreEdge* pa = nullptr;
  JsPreEdge* pb = nullptr;
  if (JkTtGetPtr(la->list_uvcv, a.xref.b, &pa) != 0 || JkTtGetPtr(lb->list_uvcv, b.xref.b, &pb) != 0) Raise(490);
  if (!SameRef(la->face_indx, lb->face_indx)) return false;
  JsEdge* ea = nullptr;
  JsEdge* eb = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, pa->edg_indx, &ea) != 0 || JkTtGetPtr(tt->tbl_edge, pb->edg_indx, &eb) != 0) Raise(500);
  if (ea->type == JK_EDG_DEGEN || eb->type == JK_EDG_DEGEN) return false;
  // Two different loops of one face share no stretch of boundary, so the records count as apart.
  if (a.xref.a != b.xref.a) return true;
  const bool samePe = a.xref.b == b.xref.b;
  // On neighbouring pre-edges the records are close if either one lies at a vertex the two edges
  // share, since the boundary then turns the corner between them.
  if (!samePe && (pa->next == b.xref.b || pb->next == a.xref.b)) {
    bool result = true;
    for (int i = 0; i < 2 && result; ++i) {
      const int v = ea->vertices[i];
      if (v != eb->vertices[0] && v != eb->vertices[1]) continue;
      JsVertex* vx = nullptr;
      if (JkTtGetPtr(tt->tbl_vrtx, v, &vx) != 0) Raise(519);
      if (PointsWithinTol(a.pnt, vx->pnt, tol) || PointsWithinTol(b.pnt, vx->pnt, tol)) result = false;
      const double vtol = JkVtxGetTol(tt, v);
      if (result && FtrFrom(kFtrV1910) && vtol > tol &&
          (PointsWithinTol(a.pnt, vx->pnt, vtol) || PointsWithinTol(b.pnt, vx->pnt, vtol)))
        result = false;
    }
    // From kFtrV2210 the shared-vertex test is final; before that, a result of apart goes on to
    // the length tests.
    if (FtrFrom(kFtrV2210) || !result) return result;
  }
  if (FtrFrom(kFtrV2110)) {
    if (samePe && std::fabs(a.s - b.s) < 1e-9) return false;
    if (edge.geom.type != JK_ISECT_GEOM_CURVE) return false;
    // The boundary must be at least twice as long as the cut curve between the records. For a cut
    // length of 0.5 the limit is 1.0, so a boundary path of 0.8 in either direction gives false.
    double limit = 2.0 * ApproximateCurveLength(&edge.geom.crv, *sA, *sB);
    if (FtrFrom(kFtrV2300)) limit += tol;
    return BoundaryLengthBetween(tt, a, b, limit) >= limit && BoundaryLengthBetween(tt, b, a, limit) >= limit;
  }
  if (!samePe) return true;
  if (a.overlap && b.overlap) return false;
  if (std::fabs(a.s - b.s) < 1e-9) return false;
  const double d = jkcut::Dist(a.pnt, b.pnt);
  if (d < 0.001 * tol) return false;
  const double eA = EdgeParam(tt, a, 579), eB = EdgeParam(tt, b, 581);
  const JsEvalCurv ev = JcTtEdgHndl(tt, pa->edg_indx).eval(eA, 1);
  const JsPoint& der = ev.deriv[0];
  const double speed = std::sqrt(Dot(der, der));
  // Speed times the parameter difference estimates the boundary length from the derivative at a
  // alone. With d 1 an estimate of 1.5 gives false, and one of 3 gives true.
  return !(2.0 * d > speed * std::fabs(eA - eB));
}

double BoundaryLengthBetween(JsApplTopTable* tt, const JsCutUvIsect& a, const JsCutUvIsect& b, const double& limit) {
  if (a.xref.a != b.xref.a) Raise(616);
  const JcTtPEHndl pa(tt, a.xref);
  const int edgeA = pa.edg().ent();
  if (a.xref.b == b.xref.b) {
    // Only when b lies ahead of a in loop direction is the direct stretch the answer. Otherwise
    // the walk leaves this pre-edge, goes round the loop and enters it again from its start.
    const bool ahead = (pa.loopDir() == 1 && b.s > a.s) || (pa.loopDir() == -1 && a.s > b.s);
    if (ahead) return EdgeLength(tt, edgeA, EdgeParam(tt, a, 625), EdgeParam(tt, b, 627));
  }
  const double* boundsA = pa.edg().bounds();
  const double endA = pa.edgeDir() == 1 ? std::max(boundsA[0], boundsA[1]) : std::min(boundsA[0], boundsA[1]);
  double sum = EdgeLength(tt, edgeA, EdgeParam(tt, a, 640), endA);
  // The callers only compare with limit, so a partial sum already past it is enough.
  if (sum > limit) return sum;
  const int steps = JcTtLpHndl(tt, a.xref.a).nPE();
  JcTtPEHndl cur = pa.next();
  // Whole pre-edges strictly between the two are added: with a on 0 and b on 2 of a loop 0, 1, 2,
  // only 1 is. A loop of one pre-edge adds none.
  for (int k = 0; cur.ent() != b.xref.b; ++k) {
    // A next chain that does not reach b's pre-edge would walk for ever.
    if (k >= steps || cur.ent() < 0) Raise(616);
    JsNurbCurv* c = cur.edg().crv();
    sum += ApproximateCurveLength(c, c->kv.t0, c->kv.t1);
    JkCrvFree(&c);
    if (sum > limit) return sum;
    cur = cur.next();
  }
  const JcTtPEHndl pb(tt, b.xref);
  const double* boundsB = pb.edg().bounds();
  // The loop enters b's edge at its low end when the two run the same way, else at its high end.
  const double startB = pb.edgeDir() == 1 ? std::min(boundsB[0], boundsB[1]) : std::max(boundsB[0], boundsB[1]);
  return sum + EdgeLength(tt, pb.edg().ent(), startB, EdgeParam(tt, b, 666));
}
