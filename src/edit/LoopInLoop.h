#pragma once
// Whether one loop of a face lies inside the region another bounds.
#include "DbApi.h"
#include "table/TopTable.h"

// *result the side of a point on the candidate loop against the container
// loop taken with orientation mode (the containment answer: 1 on the
// material side, 0 on the loop, -1 on the other side). With a non-zero mode
// the loops' uv boxes are tested first: boxes that do not meet give -1 for
// mode 1 and 1 for any other non-zero mode, without a point test. The second
// argument is not read. 1 when a loop cannot be read, the candidate has no
// live pre-edge or its point cannot be evaluated; else the containment's
// status (a failure inside it is caught and answers 1).
TARVO_DB_API int JkLpInLpChk(JsApplTopTable* tt, const void* unused, int container, int candidate, double tol, int mode,
                             int* result);
