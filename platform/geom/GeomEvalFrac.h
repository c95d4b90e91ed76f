#pragma once
// A curve's point at a fraction of its parameter interval, for markers and
// labels that need some point of a curve rather than one parameter.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The point at t = (1 - frac) t0 + frac t1 of the curve's interval [t0, t1]
// (frac is not clamped: outside [0, 1] the evaluation refuses it). 0, or the
// evaluator's failure (logged) for a null curve or point, a damaged record or
// a parameter off the interval; *pnt is then left as it was.
TARVO_GEOM_API int JkCrvEvalPntAtFrac(const JsNurbCurv* crv, double frac, JsPoint* pnt);
