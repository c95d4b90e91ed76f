#pragma once
// Closing the gap between two open edges along a gap curve: one edge on the
// curve when it lies on both faces' surfaces, else a planar or ruled face
// between the two edges' curves sewn to them.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Results of YeEdgGapClose.
constexpr int kYeGapNothing = 0;   // nothing done
constexpr int kYeGapReplaced = 1;  // the two edges replaced by one edge (out[1])
constexpr int kYeGapFace = 2;      // a face added between them (out = {shell, face})

// Where a point lies against a surface (GapPntLocate).
enum : int {
  kGapPntOn = 1,    // within tol
  kGapPntOff = 2,   // the nearest-point search failed, or the point is beside the surface
  kGapPntOver = 3,  // off the surface along its normal at the foot point
};

// *result 0 and out {-1, -1} first. The middle point of gapCrv is located
// against the surface of each edge's one face: on both (within tol), the
// edges are replaced by one edge on gapCrv with its projections onto both
// surfaces as uv curves (JkGetEdgRplcDat, JkEdgReplace in edgeA's shape),
// *result 1, out[1] the new edge; otherwise a face is made between the two
// edges' curves (oriented alike; a plane when they are coplanar, else a
// ruled surface, between refitted copies unless both are circles) in edgeA's shell, its first boundary edge merged into
// edgeA and, when edgeB lies in that shell, its third into edgeB, labelled through JkDbLblFaceNew (edgeA's database
// object, else a position code that is then used up) and flipped when it disagrees with its neighbour across edgeA;
// *result 2, out = {shell, face}. 1 (logged, nothing changed) for null
// arguments or, before a face is made, a label hook that is not installed;
// 1 for an edge that has other than one face. A later failure answers its
// status with *result 0: steps done stay done (a face made, an edge merged).
TARVO_DB_API int YeEdgGapClose(double tol, JsApplTopTable* tt, int edgeA, int edgeB, JsNurbCurv* gapCrv, int* result,
                               int out[2]);
// The location of m against srf (kGapPnt*): on within tol, over when the
// offset from the foot point is parallel to the normal there (|cos| at least
// 0.9986), else off.
TARVO_DB_API int GapPntLocate(double tol, const JsPoint* m, const JsNurbSurf* srf);
