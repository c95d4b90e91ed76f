#pragma once
// The small circle round a vertex that the corner choices of a face split
// lay in the face's parameter plane: the circle itself, how far a curve
// reaches from the vertex, and which crossing of the circle with a curve is
// the one nearest the vertex along the curve.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// A circle (a0 = 0, a1 = 2 pi) or arc of radius r about centre, from angle a0
// to a1 (radians, counter-clockwise from the x axis), as an exact degree-2
// rational curve of dimension dim (2: the plane of x and y; 3: the plane
// z = centre.z). tol is the caller's tolerance of that space: a radius not
// above it is refused (kGeomDegenerate, 205), as are a radius or a tolerance
// that is not a positive number, a dimension other than 2 or 3 and an empty
// or reversed angle range. *out is null on every failure. 0 or 1 (logged).
TARVO_GEOM_API int MakeCircle1(double tol, const JsPoint* centre, double r, double a0, double a1, int dim,
                               JsNurbCurv** out);
// The same, answering the new curve (release with JkCrvFree) or null.
TARVO_GEOM_API JsNurbCurv* MakeCircle1(double tol, const JsPoint* centre, double r, double a0, double a1, int dim);

// How far the curve of an entity (a curve, kind 1 or 10, in its own space:
// a uv curve is measured in the parameter plane; a refinement is not used)
// reaches from q: *dFar the distance from q to the curve's end farther from
// q, *dNear to the end nearer q. A circle about q of a radius strictly
// between the two crosses the curve (the curve runs continuously from inside
// to outside). 0, or 1 (logged) for a null argument, an entity that is no
// curve or a bad record; the outputs are written only on success.
TARVO_GEOM_API int ComputeDist(const JsPoint* q, const JsGeomEnt* crv, double* dFar, double* dNear);

// Of the n intersection records recs (JkNrbIsect) of a circle of radius r
// about q with several curves, the index of the best crossing with the curve
// of entity crv: a record one of whose sides is that curve (the same curve
// record) and is a point (side type 0), the one whose parameter on that curve
// lies nearest te (the curve's parameter at the vertex q), ties to the
// crossing whose point lies nearer the circle (| |X - q| - r | smaller), then
// to the earlier record. -1 when no record crosses that curve, for n <= 0 or
// null arguments (nothing is logged: "none" is an answer).
TARVO_GEOM_API int FindBestIsectPnt(const JsPoint* q, double r, int n, const JsGenIsect* recs, const JsGeomEnt* crv,
                                    double te);
