#pragma once
// The hooks the display-data objects call upward (src/README.md, Hooks).
#include "DbApi.h"

// The shaded echo's skip list (CdShdEchoSkipDisp: object index -> non-zero
// when the echo skips it). While null nothing is skipped.
struct JsCdDispDataCalls {
  int (*shdEchoSkipDisp)(int object);
};
TARVO_DB_API extern JsCdDispDataCalls JgCdDispDataCalls;

// The texture map's data for the material shaders (CdTMapGetData: index,
// first decal mode, repeat, second decal mode, transparency factor and a
// JkMemAlloc image path the caller frees, also after a failure). While null
// the Texture and Threads shaders set no uniform and bind nothing.
struct JsCdShdrCalls {
  int (*tmapGetData)(int index, int* mode1, int* repeat, int* mode2, float* alpha, char** file);
};
TARVO_DB_API extern JsCdShdrCalls JgCdShdrCalls;
