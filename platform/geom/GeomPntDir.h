#pragma once
// Feet of points on lines: the 3D foot along a direction and the 2D
// projections onto a line given by a point and a direction or by two points.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The foot of q on the line through p along d (d need not be unit):
// p + ((q - p) . d / |d|^2) d. 1 (logged) for a null argument or a
// direction shorter than 1e-12, *foot untouched.
TARVO_GEOM_API int JkPntOnDir(const JsPoint* q, const JsPoint* p, const JsPoint* d, JsPoint* foot);
// The projection of p onto the line through a along d in the xy plane:
// *t = ((p - a) . d) / |d|^2 and foot = a + t d (t may be null). 1 (logged)
// for a null argument or a direction shorter than 1e-12, outputs untouched.
TARVO_GEOM_API int Jk2DPrjPt2Ln(const double p[2], const double a[2], const double d[2], double foot[2], double* t);
// The projection of p onto the line through a and b in the xy plane: the
// foot a + t (b - a), the parameter t (0 at a, 1 at b) and the distance of p
// from the foot; t and dist may be null. 1 (logged) for a null argument or
// a and b closer than 1e-12, outputs untouched.
TARVO_GEOM_API int PrjPt2Line2D(const double a[2], const double b[2], const double p[2], double foot[2], double* t,
                                double* dist);
