// The classification of a segmented cut pre-edge's intervals against its
// face: OUT from the cut edge, tiny marks, crossings of the boundary and
// their propagation, sampling, and the clean-up steps run after them.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <utility>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomIsect.h"
#include "geom/GeomParTol.h"
#include "handles/JkTopoHndl.h"
#include "isect/CutSplitGeom.h"
#include "isect/SegmentedCutPreEdge.h"
#include "query/LoopPtChk.h"
#include "table/TtAttr.h"

namespace {

constexpr const char* kFile = "src/isect_tab/cut_edge_split/SegmentedCutPreEdge";

// Callers pass a fixed number for each failing step, so two failures in the same method can be
// told apart in the exception. Being noreturn, it lets callers go on after the check as if the
// step had succeeded.
[[noreturn]] void Raise(int line, const char* msg = nullptr) {
  if (msg) throw JK::JkException(kFile, line, msg);
  throw JK::JkException(kFile, line);
}

// The face attribute that keeps OUT intervals OUT (owner 4, number 23).
constexpr int kKeepOutOwner = 4;
constexpr int kKeepOutType = 23;

// The fractions of an interval SampleInterval tries, in order.
constexpr double kSampleFractions[7] = {0.54321, 0.1, 0.9, 0.3, 0.0, 1.0, 0.7};

// Whatever is not IN comes back as IN, UNKNOWN and TINY included, so callers must filter those
// values first, as Classify does with an undecided crossing.
int Opposite(int loc) { return loc == JK_LOC_IN ? JK_LOC_OUT : JK_LOC_IN; }

bool EdgeDegen(JsApplTopTable* tt, const JsXRef2& pe) { return JcTtPEHndl(tt, pe).edg().type() == JK_EDG_DEGEN; }

// The cut-edge interval holding cut-edge parameter s.
int CutEdgeIntervalAt(const std::vector<CutEdgeBreakPt>& bps, double s) {
  // The intervals are half open, so a parameter on a break point belongs to the interval after it.
  // With breaks 0, 1, 3, s = 1 gives interval 1, s below 0 gives 0, and s = 3 or more falls
  // through to the last interval, 1. Fewer than two breaks would give a negative index, which
  // MarkOutFromCutEdge rules out beforehand.
  const int n = static_cast<int>(bps.size());
  for (int k = 1; k < n; ++k)
    if (bps[k].t > s) return k - 1;
  return n - 2;
}

// Pre-edge pe's uv point and unit uv tangent at its loop-direction start
// (atEnd 0) or end.
void PreEdgeEndTangent(JsApplTopTable* tt, const JsXRef2& pe, JsNurbSurf* srf, double tol, int atEnd, int lineCrv,
                       int lineEval, JsPoint2* uv, JsPoint2* tan) {
  jkcut::RefinedEnt ent;
  if (!jkcut::BoundaryEnt(tt, pe, srf, &ent)) Raise(lineCrv);
  const JcTtPEHndl h(tt, pe);
  const double* b = h.bounds();
  // For a pre-edge running against its curve, the loop-direction start is the upper bound, so the
  // index is flipped. The tangent keeps the curve's own direction, which is enough for
  // SampleInterval because it compares absolute dot products.
  const int e = h.loopDir() == 1 ? atEnd : 1 - atEnd;
  const JsRefineCtx ctx{srf, tol};
  JsEvalCurv ev{};
  if (JkCvEvalRefine(&ent.ent, e ? b[1] : b[0], 1, &ctx, 100.0, &ev) != 0) Raise(lineEval);
  *uv = {ev.pnt.x, ev.pnt.y};
  // A vanishing derivative yields a zero tangent instead of a division by zero; its dot product
  // with the cut curve is then 0, the weakest possible match.
  const double l = std::hypot(ev.deriv[0].x, ev.deriv[0].y);
  *tan = l > 0.0 ? JsPoint2{ev.deriv[0].x / l, ev.deriv[0].y / l} : JsPoint2{0, 0};
}

}  // namespace

