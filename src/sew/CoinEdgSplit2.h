#pragma once
// The validated coincident-edge split of sewing: every candidate split
// point of every open edge is gathered first, each edge turned into a chain
// of intervals between its split points, each interval matched against the
// intervals of the other split edges and the edges between the same
// vertices, split points that lead to no better match dropped, and only
// then are the edges split.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// One candidate split point (an element of the split-point list).
struct JsCoinSplitPt {
  int32_t edge;    // the edge to split
  JsXRef2 face;    // the edge's first face
  int32_t vertex;  // the vertex to split at
  double dist;     // the vertex point's distance from the edge curve
  double t;        // the curve parameter of the closest point
  int32_t state;   // 1 for every recorded point
};

// One interval of a split edge between two cut places.
struct JsCoinSplitInt {
  double t0, t1;         // its bounds
  int32_t match;         // the edge it matches, -1 none
  int32_t vtx0, vtx1;    // its end vertices
  double dev;            // the deviation of the match, 1e20 none
  int32_t keep;          // 1 when the cut place at its start stays
  JsCoinSplitInt* next;  // the next interval, null at the edge's end
};

// One edge with split points: its intervals in parameter order (n intervals
// carry n - 1 split points).
struct JsCoinSplitEdg {
  int32_t edge;           // the edge
  double t0, t1;          // its range when the record was made
  int32_t count;          // the number of intervals
  JsCoinSplitInt* first;  // the first interval
};

// Splits the candidate edges (live, at most one pre-image, not SEAM or
// DEGEN) of edges (int32; null: every edge) at validated vertices of vol
// (leaves keyed by vertex index in user[0]), from the largest parameter
// down (JkEdgSpltAtT); from feature version 1910 each split appends the
// edge and the new edge to leftover when given. low is the gathering
// tolerance, max(low, min(JgTolPoint, high)) the working one. perShell (from
// 1255) lets one vertex split several edges. 0 when the table has no edge
// list or nothing is to be done; a failure to build the interval records
// returns its status before any split; a split's failure returns its
// status (earlier splits stay). A gathering failure only ends that edge's
// gathering.
TARVO_DB_API int JkCoinEdgSplit2(double low, double high, JsApplTopTable* tt, JsListObj* edges, JsHierBndVol* vol,
                                 int perShell, JsListObj* leftover);
// Appends to pts (a list of JsCoinSplitPt) the split points of edge (record
// rec, full curve crv) among the vertices of vol; *found 1 when one was
// appended or replaced an entry. 1 on an escape, else the failing status.
TARVO_DB_API int CoinEdgGetSplitPts(double low, double tolA, JsApplTopTable* tt, int edge, JsEdge* rec,
                                    const JsNurbCurv* crv, int perShell, JsHierBndVol* vol, JsListObj* pts, int* found);
// The interval records of the split points (one per edge named; *count in:
// a capacity hint, out: the records made), matched and with the split
// points that lead to no better match removed (from feature version 1600).
// *recs is freed with CoinEdgSplitFree. On failure everything made is
// freed (*recs null, *count 0) and the status returned.
TARVO_DB_API int CoinEdgValidSplitPts(double tolA, JsApplTopTable* tt, int* count, JsListObj* pts,
                                      JsCoinSplitEdg** recs);
// Makes rec for pt's edge (one interval over the edge's range) and inserts
// pt. 1 when pt's t lies outside [t0 - 1e-9, t1 + 1e-9] or the edge cannot
// be read (rec then holds no interval).
TARVO_DB_API int CoinEdgSplitRecMk(JsApplTopTable* tt, JsCoinSplitEdg* rec, const JsCoinSplitPt* pt);
// Cuts the interval holding pt's t at t and pt's vertex; a t within 1e-9 of
// a cut place changes nothing. 1 when t lies outside [t0 - 1e-9, t1 + 1e-9]
// or an interval cannot be made (nothing changed).
TARVO_DB_API int CoinEdgSplitRecAddPt(JsCoinSplitEdg* rec, const JsCoinSplitPt* pt);
// Drops the split points between intervals matching the same edge, and
// (from 1910) absorbs tiny unmatched intervals into their successors.
TARVO_DB_API void CoinEdgRmSplitPts(double tolA, JsApplTopTable* tt, int count, JsCoinSplitEdg* recs);
// The deviation of edge a over [a0, a1] from edge b over [b0, b1]: the gaps
// at both ends plus the distance of a's middle from b's piece; 1e20 (and
// the failing status) when a curve cannot be read or evaluated.
TARVO_DB_API int EdgPairDev(JsApplTopTable* tt, int a, double a0, double a1, int b, double b0, double b1, double* dev);
// Developer print of the records (only with the trace switch on).
TARVO_DB_API void CoinEdgSplitPrt(int count, const JsCoinSplitEdg* recs, int mode);
// Frees every interval and the array, and nulls the pointer.
TARVO_DB_API void CoinEdgSplitFree(int count, JsCoinSplitEdg** recs);
// 1 when the two int32 lists hold a common value, else 0 (also when one
// cannot be read).
TARVO_DB_API int IntLstsShare(JsListObj* a, JsListObj* b);
