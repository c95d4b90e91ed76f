// Vertex gap healing at a loop corner: the driver, the merge, the crossing
// test, the stretch and the straight bridge, with the checks they share.
#include "repair/VtxGap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/EntMk.h"
#include "edit/LoopLinks.h"
#include "edit/VtxAdj.h"
#include "edit/VtxMerge.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomSplit.h"
#include "query/GeomLoad.h"
#include "query/PEdgCrv.h"
#include "query/RefinedPEdg.h"
#include "repair/HealCorner.h"
#include "sew/LoopSelfX.h"
#include "table/GeomLoad.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"

namespace {

using healcorner::AtBothEnds;
using healcorner::CrvEnt;
using healcorner::Ent;
using healcorner::Isects;
using healcorner::Tol2;
using sewutil::CrvPtr;

constexpr int kVersion = 1900;  // the order and tolerances of the strategies change here
// Used when SfParamTol gives no positive tolerance for the surface.
constexpr double kParamTolUnset = 0.001;
constexpr double kSameFactor = 10.0;    // the vertices' points the same within 10 tol
constexpr double kStretchWeight = 4.0;  // the extension record's third value

// Live edges at the vertex whose pre-image list holds exactly two entries.
int TwoSided(JsApplTopTable* tt, int v) {
  const JsVertex* vr = sewutil::VtxAt(tt, v);
  std::vector<int> edges;
  // A missing vertex or an unreadable edge list counts as 0, which makes the merge favour the
  // other vertex.
  if (!vr || sewutil::ReadInts(vr->edges, &edges) != 0) return 0;
  int n = 0;
  for (int e : edges) {
    const JsEdge* er = sewutil::EdgeAt(tt, e);
    if (er && er->mod != JK_TT_DELETED && JkTtCount(er->list_img) == 2) ++n;
  }
  return n;
}

}  // namespace

int HealVtxGapUvOnBnd(const JsNurbSurf* srf, const JsPoint2* pA, const JsPoint2* pB, double uTol, double vTol) {
  if (!srf || !pA || !pB) return 0;
  auto inside = [&](const JsPoint2& p) {
    // The comparisons are strict, so a point exactly one tolerance from a bound, or outside the
    // range, is not inside. With u from 0 to 1 and uTol 0.01, u = 0.005 counts as on the boundary
    // whatever its v.
    return p.u - srf->uk.t0 > uTol && srf->uk.t1 - p.u > uTol && p.v - srf->vk.t0 > vTol && srf->vk.t1 - p.v > vTol;
  };
  return !inside(*pA) && !inside(*pB) ? 1 : 0;
}

int HealVtxGapMerge(JsApplTopTable* tt, int A, int B, int curEdge, const JsPoint2* pA, const JsPoint2* pB, double tol,
                    double uTol, double vTol, int* survivor) {
  if (survivor) *survivor = -1;
  const JsVertex* a = sewutil::VtxAt(tt, A);
  const JsVertex* b = sewutil::VtxAt(tt, B);
  if (!a || !b || !pA || !pB || !survivor) return kVtxGapNo;
  // The corner points must agree in the parameter plane and the vertices in space within half of
  // tol. Nothing has been changed yet, so the driver can go on to the next strategy.
  if (!JkPt2Same(uTol, vTol, pA, pB) || !JkPnt3Same(&a->pnt, &b->pnt, 0.5 * tol)) return kVtxGapNo;
  if (JgFtrVersion >= kVersion) {
    // The vertex with more two-sided edges survives; on a tie A is kept.
    const int kept = TwoSided(tt, A) < TwoSided(tt, B) ? B : A;
    if (JkVtxMerge(tt, kept, kept == A ? B : A) != 0) return 1;
    *survivor = kept;
    return 0;
  }
  JsEdge* er = sewutil::EdgeAt(tt, curEdge);
  if (!er) return 1;
  // Only the current edge moves from B to A here. Its vertex slot is changed first, then the edge
  // lists of both vertices are brought into line with it; B itself is not merged away.
  er->vertices[er->vertices[0] == B ? 0 : 1] = A;
  JkTtTouch(er);
  if (JkVtxAddEdg(tt, A, curEdge) != 0 || JkVtxDrefEdg(tt, B, curEdge, 1) != 0) return 1;
  *survivor = A;
  return 0;
}

