#pragma once
// The hook of a debugging tool, which start-up's debug displays ask first
// (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// A debugging tool's table of functions, null when none is installed. Slot
// 0 answers whether the tool is active (non-zero); slots 1 (a point), 4 (a
// line), 10 (a curve), 13 (a surface) and 18 (an annotation) show the
// geometry given and answer 0 when they did.
using JfDbgSlot = int (*)(const void* geom, int arg);
constexpr int kDbgSlots = 19;
extern TARVO_DB_API JfDbgSlot* JgRemoteDebugger;
