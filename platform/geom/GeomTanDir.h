#pragma once
// Tangent directions at a point of a surface: a 3D direction carried into the
// surface's parameter plane, and the directions in which two surfaces that
// touch at a point (parallel normals) keep meeting.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The parameter-plane direction (du, dv) whose image Su du + Sv dv is the
// least-squares fit of the 3D direction dir at the evaluated point (ev from
// JkSrfEvalGeom with first derivatives). 1 (logged) for a null argument or
// singular first derivatives (Su, Sv parallel or zero).
TARVO_GEOM_API int SrfPrjVec(const JsEvalSurf* ev, const JsPoint* dir, JsPoint2* duv);

// At a point where the surfaces a and b touch (their normals parallel; both
// evaluated with second derivatives and normals), the unit tangent directions
// along which their normal curvatures (measured against a's normal) agree:
// the lines where the difference of the two second fundamental forms
// vanishes (two lines closer than tol counted once), each given in both senses, so *n is 0, 2 or 4 (at most 4 written
// to dirs). Surfaces that bend alike in every direction (the difference
// below tol in every direction) give no direction: *n 0. 1 (logged) for a
// null argument, a missing second derivative or normal, or singular first
// derivatives.
TARVO_GEOM_API int SSiDegenCvTan1(const JsEvalSurf* a, const JsEvalSurf* b, double tol, int* n, JsPoint dirs[4]);
