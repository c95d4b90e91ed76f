#pragma once
// The hooks the display-data objects call upward (src/README.md, Hooks).
#include "DbApi.h"

// The shaded echo's skip list (CdShdEchoSkipDisp: object index -> non-zero
// when the echo skips it). While null nothing is skipped.
struct JsCdDispDataCalls {
  int (*shdEchoSkipDisp)(int object);
};
TARVO_DB_API extern JsCdDispDataCalls JgCdDispDataCalls;
