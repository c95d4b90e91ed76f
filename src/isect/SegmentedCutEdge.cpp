// A segmented cut edge: built from its cut pre-edges, classified over all
// of them, split at merged break points and written by the newer segment
// classification.
#include "isect/SegmentedCutEdge.h"

#include <algorithm>
#include <cmath>

#include "common/DbFtrVersion.h"
#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomSplit.h"
#include "geom/GeomLoopX.h"
#include "handles/JkTopoHndl.h"
#include "query/PEdgTToEdgT.h"
#include "query/RefinedPEdg.h"
#include "isect/CutEdgOnEdg.h"
#include "isect/CutSplitGeom.h"
#include "isect/IsectTabOps.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtUtil.h"

namespace {

// Splits a cut edge at its break points, classifies the intervals between them and writes the kept
// ones as new cut edges with their pre-images. The constructor fills breakPts and intervals from
// the cut pre-edges; interval i runs from break point i to i + 1, so there is one more break point
// than there are intervals. Write then walks the intervals, merges the break points at both ends
// of a kept one into mergedPts, and builds the piece from those. MakeCutEdge and MakePreImg look
// their ends up in mergedPts, so StartMergedPt and EndMergedPt must have run for that interval.
// IsectTabClsfySg2 drives this for each cut edge of a table.
constexpr const char* kFile = "src/isect_tab/cut_edge_split/SegmentedCutEdge";
constexpr const char* kDriverFile = "src/isect_tab/IsectTabClsfySg";
constexpr int kKeepOutOwner = 4;
constexpr int kKeepOutType = 23;

[[noreturn]] void Raise(int line, const char* msg = nullptr) {
  if (msg) throw JK::JkException(kFile, line, msg);
  throw JK::JkException(kFile, line);
}

bool IsEnd(int kind) { return kind == JK_BP_START || kind == JK_BP_END; }

// A sub-curve of c between t0 and t1 into a record's by-value curve.
bool SubCurve(const JsNurbCurv& c, double t0, double t1, JsNurbCurv* into) {
  JsNurbCurv* piece = nullptr;
  if (ExtractSubCurve(&c, t0, t1, &piece) != 0 || !piece) return false;
  *into = *piece;
  // Only the outer record is freed. Its arrays now belong to *into through the struct copy, so
  // JkCrvFree here would leave *into with dangling pointers.
  JkMemFree(&piece);
  return true;
}

// Whether a piece's end control point is put onto merged point m: from
// feature version 1900 when its curve was not made by face splitting (sub0)
// and m is a single break point, before it unless both are the other way.
bool OverwriteEnd(const MergedCutEdgeBreakPt& m, bool sub0) {
  const bool single = m.last <= m.first;
  // For a curve with sub0 true and a merged run 3..5, version 1900 and later leave the end alone,
  // while older versions overwrite it. The run counts with first and last as MergeBreakPts
  // narrowed them, so 0..1 cut down to 1..1 is single.
  return FtrFrom(kFtrV1900) ? (sub0 && single) : !(!sub0 && single);
}

// Releases a record made for one interval when an exception passes.
struct PieceGuard {
  // Setting a pointer to null hands the record on: MakeCutEdge and MakePreImg do it just before
  // they return, Write once the result table has taken the record.
  JsCutEdge* edge = nullptr;
  JsCutPreImg* pre = nullptr;
  ~PieceGuard() {
    if (edge) IsectTabCutEdgePurge(edge);
    if (pre) IsectTabCutPreImgPurge(pre);
  }
};

}  // namespace

SegmentedCutEdge::SegmentedCutEdge(JsApplTopTable* tab, YeShapeIsectWrapper* w, int ce, double tol, int keepOut,
                                   int endOn)
    : cutEdge(ce), table(tab), wrapper(w) {
  // A rebuild follows records the corner fix-up moved; each move clears an
  // overlap flag, so the rounds are bounded by the records there are.
  const int rounds = w->isects().isNull() ? 0 : w->isects().size();
  // Build comes before the round test, so it runs at least once even without records. With 2
  // records it runs at most 3 times.
  for (int round = 0; Build(tol, keepOut, endOn) && round < rounds; ++round) {
  }
}

bool SegmentedCutEdge::Build(double tol, int keepOut, int endOn) {
  // A rebuild starts from nothing, since break points and classes of the previous round rest on
  // records that have moved since.
  breakPts.clear();
  intervals.clear();
  preEdges.clear();
  mergedPts.clear();
  faceKeepsOut = false;
  // The two ends of the cut edge come first and enclose one interval; later break points are
  // inserted between them.
  breakPts.emplace_back(*wrapper, cutEdge, false);
  breakPts.emplace_back(*wrapper, cutEdge, true);
  intervals.emplace_back();
  JsListObj* list = wrapper->CutEdgeAt(cutEdge).list_preimg;
  const int n = list ? list->count : 0;
  for (int j = 0; j < n; ++j) {
    int32_t p = -1;
    if (JkListGet(list, j, &p) != 0) Raise(42);
    const JsXRef2 face = wrapper->CutPreImgAtConst(p).face;
    if (JcTtFcHndl(table, face).firstAttr(kKeepOutOwner, kKeepOutType)) faceKeepsOut = true;
    preEdges.emplace_back(table, wrapper, p, keepOut, tol);
  }
  bool rebuild = false;
  for (int k = 0; k < n; ++k) {
    // Classify stands left of the || so that it runs for every pre-edge, even when an earlier one
    // has already asked for a rebuild.
    rebuild = preEdges[k].Classify(tol, breakPts, intervals, keepOut, endOn) || rebuild;
    // The break points of pre-edge k go in before the intervals are classified against it, so that
    // each interval is compared with a stretch already split where that pre-edge changes.
    AddPreEdgeBreakPts(k, keepOut);
    ClassifyFromPreEdge(k, tol);
  }
  if (!keepOut) {
    // Without keepOut, intervals outside a face are turned back into inside ones, or tiny ones if
    // short. From version 2210 a face carrying the keep-out attribute stops this, and they stay
    // out.
    const bool keep = FtrFrom(kFtrV2210) && faceKeepsOut;
    for (size_t i = 0; i < intervals.size(); ++i) {
      if (intervals[i].loc != JK_LOC_OUT || keep) continue;
      const int a = static_cast<int>(i);
      intervals[i].loc = IsTinyInterval(a, a + 1, tol) ? JK_LOC_TINY : JK_LOC_IN;
    }
  }
  return rebuild;
}

