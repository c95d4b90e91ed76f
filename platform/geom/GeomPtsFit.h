#pragma once
// Curves fitted to runs of points, as a picture's polylines are turned back
// into curves: the tangent of the circle through three points and the cubic
// that approximates a run of points within a tolerance.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The unit tangent, at point at (0, 1 or 2), of the circle through p0, p1
// and p2 (dim 2 or 3 doubles each), pointing the way the points run from p0
// through p1 to p2; points on one line give that line's direction. tan gets
// dim doubles. 1 (logged) for a null argument, a dimension or index out of
// range, a number that is not finite, or two points within JgTolPoint of
// each other; tan is then left as it was.
TARVO_GEOM_API int JkGet3PtArcTan(int dim, const double* p0, const double* p1, const double* p2, int at, double* tan);

// A cubic, non-rational, clamped B-spline (dimension dim, 2 or 3) over [0, 1]
// that starts at the first and ends at the last of the n (at least 2) points
// (n x dim doubles) and passes within tol of every other, its parameters by
// chord length. tan0 and tan1, when given (dim doubles, any length), are the
// directions it leaves the first and reaches the last point in, with the
// speed of the chord polygon's length. Least squares over knots placed so
// that every span holds points, with more control points until the points
// hold; when none below one a point does, the curve interpolates every point
// (of degree 3 when four or more conditions are given, else of the conditions
// less one). A new record in *out (JkCrvFree). 1 (logged, *out null) for bad
// input, two neighbouring points within JgTolPoint, a zero tangent or a
// system without an answer.
TARVO_GEOM_API int JkAproxPtsCvDg3(int dim, int n, const double* pts, const double* tan0, const double* tan1,
                                   double tol, JsNurbCurv** out);
