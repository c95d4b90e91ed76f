#pragma once
// Two surfaces laid end to end across a common boundary (the two parts of a
// closed surface either side of its seam) joined into one surface.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Joins B after A: along v (dir 0; A's last row of control points is B's
// first) or along u (dir non-zero; each row's last point of A is the first of
// B's row). The result (*out, a new record, freed with JkSrfFree) takes A's
// header and knots across the join, the join's knots are A's but the last
// followed by B's after its first degree + 1, each moved by the shift that
// puts B's first knot on A's last (below feature version 1800 the shift is
// A's last knot; along v also when B's first knot is 0); its box is the
// union of the two and its closed flags are worked out afresh.
// JK_GEOM_NOT_FOUND (not logged) when the two cannot be laid end to end:
// different degrees, dimensions or weights, or across the join different
// point counts or knots. 1 on a bad record or when memory cannot be had.
TARVO_GEOM_API int JkSrfJoin(int dir, const JsNurbSurf* a, const JsNurbSurf* b, JsNurbSurf** out);
