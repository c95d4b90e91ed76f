#pragma once
// A cut edge split at the break points of its cut pre-edges, its intervals
// classified over all its pre-images, and the newer segment classification
// that writes the kept intervals to a result table.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "isect/CutEdgeBreakPt.h"
#include "isect/IsectTab.h"
#include "isect/MergedCutEdgeBreakPt.h"
#include "isect/SegmentedCutPreEdge.h"
#include "table/TopTable.h"

// Failures throw JK::JkException with the file
// "src/isect_tab/cut_edge_split/SegmentedCutEdge" and a line (42 an entry
// of the cut edge's pre-image list, 245 the shared-edge test, 340-346 the
// result's lists, 421 a result record, 462 a derivative, 550-596 and
// 635-688 the pieces' curves, 709 no merged point, 957-1082 a point on a
// cut pre-edge, 1079 "Bad CutPreEdge geometry", 1155-1244 the boundary
// marking).
class TARVO_DB_API SegmentedCutEdge {
 public:
  // Builds and classifies cut edge cutEdge of the wrapper's table. When a
  // pre-edge's corner fix-up moved records it is built again, at most as
  // many times as the table has intersection records.
  SegmentedCutEdge(JsApplTopTable* table, YeShapeIsectWrapper* wrapper, int cutEdge, double tol, int keepOut,
                   int endOn);
  // Writes the kept intervals to result as new cut edges with one
  // pre-image per cut pre-edge. A failure while one interval is written
  // loses that interval only: what was appended for it is removed and the
  // records it re-pointed are restored.
  void Write(double tol, int keepOut, int dropSharedOn, JsShapeIsectTable* result, JsClsfySgCallback callback);

  // The point on cut pre-edge k for cut-edge parameter t at pnt.
  void PointOnPreEdge(double t, const JsPoint& pnt, int k, double tol, bool onPole, double* preT, JsPoint2* uv,
                      JsPoint* surfPnt) const;

  int StartMergedPt(int i, double tol, JsShapeIsectTable* result);
  int EndMergedPt(int i, double tol, JsShapeIsectTable* result);
  int MergedPtOf(int i) const;
  int MergeBreakPts(int first, int last, double tol, JsShapeIsectTable* result);
  void AddPreEdgeBreakPts(int k, int keepOut);
  void InsertBreakPt(const CutEdgeBreakPt& bp);
  void ClassifyFromPreEdge(int k, double tol);
  bool IsTinyInterval(int a, int b, double tol) const;
  bool TinyAtVertex(double t0, const JsPoint& p0, double t1, const JsPoint& p1, double tol) const;
  bool OnEdgesShareLoop(int i) const;
  void Dump() const;

  int32_t cutEdge = -1;                         // the cut edge in the source table
  std::vector<CutEdgeBreakPt> breakPts;         // ordered by t, its start first and its end last
  std::vector<CutEdgeInterval> intervals;       // interval i between break points i and i + 1
  std::vector<SegmentedCutPreEdge> preEdges;    // one per entry of the cut edge's list_preimg
  std::vector<MergedCutEdgeBreakPt> mergedPts;  // made while writing
  JsApplTopTable* table = nullptr;              // not owned
  YeShapeIsectWrapper* wrapper = nullptr;       // the source table, not owned

 private:
  bool Build(double tol, int keepOut, int endOn);
  // The cut pre-edge interval holding the cut-edge range of interval i.
  const CutPreEdgeInterval& PreInterval(int k, int i) const;
  JsCutEdge MakeCutEdge(int i) const;
  JsCutPreImg MakePreImg(int i, int k) const;
  // The written piece outCutEdge (interval i between merged points s and e)
  // marked ON the boundary pre-edges its pre-image k runs along over its
  // whole range.
  void MarkOnBoundary(JsShapeIsectTable* result, double tol, int outCutEdge, int k, int i, int keepOut, int s, int e);
  bool faceKeepsOut = false;  // a face of a pre-image carries the (4, 23) attribute
};

// The newer segment classification of source into result (made here with
// IsectTabInit): every cut edge split at its merged break points and its
// intervals IN or ON written with their pre-images. 0, or 1 after any
// failure (logged), the result deleted then; a source without cut edges
// fails with "Intersection table has no cut edges".
TARVO_DB_API int IsectTabClsfySg2(double tol, JsApplTopTable* tt, JsShapeIsectTable* source, JsShapeIsectTable* result,
                                  int keepOut, int dropSharedOn, int endOn, JsClsfySgCallback callback);
