#pragma once
// Fixes of a new parameter curve of a pre-edge: its range trimmed to run
// between two points, and the side of a surface seam it belongs on.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Trims the curve's parameter range (knots and control points stay) so that
// it runs between the points pA and pB (u, v and a third coordinate not
// read): each point must project onto the curve within (uTol, vTol), at
// parameters more than 1e-9 apart; an end already at its point keeps its
// range bound. 0; 1 when a point is off the curve or the two project to one
// parameter (the curve unchanged), or when both project to one point (a
// closed curve) and the curve's length cannot be had or is below the smaller
// tolerance (the range written).
TARVO_DB_API int YeHealTrmUVCrvToPnts(JsNurbCurv* curve, const JsPoint* pA, const JsPoint* pB, double uTol,
                                      double vTol);

// When the new parameter curve of pre-edge {loop, pe} lies on a seam of srf
// (UvCvIsOnSeam within uTol, vTol), its copy moved onto the seam's other
// side is offered: *replaced 1 and *flipped a new curve (the caller frees
// it) when the pre-edge's present curve lies strictly nearer the moved copy
// than the new curve. Both outputs are cleared first. 0; 1 when the present
// curve cannot be read or a distance or copy fails (logged for null
// arguments); the table is not changed.
TARVO_DB_API int YeFixNewUvCrvOnSeam(JsApplTopTable* tt, int loop, int pe, const JsNurbSurf* srf,
                                     const JsNurbCurv* newCurve, double uTol, double vTol, int* replaced,
                                     JsNurbCurv** flipped);