void SegmentedCutEdge::AddPreEdgeBreakPts(int k, int keepOut) {
  const SegmentedCutPreEdge& pe = preEdges[k];
  // The first and last break points are the pre-edge's own ends, which the cut edge already has.
  // Writing the bound as m + 1 < size also keeps the unsigned arithmetic from wrapping on an empty
  // list.
  for (size_t m = 1; m + 1 < pe.breakPts.size(); ++m) {
    // A break point with outside intervals on both sides separates nothing that would be written.
    if (keepOut && pe.intervals[m - 1].loc == JK_LOC_OUT && pe.intervals[m].loc == JK_LOC_OUT) continue;
    InsertBreakPt(CutEdgeBreakPt(*wrapper, cutEdge, k, pe.breakPts[m]));
  }
}

void SegmentedCutEdge::InsertBreakPt(const CutEdgeBreakPt& bp) {
  const int n = static_cast<int>(breakPts.size());
  // The default keeps the end break point last, even if bp.t lies at or beyond it. The strict
  // comparison puts a new point behind existing ones with the same t.
  int m = n - 1;
  for (int k = 1; k < n; ++k) {
    if (breakPts[k].t > bp.t) {
      m = k;
      break;
    }
  }
  breakPts.insert(breakPts.begin() + m, bp);
  // Both halves of the split interval start with the class found so far. With break points at 0,
  // 0.5 and 1, a new one at 0.7 gets m = 2, and interval 1 (0.5 to 1) is doubled into 0.5 to 0.7
  // and 0.7 to 1.
  const CutEdgeInterval copy = intervals[m - 1];
  intervals.insert(intervals.begin() + m - 1, copy);
}

const CutPreEdgeInterval& SegmentedCutEdge::PreInterval(int k, int i) const {
  const double lo = std::min(breakPts[i].t, breakPts[i + 1].t), hi = std::max(breakPts[i].t, breakPts[i + 1].t);
  return preEdges[k].intervals[preEdges[k].IntervalAtCutEdgeRange(lo, hi)];
}

void SegmentedCutEdge::ClassifyFromPreEdge(int k, double tol) {
  for (size_t i = 0; i < intervals.size(); ++i) {
    CutEdgeInterval& iv = intervals[i];
    // Outside and tiny are final: one pre-edge is enough to set them, and later pre-edges do not
    // bring the interval back.
    if (iv.loc == JK_LOC_OUT || iv.loc == JK_LOC_TINY) continue;
    const int a = static_cast<int>(i);
    if (IsTinyInterval(a, a + 1, tol)) {
      iv.loc = JK_LOC_TINY;
      continue;
    }
    CutPreEdgeInterval pi;
    preEdges[k].IntervalCopy(preEdges[k].IntervalAtCutEdgeRange(std::min(breakPts[a].t, breakPts[a + 1].t),
                                                                std::max(breakPts[a].t, breakPts[a + 1].t)),
                             pi);
    if (pi.loc == JK_LOC_OUT) iv.loc = JK_LOC_OUT;
    if (pi.loc == JK_LOC_TINY) iv.loc = JK_LOC_TINY;
    if (pi.loc == JK_LOC_ON) iv.AddCoincidentEdges(table, pi.coincidentPreEdges);
    iv.AddCoincidentCutEdges(*wrapper, preEdges[k].preImg, pi);
  }
}

bool SegmentedCutEdge::IsTinyInterval(int a, int b, double tol) const {
  const double dt = breakPts[b].t - breakPts[a].t;
  // On a closed cut edge the two ends coincide in space although nearly the whole edge lies
  // between them. Over a range of 0 to 10, an interval longer than 7.5 is therefore never tiny.
  if (dt > 0.75 * (breakPts.back().t - breakPts.front().t)) return false;
  if (jkcut::Dist(breakPts[a].pnt, breakPts[b].pnt) > tol) return false;
  const bool degen = wrapper->CutEdgeAtConst(cutEdge).degen != 0;
  // The points of a degenerate edge coincide, so distance says nothing about length there; from
  // version 2200 the parameter range decides instead.
  if (degen && FtrFrom(kFtrV2200) && dt > 1e-9) return false;
  if (FtrFrom(kFtrV1900) &&
      IsectsApartOnBoundary(table, wrapper, tol, breakPts[a].isect, breakPts[b].isect, &breakPts[a].t, &breakPts[b].t))
    return false;
  return true;
}

int SegmentedCutEdge::MergedPtOf(int i) const {
  for (size_t m = 0; m < mergedPts.size(); ++m)
    if (mergedPts[m].Contains(i)) return static_cast<int>(m);
  // Reached when no merged point covers i, which means the caller asked before StartMergedPt or
  // EndMergedPt had made one.
  Raise(709);
}

