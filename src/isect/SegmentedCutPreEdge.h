#pragma once
// One pre-image of a cut edge cut into intervals at its break points (its
// ends and the points of its intersection records), the classification of
// the intervals against the pre-image's face and their clean-up.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "isect/CutEdgeBreakPt.h"
#include "isect/CutPreEdgeBreakPt.h"
#include "isect/IntvLoc.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// breakPts is sorted by t (ties keep their insertion order); intervals has
// one element fewer, interval k between break points k and k + 1. Failures
// throw JK::JkException with the file
// "src/isect_tab/cut_edge_split/SegmentedCutPreEdge" and a line (or the
// break points' and accessors' own).
class TARVO_DB_API SegmentedCutPreEdge {
 public:
  // The break points of pre-image preImg: its ends, and those of its
  // intersection records in list order (crossings one each, a
  // self-intersection two, an overlap pair two with the intervals between
  // them marked); without a list, or for a point-made cut edge (before
  // feature version 2200 or with keepOut), one interval, ON along its
  // pre-edge when on_pedge is set. Lines 61 and 86 (an entry of the list).
  // The intersection table is not changed.
  SegmentedCutPreEdge(JsApplTopTable* table, YeShapeIsectWrapper* wrapper, int preImg, int keepOut, double tol);

  // The break point(s) of one crossing record.
  void AddIsectBreakPt(int rec, double tol);
  // The two break points of an overlap pair, the intervals between them ON
  // the boundary pre-edge or coinciding with the other pre-image.
  void AddOverlapBreakPts(int recA, int recB, double tol);
  // Ordered insertion (after equal parameters); the interval it splits is
  // copied to both sides.
  void InsertBreakPt(const CutPreEdgeBreakPt& bp);
  // The interval holding the cut-edge range [sLow, sHigh] (0 when none
  // qualifies).
  int IntervalAtCutEdgeRange(double sLow, double sHigh) const;
  // Interval k (location and lists) copied into out.
  CutPreEdgeInterval& IntervalCopy(int k, CutPreEdgeInterval& out) const;
  // The interval holding the pre-edge parameter x.
  int IntervalAt(double x) const;
  // Every interval to the topology debug stream.
  void Dump() const;

  int32_t preImg = -1;                      // the pre-image in the intersection table
  std::vector<CutPreEdgeBreakPt> breakPts;  // ordered by t
  std::vector<CutPreEdgeInterval> intervals;
  JsApplTopTable* table = nullptr;          // not owned
  YeShapeIsectWrapper* wrapper = nullptr;   // not owned
  int32_t onBound = 0;                      // the pre-image's on_bound

 private:
  // Whether interval k may take pe first: it has no coincident pre-edges or
  // only pe, or a sample of it lies on pe. Lines 373, 383, 387.
  bool IntervalOnPreEdge(int k, const JsXRef2& pe, double tol) const;
};
