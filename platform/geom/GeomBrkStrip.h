#pragma once
// Where a point lies against the strip a break takes out of a broken view:
// the strip between a break line (a polyline) and the same line moved by
// the break's offset.
#include "geom/GeomApi.h"

// Answers of JkBrkLnInPtCk.
constexpr int kJkBrkBefore = -1;  // on the side of the line away from the offset
constexpr int kJkBrkInStrip = 0;  // in the strip, its two lines included
constexpr int kJkBrkBeyond = 1;   // past the moved line
constexpr int kJkBrkBad = 2;      // no strip: a bad argument (logged)

// pts holds n points (x, y pairs): the break line's n - 1 points, then the
// offset point; the offset D is the last point less the first. The break
// line runs on past its ends along its first and last segments. p is
// classified by where the line through it along D meets the break line
// (the nearest crossing): at p + t D, t above 0 is before, t from -1 to 0
// (within the point tolerance) in the strip, below -1 beyond. A point
// whose line along D meets no segment (D parallel to them) is before.
// kJkBrkBad (logged) for a null argument, fewer than three points or an
// offset shorter than 1e-12.
TARVO_GEOM_API int JkBrkLnInPtCk(int n, const double* pts, const double p[2]);

struct JsNurbCurv;
// The same against a curved break: crv is the break line (read in x, y, its
// polyline within the point tolerance, run on past its ends), pts the break's
// n points whose last is the offset point. kJkBrkBad (logged) for a null
// argument, fewer than two points, a curve that cannot be followed or an
// offset shorter than 1e-12.
TARVO_GEOM_API int JkBrkCrvInPtCk(int n, const double* pts, const JsNurbCurv* crv, const double p[2]);
// The same against a break given only by its points: curved 0 the polyline
// (JkBrkLnInPtCk); otherwise the degree-2 curve through the break line's
// points (JkCptsMkCrv), the offset point last.
TARVO_GEOM_API int JkBrkInPtCk(int curved, int n, const double* pts, const double p[2]);
