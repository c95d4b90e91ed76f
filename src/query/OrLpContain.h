#pragma once
// Point containment in one oriented loop of a face: where a point of the
// face's parameter space lies against the loop, by ray casting with
// tolerance-aware boundary tests after the cheap tests of empty and open
// loops, the loop box and axis-parallel rectangles.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// A ray cast from the point was rejected (every ray, as JkOrLpContainPt's status).
constexpr int JK_ORLP_RAY_REJECTED = 4;

// Answers in *result: 1 on the material side of the loop (inside an outer
// loop, orientation +1; outside a hole, orientation -1; also an empty loop
// and an open loop no test places the point on), 0 on the loop within tol
// (*preEdge, when given, names the pre-edge of its list_uvcv), -1 on the other
// side. Orientation 0 casts rays without the box shortcut.
// Status 0 decided; JK_ORLP_RAY_REJECTED every ray was rejected (*result 2); 1 a result outside
// -1..1 (*result -2). A failing step throws JK::JkException with the file
// "src/loop/JkOrLpContainPt" and the line of the step (140 the loop, 204 the
// surface, ...).
TARVO_DB_API int JkOrLpContainPt(JsApplTopTable* tt, const JsPoint2* pt, int loop, int orientation, double tol,
                                 int* result, int* preEdge);

#ifdef TARVO_TEST_HOOKS
// The rays the last call cast, and a switch that rejects every ray before it
// is intersected (the series and their limits stay as they are).
TARVO_DB_API int JkOrLpTestRayCount();
TARVO_DB_API void JkOrLpTestRejectAll(bool on);
#endif