int SegmentedCutEdge::StartMergedPt(int i, double tol, JsShapeIsectTable* result) {
  // A break point already merged is reused, so that two neighbouring pieces meet in the same
  // merged point.
  for (size_t m = 0; m < mergedPts.size(); ++m)
    if (mergedPts[m].Contains(i)) return static_cast<int>(m);
  int first = i;
  for (int j = i - 1; j >= 0; --j) {
    if (intervals[j].loc == JK_LOC_TINY) {
      first = j;
      continue;
    }
    // An interval not yet marked tiny joins the run only if its ends come from different pre-edges
    // and it is short enough. For i = 3 with interval 2 tiny and interval 1 passing this test,
    // interval 1 is marked tiny too and the run becomes 1..3.
    if (breakPts[j].preEdge == breakPts[j + 1].preEdge || !IsTinyInterval(j, j + 1, tol)) break;
    intervals[j].loc = JK_LOC_TINY;
    first = j;
  }
  return MergeBreakPts(first, i, tol, result);
}

int SegmentedCutEdge::EndMergedPt(int i, double tol, JsShapeIsectTable* result) {
  for (size_t m = 0; m < mergedPts.size(); ++m)
    if (mergedPts[m].Contains(i + 1)) return static_cast<int>(m);
  int last = i + 1;
  // Mirrors StartMergedPt, walking forward from the interval's end. Intervals swallowed here are
  // marked tiny, so Write passes over them when it reaches them. The bound j + 1 < size keeps
  // intervals[j] valid.
  for (int j = i + 1; j + 1 < static_cast<int>(breakPts.size()); ++j) {
    if (intervals[j].loc == JK_LOC_TINY) {
      last = j + 1;
      continue;
    }
    if (breakPts[j].preEdge == breakPts[j + 1].preEdge || !IsTinyInterval(j, j + 1, tol)) break;
    intervals[j].loc = JK_LOC_TINY;
    last = j + 1;
  }
  return MergeBreakPts(i + 1, last, tol, result);
}

int SegmentedCutEdge::MergeBreakPts(int first, int last, double tol, JsShapeIsectTable* result) {
  std::vector<int> chosen;
  if (FtrBefore(kFtrV1810)) {
    if (first == last) {
      chosen.push_back(first);
    } else {
      bool endTaken[2] = {false, false};
      for (int k = 0; k < static_cast<int>(preEdges.size()); ++k) {
        // Before version 1810 each pre-edge first finds the leading kind among its own break
        // points and the cut edge's ends, then contributes only the points whose kind is
        // compatible with it.
        int dominant = JK_BP_PREIMG;
        for (int m = first; m <= last; ++m)
          if ((breakPts[m].preEdge == k || breakPts[m].preEdge == -1) &&
              BreakPtKindPrecedes(breakPts[m].kind, dominant))
            dominant = breakPts[m].kind;
        for (int m = first; m <= last; ++m) {
          const CutEdgeBreakPt& b = breakPts[m];
          if ((b.preEdge != k && b.preEdge != -1) || !BreakPtKindsCompatible(b.kind, dominant)) continue;
          if (IsEnd(b.kind)) {
            // The kind itself is the array index, so JK_BP_START and JK_BP_END have to stay 0 and
            // 1. The flags outlive the loop over pre-edges, so one start and one end at most are
            // taken in all.
            if (endTaken[b.kind]) continue;
            endTaken[b.kind] = true;
          }
          if (std::find(chosen.begin(), chosen.end(), m) == chosen.end()) chosen.push_back(m);
        }
      }
      // Points were collected pre-edge by pre-edge; sorting puts them back in order along the cut
      // edge.
      std::sort(chosen.begin(), chosen.end());
    }
  } else {
    // From version 2300, records flagged no_proj alone decide the merged position if the run has
    // some; otherwise the whole run counts.
    if (FtrFrom(kFtrV2300)) {
      for (int m = first; m <= last; ++m)
        if (breakPts[m].isect >= 0 && wrapper->IsectRecAtConst(breakPts[m].isect).no_proj) chosen.push_back(m);
    }
    if (chosen.empty())
      for (int m = first; m <= last; ++m) chosen.push_back(m);
    // Ends of the cut edge yield to other break points in the same run; they are averaged only
    // when there is nothing else.
    const bool allEnds = std::all_of(chosen.begin(), chosen.end(), [&](int m) { return IsEnd(breakPts[m].kind); });
    if (!allEnds) {
      std::vector<int> kept;
      for (int m : chosen) {
        if (!IsEnd(breakPts[m].kind)) {
          kept.push_back(m);
          continue;
        }
        // The dropped end also leaves the run. For a run 0..2 that begins with the start point,
        // first becomes 1, so Contains(0) fails and MakeCutEdge gives that end of the piece no
        // vertex index.
        if (FtrFrom(kFtrV1900) && m == first && first < last) ++first;
        if (FtrFrom(kFtrV1900) && m == last && last > first) --last;
      }
      chosen = kept;
    }
  }
  // The MergedCutEdgeBreakPt constructor throws on an empty run, so at least one point must
  // remain.
  if (chosen.empty()) chosen.push_back(first);
  mergedPts.emplace_back(table, wrapper, *this, breakPts, first, last, chosen, tol, result);
  return static_cast<int>(mergedPts.size()) - 1;
}

