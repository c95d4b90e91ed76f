#pragma once
// The intersection of two surfaces continued beyond a point where it
// arrives: marched in its tangent direction until it leaves either domain.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Continues the intersection of s1 and s2 from the point pnt (a uv point
// uv1 on s1, uv2 on s2) along the direction tan (made to agree with the
// cross product of the normals): the points are marched and refined onto
// both surfaces within tol until either domain is left (or 200 steps), the
// last point clamped onto the domain's side. On success rec (cleared first)
// is a curve intersection: kind 1, side k of type JK_IGEOM_UVCURVE holding
// the degree-1 uv curve on surface k+1 that starts at uvk, res the 3D
// curve. A continuation of no length (the point already on a side, or the
// surfaces tangent there) gives sides of type JK_IGEOM_POINT with the start
// points and status 0. 1 (logged) for a null argument, a failing evaluation
// or a refinement that does not converge at the first step. Release rec with
// JkGenIsectPurge.
TARVO_GEOM_API int JkSSiExtnd(const JsNurbSurf* s1, const JsNurbSurf* s2, const JsPoint* uv1, const JsPoint* uv2,
                              const JsPoint* pnt, const JsPoint* tan, double tol, JsGenIsect* rec);
