#pragma once
// The ring of open edges (edges of one use that are not degenerate) that
// runs through an open edge along a sheet's free boundary.
#include "DbApi.h"
#include "table/TopTable.h"

// Answers of JkOpnEdgConnEdg besides 0 and 1.
enum : int {
  JK_OPN_RING_UNCLOSED = 4,  // a vertex of the ring meets fewer than two open edges
  JK_OPN_RING_BRANCHED = 5,  // a vertex meets more than two, or the walk comes back short of its end
};
// *ring: a new plain list of int32 holding the edge, then the open edges met
// walking on from its start vertex until its end vertex is reached (a closed
// edge: the edge alone, when it is the only open edge at its vertex). On any
// failure *ring is null; 1 when a record cannot be read.
TARVO_DB_API int JkOpnEdgConnEdg(JsApplTopTable* tt, int edge, JsListObj** ring);
