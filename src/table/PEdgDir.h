#pragma once
// The direction of a pre-edge against its edge, worked out from geometry.
#include "DbApi.h"
#include "table/TopTable.h"

// Sets the pre-edge's edge_dir: 1 for a degenerate edge; otherwise +1 when
// its 2D curve mapped onto its face's surface runs the way of the edge's 3D
// curve, else -1 (touching the pre-edge when the value changes). 0 also when
// the orientation cannot be decided; the failing status when a record or a
// curve cannot be fetched (the pre-edge is then left as it was).
TARVO_DB_API int JkPEdgSetEdgDir(JsApplTopTable* tt, int preEdge, int loop);
