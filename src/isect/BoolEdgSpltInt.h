#pragma once
// Internal: the steps of the boundary split that its two sources share and
// its tests reach one by one: gathering the split points, the work data of
// one edge and the placing of points into its rows, and the split at the
// rows with what it re-points.
#include <vector>

#include "DbApi.h"
#include "isect/BoolEdgSplt.h"
#include "isect/IsectGeomEnt.h"

// Exported for the library's tests only.
#ifdef TARVO_TEST_HOOKS
#define JK_BES_API TARVO_DB_API
#else
#define JK_BES_API
#endif

// Source path and lines of the exceptions the gathering raises.
constexpr const char* kBoolEdgSpltFile = "src/isect_tab/edge_split/BoolEdgSplt";

// The split points of every cut edge of itab: *pts (JkMemFree) with *count
// points, each also filed under its edge in perEdge (a keyed list of int32
// lists, kind 2, of point indices). A read of a cut edge or pre-image that
// fails ends with its status; the filing throws JK::JkException (lines 468,
// 472, 490, 491, 494, 496, 497). What was filed stays for the caller.
JK_BES_API int BoolEdgCollectPts(JsApplTopTable* tt, JsShapeIsectTable* itab, int* count, JsEdgSpltPt** pts,
                                 JsListObj* perEdge);
// The work data of edge with room for capacity rows per block: the edge's
// pre-edge directions brought up to date, its curve, its uses with their
// curves and surfaces, rows 0 and 1 set. The edge direction's status, or 1
// when a record, curve or surface cannot be read (what was made is left in
// work for BoolEdgWorkFree).
JK_BES_API int BoolEdgWorkInit(JsApplTopTable* tt, int edge, int capacity, JsEdgSpltWork* work);
// Releases everything the work data hold and leaves them empty.
JK_BES_API void BoolEdgWorkFree(JsEdgSpltWork* work);
// Where along the use's rows the use parameter s lies: *row and *found. -1
// when s lies more than 1e-9 outside the use curve's interval. 0, or 1 when
// the edge curve cannot be evaluated.
JK_BES_API int BoolEdgLocateRow(JsApplTopTable* tt, double tol, double s, const JsPoint& pnt, double te,
                                const JsEdgSpltUse& use, const JsEdgSpltWork& work, bool degenerate, bool closed,
                                int edge, int* row, bool* found);
// Places split point k (pt, changed where it merges) into the rows of work.
// 0 (also for a point that is ignored); 1 when no use is its pre-edge, it
// falls past the end row or a projection fails.
JK_BES_API int BoolEdgFindVtxsOnEdgs(double tol, JsApplTopTable* tt, int k, JsEdgSpltPt* pt, JsEdgSpltWork* work,
                                     bool degenerate, bool closed);
// Gives each use row without a split point its parameter and (u, v) from a
// use that has one there. 0, or 1 when a curve evaluation or a surface
// projection fails.
JK_BES_API int BoolEdgFillUseRows(JsEdgSpltWork* work, double tol);

// The split of edge at the rows of work (pts, int32 indices into the array
// of split points, those of the edge): one vertex settled per row, the cut
// edges' ends pointed at it, the edge split at every interior row. 0; from
// feature version 2200 two vertices more than 2 JgTolPoint apart end the
// work on the edge (0, the rows before split); any other failure ends it
// with the failing status.
JK_BES_API int BoolEdgSpltAtVtxs(double tol, JsApplTopTable* tt, int edge, JsListObj* pts, JsEdgSpltPt* array,
                                 JsShapeIsectTable* itab, JsEdgSpltWork* work);
// In every cut edge of the list (the table's cut edges), each vtx_indx equal
// to oldVtx becomes newVtx; 1 when a record cannot be read.
JK_BES_API int ReplaceCutEdgeVtx(JsListObj* cutEdges, int oldVtx, int newVtx);
// The split remap as two parallel arrays (old and new {loop, pre-edge}).
struct JkSpltRemap {
  std::vector<JsXRef2> from;
  std::vector<JsXRef2> to;
};
// The uses running with the edge that the remap moved take their new
// pre-edge.
JK_BES_API void RemapUseRefs(JsEdgSpltWork* work, const JkSpltRemap& remap);
// The record at the matching end of each split point's pre-image that names
// a remapped pre-edge moves to its new pre-edge when its s lies outside the
// old pre-edge's interval widened by 1e-9. 1 when a record cannot be read.
JK_BES_API int RemapSplitPtRecs(JsApplTopTable* tt, JsShapeIsectTable* itab, JsListObj* pts, const JsEdgSpltPt* array,
                                const JkSpltRemap& remap);
// Gives edge and newEdge, and their pre-edges, geometry of their own after a
// split at row row of vertex vtx. 0 or the failing call's status.
JK_BES_API int UnshareAfterSplit(JsApplTopTable* tt, const JsEdgSpltWork* work, int edge, int newEdge, int vtx, int row,
                                 bool degenerate);
