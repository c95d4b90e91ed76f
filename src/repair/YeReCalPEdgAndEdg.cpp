// The recomputation of a pre-edge's parameter curve (and of a shared edge's
// curve) from the 3D geometry: clamped for a degenerate edge, projected for
// an edge of one face, the surfaces' intersection for an edge of two.
#include "repair/YeReCalPEdgAndEdg.h"

#include <algorithm>
#include <memory>

#include "core/JkMem.h"
#include "edit/EntMk.h"
#include "edit/LoopLinks.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomLength.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "handles/JkTopoHndl.h"
#include "query/GeomLoad.h"
#include "query/PEdgCrv.h"
#include "repair/UvCrvFix.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"

namespace {

using CrvPtr = JcTtCrvPtr;
// Owns a surface loaded from a face, so the early returns and exceptions below free it. JkSrfFree
// takes the address of a pointer; here it gets that of the by-value parameter.
struct SrfDel {
  void operator()(JsNurbSurf* s) const { JkSrfFree(&s); }
};
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfDel>;
// The distance calls take the mesh pointer by address, so it is kept here and whatever it holds at
// scope end is deallocated, also when an exception passes.
struct Mesh {
  JsSrfPtMesh* m = nullptr;
  ~Mesh() { SfPtMeshDealloc(&m); }
};
// The record starts zeroed because the purge also runs when the solver was never called.
struct Solved {
  JsGenIsect rec{};
  ~Solved() { JkGenIsectPurge(&rec); }
};

// The surface's parameter domain {umin, umax, vmin, vmax}.
void Domain(const JsNurbSurf* s, double d[4]) {
  // With degree 3 and the knots {0,0,0,0,1,1,1,1}, index 3 gives 0 and index 8 - 3 - 1 = 4 gives
  // 1; the repeated end knots are passed over.
  d[0] = s->uk.knots[s->uk.degree];
  d[1] = s->uk.knots[s->uk.nknots - s->uk.degree - 1];
  d[2] = s->vk.knots[s->vk.degree];
  d[3] = s->vk.knots[s->vk.nknots - s->vk.degree - 1];
}

// Whether the uv curve crosses itself on the surface (a failed test counts
// as crossing).
bool Crosses(const JsNurbCurv* uv, const JsNurbSurf* srf, double t) {
  int found = 0, n = 0;
  JsGenIsect* recs = nullptr;
  const int st = JkCrvSelfIsect(uv, srf, t, &found, &n, &recs, 0);
  FreeGenIsecTbl(n, recs);
  return st != 0 || found != 0;
}

// The projection of g onto the surface as a parameter curve, fitted to a
// seam side of the pre-edge's present curve; null when it cannot be had or
// crosses itself.
CrvPtr Projected(JsApplTopTable* tt, int loop, int pe, const JsNurbCurv* g, const JsNurbSurf* s, double t, double du,
                 double dv) {
  // One tolerance serves both directions, so the tighter is taken: du 0.01 and dv 0.002 give
  // 0.002.
  const double uvTol = std::min(du, dv);
  JsNurbCurv* raw = nullptr;
  if (CrvSpaceToUV(g, s, uvTol, uvTol, 3, &raw) != 0) {
    JkCrvFree(&raw);
    return nullptr;
  }
  CrvPtr uv(raw);
  if (!uv || Crosses(uv.get(), s, t)) return nullptr;
  int useAlt = 0;
  JsNurbCurv* alt = nullptr;
  const int st = YeFixNewUvCrvOnSeam(tt, loop, pe, s, uv.get(), du, dv, &useAlt, &alt);
  CrvPtr other(alt);
  if (st != 0) return nullptr;
  // The seam fix may hand back a second curve. Both are owned by now, so the one not returned is
  // freed.
  return useAlt && other ? std::move(other) : std::move(uv);
}

struct Records {
  JsLoop* lp = nullptr;
  JsPreEdge* pr = nullptr;
  JsEdge* e = nullptr;
};

// Loop, pre-edge and edge, each live; false otherwise.
bool Live(JsApplTopTable* tt, int loop, int pe, Records* r) {
  // The order matters: the pre-edge list is reached through the loop and the edge index through
  // the pre-edge. After false, the later pointers may still be null.
  return JkTtGetPtr(tt->tbl_loop, loop, &r->lp) == 0 && r->lp->mod != JK_TT_DELETED &&
         JkTtGetPtr(r->lp->list_uvcv, pe, &r->pr) == 0 && r->pr->mod != JK_TT_DELETED &&
         JkTtGetPtr(tt->tbl_edge, r->pr->edg_indx, &r->e) == 0 && r->e->mod != JK_TT_DELETED;
}

// The degenerate edge's pre-edge: the line between its curve's clamped ends.
int Clamp(JsApplTopTable* tt, int loop, int pe, const JsNurbSurf* s) {
  // Keeps just the two end points of the old curve. The curve accessors take pe before loop, the
  // reverse of this function's own order; both are ints, so a swap would compile.
  JsNurbCurv* raw = nullptr;
  if (int st = JkPEdgGetCrv2d(tt, pe, loop, &raw)) return st;
  CrvPtr uv(raw);
  double d[4];
  Domain(s, d);
  double p[2][2];
  for (int k = 0; k < 2; ++k) {
    JsPoint2 q{};
    if (int st = JkCrvEvalEndPnt(uv.get(), k, &q)) return st;
    // In a domain 0 to 1, an end at u = 1.02 moves to 1.0, while one at 0.4 stays. Start and end
    // keep their order, so the line runs the way the old curve did.
    p[k][0] = std::clamp(q.u, d[0], d[1]);
    p[k][1] = std::clamp(q.v, d[2], d[3]);
  }
  JsNurbCurv* line = nullptr;
  if (int st = MakeLine(p[0], p[1], 2, &line)) {
    JkCrvFree(&line);
    return st;
  }
  CrvPtr l(line);
  return JkPEdgSetCrv2d(tt, pe, loop, l.get());
}

// The edge of one pre-edge: its curve's projection, fitted and trimmed.
int OnePEdg(JsApplTopTable* tt, int loop, int pe, const JsNurbCurv* g, const JsNurbSurf* s, double t, double du,
            double dv, int on, bool* changed) {
  // An edge curve off the surface is left alone: 0 with *changed untouched, as for a failed
  // projection or trim.
  if (!on) return 0;
  JsNurbCurv* raw = nullptr;
  if (int st = JkPEdgGetCrv2d(tt, pe, loop, &raw)) return st;
  CrvPtr old(raw);
  // The old ends are taken before the curve is replaced, since the new one is trimmed to them and
  // so still starts and ends where the old one did.
  JsPoint a{}, b{};
  if (JkCrvEvalEndPnt(old.get(), 0, &a) != 0 || JkCrvEvalEndPnt(old.get(), 1, &b) != 0) return 0;
  CrvPtr uv = Projected(tt, loop, pe, g, s, t, du, dv);
  if (!uv) return 0;
  if (YeHealTrmUVCrvToPnts(uv.get(), &a, &b, du, dv) != 0) return 0;
  if (JkPEdgSetCrv2d(tt, pe, loop, uv.get()) != 0) return 1;
  *changed = true;
  return 0;
}

}  // namespace

