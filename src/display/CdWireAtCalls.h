#pragma once
// The call the wire attribute in force makes of the layers, not built yet
// (see src/README.md Hooks).
#include <cstdint>

#include "DbApi.h"

struct JsCdWireAtCalls {
  // The layer's colour code, line type and width put in place of the "by
  // layer" values (253, 254, 255) of *code, *style and *width (first
  // argument 0: the active target's layers). Status.
  int (*layerWireAtGet)(int root, int layer, uint8_t* code, uint8_t* style, uint8_t* width);
};
TARVO_DB_API extern JsCdWireAtCalls JgCdWireAtCalls;
