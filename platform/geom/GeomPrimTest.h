#pragma once
// Whether a free-form surface is, within a tolerance, a cylinder, cone,
// sphere, torus or plane, whether it folds over itself, and the small record
// helpers that rebuilding such a surface exactly relies on.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// *result 1 for a circular cylinder, 2 for a cone, 0 for neither (every
// sample of the surface within tol of the form). 0; 1 (logged, *result 0)
// for a null argument, a bad record or a tolerance that is not positive.
TARVO_GEOM_API int JkSrfIsCylOrConeGeom(double tol, const JsNurbSurf* srf, int* result);
// *result 1 when the surface is (part of) a sphere, else 0; statuses as above.
TARVO_GEOM_API int JkSrfIsSphereGeom(double tol, const JsNurbSurf* srf, int* result);
// *result 1 when the surface is (part of) a torus, else 0; statuses as above.
TARVO_GEOM_API int JkSrfIsTorusGeom(double tol, const JsNurbSurf* srf, int* result);

// Whether the surface folds over itself inside its parameter rectangle: the
// normal Su x Sv of two neighbouring samples of a 17 by 17 grid turns by more
// than a right angle (samples where the normal vanishes, at a pole, are
// skipped). *isBowtie 1 and (*u, *v) the first such sample, else 0 and the
// rectangle's start. tol2 (may be null) is kept for the callers. 0; 1
// (logged) for a null surface or output or a bad record.
TARVO_GEOM_API int JkSrfIsBowtie(const JsNurbSurf* srf, const JsTol2* tol2, int* isBowtie, double* u, double* v);

// Fits a plane to the control points of the net (least squares, weights
// divided out) and sets its planarity flag: 1 when every point lies within
// tol of the plane, else 0. 0; 1 (logged, flag untouched) for a null or bad
// record or a tolerance that is not positive.
TARVO_GEOM_API int JkChkLSPlane(double tol, JsNurbSurf* net);
// Refreshes the planarity flag of the net the same way at tol (a negative
// tol: JgTolPoint). mode is kept (0).
TARVO_GEOM_API int UpdatePlaneFlag(int mode, double tol, JsNurbSurf* net);

// 1 when the 3D curve is a circular arc or circle within tol: its centre and
// radius (either may be null). opt kept (0). 0 for any other curve, a 2D
// curve or bad input (logged).
TARVO_GEOM_API int JkCrvIsArc3(double tol, const JsNurbCurv* crv, JsPoint* centre, int opt, double* radius);

// A new surface (*out, the caller's: JkSrfFree) with the parameters of srf
// exchanged (swap 1: u becomes v) and then reversed in u and/or in v (each
// over the same range: the point at (u, v) moves to (u0 + u1 - u, v)). The
// orientation word, the kind and the flags are carried unchanged; the trim
// boundary is not. 0; 1 (logged, *out null) for a null argument, a bad
// record or a failed allocation.
TARVO_GEOM_API int JkSrfUvChange(const JsNurbSurf* srf, int swap, int reverseU, int reverseV, JsNurbSurf** out);

// The frame matrix (row-major 4 by 4: columns 0 to 2 the axes, column 3 the
// origin, last row 0 0 0 1) of the axes x, y, z at origin. 0; 1 (logged) for
// a null argument or an axis that is not finite.
TARVO_GEOM_API int GetCnvrtXform(const JsPoint* x, const JsPoint* y, const JsPoint* z, const JsPoint* origin,
                                 double frame[16]);

// Allocates the knot arrays and the control points of a record whose counts
// are already set (kind 1 curve: kv.nknots and ncp * stride; kind 2 surface:
// uk.nknots, vk.nknots and ncp * stride), zeroed; the arrays become the
// record's own. 0; 1 (logged, nothing allocated) for another kind, a null
// record, a count that is not positive or a failed allocation.
TARVO_GEOM_API int AllocNurbKntCP(int kind, void* geom);