// Tries the surfaces' intersection first and falls back to projecting the present edge curve.
// After 0 the caller must still set the directions of {loop, pe}; those of the other pre-edge are
// set here when its curve changes.
int ReCalSharedPEdg(JsApplTopTable* tt, int loop, int pe, int onSurf, double t, double du, double dv) {
  try {
    Records r;
    if (!tt || !Live(tt, loop, pe, &r) || JkTtCount(r.e->list_img) != 2) return kReCalNothing;
    const int edge = r.pr->edg_indx;
    JsXRef2 refs[2]{};
    for (int k = 0; k < 2; ++k)
      if (JkListGet(r.e->list_img, k, &refs[k]) != 0) return kReCalNothing;
    const JsXRef2 self{loop, pe};
    // In a reference, a is the loop and b the pre-edge. For self {4, 2} and the list {4, 2}, {7,
    // 1}, other is {7, 1}.
    const JsXRef2 other = refs[0] == self ? refs[1] : refs[0];
    if (other.a == loop) return kReCalNothing;  // a seam: both sides in this loop
    JsLoop* ol = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, other.a, &ol) != 0 || ol->mod == JK_TT_DELETED) return kReCalNothing;
    const JsXRef2 f1 = r.lp->face_indx, f2 = ol->face_indx;
    JsNurbSurf* raw1 = nullptr;
    JsNurbSurf* raw2 = nullptr;
    JsNurbCurv* rawG = nullptr;
    // Each loaded pointer gets its owner before the next load, and a missing one is caught by the
    // common null test below.
    JkFaceGetSrf(tt, f1.b, f1.a, &raw1);
    SrfPtr s1(raw1);
    JkFaceGetSrf(tt, f2.b, f2.a, &raw2);
    SrfPtr s2(raw2);
    JkEdgGetCrv(tt, edge, &rawG);
    CrvPtr g(rawG);
    if (!s1 || !s2 || !g) return kReCalNothing;
    // 1 takes a valid intersection whatever its length. 0 means the edge curve already lies on
    // both surfaces, so just a shorter curve is worth the change: against length 10, 9.8 passes
    // and 10 does not. A failed check leaves 1.
    int keep = 1;
    if (onSurf == 1) {
      int on2 = 0;
      if (ChkCrvOnSurf(g.get(), s2.get(), t, &on2) == 0 && on2) keep = 0;
    }
    // The intersection of the two surfaces between the edge curve's ends.
    JsSSiPnt ends[2]{};
    bool found = true;
    Mesh m1, m2;
    DistPntSrfMeshInit(s1.get(), 0, &m1.m);
    DistPntSrfMeshInit(s2.get(), 0, &m2.m);
    // Finds each end's parameters on both surfaces as the solver's start and end; foot and
    // distance are not used. Slot 0 belongs to s1 and slot 1 to s2, the order in which side[0] and
    // side[1] are read later. The first failure ends the loop, and the solver is then skipped.
    for (int k = 0; k < 2 && found; ++k) {
      JsPoint foot{};
      double d = 0.0;
      found = JkCrvEvalEndPnt(g.get(), k, &ends[k].pnt) == 0 &&
              DistPntSrfWithMeshEnt(&ends[k].pnt, s1.get(), 0, &m1.m, &ends[k].uv[0], &foot, &d) == 0 &&
              DistPntSrfWithMeshEnt(&ends[k].pnt, s2.get(), 0, &m2.m, &ends[k].uv[1], &foot, &d) == 0;
    }
    Solved sol;
    double work[4] = {0, 0, 0, 0};
    const int sst =
        found ? JkSSi2PtValSlvr(s1.get(), s2.get(), &ends[0], &ends[1], nullptr, 2, 1, 1, 0, -1.0, t, work, 0, &sol.rec)
              : 1;
    // The result types are tested before a curve is read from the record. A solver status of 1,
    // also set when an end was not found, leads to the projection.
    bool accept = (sst == 0 || sst == JK_SSI_CLOSED) && sol.rec.res.type == JK_IGEOM_CURVE &&
                  sol.rec.side[0].type == JK_IGEOM_UVCURVE && sol.rec.side[1].type == JK_IGEOM_UVCURVE;
    if (accept) {
      const JsNurbCurv* c3 = &sol.rec.res.crv;
      JsPoint a{}, b{};
      // Start is compared with start and end with end, so a curve running backwards is refused
      // unless both ends coincide within t. The lengths come last and are computed just when keep
      // is 0.
      accept = JkCrvEvalEndPnt(c3, 0, &a) == 0 && JkCrvEvalEndPnt(c3, 1, &b) == 0 && JkPnt3Same(&a, &ends[0].pnt, t) &&
               JkPnt3Same(&b, &ends[1].pnt, t) && !Crosses(&sol.rec.side[0].crv, s1.get(), t) &&
               !Crosses(&sol.rec.side[1].crv, s2.get(), t) &&
               (keep == 1 || JkCrvArcLenTot(c3) < JkCrvArcLenTot(g.get()));
    }
    if (accept) {
      // The three curves belong together: side[0] to this pre-edge, the 3D curve to the edge,
      // side[1] to the other pre-edge. The other's directions follow once its new curve and the
      // edge's are in place.
      if (JkPEdgSetCrv2d(tt, pe, loop, &sol.rec.side[0].crv) != 0) return 1;
      if (JkEdgSetCrv(tt, edge, &sol.rec.res.crv) != 0) return 1;
      if (JkPEdgSetCrv2d(tt, other.b, other.a, &sol.rec.side[1].crv) != 0) return 1;
      if (JkPEdgSetEdgDir(tt, other.b, other.a) != 0 || JkPEdgSetLoopDir(tt, other.b, other.a) != 0) return 1;
      return 0;
    }
    // Here the edge's 3D curve and the other pre-edge stay as they are, and the projection is not
    // trimmed to the old ends.
    CrvPtr uv = Projected(tt, loop, pe, g.get(), s1.get(), t, du, dv);
    if (!uv) return kReCalNothing;
    return JkPEdgSetCrv2d(tt, pe, loop, uv.get()) != 0 ? 1 : 0;
  } catch (...) {
    TopoErrCaught("ReCalSharedPEdg");
    return 1;
  }
}

