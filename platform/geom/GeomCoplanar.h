#pragma once
// Whether a set of curves lies in one plane or on one line, the transforms
// that carry a plane into the XY plane and back, and the reversal of a
// profile loop: what a 3D sketch's profile of planar curves needs.
#include "geom/GeomApi.h"
#include "geom/GeomPrfMk.h"
#include "geom/GeomRecords.h"

// The kinds JkCvsCoplaner answers.
constexpr int kJkCvsNotPlanar = 0;  // the curves span space
constexpr int kJkCvsOnePoint = 1;   // every control point in one place (within JgTolPoint)
constexpr int kJkCvsOnLine = 2;     // on one line: *pnt a point of it, *dir its unit direction
constexpr int kJkCvsInPlane = 3;    // in one plane: *pnt a point of it, *dir its unit normal

// Judges the control points of the count curves (within JgTolPoint) and
// answers the kind in *kind with a point and a direction as above (the
// first control point and zero for kinds 0 and 1). 1, logged, for null
// arguments, a count below 1, a null curve or non-finite points (outputs
// cleared).
TARVO_GEOM_API int JkCvsCoplaner(int count, const JsNurbCurv* const* crvs, int* kind, JsPoint* pnt, JsPoint* dir);
// The 4x4 transforms (row-major, 16 doubles) between the plane through pnt
// with the normal and the XY plane: to carries the plane onto XY (pnt to the
// origin, the normal to +Z), from carries XY back. 1, logged, for null
// arguments or a zero normal.
TARVO_GEOM_API int JkZAlignVec(const JsPoint* pnt, const JsPoint* normal, double* to, double* from);
// Reverses a profile loop in place: its elements in the opposite order, each
// curve's direction reversed, the start and end vertices swapped and the
// orientation flag flipped. 1, logged, for a null loop.
TARVO_GEOM_API int JkPnoReverse(JsPrfLoop* loop);
