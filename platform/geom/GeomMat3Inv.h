#pragma once
// A point taken back through a placement: the inverse of the 3x4 matrix
// (linear part and origin) applied to a point.
#include "core/JsGeom.h"
#include "geom/GeomApi.h"

// out = M^-1 in for the placement m (its linear part and its origin in the
// last column; in and out may be the same array). A matrix whose flag is set
// is the identity. 1, logged, for a null argument, a matrix that is not
// finite or whose linear part is singular (out untouched).
TARVO_GEOM_API int JkMat3InvPnt(const JsMat3* m, const double in[3], double out[3]);
