// Boundary nodes of the older face triangulator: the trimming curves'
// polylines with space points from the edges' representations, and the
// loops' nodes and boundary points made from them.
#include "tess/OldPreEdgEvents.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLineIsect.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "handles/JkTopoHndl.h"
#include "table/GeomLoad.h"
#include "tess/GenPreEdgEvents.h"
#include "tess/TessErr.h"
#include "tess/TessInit.h"
#include "tess/TessLoopWalk.h"

namespace {

// Makes the boundary nodes of a face in two stages. TrimPolysMk first turns the trimming curves
// into polylines, placing points by length along the edge's representation and refining where the
// curve bends. OldLoopChainEvents then passes each loop's polylines to LoopPreEdgEventsOne, which
// makes the nodes and boundary points. OldGenPreEdgEvents runs both and allocates the FaceRep
// arrays in between, because their size depends on the number of polyline points. Meanwhile the
// app.kind of a trimming curve holds the index of its polyline, and it is set back to -1 after the
// second stage.
constexpr int kTwinLoopLimit = 25;
// The limit for the sum of the differences in u, v, x, y and z, not for each one.
constexpr double kTwinTol = 1e-12;

// The trimming curve of pre-edge pe of a loop with a trimming loop entry
// (null when its position word names none) and its sign.
JsNurbCurv* TrimCurveOf(JsNurbSurf* srf, const JsLoop* lrec, const JsPreEdge* pe, int* sign) {
  const int e = lrec->app.kind;
  if (!srf || e < 0 || e >= srf->ntrim) return nullptr;
  // The position word counts from 1 and carries the direction in its sign: -3 means crvs[2] with
  // sign -1, and 0 names no curve.
  const int pos = std::abs(pe->app.kind) - 1;
  if (pos < 0 || pos >= srf->trim[e].ncrv) return nullptr;
  *sign = pe->app.kind < 0 ? -1 : 1;
  // The pointer goes into srf, so callers can write to the curve's app.kind but must not free it.
  return &srf->trim[e].crvs[pos];
}

// T at t: (u, v), the surface point and normal there.
int EvalOn(const JsNurbCurv* T, const JsNurbSurf* srf, double t, JsPreEdgPolyPnt* p) {
  // Returns 1 and leaves *p as it was when either evaluation fails.
  JsPoint2 c{};
  if (TrimCrvPnt(T, t, &c) != 0) return 1;
  JsEvalSurf s{};
  if (JkSrfEvalGeom(srf, c.u, c.v, 1, &s) != 0) return 1;
  *p = JsPreEdgPolyPnt{c.u, c.v, s.pnt.x, s.pnt.y, s.pnt.z, s.norm.x, s.norm.y, s.norm.z};
  return 0;
}

const double* RepPnt(const EdgRep* r, int i) {
  // Any stride other than that of a plain polyline is read as the display layout.
  const int stride = r->stride == kEdgRepStridePline ? kEdgRepStridePline : kEdgRepStrideDisp;
  // A display point starts with its parameter.
  return r->pnts + static_cast<size_t>(i) * stride + (stride == kEdgRepStrideDisp ? 1 : 0);
}

// Takes pointers to x with y and z directly behind it, which is how callers pass &p.x.
double Dist3(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// One polyline point of the first pass: T's parameter, its position along
// the representation and the representation points it blends.
struct PassPnt {
  double t;    // parameter on T
  double s;    // position along the representation
  int lo, hi;  // representation points (in pre-edge order) blended
  double f;    // blend weight of hi
};

}  // namespace

int TrimPolyPntCount(const std::vector<JsTrimPoly>& polys) {
  size_t n = 0;
  for (const JsTrimPoly& p : polys) n += p.pnts.size();
  return static_cast<int>(n);
}

int OldEdgRepMk(double tol, int edge, JsApplTopTable* tt, EdgRep** out) { return EdgRepMk(tol, edge, tt, out); }

// Moves p's space point onto the edge's curve if the curve passes within tol of it. On status 1
// the point is unchanged.
int TrimPolyPullToEdge(JsApplTopTable* tt, double tol, int loop, int pe, double t, JsPreEdgPolyPnt* p) {
  const JsPreEdge* rec = JcTtPEHndl(tt, JsXRef2{loop, pe}).entPtrNE();
  if (!rec || !p) return 1;
  JsNurbCurv* crv = nullptr;
  if (JkEdgGetCrv(tt, rec->edg_indx, &crv) != 0 || !crv) return 1;
  const double a = rec->interval[0], b = rec->interval[1];
  // The place in the pre-edge's interval gives the starting guess on the curve. With interval 2 to
  // 6, t = 3 is 0.25, or 0.75 when the edge runs backwards; on a curve from 0 to 8 that starts at
  // 6. An interval of no length starts at one end.
  double f = b != a ? (t - a) / (b - a) : 0.0;
  if (rec->edge_dir < 0) f = 1.0 - f;
  const double t0 = crv->kv.t0 + f * (crv->kv.t1 - crv->kv.t0);
  const JsPoint q{p->x, p->y, p->z};
  JsGeomEnt ent{};
  ent.kind = 1;
  ent.crv = crv;
  ent.id = ent.id2 = -1;
  double tt0 = 0, d = 0;
  JsPoint on{};
  int st = 1;
  // The projection from the starting guess is tried first; if it fails or lands further off than
  // tol, the distance to the whole curve is searched.
  if (JkPntProjCurv(&q, &ent, t0, tol, &tt0, &on) == 0 && Dist3(&q.x, &on.x) <= tol)
    st = 0;
  else if (JkDistPntCrv(&q, crv, 0, &tt0, &on, &d) == 0 && d <= tol)
    st = 0;
  if (st == 0) {
    p->x = on.x;
    p->y = on.y;
    p->z = on.z;
  }
  // JkEdgGetCrv's curve is released here on success and failure alike.
  JkCrvFree(&crv);
  return st;
}

int TrimPolyLoop(int mode, double tol, JsApplTopTable* tt, int loop, JsNurbSurf* srf, std::vector<JsTrimPoly>* out) {
  JsLoop* lrec = JcTtLpHndl(tt, JsXRef2{-1, loop}).entPtrNE();
  if (!lrec) return TessErrLog(TESS_ERR_BAD_ARG, "TrimPolyLoop");
  const FaceRep* rep = static_cast<const FaceRep*>(JcTtFcHndl(tt, lrec->face_indx).entPtr()->app.data);
  // Without a FaceRep the sum is 0, and both thresholds below then stay 0, so no points are
  // inserted.
  const int isoSum = rep ? rep->nu + rep->nv : 0;
  int st = 0;
  TessPEdgWalk(lrec, [&](int, int, int idx, JsPreEdge* pe) {
    int sign = 1;
    JsNurbCurv* T = TrimCurveOf(srf, lrec, pe, &sign);
    if (!T) return true;  // a pre-edge of no trimming entry: no polyline
    JsEdge* E = static_cast<JsEdge*>(JkTtHndlFind(tt->tbl_edge, sizeof(JsEdge), pe->edg_indx));
    if (!E) {
      st = TessErrLog(TESS_ERR_BAD_ARG, "TrimPolyLoop");
      return false;
    }
    const double t0 = T->kv.t0, t1 = T->kv.t1;
    JsTrimPoly rec{loop, idx, 0, {}};
    // A degenerate edge needs no representation: its polyline is the two ends of the trimming
    // curve.
    bool two = E->type == JK_EDG_DEGEN;
    if (!two && !E->edge_rep) {
      EdgRep* made = nullptr;
      if ((st = OldEdgRepMk(tol, pe->edg_indx, tt, &made)) != 0) return false;
      // The new representation is stored on the edge, so a later pre-edge of the same edge finds
      // it there instead of building it again.
      E->edge_rep = made;
      rec.madeRep = 1;
    }
    const EdgRep* R = E->edge_rep;
    const int n = two || !R ? 0 : R->npnt;
    // Cumulative space lengths of the representation in the pre-edge's order.
    std::vector<double> s;
    std::vector<int> order;
    if (n >= 2) {
      // With a negative sign the representation is read backwards, so that it runs the same way as
      // T. For 4 points the order is 3, 2, 1, 0.
      for (int i = 0; i < n; ++i) order.push_back(sign < 0 ? n - 1 - i : i);
      s.push_back(0.0);
      for (int i = 1; i < n; ++i) s.push_back(s.back() + Dist3(RepPnt(R, order[i - 1]), RepPnt(R, order[i])));
    }
    const double S = s.empty() ? 0.0 : s.back();
    if (n < 2 || !(S > 0.0)) two = true;  // a representation of no length is the two-point case
    if (two) {
      JsPreEdgPolyPnt a{}, b{};
      if (EvalOn(T, srf, t0, &a) != 0 || EvalOn(T, srf, t1, &b) != 0) {
        st = TessErrLog(TESS_ERR_BAD_ARG, "TrimPolyLoop");
        return false;
      }
      rec.pnts = {a, b};
      out->push_back(std::move(rec));
      // Recorded after the push, so it is the index of the polyline just added.
      T->app.kind = static_cast<int32_t>(out->size() - 1);
      return true;
    }
    // First pass: the representation's points by length, refined where the
    // trimming curve bends between them.
    double thr1 = 0, thr2 = 0;
    // The fewer points the representation has against the number of isolines, the sooner a bend is
    // refined. With 10 isolines, 6 points use 0.001, 25 points use 0.1, and 40 or more insert
    // nothing.
    if (n < isoSum) {
      thr1 = 0.001;
      thr2 = 0.0004;
    } else if (n < 4 * isoSum) {
      thr1 = 0.1;
      thr2 = 0.04;
    }
    // The limit caps the pieces between two representation points. Since m pieces insert m - 1
    // points, a limit of 1 inserts none.
    int limit = mode == kTrimPolyPull ? 2 : JgFtrVersion < kOldTwinVersion ? 10 : (srf->kind > 3 ? 5 : 1);
    // A representation made just now with only two points says little about a curve with more than
    // two control points, so outside the pull mode up to 10 pieces are allowed again.
    if (JgFtrVersion >= kOldTwinVersion && rec.madeRep && n < 3 && T->ncp > 2) limit = mode == kTrimPolyPull ? 2 : 10;
    std::vector<PassPnt> pass;
    // Maps length to parameter in proportion: length 2 of 8 on a curve from 0 to 1 is 0.25.
    auto at = [&](int i) { return t0 + s[i] / S * (t1 - t0); };
    pass.push_back({at(0), s[0], 0, 0, 0.0});
    for (int i = 1; i < n; ++i) {
      if (thr1 > 0) {
        JsEvalCurv ca{}, cb{};
        const double ta = at(i - 1), tb = at(i);
        if (JkCrvEvalGeom(T, ta, 1, 0, &ca) == 0 && JkCrvEvalGeom(T, tb, 1, 0, &cb) == 0) {
          const JsPoint pa{ca.pnt.x, ca.pnt.y, 0}, pb{cb.pnt.x, cb.pnt.y, 0};
          const JsPoint da{ca.deriv[0].x, ca.deriv[0].y, 0}, db{cb.deriv[0].x, cb.deriv[0].y, 0};
          const double chord2 = (pb.x - pa.x) * (pb.x - pa.x) + (pb.y - pa.y) * (pb.y - pa.y);
          int kind = 0;
          double u1 = 0, u2 = 0;
          JsPoint x{};
          // The bend is measured at the point where the tangent lines of both ends meet, by its
          // distance from the chord against the squared chord. Tangents that do not meet, as on a
          // straight piece, add nothing, and a chord of length 0 is kept out of the division.
          if (chord2 > 0 && IsectLineLine(&pa, &da, &pb, &db, &kind, &u1, &u2, &x) == 0 && kind == JK_LNLN_MEET) {
            const double ratio = JkDistPntLin(&x, &pa, &pb) / chord2;
            if (ratio > thr1) {
              // For thresholds 0.001 and 0.0004 a ratio of 0.0018 gives 4.5, cut to 4 pieces; with
              // a limit of 5 that inserts points at 1/4, 1/2 and 3/4.
              const int m = std::min(static_cast<int>(std::trunc(ratio / thr2)), limit);
              for (int k = 1; k < m; ++k) {
                const double f = static_cast<double>(k) / m;
                pass.push_back({ta + f * (tb - ta), s[i - 1] + f * (s[i] - s[i - 1]), i - 1, i, f});
              }
            }
          }
        }
      }
      pass.push_back({at(i), s[i], i, i, 0.0});
    }
    // The computed last parameter may miss the curve's end by rounding, so the end is set exactly.
    pass.back().t = t1;
    // Second pass: the parameters placed by length along the surface.
    std::vector<JsPreEdgPolyPnt> first(pass.size());
    std::vector<double> L(pass.size(), 0.0);
    for (size_t k = 0; k < pass.size(); ++k) {
      if (EvalOn(T, srf, pass[k].t, &first[k]) != 0) {
        st = TessErrLog(TESS_ERR_BAD_ARG, "TrimPolyLoop");
        return false;
      }
      if (k > 0) L[k] = L[k - 1] + Dist3(&first[k - 1].x, &first[k].x);
    }
    // Scales lengths along the representation to lengths along the surface polyline. S is above 0
    // here, since the other case was handled as two points.
    const double ratio = L.back() / S;
    for (size_t k = 0; k < pass.size(); ++k) {
      double t = t1;
      if (k + 1 < pass.size()) {
        const double target = pass[k].s * ratio;
        // Finds the surface piece that holds the target length and interpolates the parameter in
        // it. With surface lengths 0, 4, 10 at parameters 0, 0.5, 1 and S = 5, position 3.5
        // becomes target 7, halfway through the second piece, so t = 0.75.
        size_t j = static_cast<size_t>(std::upper_bound(L.begin(), L.end(), target) - L.begin());
        // The clamp keeps both j - 1 and j inside the arrays, also for a target at or beyond the
        // full length.
        j = std::min(std::max<size_t>(j, 1), L.size() - 1);
        const double span = L[j] - L[j - 1];
        const double f = span > 0 ? (target - L[j - 1]) / span : 0.0;
        t = pass[j - 1].t + f * (pass[j].t - pass[j - 1].t);
      }
      JsPreEdgPolyPnt p{};
      if (EvalOn(T, srf, t, &p) != 0) {
        st = TessErrLog(TESS_ERR_BAD_ARG, "TrimPolyLoop");
        return false;
      }
      if (mode == kTrimPolyPull) TrimPolyPullToEdge(tt, tol, loop, idx, t, &p);
      const double* a = RepPnt(R, order[pass[k].lo]);
      const double* b = RepPnt(R, order[pass[k].hi]);
      const double f = pass[k].f;
      // The space point is blended from the edge's representation, while (u, v) and the normal
      // remain those evaluated at t. With f = 0.25 between x = 0 and x = 8 the result is 2.
      p.x = a[0] + f * (b[0] - a[0]);
      p.y = a[1] + f * (b[1] - a[1]);
      p.z = a[2] + f * (b[2] - a[2]);
      rec.pnts.push_back(p);
    }
    out->push_back(std::move(rec));
    T->app.kind = static_cast<int32_t>(out->size() - 1);
    return true;
  });
  return st;
}

int TrimPolysMk(int mode, int noInner, double tol, double, double, JsApplTopTable* tt, int first, JsNurbSurf* srf,
                std::vector<JsTrimPoly>* out) {
  if (!tt || !srf || !out) return TessErrLog(TESS_ERR_BAD_ARG, "TrimPolysMk");
  out->clear();
  out->reserve(10);
  int st = 0;
  const int walk = TessLoopWalk(tt, first, noInner == 0, nullptr, [&](int lp, const JsLoop* rec) {
    // A deleted loop adds no polylines, and its inner loops are left out with it.
    if (rec->mod == JK_TT_DELETED) return TessLoopNext::kNoInner;
    st = TrimPolyLoop(mode, tol, tt, lp, srf, out);
    return st == 0 ? TessLoopNext::kInner : TessLoopNext::kStop;
  });
  if (walk != 0) return TessErrLog(TESS_ERR_BAD_ARG, "TrimPolysMk");
  return st;
}

// Tells whether a loop consists of exactly two live pre-edges that both have a two-point polyline.
// Such a loop encloses no area in its polylines.
int TwoPolyLoopTest(const JsLoop* loop, int loopIdx, const std::vector<JsTrimPoly>& polys) {
  if (!loop || JkTtCount(loop->list_uvcv) != 2) return 0;
  int twoPoint = 0;
  for (int i = 0; i < 2; ++i) {
    const JsPreEdge* pe = static_cast<const JsPreEdge*>(JkTtHndlFind(loop->list_uvcv, sizeof(JsPreEdge), i));
    if (!pe || pe->mod == JK_TT_DELETED) return 0;
    for (const JsTrimPoly& p : polys)
      if (p.pe == i && p.loop == loopIdx && p.pnts.size() == 2) ++twoPoint;
  }
  return twoPoint == 2 ? 1 : 0;
}

// Marks neighbouring two-point polylines that run the same way back, the end of one being the
// start of the other. The last and first of the loop are not compared with each other.
int TwinPolyMarks(const JsLoop* loop, int loopIdx, const std::vector<JsTrimPoly>& polys, std::vector<char>* marks) {
  marks->assign(polys.size(), 0);
  std::vector<int> seq;  // positions in polys of the loop's polylines in walk order
  TessPEdgWalk(loop, [&](int, int, int idx, JsPreEdge*) {
    for (size_t k = 0; k < polys.size(); ++k)
      if (polys[k].loop == loopIdx && polys[k].pe == idx) seq.push_back(static_cast<int>(k));
    return true;
  });
  // The normals take no part in the comparison.
  auto near = [](const JsPreEdgPolyPnt& a, const JsPreEdgPolyPnt& b) {
    return std::fabs(a.u - b.u) + std::fabs(a.v - b.v) + std::fabs(a.x - b.x) + std::fabs(a.y - b.y) +
               std::fabs(a.z - b.z) <=
           kTwinTol;
  };
  for (size_t k = 0; k + 1 < seq.size(); ++k) {
    const JsTrimPoly &p = polys[seq[k]], &q = polys[seq[k + 1]];
    if (p.pnts.size() != 2 || q.pnts.size() != 2) continue;
    if (near(p.pnts[0], q.pnts[1]) && near(p.pnts[1], q.pnts[0])) {
      (*marks)[seq[k]] = 1;
      (*marks)[seq[k + 1]] = 1;
      // The partner is stepped over, so a polyline belongs to one pair at most: of three that
      // alternate back and forth, only the first two are marked.
      ++k;
    }
  }
  return 0;
}

namespace {

// The events of one loop alone: its status and whether its inner loops are
// to be visited.
int OneLoopEvents(double tolA, double tolB, JsApplTopTable* tt, int loop, const std::vector<JsTrimPoly>& polys,
                  bool* inner) {
  *inner = false;
  const JsLoop* lrec = JcTtLpHndl(tt, JsXRef2{-1, loop}).entPtrNE();
  if (!lrec) return TessErrLog(TESS_ERR_BAD_ARG, "OldLoopEvents");
  const int n = JkTtCount(lrec->list_uvcv);
  // A deleted or empty loop is logged and ends the walk with status 3.
  if (lrec->mod == JK_TT_DELETED || n == 0) return (TessErrLog(TESS_ERR_DELETED_LOOP, "OldLoopEvents"), 3);
  // The loop gets no events, and since *inner is still false its inner loops are not visited
  // either.
  if (TwoPolyLoopTest(lrec, loop, polys)) return 0;
  std::vector<char> marks(polys.size(), 0);
  if (JgFtrVersion < kOldTwinVersion && (n == 2 || n < kTwinLoopLimit)) {
    if (int st = TwinPolyMarks(lrec, loop, polys, &marks)) return st;
  }
  PreEdgPolyMap map;
  for (size_t k = 0; k < polys.size(); ++k) {
    if (polys[k].loop != loop) continue;
    // The entry is created for a marked pre-edge too, and stays empty.
    std::vector<JsPreEdgPolyPnt>& entry = map[JsXRef2{polys[k].loop, polys[k].pe}];
    if (!marks[k]) entry = polys[k].pnts;  // a marked pre-edge is passed over like one of fewer than 2 points
  }
  try {
    LoopPreEdgEventsOne(tt, loop, tolA, tolB, &map, kOldGrowth);
  } catch (const JK::JkException& ex) {
    // Two throwing places, known by their line values, become status 3; every other exception goes
    // through TessErrCaught, so none leaves this function.
    if (ex.line() == kGenEvLineNoBnd || ex.line() == kGenEvLineDeleted) return 3;
    return TessErrCaught("OldLoopEvents");
  } catch (...) {
    return TessErrCaught("OldLoopEvents");
  }
  *inner = true;
  return 0;
}

// The loop tree from loop (its first chain, inner chains unless noInner) on
// an explicit stack; the first non-zero status ends the walk.
int EventsWalk(int noInner, double tolA, double tolB, JsApplTopTable* tt, int loop,
               const std::vector<JsTrimPoly>& polys) {
  int st = 0;
  const int walk = TessLoopWalk(tt, loop, noInner == 0, nullptr, [&](int lp, const JsLoop*) {
    bool inner = false;
    st = OneLoopEvents(tolA, tolB, tt, lp, polys, &inner);
    if (st != 0) return TessLoopNext::kStop;
    return inner ? TessLoopNext::kInner : TessLoopNext::kNoInner;
  });
  return walk != 0 ? TessErrLog(TESS_ERR_BAD_ARG, "OldLoopChainEvents") : st;
}

}  // namespace

int OldLoopEvents(int, int noInner, double tolA, double tolB, JsApplTopTable* tt, int loop,
                  const std::vector<JsTrimPoly>& polys) {
  bool inner = false;
  if (int st = OneLoopEvents(tolA, tolB, tt, loop, polys, &inner)) return st;
  const JsLoop* lrec = JcTtLpHndl(tt, JsXRef2{-1, loop}).entPtrNE();
  // Only the inner chain of this loop follows; its neighbours in the outer chain are left to
  // OldLoopChainEvents.
  if (inner && lrec && lrec->lp_in >= 0 && noInner == 0) return EventsWalk(0, tolA, tolB, tt, lrec->lp_in, polys);
  return 0;
}

int OldLoopChainEvents(int, int noInner, double tolA, double tolB, JsApplTopTable* tt, int loop,
                       const std::vector<JsTrimPoly>& polys) {
  return EventsWalk(noInner, tolA, tolB, tt, loop, polys);
}

int OldGenPreEdgEvents(int exactTol, int noInner, double tol, double tolA, double tolB, JsFace* faceRec,
                       JsNurbSurf* srf, const TrimLoopList*, JsApplTopTable* tt) {
  if (!faceRec || !srf || !tt) return TessErrLog(TESS_ERR_BAD_ARG, "OldGenPreEdgEvents");
  FaceRep* rep = static_cast<FaceRep*>(faceRec->app.data);
  if (!rep) return TessErrLog(TESS_ERR_BAD_ARG, "OldGenPreEdgEvents");
  std::vector<JsTrimPoly> polys;
  // An exactTol of 0 selects plain polylines with a tolerance scaled by JgFacetFaceTolFrac; any
  // other value selects the pull mode with tol unchanged.
  const int mode = exactTol == 0 ? kTrimPolyPlain : kTrimPolyPull;
  if (int st = TrimPolysMk(mode, noInner, exactTol == 0 ? tol * JgFacetFaceTolFrac : tol, tolA, tolB, tt,
                           faceRec->lp_indx, srf, &polys))
    return st;
  // One place for each grid point and each polyline point: 4 by 5 isolines with 30 points give 50.
  // The lower limit of 1 avoids an allocation of size 0. Crossing nodes come later and may need
  // the arrays to grow.
  const int N = std::max(rep->nu * rep->nv + TrimPolyPntCount(polys), 1);
  // The old arrays are released only after the polylines have been made, so a failure up to here
  // leaves the FaceRep as it was.
  if (rep->nodes) JkMemFree(&rep->nodes);
  if (rep->bnd) JkMemFree(&rep->bnd);
  // Cleared before allocating, so a failed allocation does not leave counts that refer to freed
  // arrays.
  rep->nNodes = rep->capNodes = rep->nBnd = rep->capBnd = 0;
  if (JkMemAlloc(static_cast<size_t>(N) * sizeof(JsPreEdgEvent), &rep->nodes) != 0) {
    rep->nodes = nullptr;
    JkErrLogFmt(JkTessErrID(), TESS_ERR_NODES, "", 0, N);
    return 1;
  }
  rep->capNodes = N;
  std::memset(static_cast<void*>(rep->nodes), 0, static_cast<size_t>(N) * sizeof(JsPreEdgEvent));
  // The whole capacity starts as live, which the zero fill alone would not give.
  for (int i = 0; i < N; ++i) rep->nodes[i].live = 1;
  if (JkMemAlloc(static_cast<size_t>(N) * sizeof(JsBndPnt), &rep->bnd) != 0) {
    rep->bnd = nullptr;
    JkErrLogFmt(JkTessErrID(), TESS_ERR_BND_PNTS, "", 0, N);
    return 1;
  }
  rep->capBnd = N;
  const int st = OldLoopChainEvents(0, noInner, tolA, tolB, tt, faceRec->lp_indx, polys);
  // Runs whatever status the events returned, so no polyline index stays behind in the curves once
  // polys is gone.
  for (int l = 0; l < srf->ntrim; ++l)
    for (int c = 0; c < srf->trim[l].ncrv; ++c) srf->trim[l].crvs[c].app.kind = -1;
  return st;
}
