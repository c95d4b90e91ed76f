#pragma once
// The hooks the part objects call upward: the layer objects of picking and
// the texture inputs of the triangulation (src/README.md, Hooks).
#include "common/DbHookTypes.h"

struct JsDbLayerCalls {
  // The counts of the active target's objects on a layer, by kind: up to
  // eight into counts, how many into *n; 0 when they could be had. While
  // null a layer's object count is 0 (counts that cannot be had).
  int (*statCounts)(int layer, int counts[8], int* n);
};
TARVO_DB_API extern JsDbLayerCalls JgDbLayerCalls;

// The texture input list of an object deleted (the copy of a linked object
// in bin 4, made active for the call) -> status. Installed by the
// triangulation and facets subsystem with its texture inputs; while null
// CdTtDbRecTargRun's copy is logged and refused (1).
struct JsCdTtLinkCalls {
  int (*txtureInpDel)(int obj);
};
TARVO_DB_API extern JsCdTtLinkCalls JgCdTtLinkCalls;
