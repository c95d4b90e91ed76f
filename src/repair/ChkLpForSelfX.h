#pragma once
// The loops of a shell's faces that cross themselves in their surface's
// parameters, cut at the crossing into two loops; a face whose outer loop
// was cut into several outer loops is split into one face per outer loop.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Examines every live face of the shell whose application-data kind is 9 or
// whose first loop is MODIFIED or ADDED. Each loop of such a face that the
// reduced self-intersection test (sew's LoopSelfX3, at 0.1 JgTolPoint)
// finds crossing itself away from the pre-edges' ends gets a vertex at the
// crossing (JkVtxMk); the two crossing edges are cut there (JkEdgSpltAtVtx),
// a new piece of an edge in `edges` (int32 edge indices, may be null) being
// appended to it. The loop is then split at the vertex into the old loop
// and a new loop chained after it, both given their boxes and directions
// again, the holes of a cut outer loop going to the loop they lie in. A cut
// is refused (the vertex and the cut edges stay) when one of the two loops
// is narrower than the surface's parameter tolerance at JgTolPoint, has less
// area than the circle of that tolerance, or has less than 0.0001 of the
// other's area. A face whose first loop was cut keeps its first loop; every
// further outer loop gets a copy of the face on the same surface
// (JkFaceDup), and the host's label hooks are told (JkDbLblUidCache on,
// JkDbLblFaceSplit2 with the new faces, JkDbLblUidCache off).
// 0 for a DELETED shell, else the status of the last face examined; 1 for a
// null table or a shell or face that cannot be read; a failing face ends the
// walk with its status (loops and faces split before stay split). When the
// face split hook is not installed, a face whose first loop was cut into
// several answers 1 with Topo alert 913 before any face is made (its loops
// stay cut).
TARVO_DB_API int YeChkLpForSelfX(JsApplTopTable* tt, int shell, JsListObj* edges);