void SegmentedCutEdge::PointOnPreEdge(double t, const JsPoint& pnt, int k, double tol, bool onPole, double* preT,
                                      JsPoint2* uv, JsPoint* surfPnt) const {
  const SegmentedCutPreEdge& pe = preEdges[k];
  const JsCutPreImg& pre = wrapper->CutPreImgAtConst(pe.preImg);
  const double c0 = breakPts.front().t, c1 = breakPts.back().t;
  const double p0 = pe.breakPts.front().t, p1 = pe.breakPts.back().t;
  // Maps t linearly from the cut edge's range to the pre-edge's. With a cut edge over 0 to 10 and
  // a pre-edge over 2 to 4, t = 2.5 gives u = 0.25, hence 2.5 along the cut edge's sense and 3.5
  // against it. A cut edge of zero range gives u = 0.
  const double u = c1 != c0 ? (t - c0) / (c1 - c0) : 0.0;
  // Against its cut edge the pre-edge runs from its end.
  *preT = pre.same_dir == 1 ? p0 + u * (p1 - p0) : p1 - u * (p1 - p0);
  jkcut::SrfPtr srf;
  try {
    srf = jkcut::FaceSrf(table, pre.face);
  } catch (...) {
    Raise(957);
  }
  if (pre.geom.type == JK_ISECT_GEOM_UVPNT) {
    *uv = pre.end_uv[0];
  } else if (pre.geom.type == JK_ISECT_GEOM_UVCRV) {
    JsGeomEnt ent{};
    ent.kind = JK_ENT_UVCURVE;
    ent.crv = const_cast<JsNurbCurv*>(&pre.geom.crv);
    ent.srf = srf.get();
    ent.id = ent.id2 = -1;
    const double mapped = *preT;
    double tp = mapped;
    JsPoint foot{};
    bool ok = JkPntProjCurv(&pnt, &ent, mapped, 3.0 * tol, &tp, &foot) == 0;
    const JsCutEdge& edge = wrapper->CutEdgeAtConst(cutEdge);
    const bool closed = edge.geom.type == JK_ISECT_GEOM_CURVE && edge.geom.crv.kv.closed;
    const double span = std::fabs(pre.geom.crv.kv.t1 - pre.geom.crv.kv.t0);
    // At the seam of a closed cut edge the projection can land at the opposite end of the range.
    // For a range of 0 to 1 and a mapped value of 0, a foot at 0.98 is more than 0.9 of the span
    // away, and the mapped value is kept.
    if (ok && closed && std::fabs(tp - mapped) > 0.9 * span) tp = mapped;
    // A failed or distant projection gives way to a distance search along the curve, and the
    // mapped value is the last resort.
    if (!ok || jkcut::Dist(foot, pnt) > 4.0 * tol) {
      double d = 0.0;
      if (JkDistPntCrv(&pnt, &ent, 0, &tp, &foot, &d) != 0) tp = mapped;
    }
    *preT = tp;
    JsPoint2 at{};
    JsEvalCurv ev{};
    if (JkCrvEvalGeom(&pre.geom.crv, tp, 0, 0, &ev) != 0) Raise(995);
    at = {ev.pnt.x, ev.pnt.y};
    JsEvalSurf es{};
    if (JkSrfEvalGeom(srf.get(), at.u, at.v, 1, &es) != 0) Raise(1006);
    bool pole = onPole;
    if (FtrFrom(kFtrV1800) && JkSrfChkPole(srf.get(), &at, tol) == 1) pole = true;
    // At a pole many uv values share one 3D point, so projecting back onto the surface could
    // return a different one. There, and for curves with a nonzero sub, the uv on the curve
    // stands.
    if (!pole && pre.geom.sub == 0) {
      const double ur[2] = {srf->uk.t0, srf->uk.t1}, vr[2] = {srf->vk.t0, srf->vk.t1};
      JsPoint2 refined = at;
      JsPoint f2{};
      const int st = JkSrfPrjPntGlbl(srf.get(), &pnt, &at, ur, vr, 100, tol, 1e-12, 0, nullptr, 0, &refined, &f2);
      if (st < 0 && st != JK_PRJ_ON_BOUND) Raise(1043);
      // On a closed surface the refined uv may jump across the seam. With u from 0 to 1, at.u =
      // 0.99 and refined.u = 0.01 the jump exceeds half the range, so u is set to 1, the border
      // nearer to at.u. The v direction works alike.
      if (srf->uk.closed && std::fabs(refined.u - at.u) > 0.5 * (ur[1] - ur[0]))
        refined.u = std::fabs(at.u - ur[0]) < std::fabs(at.u - ur[1]) ? ur[0] : ur[1];
      if (srf->vk.closed && std::fabs(refined.v - at.v) > 0.5 * (vr[1] - vr[0]))
        refined.v = std::fabs(at.v - vr[0]) < std::fabs(at.v - vr[1]) ? vr[0] : vr[1];
      at = refined;
    }
    *uv = at;
  } else {
    Raise(1079, "Bad CutPreEdge geometry");
  }
  // The point returned is evaluated from the final uv, so it lies on the surface and may differ
  // slightly from pnt.
  JsEvalSurf es{};
  if (JkSrfEvalGeom(srf.get(), uv->u, uv->v, 0, &es) != 0) Raise(1082);
  *surfPnt = es.pnt;
}

bool SegmentedCutEdge::TinyAtVertex(double t0, const JsPoint& p0, double t1, const JsPoint& p1, double tol) const {
  const JsCutEdge& edge = wrapper->CutEdgeAtConst(cutEdge);
  if (jkcut::Dist(p0, p1) > 2.0 * tol || edge.geom.type != JK_ISECT_GEOM_CURVE) return false;
  JsEvalCurv ev{};
  if (JkCrvEvalGeom(&edge.geom.crv, 0.5 * (t0 + t1), 1, 0, &ev) != 0) Raise(462);
  const JsPoint& d = ev.deriv[0];
  // Close ends do not prove a short curve, so speed at the middle times the parameter range
  // estimates the length. With tol 0.01, speed 2 and a range of 0.01 the estimate is 0.02, below
  // the limit of 0.03.
  if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) * std::fabs(t1 - t0) > 3.0 * tol) return false;
  for (const SegmentedCutPreEdge& pe : preEdges) {
    for (const CutPreEdgeBreakPt& bp : pe.breakPts) {
      if (IsEnd(bp.kind) || bp.isect < 0) continue;
      const JsCutUvIsect& r = wrapper->IsectRecAtConst(bp.isect);
      if (r.xref.a == -1) continue;
      const JcTtEdgHndl e = JcTtPEHndl(table, r.xref).edg();
      for (int v = 0; v < 2; ++v) {
        const JsPoint c = e.vtx(v).coord();
        // Both ends have to lie near the same vertex, one belonging to a boundary edge that a
        // pre-edge's inner break point hit.
        if (jkcut::Dist(p0, c) <= tol && jkcut::Dist(p1, c) <= tol) return true;
      }
    }
  }
  return false;
}

