#pragma once
// Circular arcs in the plane and what their objects need of the geometry
// layer: angle normalisation, the soft-arc factor, exact boxes of 2D arcs and
// circles, and the blend curve that replaces an arc by a smooth one.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Normalises the angles of an arc: *start into [0, 2pi), *end into (*start,
// *start + 2pi], so that the span is the counter-clockwise turn from start
// to end; equal angles of different value (a whole turn apart) stay a whole
// turn, equal values stay equal. 0; 1 for a null or non-finite angle.
TARVO_GEOM_API int JkAngArcVer(double* start, double* end);
// The angle of the direction from p0 to p1 against the x axis, in [0, 2pi)
// (the first two coordinates of each); 0 when the points coincide, a
// pointer is null or a coordinate is not finite.
TARVO_GEOM_API double GetAnglePts(const double* p0, const double* p1);
// The length factor a soft arc's end derivatives get for a span below pi:
// 1.12 for a vanishing span, falling linearly to 1.06 at pi (the factor a
// span of pi or more takes). Spans at or below 0 answer 1.12, at or above pi
// 1.06; a non-finite span answers 1.12.
TARVO_GEOM_API double JkSoftArcFactor(double span);
// The exact box {xmin, xmax, ymin, ymax} of a 2D arc {radius, start angle,
// end angle, centre x, centre y} (angles normalised first) and of a 2D
// circle {centre x, centre y, radius}. 0; 1 for a null argument or a radius
// that is negative or not finite.
TARVO_GEOM_API int JkArc2FitBox(const double arc[5], double box[4]);
TARVO_GEOM_API int JkCircle2FitBox(const double circle[3], double box[4]);

// The angular step that divides an arc of the radius and sweep (its
// magnitude) into equal chords within tol of the arc: the sweep halved
// until the sagitta r (1 - cos(step / 2)) is at most tol (the whole sweep
// when it already is; at most 30 halvings). 0 and *step; 1 for a radius,
// sweep or tolerance not above 0 or not finite, or a null output.
TARVO_GEOM_API int JkArc2BinDiv(double radius, double sweep, double tol, double* step);
// The points of the arc about centre {x, y} of the radius from angle a0 to
// a1 at equal steps of at most step (at least one), as x, y pairs into pts,
// which holds max points: *n the points written (the segments plus one).
// 0; 1 for a step not above 0, a radius below 0, a non-finite value, a
// null argument or more points than max (nothing written then).
TARVO_GEOM_API int JkArc2DivPnts(const double centre[2], double radius, double a0, double a1, double step, int max,
                                 double* pts, int* n);

// One end condition of a blend: kind 1 the position only, 2 with the first
// derivative, 3 with the second too (derivatives per unit of the blend's
// parameter, 0 to 1).
struct JsBlendCond {
  int32_t kind;  // 1, 2 or 3 (above)
  JsPoint pnt;   // position
  JsPoint d1;    // first derivative
  JsPoint d2;    // second derivative
};
// A polynomial curve (one Bezier span over 0 to 1, degree order - 1, order 6
// or 7) that meets both end conditions; the second derivative of an end is
// taken as given for kinds 2 and 3 (zero when not set). With order 7 the
// free middle control point makes the blend pass through the middle of guide
// (when given; else it is the mean of its neighbours). dim 2 or 3; flags
// kept (0). 0 and *out (cleared first, arrays its own; JkCrvPurge); 1 for
// bad input or a failed allocation.
TARVO_GEOM_API int JkBlendCrvMk(const JsBlendCond* start, const JsBlendCond* end, const JsNurbCurv* guide, int dim,
                                int order, int flags, JsNurbCurv* out);
