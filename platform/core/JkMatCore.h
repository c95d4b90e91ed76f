#pragma once
// The core's small matrix operations.
#include "core/CoreApi.h"
#include "core/JsGeom.h"

// Solves m * sol = rhs for a 2 by 2 system (m[row][column]). Fails (non-zero,
// sol untouched) when an entry is not finite or the rows are parallel within
// tol: |det| <= tol * |row 0| * |row 1| (tol is the sine of the angle
// between the rows below which the system counts as singular).
TARVO_CORE_API int JkMatSolv2D(const double m[2][2], const double rhs[2], double tol, double sol[2]);

// The placement that rotates by angle (radians, right-handed about axis)
// around the line through point along axis. Fails on a zero or non-finite
// axis, a non-finite point or angle. The identity flag is set only when the
// result is exactly the identity.
TARVO_CORE_API int JkMatMkXform(const double axis[3], const double point[3], double angle, JsMat3* out);

// The frame at origin whose z axis (column 2) is z normalised; its x axis
// (column 0) is square to z, taken from the world axis least along z, and
// y = z x x. The identity flag is cleared. Fails on a zero or non-finite z
// or a non-finite origin, out untouched.
TARVO_CORE_API int JkMatFromVec(const double origin[3], const double z[3], JsMat3* out);
// out := m applied to the point p (p' = R p + t; in place allowed). Fails on
// a null argument.
TARVO_CORE_API int JkMat3Pnt(const JsMat3* m, const double p[3], double out[3]);
