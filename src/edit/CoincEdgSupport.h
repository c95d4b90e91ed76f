#pragma once
// The support of the coincident-edge merge: the degenerate closed edges
// sitting at one vertex merged into one, and the test whether two edge
// curves coincide over given parameter ranges, with their largest deviation.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Largest subdivision level the curve comparison samples at (2^20 pieces).
constexpr int kCoincEdgMaxLevel = 20;
// Deviation reported for two curves that cannot coincide (other dimension,
// boxes apart).
constexpr double kCoincEdgFarDev = 1e20;

// Goes through the edges (those of filter, a keyed int32 list with an entry
// under each edge's own index, in key order; null: every edge of the table):
// into each live EDG_DEGEN closed edge, the other such edges at its vertex
// (within the filter, CoincEdgDegenAtVtx) are merged with JkEdgMerge (tol,
// the edge kept); an edge then used by two loops of faces in different
// shells adds {first shell, second shell} to *shellPairs, a new list (kind
// 2) made on the first pair, null when there is none. 1 (logged) for a null
// table or output; the first failure of a merge or a read ends the walk with
// its status (merges before it stay, the pairs found so far are handed out).
TARVO_DB_API int CoincEdgMrgDegen(JsApplTopTable* tt, JsListObj* filter, double tol, JsListObj** shellPairs);
// The same merge under the name sewing calls it by.
TARVO_DB_API int CoinDegenEdgMerge(JsApplTopTable* tt, JsListObj* edges, double tol, JsListObj** shellPairs);

// The other live EDG_DEGEN closed edges at the first vertex of edge (each
// present in filter when one is given) appended to out (int32 list, emptied
// first). 1 when that vertex is DELETED; 1 (logged) for a null table or
// list or an edge or vertex that cannot be read.
TARVO_DB_API int CoincEdgDegenAtVtx(JsApplTopTable* tt, int edge, JsListObj* filter, JsListObj* out);

// Whether the curves of two curve entities coincide over range1 and range2
// (*coincident 1) and, with measure, the largest deviation found
// (*maxDev). Curves of other dimensions or whose boxes do not meet within t:
// not coincident, deviation kCoincEdgFarDev (with measure). The same
// geometry (JkGeomSameGap) with range2 equal to range1 within 1e-9 (mirrored
// within the second curve's domain when of opposite sense) coincides without
// sampling. Otherwise both ranges are cut out and compared each way with
// CoincEdgCrvDev (vertex tolerances and positions of vtx1, vtx2; the level
// at least 1 for one vertex; below 1 for two vertices accepted without
// sampling); the deviation is that of the last comparison. A record or
// evaluation that fails leaves the curves not coincident.
TARVO_DB_API void CoincEdgPairChk(JsApplTopTable* tt, int vtx1, int vtx2, const JsGeomEnt* ent1, const double range1[2],
                                  const JsGeomEnt* ent2, const double range2[2], int level, double t, int measure,
                                  int* coincident, double* maxDev);
// The same test under the name sewing calls it by, as a status: 0, or 1
// (logged) for a null table, entity, range or output (*same 0 then).
TARVO_DB_API int CrvSameAtVtxs(JsApplTopTable* tt, int vtx1, int vtx2, const JsGeomEnt* ent1, const double range1[2],
                               const JsGeomEnt* ent2, const double range2[2], int level, double t, int measure,
                               int* same, double* dev);

// Samples curve a at 2^level - 1 inner parameters (the level capped at
// kCoincEdgMaxLevel) and finds each sample's distance d to curve b: accepted
// when d <= t or when the sample and its closest point both lie within t1 of
// p1 or within t2 of p2; a rejected sample clears *coincident and, without
// measure, ends the comparison; with measure *maxDev is raised to every d.
// Two lines (curve kind 1) are not sampled: with measure the larger of their
// start and end gaps raises *maxDev. Level 0 compares nothing. *coincident
// starts at 1, *maxDev at 0. A failed evaluation or distance clears
// *coincident and returns its status; 1 (logged) for null arguments.
TARVO_DB_API int CoincEdgCrvDev(const JsNurbCurv* a, const JsNurbCurv* b, const JsPoint* p1, const JsPoint* p2,
                                double t, double t1, double t2, int level, int measure, int* coincident,
                                double* maxDev);
