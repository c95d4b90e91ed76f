#pragma once
// Where a curve turns sharply (its cusp parameters) and its sampling into
// points within a chordal tolerance.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The ascending parameters inside the curve's interval at which its tangent
// direction jumps: interior knots of multiplicity at least the degree where
// the one-sided first derivatives differ in direction by more than JgTolAngCos
// allows, or one of them vanishes. *cusps is a new array (JkMemFree) of *n
// values, null when *n is 0. 1 (logged) for a null argument or a record the
// layer refuses; *n is then 0 and *cusps null.
TARVO_GEOM_API int JkCrvGetCusps(const JsNurbCurv* crv, int* n, double** cusps);

// The sampling modes of CrvDiscretizeII.
constexpr int kJkDiscrChordal = 7;  // chords within tol of the curve

// Points of the curve over its whole interval, ascending in parameter, such
// that the curve between two neighbours stays within tol of their chord
// (tested at the middle and the quarter points, bisected from the distinct
// knots, the spans of degree 2 and more also halved first). *pts (and *params
// when params is given) are new arrays (JkMemFree) of *n entries; a 2D curve
// gives z 0. 1 (logged) for a null argument, a mode other than
// kJkDiscrChordal, a tolerance that is not a positive number, a record the
// layer refuses or an evaluation that fails; nothing is made then (*n 0,
// arrays null).
TARVO_GEOM_API int CrvDiscretizeII(const JsNurbCurv* crv, int mode, double tol, int* n, double** params, JsPoint** pts);
