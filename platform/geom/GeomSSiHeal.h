#pragma once
// The intersection curve of two surfaces healed near an existing edge: the
// edge's curve and its two uv curves, which disagree, are replaced by curves
// through points that lie on both surfaces.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// in: side entities {surface} 0 and 1, side geometry blocks of type
// JK_IGEOM_UVCURVE (the uv curve of the edge on each surface) and the result
// block of type JK_IGEOM_CURVE (the edge's 3D curve). At samples of the 3D
// curve the nearest points of both uv curves' images start a walk onto both
// surfaces (within tol); out (cleared first) gets the same shape: kind 1, the
// side entities, two new uv curves and a new 3D curve through the refined
// points, all in the 3D curve's direction. 1 (logged) for bad input or a
// sample that does not settle on both surfaces (the surfaces tangent there or
// apart); out is then empty. Release out with JkGenIsectPurge.
TARVO_GEOM_API int SSiCrvHealTol(double tol, const JsGenIsect* in, JsGenIsect* out);