bool SegmentedCutEdge::OnEdgesShareLoop(int i) const {
  const std::vector<int>& ce = intervals[i].coincidentEdges;
  // Coincident edge m is paired with cut pre-edge m, so two different edges and at least two
  // pre-edges are needed.
  if (ce.size() != 2 || ce[0] == ce[1] || preEdges.size() < 2) return false;
  int loops[2] = {-1, -1};
  for (int m = 0; m < 2; ++m) {
    const JcTtEdgHndl e(table, ce[m]);
    if (e.nPE() != 2) return false;
    const JsXRef2 face = wrapper->CutPreImgAtConst(preEdges[m].preImg).face;
    for (int j = 0; j < 2; ++j) {
      const JcTtPEHndl pe = e.pe(j);
      const JsXRef2 f = pe.lp().fc().xref();
      // Picks the edge's pre-edge on a face other than the one being cut. If both pre-edges lie on
      // the cut face, the entry stays -1 and the answer is false.
      if (f.a != face.a || f.b != face.b) loops[m] = pe.base();
    }
  }
  return loops[0] >= 0 && loops[0] == loops[1];
}

JsCutEdge SegmentedCutEdge::MakeCutEdge(int i) const {
  const MergedCutEdgeBreakPt& s = mergedPts[MergedPtOf(i)];
  const MergedCutEdgeBreakPt& e = mergedPts[MergedPtOf(i + 1)];
  const JsCutEdge& src = wrapper->CutEdgeAtConst(cutEdge);
  JsCutEdge out = src;
  out.list_preimg = nullptr;
  // The struct copy still points to the source's list and curve. Both are blanked before the guard
  // is set up, because a purge would otherwise free memory the source table owns.
  if (out.geom.type == JK_ISECT_GEOM_CURVE) out.geom.crv = JsNurbCurv{};
  PieceGuard guard{&out, nullptr};
  if (ttutil::IntListMk(2, 2, &out.list_preimg) != 0) Raise(577);
  for (size_t k = 0; k < preEdges.size(); ++k) {
    const int32_t none = -1;
    // The entries are placeholders; Write sets them once it knows the indices of the new
    // pre-images.
    if (JkListSet(out.list_preimg, static_cast<int>(k), &none) != 0) Raise(577);
  }
  // The source's vertex index holds only at the source's own ends. A piece that begins or stops in
  // between gets -1 on that side.
  if (!s.Contains(0)) out.vtx_indx[0] = -1;
  if (!e.Contains(static_cast<int>(breakPts.size()) - 1)) out.vtx_indx[1] = -1;
  out.t_range[0] = s.t;
  out.t_range[1] = e.t;
  if (src.geom.type == JK_ISECT_GEOM_CURVE && !SubCurve(src.geom.crv, s.t, e.t, &out.geom.crv)) Raise(550);
  out.end_pnt[0] = s.pnt;
  out.end_pnt[1] = e.pnt;
  for (int32_t& x : out.spare_indx) x = -1;
  out.join_edge[0] = out.join_edge[1] = -1;  // a new piece: not joined yet
  const CutEdgeInterval& iv = intervals[i];
  out.edg_indx = iv.coincidentEdges.size() > 0 ? iv.coincidentEdges[0] : -1;
  out.edg_indx2 = iv.coincidentEdges.size() > 1 ? iv.coincidentEdges[1] : -1;
  out.multi_coin = iv.severalPreEdges ? 1 : 0;
  out.coin_cut_edge = iv.coincidentCutEdges.empty() ? -1 : iv.coincidentCutEdges[0];
  if (src.geom.type == JK_ISECT_GEOM_CURVE) {
    const bool sub0 = src.geom.sub == 0;
    const auto over = [&](const MergedCutEdgeBreakPt& m) { return OverwriteEnd(m, sub0); };
    // Putting the merged points onto the control points makes the curve end exactly at end_pnt,
    // which neighbouring pieces share.
    if (over(s) && JkCrvOwriteCpt(&out.geom.crv, 0, &s.pnt) != 0) Raise(588);
    if (over(e) && JkCrvOwriteCpt(&out.geom.crv, 1, &e.pnt) != 0) Raise(596);
  }
  guard.edge = nullptr;
  return out;
}

