#pragma once
// The quality report of a surface: its poles, creases and multiple knots,
// and whether it is of a primitive kind.
#include <cstdint>

#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// An interior knot line of a surface.
struct JsSrfKnotLine {
  int32_t dir;   // 0 a u knot (a line of constant u), 1 a v knot
  int32_t mult;  // its multiplicity
  double value;  // the knot value
};

// What JkSrfQuality finds. The arrays are core-library blocks (JkMemAlloc),
// null when their count is 0; JkSrfQualityFree releases them.
struct JsSrfQuality {
  int32_t npoles;          // boundary rows of control points collapsed to one point
  JsPoint* poles;          // the pole points, in the order u start, u end, v start, v end
  int32_t ncreases;        // interior knot lines across which the surface turns
  JsSrfKnotLine* creases;  // those lines, u knots first, each direction in increasing order
  int32_t nmulti;          // interior knot values of multiplicity above 1
  JsSrfKnotLine* multi;    // those knots, u knots first, each direction in increasing order
  int32_t notPrimitive;    // 1 when the surface's kind is none of the analytic kinds
};

// Fills *q (cleared first). A pole is a first or last row (or column) of
// control points that lies within JgTolPoint of its first point. A crease
// is an interior knot of multiplicity at least the degree in its direction
// (the surface passes through a row of control points there) where, for
// some row across it, the control polygon turns by more than the angular
// tolerance (JgTolAngCos; zero-length legs are passed over), or any knot of
// a multiplicity above the degree. A multiple knot is an interior knot value
// of multiplicity above 1. The kind is primitive for plane, sphere, cone,
// cylinder and torus (0, 1, 2, 4, 22, 29, 30, 31). 1 (logged) for a null
// argument or a bad surface, or when memory is short (nothing held then).
TARVO_GEOM_API int JkSrfQuality(const JsNurbSurf* srf, JsSrfQuality* q);
// Releases the arrays of a report and clears it; a null report does nothing.
TARVO_GEOM_API void JkSrfQualityFree(JsSrfQuality* q);
