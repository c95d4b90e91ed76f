#pragma once
// A point or a direction taken back through a placement: the inverse of
// the 3x4 matrix (linear part and origin) applied to a point, or the
// inverse of its linear part to a direction.
#include "core/JsGeom.h"
#include "geom/GeomApi.h"

// out = M^-1 in for the placement m (its linear part and its origin in the
// last column; in and out may be the same array). A matrix whose flag is set
// is the identity. 1, logged, for a null argument, a matrix that is not
// finite or whose linear part is singular (out untouched).
TARVO_GEOM_API int JkMat3InvPnt(const JsMat3* m, const double in[3], double out[3]);
// out = L^-1 in for the linear part L of m (the origin is not used; in and
// out may be the same array). The identity for a matrix whose flag is set.
// 1, logged, as JkMat3InvPnt.
TARVO_GEOM_API int JkMat3InvDir(const JsMat3* m, const double in[3], double out[3]);
