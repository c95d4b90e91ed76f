#pragma once
// The vertices of a new edge found or made at its curve's ends within one
// shell, and the edge entered in their edge lists.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// For the start and then the end of the edge's interval: the edge's curve
// there, the vertex at that point within the shell (JkVtxMkShl with
// JgTolPoint, shape, shell and shellOfVertex, which may be null), the edge
// entered in its edge list and the vertex stored as the edge's start or end.
// A degenerate edge (EDG_DEGEN) takes its stored curve's first control point
// at both ends. The first failure ends it with its status (1 logged for a
// null table); a start vertex already set stays.
TARVO_DB_API int VtxTabUpdtShl(JsApplTopTable* tt, int shape, int shell, JsListObj* shellOfVertex, int edge);