// Returns 0 when the curves on both sides of the corner leave room for a bridge, and 1 for a
// disallowed crossing as well as for a failed call. The driver takes either as a reason to leave
// the gap alone.
int HealVtxGapCross(JsApplTopTable* tt, int loop, int prev, int cur, double tol) {
  try {
    healcorner::Corner c;
    if (healcorner::Load(tt, loop, prev, cur, true, &c) != 0) return 1;
    const JsNurbSurf* s = c.srf.get();
    Tol2 tol2;
    const double ur[2] = {s->uk.t0, s->uk.t1}, vr[2] = {s->vk.t0, s->vk.t1};
    if (JkTol2Mk(tol, s, ur, vr, 2, &tol2.t) != 0) return 1;
    tol2.made = true;
    const double* box = c.uvPrev->box;
    const double mid[2] = {0.5 * (box[0] + box[1]), 0.5 * (box[2] + box[3])};
    double du = 0.0, dv = 0.0;
    // The parameter tolerance is read at the middle of the previous curve's box, with the record's
    // own du0 and dv0 as fallback. Half the smaller one is used before kVersion: du 0.02 and dv
    // 0.01 give 0.005. Later versions intersect with tol itself.
    if (JkTol2Get(&tol2.t, mid, &du, &dv) != 0) {
      du = tol2.t.du0;
      dv = tol2.t.dv0;
    }
    const double t = 0.5 * std::min(du, dv);
    const bool late = JgFtrVersion >= kVersion;
    Isects x;
    // A single pre-edge borders the corner on both sides, so the only possible crossing is of its
    // curve with itself.
    if (prev == cur) {
      int found = 0;
      if (JkCrvSelfIsect(c.uvPrev.get(), c.srf.get(), late ? tol : t, &found, &x.n, &x.recs, 0) != 0) return 1;
      return found ? 1 : 0;
    }
    Ent u, w;
    if (late) {
      if (JkPEdgMkRefine(tt, prev, loop, c.srf.get(), &u.e) != 0 ||
          JkPEdgMkRefine(tt, cur, loop, c.srf.get(), &w.e) != 0)
        return 1;
    }
    const JsGeomEnt eu = late ? u.e : CrvEnt(c.uvPrev.get()), ew = late ? w.e : CrvEnt(c.uvCur.get());
    if (JkNrbIsect(1, &eu, 1, &ew, 0, late ? tol : t, &x.n, &x.recs) != 0) return 1;
    if (x.n == 0) return 0;
    const JsPreEdge* pc = sewutil::PEdgAt(tt, loop, cur);
    // Curves that meet are acceptable only if the loop consists of these two pre-edges, since they
    // then share the corner opposite the gap. In a longer loop any intersection record rejects the
    // corner.
    if (!pc || pc->next != prev) return 1;
    for (int i = 0; i < x.n; ++i) {
      if (x.recs[i].kind == 1) return 1;
      if (x.recs[i].kind != 0) continue;
      bool both = false;
      // A record of kind 0 must lie at an end of both curves; one in the interior of either is a
      // real crossing. Kind 1 has already been refused and other kinds are passed over.
      if (AtBothEnds(x.recs[i], &tol2.t, s, c.uvPrev.get(), c.uvCur.get(), &both) != 0 || !both) return 1;
    }
    return 0;
  } catch (...) {
    TopoErrCaught("HealVtxGapCross");
    return 1;
  }
}

