#pragma once
// Surfaces through boundary curves: the loft through sections and the
// N-sided blend surface of a closed loop of sides.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Lofts one surface through n >= 2 section curves (v = 0 the first): two
// sections give the ruled surface between them; value is the tangent weight
// of inner sections (0: straight). 1 for bad arguments or sections that
// cannot be made compatible.
TARVO_GEOM_API int JkLoft(int n, const JsNurbCurv* const* sections, double value, JsNurbSurf** out);
// The blend surface of a closed loop of n sides, 3 to 64, each polynomial
// and ending where the next starts within tol: four sides give one Coons
// patch, three sides one with a collapsed fourth side; five or more give n
// patches round the centre of the sides' middles, patch k over the second
// half of side k - 1 and the first half of side k (both position-continuous
// only). *count surfaces, *srfs a JkMemAlloc array of them (owned by the
// caller). 1 for bad arguments, a rational side, a loop that does not close
// or a side count outside 3 to 64.
TARVO_GEOM_API int JkCrvsBlendSrf(int n, const JsNurbCurv* const* sides, int blendMode, double blendValue, double tol,
                                  int* count, JsNurbSurf*** srfs);
// The curve b appended to a (b's start on a's end within tol): degrees
// raised to the higher one, b running on from a's end. 1 for bad curves or
// ends that do not meet.
TARVO_GEOM_API int JkCrvConcat(const JsNurbCurv* a, const JsNurbCurv* b, double tol, JsNurbCurv** out);
