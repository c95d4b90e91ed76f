#pragma once
// The call the display message of a group makes of display data not built
// yet: the instanced vertex buffer of a group (see src/README.md Hooks).
#include "DbApi.h"

struct JsCdDispObjCalls {
  // Draws the whole group from its instanced vertex buffer: 1 when it did
  // (the members need no message), else 0.
  int (*grpInstDraw)(int group);
};
TARVO_DB_API extern JsCdDispObjCalls JgCdDispObjCalls;
