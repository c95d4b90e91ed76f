#pragma once
// The order of the loops a face split makes before they become faces: the
// older order by the middle of each loop's uv box, the newer one by angle
// and distance about a pole, and the exchange of a list's two ends.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// One loop of the older order.
struct JkLoopSortKey {
  int32_t loop;  // loop index
  double key;    // middle of the uv box: v weighted by pi/2, plus u
  double size;   // box area; -du or -dv for a box of zero height or width, -1e20 for a point
};
// The entry of loop over its uv box (umin, umax, vmin, vmax).
TARVO_DB_API JkLoopSortKey LoopSortKeyOf(int loop, const double box[4]);
// The older order of two JkLoopSortKey entries, qsort style: -1 when a goes
// before b, else 1. From feature version 1270 keys closer than 0.001 of the
// larger size put the larger size first; otherwise keys ascend. It never
// answers "equal", so it is no strict weak order: sort with a sort that
// stays in range whatever the comparison answers (SortLoops inserts).
TARVO_DB_API int LoopOrderCmp(const void* a, const void* b);

// The newer order (labelling method 3 and above) of the int32 loop indices
// of loops, in place: by the angle of each loop's box centre about a pole
// (the centre of the loops' union box, or of the loop overlapping the
// others most when it dominates), loops at one angle (within 0.01) by
// distance from the pole, and at one distance too (within 1e-6 of the
// union box's extent) the larger first; from labelling method 9 the
// directions are turned slightly, so that loops in a row along u do not sit
// at angles of exactly 0 and pi. Fewer than two loops: nothing. 0; the
// list or loop record's status when one cannot be read (the list as it
// was); 1 (logged) for a null argument or when the work array cannot be had.
TARVO_DB_API int LoopOrderByPosition(JsApplTopTable* tt, JsListObj* loops);

// The older face split's exchange of the list's first and last loop: made
// when the first has fewer pre-edges than the last, unless the first has
// inner loops and the last has none. Fewer than two loops: nothing. 0, or
// the status of the list, loop record or pre-edge count that fails (the
// list as it was); 1 (logged) for a null argument.
TARVO_DB_API int LoopSwapEnds(JsApplTopTable* tt, JsListObj* loops);
