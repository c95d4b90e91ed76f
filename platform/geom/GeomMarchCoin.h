#pragma once
// Where a curve lies on a surface: the coincident stretches marched along the
// curve, and whether two parameters of a curve give one point.
#include "core/JkList.h"
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The stretches of crv (its interval) that lie on srf within tol, in the
// curve's order, appended to *list (a new list of JsGenIsect when *list is
// null): kind 1; side 0 of kind 1 with par[0..1] the stretch's interval on
// the curve; side 1 a new uv curve of srf (type 3, owned) running with the
// curve; res the stretch as a new 3D curve (type 1, owned); dist 0. The
// curve is sampled 16 times per knot span (at least 32 times) and each
// stretch's ends are found by bisection; a stretch whose ends lie closer than
// tol or marchTol is not reported (a stretch between two samples goes
// unseen). 0 (also when nothing lies on the
// surface), JK_GEOM_FAIL (logged) for bad input or a failed projection or
// extraction: the records appended so far stay in the list for the caller
// to release (JkGenIsectPurge).
TARVO_GEOM_API int CSiMarchCoin(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol, double marchTol,
                                JsListObj** list);

// 1 when the points of ent (a 3D curve, kind 1, or a uv curve on its
// surface, kind 3) at t1 and at t2 lie within tol of each other in model
// space, else 0; 0 (logged) when either cannot be evaluated.
TARVO_GEOM_API int JkSameCurvePt(const JsGeomEnt* ent, double t1, double t2, double tol);
