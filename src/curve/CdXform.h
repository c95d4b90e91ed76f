#pragma once
// Placing points by a placement matrix (p' = R p + t). A matrix whose
// identity flag is set leaves the point unchanged.
#include "DbApi.h"
#include "core/JsGeom.h"

// A 3D point in place; a null matrix or point is logged and left.
TARVO_DB_API void CdXformPnt(const JsMat3* mat, double point[3]);
// A 2D point in place (the first two rows and columns and the translation).
TARVO_DB_API void CdXformPnt2(const JsMat3* mat, double point[2]);
// Non-zero when the matrix changes lengths: a column of its rotation part
// whose length differs from 1 by more than 1e-12 (the identity flag is not
// read). 0 for a null matrix (logged).
TARVO_DB_API int CdMatIsScaled(const JsMat3* mat);