JsCutPreImg SegmentedCutEdge::MakePreImg(int i, int k) const {
  const MergedCutEdgeBreakPt& s = mergedPts[MergedPtOf(i)];
  const MergedCutEdgeBreakPt& e = mergedPts[MergedPtOf(i + 1)];
  const SegmentedCutPreEdge& pe = preEdges[k];
  const JsCutPreImg& src = wrapper->CutPreImgAtConst(pe.preImg);
  JsCutPreImg out = src;
  out.list_isect = nullptr;
  out.join_preimg[0] = out.join_preimg[1] = -1;  // a new piece: not joined yet
  if (out.geom.type == JK_ISECT_GEOM_UVCRV) out.geom.crv = JsNurbCurv{};
  PieceGuard guard{nullptr, &out};
  out.t_range[0] = s.preTs[k];
  out.t_range[1] = e.preTs[k];
  const JsCutEdge& edge = wrapper->CutEdgeAtConst(cutEdge);
  if (src.geom.type == JK_ISECT_GEOM_UVCRV) {
    const double a = s.preTs[k], b = e.preTs[k];
    // On a closed curve run in the cut edge's sense, a > b means that the piece crosses the seam.
    // From 0.8 to 0.2 the ends are passed in that order; sorting them would select the other part
    // of the curve.
    const bool through = src.geom.crv.kv.closed && src.same_dir == 1 && a > b;
    if (!SubCurve(src.geom.crv, through ? a : std::min(a, b), through ? b : std::max(a, b), &out.geom.crv)) Raise(635);
    const bool closedCut = edge.geom.type == JK_ISECT_GEOM_CURVE && edge.geom.crv.kv.closed;
    // An open cut edge yields open pieces, so the closed flag inherited from the curve has to go.
    if (!closedCut) out.geom.crv.kv.closed = 0;
  }
  out.end_uv[0] = s.preUvs[k];
  out.end_uv[1] = e.preUvs[k];
  out.end_isect[0] = s.isects[k];
  out.end_isect[1] = e.isects[k];
  const MergedCutEdgeBreakPt* ends[2] = {&s, &e};
  for (int end = 0; end < 2; ++end) {
    out.more_isect_cnt[end] = 0;
    // Lists the other records merged into this end, leaving out the one already in end_isect and
    // stopping after five.
    for (int m = ends[end]->first; m <= ends[end]->last && out.more_isect_cnt[end] < 5; ++m) {
      const CutEdgeBreakPt& b = breakPts[m];
      if (b.preEdge != k || b.isect < 0 || b.isect == ends[end]->isects[k]) continue;
      out.more_isect[end][out.more_isect_cnt[end]++] = b.isect;
    }
  }
  const CutPreEdgeInterval& pi = PreInterval(k, i);
  out.loc = pi.loc;
  out.cut_edge_indx = cutEdge;
  out.on_pedge = static_cast<int32_t>(pi.coincidentPreEdges.size());
  out.pedge[0] = pi.coincidentPreEdges.size() > 0 ? pi.coincidentPreEdges[0] : JsXRef2{-1, -1};
  out.pedge[1] = pi.coincidentPreEdges.size() > 1 ? pi.coincidentPreEdges[1] : JsXRef2{-1, -1};
  if (src.geom.type == JK_ISECT_GEOM_UVCRV) {
    const bool sub0 = src.geom.sub == 0;
    const auto over = [&](const MergedCutEdgeBreakPt& m) { return OverwriteEnd(m, sub0); };
    const JsPoint u0{out.end_uv[0].u, out.end_uv[0].v, 0.0}, u1{out.end_uv[1].u, out.end_uv[1].v, 0.0};
    // A piece cut against the pre-image's sense starts at its end.
    const bool flipped = src.same_dir != 1;
    if (over(s) && JkCrvOwriteCpt(&out.geom.crv, flipped ? 1 : 0, &u0) != 0) Raise(681);
    if (over(e) && JkCrvOwriteCpt(&out.geom.crv, flipped ? 0 : 1, &u1) != 0) Raise(688);
  }
  guard.pre = nullptr;
  return out;
}