// Stretches one pre-edge to the target and moves its edge from vertex drop to vertex keep. The
// geometry is prepared on separate curves first, so a geometric refusal there returns kVtxGapNo
// with the table unchanged; once the curves are being written back, a failure returns 1 and the
// driver stops.
int HealVtxGapExtPE(JsApplTopTable* tt, int loop, int keep, int drop, int pe, int end, const JsPoint2* target,
                    double tol, double uTol, double vTol, const double ext[5]) {
  const JsLoop* lp = sewutil::LoopAt(tt, loop);
  const JsPreEdge* pr = sewutil::PEdgAt(tt, loop, pe);
  if (!lp || !pr || !target || !ext) return kVtxGapNo;
  const int edge = pr->edg_indx;
  JsNurbSurf* rs = nullptr;
  if (JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &rs) != 0 || !rs) {
    JkSrfFree(&rs);
    return kVtxGapNo;
  }
  sewutil::SrfPtr srf(rs);
  JsNurbCurv* raw = nullptr;
  if (JkPEdgGetCrv2d(tt, pe, loop, &raw) != 0 || !raw) {
    JkCrvFree(&raw);
    return kVtxGapNo;
  }
  CrvPtr uv(raw);
  if (JkUnlckNrbKntCP(1, uv.get()) != 0 || JkNrbModGeom(uv.get(), 6, ext) != 0) return kVtxGapNo;
  const JsPoint q{target->u, target->v, 0.0};
  double t = 0.0;
  JsPoint r{};
  // The lengthened curve must really reach the target, because an extension follows the curve's
  // own course and may pass beside it.
  if (JkDistPntCurv(&q, uv.get(), &t, &r) != 0 || !JkPt2Same(uTol, vTol, &q.x, &r.x)) return kVtxGapNo;
  const JsVertex* d = sewutil::VtxAt(tt, drop);
  if (!d) return kVtxGapNo;
  std::vector<int> at;
  if (sewutil::ReadInts(d->edges, &at) != 0) return 1;
  for (int e : at) {
    const JsEdge* er = sewutil::EdgeAt(tt, e);
    // Another live edge at the dropped vertex rules the stretch out: only this edge is moved, so
    // the other would stay behind at the old position.
    if (er && er->mod != JK_TT_DELETED && e != edge) return kVtxGapNo;
  }
  raw = nullptr;
  const bool open = !uv->kv.closed;
  // The kept piece runs from the untouched end to the target. With end 1, a range of 0 to 1.2
  // after extension and the target at 1.1, it is 0 to 1.1; with end 0 it runs from the target's
  // parameter to the range's end.
  if (ExtractSubCurve(uv.get(), end == 1 ? uv->kv.t0 : t, end == 1 ? t : uv->kv.t1, &raw) != 0 || !raw) {
    JkCrvFree(&raw);
    return kVtxGapNo;
  }
  CrvPtr cut(raw);
  if (open) cut->kv.closed = 0;
  raw = nullptr;
  if (JkCrvUVtoNrb(srf.get(), cut.get(), tol, &raw) != 0 || !raw) {
    JkCrvFree(&raw);
    return kVtxGapNo;
  }
  CrvPtr c3(raw);
  const JsEdge* er = sewutil::EdgeAt(tt, edge);
  if (!er) return kVtxGapNo;
  // f is the edge's slot that holds drop, and is used both to orient the new curve and to write
  // the new vertex.
  const int f = er->vertices[0] == drop ? 0 : 1;
  JsPoint e0{}, e1{};
  if (JkCrvEvalEndPnt(c3.get(), 0, &e0) != 0 || JkCrvEvalEndPnt(c3.get(), 1, &e1) != 0) return kVtxGapNo;
  const JsPoint& ef = f == 0 ? e0 : e1;
  const JsPoint& eo = f == 0 ? e1 : e0;
  auto dist2 = [](const JsPoint& a, const JsPoint& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
  };
  // The space curve has to run from the edge's first vertex to its second. If its end for slot f
  // lies farther from the old position of drop than its other end does, it runs backwards: squared
  // distances 9 and 0.01 make it reverse.
  if (dist2(ef, d->pnt) > dist2(eo, d->pnt) && JkCrvRvrsDir(c3.get()) != 0) return kVtxGapNo;
  if (JkPEdgSetCrv2d(tt, pe, loop, cut.get()) != 0 || JkEdgSetCrv(tt, edge, c3.get()) != 0) return 1;
  JsEdge* ew = sewutil::EdgeAt(tt, edge);
  if (!ew) return 1;
  ew->vertices[f] = keep;
  JkTtTouch(ew);
  if (JkVtxAddEdg(tt, keep, edge) != 0 || JkVtxDrefEdg(tt, drop, edge, 1) != 0) return 1;
  // The directions are set last, because they depend on the new curves and the vertex just
  // written.
  if (JkPEdgSetEdgDir(tt, pe, loop) != 0 || JkPEdgSetLoopDir(tt, pe, loop) != 0) return 1;
  return 0;
}

// Returns 0 only for a curve that does not meet itself and touches the face's present pre-edges in
// at most two simple points. A failed call counts as a rejection, so doubt never lets a bridge
// through.
int HealVtxGapChkUvCrv(JsApplTopTable* tt, const JsXRef2* face, JsNurbSurf* srf, const JsNurbCurv* crv, double tol) {
  try {
    if (!tt || !face || !srf || !crv) return 1;
    int found = 0;
    {
      Isects self;
      if (JkCrvSelfIsect(crv, srf, tol, &found, &self.n, &self.recs, 0) != 0 || found) return 1;
    }
    int count = 0;
    JsXRef2* pairs = nullptr;
    JsGeomEnt* ents = nullptr;
    if (JkFaceGetRefinedPreEdges(tt, face, srf, &count, &pairs, &ents) != 0) return 1;
    struct Free {
      const int* n;
      JsXRef2** p;
      JsGeomEnt** e;
      // Each entity is purged before its array is freed. The guard holds pointers to the locals,
      // so it works on their values at scope exit, on returns and exceptions alike.
      ~Free() {
        for (int i = 0; *e && i < *n; ++i) JkGeomEntPurge(&(*e)[i]);
        JkMemFree(e);
        JkMemFree(p);
      }
    } hold{&count, &pairs, &ents};
    const JsGeomEnt me = CrvEnt(crv);
    Isects x;
    if (JkNrbIsect(1, &me, count, ents, 0, tol, &x.n, &x.recs) != 0) return 1;
    // A bridge meets the loop at its own two ends, which accounts for two records; a third means
    // that it touches the boundary somewhere else.
    if (x.n >= 3) return 1;
    for (int i = 0; i < x.n; ++i) {
      if (x.recs[i].kind != 0) return 1;
    }
    return 0;
  } catch (...) {
    TopoErrCaught("HealVtxGapChkUvCrv");
    return 1;
  }
}

