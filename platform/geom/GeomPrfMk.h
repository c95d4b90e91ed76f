#pragma once
// Profiles from loose curves: the closed loops the profile maker chains a
// feature's gathered curves into.
#include <cstdint>

#include "geom/GeomApi.h"
#include "geom/GeomProfile.h"
#include "geom/GeomRecords.h"

// The settings of the profile maker.
struct JsPrfMkSet {
  double tol;        // end points closer than this join
  int32_t spare[6];  // 0
};

// A profile: 48 bytes.
struct JsGeomPrf {
  JsPrfLoop* loops;  // the loops, linked by next; owned
  int32_t nLoops;    // loops
  int32_t nOpen;     // chains that did not close
  double* mat;       // a 4x4 placement matrix (16 doubles, JkMem storage) or null; owned
  int32_t spare[6];  // 0
};
static_assert(sizeof(JsGeomPrf) == 48, "a profile record is 48 bytes");

// Chains the count curves (their copies) end to end into loops: a curve
// whose end lies within set->tol of another's start or end follows it
// (reversed when needed); a closed curve is a loop of its own. A chain that
// does not close is dropped and counted in nOpen. a and nonPlanar are kept
// (0). 1, logged, for null arguments, a count below 1 or a tolerance that
// is not positive; out is cleared first.
TARVO_GEOM_API int JkPrfMk(int a, int nonPlanar, int count, const JsNurbCurv* const* crvs, const JsPrfMkSet* set,
                           JsGeomPrf* out);
// Frees the loops and the matrix of a profile and clears it.
TARVO_GEOM_API int JkPrfFree(JsGeomPrf* prf);