void SegmentedCutEdge::Write(double tol, int keepOut, int dropSharedOn, JsShapeIsectTable* result,
                             JsClsfySgCallback callback) {
  YeShapeIsectWrapper res(result);
  for (size_t idx = 0; idx < intervals.size(); ++idx) {
    const int i = static_cast<int>(idx);
    // These counts mark where the interval's own entries begin, so that the handler below can take
    // back exactly those.
    const int edgesBefore = res.cutEdges().size(), presBefore = res.preImgs().size();
    std::vector<std::pair<int, JsCutUvIsect>> touched;
    try {
      CutEdgeInterval& iv = intervals[idx];
      if (dropSharedOn && iv.loc == JK_LOC_ON) {
        const int pair[2] = {iv.coincidentEdges.size() > 0 ? iv.coincidentEdges[0] : -1,
                             iv.coincidentEdges.size() > 1 ? iv.coincidentEdges[1] : -1};
        int shared = 0;
        if (CutEdgeOnSharedEdge(table, wrapper->RawIT(), cutEdge, pair, &shared) != 0) Raise(245);
        if (shared) iv.loc = JK_LOC_OUT;
      }
      if (iv.loc != JK_LOC_IN && iv.loc != JK_LOC_ON) continue;
      // Merged points are held as indices because making the end point may grow mergedPts and move
      // its elements.
      const int s = StartMergedPt(i, tol, result);
      const int e = EndMergedPt(i, tol, result);
      // Both ends fell into one merged point, so nothing of the interval is left to write.
      if (s == e) {
        intervals[idx].loc = JK_LOC_TINY;
        continue;
      }
      const CutEdgeInterval& cur = intervals[idx];
      // Of cut edges that coincide here, only the lowest-numbered one writes the piece: if cut
      // edges 2 and 5 coincide, 5 skips it because 2 < 5.
      if (keepOut && FtrBefore(kFtrV2200) &&
          std::any_of(cur.coincidentCutEdges.begin(), cur.coincidentCutEdges.end(), [&](int c) { return c < cutEdge; }))
        continue;
      if (FtrBefore(kFtrV1900) &&
          TinyAtVertex(mergedPts[s].t, mergedPts[s].pnt, mergedPts[e].t, mergedPts[e].pnt, tol)) {
        intervals[idx].loc = JK_LOC_OUT;
        continue;
      }
      std::vector<int> flags(preEdges.size(), 1);
      if (FtrIn(kFtrV1900, kFtrV2109)) {
        for (size_t k = 0; k < preEdges.size(); ++k)
          if (IsectsApartOnBoundary(table, wrapper, tol, mergedPts[s].isects[k], mergedPts[e].isects[k],
                                    &mergedPts[s].t, &mergedPts[e].t))
            flags[k] = 0;
      }
      if (!keepOut && OnEdgesShareLoop(i)) continue;
      JsCutEdge edge = MakeCutEdge(i);
      PieceGuard edgeGuard{&edge, nullptr};
      for (size_t k = 0; k < preEdges.size(); ++k) {
        JsCutPreImg pre = MakePreImg(i, static_cast<int>(k));
        PieceGuard preGuard{nullptr, &pre};
        // The cut edge is appended after its pre-images, so the present size is the index it will
        // get. Nothing else may append a cut edge in between.
        pre.cut_edge_indx = res.cutEdges().size();
        const int newPre = res.preImgs().size();
        for (int m : {s, e}) {
          const MergedCutEdgeBreakPt& mp = mergedPts[m];
          for (int b = mp.first; b <= mp.last; ++b) {
            const CutEdgeBreakPt& bp = breakPts[b];
            if (bp.preEdge != static_cast<int>(k) || bp.isect < 0) continue;
            JsCutUvIsect* rec = nullptr;
            try {
              rec = &res.IsectRecAt(bp.isect);
            } catch (...) {
              Raise(421);
            }
            // The former value has to be saved before the first change to the record, since the
            // rollback restores from it.
            touched.emplace_back(bp.isect, *rec);
            rec->located = mp.last > mp.first ? 1 : 0;
            if (rec->preimg_indx == preEdges[k].preImg) {
              // A record can name the old pre-image in preimg_indx or, with xref.a at -1, in
              // xref.b; whichever does is moved to the new one.
              rec->preimg_indx = newPre;
            } else if (rec->xref.a == -1 && rec->xref.b == preEdges[k].preImg) {
              rec->xref.b = newPre;
            }
          }
        }
        const int32_t v = newPre;
        if (JkListSet(edge.list_preimg, static_cast<int>(k), &v) != 0) Raise(340);
        try {
          res.CutPreImgAppend(pre);
        } catch (...) {
          Raise(342);
        }
        // The table now owns the pre-image's curve and lists, so the guard must not purge them any
        // more.
        preGuard.pre = nullptr;
      }
      try {
        res.CutEdgeAppend(edge);
      } catch (...) {
        Raise(346);
      }
      edgeGuard.edge = nullptr;
      const int written = res.cutEdges().size() - 1;
      if (FtrIn(kFtrV1800, kFtrV2099)) {
        for (size_t k = 0; k < preEdges.size(); ++k)
          if (flags[k] == 1) MarkOnBoundary(result, tol, written, static_cast<int>(k), i, keepOut, s, e);
      }
      if (callback) callback(cutEdge, written);
    } catch (...) {
      // Only what this interval appended goes, and the records it re-pointed
      // take their former values again.
      for (int p = res.preImgs().size() - 1; p >= presBefore; --p) {
        // Deletion runs from the last entry down, so remaining indices do not shift. The purge
        // comes first because the record's own memory can no longer be reached once the element is
        // gone.
        IsectTabCutPreImgPurge(&res.CutPreImgAt(p));
        JkListDelElem(result->list_preimg, p, p);
      }
      for (int c = res.cutEdges().size() - 1; c >= edgesBefore; --c) {
        IsectTabCutEdgePurge(&res.CutEdgeAt(c));
        JkListDelElem(result->list_cut_edge, c, c);
      }
      // A record touched twice was saved twice, the second time already changed. Going backwards
      // leaves the first saved value in place.
      for (auto it = touched.rbegin(); it != touched.rend(); ++it) res.IsectRecAt(it->first) = it->second;
      // The exception ends here, and the loop goes on with the next interval.
      TopoErrCaught("SegmentedCutEdge::Write");
    }
  }
}

