#pragma once
// Whether a curve lies on another curve, and where: the test a face's edges
// are searched with for the one that carries a given curve.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// 1 when n evenly spaced samples of c (n < 2: 20) over its interval all lie
// within tol of e (over e's interval), else 0 (bad input: 0, logged). *how
// is 1 when c runs with e's parameter, -1 against it, 0 when c is not on e;
// *t0 and *t1 are e's parameters nearest c's start and end (set when on).
TARVO_GEOM_API int CrvIsOnCrv3d(double tol, const JsNurbCurv* c, const JsNurbCurv* e, int n, int* how, double* t0,
                                double* t1);