// The order of the steps matters: each one fills only what earlier steps left UNKNOWN, from the
// cheap cut-edge test through crossings to sampling, and the clean-up then works on complete
// results. A true result means a corner fix asked for a rebuild, and the remaining clean-up has
// not been run.
bool SegmentedCutPreEdge::Classify(double tol, const std::vector<CutEdgeBreakPt>& ceBreakPts,
                                   const std::vector<CutEdgeInterval>& ceIntervals, int keepOut, int endOn) {
  const JsCutPreImg pre = wrapper->CutPreImgAtConst(preImg);
  if (wrapper->CutEdgeAtConst(pre.cut_edge_indx).degen) {
    for (CutPreEdgeInterval& iv : intervals) iv.loc = JK_LOC_IN;
    return false;
  }
  MarkOutFromCutEdge(ceBreakPts, ceIntervals);
  // Runs parallel to intervals. From version 1900, an interval within 1% of tol becomes TINY at
  // once, while one within tol is only marked 1 and still gets classified. With tol 0.01, ends
  // 0.00005 apart give TINY, 0.008 gives mark 1, and from version 2300 0.015 gives mark 2.
  std::vector<int> marks(intervals.size(), 0);
  for (size_t i = 0; i < intervals.size(); ++i) {
    // An interval already OUT through its cut edge stays OUT however short it is.
    if (intervals[i].loc == JK_LOC_OUT) continue;
    const int a = static_cast<int>(i);
    if (JgFtrVersion >= 1900) {
      if (IsTinyInterval(a, a + 1, 0.01 * tol)) {
        intervals[i].loc = JK_LOC_TINY;
      } else if (IsTinyInterval(a, a + 1, tol)) {
        marks[i] = 1;
      } else if (JgFtrVersion >= 2300 && IsTinyInterval(a, a + 1, 2.0 * tol)) {
        marks[i] = 2;
      }
    } else if (IsTinyInterval(a, a + 1, tol)) {
      intervals[i].loc = JK_LOC_TINY;
    }
  }
  const JcTtFcHndl fh(table, pre.face);
  jkcut::SrfPtr srf = jkcut::FaceSrf(table, pre.face);
  jkcut::RefinedEnt desc;
  JsPoint uvPoint{};
  if (pre.geom.type == JK_ISECT_GEOM_UVCRV) {
    if (!jkcut::CutPreEdgeEnt(table, wrapper->RawIT(), preImg, srf.get(), &desc)) Raise(491);
  } else if (pre.geom.type == JK_ISECT_GEOM_UVPNT) {
    uvPoint = {pre.end_uv[0].u, pre.end_uv[0].v, 0.0};
    desc.ent.kind = JK_ENT_POINT;
    // The descriptor only points at uvPoint, which is why that variable is declared at method
    // level and must live as long as desc is used.
    desc.ent.pnt = &uvPoint;
    desc.ent.id = desc.ent.id2 = -1;
  } else {
    Raise(527, "Bad CutPreImage geometry");
  }
  // A point image has no direction to cross the boundary with, so its intervals go straight to
  // sampling.
  if (pre.geom.type == JK_ISECT_GEOM_UVCRV) {
    for (int k = 1; k + 1 < static_cast<int>(breakPts.size()); ++k) {
      const int n = static_cast<int>(breakPts.size());
      // Next to a tiny interval the side found at a crossing is unreliable, so such break points
      // are skipped. The first and last intervals are exempt: a tiny one there does not stop its
      // inner break point from being used.
      if (k > 1 && (intervals[k - 1].loc == JK_LOC_TINY || marks[k - 1] == 1)) continue;
      if (k < n - 2 && (intervals[k].loc == JK_LOC_TINY || marks[k] == 1)) continue;
      if (!breakPts[k].IsCrossing(tol)) continue;
      if (intervals[k - 1].loc != JK_LOC_UNKNOWN && intervals[k].loc != JK_LOC_UNKNOWN) continue;
      // The result describes the interval after the break point; the one before gets the opposite.
      // Only UNKNOWN neighbours are written, so an OUT from the cut edge survives a contradicting
      // crossing.
      const int r = ClassifyAtCrossing(tol, srf.get(), desc.ent, breakPts[k].isect);
      if (r == JK_LOC_UNKNOWN) continue;
      if (intervals[k - 1].loc == JK_LOC_UNKNOWN) intervals[k - 1].loc = Opposite(r);
      if (intervals[k].loc == JK_LOC_UNKNOWN) intervals[k].loc = r;
      PropagateCrossing(tol, k, r);
    }
  }
  ClassifyUnknownIntervals(JsRefineCtx{srf.get(), tol}, desc.ent, pre.face);
  // With onBound set, IN is not a possible outcome, so it is turned into OUT before the clean-up
  // steps see it.
  if (onBound) {
    for (CutPreEdgeInterval& iv : intervals)
      if (iv.loc == JK_LOC_IN) iv.loc = JK_LOC_OUT;
  }
  if (JgFtrVersion >= 2100) {
    bool rebuild = false;
    for (size_t i = 0; i < intervals.size(); ++i)
      if (intervals[i].loc == JK_LOC_ON && intervals[i].coincidentPreEdges.size() > 1)
        rebuild = FixCornerOnInterval(tol, desc.ent, pre.face, static_cast<int>(i)) || rebuild;
    if (rebuild) return true;
  }
  if (JgFtrVersion >= 2000) ReviewIntervals(tol, endOn, desc.ent, pre.face, marks);
  // Marked intervals collapse to TINY only now, after their real class could serve the steps
  // above. Those found OUT keep that class, and mark 2 has no effect here.
  for (size_t i = 0; i < intervals.size(); ++i)
    if (marks[i] == 1 && (intervals[i].loc == JK_LOC_IN || intervals[i].loc == JK_LOC_ON))
      intervals[i].loc = JK_LOC_TINY;
  if (JgFtrVersion >= 1900) MergeOnRunsOverTiny(tol, marks);
  const bool keepByAttr = JgFtrVersion >= 2210 && fh.firstAttr(kKeepOutOwner, kKeepOutType) != nullptr;
  // OUT is reported only on request, by the argument or, from version 2210, by the face attribute.
  // This runs last because the earlier steps need the distinction between IN and OUT.
  if (!keepOut && !keepByAttr) {
    for (CutPreEdgeInterval& iv : intervals)
      if (iv.loc == JK_LOC_OUT) iv.loc = JK_LOC_IN;
  }
  return false;
}

