#pragma once
// Whether a loop closes at each junction of its chain: the gap finder of
// loop healing.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Finds the first junction of the loop's chain (HealLpGetPeLst, which
// deletes the live pre-edges a closed chain does not reach) that is open:
// the predecessor's uv end at its loop end and the pre-edge's uv start at its
// loop start are neither less than 1e-9 apart nor the same on the face's
// surface within tol (HealLpChkUvEnd), or, from feature version 1900, the two
// sides' vertices differ (a pre-edge without edge has none). A one-pre-edge
// loop compares its own ends, and from 1900 also needs its edge to end where
// it starts. *found 1 with the predecessor *peA, the pre-edge *peB and the two
// points; else *found 0, *peA and *peB -1 (uvA and uvB may be null). A
// DELETED loop answers 0; a loop without pre-edges 1; 1 (logged) for a null
// table or output; 1 when the chain, the surface, a curve or an end point
// cannot be had.
TARVO_DB_API int HealLpGapsValid(JsApplTopTable* tt, double tol, int loop, int* found, int* peA, int* peB,
                                 JsPoint2* uvA, JsPoint2* uvB);
