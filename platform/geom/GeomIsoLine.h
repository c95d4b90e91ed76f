#pragma once
// Whether a curve of a surface's parameter space runs along an iso line of
// the surface, the test the untrimmed-face question asks of each pre-edge.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Answers of CrvIsUvIsoLine.
enum : int {
  JK_ISO_NONE = 0,   // neither parameter is constant along the curve
  JK_ISO_V = 1,      // v is constant: the curve is the line v = val
  JK_ISO_U = 2,      // u is constant: the line u = val
  JK_ISO_POINT = 3,  // both: the curve stays at one parameter point
};

// Tests the 2D curve crv of srf's parameter space over its interval: a
// parameter is constant when every control point lies within the parameter
// step that tol gives on srf at the curve's middle (valTol, the step in the
// constant direction; for a point the v step). val is the constant value
// (the middle of the control points' spread). 0 and the answer in *iso; 1
// (logged) for a curve that is not 2D, an unsound record, a tolerance that
// is not positive or a null output.
TARVO_GEOM_API int CrvIsUvIsoLine(double tol, const JsNurbCurv* crv, const JsNurbSurf* srf, int* iso, double* val,
                                  double* valTol);
