#pragma once
// The current transforms of placements (the display's matrix, the target's
// inverse composed with it, and their inverses), and directions and axes
// of a placement.
#include "DbApi.h"
#include "core/JsGeom.h"

// level 1: the display's current matrix; 2: the target's inverse matrix
// composed with it (p -> inv(cur(p))); 3: the inverse of the display's; 4:
// the inverse of level 2; any other: the identity. The identity flag is set
// when the rotation is the identity and the translation 0 within 1e-12. 0;
// 1 for a null out (logged) or a matrix that cannot be inverted.
TARVO_DB_API int CdXformGet(int level, JsMat3* out);
// The rotation part applied to a direction in place; nothing for an
// identity matrix; a null argument is logged and left.
TARVO_DB_API void CdXformDir(const JsMat3* mat, double dir[3]);
// Axis 1 (x), 2 (y) or 3 (z) of the placement, or 4 its origin. 0; 1 for a
// null argument or another axis (logged).
TARVO_DB_API int CdXformGetAxis(const JsMat3* mat, int axis, double out[3]);
// The origin (the translation) and one axis of the placement: the first,
// second or third column for axis 1, 2, 3; the first or second column
// negated for 4 or 5; the third column negated for any other axis. 0, or 1
// for a null argument (logged).
TARVO_DB_API int CdXformGetAxis(const JsMat3* mat, int axis, double origin[3], double direction[3]);