void SegmentedCutPreEdge::MarkOutFromCutEdge(const std::vector<CutEdgeBreakPt>& ceBreakPts,
                                             const std::vector<CutEdgeInterval>& ceIntervals) {
  // The loop below indexes ceIntervals by the result of CutEdgeIntervalAt, so there must be one
  // interval fewer than break points.
  if (ceBreakPts.size() < 2 || ceIntervals.empty()) return;
  int k0 = CutEdgeIntervalAt(ceBreakPts, breakPts[0].s);
  for (size_t i = 0; i < intervals.size(); ++i) {
    const int k1 = CutEdgeIntervalAt(ceBreakPts, breakPts[i + 1].s);
    // A pre-edge against its cut edge walks the cut edge backwards: the
    // span is taken in increasing order, OUT only where all of it is OUT.
    const int lo = std::min(k0, k1), hi = std::max(k0, k1);
    bool allOut = true;
    for (int k = lo; k <= hi && allOut; ++k) allOut = ceIntervals[k].loc == JK_LOC_OUT;
    if (allOut) {
      intervals[i].loc = JK_LOC_OUT;
    } else {
      // After an OUT interval k0 stays behind. While s runs one way, this only widens the next
      // span by cut-edge intervals already known to be OUT, so the answer does not change.
      k0 = k1;
    }
  }
}

bool SegmentedCutPreEdge::IsTinyInterval(int i, int j, double tol) const {
  const double dt = breakPts[j].t - breakPts[i].t;
  // An interval covering more than three quarters of the whole range is never tiny, even when its
  // ends coincide, as they do on a closed curve. A single interval over a positive range is
  // therefore never tiny.
  if (dt > 0.75 * (breakPts.back().t - breakPts.front().t)) return false;
  if (dt < 1e-9) return true;
  // This measures the straight distance between the ends, not the length between them. From
  // version 1900, close ends whose intersections lie apart along the boundary are not tiny either.
  if (jkcut::Dist(breakPts[i].pnt, breakPts[j].pnt) > tol) return false;
  if (JgFtrVersion >= 1900 &&
      IsectsApartOnBoundary(table, wrapper, tol, breakPts[i].isect, breakPts[j].isect, &breakPts[i].s, &breakPts[j].s))
    return false;
  return true;
}

