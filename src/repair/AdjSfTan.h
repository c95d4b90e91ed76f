#pragma once
// Tangency of two adjacent faces' surfaces, at a pair of uv points or along
// a pair of pre-edge uv curves: healing rebuilds an edge between tangent
// faces by averaging rather than by intersecting.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// tangent 1 when the unit normals of the surfaces at their uv points are
// parallel or opposite (|nA . nB| > 0.995), else 0. 1 when a surface cannot
// be evaluated there (tangent 0).
TARVO_DB_API int CkAdjSfTanAtPt(const JsNurbSurf* srfA, const double uvA[2], const JsNurbSurf* srfB,
                                const double uvB[2], int* tangent);
// tangent 1 when the surfaces are tangent at max(nSamples, 2) interior points
// of uv curve A (the ends never tested), each paired with the nearest point
// of uv curve B on its surface. 1 when a step fails; tangent is 0 then.
TARVO_DB_API int CkAdjSfTanAtPE(const JsNurbSurf* srfA, const JsNurbCurv* uvCrvA, const JsNurbSurf* srfB,
                                const JsNurbCurv* uvCrvB, int nSamples, int* tangent);
