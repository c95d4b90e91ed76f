#pragma once
// One curve made of several: the pieces raised to a common degree and
// strung together into one B-spline joined at the pieces' ends.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The composite of n curves (n >= 1) of one dimension into a new curve
// *out: each piece raised to the largest degree, reparametrised to follow
// the previous one over its own parameter length, and joined with a knot of
// full multiplicity; a piece's start is moved onto the previous piece's end
// when they lie apart (within 1e-6 of the curves' scale, else 1). Rational
// pieces keep their weights, scaled to meet at the joints. The composite
// runs from the first curve's start parameter. 0, or 1 (logged) for a null
// argument, n below 1, curves of different dimension, pieces that do not
// meet or an allocation failure (*out null).
TARVO_GEOM_API int MkCompositeCv(int n, const JsNurbCurv* const* crvs, JsNurbCurv** out);
