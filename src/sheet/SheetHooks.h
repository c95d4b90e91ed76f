#pragma once
// The hooks the drawing sheets call: the creator of a border's zone labels
// (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// The creator of the zone labels a drawing border (sheet/CdDrawingBorder)
// fills its sketch with, kept by the sheet subsystem: a text object (kind
// byte, text, 60-byte placement, text attribute or null, layer, transform
// or null, out index) in the active bin, 0 on success. While null the
// label cannot be made: the border logs kDbErrNoService and takes it as a
// failure.
struct JsCdTextAt;
struct JsDbBorderCalls {
  int (*textCreate)(int kind, const char* text, const void* placement, const JsCdTextAt* at, int layer,
                    const JsMat3* xform, int* index);
};
TARVO_DB_API extern JsDbBorderCalls JgDbBorderCalls;
