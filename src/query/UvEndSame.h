#pragma once
// Whether two points of a surface's parameter space (the end of one pre-edge
// curve and the start of the next) coincide within the parameter tolerance
// that a model-space distance gives at that place of the surface.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// Non-zero when (u1, v1) and (u2, v2) coincide within the u and v steps that
// tol gives on the surface. The steps are measured at the first point; from
// feature version 1900, when the first point lies near a pole, at the second
// point instead, and when both do (or neither can be evaluated), at the
// first point pulled a fifth of the way towards the middle of the parameter
// range, where the steps are reliable. A failed step request (or a null
// surface) compares with 1e-9 in u and in v.
TARVO_DB_API int HealLpChkUvEnd(const JsNurbSurf* srf, double u1, double v1, double u2, double v2, double tol);
