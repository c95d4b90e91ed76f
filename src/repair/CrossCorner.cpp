// Crossing corner healing: the two uv curves of a corner cut back to their
// crossing, their edges rebuilt where free and the corner vertex shared.
#include "repair/CrossCorner.h"

#include <algorithm>
#include <cmath>

#include "common/DbVec3.h"
#include "edit/EntMk.h"
#include "edit/LoopLinks.h"
#include "edit/VtxAdj.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "query/PEdgCrv.h"
#include "repair/HealCorner.h"
#include "sew/LoopSelfX.h"
#include "table/GeomLoad.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"

namespace {

using healcorner::AtBothEnds;
using healcorner::Ent;
using healcorner::Isects;
using healcorner::Tol2;
using sewutil::CrvPtr;
using sewutil::SrfPtr;

// The tests against this are written as !(length >= kMinRange), so a negative length or a NaN
// gives up as well. It is a length in curve parameters, not a distance in space.
constexpr double kMinRange = 1e-9;  // a cut range shorter than this gives up

using dbvec::Dist;

// A parameter range to cut a curve to.
struct Range {
  double t0 = 0.0, t1 = 0.0;
  // False means the crossing asks for no cut; t0 and t1 then hold nothing to use, so callers test
  // this first.
  bool set = false;
};

// The piece [r.t0, r.t1] of crv, open when crv is.
int Cut(const JsNurbCurv* crv, const Range& r, CrvPtr* out) {
  JsNurbCurv* raw = nullptr;
  const int st = ExtractSubCurve(crv, r.t0, r.t1, &raw);
  // Ownership is taken before the status is tested, so a curve handed back along with a failure is
  // still released.
  out->reset(raw);
  if (st != 0) return st;
  if (!*out) return 1;
  // A piece of an open curve must not be marked closed. For a closed crv the flag stays as the
  // extraction left it.
  if (!crv->kv.closed) (*out)->kv.closed = 0;
  return 0;
}

// The cut ranges one crossing asks of U (corner end eA) and W (eB); none
// when it is a point at an end of both curves.
int Ranges(const JsGenIsect& r, const JsTol2* tol2, const JsNurbSurf* srf, const JsNurbCurv* U, int eA,
           const JsNurbCurv* W, int eB, Range* ru, Range* rw) {
  *ru = Range{};
  *rw = Range{};
  // Each curve keeps the part from the crossing to its end away from the corner. With U on [0, 1],
  // its corner at the end (eA = 1) and a crossing at 0.9, U keeps [0, 0.9]; W with its corner at
  // the start and the crossing at 0.2 keeps [0.2, 1]. For kind 1, a stretch with two parameters on
  // each side, U is cut before the stretch and W keeps it, so it is not covered twice. Any other
  // kind leaves both ranges unset.
  if (r.kind == 0) {
    bool both = false;
    if (int st = AtBothEnds(r, tol2, srf, U, W, &both)) return st;
    // The curves already meet end to end here, so there is nothing to trim.
    if (both) return 0;
    const double tu = r.side[0].par[0], tw = r.side[1].par[0];
    *ru = eA == 0 ? Range{tu, U->kv.t1, true} : Range{U->kv.t0, tu, true};
    *rw = eB == 0 ? Range{tw, W->kv.t1, true} : Range{W->kv.t0, tw, true};
  } else if (r.kind == 1) {
    *ru = eA == 0 ? Range{r.side[0].par[1], U->kv.t1, true} : Range{U->kv.t0, r.side[0].par[0], true};
    *rw = eB == 0 ? Range{r.side[1].par[0], W->kv.t1, true} : Range{W->kv.t0, r.side[1].par[1], true};
  }
  return 0;
}

// The cut parameter of a range at the corner end e.
double CutAt(const Range& r, int e) { return e == 0 ? r.t0 : r.t1; }

// The edge of pre-edge {loop, pe}, its curve rebuilt from the cut uv curve
// on the surface: the end nearer the vertex away from corner vertex lies at
// that vertex's slot. *cornerPt: the new curve's end at the corner.
int Rebuild(JsApplTopTable* tt, const JsNurbSurf* srf, const JsNurbCurv* uv, int edge, int corner, double tol,
            CrvPtr* out, JsPoint* cornerPt) {
  const JsEdge* er = sewutil::EdgeAt(tt, edge);
  if (!er) return 1;
  JsNurbCurv* raw = nullptr;
  int st = JkCrvUVtoNrb(srf, uv, tol, &raw);
  out->reset(raw);
  if (st != 0 || !*out) return st != 0 ? st : 1;
  // When both slots hold the corner vertex, slot 1 counts as the far one and the far vertex is the
  // corner itself.
  const int farSlot = er->vertices[0] == corner ? 1 : 0;
  const JsVertex* far = sewutil::VtxAt(tt, er->vertices[farSlot]);
  if (!far) return 1;
  JsPoint e0{}, e1{};
  if ((st = JkCrvEvalEndPnt(out->get(), 0, &e0)) != 0 || (st = JkCrvEvalEndPnt(out->get(), 1, &e1)) != 0) return st;
  // The uv curve may run against the edge, so distance decides which end is the far one; a tie
  // picks the start.
  const bool startFar = Dist(e0, far->pnt) <= Dist(e1, far->pnt);
  // The curve has to run from vertices[0] to vertices[1]. If the far vertex is in slot 0 but lies
  // nearer the curve's end, startFar is false while the slot test is true, so the curve is turned
  // and its end points are swapped with it.
  if (startFar != (farSlot == 0)) {
    if ((st = JkCrvRvrsDir(out->get())) != 0) return st;
    std::swap(e0, e1);
  }
  *cornerPt = farSlot == 0 ? e1 : e0;
  return 0;
}

// Moves vertex v onto p, touched.
int MoveVtx(JsApplTopTable* tt, int v, const JsPoint& p) {
  JsVertex* vr = sewutil::VtxAt(tt, v);
  if (!vr) return 1;
  vr->pnt = p;
  JkTtTouch(vr);
  return 0;
}

// Sets the pre-edge's direction against its edge and then within its loop. Callers run it last,
// once the new curves and vertices are in place.
int Dirs(JsApplTopTable* tt, int loop, int pe) {
  if (JkPEdgSetEdgDir(tt, pe, loop) != 0 || JkPEdgSetLoopDir(tt, pe, loop) != 0) return 1;
  return 0;
}

// A loop of one pre-edge whose uv curve crosses itself once.
int SelfCross(JsApplTopTable* tt, const healcorner::Corner& c, const JsGeomEnt& U, double tol, int* healed) {
  int found = 0;
  Isects x;
  // Up to the first table change, a step that fails answers 0 with *healed still 0: the corner is
  // left as it was and the caller can go on.
  if (JkCrvSelfIsect(U.crv, c.srf.get(), tol, &found, &x.n, &x.recs, 0) != 0) return 0;
  if (x.n != 1 || (x.recs[0].kind != 0 && x.recs[0].kind != 1)) return 0;
  // Both parameters are on the same curve and may come in either order. Crossing values 0.95 and
  // 0.05 give the range [0.05, 0.95]: the part between them is kept and the two tails are dropped.
  const double a = x.recs[0].side[0].par[0], b = x.recs[0].side[1].par[0];
  Range r{std::min(a, b), std::max(a, b), true};
  if (!(r.t1 - r.t0 >= kMinRange)) return 0;
  CrvPtr piece;
  if (Cut(U.crv, r, &piece) != 0) return 0;
  int kind = 0;
  if (HealTXEdgeKind(tt, c.loop, c.prev, tol, &kind) != 0) return 0;
  const JsPreEdge* pr = sewutil::PEdgAt(tt, c.loop, c.prev);
  const int edge = pr->edg_indx;
  // For the other kinds the edge curve and the vertices stay as they are and just the uv curve is
  // replaced below.
  if (kind == kTXEdgeFree || kind == kTXEdgeOwn) {
    JsNurbCurv* raw = nullptr;
    if (JkCrvUVtoNrb(c.srf.get(), piece.get(), tol, &raw) != 0 || !raw) {
      JkCrvFree(&raw);
      return 0;
    }
    CrvPtr c3(raw);
    JsPoint start{};
    // The piece begins and ends at the crossing, so its start point serves as the position of the
    // one vertex left.
    if (JkCrvEvalEndPnt(c3.get(), 0, &start) != 0) return 0;
    if (JkEdgSetCrv(tt, edge, c3.get()) != 0 || MoveVtx(tt, c.A, start) != 0) return 1;
    if (c.A != c.B) {
      JsEdge* er = sewutil::EdgeAt(tt, edge);
      if (!er) return 1;
      // The edge now closes on A, so B gives up its reference to it.
      er->vertices[0] = er->vertices[1] = c.A;
      JkTtTouch(er);
      if (JkVtxDrefEdg(tt, c.B, edge, 1) != 0) return 1;
    }
  }
  if (JkPEdgSetCrv2d(tt, c.prev, c.loop, piece.get()) != 0 || Dirs(tt, c.loop, c.prev) != 0) return 1;
  *healed = 1;
  return 0;
}

// Works in two halves: every curve is first cut and rebuilt aside, where a refusal answers 0 and
// leaves the table alone; then the results are stored, where a failure answers 1 and may leave
// earlier changes in place.
int TwoPreEdges(JsApplTopTable* tt, const healcorner::Corner& c, const JsGeomEnt& U, const JsGeomEnt& W, double tol,
                int* healed) {
  const JsNurbSurf* srf = c.srf.get();
  Isects x;
  if (JkNrbIsect(1, &U, 1, &W, 0, tol, &x.n, &x.recs) != 0) return 0;
  const JsPreEdge* pc = sewutil::PEdgAt(tt, c.loop, c.cur);
  // When cur leads straight back to prev the loop has just these two pre-edges. They meet at two
  // corners, so a second crossing is allowed for.
  const bool pair = pc && pc->next == c.prev;
  if (!(x.n == 1 || (x.n == 2 && pair))) return 0;
  Tol2 tol2;
  const double ur[2] = {srf->uk.t0, srf->uk.t1}, vr[2] = {srf->vk.t0, srf->vk.t1};
  if (JkTol2Mk(tol, srf, ur, vr, 2, &tol2.t) != 0) return 0;
  tol2.made = true;
  const JsNurbCurv* u = U.crv;
  const JsNurbCurv* w = W.crv;
  Range ru, rw;
  if (Ranges(x.recs[0], &tol2.t, srf, u, c.eA, w, c.eB, &ru, &rw) != 0) return 0;
  if (x.n == 2) {
    const JsGenIsect& s = x.recs[1];
    bool both = false;
    if (AtBothEnds(s, &tol2.t, srf, u, w, &both) != 0) return 0;
    if (both) {
      // The far corner: it must lie away from this corner's ends.
      const double cu = c.eA == 0 ? u->kv.t0 : u->kv.t1, cw = c.eB == 0 ? w->kv.t0 : w->kv.t1;
      if (!(std::fabs(s.side[0].par[0] - cu) >= kMinRange && std::fabs(s.side[1].par[0] - cw) >= kMinRange)) return 0;
    } else {
      Range su, sw;
      if (Ranges(s, &tol2.t, srf, u, c.eA, w, c.eB, &su, &sw) != 0) return 0;
      // The first crossing asked for no cut, so the second one decides.
      if (!ru.set) {
        ru = su;
        rw = sw;
      } else if (su.set) {
        // Each curve prefers the crossing nearer its corner end.
        const double fu = CutAt(ru, c.eA == 0 ? 0 : 1), gu = CutAt(su, c.eA == 0 ? 0 : 1);
        const double fw = CutAt(rw, c.eB == 0 ? 0 : 1), gw = CutAt(sw, c.eB == 0 ? 0 : 1);
        // Nearer the corner means a smaller parameter at a start corner and a larger one at an end
        // corner. With U's corner at its end, cuts at 0.7 and 0.95 make the second preferred, as
        // it trims less. Equal values keep the first.
        const bool uSecond = c.eA == 0 ? gu < fu : gu > fu;
        const bool wSecond = c.eB == 0 ? gw < fw : gw > fw;
        if (uSecond && wSecond) {
          ru = su;
          rw = sw;
        } else if (uSecond) {
          // One crossing has to serve both curves, so U cannot take the second while W stays with
          // the first.
          return 0;
        }
      }
    }
  }
  if (!ru.set || !rw.set || !(ru.t1 - ru.t0 >= kMinRange) || !(rw.t1 - rw.t0 >= kMinRange)) return 0;
  CrvPtr cu, cw;
  if (Cut(u, ru, &cu) != 0 || Cut(w, rw, &cw) != 0) return 0;
  int kindU = 0, kindW = 0;
  if (HealTXEdgeKind(tt, c.loop, c.prev, tol, &kindU) != 0 || HealTXEdgeKind(tt, c.loop, c.cur, tol, &kindW) != 0)
    return 0;
  // An edge of another kind keeps its curve, and just the uv curve of its pre-edge is cut.
  const bool rebuildU = kindU == kTXEdgeFree || kindU == kTXEdgeOwn;
  const bool rebuildW = kindW == kTXEdgeFree || kindW == kTXEdgeOwn;
  const int edgeU = sewutil::PEdgAt(tt, c.loop, c.prev)->edg_indx;
  const int edgeW = pc->edg_indx;
  CrvPtr gu, gw;
  JsPoint cornerU{}, cornerW{};
  if (rebuildU && Rebuild(tt, srf, cu.get(), edgeU, c.A, tol, &gu, &cornerU) != 0) return 0;
  if (rebuildW && Rebuild(tt, srf, cw.get(), edgeW, c.B, tol, &gw, &cornerW) != 0) return 0;
  // From here the table changes.
  if (rebuildU && MoveVtx(tt, c.A, cornerU) != 0) return 1;
  if (JkPEdgSetCrv2d(tt, c.prev, c.loop, cu.get()) != 0 || JkPEdgSetCrv2d(tt, c.cur, c.loop, cw.get()) != 0) return 1;
  if (rebuildU && JkEdgSetCrv(tt, edgeU, gu.get()) != 0) return 1;
  if (rebuildW && JkEdgSetCrv(tt, edgeW, gw.get()) != 0) return 1;
  // The vertex is shared only when both edge curves were rebuilt to end at the crossing.
  if (rebuildU && rebuildW) {
    JsVertex* a = sewutil::VtxAt(tt, c.A);
    if (!a) return 1;
    JkTtTouch(a);
    if (c.A != c.B) {
      JsEdge* er = sewutil::EdgeAt(tt, edgeW);
      if (!er) return 1;
      // Only the slot that held B changes; the edge's other end keeps its vertex.
      er->vertices[er->vertices[0] == c.B ? 0 : 1] = c.A;
      JkTtTouch(er);
      if (JkVtxAddEdg(tt, c.A, edgeW) != 0 || JkVtxDrefEdg(tt, c.B, edgeW, 1) != 0) return 1;
    }
  }
  if (Dirs(tt, c.loop, c.prev) != 0 || Dirs(tt, c.loop, c.cur) != 0) return 1;
  *healed = 1;
  return 0;
}

}  // namespace

