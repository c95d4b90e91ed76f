// The corner extension of the shell-extension topology fix: both offset uv
// curves run on straight to their domain's side, cut where they cross their
// neighbour's uv curve, else where they cross that curve continued along
// the two surfaces' intersection, else joined to it.
#include "repair/XsfSSiXtnd.h"

#include <cmath>

#include "core/JkGlobals.h"
#include "core/JkStr.h"
#include "geom/GeomCompose.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCrvShow.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomMake.h"
#include "geom/GeomOffset.h"
#include "geom/GeomParTol.h"
#include "geom/GeomSSiExtnd.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/EdgGeomUtil.h"
#include "repair/ShlExtnd.h"
#include "repair/XsfDomain.h"
#include "repair/XsfEdgMtchBlnd.h"
#include "table/TopoErr.h"

namespace {

using R = JsXsfEdgRec;

constexpr double kTanMin = 1e-9;    // a tangent component below this gives no ray parameter
constexpr double kNoRay = -1e20;    // a ray parameter that is missing
constexpr double kFar = 1e20;       // no side met
constexpr double kParSame = 1e-9;   // crossings at both curves' starts
constexpr int kVerUvTol = 1100;     // from here the direct tolerance is the surface's uv tolerance
constexpr int kVerOnSrf = 2210;     // from here the intersection curves are given their surface
constexpr int kVerNoStarts = 2300;  // from here a crossing at both starts is not usable
constexpr int kModeNoBlend = 3;

bool StartsAt(const R& r, int vtx) {
  return (r.vtxIds[0] == vtx && r.edgDir > 0) || (r.vtxIds[0] != vtx && r.edgDir <= 0);
}

using Owned = tq::OwnedCrv;

// The curve held, no longer owned.
JsNurbCurv* Take(Owned& o) {
  JsNurbCurv* c = o.p;
  o.p = nullptr;
  return c;
}

// The first usable point crossing of a and b in the parameter plane: on
// both curves, and from 2300 not at both curves' starts. *any is set when
// the call gave crossings at all.
int FirstCrossing(const JsNurbCurv* a, const JsNurbCurv* b, const JsNurbSurf* srf, double tol, bool* found, bool* any,
                  double* ta, double* tb) {
  *found = *any = false;
  JsGeomEnt ea{}, eb{};
  ea.kind = eb.kind = JK_ENT_CURVE;
  ea.crv = const_cast<JsNurbCurv*>(a);
  eb.crv = const_cast<JsNurbCurv*>(b);
  ea.srf = eb.srf = const_cast<JsNurbSurf*>(srf);
  ea.id = ea.id2 = eb.id = eb.id2 = -1;
  int n = 0;
  JsGenIsect* hits = nullptr;
  if (int st = JkNrbIsect(1, &ea, 1, &eb, 1, tol, &n, &hits)) return st;
  *any = n > 0;
  for (int k = 0; k < n && !*found; ++k) {
    const JsGenIsect& h = hits[k];
    if (h.kind != 0 || h.side[0].type != JK_IGEOM_POINT || h.side[1].type != JK_IGEOM_POINT) continue;
    const int sa = h.ent[0].crv == a ? 0 : 1;
    const double pa = h.side[sa].par[0], pb = h.side[1 - sa].par[0];
    if (JgFtrVersion >= kVerNoStarts && std::fabs(pa - a->kv.t0) <= kParSame && std::fabs(pb - b->kv.t0) <= kParSame)
      continue;
    *ta = pa;
    *tb = pb;
    *found = true;
  }
  if (hits) FreeGenIsecTbl(n, hits);
  return 0;
}

// Both curves cut to [start, t] into the replacements.
int CutBoth(const JsNurbCurv* n, double tn, const JsNurbCurv* e, double te, Owned* nOut, Owned* eOut) {
  if (int st = ExtractSubCurve(n, n->kv.t0, tn, &nOut->p)) return st;
  return ExtractSubCurve(e, e->kv.t0, te, &eOut->p);
}

// The straight continuation of c past its end to where it leaves dom
// (uMin, uMax, vMin, vMax): the composite, or a copy when no segment can be
// made; *mid the middle of the added segment (c's end without one).
int Extend(const JsNurbCurv* c, const double dom[4], int index, JsNurbCurv** out, JsPoint2* mid) {
  JsEvalCurv ev{};
  if (int st = JkCrvEvalGeom(c, c->kv.t1, 1, 0, &ev)) return st;
  const double u = ev.pnt.x, v = ev.pnt.y, du = ev.deriv[0].x, dv = ev.deriv[0].y;
  double cand[4] = {kNoRay, kNoRay, kNoRay, kNoRay};  // sV0, sU1, sV1, sU0
  if (std::fabs(dv) > kTanMin) {
    cand[0] = (dom[2] - v) / dv;
    cand[2] = (dom[3] - v) / dv;
  }
  if (std::fabs(du) > kTanMin) {
    cand[1] = (dom[1] - u) / du;
    cand[3] = (dom[0] - u) / du;
  }
  double s = kFar;
  for (double x : cand) {
    if (x >= 0.0 && x < s) s = x;
  }
  const JsPoint end{u, v, 0.0}, box{u + s * du, v + s * dv, 0.0};
  if (JgXsfDbgTrace) {
    JkPrintf("\n XsfSSiXtndPE: extend offset edg[%d]. \n", index);
    JkPrintf("Add uv-seg <%f, %f>-><%f, %f>. \n", end.x, end.y, box.x, box.y);
    JkPrintf("Srf bnds: U:<%f, %f> V:<%f, %f>. \n\n", dom[0], dom[1], dom[2], dom[3]);
  }
  *mid = JsPoint2{u, v};
  *out = nullptr;
  // No side ahead (a tangent of no length, or the end already outside the
  // domain): no segment, the curve as it is.
  if (s < kFar) {
    Owned line;
    if (MakeLine(&end, &box, 2, &line.p) == 0 && line.p) {
      const JsNurbCurv* both[2] = {c, line.p};
      if (MkCompositeCv(2, both, out) == 0 && *out) {
        *mid = JsPoint2{0.5 * (end.x + box.x), 0.5 * (end.y + box.y)};
        return 0;
      }
    }
  }
  *out = JkCrvCpy(c);
  return *out ? 0 : TopoErrLog(TOPO_ERR_NO_MEMORY, "XsfSSiXtndPE: no extension curve");
}

// Undoes the turns of step 1 on the records' current curves.
struct Orient {
  R* recs;
  int idx[4];
  bool turned[4] = {false, false, false, false};
  ~Orient() {
    for (int k = 0; k < 4; ++k) {
      if (turned[k] && recs[idx[k]].UvCv) JkCrvRvrsDir(recs[idx[k]].UvCv);
    }
  }
};

}  // namespace

