// The face connectivity graph's choice of the corner a split edge enters at
// a vertex: by directions to where a small circle about the split edge's uv
// end crosses the curves there, or by the geometry layer's vertex
// classifiers in 3D and in the parameter plane.
#include "split/FaceConGraphCorner.h"

#include <cmath>
#include <vector>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "query/EdgeMkRefine.h"
#include "edit/LoopLinks.h"
#include "geom/GeomCircleProbe.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomParTol.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

namespace {

[[noreturn]] void Raise(int line) { throw JK::JkException(JK_FCG_FILE, line); }

// The pointer leads straight into the loop's pre-edge list, so the code below fetches it again
// after calls that work on the table instead of carrying it across them.
JsPreEdge* PEdg(const JsApplTopTable* tt, const JsXRef2& r) {
  return JkFcgRec<JsPreEdge>(JkFcgRec<JsLoop>(tt->tbl_loop, r.a)->list_uvcv, r.b);
}
// +1 when the loop walks the pre-edge along its edge, -1 when against it: edge_dir -1 with
// loop_dir -1 gives +1. It depends on edge_dir, so both methods call JkPEdgSetEdgDir on a
// candidate first.
int Sense(const JsPreEdge* pe) { return pe->edge_dir * pe->loop_dir; }

// The geometry switch JgGeomCCiCoinOn off for one intersection call, put
// back on every path.
struct CoinOff {
  int saved = JgGeomCCiCoinOn;
  // Puts back the value it found, not a fixed 1, so a caller that had the switch off keeps it off.
  CoinOff() { JgGeomCCiCoinOn = 0; }
  ~CoinOff() { JgGeomCCiCoinOn = saved; }
  CoinOff(const CoinOff&) = delete;
  CoinOff& operator=(const CoinOff&) = delete;
};

// Intersection records released with their holder.
struct Isects {
  int n = 0;
  JsGenIsect* recs = nullptr;
  ~Isects() { FreeGenIsecTbl(n, recs); }
  void clear() {
    FreeGenIsecTbl(n, recs);
    n = 0;
    recs = nullptr;
  }
};

// A geometry entity released with its holder.
struct Ent {
  JsGeomEnt e{JK_ENT_END, {nullptr}, nullptr, nullptr, -1, -1};
  ~Ent() { JkGeomEntPurge(&e); }
};

// The face's surface (a copy), released with its holder.
struct FaceSrf {
  JsNurbSurf* srf = nullptr;
  ~FaceSrf() { JkSrfFree(&srf); }
};

// The candidate lists read as they are.
struct CandList {
  std::vector<JsXRef2> refs;
  std::vector<int> flags;
};
CandList ReadCands(JsListObj* cands, JsListObj* endFlags, int listLine) {
  CandList out;
  const int n = JkTtCount(cands);
  // flags[i] belongs to refs[i], so lists of different lengths cannot be paired and are refused.
  if (JkTtCount(endFlags) != n) Raise(listLine);
  for (int i = 0; i < n; ++i) {
    JsXRef2* r = nullptr;
    int32_t* f = nullptr;
    if (JkTtGetPtr(cands, i, &r) != 0 || JkTtGetPtr(endFlags, i, &f) != 0) Raise(listLine);
    out.refs.push_back(*r);
    out.flags.push_back(*f);
  }
  return out;
}

// Whether candidate c (end flag f) arrives at the vertex; on the split edge
// itself at its end 1 it arrives when it runs along the edge.
bool CandArrives(const JsPreEdge* pe, int f, bool onSplit, int end) {
  // The flag tells which end of the candidate's edge lies at the vertex, 0 its start, otherwise
  // its end. Sense +1 with flag 1 ends there and arrives; sense -1 with flag 1 starts there and
  // departs.
  const int s = Sense(pe);
  if (onSplit && end == 1 && s == 1) return true;
  return (s == 1 && f != 0) || (s == -1 && f == 0);
}

// The refined uv curve of a pre-edge: its refinement's use flag set, or,
// in exact-curve mode, discarded.
void Refine(JsApplTopTable* tt, const JsXRef2& r, JsNurbSurf* srf, bool exact, JsGeomEnt* out, bool useFlag = true) {
  if (JkPEdgMkRefine(tt, r.b, r.a, srf, out) != 0) Raise(JK_FCG_LINE_CC_REFINE);
  if (exact)
    JkRefineGeomPurge(out);
  else if (out->ref && useFlag)
    out->ref->useRefined = 1;
}

// The end parameter of the arriving walk and the start of the departing one.
double ArriveEnd(const JsPreEdge* pe) { return pe->loop_dir == -1 ? pe->interval[0] : pe->interval[1]; }
// Both go by loop_dir alone, not by Sense, because the interval lies on the pre-edge's uv curve.
// With interval [2, 5] and loop_dir -1 the walk arrives at 2 and departs from 5.
double DepartStart(const JsPreEdge* pe) { return pe->loop_dir == 1 ? pe->interval[0] : pe->interval[1]; }

// The corner records of one choice, released on every path.
struct Corners {
  std::vector<CornerRec> recs;
  ~Corners() {
    for (CornerRec& c : recs) CornerRecFree(&c);
  }
};

struct Fallback {
  JsXRef2 ref{-1, -1};
  int index = -1;
};

// Pairs the arriving candidates with their followers into corners, finds one radius at which a
// circle about the split edge's uv end crosses the split curve and both curves of every corner,
// then scores the corners by the directions to those crossings. An open chain end is the answer
// when no corner fits. It may call itself once more with exact set, which starts the whole choice
// again.
int CircleChoice(JsApplTopTable* tt, JsXRef2 face, double tol, int end, bool exact, int edge, JsListObj* cands,
                 JsListObj* endFlags, const JsNurbCurv* uvCrv1, JsXRef2 own, int* chosen, JsXRef2* arriving,
                 JsXRef2* departing) {
  *chosen = -1;
  *arriving = *departing = {-1, -1};
  if (!uvCrv1 || (end != 0 && end != 1)) Raise(JK_FCG_LINE_CC_EVAL);
  FaceSrf S;
  // The index within the owner comes first here and the owner second, as in JkPEdgSetEdgDir and
  // JkPEdgMkRefine below, while face and the pre-edge references hold the owner in a.
  if (JkFaceGetSrf(tt, face.b, face.a, &S.srf) != 0) Raise(JK_FCG_LINE_CC_EVAL);
  Ent split;
  Refine(tt, own, S.srf, exact, &split.e);
  const double te = end == 0 ? uvCrv1->kv.t0 : uvCrv1->kv.t1;

  // The corners and the open-end fallback.
  const CandList cl = ReadCands(cands, endFlags, JK_FCG_LINE_CC_LIST);
  const int nc = static_cast<int>(cl.refs.size());
  Corners corners;
  Fallback fb;
  for (int i = 0; i < nc; ++i) {
    const JsXRef2 c = cl.refs[i];
    PEdg(tt, c);  // a candidate that cannot be read raises the handles' exception
    if (JkPEdgSetEdgDir(tt, c.b, c.a) != 0) Raise(JK_FCG_LINE_CC_REFINE);
    const JsPreEdge* pe = PEdg(tt, c);
    if (CandArrives(pe, cl.flags[i], pe->edg_indx == edge, end)) {
      // An arriving pre-edge without a follower is an open chain end and bounds no corner. It is
      // kept for the case that no corner is chosen; a later open end replaces an earlier one.
      if (pe->next < 0) {
        fb = {c, i};
        continue;
      }
      const JsXRef2 b{c.a, pe->next};
      if (JkPEdgSetEdgDir(tt, b.b, b.a) != 0) Raise(JK_FCG_LINE_CC_REFINE);
      pe = PEdg(tt, c);
      const JsPreEdge* pb = PEdg(tt, b);
      // b equals c for a closed pre-edge that follows itself, which is allowed. Two different
      // pre-edges of one edge in sequence bound no corner that directions could measure, so the
      // method gives up.
      if (pb->edg_indx == pe->edg_indx && b != c) Raise(JK_FCG_LINE_CC_SAME_EDGE);
      CornerRec rec{};
      rec.arriving = c;
      rec.departing = b;
      rec.index = i;
      for (JsGeomEnt& g : rec.geom) g = {JK_ENT_END, {nullptr}, nullptr, nullptr, -1, -1};
      // The record goes into the vector before its curves are made, so that corners releases the
      // first curve if refining the second one throws.
      corners.recs.push_back(rec);
      CornerRec& r = corners.recs.back();
      Refine(tt, c, S.srf, exact, &r.geom[0]);
      Refine(tt, b, S.srf, exact, &r.geom[1]);
      pe = PEdg(tt, c);
      pb = PEdg(tt, b);
      r.forward[0] = pe->loop_dir == 1 ? 1 : 0;
      r.forward[1] = pb->loop_dir == 1 ? 1 : 0;
      r.tv[0] = ArriveEnd(pe);
      r.tv[1] = DepartStart(pb);
      r.side = 0;
      // Lies below every cosine, which runs from -1 to 1, so an unscored record cannot be mistaken
      // for a scored one.
      r.score = -2.0;
    } else {
      // A departing candidate that is some other candidate's next belongs to that one's corner.
      // One that nobody leads to begins an open chain and serves as the fallback.
      bool follows = false;
      for (int j = 0; j < nc && !follows; ++j) follows = j != i && PEdg(tt, cl.refs[j])->next == c.b;
      if (!follows) fb = {c, i};
    }
  }
  // With no corner to measure, the open end is the answer and departing stays {-1, -1}, which
  // tells the caller to splice at an open end.
  if (corners.recs.empty()) {
    if (fb.index < 0) Raise(JK_FCG_LINE_CC_NONE);
    *arriving = fb.ref;
    *chosen = fb.index;
    return 0;
  }

  // The circle's centre, radii and step.
  JsEvalCurv q0{};
  if (JkCrvEvalGeom(uvCrv1, te, 0, 0, &q0) != 0) Raise(JK_FCG_LINE_CC_EVAL);
  double du = 0, dv = 0;
  const JsPoint2 quv{q0.pnt.x, q0.pnt.y};
  if (JkSrfGetUVTol(S.srf, &quv, tol, &du, &dv) != 0) Raise(JK_FCG_LINE_CC_EVAL);
  const JsRefineCtx ctx{S.srf, du};
  JsEvalCurv qe{};
  // The centre is taken on the refined split curve, while q0 from the plain uv curve serves to
  // find the uv tolerance.
  if (JkCvEvalRefine(&split.e, te, 1, &ctx, 100.0, &qe) != 0) Raise(JK_FCG_LINE_CC_EVAL);
  const JsPoint Q{qe.pnt.x, qe.pnt.y, 0.0};
  double R = 0, R1 = 0;
  if (ComputeDist(&Q, &split.e, &R, &R1) != 0) Raise(JK_FCG_LINE_CC_EVAL);
  // A circle about Q can cross a curve only between that curve's nearest and farthest distance. R
  // therefore shrinks to the smallest of the first distances and R1 grows to the largest of the
  // second, which leaves the band of radii common to all curves.
  for (const CornerRec& c : corners.recs)
    for (const JsGeomEnt& g : c.geom) {
      double f = 0, n = 0;
      if (ComputeDist(&Q, &g, &f, &n) != 0) Raise(JK_FCG_LINE_CC_EVAL);
      R = std::fmin(R, f);
      R1 = std::fmax(R1, n);
    }
  const double tmin = std::fmin(du, dv);
  // tmin keeps the step positive when that band is empty or very thin. With R 1.0, R1 0.1 and a
  // small tmin the step is 0.9, and the radii below run from 0.919 (i = 1) down to 0.271 (i = 9).
  const double step = std::fmax(R - R1, tmin);
  double F = 0.9;
  int restarts = 0;

  JsPoint2 xn{};
  double r = 0.0;
  bool found = false;
  for (int i = 1; i <= 9 && !found; ++i) {
    r = R - i * step * F / 10.0;
    // A radius that is not positive ends the radii (the circle method has
    // failed; the caller turns to the classifier).
    if (!(r > 0.0)) Raise(JK_FCG_LINE_CC_RADIUS);
    JsNurbCurv* circle = MakeCircle1(tmin, &Q, r, 0.0, 2.0 * M_PI, 2);
    if (!circle) Raise(JK_FCG_LINE_CC_CIRCLE);
    // The holder takes the circle over at once, so it is released on every continue and throw in
    // this turn.
    Ent ce;
    ce.e = {JK_ENT_CURVE, {circle}, nullptr, nullptr, -1, -1};
    Isects xs;
    {
      CoinOff off;
      if (JkNrbIsect(1, &ce.e, 1, &split.e, 1, 0.9 * tol, &xs.n, &xs.recs) != 0) Raise(JK_FCG_LINE_CC_CIRCLE);
    }
    // No crossing at this radius is no failure; the next smaller radius is tried.
    if (xs.n == 0) continue;
    const int bn = FindBestIsectPnt(&Q, r, xs.n, xs.recs, &split.e, te);
    if (bn < 0) continue;
    xn = {xs.recs[bn].res.pnt.x, xs.recs[bn].res.pnt.y};
    bool all = true;
    for (CornerRec& c : corners.recs) {
      Isects cx;
      {
        CoinOff off;
        if (JkNrbIsect(1, &ce.e, 2, c.geom, 1, 0.9 * tol, &cx.n, &cx.recs) != 0) Raise(JK_FCG_LINE_CC_CIRCLE);
      }
      // Both curves were intersected in one call, so fewer than two crossings cannot serve both. A
      // missing ba makes bb -1 as well, which lets the single test below cover either curve.
      const int ba = cx.n < 2 ? -1 : FindBestIsectPnt(&Q, r, cx.n, cx.recs, &c.geom[0], c.tv[0]);
      const int bb = ba < 0 ? -1 : FindBestIsectPnt(&Q, r, cx.n, cx.recs, &c.geom[1], c.tv[1]);
      if (bb < 0) {
        all = false;
        break;
      }
      c.x[0] = {cx.recs[ba].res.pnt.x, cx.recs[ba].res.pnt.y};
      c.x[1] = {cx.recs[bb].res.pnt.x, cx.recs[bb].res.pnt.y};
    }
    if (!all) continue;
    // After ten restarts coinciding crossings are accepted as they are, which bounds the search.
    if (restarts < 10) {
      auto same = [&](const JsPoint2& p, const JsPoint2& s) {
        return std::fabs(p.u - s.u) < 0.01 * du && std::fabs(p.v - s.v) < 0.01 * dv;
      };
      bool coincide = false;
      // Crossings this close give nearly the same direction from Q, and the side test could not
      // tell which one comes first around the vertex.
      for (const CornerRec& c : corners.recs)
        coincide = coincide || same(xn, c.x[0]) || same(xn, c.x[1]) || same(c.x[0], c.x[1]);
      if (coincide) {
        // Both factors change, so that the new radii do not repeat the old ones. From R 1.0 and
        // step 0.9 the first radius goes from 0.919 to 0.95 - 0.9 * 0.81 / 10 = 0.8771; step
        // itself is kept.
        F *= 0.9;
        R *= 0.95;
        ++restarts;
        i = 0;  // the loop starts again at i = 1
        continue;
      }
    }
    found = true;
  }
  if (!found) Raise(JK_FCG_LINE_CC_RADIUS);

  // Each corner's side and score.
  auto toward = [&](const JsPoint2& x, double* len) {
    JsPoint2 d{x.u - Q.x, x.v - Q.y};
    *len = std::hypot(d.u, d.v);
    // A vector too short to divide by is left as it is, which avoids a division by zero.
    if (*len > 1e-12) d = {d.u / *len, d.v / *len};
    return d;
  };
  for (CornerRec& c : corners.recs) {
    double ln = 0, la = 0, lb = 0;
    const JsPoint2 n = toward(xn, &ln), a = toward(c.x[0], &la), b = toward(c.x[1], &lb);
    int f[2];
    for (int k = 0; k < 2; ++k) {
      const JsNurbCurv* crv = c.geom[k].crv;
      const bool nearEnd = std::fabs(c.tv[k] - crv->kv.t1) <= std::fabs(c.tv[k] - crv->kv.t0);
      // Turns the curve's direction into the walk's direction at the vertex: 0 when it comes in, 1
      // when it goes out. An arriving curve with forward 1 has its vertex at t1 and gives 1 - 1 =
      // 0; a departing one with forward 1 has it at t0 and gives 1.
      f[k] = nearEnd ? 1 - c.forward[k] : c.forward[k];
    }
    // Cosines of the angles to the split direction. The larger one marks the nearer bounding
    // curve, and the side is judged against that curve alone.
    const double da = a.u * n.u + a.v * n.v, db = b.u * n.u + b.v * n.v;
    double w;
    if (da <= db) {
      w = b.v * n.u - b.u * n.v;
      // w is the cross product of n and b, positive when b lies counterclockwise of n. The corner
      // is the region to the left of the walk: with b (1, 0), n (0.6, 0.8) and f[1] 1, w is -0.8
      // and the side is +1.
      c.side = (w > 0) != (f[1] != 0) ? 1 : -1;
    } else {
      w = a.v * n.u - a.u * n.v;
      c.side = (w > 0) != (f[0] != 0) ? 1 : -1;
    }
    // The split direction almost lines up with the bounding curve, and some crossing is not at
    // distance r from Q, so the sign of w cannot be relied on. The choice is made again on the
    // exact curves; passing exact as true keeps this from recurring.
    if (!exact && JgFtrVersion >= 2000 && std::fabs(w) < 0.01 &&
        (std::fabs(ln - r) > 1e-6 || std::fabs(la - r) > 1e-6 || std::fabs(lb - r) > 1e-6))
      return CircleChoice(tt, face, tol, end, true, edge, cands, endFlags, uvCrv1, own, chosen, arriving, departing);
    c.score = std::fmax(da, db);
  }

  // The choice.
  auto pick = [&](bool sideOnly) {
    const CornerRec* best = nullptr;
    // Starts below the unscored -2.0, so the first eligible corner is taken. The strict comparison
    // keeps the earlier of two equal scores.
    double top = -3.0;
    for (const CornerRec& c : corners.recs)
      if ((!sideOnly || c.side == 1) && c.score > top) {
        top = c.score;
        best = &c;
      }
    return best;
  };
  const CornerRec* best = pick(true);
  // With three or more candidates the best aligned corner is taken even though none has the split
  // direction inside. With fewer, the open end below is preferred.
  if (!best && nc >= 3) best = pick(false);
  if (best) {
    *arriving = best->arriving;
    *departing = best->departing;
    *chosen = best->index;
    return 0;
  }
  if (fb.index < 0) return 1;
  *arriving = fb.ref;
  *chosen = fb.index;
  return 0;
}

// The parameter on an edge's curve where a pre-edge of it arrives at its
// loop's vertex (arriving) or leaves it.
double EdgeParamAtVtx(const JsApplTopTable* tt, const JsPreEdge* pe, bool arriving) {
  const JsEdge* e = JkFcgRec<JsEdge>(tt->tbl_edge, pe->edg_indx);
  // For sense -1 an arriving walk ends at the edge's start, interval[0], and a departing one
  // begins at its end, interval[1]; for sense +1 it is the other way round.
  const bool atEdgeEnd = (Sense(pe) == 1) == arriving;
  return atEdgeEnd ? e->interval[1] : e->interval[0];
}

// Takes the first corner that a classifier says holds the split edge, asking in 3D first and in
// the parameter plane where that does not settle it. Failures come back as a status, but the
// record helpers still throw, so it is to be called through CornerChooseByClassify.
int ClassifyChoice(JsApplTopTable* tt, JsXRef2 face, double tol, int end, int atPole, int edge, JsListObj* cands,
                   JsListObj* endFlags, const JsNurbCurv* uvCrv1, const JsNurbCurv* uvCrv2, const void* companion,
                   int twoCurve, JsXRef2 own, int* chosen, JsXRef2* arriving, JsXRef2* departing) {
  if (!uvCrv1 || (end != 0 && end != 1)) return 1;
  FaceSrf S;
  if (int st = JkFaceGetSrf(tt, face.b, face.a, &S.srf)) return st;
  // The split edge's 3D curve, leaving the vertex along its parameter.
  Ent split3d;
  split3d.e.kind = JK_ENT_CURVE;
  if (int st = JkEdgGetCrv(tt, edge, &split3d.e.crv)) return st;
  const JsEdge* se = JkFcgRec<JsEdge>(tt->tbl_edge, edge);
  double t3 = end == 0 ? se->interval[0] : se->interval[1];
  if (end == 1) {
    // Reversed over the same interval: t becomes t0 + t1 - t.
    if (JkCrvRvrsDir(split3d.e.crv) != 0) return 1;
    // On a curve over [0, 4] the end parameter 4 becomes 0, so the curve leaves the vertex with
    // rising parameter for either end.
    t3 = split3d.e.crv->kv.t0 + split3d.e.crv->kv.t1 - t3;
  }
  const double te = end == 0 ? uvCrv1->kv.t0 : uvCrv1->kv.t1;
  JsEvalCurv q{};
  if (int st = JkCrvEvalGeom(uvCrv1, te, 0, 0, &q)) return st;
  JsEvalSurf sev{};
  if (int st = JkSrfEvalGeom(S.srf, q.pnt.x, q.pnt.y, 1, &sev)) return st;
  // An edge that is not exact, with the other face's surface in its
  // companion entry, is described as the intersection of the two surfaces.
  const JsNurbSurf* other = companion ? *static_cast<const JsNurbSurf* const*>(companion) : nullptr;
  if (JkEdgGetExact(tt, edge) == 0 && other) {
    JsRefineGeom* ref = nullptr;
    if (JkMemAlloc(sizeof(JsRefineGeom), &ref) != 0) return 1;
    *ref = JsRefineGeom{};
    // Attached before it is filled, so that split3d also releases it on the early return when one
    // of the copies fails.
    split3d.e.ref = ref;
    ref->kind = 2;
    ref->geom = JkCrvCpy(split3d.e.crv);
    ref->crv2 = JkCrvCpy(uvCrv1);
    ref->srf = JkSrfCpy(S.srf);
    ref->copies = 1;
    ref->dir = 1;
    ref->range[0] = uvCrv1->kv.t0;
    ref->range[1] = uvCrv1->kv.t1;
    if (uvCrv2) {
      ref->refRange[0] = uvCrv2->kv.t0;
      ref->refRange[1] = uvCrv2->kv.t1;
    }
    if (!ref->geom || !ref->crv2 || !ref->srf) return 1;
  }
  const bool exactEdge = JkEdgGetExact(tt, edge) != 0;

  const CandList cl = ReadCands(cands, endFlags, JK_FCG_LINE_CC_LIST);
  const int nc = static_cast<int>(cl.refs.size());
  std::vector<Fallback> fbs;
  bool undecided = false;
  for (int i = 0; i < nc && *chosen < 0; ++i) {
    const JsXRef2 c = cl.refs[i];
    if (int st = JkPEdgSetEdgDir(tt, c.b, c.a)) return st;
    const JsPreEdge* pe = PEdg(tt, c);
    const bool onSplit = pe->edg_indx == edge;
    const int s = Sense(pe);
    // It is dropped altogether here, neither tested as a corner nor kept as an open end.
    if (onSplit && end == 1 && s == 1) continue;  // arriving along the split edge itself
    const bool arr = (s == 1 && cl.flags[i] != 0) || (s == -1 && cl.flags[i] == 0);
    if (!arr) {
      bool follows = false;
      for (int j = 0; j < nc && !follows; ++j) {
        if (j == i) continue;
        const JsPreEdge* pj = PEdg(tt, cl.refs[j]);
        // Pre-edge indices repeat from loop to loop, so from version 2000 the loop must match too;
        // below that the index alone decides.
        follows = pj->next == c.b && (JgFtrVersion < 2000 || cl.refs[j].a == c.a);
      }
      if (!follows) fbs.push_back({c, i});
      continue;
    }
    if (pe->next < 0) {
      bool follows = false;
      if (twoCurve) {
        // With two curves, a chain end whose predecessor is also a candidate is not offered as an
        // open end.
        int prev = -1;
        if (JkPEdgGetPrv(tt, c.b, c.a, &prev) == 0)
          for (int j = 0; j < nc && !follows; ++j) follows = j != i && cl.refs[j] == JsXRef2{c.a, prev};
      }
      if (!follows) fbs.push_back({c, i});
      continue;
    }
    const JsXRef2 b{c.a, pe->next};
    if (int st = JkPEdgSetEdgDir(tt, b.b, b.a)) return st;
    pe = PEdg(tt, c);
    const JsPreEdge* pb = PEdg(tt, b);
    if (pb->edg_indx == pe->edg_indx && b != c) return 1;
    // The corner in 3D.
    Ent ea, eb;
    if (int st = JkEdgeMkRefine(tt, pe->edg_indx, &ea.e)) return st;
    if (int st = JkEdgeMkRefine(tt, pb->edg_indx, &eb.e)) return st;
    // Plain copies of the entries for the call; ea and eb still own the curves.
    const JsGeomEnt crvs[2] = {ea.e, eb.e};
    const double ts[2] = {EdgeParamAtVtx(tt, pe, true), EdgeParamAtVtx(tt, pb, false)};
    const int fwd[2] = {Sense(pe) == 1 ? 1 : 0, Sense(pb) == 1 ? 1 : 0};
    const double tl[2] = {tol, tol};
    int res = 0;
    int st = JkNMVtxIsctClfy(2, crvs, ts, fwd, &sev, &split3d.e, t3, end == 0 ? 1 : 0, tl, &res);
    // Undecided and by-bending are answers that the parameter plane may settle; any other status
    // ends the method.
    if (st != 0 && st != JK_CLSFY_UNDECIDED && st != JK_CLSFY_BY_BENDING) return st;
    const bool inUv =
        atPole || st == JK_CLSFY_UNDECIDED || (st == JK_CLSFY_BY_BENDING && (!exactEdge || JgFtrVersion >= 1810));
    if (inUv) {
      // From version 1810 the refinements are dropped at a pole and the plain uv curves are
      // classified.
      const bool discard = atPole && JgFtrVersion >= 1810;
      const bool useFlag = JgFtrVersion >= 1620;
      Ent eo, ua, ub;
      if (JkPEdgMkRefine(tt, own.b, own.a, S.srf, &eo.e) != 0 || JkPEdgMkRefine(tt, c.b, c.a, S.srf, &ua.e) != 0 ||
          JkPEdgMkRefine(tt, b.b, b.a, S.srf, &ub.e) != 0)
        return 1;
      for (JsGeomEnt* g : {&eo.e, &ua.e, &ub.e}) {
        if (discard)
          JkRefineGeomPurge(g);
        else if (g->ref && useFlag)
          g->ref->useRefined = 1;
      }
      pe = PEdg(tt, c);
      pb = PEdg(tt, b);
      // The ends of the surface's parameter range, without the extra end knots. For degree 3 and
      // knots 0 0 0 0 0.5 1 1 1 1 these are entries 3 and 5, thus 0 and 1.
      const double ur[2] = {S.srf->uk.knots[S.srf->uk.degree],
                            S.srf->uk.knots[S.srf->uk.nknots - S.srf->uk.degree - 1]};
      const double vr[2] = {S.srf->vk.knots[S.srf->vk.degree],
                            S.srf->vk.knots[S.srf->vk.nknots - S.srf->vk.degree - 1]};
      JsTol2 t2{};
      if (int f = JkTol2Mk(tol, S.srf, ur, vr, 3, &t2)) return f;
      const JsGeomEnt bnd[2] = {ua.e, ub.e};
      const double tv[2] = {ArriveEnd(pe), DepartStart(pb)};
      const int fw[2] = {pe->loop_dir == 1 ? 1 : 0, pb->loop_dir == 1 ? 1 : 0};
      st = JkVtxIsctClfy2(&eo.e, te, bnd, tv, fw, &t2, tol, &res);
      // Released before the status is looked at, since the branches below leave in different ways.
      JkTol2Del(&t2);
      // The other candidates are still tried, but the corner stays in doubt, and this bars the
      // open-end answer after the loop.
      if (st == JK_CLSFY_UNDECIDED) {
        undecided = true;
        continue;
      }
      if (st != 0) return st;
    }
    if (res == 1) {
      *arriving = c;
      *departing = b;
      *chosen = i;
    }
  }
  if (*chosen >= 0) return 0;
  if (fbs.empty() || undecided) return 1;
  *arriving = fbs.back().ref;
  *chosen = fbs.back().index;
  // With exactly two chain ends the split edge joins them: the last becomes arriving and the first
  // departing, so the caller splices them as a corner.
  if (JgFtrVersion >= 2000 && twoCurve && fbs.size() == 2 && fbs.front().ref != fbs.back().ref)
    *departing = fbs.front().ref;
  return 0;
}

}  // namespace

