#pragma once
// The hooks the blocks call: the coordinate frame a placed reference draws,
// which the display's system labels give (src/README.md, Hooks).
#include "common/DbHookTypes.h"

struct JsPickRec;

// What a placed reference (block/CdPj) asks of the display: its coordinate
// frame at the origin of the current matrix, the view's size times the
// frame scale long (pen record or null, withThird 1 for the z axis too,
// the pick record while picking or null) -> non-zero for a pick hit. While
// null a frame draws nothing (logged).
struct JsCdPjCalls {
  int (*frameDraw)(const unsigned char* at, int withThird, JsPickRec* pick);
};
TARVO_DB_API extern JsCdPjCalls JgCdPjCalls;
