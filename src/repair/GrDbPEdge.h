#pragma once
// Debug drawing of pre-edges: each one's edge through the debug-drawing
// hooks, optionally labelled at its direction arrow.
#include "DbApi.h"
#include "core/JkList.h"
#include "query/TtFilter.h"
#include "table/TopTable.h"

// Draws the edge of pre-edge pe of the loop (pe negative: the loop's first
// live pre-edge) in the colour (JkGrDbEdge); with follow set goes on along
// next until the first one comes back, next is negative or a DELETED
// pre-edge is met (one lap of the loop at most). With label set each is
// first labelled "PE%d/%d" (loop, pre-edge) at the tip of its arrow
// (PuPedgeGetArrow at JgTolPoint) through the geometry layer's JkDbAnnoDisp,
// height 0.01 (skipped while the hook is unset, or where no arrow can be
// made). 0 also for a loop without live pre-edges; 1 (logged for a null
// table) when the loop or a pre-edge cannot be read; else the first drawing
// failure. Reads only.
TARVO_DB_API int JkGrDbPEdge(JsApplTopTable* tt, int loop, int pe, int follow, int colour, int label);

// JkGrDbPEdge without labels for each {loop, pre-edge} of refs that the
// filter passes (JkPeIdxListItr; a negative pre-edge: the loop's first live
// one). The first drawing failure is answered at once; a failing step of
// the iterator answers 1.
TARVO_DB_API int JkGrDbPEdgeList(JsApplTopTable* tt, JsListObj* refs, JsTtfFilter* filter, int follow, int colour);

// JkGrDbPEdge of one pre-edge, without labels, for each pre-edge position
// of pes (int32; null: every pre-edge) within the loop that the filter
// passes (JkPeIdxListItr2), as JkGrDbPEdgeList answers.
TARVO_DB_API int JkGrDbPEdgeList2(JsApplTopTable* tt, int loop, JsListObj* pes, JsTtfFilter* filter, int colour);
