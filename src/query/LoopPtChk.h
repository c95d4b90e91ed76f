#pragma once
// Points of a face's parameter space against a face's loop tree, against a
// chain of loops and against one loop, and a point lying on a loop.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Where pt lies in the face {shell, face}: *result 1 in its material (inside
// an outer loop and none of its holes, or on an island; also a face without
// loops), 0 on a loop within tol, -1 outside. With loop (may be null) set to
// -1 first, *loop and *preEdge (given with loop) name the loop and the
// pre-edge of its list_uvcv the point lies on. 1, result untouched, for a
// DELETED shell or face; 1 for a cyclic loop tree; a fetch's status. The
// loop containment's JK::JkException passes through.
TARVO_DB_API int JkFaceInPtChk(JsApplTopTable* tt, const JsPoint2* pt, int shell, int face, double tol, int* result,
                               int* loop, int* preEdge);
// The same classification against the chain of outer loops from loop (the
// containment always runs with a pre-edge out, which is dropped).
TARVO_DB_API int JkPtInLpList(JsApplTopTable* tt, const JsPoint2* pt, int loop, double tol, int* result, int* loopOut);
// The walk behind both: the chain from loop along lp_nxt holds outer loops or
// islands (level +1) or holes (level -1), each loop's inner loops being
// walked at the other level. A loop without pre-edges at level +1 holds every
// point and ends the walk; a loop whose containment rejects every ray counts
// as not holding the point. 1 for another level or a walk that reaches more
// loops than the table holds (a cyclic tree).
TARVO_DB_API int JkPtInLpListWkr(JsApplTopTable* tt, const JsPoint2* pt, int loop, int level, double tol, int* result,
                                 int* loopOut, int* preEdge);
// results[i] for each of the n points against one loop by the profile test
// of the loop's curves (1 inside, 0 on, -1 outside); every result is -1
// first. The status of the first failing step, else 0.
TARVO_DB_API int JkLpInPtChk(JsApplTopTable* tt, int n, const JsPoint2* pts, int loop, int* results);
// A point on the loop: its first live pre-edge's curve at the middle of its
// interval. 1 for a loop without a live pre-edge; *pt untouched on failure.
TARVO_DB_API int JkLoopGetPtOnLp(JsApplTopTable* tt, int loop, JsPoint2* pt);
