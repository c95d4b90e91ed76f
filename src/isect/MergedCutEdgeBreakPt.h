#pragma once
// A run of a cut edge's break points that stand for one physical point: the
// merged position on the cut edge and on every cut pre-edge, and the
// intersection record each cut pre-edge keeps there.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "isect/CutEdgeBreakPt.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

class SegmentedCutEdge;

// Failures throw JK::JkException with the file
// "src/isect_tab/cut_edge_split/MergedCutEdgeBreakPt": 28 (an empty run or
// break-point list), 145 and 170 (a record of the result), 155 and 156 (the
// refinement and projection onto a boundary pre-edge). Records rewritten
// before a later failure stay rewritten.
class TARVO_DB_API MergedCutEdgeBreakPt {
 public:
  // The run `run` (indices into breakPts) of the break points first..last.
  // One break point is copied (no record changed); several are averaged and
  // the record kept on each cut pre-edge gets the merged uv, the merged
  // point and its parameter on that pre-edge (and, from feature version
  // 1900, its s projected onto its boundary pre-edge), in outTable from
  // feature version 1810, else in the wrapper's table.
  MergedCutEdgeBreakPt(JsApplTopTable* table, YeShapeIsectWrapper* wrapper, const SegmentedCutEdge& cutEdge,
                       const std::vector<CutEdgeBreakPt>& breakPts, int first, int last, const std::vector<int>& run,
                       double tol, JsShapeIsectTable* outTable);
  bool Contains(int k) const { return first <= k && k <= last; }

  int32_t first = 0;             // first break point of the run
  int32_t last = 0;              // last break point of the run
  JsPoint pnt{};                 // merged 3D point
  double t = 0.0;                // merged cut-edge parameter
  std::vector<JsPoint2> preUvs;  // per cut pre-edge: uv of the merged point
  std::vector<double> preTs;     // per cut pre-edge: its parameter there
  std::vector<int> isects;       // per cut pre-edge: the record kept, -1 none
};
