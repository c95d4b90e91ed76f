#pragma once
// The blend curve between two points with given directions: a cubic that
// leaves the first point along one direction and arrives at the second along
// the other.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// A new cubic *out over [0, 1] (one Bezier span, kind 13) from p0 to p1
// whose end derivatives are d0 / w0 and d1 / w1: a larger weight keeps the
// blend closer to the chord at that end. dim 2 builds a 2D curve (the z of
// the points and directions is not used), 3 a 3D one. 0, or 1 (logged, *out
// null) for a null argument, a dim other than 2 or 3, a number that is not
// finite, a weight that is not positive, a zero direction or two points
// that coincide (within the dimension's point tolerance).
TARVO_GEOM_API int JkBlendPntDir(int dim, const JsPoint* p0, const JsPoint* d0, const JsPoint* p1, const JsPoint* d1,
                                 double w0, double w1, JsNurbCurv** out);
