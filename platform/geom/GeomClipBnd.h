#pragma once
// Point tests against the boundaries a drawing view clips by (a rectangle,
// a circle, a polygon, an outline of curves, the strip of a break) and the
// clip of a curve by one such boundary.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Answers of the in/out tests.
constexpr int kJkClipIn = 1;
constexpr int kJkClipOn = 0;  // on the border, within the point tolerance
constexpr int kJkClipOut = -1;
constexpr int kJkClipBad = 2;  // a bad argument (logged)

// Rectangle (mode 0: corners shape[0..1], shape[2..3], in any order) or
// circle (mode 1: centre shape[0..1] through shape[2..3]).
TARVO_GEOM_API int StcChkInOutClip(int mode, const double shape[4], const double p[2]);
// The closed polygon of n points of dim (2 or 3; x, y read) coordinates, the
// last joined to the first; fewer than three points are bad.
TARVO_GEOM_API int JkPolyInPtChk(int dim, int n, const double* pts, const double p[2]);
// The region closed by n curves (their polylines within tol, in any order and
// direction, read in x, y); the crossings of a ray from p are counted.
TARVO_GEOM_API int JkCrvsInPtCk(int n, const JsNurbCurv* const* crvs, const double p[2], double tol);

// A boundary as JkClipCrvByBnd takes it (every array borrowed).
struct JsClipBndGeom {
  int32_t kind;                   // 1 rectangle, 2 circle, 3 polygon, 4 break strip, 5 curved break strip, 6 outline
  double size;                    // kinds 4 and 5: the gap the strip keeps
  const double* shape;            // kinds 1 and 2: 4 values (StcChkInOutClip)
  int32_t npts;                   // kinds 3 to 5: points (x, y pairs)
  const double* pts;              // kinds 4, 5: the break line's points, then the offset point
  int32_t ncrv;                   // the boundary's curves
  const JsNurbCurv* const* crvs;  // kind 5: the first is the break's curve
};

// The shift that carries what lies beyond a break strip (n points, the
// offset point last, D = last - first) so that the strip keeps only size:
// ((size - |D|) / |D|) D; zero when |D| is below 1e-12.
TARVO_GEOM_API int JkBrkShiftVec(int n, const double* pts, double size, double shift[2]);

// Cuts crv (2D or 3D, read in x, y) where it crosses the boundary's curves
// and sorts the pieces, in the curve's order, into the first output (kinds
// 1, 2, 3, 6: inside or on the border; kinds 4, 5: before the break or
// beyond it, the pieces beyond moved by JkBrkShiftVec; all of it for a
// break whose offset is shorter than 1e-12) and the second (the
// rest: outside, or in the removed strip). Neighbouring pieces that land on
// the same side are one. Each output is a new array of new curves
// (JkMemFree, each JkCrvFree), null when empty. 1 (logged) for a null
// argument, a kind outside 1 to 6 or a failed crossing or piece; then both
// outputs are empty and nothing is left to release.
TARVO_GEOM_API int JkClipCrvByBnd(const JsNurbCurv* crv, double tol, const JsClipBndGeom* bnd, int* n1,
                                  JsNurbCurv*** first, int* n2, JsNurbCurv*** second);
