#pragma once
// Arc length and polylines of curves.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Length of the curve over [t0, t1] (adaptive Gauss-Legendre per knot span;
// relative accuracy about 1e-14). t0 > t1 gives the negative length.
TARVO_GEOM_API int JkCrvArcLen(const JsNurbCurv* crv, double t0, double t1, double* len);
// Length over the whole interval; -1.0 for a record that cannot be measured
// (logged).
TARVO_GEOM_API double JkCrvArcLenTot(const JsNurbCurv* crv);
// A polyline within tol of the curve (chords checked at three inner points,
// knots always kept): *n points of *dim coordinates in a new array (JkMemFree).
TARVO_GEOM_API int JkCrvAproxPoly(double tol, const JsNurbCurv* crv, int* dim, int* n, double** pts);
// The cone around n unit vectors (3 floats each): axis (unit) and the cosine
// of its half angle (-1 when the vectors span more than a half space).
TARVO_GEOM_API int VecsToConeF(int n, const float* vecs, float* axis, float* cosHalf);
