// A segmented cut pre-edge: its break points from the intersection records,
// their ordered insertion and the lookups of the segmented cut edge.
#include "isect/SegmentedCutPreEdge.h"

#include <set>
#include <utility>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "isect/CutSplitGeom.h"
#include "query/LoopPtChk.h"

namespace {

// Cuts one pre-image of a cut edge into intervals, starting from its two ends and adding break
// points for the intersection records in its list. The constructor sends crossings to
// AddIsectBreakPt and pairs up overlap records for AddOverlapBreakPts; both go through
// InsertBreakPt, which keeps points and intervals in step. Marks are laid on the intervals as
// overlaps are found, and later splits hand them on to both halves.
constexpr const char* kFile = "src/isect_tab/cut_edge_split/SegmentedCutPreEdge";

bool SameRef(const JsXRef2& a, const JsXRef2& b) { return a.a == b.a && a.b == b.b; }

}  // namespace

SegmentedCutPreEdge::SegmentedCutPreEdge(JsApplTopTable* tab, YeShapeIsectWrapper* w, int p, int keepOut, double tol)
    : preImg(p), table(tab), wrapper(w), onBound(0) {
  breakPts.emplace_back(tab, w, p, 0);
  breakPts.emplace_back(tab, w, p, 1);
  intervals.emplace_back();
  const JsCutPreImg& pre = w->CutPreImgAt(p);
  onBound = pre.on_bound;
  const JsCutEdge& edge = w->CutEdgeAt(pre.cut_edge_indx);
  // The records are not read in these cases, so a known coincidence with a pre-edge is put on the
  // one whole interval.
  if (!pre.list_isect || (edge.degen && (JgFtrVersion < 2200 || keepOut))) {
    if (pre.on_pedge >= 1) intervals[0].AddCoincidentPreEdgeFirst(pre.pedge[0]);
    return;
  }
  JsListObj* list = pre.list_isect;
  std::set<int> used;
  for (int i = 0; i < list->count; ++i) {
    int32_t ri = -1;
    if (JkListGet(list, i, &ri) != 0) throw JK::JkException(kFile, 61);
    const JsCutUvIsect r = w->IsectRecAt(ri);
    if (!r.overlap || r.single) {
      AddIsectBreakPt(ri, tol);
      continue;
    }
    // Only the second record of a pair goes into used, so it is passed over here and the pair is
    // not inserted twice.
    if (used.count(ri)) continue;
    int partner = -1;
    for (int j = i + 1; j < list->count && partner < 0; ++j) {
      int32_t rj = -1;
      if (JkListGet(list, j, &rj) != 0) throw JK::JkException(kFile, 86);
      const JsCutUvIsect& q = w->IsectRecAt(rj);
      if (q.overlap && SameRef(q.xref, r.xref)) partner = rj;
    }
    if (partner < 0) continue;
    used.insert(partner);
    AddOverlapBreakPts(ri, partner, tol);
  }
}

void SegmentedCutPreEdge::AddIsectBreakPt(int rec, double tol) {
  const JsCutUvIsect r = wrapper->IsectRecAtConst(rec);
  const int kind = r.xref.a != -1 ? JK_BP_BOUNDARY : JK_BP_PREIMG;
  InsertBreakPt(CutPreEdgeBreakPt(table, wrapper, preImg, tol, rec, kind, false));
  // The record's owner and its xref are both this pre-image, so one crossing lies at two
  // parameters of the same curve.
  if (r.xref.a == -1 && r.preimg_indx == r.xref.b)
    InsertBreakPt(CutPreEdgeBreakPt(table, wrapper, preImg, tol, rec, kind, true));
}