// Sorts the edge by its number of pre-images: up to one is kTXEdgeOwn, more than two is
// kTXEdgeShared. With exactly two, the other pre-image's uv curve is compared in space with the
// edge curve, and kTXEdgeHeld is given if they agree within tol. Otherwise, and on failure, *kind
// stays 0.
int HealTXEdgeKind(JsApplTopTable* tt, int loop, int pe, double tol, int* kind) {
  if (kind) *kind = 0;
  if (!tt || !kind) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealTXEdgeKind");
  const JsPreEdge* pr = sewutil::PEdgAt(tt, loop, pe);
  if (!pr) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealTXEdgeKind");
  const int edge = pr->edg_indx;
  const JsEdge* er = sewutil::EdgeAt(tt, edge);
  if (!er) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealTXEdgeKind");
  const int imgs = JkTtCount(er->list_img);
  if (imgs <= 1) {
    *kind = kTXEdgeOwn;
    return 0;
  }
  if (imgs > 2) {
    *kind = kTXEdgeShared;
    return 0;
  }
  JsXRef2 partner{-1, -1};
  for (int i = 0; i < imgs; ++i) {
    JsXRef2 r{};
    if (int st = JkListGet(er->list_img, i, &r)) return st;
    // With two pre-images, the one that is not {loop, pe} is the partner.
    if (!(r == JsXRef2{loop, pe})) partner = r;
  }
  const JsLoop* plp = sewutil::LoopAt(tt, partner.a);
  if (!plp) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealTXEdgeKind");
  JsNurbCurv* raw = nullptr;
  int st = JkPEdgGetCrv2d(tt, partner.b, partner.a, &raw);
  CrvPtr uv(raw);
  if (st != 0) return st;
  JsNurbSurf* rs = nullptr;
  st = JkFaceGetSrf(tt, plp->face_indx.b, plp->face_indx.a, &rs);
  SrfPtr srf(rs);
  if (st != 0) return st;
  raw = nullptr;
  st = JkEdgGetCrv(tt, edge, &raw);
  CrvPtr g(raw);
  if (st != 0) return st;
  if (!uv || !srf || !g) return TopoErrLog(TOPO_ERR_GEOM, "HealTXEdgeKind");
  JsGeomEnt on{};
  on.kind = JK_ENT_UVCURVE;
  on.crv = uv.get();
  on.srf = srf.get();
  on.id = on.id2 = -1;
  JsEvalCurv p0{}, p1{};
  const double t0 = uv->kv.t0, t1 = uv->kv.t1;
  if ((st = JkNrbEvalGeom(&on, &t0, 0, &p0)) != 0 || (st = JkNrbEvalGeom(&on, &t1, 0, &p1)) != 0) return st;
  JsPoint e0{}, e1{};
  if ((st = JkCrvEvalEndPnt(g.get(), 0, &e0)) != 0 || (st = JkCrvEvalEndPnt(g.get(), 1, &e1)) != 0) return st;
  // A quick test of the ends before the sampled one. The partner may run either way along the
  // edge, so each of its ends is measured to the nearer end of the edge curve.
  if (std::min(Dist(p0.pnt, e0), Dist(p0.pnt, e1)) > tol || std::min(Dist(p1.pnt, e0), Dist(p1.pnt, e1)) > tol)
    return 0;
  // The more complex curve sets the sample count, up to JgCrvPntSampNum: degree 3 with 8 knots
  // gives 24 against 12 for degree 2 with 6 knots, so 24 are asked for unless the cap is lower.
  const int n = std::min(JgCrvPntSampNum, std::max(uv->kv.degree * uv->kv.nknots, g->kv.degree * g->kv.nknots));
  JsGeomEnt ge{};
  ge.kind = JK_ENT_CURVE;
  ge.crv = g.get();
  ge.id = ge.id2 = -1;
  double d = 0.0;
  if ((st = CvCvMaxDist(&on, &ge, n, &d)) != 0) return st;
  // A distance of exactly tol still counts as held.
  if (d <= tol) *kind = kTXEdgeHeld;
  return 0;
}