int SegmentedCutPreEdge::ClassifyAtCrossing(double tol, JsNurbSurf* srf, const JsGeomEnt& desc, int rec) const {
  const JsCutUvIsect r = wrapper->IsectRecAtConst(rec);
  jkcut::RefinedEnt bnd;
  if (!jkcut::BoundaryEnt(table, r.xref, srf, &bnd)) Raise(686);
  double uvTol[2] = {0.0, 0.0};
  if (JkSrfGetUVTol(srf, &r.uv, tol, &uvTol[0], &uvTol[1]) != 0) Raise(691);
  const int fwd = JcTtPEHndl(table, r.xref).loopDir() == 1 ? 1 : 0;
  int side = 0;
  const int code = JkIntIsectClsfy(&bnd.ent, r.s, fwd, nullptr, &desc, r.t, 0, uvTol, 0, &side);
  // An undecided answer is not an error: the interval stays UNKNOWN and is left to another
  // crossing or to sampling. Other nonzero codes raise.
  if (code == JK_CLSFY_UNDECIDED || code == JK_CLSFY_BY_BENDING) return JK_LOC_UNKNOWN;
  if (code != 0) Raise(706);
  if (side != 1 && side != -1) return JK_LOC_UNKNOWN;
  // The side is computed again on a copy with ref cleared. If the two runs disagree on the side,
  // neither is used and the crossing counts as undecided.
  if (JgFtrVersion >= 2100 && desc.ref) {
    JsGeomEnt plain = desc;
    plain.ref = nullptr;
    int side2 = 0;
    const int code2 = JkIntIsectClsfy(&bnd.ent, r.s, fwd, nullptr, &plain, r.t, 0, uvTol, 0, &side2);
    if (code2 == JK_CLSFY_UNDECIDED || code2 == JK_CLSFY_BY_BENDING || (code2 == 0 && side2 != side))
      return JK_LOC_UNKNOWN;
  }
  return side == 1 ? JK_LOC_IN : JK_LOC_OUT;
}

void SegmentedCutPreEdge::PropagateCrossing(double tol, int k, int r) {
  int prev = r;
  // Each further crossing flips the side. With r = IN at k = 1 and crossings at 2 and 3, interval
  // 2 becomes OUT and interval 3 IN. The walk stops at the first break point that is no crossing
  // or the first interval already classified, since the alternation is no longer certain there.
  for (int j = k + 1; j <= static_cast<int>(breakPts.size()) - 2; ++j) {
    if (!breakPts[j].IsCrossing(tol) || intervals[j].loc != JK_LOC_UNKNOWN) break;
    prev = Opposite(prev);
    intervals[j].loc = prev;
  }
}

