#pragma once
// Isoline crossing nodes of pre-edges: every place where a loop's boundary
// crosses an isoline of its face becomes a node shared by the pre-edge's
// boundary list and the isoline's node list; boundary points that lie on an
// isoline become boundary nodes of it.
#include <functional>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"
#include "tess/FaceRep.h"

// Modes: 0 from the table facetter (crossings on long chords are put on the
// edge curve), 1 from the face triangulator (on the chord; from
// kCrossOnSrfVersion on the surface).
enum : int { kCrossModeTable = 0, kCrossModeFace = 1 };
// The feature version from which the face triangulator's crossings lie on
// the surface at their (u, v) instead of on the boundary's chord.
constexpr int kCrossOnSrfVersion = 1910;
// How far the crossing tests reach past a segment's coordinate range, and
// the margin below which a loop point leaves the boundary at a vertex.
constexpr double kCrossEps = 1e-9;
constexpr double kCrossTurnMargin = 0.01;

// The crossings of one loop (nothing for -1, a face without FaceRep or
// without u- or v-isolines), then its inner chain. 0; 1 when an array cannot
// grow (logged; what was added stays); the status of JkFaceEval or of
// PreEdgBndPtsSort.
TARVO_DB_API int IsoCrossNodesMk(JsApplTopTable* tt, int loop, int mode);
// The face's loop chain from its first loop; word is not used.
TARVO_DB_API int FacePreEdgRepsMk(JsApplTopTable* tt, const JsXRef2* face, int word, int mode);
// Each loop of the chain from loop (lp_nxt) until -1; the first failure ends
// the walk (a chain that runs past the table's loops: 1, logged).
TARVO_DB_API int LoopChainPreEdgRepsMk(JsApplTopTable* tt, int loop, int mode);
// Room for one more boundary index in list, node and boundary point in rep:
// by half, at least 100. 0, or 1 (logged) with the arrays as they were.
TARVO_DB_API int IsoCrossGrow(JsBndPntList* list, FaceRep* rep);
// The squared distance of two space points, summed coordinate by coordinate
// and returned as soon as the partial sum exceeds bound.
TARVO_DB_API double PntDistSqBounded(double bound, const double* a, const double* b);
// The space point and normal of a crossing at fraction f of the segment from
// a to b into *p (whose u and v are the caller's): the chord's point, moved
// onto edgeCrv (when given) through the plane normal to the chord when the
// chord's squared length exceeds JgTolPoint² / 1000; the normals of a and b
// blended and normalised, or, for a degenerate edge, normalAt's at (u, v).
// 0, or normalAt's status.
TARVO_DB_API int CrossPntFill(const JsPreEdgPolyPnt& a, const JsPreEdgPolyPnt& b, double f, const JsNurbCurv* edgeCrv,
                              bool degen, const std::function<int(double u, double v, double* nrm)>& normalAt,
                              JsPreEdgPolyPnt* p);
