#pragma once
// The break points of a cut edge (its ends and the points its cut pre-edges
// contribute), the predicates that decide which kinds of break points merge,
// and one interval of a segmented cut edge with what it coincides with.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "isect/CutPreEdgeBreakPt.h"
#include "isect/IntvLoc.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// One break point of a cut edge. Copied by value; owns nothing. The
// constructors throw JK::JkException with the file
// "src/isect_tab/cut_edge_split/CutEdgeBreakPt": 31 (an end point), 41 "Bad
// CutEdge geometry", 70 (the curve's point), 79 "CutEdge geometry is not a
// curve".
class TARVO_DB_API CutEdgeBreakPt {
 public:
  // The start (atEnd false) or end of cutEdge; a point cut edge gives its
  // first end point at both ends, with the parameters of t_range.
  CutEdgeBreakPt(const YeShapeIsectWrapper& wrapper, int cutEdge, bool atEnd);
  // The point cut pre-edge number preEdge (of the segmented cut edge)
  // contributes: on the cut edge at bp.s.
  CutEdgeBreakPt(const YeShapeIsectWrapper& wrapper, int cutEdge, int preEdge, const CutPreEdgeBreakPt& bp);
  void Dump() const {}

  JsPoint pnt{};               // point on the cut edge
  double t = 0.0;              // parameter on the cut edge
  int32_t preEdge = -1;        // the cut pre-edge it came from (index in the segmented cut edge), -1 for the ends
  double preT = 1e20;          // parameter on that cut pre-edge; 1e20 for the ends
  JsPoint prePnt{};            // 3D point of the cut pre-edge break point (the ends: pnt)
  JsPoint2 preUv{1e20, 1e20};  // its uv; (1e20, 1e20) for the ends
  int32_t isect = -1;          // the intersection record, -1 none
  int32_t kind = 0;            // 0 start, 1 end, else the cut pre-edge break point's kind
};

// Whether break points of kinds a and b may merge: always from feature
// version 1810; before it only within one class of {0, 1, 2}, {3, 4}, {5},
// {6, 7}.
TARVO_DB_API bool BreakPtKindsCompatible(int a, int b);
// Whether a replaces b as the dominant kind of a run: never for compatible
// kinds (so never from 1810); else when a's class ranks above b's in the
// order {3, 4}, {0, 1, 2}, {6, 7}, {5}.
TARVO_DB_API bool BreakPtKindPrecedes(int a, int b);

// One interval of a segmented cut edge, between two consecutive break points.
struct TARVO_DB_API CutEdgeInterval {
  int32_t loc = JK_LOC_IN;              // JeIntvLoc
  std::vector<int> coincidentEdges;     // topology edges it lies on
  std::vector<int> coincidentCutEdges;  // other cut edges it coincides with
  bool severalPreEdges = false;         // found ON more than one boundary pre-edge

  // loc ON; the edge of the first pre-edge appended unless present; more
  // than one pre-edge sets severalPreEdges. An edge that cannot be read
  // throws the pre-edge handle's exception.
  void AddCoincidentEdges(JsApplTopTable* table, const std::vector<JsXRef2>& preEdges);
  // The cut edges of the pre-edge interval's coincident cut pre-edges,
  // appended unless present; loc unchanged.
  void AddCoincidentCutEdges(const YeShapeIsectWrapper& wrapper, int preImg, const CutPreEdgeInterval& preInterval);
  // To the topology debug stream (nothing while it is null): the location
  // word, the edges of an ON interval, the cut edges of one neither TINY nor
  // OUT.
  void Dump() const;
};
