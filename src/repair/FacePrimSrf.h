#pragma once
// Exact plane, cylinder, cone, sphere and torus surfaces made from a
// free-form surface that has that shape within tolerance, for the face
// primitive fix.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// Each builder takes the old surface (a working copy of the caller's: the
// cylinder, cone, sphere and torus builders overwrite its kind word) and
// answers 0 with a new surface in *out (the caller's, JkSrfFree), or 1 with
// *out untouched: a null argument, a failing geometry call, a zero-length
// axis, a meridian that is no arc, a parallel or sweep curve that is neither
// an arc nor a full circle, or end circles of different sizes. Nothing is
// left allocated on failure.

// The plane through the point at the centre of the parameter box, X along
// the u derivative there and Z the normal, bounded by the rectangle of the
// border control points of the net.
TARVO_DB_API int JkFacePrimPlane(JsNurbSurf* old, JsNurbSurf** out);
// A cylinder (isCylinder 1) or cone (0) as the exact rational ruled surface
// between its two end circles (a cone's apex end repeats the apex). The
// circles run along the direction the surface curves in; the axis direction
// runs over [0, 1].
TARVO_DB_API int JkFacePrimCylCone(JsNurbSurf* old, int isCylinder, JsNurbSurf** out);
// A sphere as its meridian arc turned about the polar axis over the turn of
// its parallel (a full turn when the old surface is closed).
TARVO_DB_API int JkFacePrimSphere(JsNurbSurf* old, JsNurbSurf** out);
// A torus as its tube circle (or arc) turned about the axis over the turn of
// its sweep curve (a full turn when the old surface is closed round it).
TARVO_DB_API int JkFacePrimTorus(JsNurbSurf* old, JsNurbSurf** out);