int YeHealTXTypeVtxGap(JsApplTopTable* tt, int loop, int prev, int cur, double tol, int* healed) {
  if (healed) *healed = 0;
  if (!tt || !healed) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeHealTXTypeVtxGap");
  try {
    healcorner::Corner c;
    const int st = healcorner::Load(tt, loop, prev, cur, true, &c);
    // A corner that Load passes over is no error: the answer is 0 and *healed stays 0, so callers
    // must read *healed to learn whether anything changed.
    if (st == healcorner::kSkip) return 0;
    if (st != 0) return st;
    const JsVertex* a = sewutil::VtxAt(tt, c.A);
    const JsVertex* b = sewutil::VtxAt(tt, c.B);
    if (!a || !b || a->mod == JK_TT_DELETED || b->mod == JK_TT_DELETED) return 0;
    Ent U, W;
    if (JkPEdgMkRefine(tt, prev, loop, c.srf.get(), &U.e) != 0 || !U.e.crv) return 0;
    // A loop of a single pre-edge has no second curve to cross, so its curve is tested against
    // itself.
    if (prev == cur) return SelfCross(tt, c, U.e, tol, healed);
    if (JkPEdgMkRefine(tt, cur, loop, c.srf.get(), &W.e) != 0 || !W.e.crv) return 0;
    return TwoPreEdges(tt, c, U.e, W.e, tol, healed);
  } catch (...) {
    return TopoErrCaught("YeHealTXTypeVtxGap");
  }
}
