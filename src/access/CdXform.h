#pragma once
// Placing points by a placement matrix (p' = R p + t). A matrix whose
// identity flag is set leaves the point unchanged.
#include "DbApi.h"
#include "core/JsGeom.h"

// A 3D point in place; a null matrix or point is logged and left.
TARVO_DB_API void CdXformPnt(const JsMat3* mat, double point[3]);
// A 2D point in place (the first two rows and columns and the translation).
TARVO_DB_API void CdXformPnt2(const JsMat3* mat, double point[2]);
// A 3D box (xmin, xmax, ymin, ymax, zmin, zmax) in place: the box of its
// eight transformed corners. An identity matrix or an empty box (a minimum
// above its maximum) leaves it; a null matrix or box is logged and left.
TARVO_DB_API void CdXformBox(const JsMat3* mat, double box[6]);
// Non-zero when the matrix changes lengths: a column of its rotation part
// whose length differs from 1 by more than 1e-12 (the identity flag is not
// read). 0 for a null matrix (logged).
TARVO_DB_API int CdMatIsScaled(const JsMat3* mat);
// 1 when the determinant of the rotation part is negative (the identity flag
// is not read); 0 otherwise and for a null matrix (logged).
TARVO_DB_API int CdMatIsMirrored(const JsMat3* mat);
// The rotation of a rigid matrix as yaw (about z), pitch (about y) and roll
// (about x) in radians, then the translation: ypr[0..5]. With the first
// column's x and y both 0 the pitch is -pi/2 or +pi/2 and the yaw 0 (folded
// into the roll). 0, or 1 for a null argument (logged).
TARVO_DB_API int CdMatToYPR(const JsMat3* mat, double ypr[6]);
// The matrix Rz(yaw) Ry(pitch) Rx(roll) with the translation ypr[3..5]; its
// identity flag set when the diagonal is 1 and the translation 0 within
// 1e-12. 0, or 1 for a null argument (logged).
TARVO_DB_API int CdMatFromYPR(const double ypr[6], JsMat3* out);
// Sets the identity flag from the numbers: 1 when the three diagonal entries
// are within 1e-12 of 1 and the translation within 1e-12 of 0, else 0.
TARVO_DB_API void CdMatFlagRefresh(JsMat3* mat);