// Returns 1 for inside, 0 for on the boundary and another value for outside. One sample off the
// boundary decides; 0 needs all seven samples on it, and only then is pe meaningful. A failed
// evaluation gives -1, which the caller treats as OUT.
int SegmentedCutPreEdge::SampleInterval(int i, const JsRefineCtx& ctx, const JsGeomEnt& desc, const JsXRef2& face,
                                        JsXRef2* pe) const {
  *pe = {-1, -1};
  const auto less = [](const JsXRef2& x, const JsXRef2& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; };
  std::set<JsXRef2, decltype(less)> onSet(less);
  int code = -1;
  for (double f : kSampleFractions) {
    // The fraction counts back from the end of the interval: between t = 2 and t = 4, fraction 0.1
    // gives 3.8, 0.0 gives 4 and 1.0 gives 2.
    const double t = (1.0 - f) * breakPts[i + 1].t + f * breakPts[i].t;
    JsPoint2 uv{};
    if (desc.kind == JK_ENT_POINT) {
      uv = {desc.pnt->x, desc.pnt->y};
    } else {
      JsEvalCurv ev{};
      if (JkCvEvalRefine(&desc, t, 0, &ctx, 100.0, &ev) != 0) return -1;
      uv = {ev.pnt.x, ev.pnt.y};
    }
    int loop = -1, pedge = -1;
    if (JkFaceInPtChk(table, &uv, face.a, face.b, ctx.tol, &code, &loop, &pedge) != 0) Raise(907);
    if (code != 0) break;
    *pe = {loop, pedge};
    onSet.insert(*pe);
  }
  if (code != 0) return code;
  // The last sample may have hit a degenerate edge; a real edge among the hits is preferred, the
  // highest in loop and pre-edge order. If all are degenerate, pe stays as it was.
  if (JgFtrVersion >= 2000 && onSet.size() >= 2 && EdgeDegen(table, *pe)) {
    for (auto it = onSet.rbegin(); it != onSet.rend(); ++it) {
      if (!EdgeDegen(table, *it)) {
        *pe = *it;
        break;
      }
    }
  }
  if (JgFtrVersion >= 2110 && onSet.size() == 3) {
    const JsXRef2 e[3] = {*onSet.begin(), *std::next(onSet.begin()), *onSet.rbegin()};
    // The loop needs more than three pre-edges, because in a loop of exactly three each one has
    // the other two as neighbours and no middle one exists. For a chain 4, 5, 6 in a longer loop,
    // only 5 scores two hits.
    if (e[0].a == e[1].a && e[1].a == e[2].a && JcTtLpHndl(table, e[0].a).nPE() > 3) {
      // The middle one of three that follow one another in the loop.
      for (int m = 0; m < 3; ++m) {
        const JcTtPEHndl mid(table, e[m]);
        const int before = mid.prev().ent(), after = mid.next().ent();
        int hits = 0;
        for (int o = 0; o < 3; ++o)
          if (o != m && (e[o].b == before || e[o].b == after)) ++hits;
        if (hits == 2) {
          *pe = e[m];
          break;
        }
      }
    }
  }
  if (JgFtrVersion >= 2300 && onSet.size() == 2 && desc.kind != JK_ENT_POINT) {
    JsXRef2 y = *onSet.begin(), x = *onSet.rbegin();
    // Puts the pair in loop order, with x following y, so that the end of y and the start of x are
    // the corner they share.
    if (JcTtPEHndl(table, x).next().ent() == y.b && x.a == y.a) std::swap(x, y);
    const JcTtPEHndl yh(table, y), xh(table, x);
    if (x.a == y.a && yh.next().ent() == x.b && (yh.edg().nPE() == 1 || xh.edg().nPE() == 1)) {
      JsNurbSurf* srf = ctx.srf ? ctx.srf : desc.srf;
      JsPoint2 yEnd{}, xStart{}, ty{}, tx{};
      PreEdgeEndTangent(table, y, srf, ctx.tol, 1, 985, 992, &yEnd, &ty);
      PreEdgeEndTangent(table, x, srf, ctx.tol, 0, 987, 995, &xStart, &tx);
      const double t0 = (1.0 - kSampleFractions[0]) * breakPts[i + 1].t + kSampleFractions[0] * breakPts[i].t;
      JsEvalCurv ev{};
      if (JkCvEvalRefine(&desc, t0, 1, &ctx, 100.0, &ev) != 0) Raise(997);
      double du = 0.0, dv = 0.0;
      if (JkSrfGetUVTol(srf, &yEnd, ctx.tol, &du, &dv) != 0) Raise(1000);
      // Only when the shared corner has two different uv positions is the choice remade, in favour
      // of the pre-edge more parallel to the cut curve. With curve tangent (1, 0), x at (0.6, 0.8)
      // and y at (0, 1), the products are 0.6 and 0, so x wins; a tie goes to y.
      if (std::fabs(yEnd.u - xStart.u) > du || std::fabs(yEnd.v - xStart.v) > dv) {
        const double l = std::hypot(ev.deriv[0].x, ev.deriv[0].y);
        const JsPoint2 tc = l > 0.0 ? JsPoint2{ev.deriv[0].x / l, ev.deriv[0].y / l} : JsPoint2{0, 0};
        const double dx = std::fabs(tx.u * tc.u + tx.v * tc.v), dy = std::fabs(ty.u * tc.u + ty.v * tc.v);
        *pe = dx > dy ? x : y;
      }
    }
  }
  return 0;
}

