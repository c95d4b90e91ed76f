#pragma once
// The edges of a ray pick: which leaves of the trees are edges and where the
// line passes within the pick's tolerance of an edge's curve.
#include "assembly/CdRayPickSearch.h"
#include "geom/GeomRecords.h"

// Carries geometry of a part reached by path (entered) into assembly space:
// the current instance matrix with the path's flexible-component transform
// pushed on it. 0, or the placement's status.
int CdRayPickGeomToAsm(const JsPickPath& path, JsGeomEnt* g);

// 1 when the leaf's object is an edge (class 46), else 0.
TARVO_DB_API int CdRayPickIsEdge(const JsRayPickLeaf* leaf);

// The hit of the line origin + t dir (dir of unit length, both in assembly
// space) on the edge of leaf, reached by path, which the caller has entered:
// the point of the edge's curve nearest the line where the line passes
// within tol of it, the first such point along the line (farthest set: the
// last). The curve is carried into assembly space by the current instance
// matrix and the path's flexible-component transform. On a hit *got is 1
// and hit holds the path down to the edge, the edge, the curve's point, its
// parameter (uv[0]; uv[1] 0) and the point's distance along dir; else *got
// is 0 and hit is left. 0 also for an edge without a curve; 1 (logged) for
// a null argument; 1 when the curve cannot be had or placed, or the line
// test fails.
TARVO_DB_API int CdRayPickEdgeHit(const JsRayPickLeaf* leaf, const JsPickPath* path, const double origin[3],
                                  const double dir[3], double tol, int farthest, JsRayPickHit* hit, int* got);
