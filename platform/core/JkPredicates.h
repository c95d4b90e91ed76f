#pragma once
// Robust planar predicates (orientation, in-circle) whose signs are exact,
// for the geometry that must not decide a tie both ways.

// Points are (u, v): p, q, r, s each point at two doubles (u then v), so any
// record that begins with u and v can be passed. The sign of each answer is
// exact (adaptive: a floating-point filter, then exact expansion arithmetic
// when the filter cannot decide); the magnitude approximates the
// determinant. A non-finite coordinate gives a non-finite answer.
#include "core/CoreApi.h"

// Positive when p, q, r turn counterclockwise, negative when clockwise, 0
// when collinear (twice the signed area of the triangle).
TARVO_CORE_API double jkcounterclockwise(const double* p, const double* q, const double* r);
// Positive when s lies inside the circle through the counterclockwise p, q,
// r; negative outside; 0 on it.
TARVO_CORE_API double jkincircle(const double* p, const double* q, const double* r, const double* s);