void SegmentedCutPreEdge::ClassifyUnknownIntervals(const JsRefineCtx& ctx, const JsGeomEnt& desc, const JsXRef2& face) {
  const double tol = ctx.tol;
  for (size_t k = 0; k < intervals.size(); ++k) {
    if (intervals[k].loc != JK_LOC_UNKNOWN) continue;
    const int i = static_cast<int>(k);
    JsXRef2 pe{-1, -1};
    const int r = SampleInterval(i, ctx, desc, face, &pe);
    if (r == 1) {
      intervals[k].loc = JK_LOC_IN;
      continue;
    }
    if (r != 0) {
      intervals[k].loc = JK_LOC_OUT;
      continue;
    }
    if (JgFtrVersion >= 1910 && EdgeDegen(table, pe)) {
      intervals[k].loc = JK_LOC_IN;
      continue;
    }
    if (JgFtrVersion >= 1810) {
      CutPreEdgeBreakPt& a = breakPts[i];
      CutPreEdgeBreakPt& b = breakPts[i + 1];
      const double d = jkcut::Dist(a.pnt, b.pnt);
      // Kept as a lambda so that the boundary test runs only in the branches and versions that ask
      // for it.
      const auto apart = [&] { return IsectsApartOnBoundary(table, wrapper, tol, a.isect, b.isect, &a.s, &b.s); };
      if (d < 2.0 * tol) {
        JsXRef2 pe2{-1, -1};
        // A short interval can look on the boundary merely because of the tolerance, so it is
        // sampled again at 0.9 tol. Only -1 changes the outcome here; an inside result falls
        // through to the tests below.
        if (SampleInterval(i, JsRefineCtx{ctx.srf, 0.9 * tol}, desc, face, &pe2) == -1) {
          intervals[k].loc = JK_LOC_OUT;
          continue;
        }
        if (JgFtrVersion >= 1900 && apart()) {
          intervals[k].loc = JK_LOC_IN;
          continue;
        }
      } else if (JgFtrVersion >= 2100 && apart()) {
        intervals[k].loc = JK_LOC_IN;
        continue;
      }
    }
    const int last = static_cast<int>(intervals.size()) - 1;
    if (JgFtrVersion >= 1910 && (i == 0 || i == last)) {
      // The outer break point of an end interval and its inner neighbour. With a single interval,
      // these are the front and back break points.
      const CutPreEdgeBreakPt& e = i == 0 ? breakPts.front() : breakPts.back();
      const CutPreEdgeBreakPt& o = i == 0 ? breakPts[1] : breakPts[breakPts.size() - 2];
      const JsNurbSurf* s = ctx.srf ? ctx.srf : desc.srf;
      const bool border = s && (std::fabs(e.uv.u - s->uk.t0) < 1e-9 || std::fabs(e.uv.u - s->uk.t1) < 1e-9 ||
                                std::fabs(e.uv.v - s->vk.t0) < 1e-9 || std::fabs(e.uv.v - s->vk.t1) < 1e-9);
      const bool eMeets = e.isect >= 0 && e.SurfacePointsMeet(tol);
      const bool oOk = o.isect < 0 || o.SurfacePointsMeet(tol);
      const bool neither = e.isect < 0 && o.isect < 0;
      // An end interval that starts on the surface's parameter border without a matching
      // intersection there is OUT, provided the inner end raises no objection. From version 2300
      // this no longer applies when neither end has an intersection.
      if (border && !eMeets && oOk && !(JgFtrVersion >= 2300 && neither)) {
        intervals[k].loc = JK_LOC_OUT;
        continue;
      }
    }
    // All samples lay on the boundary and no exception above applied, so pe is a valid loop and
    // pre-edge pair here.
    intervals[k].AddCoincidentPreEdgeFirst(pe);
  }
}