// Closes the gap with a new edge along the straight parameter segment from pA to pB. Both vertices
// stay and become the ends of that edge. Refusals before the edge is made return kVtxGapNo; from
// then on a failure is 1.
int HealVtxGapLine(JsApplTopTable* tt, int loop, int A, int B, int prev, int cur, const JsPoint2* pA,
                   const JsPoint2* pB, double tol) {
  const JsLoop* lp = sewutil::LoopAt(tt, loop);
  const JsVertex* a = sewutil::VtxAt(tt, A);
  if (!lp || !a || !pA || !pB) return kVtxGapNo;
  const JsXRef2 face = lp->face_indx;
  CrvPtr seg;
  if (healcorner::Segment(*pA, *pB, &seg) != 0) return kVtxGapNo;
  JsNurbSurf* rs = nullptr;
  if (JkFaceGetSrf(tt, face.b, face.a, &rs) != 0 || !rs) {
    JkSrfFree(&rs);
    return kVtxGapNo;
  }
  sewutil::SrfPtr srf(rs);
  if (JgFtrVersion >= kVersion && HealVtxGapChkUvCrv(tt, &face, srf.get(), seg.get(), tol) != 0) return kVtxGapNo;
  JsNurbCurv* raw = nullptr;
  if (JkCrvUVtoNrb(srf.get(), seg.get(), tol, &raw) != 0 || !raw) {
    JkCrvFree(&raw);
    return kVtxGapNo;
  }
  CrvPtr c3(raw);
  int edge = -1, pe = -1;
  if (JkEdgMkOldVrts(tt, c3.get(), tol, a->shape_indx, 1, A, B, &edge) != 0) return 1;
  return healcorner::InsertPE(tt, loop, prev, cur, seg.get(), edge, &pe) != 0 ? 1 : 0;
}

