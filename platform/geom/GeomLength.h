#pragma once
// Arc length and polylines of curves.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Length of the curve over [t0, t1] (adaptive Gauss-Legendre per knot span;
// relative accuracy about 1e-13, or the rounding of the curve's speed where
// that is more). t0 > t1 gives the negative length. The work is bounded (a
// fixed number of rule applications per knot span): a curve whose length
// does not settle within it (weights so far apart that the curve moves over
// a sliver of a span the parameter cannot resolve) answers 1, logged, and
// *len is not written.
TARVO_GEOM_API int JkCrvArcLen(const JsNurbCurv* crv, double t0, double t1, double* len);
// Length over the whole interval; -1.0 for a record that cannot be measured
// (logged).
TARVO_GEOM_API double JkCrvArcLenTot(const JsNurbCurv* crv);
// The point at a fraction (0 to 1) of the curve's length from its start,
// found to within tol of arc length. 1, logged, for a fraction outside 0 to
// 1, a tolerance not above 0 or a curve that cannot be measured.
TARVO_GEOM_API int MkPntOnCvAtFrac(const JsNurbCurv* crv, double tol, double fraction, JsPoint* point);
// The most vertices a polyline of JkCrvAproxPoly, JkCrvAproxHPoly or
// JkCrvUpdHPoly may have.
enum : int { JK_POLY_MAX_VERTS = 1 << 20 };
// A polyline within tol of the curve (chords checked at three inner points,
// knots always kept): *n points of *dim coordinates in a new array (JkMemFree).
// 1, logged, with nothing made, for a tolerance below the rounding of the
// curve's coordinates (16 eps times the largest of them) or a polyline that
// would need more than JK_POLY_MAX_VERTS vertices.
TARVO_GEOM_API int JkCrvAproxPoly(double tol, const JsNurbCurv* crv, int* dim, int* n, double** pts);
// The cone around n unit vectors (3 floats each): axis (unit) and the cosine
// of its half angle (-1 when the vectors span more than a half space).
TARVO_GEOM_API int VecsToConeF(int n, const float* vecs, float* axis, float* cosHalf);

// A two-level polyline of a curve for display caches: *a1 the *na vertices
// of a polyline within tol, *a2 the *nb vertices of one within
// tol * 2^level, each vertex four floats (x, y, z, t); both arrays are new
// (JkMemFree). The box (three floats each end) is widened to hold them.
TARVO_GEOM_API int JkCrvAproxHPoly(float tol, int level, const JsNurbCurv* crv, int* na, float** a1, int* nb,
                                   float** a2, float* boxMin, float* boxMax);
// The same into caller arrays of capA and capB vertices (status 1, logged,
// and nothing changed, when they are too small).
TARVO_GEOM_API int JkCrvUpdHPoly(float tol, int level, const JsNurbCurv* crv, int* na, int capA, float* a1, int* nb,
                                 int capB, float* a2, float* boxMin, float* boxMax);

// Sample points of a curve in its order: the start, then degree + 1 points
// inside each knot span and the span's end; *pts is a new array of *n points
// (JkMemFree).
TARVO_GEOM_API int NmPrCrvSampl(const JsNurbCurv* crv, int* n, JsPoint** pts);

// The length of the curve between two parameters, either order (the arc
// length of JkCrvArcLen, never negative); 0.0 when it cannot be measured
// (logged there).
TARVO_GEOM_API double ApproximateCurveLength(const JsNurbCurv* crv, double t0, double t1);
