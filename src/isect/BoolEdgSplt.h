#pragma once
// The boundary split at the ends of a classified table's cut edges: the
// points where cut edges end on topology edges, gathered per edge into rows
// along it, the edges split at their rows, and the cut edges that run along
// a split edge moved to the piece they lie on.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// One split point: where an end of a cut pre-image meets a boundary
// pre-edge.
struct JsEdgSpltPt {
  int32_t edge;      // topology edge of the boundary pre-edge
  int32_t cut_edge;  // index in the table's cut-edge list
  int32_t cut_end;   // end of the cut edge: 0 start, 1 end
  double s;          // parameter on the boundary pre-edge
  int32_t loop;      // the boundary pre-edge {loop, pre-edge}
  int32_t pedge;
  JsPoint pnt;     // the pre-edge's 3D point at s
  int32_t preimg;  // the cut pre-image
  JsXRef2 face;    // {shell, face} of the cut pre-image
  JsPoint2 uv;     // the pre-image end's (u, v)
  int32_t flag;    // located word of the intersection record, 0 for a projected end
};

// One position along the edge, in the edge's own block (3D rows) or in a
// use's block (use rows); row 0 is the edge's start, row 1 its end.
struct JsEdgSpltRow {
  JsPoint pnt;       // the 3D point; on a use row (u, v, 0)
  double t;          // parameter on the edge curve or on the pre-edge's (u, v) curve
  int32_t prev;      // previous row along the edge, -1 none (kept on 3D rows only)
  int32_t next;      // next row along the edge, -1 none
  int32_t split_pt;  // split point placed here, -1 none
  JsListObj* pairs;  // 3D rows: {cut-edge end, cut edge} int32 pairs (kind 2), owned; use rows: null
  int32_t count;     // 3D rows: points merged into the row (from 1); use rows: the split point's flag
};

// One use (pre-edge) of the edge being split.
struct JsEdgSpltUse {
  JsNurbSurf* srf;     // surface of the use's face, owned
  JsNurbCurv* uvcv;    // the pre-edge's (u, v) curve, owned
  JsEdgSpltRow* rows;  // its block of rows (JkMemAlloc), owned
  int32_t edge_dir;    // 1 when the pre-edge runs with the edge
  int32_t loop;        // the pre-edge {loop, pre-edge}
  int32_t pedge;
};

// The work data of one edge: every block holds the same capacity of rows
// and row i names one position along the edge in each.
struct JsEdgSpltWork {
  JsNurbCurv* crv;     // the edge's 3D curve, owned; null for a degenerate edge
  JsEdgSpltRow* rows;  // the 3D rows (JkMemAlloc), owned
  JsEdgSpltUse* uses;  // the uses in the edge's use-list order (JkMemAlloc), owned
  int32_t n_uses;      // number of uses
  int32_t n_rows;      // rows in use
  int32_t n_free;      // rows still free
};

// Splits the topology edges of tt where the cut edges of the classified
// table itab end on them, so that edges made from the cut edges meet
// vertices of the boundary. Every pre-image end whose end_isect names a
// record on a boundary pre-edge (xref loop not -1) is a split point; from
// feature version 1800 so is an end without a record of a pre-image lying
// on a boundary pre-edge (on_pedge) of a cut edge that runs along an edge.
// Points within tol of each other or of an edge's end are merged (an end
// vertex moves to the merged point); then each edge is split at its points,
// each cut edge's vtx_indx names the vertex at its ends, vertices the cut
// edges brought within tolerance are merged, the cut edges running along a
// split edge are moved to the piece they lie on (FixupCoinEdges), and
// JgTopoSplitList, when it exists, gets {edge, new edge} per split. cb, when
// given, is called as (edge, new edge) for every edge a split added; its
// answer is not read. 0; 1 (logged) for a null table, or when a record,
// curve or surface cannot be read or evaluated; a split point on no use of
// its edge or outside the end row gives 1. A failure while gathering or
// placing the points stops before any edge of that pass is split further;
// a failure while one edge is split stops that edge at the failing row (the
// rows before it stay split), the other edges are still split, and the
// first such failure is returned at the end. The work data are released on
// every path.
TARVO_DB_API int BoolEdgSplt(double tol, JsApplTopTable* tt, JsShapeIsectTable* itab, int (*cb)(int edge, int newEdge));

// Moves each cut edge of the list (int32 indices into itab's cut edges)
// that names oldEdge in edg_indx or edg_indx2 to newEdge when its sample
// (the point at t0 + (t1 - t0) / 1.667 of its t_range, or its point) lies
// nearer newEdge's curve than oldEdge's; a foot at an end of a curve's
// interval (within 1e-12) counts as 1e20. Below feature version 1900 it
// moves when its distance to newEdge is below tol. 0; 1 (logged) for a null
// argument or a curve or record that cannot be read (cut edges moved before
// the failure stay moved).
TARVO_DB_API int FixupCoinEdges(JsApplTopTable* tt, JsShapeIsectTable* itab, JsListObj* cutEdges, int oldEdge,
                                int newEdge, double tol);
