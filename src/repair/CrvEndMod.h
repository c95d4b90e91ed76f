#pragma once
// Moving the two ends of a curve in place by a blend of the two end
// displacements, and refreshing the cached data of a curve whose control
// points were moved.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// Moves the curve's first control point onto start and its last onto end;
// every other control point i moves by lambda * (start - P0) + (1 - lambda) *
// (end - Pn-1), lambda = (tb - s) / (tb - ta) with s its Greville abscissa
// and [ta, tb] the knot vector's parameter range (rational points in
// Cartesian form, a weight below 1e-12 in magnitude taken as 1). Then the
// curve's data are refreshed with LocUpdateCrvDat(tol). A curve whose arrays
// it does not own (JK_NRB_BORROWED) is refused. 1 (logged) for a null
// argument, a refused or malformed curve or a parameter range shorter than
// 1e-9 (nothing changed); 1 when the refresh fails.
TARVO_DB_API int ModifyCrvEnds(JsNurbCurv* crv, double tol, const JsPoint* start, const JsPoint* end);
// Rebuilds the curve's box from its control points, sets its interval to its
// first and last knot and its closed flag to whether its end points lie
// within tol of each other; a straight curve of more than two control points
// loses its straight shape. 1 (logged) for a null curve, a negative tol or a
// curve that cannot be evaluated (the box may then be rebuilt already).
TARVO_DB_API int LocUpdateCrvDat(double tol, JsNurbCurv* crv);
