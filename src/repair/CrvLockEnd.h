#pragma once
// Curve end locking: whether a point lies on a curve at a parameter, and a
// copy of a curve whose start or end lands exactly on a point, reshaped near
// that end so that it does not fold back. uv and 3D curves alike.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// onCurve 1 when the curve entity's point at t lies within tol of pt (as
// many coordinates as the curve has: its stride, less the weight). The
// evaluator's status; onCurve 0 on any failure.
TARVO_DB_API int CkVtxPtOnCv(const double* pt, double tol, const JsGeomEnt* crvEnt, double t, int* onCurve);

// A new curve (the caller frees it with JkCrvFree) like crv, trimmed to its
// parameter interval where its knot domain is longer, whose end (0 start, 1
// end) is the target (the curve's coordinates). A target behind the
// neighbouring control point moves that end's control points smoothly by
// the control polygon's length instead of folding the curve (from feature
// version 1810). With nearerEndCheck a target nearer the other end gives the
// unchanged copy. From feature version 1900 a result of more than two
// control points is a free-form curve. 1 for bad arguments or a failed
// copy; a failed trim or allocation answers its status; newCrv stays null
// on every failure and crv is never changed.
TARVO_DB_API int HealCvLockEnd(const JsNurbCurv* crv, int end, const double* target, int nearerEndCheck,
                               JsNurbCurv** newCrv);
