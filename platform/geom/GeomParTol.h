#pragma once
// Parametric tolerances: the parameter steps that match a 3D tolerance.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// du = tol / |Su|, dv = tol / |Sv| at uv (at a pole, where a partial
// vanishes, the step that moves the neighbouring points by tol).
TARVO_GEOM_API int JkSrfGetUVTol(const JsNurbSurf* srf, const JsPoint2* uv, double tol, double* du, double* dv);
TARVO_GEOM_API int JkSrfGetUVTol(const JsNurbSurf* srf, const double* uv, double tol, double* du, double* dv);
// One parameter tolerance for the whole surface: the smaller of the u and v
// steps at the surface's largest speeds (0 for a bad record or tolerance,
// logged).
TARVO_GEOM_API double SfParamTol(const JsNurbSurf* srf, double tol);
// Make a tolerance record over urange x vrange (null: the surface's ranges):
// mode 1 one pair of values for the ranges (the smallest over a 9 x 9 grid),
// mode 2 one pair per cell of an 8 x 8 grid, mode 3 evaluated where asked
// (the mode-1 values as the floor). The record refers to the surface (which
// must outlive it); release with JkTol2Del.
TARVO_GEOM_API int JkTol2Mk(double tol, const JsNurbSurf* srf, const double* urange, const double* vrange, int mode,
                            JsTol2* rec);
// du, dv at a uv point; a record of mode 0 ({srf, tol, 0}, filled by the
// caller) asks the surface at the point.
TARVO_GEOM_API int JkTol2Get(const JsTol2* rec, const JsPoint2* uv, double* du, double* dv);
TARVO_GEOM_API int JkTol2Get(const JsTol2* rec, const double* uv, double* du, double* dv);
// *same := 1 when the uv points a and b lie within the record's tolerances
// at a (|du| and |dv| each at most the step there), else 0. The status of
// the tolerance look-up (*same 0); 1 (logged) for a null argument.
TARVO_GEOM_API int JkPntSameTol2(const JsTol2* rec, const double* a, const double* b, int* same);
// Release what the record holds (not the record).
TARVO_GEOM_API int JkTol2Del(JsTol2* rec);
// Parameter step of a curve at t for a 3D tolerance (0 for a bad record or
// parameter, logged).
TARVO_GEOM_API double JkCrvParmTol(const JsNurbCurv* crv, double t, double tol);

struct JsPrfLoop;

// A surface with its tolerance record and, once built, the boundary profile
// of the face it belongs to.
struct JsAugSrf {
  JsNurbSurf* srf;  // borrowed
  JsTol2 tol2;
  double tol;
  JsPrfLoop* prf;  // the face's boundary profile, owned; null until built
};
TARVO_GEOM_API int JkAugSrfInit(JsAugSrf* aug, JsNurbSurf* srf, double tol);
// Releases the tolerance record and the profile (not the surface) and clears
// the record.
TARVO_GEOM_API int JkAugSrfFree(JsAugSrf* aug);
