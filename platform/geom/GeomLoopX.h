#pragma once
// Geometry services of the loop self-intersection tests: the intersections
// of two sets of entities as one array, the parameter-plane point test of a
// tolerance record, and the parameter at a fraction of a curve's length.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Every entity of a against every entity of b (JkIsectGeomEnts) with tol
// the tolerance of the space they meet in (the parameter space for uv
// curves of one surface, else model space): *n records in a new array *recs
// (null when there are none; release with FreeGenIsecTbl). On failure *n is
// 0, *recs null and nothing is left to release.
TARVO_GEOM_API int JkNrbIsect(int nA, const JsGeomEnt* a, int nB, const JsGeomEnt* b, int opt, double tol, int* n,
                              JsGenIsect** recs);
// Every pair of entities of one set, each pair once (entity i against the
// entities after it, in order), as JkNrbIsect: *n records in a new array
// *recs (null when there are none; release with FreeGenIsecTbl). On failure
// *n is 0, *recs null and nothing is left to release.
TARVO_GEOM_API int JkNrbIsectList(int count, const JsGeomEnt* ents, int opt, double tol, int* n, JsGenIsect** recs);
// Non-zero when two parameter points are the same within the record's
// parameter tolerances at the first (0 also when they cannot be had).
TARVO_GEOM_API int JkProfPtSameXY(const JsTol2* tol, const JsPoint2* p, const JsPoint2* q);
// *t the parameter at which the length of the curve from its start is frac
// (0 to 1) of its whole length, found within tol of the parameter. 1 (t
// untouched) for a bad curve, a fraction outside [0, 1] or a tolerance not
// above 0.
TARVO_GEOM_API int JkCrvFracToT(const JsNurbCurv* crv, double frac, double tol, double* t);
