#pragma once
// The side of a seam a seam or pole pre-edge's uv curve lies on: which way
// the loop runs the pre-edge so that the face lies on its left.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// With the curve's uv box [ua, ub] x [va, vb] (its control-point box) and the
// surface's parameter range [Ua, Ub] x [Va, Vb] (each direction's clamped
// knot range: knot degree to knot nknots - degree - 1): a curve running
// along u (vb - va < ub - ua) answers +1 when va - Va < Vb - va, else -1; a
// curve running along v answers +1 when Ub - ua <= ua - Ua, else -1. A null
// surface or curve, or a knot vector too short for its degree, answers +1.
TARVO_DB_API int PEdgSeamSide(const JsNurbSurf* srf, const JsNurbCurv* uv);