int XsfSSiXtndPE(JsApplTopTable* tt, JsNurbSurf* const srf[2], const int off[2], const int nbr[2], int vtx, int count,
                 JsXsfEdgRec* recs, int mode) {
  const char* op = "XsfSSiXtndPE";
  try {
    (void)tt;
    if (!srf || !off || !nbr || !recs || !srf[0] || !srf[1]) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    const int idx[4] = {off[0], off[1], nbr[0], nbr[1]};
    for (int k = 0; k < 4; ++k) {
      if (idx[k] < 0 || idx[k] >= count || !recs[idx[k]].UvCv) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
      for (int j = 0; j < k; ++j) {
        if (idx[j] == idx[k]) return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfSSiXtndPE: one record twice");
      }
    }
    const double tol = JgTolPoint;
    Orient orient{recs, {idx[0], idx[1], idx[2], idx[3]}};
    for (int k = 0; k < 4; ++k) {
      if (StartsAt(recs[idx[k]], vtx)) {
        if (int st = JkCrvRvrsDir(recs[idx[k]].UvCv)) return st;
        orient.turned[k] = true;
      }
    }
    Owned ext[2], repO[2], repN[2];
    double tolk[2] = {tol, tol};
    for (int k = 0; k < 2; ++k) {
      double dom[4];
      XsfKnotDomain(srf[k]->uk, &dom[0], &dom[1]);
      XsfKnotDomain(srf[k]->vk, &dom[2], &dom[3]);
      JsPoint2 mid{};
      if (int st = Extend(recs[off[k]].UvCv, dom, off[k], &ext[k].p, &mid)) return st;
      double du = 0.0, dv = 0.0;
      if (JgFtrVersion >= kVerUvTol && JkSrfGetUVTol(srf[k], &mid, tol, &du, &dv) == 0)
        tolk[k] = std::sqrt((du * du + dv * dv) / 2.0);
    }
    // Direct meetings.
    bool resolved[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
      bool found = false, any = false;
      double tn = 0.0, te = 0.0;
      const JsNurbCurv* nk = recs[nbr[k]].UvCv;
      if (int st = FirstCrossing(nk, ext[k].p, nullptr, tolk[k], &found, &any, &tn, &te)) return st;
      if (!found) continue;
      if (int st = CutBoth(nk, tn, ext[k].p, te, &repN[k], &repO[k])) return st;
      JkCrvFree(&ext[k].p);
      resolved[k] = true;
    }
    JsGenIsect ssi{};
    struct Purge {
      JsGenIsect* r;
      ~Purge() { JkGenIsectPurge(r); }
    } purge{&ssi};
    if (!resolved[0] || !resolved[1]) {
      const JsNurbCurv* n0 = recs[nbr[0]].UvCv;
      const JsNurbCurv* n1 = recs[nbr[1]].UvCv;
      JsPoint e0{}, e1{};
      if (int st = JkCrvEvalEndPnt(n0, 1, &e0)) return st;
      if (int st = JkCrvEvalEndPnt(n1, 1, &e1)) return st;
      JsEvalCurv ev{};
      if (int st = JkCrvEvalGeom(n0, n0->kv.t1, 1, 0, &ev)) return st;
      JsEvalSurf es{};
      if (int st = JkSrfEvalGeom(srf[0], e0.x, e0.y, 1, &es)) return st;
      const JsPoint p = es.pnt;
      const JsPoint t{es.su.x * ev.deriv[0].x + es.sv.x * ev.deriv[0].y,
                      es.su.y * ev.deriv[0].x + es.sv.y * ev.deriv[0].y,
                      es.su.z * ev.deriv[0].x + es.sv.z * ev.deriv[0].y};
      const JsPoint uv0{e0.x, e0.y, 0.0}, uv1{e1.x, e1.y, 0.0};
      if (int st = JkSSiExtnd(srf[0], srf[1], &uv0, &uv1, &p, &t, tol, &ssi)) return st;
    }
    for (int k = 0; k < 2; ++k) {
      if (resolved[k]) continue;
      const JsNurbCurv* nk = recs[nbr[k]].UvCv;
      Owned m;
      const bool side = ssi.side[k].type == JK_IGEOM_UVCURVE;
      if (side) {
        const JsNurbCurv* both[2] = {nk, &ssi.side[k].crv};
        if (int st = MkCompositeCv(2, both, &m.p)) return st;
      } else if (!(m.p = JkCrvCpy(nk))) {
        return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
      }
      bool join = !side;
      if (side) {
        bool found = false, any = false;
        double tn = 0.0, te = 0.0;
        const JsNurbSurf* on = JgFtrVersion >= kVerOnSrf ? srf[k] : nullptr;
        if (int st = FirstCrossing(m.p, ext[k].p, on, tol, &found, &any, &tn, &te)) return st;
        if (found) {
          if (int st = CutBoth(m.p, tn, ext[k].p, te, &repN[k], &repO[k])) return st;
        }
        join = !any;  // crossings, none usable: the face keeps its curves
      }
      if (!join) continue;
      if (int st = JkCrvRvrsDir(ext[k].p)) return st;
      int st = OffCvJoinAdjCv(srf[k], m.p, ext[k].p, tol, JK_OFFJOIN_TRIM, mode);
      if (st != 0) {
        if (mode == kModeNoBlend) return st;
        if ((st = XsfEdgMtchBlnd(srf[k], m.p, ext[k].p, JK_OFFJOIN_TRIM)) != 0) {
          if (JgXsfDbgTrace) {
            JkPrintf("\n\n****** ERR: no match along SSi edge. \n\n");
            CrvDisplay(m.p, 1);
            CrvDisplay(ext[k].p, 2);
          }
          return st;
        }
      }
      if ((st = JkCrvRvrsDir(ext[k].p)) != 0) return st;
      repN[k].p = Take(m);
      repO[k].p = Take(ext[k]);
    }
    // Store, all at once.
    for (int k = 0; k < 2; ++k) {
      if (repO[k].p) {
        JkCrvFree(&recs[off[k]].UvCv);
        recs[off[k]].UvCv = Take(repO[k]);
      }
      if (repN[k].p) {
        JkCrvFree(&recs[nbr[k]].UvCv);
        recs[nbr[k]].UvCv = Take(repN[k]);
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
