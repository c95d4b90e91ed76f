#pragma once
// Segments in the parameter plane and a curve against a plane, for the
// triangulation steps: one segment test whose codes every caller reads, and
// the point of a curve on a plane nearest a given point.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Codes of Isect2dLineSeg: where segment a (a0 to a1) meets segment b.
enum : int {
  kSegCross = 0,     // a proper crossing, inside both segments
  kSegEndToEnd = 1,  // an end of a on an end of b
  kSegAtEndOfB = 2,  // inside a, on an end of b
  kSegAtA0 = 3,      // on a0, inside b
  kSegAtA1 = 4,      // on a1, inside b
  kSegMiss = 5,      // no common point (parallel apart, or the crossing lies outside)
  kSegOverlap = 6,   // collinear with a common stretch (or a common point)
};
// The code and, for codes 0 to 4, the common point x (may be null); tol is
// the distance within which a point lies on a segment or an end. Segments
// shorter than tol are taken as points.
TARVO_GEOM_API int Isect2dLineSeg(const JsPoint2* a0, const JsPoint2* a1, const JsPoint2* b0, const JsPoint2* b1,
                                  double tol, JsPoint2* x);
// The point of the curve on the plane through o with normal n (need not be
// unit) that lies nearest o, and its parameter t (may be null). 0; 1, logged,
// for a null argument or a zero normal; kCrvPlnNone when the curve does not
// reach the plane.
enum : int { kCrvPlnNone = 2 };
TARVO_GEOM_API int IsectNrbCrvPlnClose(const JsNurbCurv* crv, const JsPoint* o, const JsPoint* n, double* t,
                                       JsPoint* pnt);
// The number of distinct points of a list (*distinct): a point within tol of
// an earlier one is not counted. 0; 1, logged, for a null argument or a
// negative count.
TARVO_GEOM_API int JkCkPtList(int n, const JsPoint* pts, double tol, int* distinct);
// Distances: in the plane, and squared in space.
TARVO_GEOM_API double JkPt2Dist2Pnt(const JsPoint2* p, const JsPoint2* q);
TARVO_GEOM_API double JkPt3Dist2PntSqr(const double* p, const double* q);
TARVO_GEOM_API double JkPntDist2PntSqr(const JsPoint* p, const JsPoint* q);
