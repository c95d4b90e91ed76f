#pragma once
// The loop builder of profile curves: closed loops formed from curve
// entries, around an inside point or all of them, the curves first split at
// their mutual intersections when asked.
#include "DbApi.h"
#include "geom/GeomPrfMk.h"

// Closes an open profile of the loop builder (without an inside point) by
// straight steps when set. 0 at load.
extern TARVO_DB_API int JgPrfCloseOpen;

// Loop builder modes.
constexpr int kCdPrfIsectWhole = 0;  // the curves used whole
constexpr int kCdPrfIsectSplit = 1;  // the curves split at their mutual intersections first

// Copies the count entries (the callers' curves are left alone), splits the
// copies at their intersections in mode 1, computes the profile tolerance
// and forms closed loops: around the inside point when one is given
// (JkPrfMkForHat), else all of them (JkPrfMk; an open profile closed while
// JgPrfCloseOpen is set). *chain the loops (linked by next, holes by
// inner; free with YeLoopGenFreeLoopAndCurves or, once their curves are
// handed on, YeLoopGenFreeLoopOnly), each element's spare[0] the source of
// its entry; null when no loop closes. a5 and a6 are kept (0 and 1). 0; 1
// (logged) for null arguments, a count below 1, another mode or a failing
// step, *chain then null and nothing left.
TARVO_DB_API int CdPrfIsectLists(const JsPoint2* inside, int count, const JsPrfCrvEnt* ents, int mode,
                                 JsPrfLoop** chain, int a5, int a6);