void CornerRecFree(CornerRec* rec) {
  if (!rec) return;
  for (JsGeomEnt& g : rec->geom) JkGeomEntPurge(&g);
}

int CornerChooseByCircle(JsApplTopTable* tt, JsXRef2 face, double tol, int end, int exactCurve, int edge,
                         JsListObj* cands, JsListObj* endFlags, const JsNurbCurv* uvCrv1, JsXRef2 own, int* chosen,
                         JsXRef2* arriving, JsXRef2* departing) {
  // Checked here because CircleChoice writes to the outputs before anything else.
  if (!tt || !chosen || !arriving || !departing) Raise(JK_FCG_LINE_CC_EVAL);
  return CircleChoice(tt, face, tol, end, exactCurve != 0, edge, cands, endFlags, uvCrv1, own, chosen, arriving,
                      departing);
}

int CornerChooseByClassify(JsApplTopTable* tt, JsXRef2 face, double tol, int end, int atPole, int edge,
                           JsListObj* cands, JsListObj* endFlags, const JsNurbCurv* uvCrv1, const JsNurbCurv* uvCrv2,
                           const void* companion, int twoCurve, JsXRef2 own, int* chosen, JsXRef2* arriving,
                           JsXRef2* departing) {
  if (!tt || !chosen || !arriving || !departing) return 1;
  *chosen = -1;
  *arriving = *departing = {-1, -1};
  // The exceptions of ReadCands and of the record fetches end here and become a status, with the
  // outputs set back to nothing chosen.
  try {
    const int st = ClassifyChoice(tt, face, tol, end, atPole, edge, cands, endFlags, uvCrv1, uvCrv2, companion,
                                  twoCurve, own, chosen, arriving, departing);
    if (st != 0) {
      *chosen = -1;
      *arriving = *departing = {-1, -1};
    }
    return st;
  } catch (...) {
    *chosen = -1;
    *arriving = *departing = {-1, -1};
    return TopoErrCaught("CornerChooseByClassify");
  }
}