// Tries the strategies in turn: merge, free edge, intersection edge, stretch, straight bridge.
// From each, 0 means healed, 1 ends the call with an error, and any other result passes on to the
// next. A gap that none can close returns 0 with *healed still 0. *vertex is set only by the merge
// and the stretch, which leave one vertex at the corner; the others leave it at -1.
int YeHealVertexGap(JsApplTopTable* tt, int loop, int prev, int cur, double tol, int* vertex, int* healed) {
  if (vertex) *vertex = -1;
  if (healed) *healed = 0;
  if (!tt || !vertex || !healed) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeHealVertexGap");
  try {
    const bool late = JgFtrVersion >= kVersion;
    healcorner::Corner c;
    const int lst = healcorner::Load(tt, loop, prev, cur, true, &c);
    // A corner that cannot be loaded is reported as not healed rather than as an error.
    if (lst != 0) return 0;
    const JsNurbSurf* s = c.srf.get();
    double paramTol = kParamTolUnset;
    const double pt = SfParamTol(s, tol);
    if (pt > 0.0) paramTol = pt;
    double uTol = paramTol, vTol = paramTol;
    // Before kVersion the tolerances are taken at the middle of the surface; later they are taken
    // at the two corner points. Both ways cap them at paramTol.
    if (!late) {
      const double mid[2] = {0.5 * (s->uk.t0 + s->uk.t1), 0.5 * (s->vk.t0 + s->vk.t1)};
      if (JkSrfGetUVTol(s, mid, tol, &uTol, &vTol) == 0) {
        uTol = std::min(uTol, paramTol);
        vTol = std::min(vTol, paramTol);
      } else {
        uTol = vTol = paramTol;
      }
    }
    if (c.A == c.B) return 0;
    const JsVertex* a = sewutil::VtxAt(tt, c.A);
    const JsVertex* b = sewutil::VtxAt(tt, c.B);
    if (!a || !b || a->mod == JK_TT_DELETED || b->mod == JK_TT_DELETED) return 0;
    if (late) {
      double du = 0.0, dv = 0.0;
      if (JkSrfGetUVTol(s, &c.pA, tol, &du, &dv) == 0) {
        uTol = std::min(paramTol, du);
        vTol = std::min(paramTol, dv);
        // The tighter tolerance of the two points wins: with paramTol 0.001 and du 0.0004 at pA
        // and 0.0007 at pB, uTol is 0.0004. If only the second query fails, the values from pA
        // stand.
        if (JkSrfGetUVTol(s, &c.pB, tol, &du, &dv) == 0) {
          uTol = std::min(uTol, du);
          vTol = std::min(vTol, dv);
        }
      } else {
        uTol = vTol = paramTol;
      }
    }
    const bool onBnd = HealVtxGapUvOnBnd(s, &c.pA, &c.pB, uTol, vTol) != 0;
    const bool near = JkPnt3Same(&a->pnt, &b->pnt, kSameFactor * tol) != 0;
    // Before kVersion a gap that is neither on the surface boundary nor within 10 tol is given up
    // at once. Later versions still try the other strategies on it, and only the stretch keeps
    // this condition.
    if (!late && !onBnd && !near) return 0;
    const int curEdge = sewutil::PEdgAt(tt, loop, cur)->edg_indx;
    int survivor = -1;
    int st = HealVtxGapMerge(tt, c.A, c.B, curEdge, &c.pA, &c.pB, tol, uTol, vTol, &survivor);
    if (st == 0) {
      *vertex = survivor;
      *healed = 1;
      return 0;
    }
    if (st == 1) return 1;
    // The crossing test comes before the free edge strategy from kVersion on and after it in
    // earlier versions, so an older version can still heal a crossed corner with a free edge.
    if (late && HealVtxGapCross(tt, loop, prev, cur, tol) != 0) return 0;
    st = HealVtxGapFreeEdg(tt, loop, c.A, c.B, prev, cur, &c.pA, &c.pB, tol, uTol, vTol);
    if (st == 0) {
      *healed = 1;
      return 0;
    }
    if (st == 1) return 1;
    if (!late && HealVtxGapCross(tt, loop, prev, cur, tol) != 0) return 0;
    JsListObj* rawList = nullptr;
    if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 4, 4, 0, &rawList) != 0) return 0;
    sewutil::ListGuard common(rawList);
    if (HealVtxGapComFcs(tt, c.A, c.B, common.list) != 0) return 0;
    st = HealVtxGapSSiEdg(tt, loop, c.A, c.B, prev, cur, &c.pA, &c.pB, tol, common.list);
    if (st == 0) {
      *healed = 1;
      return 0;
    }
    if (st == 1) return 1;
    // From kVersion on the stretch is skipped when one pre-edge lies on both sides of the corner.
    if ((!late || prev != cur) && (onBnd || near)) {
      const double d = std::hypot(c.pA.u - c.pB.u, c.pA.v - c.pB.v);
      const double m = std::min(uTol, vTol);
      // The extension length is the gap in the parameter plane and goes in the slot of the end
      // being stretched. For pA (0.2, 0.5) and pB (0.23, 0.54) d is 0.05, so the record starts
      // 0.05, 0 for end 0 and 0, 0.05 for end 1.
      const double extB[5] = {c.eB == 0 ? d : 0.0, c.eB == 0 ? 0.0 : d, kStretchWeight, static_cast<double>(c.eB), m};
      st = HealVtxGapExtPE(tt, loop, c.A, c.B, cur, c.eB, &c.pA, tol, uTol, vTol, extB);
      if (st == 0) {
        *vertex = c.A;
        *healed = 1;
        return 0;
      }
      if (st == 1) return 1;
      const double extA[5] = {c.eA == 0 ? d : 0.0, c.eA == 0 ? 0.0 : d, kStretchWeight, static_cast<double>(c.eA), m};
      // The mirror case, reached only when stretching the current pre-edge to pA was refused: the
      // previous one is stretched to pB, and B survives instead of A.
      st = HealVtxGapExtPE(tt, loop, c.B, c.A, prev, c.eA, &c.pB, tol, uTol, vTol, extA);
      if (st == 0) {
        *vertex = c.B;
        *healed = 1;
        return 0;
      }
      if (st == 1) return 1;
    }
    // Before kVersion the straight bridge needs exactly one face in the common list; later
    // versions try it regardless, but HealVtxGapLine then checks the segment against the face's
    // boundary first.
    if (late || JkTtCount(common.list) == 1) {
      st = HealVtxGapLine(tt, loop, c.A, c.B, prev, cur, &c.pA, &c.pB, tol);
      if (st == 0) *healed = 1;
      if (st == 1) return 1;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("YeHealVertexGap");
  }
}
