#pragma once
// Trace geometry: the crossings of two source curves ranked along each, the
// piece of a source curve between two trace vertices, the recomputation of
// trace vertices and edges, the valid edges of a group and whether a group
// holds geometry.
#include "DbApi.h"
#include "sketch/CdTrcedg.h"
#include "sketch/CdTrcvtx.h"
#include "geom/GeomRecords.h"

// Rank given to an intersection record that is no isolated crossing.
constexpr int kCdTrcRankNone = -998;

// The crossings of curves a and b (geometry as CdNrbGet gives it) at the
// tolerance: *count records in *table (free with FreeGenIsecTbl(count,
// table)) and per record its rank along a and along b (JkMemAlloc arrays the
// caller frees): how many isolated crossings come before it along that
// curve, equal parameters ordered by record; kCdTrcRankNone for a record
// that is no isolated crossing. All outputs cleared first; a count of 0
// gives empty outputs and 0; 1 when the intersection or an allocation fails
// (nothing left to free).
TARVO_DB_API int CdTrcIsect(const JsGeomEnt* a, const JsGeomEnt* b, double tol, int* count, JsGenIsect** table,
                            int** ranksA, int** ranksB);
// A copy of the curve of object index (the whole curve when range is null,
// else the piece over {range[0], range[1]} cut at tol; on an open curve a
// reversed range is swapped in the caller's array) into *out (the caller
// frees it with JkCrvFree). 1, *out null, when the object has no curve or
// the cut gives other than one piece.
TARVO_DB_API int CdTrcCrvExtrct(int index, double* range, double tol, JsNurbCurv** out);
// 1 when a member of group has geometry (method 67), else 0 (also for a
// group below 1 or one that cannot be listed).
TARVO_DB_API int CdGrpHasGeom(int group);
// The members of group whose trace-edge valid flag is set, in order, in a
// JkMemAlloc array the caller frees (*count 0 and *list null when there is
// none). 1 when a member cannot be read as a trace edge (nothing handed
// out).
TARVO_DB_API int CdTrcGetVldEdgs(int group, int* count, int** list);
// The edge data rebuilt: *out := *in with valid 1; with both vertices
// alive, the piece of the source curve between their parameters (the whole
// curve for a closed trace) becomes a new curve object made from the edge's
// present one, named in out->crvObj. A vertex that cannot be read, or one
// whose curves do not hold the source, 1; an invalid vertex or a piece that
// cannot be cut clears out->valid and gives 0.
TARVO_DB_API int CdTrcEdgCrvMk(const JsCdTrcedgData* in, double tol, JsCdTrcedgData* out);
// The vertex data recomputed (mode is not read): *out := *in with valid 1;
// the crossing of two different curves that the stored codes name (the one
// nearer the old point by |dx| + |dy| when they name two), or, with one
// curve, its start, its end or the point at the stored parameter. No such
// crossing, or a point that cannot be evaluated, clears out->valid (0); a
// curve that cannot be had or intersected gives 1.
TARVO_DB_API int CdTrcVtxIsectPnt(int mode, const JsCdTrcvtxData* in, double tol, JsCdTrcvtxData* out);
