#pragma once
// Curve polylines within a chordal tolerance: a curve cut at its cusps and
// each cusp-free piece refined by bisection from a few seed parameters; the
// search of a parameter span and the debug display of a point chain.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"

// One point of a curve polyline.
struct JsCrvPolyPnt {
  double t;  // curve parameter
  double x;  // curve point
  double y;
  double z;
  double nx;  // (-y', x') over its length: the left side of a plane curve
  double ny;  //   (left unscaled when that length is below 1e-12)
  double w;   // always 0 (kept for the stored form)
};
static_assert(sizeof(JsCrvPolyPnt) == 7 * sizeof(double), "JsCrvPolyPnt is seven doubles");

// Statuses of the curve polylines besides 0 and 1.
enum : int {
  kCrvPolyNoMemory = 2,  // the work storage or the output cannot grow
};

// The polyline of crv over [t0, t1] (callers pass the curve's own interval),
// cut where JkCrvGetCusps finds a cusp strictly inside: *pieces pieces in
// ascending parameter order, (*counts)[i] points in the array (*arrays)[i],
// each with at least 2 points. All three outputs are core blocks the caller
// releases (JkMemFree on each array, then on both lists). 0; 1 (logged) for a
// null argument, a tolerance that is not a positive number, t1 not above t0,
// or an interval that does not overlap the curve's domain; kCrvPolyNoMemory
// (logged) when memory runs out; else the status of the geometry call that
// failed. On failure nothing is made (*pieces 0, the lists null); the curve
// is never changed.
TARVO_DB_API int CrvPolySplitCusps(const JsNurbCurv* crv, double tol, double t0, double t1, int* pieces, int** counts,
                                   JsCrvPolyPnt*** arrays);
// The polyline of one cusp-free stretch between a and b (either order),
// clamped into the curve's interval: *pts a core block of *count points
// (JkMemFree). 0 with no points when [a, b] does not overlap the interval; 1
// (logged) for a null argument or a tolerance that is not a positive number;
// kCrvPolyNoMemory (logged) when memory runs out (or the refinement stack
// would pass 1,000,000 entries); else the status of the evaluation or line
// intersection that failed. On failure nothing is made.
TARVO_DB_API int CrvPolyPiece(const JsNurbCurv* crv, double tol, double a, double b, int* count, JsCrvPolyPnt** pts);
// One piece's polyline (*count >= 2 points of one cusp-free stretch, as
// CrvPolyPiece makes it) made anew between the same ends: each span between
// the curve's distinct knots cut into the fewest equal parameter parts whose
// chords hold tol, measured by the curve at each part's middle parameter
// against the chord's middle and at its quarters against the chord (the
// bisection above measures only from the chord's line, which lets a chord
// of a rational arc stray past tol). The new core block replaces *pts. 0;
// 1 (logged) for a null argument, fewer than 2 points or a tolerance that is
// not a positive number; kCrvPolyNoMemory (logged) when memory runs out; else the evaluation's status. On failure *pts
// and *count are left as they were.
TARVO_DB_API int CrvPolyEven(const JsNurbCurv* crv, double tol, int* count, JsCrvPolyPnt** pts);
// In a non-decreasing array, the first k in lo..hi with array[k] - 1e-12 not
// above x and (k == hi or x not above array[k + 1] - 1e-12); hi when array[k]
// comes within 1e-12 of array[hi] first; -1 when lo is above hi, the array is
// null or no k qualifies. A probe: nothing is logged.
TARVO_DB_API int ParamSpanFind(double x, int lo, int hi, const double* array);
// Draws the chain of count points as count - 1 line segments through the
// geometry layer's display calls, with the given colour, line type and
// width, and puts the display's settings back afterwards. 0; 1 (logged) for
// null points or a display call that is not installed (nothing drawn); else
// the status of the first call that failed (the drawing stops there).
TARVO_DB_API int PolylineDebugDisp(int count, const JsPoint* pts, int colour, int lineType, double width);
