#pragma once
// One-dimensional integration: the break points of a curve's knot vector,
// where its pieces meet, and Gauss-Legendre quadrature of a function.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The distinct knots of the curve's knot domain (knot at the degree to knot
// at the control-point count), ascending: *n values in a new array
// (JkMemFree). The ends are always there, so *n is at least 2.
TARVO_GEOM_API int JkKnotBreaks(const JsNurbCurv* crv, int* n, double** breaks);

// An integrand: its value at t and status 0; any other status ends the
// quadrature.
typedef int (*JkQuadFn)(double t, void* ctx, double* value);
// The integral of f over [a, b] (b < a: the negative one) by Gauss-Legendre
// rules of n1 and n2 points (1 to 24): the piece where the two differ most
// is halved and each half integrated again until the differences sum to
// about 1e-13 of the integral of |f| (a difference within a piece's rounding
// counts as none), or until 2000 pieces; the sum of the n2 rule's values is
// answered, the best estimate when the pieces ran out. A polynomial of
// degree below 2 min(n1, n2) is integrated exactly at once.
// 1 (logged) for a null f or result, ends that are not finite, point counts
// outside 1..24, or a failing f.
TARVO_GEOM_API int JkGaussQuad1D(JkQuadFn f, void* ctx, double a, double b, int n1, int n2, double* result);
