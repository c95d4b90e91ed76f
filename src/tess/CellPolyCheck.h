#pragma once
// The checks and repairs of a cell polygon before it is triangulated: flat or
// tiny polygons are emptied, spikes cut off, points that nearly coincide
// dropped, and a crossing of two of its segments made a touch at a vertex;
// and EstNormalAxis, the least-squares normal of a point set.
#include <cstdint>
#include <functional>

#include "DbApi.h"
#include "table/TopTable.h"
#include "tess/CellPoly.h"
#include "tess/FaceRep.h"

// Emptying a polygon sets its count to 0 (the driver then skips it); a
// dropped point whose node is of kind 3 clears its JsBndPnt's flag (bnd may
// be null for a face without boundary points).

// Checks and repairs poly of the face (mode 2 never changes; mode 0 above 100
// points is left as it is). On a crossing of segments i and j the crossing
// point is inserted after Pi and after Pj (its space point and normal from the
// face's surface) and *first, *second become i + 1 and j + 2; otherwise they
// are -1. 0; an allocation or evaluation status with the polygon unchanged;
// 1 (logged) for a null argument.
TARVO_DB_API int CellPolyPrepare(JsApplTopTable* tt, const JsXRef2* face, int mode, JsCellPoly* poly,
                                 JsPreEdgEvent* nodes, JsBndPnt* bnd, double tol, int* first, int* second);
// The parts of the check that differ between the triangulators: whether a
// polygon of a (u, v) box thinner than the tolerance is flat, and the
// evaluation of the surface at a crossing (point and unit normal; its status).
struct CellPolyRules {
  bool uvBoxTest;  // true: a thin (u, v) box makes a polygon flat
  std::function<int(double u, double v, double pnt[3], double nrm[3])> eval;  // the surface at (u, v)
};
// CellPolyPrepare under the given rules.
TARVO_DB_API int CellPolyPrepareBy(const CellPolyRules& rules, int mode, JsCellPoly* poly, JsPreEdgEvent* nodes,
                                   JsBndPnt* bnd, double tol, int* first, int* second);
// CellPolyIsFlat with the (u, v) box test optional.
TARVO_DB_API int CellPolyFlatTest(int count, const JsCellPnt* points, double tol, bool boxTest);
// 1 when the polygon of count points is to be dropped (fewer than 3 points,
// fewer than 3 distinct space points, a (u, v) box thinner than tol, or a
// zero area within tol), else 0.
TARVO_DB_API int CellPolyIsFlat(int count, const JsCellPnt* points, double tol);
// Cuts off the spikes (out to a node and straight back) of a polygon of 6 or
// more points. 0 kept (possibly shortened), 1 to be dropped (fewer than 3
// points left, or an allocation failure).
TARVO_DB_API int CellPolySpikesRemove(JsPreEdgEvent* nodes, JsBndPnt* bnd, JsCellPoly* poly);
// Drops points within min(tol², 1e-10) squared distance in space of the point
// kept before them. 0 kept, 1 to be dropped (2 points or fewer left, or an
// allocation failure).
TARVO_DB_API int CellPolyNearPointsRemove(JsPreEdgEvent* nodes, JsBndPnt* bnd, JsCellPoly* poly, double tol);
// The unit normal of the least-squares plane through count points (x, y, z
// triples) into normal, its fitted coordinate's component negative. 0; 1 when
// the points determine no plane (or an argument is null).
TARVO_DB_API int EstNormalAxis(int count, const double* points, double normal[3]);