void SegmentedCutEdge::MarkOnBoundary(JsShapeIsectTable* result, double tol, int outCutEdge, int k, int i, int keepOut,
                                      int s, int e) {
  YeShapeIsectWrapper res(result);
  JsCutEdge* edge = nullptr;
  int pi = -1;
  try {
    edge = &res.CutEdgeAt(outCutEdge);
  } catch (...) {
    Raise(1155);
  }
  if (JkListGet(edge->list_preimg, k, &pi) != 0) Raise(1158);
  JsCutPreImg* pre = nullptr;
  try {
    pre = &res.CutPreImgAt(pi);
  } catch (...) {
    Raise(1160);
  }
  // With keepOut, only a piece still classed as inside is examined for lying on the boundary.
  if (!(pre->loc == JK_LOC_IN || !keepOut) || s == e) return;
  const SegmentedCutPreEdge& cpe = preEdges[k];
  const int ivIdx = cpe.IntervalAtCutEdgeRange(std::min(breakPts[i].t, breakPts[i + 1].t),
                                               std::max(breakPts[i].t, breakPts[i + 1].t));
  const double first = cpe.breakPts[ivIdx].t;
  // A piece whose two ends both sit at the start of its pre-edge interval has no extent to
  // compare.
  if (std::fabs(pre->t_range[0] - first) <= 1e-9 && std::fabs(pre->t_range[1] - first) <= 1e-9) return;
  jkcut::SrfPtr srf = jkcut::FaceSrf(table, pre->face);
  int n = 0;
  JsXRef2* pairs = nullptr;
  JsGeomEnt* ents = nullptr;
  if (JkFaceGetRefinedPreEdges(table, &pre->face, srf.get(), &n, &pairs, &ents) != 0) Raise(1197);
  struct Release {
    int n;
    JsXRef2*& pairs;
    JsGeomEnt*& ents;
    ~Release() {
      for (int k2 = 0; ents && k2 < n; ++k2) {
        // The surface is borrowed from srf, which frees it itself; without the reset the purge
        // would release it as well.
        ents[k2].srf = nullptr;
        JkGeomEntPurge(&ents[k2]);
      }
      if (ents) JkMemFree(&ents);
      if (pairs) JkMemFree(&pairs);
    }
  } release{n, pairs, ents};
  jkcut::RefinedEnt piece;
  if (!jkcut::CutPreEdgeEnt(table, result, pi, srf.get(), &piece)) Raise(1202);
  int nr = 0;
  JsGenIsect* recs = nullptr;
  if (JkNrbIsect(1, &piece.ent, n, ents, 1, tol, &nr, &recs) != 0) Raise(1208);
  struct FreeRecs {
    int& n;
    JsGenIsect*& r;
    ~FreeRecs() {
      if (r) FreeGenIsecTbl(n, r);
    }
  } freeRecs{nr, recs};
  if (nr >= 2) return;
  const double lo = std::min(pre->t_range[0], pre->t_range[1]), hi = std::max(pre->t_range[0], pre->t_range[1]);
  for (int r = 0; r < nr && pre->on_pedge < 2; ++r) {
    const JsGenIsect& g = recs[r];
    if (g.res.type != JK_IGEOM_CURVE || g.side[0].type != JK_IGEOM_CURVE || g.side[1].type != JK_IGEOM_CURVE) continue;
    // The overlap must cover the whole piece. For a piece from 0.2 to 0.6, an overlap from 0.2 to
    // 0.5 does not count.
    if (std::min(g.side[0].par[0], g.side[0].par[1]) > lo + 1e-9 ||
        std::max(g.side[0].par[0], g.side[0].par[1]) < hi - 1e-9)
      continue;
    const JsXRef2 pe{g.ent[1].id2, g.ent[1].id};
    bool known = false;
    for (int q = 0; q < pre->on_pedge; ++q) known = known || (pre->pedge[q].a == pe.a && pre->pedge[q].b == pe.b);
    if (known) continue;
    const JcTtPEHndl ph(table, pe);
    const JcTtEdgHndl eh = ph.edg();
    // On an edge with a single pre-edge, an overlap whose ends map to 3D points closer than tol is
    // passed over.
    if (eh.nPE() == 1) {
      double e0 = 0.0, e1 = 0.0;
      if (JkPEdgTToEdgT(table, pe.b, pe.a, g.side[1].par[0], &e0) != 0) Raise(1240);
      if (JkPEdgTToEdgT(table, pe.b, pe.a, g.side[1].par[1], &e1) != 0) Raise(1244);
      if (jkcut::Dist(eh.eval(e0, 0).pnt, eh.eval(e1, 0).pnt) < tol) continue;
    }
    const int ed = eh.ent();
    // The edge goes into the first free slot, and into the second only if it differs from the
    // first.
    if (edge->edg_indx == -1) {
      edge->edg_indx = ed;
    } else if (edge->edg_indx2 == -1 && ed != edge->edg_indx) {
      edge->edg_indx2 = ed;
    }
    pre->loc = JK_LOC_ON;
    pre->pedge[pre->on_pedge++] = pe;
  }
}

void SegmentedCutEdge::Dump() const {
  std::FILE* out = JgTopoDbgFileDesc;
  if (!out) return;
  for (size_t k = 0; k < preEdges.size() && k < 2; ++k) wrapper->CutPreImgAtConst(preEdges[k].preImg);
  for (size_t i = 0; i < breakPts.size(); ++i) {
    breakPts[i].Dump();
    if (i < intervals.size()) intervals[i].Dump();
  }
  for (const SegmentedCutPreEdge& pe : preEdges) pe.Dump();
}

int IsectTabClsfySg2(double tol, JsApplTopTable* tt, JsShapeIsectTable* source, JsShapeIsectTable* result, int keepOut,
                     int dropSharedOn, int endOn, JsClsfySgCallback callback) {
  if (!tt || !source || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabClsfySg2");
  try {
    YeShapeIsectWrapper src(source);
    if (IsectTabInit(result) != 0) throw JK::JkException(kDriverFile, 361);
    YeShapeIsectWrapper res(result);
    const int nRec = source->list_isect ? source->list_isect->count : 0;
    // Records keep their indices in the result, which the later merging and re-pointing rely on
    // when they use a source index there.
    for (int r = 0; r < nRec; ++r) {
      JsCutUvIsect rec{};
      if (JkListGet(source->list_isect, r, &rec) != 0) throw JK::JkException(kDriverFile, 367);
      if (JkListSet(result->list_isect, r, &rec) != 0) throw JK::JkException(kDriverFile, 368);
    }
    if (!source->list_cut_edge) throw JK::JkException(kDriverFile, 374, "Intersection table has no cut edges");
    for (int k = 0; k < source->list_cut_edge->count; ++k) {
      SegmentedCutEdge sce(tt, &src, k, tol, keepOut, endOn);
      sce.Write(tol, keepOut, dropSharedOn, result, callback);
    }
    return 0;
  } catch (...) {
    // A cut edge that cannot be built ends the whole run and discards the result table, whereas a
    // failure within one interval is absorbed by Write.
    IsectTabDelete(result);
    return TopoErrCaught("IsectTabClsfySg2");
  }
}
