#pragma once
// The hooks the part objects call upward: the layer objects of picking
// (src/README.md, Hooks).
#include "common/DbHookTypes.h"

struct JsDbLayerCalls {
  // The counts of the active target's objects on a layer, by kind: up to
  // eight into counts, how many into *n; 0 when they could be had. While
  // null a layer's object count is 0 (counts that cannot be had).
  int (*statCounts)(int layer, int counts[8], int* n);
};
TARVO_DB_API extern JsDbLayerCalls JgDbLayerCalls;
