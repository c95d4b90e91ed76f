#pragma once
// Boxes of loops in their face's parameter space (u min, u max, v min,
// v max; empty = 1e20, -1e20).
#include "DbApi.h"
#include "table/TopTable.h"

// The stored uv boxes of the loop and the loops after it along lp_nxt (with
// inner, also their lp_in trees) merged into box; init replaces the box by
// the first loop's box instead of merging. 1 on a cyclic loop tree.
TARVO_DB_API int JkLoopGetLim(JsApplTopTable* tt, int loop, int init, int inner, double* box);
// The union of the exact extents of the live pre-edge curves of the loop
// over their ranges (with siblings, also of the loops along lp_nxt). A
// negative loop gives the empty box; a deleted loop or one without pre-edges
// ends the walk.
TARVO_DB_API int JkLoopGtTiteBox(JsApplTopTable* tt, int loop, int siblings, double* box);
// The union of the exact extents of the live pre-edge curves of one loop (a
// curve of fewer than three control points gives its control-polygon box),
// starting from the empty box; the status of a curve that cannot be read or
// measured, the box then holding the curves before it.
TARVO_DB_API int JkLoopGtExtremumBox(JsApplTopTable* tt, int loop, double* box);