// Picks the method by edge type and number of pre-edges, then sets the directions in one place.
// What cannot be recomputed answers 0 with *changed 0.
int YeReCalPEdgAndEdg(JsApplTopTable* tt, int loop, int pe, double t, int* changed) {
  if (changed) *changed = 0;
  if (!tt || !changed) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeReCalPEdgAndEdg");
  try {
    Records r;
    if (!Live(tt, loop, pe, &r)) return 0;
    JsNurbSurf* rawS = nullptr;
    if (JkFaceGetSrf(tt, r.lp->face_indx.b, r.lp->face_indx.a, &rawS) != 0 || !rawS) {
      JkSrfFree(&rawS);
      return 0;
    }
    SrfPtr s(rawS);
    bool done = false;
    if (r.e->type == JK_EDG_DEGEN) {
      if (Clamp(tt, loop, pe, s.get()) != 0) return 1;
      done = true;
    } else {
      const int nPe = JkTtCount(r.e->list_img);
      const int edge = r.pr->edg_indx;
      // An edge with no pre-edge or with more than two is left as it is.
      if (nPe != 1 && nPe != 2) return 0;
      JsNurbCurv* rawG = nullptr;
      if (JkEdgGetCrv(tt, edge, &rawG) != 0 || !rawG) {
        JkCrvFree(&rawG);
        return 0;
      }
      CrvPtr g(rawG);
      double d[4];
      Domain(s.get(), d);
      // The tolerances are taken at one representative point: a domain of 0 to 4 by 0 to 2 gives
      // (2, 1).
      const double mid[2] = {0.5 * (d[0] + d[1]), 0.5 * (d[2] + d[3])};
      double du = 0.0, dv = 0.0;
      if (JkSrfGetUVTol(s.get(), mid, t, &du, &dv) != 0) {
        du = dv = SfParamTol(s.get(), t);
        // Written as a negation so that a NaN tolerance stops here too, not just zero or a
        // negative one.
        if (!(du > 0.0)) return 0;
      }
      // A failed check counts as off the surface: with one pre-edge nothing is then done, with two
      // the length condition is dropped.
      int on = 0;
      if (ChkCrvOnSurf(g.get(), s.get(), t, &on) != 0) on = 0;
      if (nPe == 1) {
        if (int st = OnePEdg(tt, loop, pe, g.get(), s.get(), t, du, dv, on, &done)) return st;
      } else {
        const int st = ReCalSharedPEdg(tt, loop, pe, on, t, du, dv);
        if (st == 1) return 1;
        // kReCalNothing leaves done false, so the directions are not touched and the answer is 0.
        done = st == 0;
      }
    }
    if (!done) return 0;
    *changed = 1;
    // The curve is already written and *changed already 1 here, so an answer of 1 can come with a
    // changed pre-edge.
    if (JkPEdgSetEdgDir(tt, pe, loop) != 0 || JkPEdgSetLoopDir(tt, pe, loop) != 0) return 1;
    return 0;
  } catch (...) {
    TopoErrCaught("YeReCalPEdgAndEdg");
    return 1;
  }
}
