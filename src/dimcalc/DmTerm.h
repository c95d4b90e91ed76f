#pragma once
// The small geometric routines every dimension builder shares: the
// terminator at a dimension line's end with the lengths it takes from and
// adds to the line, the rotation of one element, the meeting points of a
// line with a text's turned box, and the 2D point tests against circles
// and arcs. Points are 2D (u the x, v the y), angles radians.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// The tangents of the arrow half-angles.
constexpr double kDmTermTan7_5 = 0.1316524976;
constexpr double kDmTermTan15 = 0.2679491924;
constexpr double kDmTermTan30 = 0.5773502692;
constexpr double kDmTermTan45 = 1.0;
constexpr int kDmTermTypeMax = 17;  // a type outside 0..17 counts as 0

// Element kinds of dmElemRot.
enum DmRotKind : int {
  kDmRotPoint = 1,  // a JsPoint2
  kDmRotLine = 2,   // a JsDmLine's two points
  kDmRotList = 3,   // the points of a JsDimVList of kind 4
  kDmRotArc = 4,    // a JsDmArc: its centre, its angles turned and normalised
};

// For end 1 or 2 (any other end: type 0) the terminator's lengths: the
// shortening of the dimension line, the size written (s, s/3 for type 17,
// 0 for type 0; s the end's terminator size times the scale), the
// suppressed flag and the extension (the dimension-line length times the
// scale plus the type's). A suppressed terminator's shortening goes into
// the extension. Every output may be null. 0.
TARVO_DB_API int dmTermExtLen(const JsDimAttr* attr, int end, double* shorten, double* size, int* suppressed,
                              double* extension);
// The terminator of end 1 (any other end: end 2) at p, pointing along angle
// a: its type, its points and its flag (0 for type 0, else 1); its colour
// and fourth word are left. 0; 1 (logged) for a null argument.
TARVO_DB_API int dmTermGeomMk(const JsDimAttr* attr, int end, const JsPoint2* p, double a, JsDmTerm* term);
// Turns an element counterclockwise about the centre by angle, in place;
// an unknown kind is left. 0; 1 (logged) for a null argument.
TARVO_DB_API int dmElemRot(int kind, const JsPoint2* centre, double angle, void* elem);
// The infinite line a -> b against the four sides of the box of width w and
// height h centred on m turned by t: *count 0 to 2, the points and (when
// given) their parameters along a -> b, ascending when two were found. 0;
// 1 (logged) for a null argument.
TARVO_DB_API int dmLnTxtBoxIsect(const JsPoint2* m, double w, double h, double t, const JsPoint2* a, const JsPoint2* b,
                                 int* count, JsPoint2 pts[2], double params[2]);
// The same for the line through a at the angle b.
TARVO_DB_API int dmLnAngTxtBoxIsect(const JsPoint2* m, double w, double h, double t, const JsPoint2* a, double b,
                                    int* count, JsPoint2 pts[2], double params[2]);
// 1 when the point lies on the circle: its squared distance from the centre
// equals the squared radius within the squared tolerance; else 0.
TARVO_DB_API int dmIs2DPtOnCircle(const JsPoint2* p, const JsPoint2* centre, double radius, double tol);
// 1 when the point lies on the circle and its direction in the arc from
// start to end (counterclockwise); else 0.
TARVO_DB_API int dmIs2DPtOnArc(const JsPoint2* p, const JsPoint2* centre, double radius, double start, double end,
                               double tol);
// 1 with *which 0 when the point is the arc's start point, 1 with *which 1
// when it is its end point (within the point tolerance); else 0 with
// *which -1.
TARVO_DB_API int dmIs2DPtSameAsArcEndPt(const JsPoint2* p, const JsPoint2* centre, double radius, double start,
                                        double end, int* which);
// *inside := 1 when the direction from the centre to the point lies in the
// arc's range (an arc whose end is below its start passes through 0); the
// optional fraction receives that direction as a fraction of a full turn.
// 0; 1 (logged) for a null argument.
TARVO_DB_API int dmAngInArc(const JsPoint2* centre, double start, double end, const JsPoint2* p, int* inside,
                            double* fraction);
