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

// A profile-curve entry (40 bytes; the curve pointer takes words 0 and 1):
// one curve handed to the profile makers with the object it came from.
struct JsPrfCrvEnt {
  JsNurbCurv* crv;   // the curve, owned by the entry (JkCrvFree)
  int32_t word2[3];  // the caller's, 0 unless it says otherwise
  int32_t src;       // word 5: index of the source object, -1 none
  int32_t word6[4];  // the caller's, 0 unless it says otherwise
};
static_assert(sizeof(JsPrfCrvEnt) == 40, "a profile-curve entry is 40 bytes");

// The makers leave in each loop element's spare[0] the position of its
// curve in their input (-1 for a closing line). This turns those positions
// into the sources of the count entries the curves came from (-1 for a
// position outside them), over the whole tree. 1 (logged) for a null
// profile, or null entries with a count.
TARVO_GEOM_API int JkPrfEntSources(int count, const JsPrfCrvEnt* ents, JsGeomPrf* prf);
// Rebuilds *prf (freed first) from the entries' curves, closing every chain
// that does not close by the straight step from its end back to its start
// (nOpen then 0); the elements' spare[0] take the entries' sources. The
// tolerance record's tol joins ends. 1 (logged) for null arguments or a
// count below 1, *prf then empty.
TARVO_GEOM_API int JkPrfCloseLoops(int count, const JsPrfCrvEnt* ents, const JsTol2* tol, JsGeomPrf* prf);
// 1 when a profile dropped an open chain, else 0 (also for null).
TARVO_GEOM_API int JkIsPrfOpen(const JsGeomPrf* prf);
