#pragma once
// The test of a parameter-plane point against a 2D box widened by a separate
// tolerance in each direction (a surface's u and v tolerances differ).
#include "geom/GeomApi.h"

// Non-zero when p (u, v) lies in box {uMin, uMax, vMin, vMax} widened by tolU
// in u and tolV in v; 0 otherwise, also for an empty box, a null argument,
// a negative or non-finite tolerance.
TARVO_GEOM_API int JkBndBoxPntTst2(const double* box, const double* p, double tolU, double tolV);