void SegmentedCutPreEdge::AddOverlapBreakPts(int recA, int recB, double tol) {
  // A record holds one parameter per side: s is read when this pre-image is the xref side, t
  // otherwise.
  auto param = [&](const JsCutUvIsect& r) { return r.xref.a == -1 && preImg == r.xref.b ? r.s : r.t; };
  JsCutUvIsect a = wrapper->IsectRecAtConst(recA);
  JsCutUvIsect b = wrapper->IsectRecAtConst(recB);
  if (param(a) > param(b)) {
    std::swap(a, b);
    std::swap(recA, recB);
  }
  const double tA = param(a), tB = param(b);
  const bool boundary = a.xref.a != -1;
  InsertBreakPt(CutPreEdgeBreakPt(table, wrapper, preImg, tol, recA,
                                  boundary ? JK_BP_BND_OVL_START : JK_BP_PRE_OVL_START, false));
  InsertBreakPt(
      CutPreEdgeBreakPt(table, wrapper, preImg, tol, recB, boundary ? JK_BP_BND_OVL_END : JK_BP_PRE_OVL_END, false));
  // Looked up after both insertions, which shift the indices. With break points 0, 2, 5, 10 and an
  // overlap from 2 to 5, kA is 1 and kB is 2, so only interval 1 is marked.
  const int kA = IntervalAt(tA), kB = IntervalAt(tB);
  if (boundary) {
    for (int k = kA; k < kB; ++k) {
      if (IntervalOnPreEdge(k, a.xref, tol)) {
        intervals[k].AddCoincidentPreEdgeFirst(a.xref);
      } else {
        intervals[k].AddCoincidentPreEdge(a.xref);
      }
    }
    return;
  }
  const int other = a.preimg_indx == preImg ? a.xref.b : a.preimg_indx;
  for (int k = kA; k < kB; ++k) intervals[k].AddCoincidentCutPreEdge(other);
}

bool SegmentedCutPreEdge::IntervalOnPreEdge(int k, const JsXRef2& pe, double tol) const {
  const std::vector<JsXRef2>& have = intervals[k].coincidentPreEdges;
  if (have.empty() || (have.size() == 1 && SameRef(have[0], pe))) return true;
  const JsCutPreImg& pre = wrapper->CutPreImgAtConst(preImg);
  if (pre.geom.type != JK_ISECT_GEOM_UVCRV) return false;
  const double t = 0.54321 * breakPts[k].t + 0.45679 * breakPts[k + 1].t;
  jkcut::SrfPtr srf = jkcut::FaceSrf(table, pre.face);
  jkcut::RefinedEnt ent;
  if (!jkcut::CutPreEdgeEnt(table, wrapper->RawIT(), preImg, srf.get(), &ent)) throw JK::JkException(kFile, 373);
  const JsRefineCtx ctx{srf.get(), tol};
  JsEvalCurv ev{};
  if (JkCvEvalRefine(&ent.ent, t, 0, &ctx, 100.0, &ev) != 0) throw JK::JkException(kFile, 383);
  const JsPoint2 uv{ev.pnt.x, ev.pnt.y};
  int result = 0, loop = -1, pedge = -1;
  if (JkFaceInPtChk(table, &uv, pre.face.a, pre.face.b, tol, &result, &loop, &pedge) != 0)
    throw JK::JkException(kFile, 387);
  return loop == pe.a && pedge == pe.b;
}

// A parameter equal to a break point belongs to the interval after it, and the result is clamped:
// with 0, 2, 5, x = 2 and x = 5 give 1, x = -1 gives 0.
int SegmentedCutPreEdge::IntervalAt(double x) const {
  const int n = static_cast<int>(breakPts.size());
  for (int k = 1; k < n; ++k)
    if (breakPts[k].t > x) return k - 1;
  return n - 2;
}

void SegmentedCutPreEdge::InsertBreakPt(const CutPreEdgeBreakPt& bp) {
  const int k = IntervalAt(bp.t);
  breakPts.insert(breakPts.begin() + k + 1, bp);
  const CutPreEdgeInterval copy = intervals[k];
  intervals.insert(intervals.begin() + k, copy);
}

// Scans from the back. In the opposite direction s falls as t rises, so an interval's first break
// point carries its upper s: with s of 10, 6, 0 and range 1 to 5, interval 1 is found.
int SegmentedCutPreEdge::IntervalAtCutEdgeRange(double sLow, double sHigh) const {
  const int n = static_cast<int>(breakPts.size());
  const bool with = wrapper->CutPreImgAtConst(preImg).same_dir == 1;
  for (int k = n - 2; k >= 0; --k) {
    if (with ? breakPts[k].s <= sLow : breakPts[k].s >= sHigh) return k;
  }
  return 0;
}

CutPreEdgeInterval& SegmentedCutPreEdge::IntervalCopy(int k, CutPreEdgeInterval& out) const {
  out = intervals[k];
  return out;
}

void SegmentedCutPreEdge::Dump() const {
  for (const CutPreEdgeInterval& iv : intervals) iv.Dump();
}
