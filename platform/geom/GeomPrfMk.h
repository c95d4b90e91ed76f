#pragma once
// Profiles from loose curves: the 40-byte curve entries features gather, and
// the closed loops the profile maker chains them into.
#include <cstdint>

#include "geom/GeomApi.h"
#include "geom/GeomProfile.h"
#include "geom/GeomRecords.h"

// One gathered curve: 40 bytes.
struct JsPrfCrvEnt {
  JsNurbCurv* crv;   // the curve, owned by the entry's array
  int32_t w2[3];     // words 2..4: as the producer leaves them
  int32_t src;       // word 5: the index of the object the curve came from
  int32_t w6[4];     // words 6..9: as the producer leaves them
};
static_assert(sizeof(JsPrfCrvEnt) == 40, "a curve entry is 40 bytes");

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
TARVO_GEOM_API int JkPrfMk(int a, int nonPlanar, int count, const JsPrfCrvEnt* ents, const JsPrfMkSet* set,
                           JsGeomPrf* out);
// Frees the loops and the matrix of a profile and clears it.
TARVO_GEOM_API int JkPrfFree(JsGeomPrf* prf);
