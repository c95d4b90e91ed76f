#pragma once
// Curves from control points (the quadratic splines of TrueType outlines,
// the S-curves of break lines) and the vertices of a two-level polyline
// gathered into a point list.
#include "core/JkList.h"
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The parameter block of JkCptsMkCrv.
struct JsCptsParm {
  double tol;  // the point tolerance: consecutive control points closer are one
};

// The clamped uniform B-spline of the given degree (1 or more) on n control
// points of dim (2 or 3) coordinates each: it starts at the first point,
// ends at the last, and for degree 2 passes through the midpoint of every
// two inner control points (the TrueType rule for consecutive off-curve
// points). Control points within parm->tol of the one before are dropped;
// with fewer points left than degree + 1 the degree falls to their number
// less one. Parameter 0 to (points - degree). *crv a new curve (JkCrvFree).
// 1 (logged) for a null argument, a dim other than 2 or 3, a degree below 1,
// points that are not finite, or fewer than two distinct points.
TARVO_GEOM_API int JkCptsMkCrv(int n, int dim, int degree, const double* pts, const JsCptsParm* parm, JsNurbCurv** crv);

// Appends the vertices of the finer polyline of a two-level polyline
// (JkCrvAproxHPoly: na vertices of four floats x, y, z, t in a1) to list as
// points (JsPoint, 24 bytes: the list's element size). The coarser level (nb,
// a2) and level are taken as JkCrvAproxHPoly gave them; tol is the one the
// polyline was made with. 1 (logged) for a null list or a1 with na above 0,
// a list of another element size, or a list that cannot grow (the points
// appended so far stay).
TARVO_GEOM_API int JkHPolyCollectPline(double tol, int level, int na, const float* a1, int nb, const float* a2,
                                       JsListObj* list);
