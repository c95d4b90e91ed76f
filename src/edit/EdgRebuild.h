#pragma once
// Making an edge's 3D curve again from the geometry around it.
#include "DbApi.h"
#include "table/TopTable.h"

// Rebuilds the edge's curve: a degenerate edge's at its vertex (the repair
// layer's degenerate curve), any other edge's as the image of its first
// pre-edge's parameter curve on that face's surface, turned the edge's way;
// the edge then takes it (JkEdgSetCrv). Documents before feature version
// 2110 keep the pre-edge's own run: the pre-edge's direction is worked out
// again for every pre-image (JkPEdgSetEdgDir) and the edge's two vertices are exchanged when
// the curve runs from the second to the first. 0 without a change for a
// null table, a negative index or a DELETED edge. 1 for an edge without
// pre-images, and 1 with Topo alert 913 while the repair layer's degenerate
// curve is not installed; else the status of the failing step.
TARVO_DB_API int JkEdgRebuildCrv(JsApplTopTable* tt, int edge);
