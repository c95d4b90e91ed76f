#pragma once
// One pre-image of a cut edge cut into intervals at its break points (its
// ends and the points of its intersection records), the classification of
// the intervals against the pre-image's face and their clean-up.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "geom/GeomEval.h"
#include "geom/GeomRecords.h"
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

  // Classification (SegmentedCutPreEdgeClsfy.cpp): every interval IN, OUT,
  // ON or TINY against the pre-image's face, given the owning segmented cut
  // edge's break points and intervals. True when the corner fix-up moved
  // intersection records: the cut edge is to be built again. Lines 491, 527
  // "Bad CutPreImage geometry", 686, 691, 706, 907, 985-1000, and those of
  // the clean-up.
  bool Classify(double tol, const std::vector<CutEdgeBreakPt>& ceBreakPts,
                const std::vector<CutEdgeInterval>& ceIntervals, int keepOut, int endOn);
  // Each interval OUT whose cut-edge intervals are all OUT.
  void MarkOutFromCutEdge(const std::vector<CutEdgeBreakPt>& ceBreakPts,
                          const std::vector<CutEdgeInterval>& ceIntervals);
  // Whether break points i and j lie within tol (and not apart along the
  // boundary, from feature version 1900).
  bool IsTinyInterval(int i, int j, double tol) const;
  // The location of the interval after the crossing record rec (UNKNOWN
  // when undecided).
  int ClassifyAtCrossing(double tol, JsNurbSurf* srf, const JsGeomEnt& desc, int rec) const;
  // Alternating locations across the crossings after break point k.
  void PropagateCrossing(double tol, int k, int r);
  // Samples interval i against face: 1 inside, 0 on the boundary pre-edge
  // *pe, -1 outside (or not evaluated).
  int SampleInterval(int i, const JsRefineCtx& ctx, const JsGeomEnt& desc, const JsXRef2& face, JsXRef2* pe) const;
  void ClassifyUnknownIntervals(const JsRefineCtx& ctx, const JsGeomEnt& desc, const JsXRef2& face);

  // Clean-up (SegmentedCutPreEdgeClean.cpp). Lines 1402-1745.
  bool FixCornerOnInterval(double tol, const JsGeomEnt& desc, const JsXRef2& face, int i);
  int FindOverlapStartBreakPt(int i, const JsXRef2& pe) const;
  int FindOverlapEndBreakPt(int i, const JsXRef2& pe) const;
  bool MoveIsectToPreEdgeEnd(double tol, int a, int b, const JsIsectGeom& side, const JsXRef2& pe, int atEnd);
  void ReviewIntervals(double tol, int endOn, const JsGeomEnt& desc, const JsXRef2& face, std::vector<int>& marks);
  void ReexamineEndOnInterval(double tol, const JsGeomEnt& desc, const JsXRef2& face, int i);
  // True when a break point and its interval were erased.
  bool DropUncleanBreakPt(double tol, int i, std::vector<int>& marks);
  int NextNonTinyLoc(int i) const;
  void MergeOnRunsOverTiny(double tol, std::vector<int>& marks);

  int32_t preImg = -1;                      // the pre-image in the intersection table
  std::vector<CutPreEdgeBreakPt> breakPts;  // ordered by t
  std::vector<CutPreEdgeInterval> intervals;
  JsApplTopTable* table = nullptr;         // not owned
  YeShapeIsectWrapper* wrapper = nullptr;  // not owned
  int32_t onBound = 0;                     // the pre-image's on_bound

 private:
  // Whether interval k may take pe first: it has no coincident pre-edges or
  // only pe, or a sample of it lies on pe. Lines 373, 383, 387.
  bool IntervalOnPreEdge(int k, const JsXRef2& pe, double tol) const;
};

// The result of a curve-curve intersection that joins pre-edge A's end to
// pre-edge B's start (sides naming them by their entities' ids), -1 none.
// A null table, or null results for n above 0, is a bad argument: -1
// (logged), as the answer is an index. A side that cannot be evaluated
// raises JK::JkException as GenIsectAtPreEdgeEnd does: a step of the
// segmented pre-edge, whose caller catches it.
TARVO_DB_API int FindCornerGenIsect(JsApplTopTable* table, double tol, const JsXRef2& A, const JsXRef2& B, int n,
                                    const JsGenIsect* results);
// Whether the side's parameter lies at pre-edge pe's end atEnd (in loop
// direction). Lines 1600, 1623-1625, 1628-1630.
TARVO_DB_API bool GenIsectAtPreEdgeEnd(JsApplTopTable* table, double tol, const JsXRef2& pe, int atEnd,
                                       const JsIsectGeom& side);
