#pragma once
// Where two straight lines in space meet, and the crossings of two 3D
// curves: the tangent-line and shoulder intersections of conic sections.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Result kinds of IsectLineLine.
enum : int {
  JK_LNLN_MEET = 0,      // the lines meet at one point
  JK_LNLN_PARALLEL = 1,  // parallel (or coincident, or a direction of no length): no point
  JK_LNLN_SKEW = 2,      // they pass each other: *t1, *t2 name the nearest points
};
// The lines p1 + t1 d1 and p2 + t2 d2: *kind (JK_LNLN_*), the two line
// parameters and, when given, the meeting point *x (for a skew pair the
// middle of the nearest points). Lines count as meeting when the nearest
// points lie within 1e-9 of each other relative to the points' scale. 0, or
// 1 (logged) for a null argument; the outputs are 0 for parallel lines.
TARVO_GEOM_API int IsectLineLine(const JsPoint* p1, const JsPoint* d1, const JsPoint* p2, const JsPoint* d2, int* kind,
                                 double* t1, double* t2, JsPoint* x);

// One crossing of two curves: the parameter on each and the point.
struct JsCvCvHit {
  double t1;    // parameter on the first curve
  double t2;    // parameter on the second curve
  JsPoint pnt;  // the point on the first curve
};
// The crossings of the 3D curves a and b (points within tol of each other;
// parTol merges hits nearer than it along a): up to room hits into hits, in
// order along a, their number in *n. 0, or 1 (logged) for a null argument or
// a curve that cannot be evaluated; a count above room is cut to room.
TARVO_GEOM_API int Isect3dCvs(const JsNurbCurv* a, const JsNurbCurv* b, double tol, double parTol, int room, int* n,
                              JsCvCvHit* hits);
