#pragma once
// The calls the render pass pipeline makes of display data not built yet
// (see src/README.md Hooks).
#include "DbApi.h"

struct JsCdDrawPassCalls {
  // Non-zero while a fade shell is shown (the shaded echo's
  // CdShdEchoFadeShellCheck, asked with -1).
  int (*fadeShellCheck)(int which);
};
TARVO_DB_API extern JsCdDrawPassCalls JgCdDrawPassCalls;
