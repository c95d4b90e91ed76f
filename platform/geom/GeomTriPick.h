#pragma once
// The two tests of a triangle pick: a line cut with a plane, and whether a
// point of a triangle's plane lies inside the triangle.
#include "geom/GeomApi.h"

// Kinds IsectLinePlane2 answers.
enum : int {
  kJkIsectLinePlaneCut = 0,       // one cut point
  kJkIsectLinePlaneParallel = 2,  // the line runs parallel to the plane (or in it)
};

// The point where the line through linePnt along lineDir cuts the plane
// through plnPnt with normal plnNrm: kJkIsectLinePlaneCut and *out, or
// kJkIsectLinePlaneParallel (out untouched) when the direction is
// perpendicular to the normal within 1e-12 of their lengths' product. 1,
// logged, for a null or not finite argument, or a zero direction or normal.
TARVO_GEOM_API int IsectLinePlane2(const double linePnt[3], const double lineDir[3], const double plnPnt[3],
                                   const double plnNrm[3], double out[3]);

// 1 when p, taken in the plane of the triangle a, b, c, lies inside it or on
// its border (barycentric coordinates not below -1e-9), else 0; also 0 for a
// degenerate triangle or a null argument (logged).
TARVO_GEOM_API int IsPtInTriangle(const double p[3], const double a[3], const double b[3], const double c[3]);
