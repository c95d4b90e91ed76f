#pragma once
// The calls of the intersection tables: the self-crossings of a parameter
// curve as general intersection records, whether two curves are one, a
// curve continued straight beyond its ends, and the nearest point of a
// segment.
#include "geom/GeomApi.h"
#include "geom/GeomEval.h"
#include "geom/GeomRecords.h"

// The points where crv crosses itself, as *n records in a new array *recs
// (null when there are none; release with FreeGenIsecTbl): kind 0, both
// side entities {curve, crv, ctx->srf, no refinement, -1, -1}, side types 0
// with the two parameters in par[0] (the smaller on side 0), res the curve's
// own point there (u, v first for a parameter curve) and dist the gap. With
// ctx->srf the crossing is measured on the surface within ctx->tol, else in
// the curve's own space. o1 and o2 are kept for the callers (1, 0). 1
// (logged) for a null or bad argument, *n 0 and *recs null.
TARVO_GEOM_API int CrvSelfGenIsect(const JsNurbCurv* crv, const JsRefineCtx* ctx, int o1, int o2, int* n,
                                   JsGenIsect** recs);

// Whether the curves a and b are one over their whole intervals within tol,
// in either sense: *same 1 or 0 (JkCrvSame both ways). mode is kept (3). 1
// (logged, *same 0) for a null or bad curve or a tolerance that is not a
// positive number.
TARVO_GEOM_API int JkCrvSame3(const JsNurbCurv* a, const JsNurbCurv* b, int mode, double tol, int* same);
// The same question in the two-curve form a drawing view's geometry match
// asks (mode kept, 4 there): as JkCrvSame3.
TARVO_GEOM_API int JkCrvSame2(const JsNurbCurv* a, const JsNurbCurv* b, int mode, double tol, int* same);

// Continues crv in place by a straight piece of parameter length startBy
// before its start and endBy after its end (0: that end stays), each along
// the curve's tangent there with the curve's speed, so that the curve keeps
// its parameters over its interval and its interval grows to [t0 - startBy,
// t1 + endBy]. o1, o2 and tol are kept (4, 2, 1e-12). 1 (logged, crv as it
// was) for a null or bad curve, a negative or non-finite length, or an end
// whose tangent vanishes.
TARVO_GEOM_API int CrvExtndLinear(JsNurbCurv* crv, double startBy, double endBy, int o1, int o2, double tol);
