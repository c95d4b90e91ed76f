#pragma once
// Fitting boxes of 2D geometry with their corner points: NURBS curves,
// lines, and the corner forms of the exact arc and circle boxes.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The box {xmin, xmax, ymin, ymax} of a curve's first two coordinates
// (its control polygon, which holds the curve; the weights divided out of
// a rational curve) and the box's four corners (x, y of each,
// counter-clockwise from xmin, ymin). 0; 1 for a null argument, a curve
// without control points or a coordinate that is not finite.
TARVO_GEOM_API int JkNrb2FitBox(const JsNurbCurv* crv, double box[4], double corners[8]);
// The same for a 2D line {x0, y0, x1, y1}; extra (two doubles) the unit
// direction from start to end, zero for a line of zero length.
TARVO_GEOM_API int JkLine2FitBox(const double line[4], double box[4], double extra[2], double corners[8]);
// JkArc2FitBox and JkCircle2FitBox with the four corners of the box.
TARVO_GEOM_API int JkArc2FitBox(const double arc[5], double box[4], double corners[8]);
TARVO_GEOM_API int JkCircle2FitBox(const double circle[3], double box[4], double corners[8]);
