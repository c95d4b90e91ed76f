#pragma once
// The end treatment of a weld (kind 6): the corner region between two
// wires, bounded by a leg along each and closed by a chord, drawn as a
// triangle, as legs and chord or filled; the corner of two curves nearest a
// point and the intersections of two curves, extended where asked.
#include <vector>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"
#include "style/JsStyAttr.h"

// The class of a 2D line wire.
constexpr int kCdSymLine2Cls = 58;
// CdSymEndTtLines: a wire is not a line (the caller takes the curve path).
constexpr int kCdSymEndTtNotLines = -1;
// Points an open polyline of a general leg takes while more than
// kCdSymPolyMax remain.
constexpr int kCdSymLegChunk = 18;
// The factor of the legs of size type 2 (the first leg given as a
// thickness).
constexpr double kCdSymEndThickFac = 1.4142135623730951;

// The corner of two wires: the point and its parameter on the wire a leg
// starts from.
struct JsCdSymCorner {
  double x, y;  // the corner
  double t;     // its parameter on the leg's curve
};

// The end treatment into a new element list: legs l1 and l2 (size type 2
// l1 times sqrt 2, any size type above 0 l2 = l1), both times the owner
// view's scale (CdSymOwnerView, variable 2, default 1), in slot 4; two 2D
// lines (class 58) make a triangle (CdSymEndTtLines), other wires a region
// (CdSymEndTtCurves). 0; 1 when it cannot be built (the elements already
// stored stay, every geometry record is released).
TARVO_DB_API int CdSymEndTtEval(JsCdSym* sym);

// The corner of curves c1 and c2 nearest point (intersections of
// CdSymWireIsect mode 0 that are points; the first of equal distance):
// out, and the parameters on the two curves. 0; 1 when there is none or an
// argument is null.
TARVO_DB_API int CdSymEndGetIsectPnt(const JsNurbCurv* c1, const JsNurbCurv* c2, const double point[2], double* t1,
                                     double* t2, double out[2]);

// The intersections of two curves: mode 0 as they are, and when they do
// not meet (and in modes 1 to 3) with a line extended to its carrier line
// (modes 0, 1, 3) and an arc to its full circle (modes 0, 2, 3), the
// parameters then those on the unextended curves. *n records in a new
// array *recs (null for none; the caller releases it with FreeGenIsecTbl). 0; 1 when an intersection fails
// (nothing left to free).
TARVO_DB_API int CdSymWireIsect(const JsNurbCurv* c1, const JsNurbCurv* c2, int mode, int* n, JsGenIsect** recs);

// The triangle of two straight wires: X the meeting point of their carrier
// lines, the legs along their directions (reversed as the corner selector
// says), one polygon element X, X + l1 d1, X + l2 d2 (filled when solid,
// closed). 0; kCdSymEndTtNotLines when a wire is not a line; 1 for
// parallel lines, a zero-length line, an unreadable wire or a failed
// store.
TARVO_DB_API int CdSymEndTtLines(JsCdSym* sym, int wire1, int wire2, double leg1, double leg2);

// The region of two general wires: the corner nearest the reference point,
// each leg (CdSymEndTtLeg), the chord between their far ends, which may
// meet neither wire a second time; filled: the outline triangulated into
// filled closed triangles, else the legs and the chord as lines, arcs and
// polylines. 0; 1 without a corner, for a chord that meets a wire twice, a
// zero radius or length, or a failed geometry call or store (geometry,
// chord and intersection records released on every path).
TARVO_DB_API int CdSymEndTtCurves(JsCdSym* sym, int wire1, int wire2, double leg1, double leg2);

// One leg of length `length` along crv from the corner (first: the first
// leg, else the second; the corner selector of f says which way): a line
// ends at the corner -+ length d, an arc sweeps length / radius (at most a
// turn), another curve runs along its sub-curve from the corner to its
// start or end (at most its length). *used the length taken, end the far
// end. Solid: the outline gets the corner and the leg's points (the first
// leg from the corner to its end, the second from its end back, the corner
// not repeated); else the leg's elements go into f's element list (open
// polylines of at most 20 points, 18 per element while more than 20
// remain, each starting at the last point of the one before). 0; 1 for a
// zero radius or length or a failed geometry call or store.
TARVO_DB_API int CdSymEndTtLeg(const JsNurbCurv* crv, double length, const JsCdSymCorner* corner, int first,
                               double* used, double end[2], JsCdSymEndTt* f, std::vector<JsPoint>* outline);

// The open polyline elements of a point run: at most kCdSymPolyMax points
// each, kCdSymLegChunk while more than kCdSymPolyMax remain, each after
// the first starting at the last point of the one before, appended to the
// element list. 0; 1 for fewer than two points or a failed store.
TARVO_DB_API int CdSymPolyRun(const std::vector<JsPoint>& points, JsListObj* elements);
